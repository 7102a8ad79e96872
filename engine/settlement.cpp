// Settlement (being built: the entry points exist so callers compile).
#include "engine/settlement.h"

void SettleWonHand() {}
void SettleDrawnHand() {}
int32_t FanCountUnit(int32_t) { return 1; }
