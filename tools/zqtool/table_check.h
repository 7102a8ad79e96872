// The table's invariants, checked by zqtool play after every step of its
// games and by zqtool drive's soak after every input: every tile of the set
// in exactly one place, the pile of all discards agreeing with the players'
// piles, the wall's front on the next tile to draw, every hand of its size, and the scores summing as payments between
// the players leave them. Each check is true when it holds; false with the
// first violation in *violation.
#pragma once

#include <cstdint>
#include <string>

// Wall, hands, exposed sets, discards, bonus tiles, the dealer's fourteenth
// and the human's drawn tile (while it is his turn) hold each tile of the set
// exactly once.
bool CheckTableTiles(std::string* violation);
// While the hand runs, the wall's front pointer stands on the next tile to
// draw from the front (until the dealer's first turn, on his fourteenth,
// still counted as taken).
bool CheckWallFront(std::string* violation);
// Every seat holds 13 tiles (a kong counting three), the winner 14.
bool CheckHandSizes(std::string* violation);
// The four scores sum to four times the initial points.
bool CheckScoreSum(int32_t initialPoints, std::string* violation);
