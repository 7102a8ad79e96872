// The hand test (being built: the entry points exist so callers compile).
#include "engine/hand_test.h"

HandTestRowTable HandTestRows;
HandTestState HandTest;

int TestHandAndScore(int, std::u16string_view, int, int) { return 0; }
void ResetHandTestScratch() {
  for (auto& r : HandTestRows.Rows) r.Length = 0, r.Text[0] = 0;
  HandTestRows.HandTestRowCount = 0;
}
int CountChows(std::u16string_view row) {
  int n = 0;
  for (size_t i = 0; i + 3 <= row.size(); i += 3)
    if (row[i] == u'C' || row[i] == u'c') ++n;
  return n;
}
std::u16string_view HandTestRowText(int index) {
  if (index < 0 || index >= static_cast<int>(HandTestRows.Rows.size())) return {};
  const HandTestRow& r = HandTestRows.Rows[index];
  return std::u16string_view(r.Text, r.Length);
}
int CompleteHandTestRowCount() { return 0; }
void ResetHandTestOutputs() {
  HandTest = HandTestState{};
  HandTest.ThirteenOrphansWaiter = -1;
  for (int p = 0; p < 4; ++p) HandTest.ClaimedChowStart[p] = -1;
}
