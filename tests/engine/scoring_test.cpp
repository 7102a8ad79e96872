// Hand scoring: point items, doubles, the best reading, the won-how items,
// rounding, fan-count scoring and the recomputation from a sheet.
#include "tests/engine/hand_fixture.h"

#include "engine/scoring.h"

namespace {

// The totals read here are whatever the last call to Test or ComputeHumanWinTotal left in
// FinalTotals, so read them before the next call overwrites them.
class ScoringTest : public HandTableTest {
 protected:
  int Total(int p = 0) { return FinalTotals[p]; }
};

// Four chows and a plain pair drawn by the player: the base is the 20 for mahjong, and two single
// doubles give 20 x 2 x 2 = 80. The wait and self-drawn items must stay at 0, since any points
// there would raise the base above 20.
TEST_F(ScoringTest, ConcealedSelfDrawnChowHandIsValuelessAndDoubledTwice) {
  ASSERT_EQ(Test(u"B2B3B4C3C4C5D4D5D6D6D7D8B5", u"B5"), 1);
  EXPECT_EQ(Sheet().PointItems[ItemWaitWin], 0);
  EXPECT_EQ(Sheet().PointItems[ItemSelfDrawn], 0);
  EXPECT_EQ(Sheet().PointItems[ItemMahjong], 20);
  EXPECT_EQ(Sheet().BasePoints, 20);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleConcealedSelfDrawn], 1);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleValueless], 1);
  EXPECT_EQ(Total(), 80);
  EXPECT_EQ(Sheet().RoundedPoints, 80);
}

TEST_F(ScoringTest, PointItemsOfSetsAndPairs) {
  // Exposed pung of terminals 4, concealed dragon pung 8 (one double), concealed
  // simple pung 4, exposed kong of winds 16; the dragon pair 2; won on a discard.
  Rules().NoChowsDouble = 0;
  ASSERT_EQ(Test(u"LRLRLRC5C5LGLG", u"C5", 1, 0, u"pB1,kWW"), 1);
  const int32_t* it = Sheet().PointItems;
  EXPECT_EQ(it[ItemExposedTerminalPung], 4);
  EXPECT_EQ(it[ItemConcealedDragonPung], 8);
  EXPECT_EQ(it[ItemExposedSimplePung], 2);  // completed by the claim
  EXPECT_EQ(it[ItemExposedWindKong], 16);
  EXPECT_EQ(it[ItemDragonPair], 2);
  // With NoChowsDouble at 0, a hand without chows adds 10 points to the base, which is why the 10
  // appears in the sum of 62 below.
  EXPECT_EQ(it[ItemNoChows], 10);
  EXPECT_EQ(it[ItemMahjong], 20);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleDragonPungs], 1);
  EXPECT_EQ(Sheet().BasePoints, 4 + 8 + 2 + 16 + 2 + 10 + 20);
  EXPECT_EQ(Total(), 120);  // 62 x 2 = 124, rounded
}

TEST_F(ScoringTest, SeatWindThatIsAlsoPrevailingDoublesTwice) {
  // Player 0 already sits South, so making South the round wind lets the single WS pung count for
  // both wind doubles. The six units copied are the five letters and the terminator.
  std::copy_n(u"South", 6, Game.RoundWindName);
  ASSERT_EQ(Test(u"WSWSWSB2B3B4C5C6C7D3D4LRLR", u"D5", 1), 1);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleSeatWindPung], 1);
  EXPECT_EQ(Sheet().DoubleCounts[DoublePrevailingWindPung], 1);
  // 20 + 8 + 2 (dragon pair) + 10 (concealed on a discard) = 40, x4 = 160.
  EXPECT_EQ(Sheet().BasePoints, 40);
  EXPECT_EQ(Total(), 160);
}

TEST_F(ScoringTest, BestReadingWins) {
  // Pungs of B1 B2 B3 score more than three chows of B1.
  ASSERT_EQ(Test(u"B1B1B1B2B2B2B3B3B3WE", u"WE", 0, 0, u"pC5"), 1);
  // B1B1B1B2B2B2B3B3B3 splits either into three pungs or into three B1B2B3 chows, and both
  // readings are kept. The sheet holds the better one: 8 for the B1 pung, 4 each for B2 and B3,
  // and 2 for the exposed C5 pung.
  EXPECT_EQ(KeptRows().size(), 2u);
  EXPECT_EQ(Sheet().PointItems[ItemConcealedTerminalPung], 8);
  EXPECT_EQ(Sheet().PointItems[ItemConcealedSimplePung], 8);
  EXPECT_EQ(Sheet().PointItems[ItemExposedSimplePung], 2);
}

TEST_F(ScoringTest, WaitsAndRounding) {
  // An edge wait on a discard: 20 + 2 (wait) + 4 (exposed dragon pung) = 26 with one double.
  const std::u16string_view hand = u"B1B2B8B8C2C3C4";
  struct Case {
    int round;
    int total;
    int rounded;
  };
  // The base of 26 has one double. Mode 0 leaves 52, mode 1 rounds the doubled 52 to 50, and mode
  // 2 rounds 26 to 30 first and then doubles to 60. RoundedPoints therefore holds the total in
  // modes 0 and 1, but the rounded base in mode 2.
  const Case cases[] = {{0, 52, 52}, {1, 50, 50}, {2, 60, 30}};
  for (const Case& c : cases) {
    Rules().RoundToTen = c.round;
    // The table is not set up again between the modes, so the same base of 26 each time also shows
    // that Test does not add to the items of the previous call.
    ASSERT_EQ(Test(hand, u"B3", 1, 0, u"pLG,cD1"), 1);
    EXPECT_EQ(Sheet().PointItems[ItemWaitWin], 2);
    EXPECT_EQ(Sheet().BasePoints, 26);
    EXPECT_EQ(Total(), c.total) << c.round;
    EXPECT_EQ(Sheet().RoundedPoints, c.rounded) << c.round;
  }
  // Halves round up: 24 goes down to 20, while 25 goes up to 30.
  EXPECT_EQ(RoundToNearestTen(24), 20);
  EXPECT_EQ(RoundToNearestTen(25), 30);
  EXPECT_EQ(RoundToNearestTen(0), 0);
}

TEST_F(ScoringTest, ComputeHumanWinTotalRoundsBeforeDoublingUnderRoundToTen2) {
  for (auto [base, rounded] : {std::pair{24, 20}, std::pair{25, 30}}) {
    // ComputeHumanWinTotal works from the items and doubles already in the sheet, so leftovers of
    // the previous pass would enter the base. With three doubles the factor is 8: base 24 gives 20
    // x 8 = 160, and base 25 gives 30 x 8 = 240.
    ClearScoreSheet(0);
    Rules().RoundToTen = 2;
    CurrentHandRecord.Sheets[0].PointItems[ItemMahjong] = 20;
    CurrentHandRecord.Sheets[0].PointItems[ItemBonusX] = base - 20;
    CurrentHandRecord.Sheets[0].DoubleCounts[DoubleOneSuit] = 3;
    ASSERT_EQ(ComputeHumanWinTotal(), 1);
    EXPECT_EQ(Sheet().BasePoints, base);
    EXPECT_EQ(Sheet().RoundedPoints, rounded);
    EXPECT_EQ(FinalTotals[0], rounded * 8);
  }
}

TEST_F(ScoringTest, FanCountScoring) {
  Rules().PayToWinnerOnly = 2;
  Rules().MinPoints = 3;
  Rules().RoundToTen = 1;  // never rounds fans
  // Self-drawn (1) and concealed (1): two fans, below the minimum.
  EXPECT_EQ(Test(u"B2B3B4C3C4C5D4D5D6D6D7D8LR", u"LR"), 0);
  // The hand is complete, and the 0 returned above comes from the minimum of three fans. This flag
  // tells that case apart from a hand that is no mahjong, and the total of 2 is stored all the
  // same.
  EXPECT_EQ(HandTest.BelowMinPoints[0], 1);
  EXPECT_EQ(Sheet().PointItems[ItemMahjong], 20);  // stored, not counted
  EXPECT_EQ(FinalTotals[0], 2);
  // A valueless hand adds a fan.
  ASSERT_EQ(Test(u"B2B3B4C3C4C5D4D5D6D6D7D8B5", u"B5"), 1);
  EXPECT_EQ(FinalTotals[0], 3);
  EXPECT_EQ(HandTest.BelowMinPoints[0], 0);
  ClearScoreSheet(0);
  CurrentHandRecord.Sheets[0].PointItems[ItemMahjong] = 20;
  CurrentHandRecord.Sheets[0].PointItems[ItemSelfDrawn] = 1;
  CurrentHandRecord.Sheets[0].DoubleCounts[DoubleOneSuit] = 6;
  Rules().RoundToTen = 0;
  EXPECT_EQ(ComputeHumanWinTotal(), 1);
  // One fan for the self-drawn item and six for the doubles make 7. In fan counting a double adds
  // its count instead of multiplying, and the 20 for mahjong is left out.
  EXPECT_EQ(FinalTotals[0], 7);
}

TEST_F(ScoringTest, ComputerAimingAtOneSuitDeclinesAMixedWinEarly) {
  PlayerRecords[1].Skill = 3;
  PlayerRecords[1].TargetHand = 7;
  SetHand(1, u"B2B3B4C3C4C5D4D5D6D6D7D8B5");
  ListAdd(0, FindTileList(DiscardListNames[1]), u"C9");
  Game.TilesLeft = 50;
  // The same complete hand is tested three times with one condition changed at a time. With 50
  // tiles left the computer player passes it up to go on towards its target, and with 20 left it
  // accepts.
  EXPECT_EQ(TestHandAndScore(1, u"B5", 0, 0), 0);
  Game.TilesLeft = 20;
  EXPECT_EQ(TestHandAndScore(1, u"B5", 0, 0), 1);
  // Going back to 50 tiles makes player 2's Ready declaration the sole reason why the win is
  // accepted this time.
  Game.TilesLeft = 50;
  PlayerRecords[2].DeclaredReady = 1;
  EXPECT_EQ(TestHandAndScore(1, u"B5", 0, 0), 1);
}

TEST_F(ScoringTest, WaysOutItemsAndDoubles) {
  const std::u16string_view hand = u"B2B3B4C3C4C5D4D5D6LGLGLGWS";
  Game.TilesLeft = 0;
  ASSERT_EQ(Test(hand, u"WS", 1), 1);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleLastDiscard], 1);
  Rules().WaysOutDouble = 0;
  ASSERT_EQ(Test(hand, u"WS", 0), 1);
  EXPECT_EQ(Sheet().PointItems[ItemLastTileDrawn], 10);
  // With tiles left in the wall again, the last-tile item no longer applies, and the replacement
  // tile alone accounts for the 10 points.
  Game.TilesLeft = 40;
  Game.DrewReplacementTile = 1;
  ASSERT_EQ(Test(hand, u"WS", 0), 1);
  EXPECT_EQ(Sheet().PointItems[ItemReplacementTile], 10);
  EXPECT_EQ(Sheet().PointItems[ItemSelfDrawn], 0);
}

TEST_F(ScoringTest, PenaltiesOfOthersAreTransferred) {
  PlayerRecords[1].Penalty = 100;
  PlayerRecords[3].Penalty = 50;
  PlayerRecords[2].Penalty = -10;
  ASSERT_EQ(Test(u"B2B3B4C3C4C5D4D5D6D6D7D8B5", u"B5"), 1);
  // Positive penalties of the other players are added up: 100 + 50 = 150. Player 2's -10 is left
  // out, otherwise the result would be 140.
  EXPECT_EQ(Sheet().PenaltyPoints, 150);
}

TEST_F(ScoringTest, BonusTiles) {
  Rules().UseExtendedTiles = 1;
  for (auto code : {u"X2", u"X1", u"X3", u"X4", u"Y1"}) ListAdd(0, FindTileList(BonusListNames[0]), code);
  ASSERT_EQ(Test(u"B2B3B4C3C4C5D4D5D6D6D7D8B5", u"B5"), 1);
  EXPECT_EQ(Sheet().PointItems[ItemBonusX], 16);
  EXPECT_EQ(Sheet().PointItems[ItemBonusY], 4);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleOwnBonusX], 0);
  // All four X tiles together give three doubles, and the double for the player's own X tile is
  // not counted on top. Y1 brings its 4 points but no double to player 0, so the base is 20 + 16 +
  // 4 = 40.
  EXPECT_EQ(Sheet().DoubleCounts[DoubleAllBonusX], 3);
  EXPECT_EQ(Sheet().DoubleCounts[DoubleOwnBonusY], 0);
  EXPECT_EQ(Sheet().BasePoints, 40);
}

}  // namespace

namespace {

TEST_F(ScoringTest, HandDoubles) {
  struct Case {
    const char* name;
    std::u16string_view hand, tile, exposed;
    int32_t RuleSet::*rule;  // switched on for the case (null: defaults)
    int doubleIndex, count;
  };
  // The count is the number of doublings, so 3 means a factor of 8. The first two cases use the
  // same tiles, which leaves OneSuit4Double as the cause of the step from 3 to 4.
  const Case cases[] = {
      {"one suit", u"B1B2B3B4B5B6B7B8B9B2B2B2B5", u"B5", u"", nullptr, DoubleOneSuit, 3},
      {"one suit, four", u"B1B2B3B4B5B6B7B8B9B2B2B2B5", u"B5", u"", &RuleSet::OneSuit4Double, DoubleOneSuit, 4},
      {"one suit with honours", u"B1B2B3B4B5B6B7B8B9WWWWWWLR", u"LR", u"", nullptr, DoubleOneSuitWithHonours, 1},
      {"little three dragons", u"LGLGLGLRLRLRLWB2B3B4C5C5C5", u"LW", u"", nullptr, DoubleLittleDragons, 3},
      {"all simples", u"B2B3B4C3C4C5D4D5D6D6D7D8B5", u"B5", u"", &RuleSet::AcceptSimples, DoubleAllSimples, 1},
      {"terminals and honours", u"B1B1B1C9C9C9WEWEWELRLRLRD1", u"D1", u"", nullptr, DoubleTerminalsAndHonours, 1},
      {"every set with a terminal or honour", u"B1B2B3C7C8C9WEWEWELRLRLRD1", u"D1", u"",
       &RuleSet::AcceptTerminalHonor, DoubleTerminalOrHonourEverySet, 1},
      {"straight", u"B1B2B3B4B5B6B7B8B9C2C2C2D5", u"D5", u"", &RuleSet::Accept1Thru9, DoubleStraight, 1},
      {"three concealed pungs", u"B2B2B2C4C4C4D6D6D6D5", u"D5", u"cB6", &RuleSet::Accept3ConcealedTriplets,
       DoubleThreeConcealedPungs, 1},
      {"four pungs, three concealed", u"B2B2B2C4C4C4D6D6D6D5", u"D5", u"pWW", &RuleSet::Accept4Triplets3Concealed,
       DoubleFourPungsThreeConcealed, 2},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh table so that the rule of the case before does not carry over.
    // The limit switches go off because some of these hands could be limit hands too: the one with
    // pungs of B1, C9, WE and LR is also four concealed pungs.
    SetUp();
    SetSwitches(u"00000000000000000000");
    if (c.rule) Rules().*c.rule = 1;
    ASSERT_EQ(Test(c.hand, c.tile, 0, 0, c.exposed), 1) << c.name;
    EXPECT_EQ(Sheet().DoubleCounts[c.doubleIndex], c.count) << c.name;
  }
  // Little three dragons clears the dragon-pung doubles.
  SetUp();
  SetSwitches(u"00000000000000000000");
  ASSERT_EQ(Test(u"LGLGLGLRLRLRLWB2B3B4C5C5C5", u"LW"), 1);
  // The pungs of LG and LR would give one double each. The three doubles for the little dragons
  // replace them, so the hand has 3 from its dragons and not 5.
  EXPECT_EQ(Sheet().DoubleCounts[DoubleDragonPungs], 0);
}

}  // namespace
