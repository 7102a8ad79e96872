// The rules that restrict which discards may be claimed and punish mistakes:
// the sacred-discard and missed-discard rules, Ready declarations with their
// stakes and the penalty for a declared player who lets a win pass, and the
// liability of a player who feeds a one-suit hand or discards a fresh tile
// late in the wall. The claim round and the human's moves call them; the
// settlement reads what they record (penalty points, ReadyStakePool, liable
// seats and fresh-tile flags).
#pragma once

#include <string_view>

// 1 when the rule SacredDiscarded forbids the seat to win on the tile: under
// 1 it was the seat's last own discard, under 2 any of its own discards.
int CheckSacredDiscard(int seat, std::u16string_view tile);
// 1 when the rule MissedDiscarded allows the human's win on the tile, 0 when
// the tile already passed him by since his last discard (a chow win only
// when the same seat discarded it before, unless chows from any seat count).
int CheckMissedDiscard(std::u16string_view tile);
// A seat's Ready declaration: both flags set, the announcement (with
// Messages checked) and the Ready pause, the seat plates redrawn. Nothing
// when no game is running.
void DeclareReadyFor(int seat);
// The declared-Ready penalty (message 2024 after a discard, 2023 after his own
// draw): all hands revealed, the declaration lost, 100 penalty points, the
// stake taken back from the pool. Nothing unless the human has declared.
void DeclaredReadyPenalty();
void DeclaredReadyPenaltyWithText(int textId);
// The declared-Ready penalty when the human (ReadyHand 2, declared) let a win
// pass: on the pending discard (onDiscard 1), or on the tile he drew and then
// discarded past (checked at the step after his discard).
void CheckHumanMissedWin(std::u16string_view tile, int onDiscard);
// Liability before a claim's tiles move (rule Allow9Penalty): the discarder of
// the fourth one-suit set becomes the claimer's liable seat.
void CheckFeedingOneSuit(std::u16string_view tile, int claimer, int discarder);
// A winning claim of a tile nobody has seen with 5 or fewer tiles left (rule
// Allow5Penalty): the discarder's fresh-tile flag is set.
void CheckFreshTile(std::u16string_view tile, int claimer, int discarder);
