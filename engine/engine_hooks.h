// Engine operations that the deal needs from other engine modules (the
// computer players, Ready declarations, bonus tiles).
//
// TEMPORARY: engine_hooks.cpp gives each a weak no-op default so that the deal
// compiles and runs before those modules exist. The module that owns a
// function defines it and, in the same commit, removes its line here and in
// engine_hooks.cpp, declaring it in its own header instead (keep the
// signature). Do remove it: inside one static library the linker may take
// the weak default and never pull the object with the real one.
#pragma once

#include <string_view>

// A seat's Ready declaration with its announcement. Default: sets DeclaredReady.
void DeclareReadyFor(int seat);
// At the deal: every bonus tile of the seat's hand set aside and replaced from
// the wall end. Default: nothing.
void SetAsideDealtBonusTiles(int seat);
// While the tile (a TileCode buffer) is a bonus tile: set it aside and replace
// it from the wall end; the buffer ends with a non-bonus tile or empty.
// Default: nothing.
void SetAsideDrawnBonusTile(int seat, char16_t* tile);
