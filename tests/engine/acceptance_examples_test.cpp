// Worked examples of the hand test, the limit hands and the scoring that the
// other engine tests leave out: nine gates on every tile of its suit, and
// rounding to ten before the doubles through the hand test itself.
#include "tests/engine/hand_fixture.h"

#include "engine/scoring.h"

namespace {

class AcceptanceExamplesTest : public HandTableTest {};

// Seats of the fixture: player 0 South, 1 West, 2 North, 3 East.

TEST_F(AcceptanceExamplesTest, NineGatesWithEveryTileOfItsSuit) {
  const std::u16string_view gates = u"B1B1B1B2B3B4B5B6B7B8B9B9B9";
  for (std::u16string_view tile : {u"B1", u"B2", u"B3", u"B4", u"B5", u"B6", u"B7", u"B8", u"B9"}) {
    ASSERT_EQ(Test(gates, tile), 1) << Utf8(tile);
    EXPECT_EQ(Sheet().LimitHandCode, 9) << Utf8(tile);
  }
  // The same shape in another suit, claimed from a discard.
  ASSERT_EQ(Test(u"D1D1D1D2D3D4D5D6D7D8D9D9D9", u"D6", 1), 1);
  EXPECT_EQ(Sheet().LimitHandCode, 9);
  // Switched off, the hand is scored item by item.
  SetSwitch(LimitNineGates, false);
  ASSERT_EQ(Test(gates, u"B5"), 1);
  EXPECT_EQ(Sheet().LimitHandCode, 0);
}

TEST_F(AcceptanceExamplesTest, RoundToTenTwoRoundsTheBaseBeforeTheDoubles) {
  // An exposed chow, a concealed simple pung and one suit with a wind pair
  // that is worth nothing: base 20 + 4 = 24 with one double (one suit with
  // honours), won on a two-sided wait.
  struct Case {
    int round;
    int32_t rounded, total;
  };
  const Case cases[] = {
      {2, 20, 40},  // 24 -> 20, then doubled
      {1, 50, 50},  // 48 -> 50
      {0, 48, 48},
  };
  for (const Case& c : cases) {
    Rules().RoundToTen = c.round;
    ASSERT_EQ(Test(u"B2B3B5B5B5B6B7B8WWWW", u"B4", 1, 0, u"cB1"), 1) << c.round;
    EXPECT_EQ(Sheet().PointItems[ItemWaitWin], 0);
    EXPECT_EQ(Sheet().BasePoints, 24);
    EXPECT_EQ(Sheet().DoubleCounts[DoubleOneSuitWithHonours], 1);
    EXPECT_EQ(Sheet().RoundedPoints, c.rounded) << c.round;
    EXPECT_EQ(FinalTotals[0], c.total) << c.round;
  }
}

}  // namespace
