// Hand scoring (being built: the entry points exist so callers compile).
#include "engine/scoring.h"

bool FanCountScoring() { return false; }
int32_t RoundToNearestTen(int32_t value) { return value; }
int32_t ApplyDoubleCounts(int32_t value, const int32_t (&)[32]) { return value; }
int ComputeHumanWinTotal() { return 1; }
void TransferPenalties(int) {}
