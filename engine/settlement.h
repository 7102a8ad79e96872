// Settlement at the end of a hand: the losers' scores, the limit, liability,
// the payments of every mode, the dealer bonus, penalties, Ready stakes and
// the drawn hand. Ends by handing the record to the hand-record store and
// opening the points dialog (seams).
#pragma once

#include <cstdint>

// After a win: WinnerSeat set and the winner's sheet scored.
void SettleWonHand();

// After a drawn hand under PayAfterDraw, once the hand record is built.
void SettleDrawnHand();

// Fan-count payment unit for a winner's fan total: 0 -> 1, 1 -> 2, 2 -> 4,
// 3 -> 8, 4-6 -> 16, 7-9 -> 32, 10 or more -> 64.
int32_t FanCountUnit(int32_t fans);
