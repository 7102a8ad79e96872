// Engine operations that the deal needs from other engine modules (the hand
// test, the computer players, Ready declarations, bonus tiles).
//
// TEMPORARY: engine_hooks.cpp gives each a weak no-op default so that the deal
// compiles and runs before those modules exist. The module that owns a
// function defines it (a strong definition replaces the weak one at link
// time) and then removes its line here and in engine_hooks.cpp, declaring it
// in its own header instead. Keep the signatures identical.
#pragma once

#include <string_view>

// The hand test: 1 when player's hand with tile is complete (tile "ZZ" with
// readyTest 1 asks whether the hand waits). Default: 0.
int TestHandAndScore(int player, std::u16string_view tile, int claimMode, int readyTest);
// Zeroes the hand test's rows and their count. Default: nothing.
void ResetHandTestScratch();
// The computer player's keep values of a seat's concealed tiles. Default: nothing.
void ValueHandTiles(int seat);
// The computer player's target hand for the deal. Default: nothing.
void ChooseTargetHand(int seat);
// A seat's Ready declaration with its announcement. Default: sets DeclaredReady.
void DeclareReadyFor(int seat);
// At the deal: every bonus tile of the seat's hand set aside and replaced from
// the wall end. Default: nothing.
void SetAsideDealtBonusTiles(int seat);
// While the tile (a TileCode buffer) is a bonus tile: set it aside and replace
// it from the wall end; the buffer ends with a non-bonus tile or empty.
// Default: nothing.
void SetAsideDrawnBonusTile(int seat, char16_t* tile);
