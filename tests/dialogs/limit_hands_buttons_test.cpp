// The limit-hands dialog's marks and names, and the hardware-buttons
// dialog's reading of stored action codes.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/buttons_dialog.h"
#include "dialogs/limit_hands_dialog.h"
#include "platform/text.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

class LimitHandsLogicTest : public DialogsTest {};

TEST_F(LimitHandsLogicTest, MarksFollowTheRuleString) {
  // Character i stands for row i: the '0' at index 2 leaves row 2 unmarked, and the zeros from
  // index 10 on do the same for the second half.
  const char16_t* enabled = u"11011111110000000000";
  const int expected[kLimitHandCount] = {1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < kLimitHandCount; ++i) EXPECT_EQ(LimitHandMark(enabled, i), expected[i]) << i;
  // A short string: the hands past its end are off; rows outside 0-19 too.
  EXPECT_EQ(LimitHandMark(u"1", 0), 1);
  EXPECT_EQ(LimitHandMark(u"1", 5), 0);
  EXPECT_EQ(LimitHandMark(enabled, 20), 0);
  EXPECT_EQ(LimitHandMark(enabled, -1), 0);
  EXPECT_EQ(LimitHandMark(nullptr, 0), 0);
}

TEST_F(LimitHandsLogicTest, TheRuleStringIsBuiltFromTheMarks) {
  int marks[kLimitHandCount] = {};
  marks[0] = marks[15] = marks[19] = 1;
  // 31 units hold the 20 digits and the terminator with room to spare, so nothing is cut in this
  // first call.
  char16_t out[31];
  BuildLimitHandString(marks, out, 31);
  EXPECT_EQ(std::u16string(TextView(out)), u"10000000000000010001");
  char16_t small[5];
  BuildLimitHandString(marks, small, 5);  // cut to the buffer, terminated
  // Five units leave room for four digits and the terminator, so the marks of rows 15 and 19 are
  // lost.
  EXPECT_EQ(std::u16string(TextView(small)), u"1000");
}

TEST_F(LimitHandsLogicTest, SevenPairsIsRenamedWhenOnlyTheWinnerIsPaid) {
  // Row 15 takes its name from text 221 or, when the argument of LoadLimitHandTexts is 1, from
  // text 319. Both are supplied so that a wrong choice shows up as the other name.
  UseLanguageTexts({{206, u"Thirteen Orphans"}, {221, u"Seven Pairs"}, {319, u"Seven Pairs (winner paid)"},
                    {2315, u"B1B1B2B2"}});
  LoadLimitHandTexts(0);
  EXPECT_EQ(std::u16string(TextView(LimitHands.Names[15])), u"Seven Pairs");
  EXPECT_EQ(std::u16string(TextView(LimitHands.Tiles[15])), u"B1B1B2B2");
  LoadLimitHandTexts(1);
  EXPECT_EQ(std::u16string(TextView(LimitHands.Names[15])), u"Seven Pairs (winner paid)");
  LimitHands.ShownLimitHand = 0;
  EXPECT_EQ(std::u16string(ShownLimitHandName()), u"Thirteen Orphans");
  LimitHands.ShownLimitHand = -1;
  EXPECT_EQ(std::u16string(ShownLimitHandName()), u"");
  // Rows run from 0 to 19, so 20 is the first number past the table; like -1 it must give an empty
  // name.
  LimitHands.ShownLimitHand = 20;
  EXPECT_EQ(std::u16string(ShownLimitHandName()), u"");
}

TEST(ButtonsLogic, StoredCodesOutsideTheActionsShowTheFirstAction) {
  // Codes 0 to 17 map to themselves. 18 is the first one past the end, and it falls back to item 0
  // just as negative and huge values do.
  const int cases[][2] = {{0, 0}, {8, 8}, {17, 17}, {18, 0}, {-1, 0}, {1 << 30, 0}};
  for (const auto& c : cases) EXPECT_EQ(ButtonActionItem(c[0]), c[1]) << c[0];
}

}  // namespace
