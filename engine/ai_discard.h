// The computer player's discard choice: the ranking of the concealed tiles
// by keep value in "ListPrefOut", the forced moves that put one tile first,
// the discard itself and the ready test that follows it.
#pragma once

#include <cstdint>

#include "engine/ai_common.h"

// The ranking key of a keep value: "000".."999", "*01".."*99".
void RankingKey(int32_t value, char16_t (&key)[4]);

// The full choice after a draw. With hint the hand is only ranked and the
// chosen tile returned (nothing leaves the hand). Returns the discard
// (also left in PendingDiscard); empty when the game stopped or the seat is
// the human's without auto-play.
Tile2 ComputerDiscard(int seat, Tile2 drawn, bool hint);

// The short form for a seat that has just claimed a set: returns the hand
// index of the tile to throw, -1 for an empty hand. Nothing is moved.
int ChooseClaimDiscard(int seat);

// Ranking positions (0 for none).
int BreakRankingTie(int seat);
int PickTargetDiscard(int seat);
int PickLateWallDiscard(int seat);
int PickOneSuitSafeDiscard(int seat);

// The scatter draw: false (and nothing drawn) for scatter 0; otherwise a
// number 1-10 is drawn and true returned when it is at most limit.
bool ScatterSkips(int seat, int limit);

// The ready test after a discard with its declarations (used by the claim
// resolution too).
void ReadyTestAfterDiscard(int seat);
