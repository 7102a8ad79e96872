// Loading a resource module (language module, theme plug-in, sound module)
// named by a device path such as AppPath + "\zqlangceENG.dll": the path is
// resolved through the device file system, so modules installed beside the
// executable are found through the program folder.
#pragma once

#include <string_view>

#include "platform/resource_module.h"

// Null on failure, with the reason in *result when given (a path that names
// no file, or an unsafe one, is ModuleFileMissing).
ResourceModule* LoadDeviceResourceModule(std::u16string_view devicePath, ModuleLoadResult* result = nullptr);
