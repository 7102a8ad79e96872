// The hand test: decomposition rows, the ready test, seven pairs, thirteen
// orphans, claim marking and the rule filters.
#include "tests/engine/hand_fixture.h"

namespace {

using Rows = std::vector<std::u16string>;

class HandDecompositionTest : public HandTableTest {};

TEST_F(HandDecompositionTest, PungHandYieldsASingleRow) {
  ASSERT_EQ(Test(u"B1B1B1C5C5C5LGLGLGWEWEWEWZ", u"WZ"), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"PB1PC5PLGPWETWZ"}));
}

TEST_F(HandDecompositionTest, PungsAgainstChowsGiveTwoRows) {
  ASSERT_EQ(Test(u"B1B1B1B2B2B2B3B3B3C5C5C5WE", u"WE"), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"CB1CB1CB1PC5TWE", u"PB1PB2PB3PC5TWE"}));
}

TEST_F(HandDecompositionTest, InterleavedChowsAreFoundOnceForEachChowTakenOut) {
  ASSERT_EQ(Test(u"B3B4B4B5B5B6C1C1C1C5C5C5WE", u"WE"), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"CB3CB4PC1PC5TWE", u"CB4CB3PC1PC5TWE"}));
}

TEST_F(HandDecompositionTest, ExposedSetsFollowTheConcealedGroups) {
  // An 11-tile test list completes through the shape whose last set lies past the end.
  ASSERT_EQ(Test(u"B2B3B4C7C8C9WWWWLRLR", u"WW", 0, 0, u"pD5"), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"CB2CC7TLRPWWpD5"}));
  ASSERT_EQ(Test(u"B2B3B4LR", u"LR", 0, 0, u"KD5,kWE,cC1"), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"CB2TLRKD5kWEcC1"}));
}

TEST_F(HandDecompositionTest, IncompleteHandsFail) {
  EXPECT_EQ(Test(u"B1B1B1C5C5C5LGLGLGWEWEWEWZ", u"WS"), 0);
  EXPECT_EQ(Test(u"B1B2B4C5C5C5LGLGLGWEWEWEWZ", u"WZ"), 0);
  EXPECT_EQ(Test(u"", u"B1"), 0);
  EXPECT_EQ(Test(u"B1", u""), 0);
}

TEST_F(HandDecompositionTest, ReadyTest) {
  struct Case {
    std::u16string_view hand;
    int ready;
  };
  const Case cases[] = {
      {u"B1B1B1C5C5C5LGLGLGWEWEWEWZ", 1},  // four sets and a single
      {u"B1B1B1C5C5C5LGLGLGWEWEWSWZ", 0},  // three sets, a pair and two singles
      {u"B1B1B1C5C5C5LGLGLGWEWEB7B8", 1},  // edge of a chow with a pair
      {u"B1B1B1C5C5C5LGLGLGWEWEB7B9", 1},  // closed chow
      {u"B1B1B1C5C5C5LGLGLGWSWEB7B9", 0},
      {u"B2B3B4C5C6C7D3D4D5D7D8WEWE", 1},  // two-sided chow wait
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Test(c.hand, u"ZZ", 0, 1), c.ready) << Utf8(c.hand);
  }
}

TEST_F(HandDecompositionTest, SevenPairs) {
  const std::u16string_view hand = u"B1B1B5B5C3C3C3C3D7D7LRLRWE";
  SetSwitch(LimitSevenPairs, true);
  // Four equal tiles count as two pairs, except under PayToWinnerOnly 1.
  for (int pay : {0, 2, 1}) {
    Rules().PayToWinnerOnly = pay;
    Rules().MinPoints = 0;
    EXPECT_EQ(Test(hand, u"WE"), pay == 1 ? 0 : 1) << pay;
  }
  Rules().PayToWinnerOnly = 0;
  ASSERT_EQ(Test(hand, u"WE"), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"TB1TB5TC3TC3TD7TLRTWE"}));
  EXPECT_EQ(Sheet().PointItems[31], 100);
  // Ready wherever the single lies.
  EXPECT_EQ(Test(u"B1B1B5C3C3C4C4D7D7LRLRWEWE", u"ZZ", 0, 1), 1);
  EXPECT_EQ(Test(u"B1B1B5C3C3C4C4D7D7LRLRWEWS", u"ZZ", 0, 1), 0);
  // Won on a discard: the pair of the claimed tile, unless pairs may not complete a claim.
  EXPECT_EQ(Test(hand, u"WE", 1), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"TB1TB5TC3TC3TD7TLRtWE"}));
  Rules().AllowPairOnMahjong = 0;
  EXPECT_EQ(Test(hand, u"WE", 1), 0);
  EXPECT_EQ(Test(hand, u"WE", 0), 1);
  // Switched off, and without limit hands, seven pairs is no winning hand.
  Rules().AllowPairOnMahjong = 1;
  SetSwitch(LimitSevenPairs, false);
  EXPECT_EQ(Test(hand, u"WE"), 0);
  SetSwitch(LimitSevenPairs, true);
  Rules().AllowLimitHands = 0;
  EXPECT_EQ(Test(hand, u"WE"), 0);
}

TEST_F(HandDecompositionTest, ThirteenOrphans) {
  const std::u16string_view thirteen = u"B1B9C1C9D1D9LGLRLWWEWSWWWZ";
  ASSERT_EQ(Test(thirteen, u"WZ"), 1);  // the pair tile drawn last
  EXPECT_EQ(Sheet().LimitHandCode, 3);
  ASSERT_EQ(Test(u"B1B1B9C1C9D1D9LGLRLWWEWSWW", u"WZ"), 1);
  EXPECT_EQ(Sheet().LimitHandCode, 3);
  // Two pairs and a missing orphan is no win.
  EXPECT_EQ(Test(u"B1B1B9B9C1C9D1D9LGLRLWWEWS", u"WW"), 0);
  // Ready: a thirteen-way wait and a single wait; the waiter is noted.
  HandTest.ThirteenOrphansWaiter = -1;
  EXPECT_EQ(Test(thirteen, u"ZZ", 0, 1), 1);
  EXPECT_EQ(HandTest.ThirteenOrphansWaiter, 0);
  EXPECT_EQ(Test(u"B1B1B9C1C9D1D9LGLRLWWEWSWW", u"ZZ", 0, 1), 1);
  EXPECT_EQ(Test(u"B1B5B9C1C9D1D9LGLRLWWEWSWW", u"ZZ", 0, 1), 0);
  // Claimed: the single wait and the pair are noted for the claim.
  ASSERT_EQ(Test(thirteen, u"WZ", 1), 1);
  EXPECT_EQ(HandTest.ClaimSingleWait[0], 0);
  EXPECT_EQ(HandTest.ClaimCompletesPair, 1);
  HandTest.ClaimCompletesPair = 0;
  ASSERT_EQ(Test(u"B1B1B9C1C9D1D9LGLRLWWEWSWW", u"WZ", 1), 1);
  EXPECT_EQ(HandTest.ClaimSingleWait[0], 1);
  // Without pairs on a claim the orphans reading is ignored.
  Rules().AllowPairOnMahjong = 0;
  EXPECT_EQ(Test(thirteen, u"WZ", 1), 0);
  EXPECT_EQ(Test(thirteen, u"WZ", 0), 1);
  Rules().AllowPairOnMahjong = 1;
  SetSwitch(LimitThirteenOrphans, false);
  EXPECT_EQ(Test(thirteen, u"WZ"), 0);
  EXPECT_EQ(Test(thirteen, u"ZZ", 0, 1), 0);
}

TEST_F(HandDecompositionTest, ClaimMarking) {
  // A pung of the claimed tile becomes exposed; a chow reading is another row.
  ASSERT_EQ(Test(u"B2B3B3B3B4C5C5C5LGLGLGWEWE", u"B3", 1), 1);
  Rows rows = KeptRows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), u"CB2pB3PC5PLGTWE"), rows.end()) << Utf8(rows[0]);
  // The claimed tile in the middle of a chow, from the left neighbour.
  Game.CurrentSeat = 0;  // seat 3 discarded
  ASSERT_EQ(Test(u"B1B3C5C5C5LGLGLGWEWEWSWSWS", u"B2", 1), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"cB1PC5PLGTWEPWS"}));
  EXPECT_EQ(HandTest.ClaimedGroupCode[0][0], u'c');
  EXPECT_EQ(HandTest.ClaimedChowStart[0], 1);
  EXPECT_EQ(std::u16string_view(HandTest.ClaimChowOptions), u"1");
  // From a player who does not sit before the claimer, no chow win.
  Rules().AllowChowAll = 0;
  Game.CurrentSeat = 2;  // seat 1 discarded
  EXPECT_EQ(Test(u"B1B3C5C5C5LGLGLGWEWEWSWSWS", u"B2", 1), 0);
  Game.KongBeingRobbed = 1;
  EXPECT_EQ(Test(u"B1B3C5C5C5LGLGLGWEWEWSWSWS", u"B2", 1), 1);
  Game.KongBeingRobbed = 0;
  Rules().AllowChowAll = 1;
  // A chosen kind the hand cannot make empties the reading.
  HandTest.ClaimGroupKind[0] = u'P';
  EXPECT_EQ(Test(u"B1B3C5C5C5LGLGLGWEWEWSWSWS", u"B2", 1), 0);
  HandTest.ClaimGroupKind[0] = u'C';
  EXPECT_EQ(Test(u"B1B3C5C5C5LGLGLGWEWEWSWSWS", u"B2", 1), 1);
  HandTest.ClaimGroupKind[0] = 0;
  // A pair completed by a claim: allowed, or not.
  ASSERT_EQ(Test(u"B1B1B1C5C5C5LGLGLGWEWEWEWZ", u"WZ", 1), 1);
  EXPECT_EQ(KeptRows(), (Rows{u"PB1PC5PLGPWEtWZ"}));
  EXPECT_EQ(HandTest.ClaimCompletesPair, 1);
  Rules().AllowPairOnMahjong = 0;
  EXPECT_EQ(Test(u"B1B1B1C5C5C5LGLGLGWEWEWEWZ", u"WZ", 1), 0);
}

TEST_F(HandDecompositionTest, ClaimOptionsListEveryChowTheTileCanMake) {
  // B4 claimed into B2 B3 _ or into _ B5 B6: both chows are options.
  ASSERT_EQ(Test(u"B2B3B4B5B6C5C5C5WEWEWEWSWS", u"B4", 1), 1);
  // The chow taken out first is written first; the claimed tile may complete either chow.
  EXPECT_EQ(KeptRows(), (Rows{u"cB4CB2PC5PWETWS", u"cB2CB4PC5PWETWS", u"CB4cB2PC5PWETWS", u"CB2cB4PC5PWETWS"}));
  EXPECT_EQ(std::u16string_view(HandTest.ClaimChowOptions), u"24");
  EXPECT_EQ(HandTest.ClaimCompletesPung, 0);
}

TEST_F(HandDecompositionTest, RuleFilters) {
  const std::u16string_view hand = u"B1B2B3C4C5C6D7D8D9LGLGLGWE";
  Rules().AllowChows = 0;
  EXPECT_EQ(Test(hand, u"WE"), 0);
  // Exposed chows count too.
  EXPECT_EQ(Test(u"C4C5C6D7D8D9LGLGLGWE", u"WE", 0, 0, u"cB1"), 0);
  EXPECT_EQ(Test(u"B1B1B1C5C5C5LGLGLGWEWEWEWZ", u"WZ"), 1);
  Rules().AllowChows = 1;
  Rules().MaxChows = 2;
  HandTest.OverChowLimit[0] = 0;
  EXPECT_EQ(Test(hand, u"WE"), 0);
  EXPECT_EQ(HandTest.OverChowLimit[0], 1);
  EXPECT_EQ(Test(u"B1B2B3C4C5C6D7D7D7LGLGLGWE", u"WE"), 1);
  EXPECT_EQ(HandTest.OverChowLimit[0], 0);
  // The ready test does not report a wait that only completes into too many chows.
  EXPECT_EQ(Test(u"B1B2B3C4C5C6D7D8LGLGLGWEWE", u"ZZ", 0, 1), 0);
  EXPECT_EQ(Test(u"B1B2B3C4C5C6D7D7LGLGLGWEWE", u"ZZ", 0, 1), 1);
}

TEST_F(HandDecompositionTest, MalformedListsNeverComplete) {
  // More tiles than any hand holds, junk codes, and far too many exposed items.
  EXPECT_EQ(Test(u"B1B1B1B2B2B2B3B3B3B4B4B4B5B5B5B6B6B6B7B7", u"B7"), 0);
  EXPECT_EQ(Test(u"Q1Q1Q1??????B1B1B1C2C2C2C3", u"C3"), 0);
  SetHand(0, u"B1B1");
  TileList* open = FindTileList(ExposedListNames[0]);
  ListReset(0, open);
  for (int i = 0; i < 40; ++i) ListAdd(0, open, u"B9");
  EXPECT_EQ(TestHandAndScore(0, u"B1", 0, 0), 0);
  EXPECT_EQ(TestHandAndScore(7, u"B1", 0, 0), 0);
}

}  // namespace
