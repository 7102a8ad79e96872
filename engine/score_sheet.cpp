// Score sheets and the record of the current hand.
#include "engine/score_sheet.h"

HandRecord CurrentHandRecord;
int32_t FinalTotals[4];

void ClearScoreSheet(int player) {
  if (player < 0 || player > 3) return;
  CurrentHandRecord.Sheets[player] = PlayerScoreSheet{};
}
