// Calls the shell makes into parts of the program that are not built yet:
// the table view's splash, popups and bubbles, and the game's dialogs. shell/stand_ins.cpp
// holds a plain stand-in for each (listed in the README as not built yet);
// the code that builds the real function moves its declaration to its own
// header and deletes the stand-in.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw.h"
#include "platform/window.h"
#include "view/hold_bubbles.h"

// --- dialogs --------------------------------------------------------------------------------

// --- the table view --------------------------------------------------------------------------
