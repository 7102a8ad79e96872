// The program's own resources (title, window class, and what else
// resources/program/*.rc holds), compiled into the executable.
#pragma once

#include "platform/resource_module.h"

// Loaded once from the embedded image on first use; never null (an empty
// module if the image holds nothing or cannot be read).
const ResourceModule* ProgramResources();
