// The twenty limit hands, each once enabled and once disabled, and the
// pattern language of the custom limit hands.
#include "tests/engine/hand_fixture.h"

#include "engine/scoring.h"

namespace {

class LimitHandsTest : public HandTableTest {};

struct LimitCase {
  const char* name;
  int index;     // switch in LimitHandEnabled
  int code;      // LimitHandCode when enabled
  std::u16string_view hand, tile, exposed;
  int claim;
  std::function<void()> setup;
};

TEST_F(LimitHandsTest, EachLimitHandOnlyWhileItsSwitchIsOn) {
  auto east = [] {
    std::copy_n(u"East", 5, PlayerRecords[0].SeatWind);
    std::copy_n(u"South", 6, PlayerRecords[3].SeatWind);
  };
  const LimitCase cases[] = {
      {"thirteen orphans", 0, 3, u"B1B9C1C9D1D9LGLRLWWEWSWWWZ", u"B1", u"", 0, nullptr},
      {"four great winds", 1, 5, u"WEWEWEWSWSWSWWWWWWWZWZWZLR", u"LR", u"", 0, nullptr},
      {"four winds", 2, 4, u"WEWEWEWSWSWSWWWWWWWZB2B3B4", u"WZ", u"", 0, nullptr},
      {"all honours", 3, 7, u"LGLGLGLRLRLRWEWEWEWSWSWSLW", u"LW", u"", 0, nullptr},
      {"all terminals", 4, 6, u"B1B1B1B9B9B9C1C1C1D9D9D9C9", u"C9", u"", 0, nullptr},
      {"three great dragons", 5, 8, u"LGLGLGLRLRLRLWLWLWB2B3B4C5", u"C5", u"", 0, nullptr},
      {"four concealed pungs", 6, 10, u"B2B2B2C5C5C5D7D7D7WSWSWSB9", u"B9", u"", 0, nullptr},
      {"nine gates", 7, 9, u"B1B1B1B2B3B4B5B6B7B8B9B9B9", u"B5", u"", 0, nullptr},
      {"heavenly", 8, 1, u"B2B3B4C5C6C7D3D4D5D7D8WEWE", u"D9", u"", 0,
       [&] { east(); ListReset(0, FindTileList(u"ListAllDiscarded")); }},
      {"earthly", 9, 2, u"B2B3B4C5C6C7D3D4D5D7D8WEWE", u"D9", u"", 0,
       [] { ListReset(0, FindTileList(DiscardListNames[0])); }},
      {"last tile", 10, 11, u"B2B3B4C5C6C7D3D4D5D2D3WEWE", u"D1", u"", 0, [] { Game.TilesLeft = 0; }},
      {"replacement tile", 11, 12, u"B2B3B4C5C6C7D3D4D5D6D7WEWE", u"D5", u"", 0,
       [] { Game.DrewReplacementTile = 1; }},
      {"robbing a kong", 12, 13, u"B3B4C5C6C7D3D4D5D6D7D8WEWE", u"B2", u"", 1, [] { Game.KongBeingRobbed = 1; }},
      {"all green", 13, 15, u"B2B3B4B2B3B4B6B6B6LGLGLGB8", u"B8", u"", 0, nullptr},
      {"four kongs", 14, 16, u"LG", u"LG", u"kB1,kC5,KD9,kWE", 0, nullptr},
      {"bamboos and green dragons", 16, 17, u"B5B5B5B8B8B8LGLGLGB1", u"B1", u"pB2", 0, nullptr},
      {"characters and red dragons", 17, 18, u"C5C5C5C8C8C8LRLRLRC1", u"C1", u"pC2", 0, nullptr},
      {"dots and white dragons", 18, 19, u"D5D5D5D8D8D8LWLWLWD1", u"D1", u"pD2", 0, nullptr},
      {"straight with honours", 19, 20, u"B1B2B3B4B5B6B7B8B9WZWZWZLR", u"LR", u"", 0, nullptr},
  };
  for (const LimitCase& c : cases) {
    for (bool on : {true, false}) {
      SetUp();
      SetSwitches(u"11111111111111111111");
      SetSwitch(c.index, on);
      if (c.setup) c.setup();
      int result = Test(c.hand, c.tile, c.claim, 0, c.exposed);
      if (on) {
        EXPECT_EQ(result, 1) << c.name;
        EXPECT_EQ(Sheet().LimitHandCode, c.code) << c.name;
      } else {
        EXPECT_NE(Sheet().LimitHandCode, c.code) << c.name << " (off)";
      }
    }
  }
}

TEST_F(LimitHandsTest, NoSwitchNoLimit) {
  SetSwitches(u"00000000000000000000");
  EXPECT_EQ(Test(u"B1B9C1C9D1D9LGLRLWWEWSWWWZ", u"B1"), 0);
  EXPECT_EQ(Test(u"LGLGLGLRLRLRLWLWLWB2B3B4C5", u"C5"), 1);
  EXPECT_EQ(Sheet().LimitHandCode, 0);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleDragonPungs], 3);  // three counts, no little dragons
  EXPECT_EQ(Sheet().DoubleCounts[DoubleLittleDragons], 0);
}

TEST_F(LimitHandsTest, NineGatesNeedsAConcealedHand) {
  EXPECT_EQ(Test(u"B1B1B1B2B3B4B5B6B7B8B9B9B9", u"B9"), 1);
  EXPECT_EQ(Sheet().LimitHandCode, 9);
  EXPECT_EQ(Test(u"B1B1B1B5B6B7B8B9B9B9", u"B8", 0, 0, u"cB2"), 1);
  EXPECT_NE(Sheet().LimitHandCode, 9);
}

TEST_F(LimitHandsTest, WindHands) {
  SetSwitch(LimitAllWinds, true);
  // Three wind pungs and a pair of the fourth wind.
  EXPECT_EQ(Test(u"WEWEWEWSWSWSWWWWWWWZB2B3B4", u"WZ"), 1);
  EXPECT_EQ(Sheet().LimitHandCode, CodeAllWinds);
  // Four wind pungs and a pair of B5 are scored normally (one pung exposed, so
  // that it is not four concealed pungs).
  EXPECT_EQ(Test(u"WSWSWSWWWWWWWZWZWZB5", u"B5", 0, 0, u"pWE"), 1);
  EXPECT_EQ(Sheet().LimitHandCode, 0);
}

TEST_F(LimitHandsTest, PatternLanguage) {
  struct Case {
    std::u16string_view pattern, row;
    int code;
  };
  const Case cases[] = {
      {u"X/@#", u"PB1kC9pD9PB9TB1", -1},          // a pair is no pung
      {u"X/T#/@#", u"PB1kC9pD9PB9TB1", 5},        // the last token repeats
      {u"X/T?/P?", u"PB2KC5PD7PWSTB9", 5},        // concealed pungs and kongs
      {u"X/T?/P?", u"PB2kC5PD7PWSTB9", -1},       // a claimed kong is not concealed
      {u"X/@=/T&", u"PLGpWETWZPLRKWS", -1},       // the pair token comes too early
      {u"X/T&/@=", u"PLGpWETWZPLRKWS", 5},
      {u"X/%/%/%/%/T?", u"CB1cC2PD3kWETLR", 5},   // any set, in any case
      {u"X/CB1/%", u"cB1PC2PD3KWETLR", -1},       // an exact token keeps its case
      {u"X/@B1/TLR/%", u"pB1PC2PD3KWETLR", 5},
      {u"no slash", u"PB1kC9pD9PB9TB1", -1},
      {u"", u"PB1kC9pD9PB9TB1", -1},
  };
  SetSwitches(u"11111111111111111111");
  for (const Case& c : cases) {
    SetCustomLimitPattern(0, c.pattern);
    for (int slot = 1; slot < 5; ++slot) SetCustomLimitPattern(slot, u"never/ZZZ");
    EXPECT_EQ(TestCustomLimits(c.row), c.code) << Utf8(c.pattern) << " " << Utf8(c.row);
  }
  // A slot without "/" ends the test for the slots after it.
  SetCustomLimitPattern(0, u"no slash");
  SetCustomLimitPattern(1, u"X/T?/%");
  EXPECT_EQ(TestCustomLimits(u"PB1kC9pD9PB9TB1"), -1);
  SetSwitch(LimitPattern1, false);
  EXPECT_EQ(TestCustomLimits(u"PB1kC9pD9PB9TB1"), CodePattern2);
}

TEST_F(LimitHandsTest, FanCountPatternsAddFansInsteadOfEndingTheTest) {
  Rules().PayToWinnerOnly = 2;
  Rules().MinPoints = 0;
  ASSERT_EQ(Test(u"LGLGLGLRLRLRLWLWLWB2B3B4C5", u"C5"), 1);
  EXPECT_EQ(Sheet().LimitHandCode, 0);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleFanBigDragons], 6);
  EXPECT_EQ(Sheet().PointItems[ItemConcealedDragonPung], 0);
}

}  // namespace
