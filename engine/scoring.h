// Hand scoring: point items, doubles and totals of a winning hand.
//
// The hand test (hand_test.h) scores every complete decomposition row into a
// candidate sheet, picks the best, adds the items that depend on how the hand
// was won, and forms the total with rounding and doubling (or, under
// fan-count scoring, counts fans). The winner's sheet in CurrentHandRecord and
// its FinalTotals entry hold the result.
#pragma once

#include <cstdint>

// Fan-count scoring is the payment mode PayToWinnerOnly 2.
bool FanCountScoring();

// Rounds to the nearest ten; a remainder of 5 or more rounds up.
int32_t RoundToNearestTen(int32_t value);

// value doubled once per double count of 1-4 (x2 .. x16); other counts
// (0, negative, above 4) do not double. Saturates instead of overflowing.
int32_t ApplyDoubleCounts(int32_t value, const int32_t (&doubleCounts)[32]);

// Recomputes player 0's totals from its sheet (after the human's claim choice
// and after loading a game). 1, or 0 when fan-count scoring leaves player 0
// below MinPoints (its BelowMinPoints is then set).
int ComputeHumanWinTotal();

// Adds the penalty of every other player whose penalty is above 0 to this
// player's PenaltyPoints. Runs on every successful win test.
void TransferPenalties(int player);
