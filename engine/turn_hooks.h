// Engine operations of the claim rules, the kongs and bonus tiles and the
// human's moves that the turn sequence, the claim code and the computer
// players call.
//
// TEMPORARY: turn_hooks.cpp gives each a weak default (the plainest safe
// behaviour, named below) so that whole games run before those modules
// exist. The module that owns a function defines it (a strong definition
// replaces the weak one at link time), then removes its line here and in
// turn_hooks.cpp and declares it in its own header. Keep the signatures.
#pragma once

#include <string_view>

// --- claim rules and penalties ---------------------------------------------------
// The declared-Ready penalty when the human let a win pass. Default: nothing.
void CheckHumanMissedWin(std::u16string_view tile, int onDiscard);

// --- kongs ---------------------------------------------------------
// A computer's kongs during its turn; each returns 1 when a kong was made
// (the drawn tile, a TileCode buffer, is then what the seat goes on with).
// Defaults: 0, no kong.
int ComputerPromoteFromHand(int seat, char16_t* drawnTile);
int ComputerConcealedKong(int seat);
int ComputerPromoteDrawn(int seat, char16_t* drawnTile);
int ComputerKongWithDrawn(int seat, char16_t* drawnTile);

// --- the human's moves ---------------------------------------------------------------
// A false Mahjong of the human: settled there; sets FalseMahjongEnded.
// Default: FalseMahjongEnded = 1.
void HumanFalseMahjong();
