// Settlement: the losers' scores, payments in every mode, the limit,
// liability, dealer bonus, penalties, Ready stakes and the drawn hand.
#include "tests/engine/hand_fixture.h"

#include "engine/settlement.h"

namespace {

// Seats: player 0 South, 1 West, 2 North, 3 East (the fixture's).
class SettlementTest : public HandTableTest {
 protected:
  // Hands and exposed sets start empty, so a loser scores 0 unless the test deals it something,
  // and 2000 is the score that payments are measured against. Tests also call this in their body
  // to settle another hand from a fresh table.
  void SetUp() override {
    HandTableTest::SetUp();
    for (int p = 0; p < 4; ++p) {
      SetHand(p, u"");
      SetExposed(p, u"");
      PlayerRecords[p].Score = 2000;
    }
  }
  // A positive amount is what the first seat receives from the second. The matrix is signed: when
  // East receives 20 from West, the entry for West from East is -20.
  int32_t Paid(int to, int from) { return CurrentHandRecord.Payments[to][from]; }
  // The total is put in directly and no hand is scored, so the winner's sheet holds just what the
  // test wrote there beforehand. A test that needs a double, a limit code or rounded points must
  // set it before this call. A discarder of -1 means a self-drawn win.
  void Win(int winner, int discarder, int32_t total) {
    Game.WinnerSeat = winner;
    Game.DiscarderSeat = discarder;
    FinalTotals[winner] = total;
    SettleWonHand();
  }
};

TEST_F(SettlementTest, EveryonePaysEveryone) {
  SetHand(3, u"LGLGLGB2C5");  // East: 8, doubled 16, rounded 20
  SetHand(1, u"B1B1B1C7");    // West: 8, rounded 10
  SetHand(2, u"C2C4D6");      // North: nothing
  Win(0, 3, 50);
  EXPECT_EQ(FinalTotals[3], 20);
  EXPECT_EQ(FinalTotals[1], 10);
  EXPECT_EQ(FinalTotals[2], 0);
  EXPECT_EQ(Paid(0, 1), 50);
  EXPECT_EQ(Paid(0, 2), 50);
  EXPECT_EQ(Paid(0, 3), 100);
  // Losers settle the difference of their totals, doubled when East is one of the two: (20 - 10) x
  // 2 = 20 from West and (20 - 0) x 2 = 40 from North.
  EXPECT_EQ(Paid(3, 1), 20);
  EXPECT_EQ(Paid(3, 2), 40);
  EXPECT_EQ(Paid(1, 2), 10);
  EXPECT_EQ(Paid(1, 3), -20);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, 200);
  // North pays 50 to the winner, 40 to East and 10 to West, which makes -100.
  EXPECT_EQ(CurrentHandRecord.Sheets[2].NetPayment, -100);
  EXPECT_EQ(PlayerRecords[0].Score, 2200);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].ScoreAfter, 2200);
  EXPECT_EQ(CountFakeCalls("BuildHandRecord"), 1);
  EXPECT_EQ(CountFakeCalls("WriteHandRecord"), 1);
  EXPECT_EQ(FakeCallArgs("ShowPointsDialog"), std::vector<std::string>{"0"});
}

TEST_F(SettlementTest, LosersScoresFromTheirSets) {
  SetHand(1, u"WWWWWWLRLR");      // West's own wind pung 8 (double), dragon pair 2
  SetExposed(1, u"kB9,pLG");      // exposed terminal kong 16, dragon pung 4 (double)
  Win(0, -1, 20);
  const PlayerScoreSheet& s = CurrentHandRecord.Sheets[1];
  EXPECT_EQ(s.PointItems[ItemConcealedWindPung], 8);
  EXPECT_EQ(s.PointItems[ItemDragonPair], 2);
  EXPECT_EQ(s.PointItems[ItemExposedTerminalKong], 16);
  EXPECT_EQ(s.PointItems[ItemExposedDragonPung], 4);
  EXPECT_EQ(s.DoubleCounts[DoubleSeatWindPung], 1);
  EXPECT_EQ(s.DoubleCounts[DoubleDragonPungs], 1);
  // The items add up to 8 + 2 + 16 + 4 = 30, and the two doubles make 120. A loser is scored from
  // its sets and pairs although its hand is not complete, and gets no 20 for mahjong.
  EXPECT_EQ(s.BasePoints, 30);
  EXPECT_EQ(s.DoubledPoints, 120);
  EXPECT_EQ(FinalTotals[1], 120);
}

TEST_F(SettlementTest, OnlyTheWinnerIsPaid) {
  Rules().PayToWinnerOnly = 1;
  Win(3, 1, 100);  // East wins on West's discard
  // The discarder pays for all three losers. As East wins, each share is doubled: 3 x 200 = 600.
  EXPECT_EQ(Paid(3, 1), 600);
  EXPECT_EQ(Paid(3, 0), 0);
  EXPECT_EQ(Paid(3, 2), 0);
  SetUp();
  Rules().PayToWinnerOnly = 1;
  Win(3, -1, 100);
  for (int p : {0, 1, 2}) EXPECT_EQ(Paid(3, p), 200);
  SetUp();
  Rules().PayToWinnerOnly = 1;
  Win(0, 1, 100);  // not East, on a discard: the discarder pays 4T
  // The shares are 100 for West, 100 for North and 200 for East, all taken from West as the
  // discarder.
  EXPECT_EQ(Paid(0, 1), 400);
  EXPECT_EQ(Paid(0, 3), 0);
}

TEST_F(SettlementTest, FanCountUnits) {
  // The pairs sit on the edges of the steps. The unit doubles with each fan up to 4, then 4 and 6
  // share 16, 7 and 9 share 32, and 10 and 25 share 64.
  const std::pair<int, int> units[] = {{0, 1},  {1, 2},  {2, 4},  {3, 8},   {4, 16},
                                       {6, 16}, {7, 32}, {9, 32}, {10, 64}, {25, 64}};
  for (auto [fans, unit] : units) EXPECT_EQ(FanCountUnit(fans), unit) << fans;
  Rules().PayToWinnerOnly = 2;
  Rules().LimitPoints = 64;
  Win(0, -1, 5);
  // Five fans give a unit of 16, and on a self-drawn win each loser pays two units. East pays the
  // same as the others here, unlike in the point modes.
  for (int p : {1, 2, 3}) EXPECT_EQ(Paid(0, p), 32);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, 96);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].DoubledPoints, 16);
  SetUp();
  Rules().PayToWinnerOnly = 2;
  Rules().LimitPoints = 64;
  Win(0, 1, 5);  // on a discard: the discarder 2U, the others U
  EXPECT_EQ(Paid(0, 1), 32);
  EXPECT_EQ(Paid(0, 2), 16);
  EXPECT_EQ(Paid(0, 3), 16);
  SetUp();
  Rules().PayToWinnerOnly = 2;
  Rules().DiscarderPaysAll = 1;
  Rules().LimitPoints = 64;
  Win(0, 1, 5);
  // The discarder takes over the others' shares as well: 32 + 16 + 16 = 64.
  EXPECT_EQ(Paid(0, 1), 64);
  EXPECT_EQ(Paid(0, 2), 0);
}

TEST_F(SettlementTest, TheLimitCapsTheWinner) {
  Win(0, -1, 640);
  // The cap of 500 applies to the winner's total before East's share is doubled, so East still
  // pays 1000.
  EXPECT_EQ(FinalTotals[0], 500);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].HandTotal, 500);
  EXPECT_EQ(Paid(0, 1), 500);
  EXPECT_EQ(Paid(0, 3), 1000);
  // A limit hand is paid at the limit whatever its total.
  SetUp();
  // The code alone makes this a limit hand. The total of 0 passed to Win is replaced by the limit,
  // which also becomes the base on the sheet.
  CurrentHandRecord.Sheets[0].LimitHandCode = 3;
  Win(0, -1, 0);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].BasePoints, 500);
  EXPECT_EQ(Paid(0, 1), 500);
}

TEST_F(SettlementTest, FreshTileDiscarderPaysAlone) {
  Rules().Allow5Penalty = 1;
  SetHand(1, u"B1B1B1C7");  // West: 10
  PlayerRecords[2].FreshTileFlag = 1;
  Win(0, 2, 50);  // North discarded the fresh tile
  // North pays its own 50, West's 50 and East's doubled 100.
  EXPECT_EQ(Paid(0, 2), 200);
  EXPECT_EQ(Paid(0, 1), 0);
  EXPECT_EQ(Paid(0, 3), 0);
  EXPECT_EQ(CurrentHandRecord.FreshTileLiableSeat, 2);
  EXPECT_EQ(Paid(1, 2), 10);  // the losers still settle among themselves
  SetUp();
  Rules().Allow5Penalty = 1;
  PlayerRecords[2].FreshTileFlag = 1;
  Win(3, 2, 50);  // East wins
  // When East wins, each of the three shares is doubled, so the liable seat pays 3 x 100.
  EXPECT_EQ(Paid(3, 2), 300);
}

TEST_F(SettlementTest, NineTileLiabilityWhenTheWinWasSelfDrawn) {
  Rules().Allow9Penalty = 1;
  // Liability depends on the one-suit double in the winner's sheet as well as on the liable seat.
  // Without this count, the seat would be cleared and the three losers would pay their own shares.
  CurrentHandRecord.Sheets[0].DoubleCounts[DoubleOneSuit] = 3;
  PlayerRecords[0].LiableSeat = 1;
  Win(0, -1, 100);
  EXPECT_EQ(Paid(0, 1), 400);
  EXPECT_EQ(Paid(0, 2), 0);
  EXPECT_EQ(CurrentHandRecord.NineTileLiableSeat, 1);
  // West pays the 100 + 100 + 200 for everyone, yet the win still counts as self-drawn, so
  // settlement must leave the discarder at -1.
  EXPECT_EQ(Game.DiscarderSeat, -1);
}

TEST_F(SettlementTest, DealerBonusPenaltiesAndStakes) {
  Rules().DealerBonus = 1;
  Rules().ReadyHand = 2;
  // Two repeats at 100 each add 200 to every loser's penalty. West already had 50, so the
  // penalties come to 250 + 200 + 200 = 650.
  Game.SettledRepeatCount = 2;
  PlayerRecords[1].Penalty = 50;
  PlayerRecords[2].DeclaredReady = 1;
  Win(0, -1, 40);
  // Each loser's penalty grows by 200 and is paid to the winner; North's stake 100.
  EXPECT_EQ(CurrentHandRecord.Sheets[1].NetPayment, -40 - 250);
  EXPECT_EQ(CurrentHandRecord.Sheets[2].NetPayment, -40 - 200 - 100);
  EXPECT_EQ(CurrentHandRecord.Sheets[3].NetPayment, -80 - 200);
  // The hand itself brings 40 + 40 + 80 = 160. With the penalties and North's stake the winner
  // gets 910, exactly what the losers pay: 290 + 340 + 280.
  EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, 160 + 650 + 100);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].PenaltyPoints, 650);
  EXPECT_EQ(CurrentHandRecord.Sheets[2].StakePool, -100);
  EXPECT_GE(CountFakeCalls("AddToSessionTotals"), 8);
}

// The pool is 600 whatever the number of ready players. The ready ones share it equally, and the
// others raise it equally.
TEST_F(SettlementTest, DrawnHandPoolOf600) {
  Rules().PayAfterDraw = 1;
  SetHand(0, u"B1B2B4B4C5C6D1D2D3D8D8WEWS");  // not ready
  PlayerRecords[1].Ready = 1;
  SettleDrawnHand();
  EXPECT_EQ(CurrentHandRecord.Sheets[1].NetPayment, 600);
  for (int p : {0, 2, 3}) EXPECT_EQ(CurrentHandRecord.Sheets[p].NetPayment, -200);
  EXPECT_EQ(Paid(1, 0), 200);
  EXPECT_EQ(FakeCallArgs("ShowPointsDialog"), std::vector<std::string>{"2"});
  EXPECT_EQ(CountFakeCalls("RevealHands"), 1);
  SetUp();
  PlayerRecords[1].Ready = 1;
  PlayerRecords[2].Ready = 1;
  SetHand(0, u"B1B2B4B4C5C6D1D2D3D8D8WEWS");
  SettleDrawnHand();
  EXPECT_EQ(CurrentHandRecord.Sheets[1].NetPayment, 300);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, -300);
  // Each payer owes 300 and splits it between the two ready players, 150 to each. Two players who
  // are both not ready pay each other nothing.
  EXPECT_EQ(Paid(1, 0), 150);
  EXPECT_EQ(Paid(2, 3), 150);
  EXPECT_EQ(Paid(0, 3), 0);
  // The human's hand is tested: a ready hand shares the pool.
  SetUp();
  SetHand(0, u"B1B1B1C5C5C5LGLGLGWEWEWEWZ");
  SettleDrawnHand();
  // The test does not set this flag. Settlement finds that the thirteen tiles wait on WZ and marks
  // player 0 as ready before it divides the pool.
  EXPECT_EQ(PlayerRecords[0].Ready, 1);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, 600);
  // Nobody ready: nothing paid, no dialog.
  SetUp();
  SetHand(0, u"B1B2B4B4C5C6D1D2D3D8D8WEWS");
  SettleDrawnHand();
  // An earlier hand in this test did show the dialog, so the 0 relies on SetUp clearing the
  // recorded calls. The hand record is written even when nothing is paid.
  EXPECT_EQ(CountFakeCalls("ShowPointsDialog"), 0);
  EXPECT_EQ(CountFakeCalls("WriteHandRecord"), 1);
}

// What South (player 0) received from West, North and East.
void ExpectSouthReceived(int32_t west, int32_t north, int32_t east, const char* name) {
  EXPECT_EQ(CurrentHandRecord.Payments[0][1], west) << name;
  EXPECT_EQ(CurrentHandRecord.Payments[0][2], north) << name;
  EXPECT_EQ(CurrentHandRecord.Payments[0][3], east) << name;
}

TEST_F(SettlementTest, FanCountPaymentsWithALiablePayer) {
  // Five fans: the unit is 16.
  struct Case {
    const char* name;
    int discarder;
    bool freshTile, nineTile, discarderPaysAll;
    int32_t fromWest, fromNorth, fromEast;
  };
  // The unit is 16 throughout. A liable discarder pays 32 + 16 + 16 = 64, while the liable seat of
  // a self-drawn win pays three shares of 32, or 96.
  const Case cases[] = {
      {"fresh tile of the discarder", 2, true, false, false, 0, 64, 0},
      {"fresh tile, discarder pays all anyway", 2, true, false, true, 0, 64, 0},
      {"self-drawn, liable for the one-suit hand", -1, false, true, false, 96, 0, 0},
      {"self-drawn, no liability", -1, false, false, false, 32, 32, 32},
  };
  for (const Case& c : cases) {
    SetUp();
    Rules().PayToWinnerOnly = 2;
    Rules().LimitPoints = 64;
    Rules().DiscarderPaysAll = c.discarderPaysAll ? 1 : 0;
    Rules().Allow5Penalty = c.freshTile ? 1 : 0;
    Rules().Allow9Penalty = c.nineTile ? 1 : 0;
    if (c.freshTile) PlayerRecords[c.discarder].FreshTileFlag = 1;
    if (c.nineTile) {
      // The 6 just has to mark a one-suit hand. It does not change the fans, because Win passes
      // the total of 5 itself.
      CurrentHandRecord.Sheets[0].DoubleCounts[DoubleOneSuit] = 6;
      PlayerRecords[0].LiableSeat = 1;
    }
    Win(0, c.discarder, 5);
    ExpectSouthReceived(c.fromWest, c.fromNorth, c.fromEast, c.name);
    EXPECT_EQ(CurrentHandRecord.Sheets[0].DoubledPoints, 16) << c.name;
    EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, c.fromWest + c.fromNorth + c.fromEast) << c.name;
    if (c.freshTile) {
      // North pays 64 with or without DiscarderPaysAll, so the payments cannot tell the two cases
      // apart. What differs is that no liable seat is recorded and the flag is cleared when the
      // discarder pays everything anyway.
      EXPECT_EQ(CurrentHandRecord.FreshTileLiableSeat, c.discarderPaysAll ? -1 : 2) << c.name;
      EXPECT_EQ(PlayerRecords[2].FreshTileFlag, c.discarderPaysAll ? 0 : 1) << c.name;
    }
    if (c.nineTile) {
      EXPECT_EQ(CurrentHandRecord.NineTileLiableSeat, 1) << c.name;
    }
  }
}

TEST_F(SettlementTest, NineTileLiabilityLapses) {
  struct Case {
    const char* name;
    int payToWinnerOnly, discarder;
    int32_t fromWest, fromNorth, fromEast;
  };
  // In both cases the payments are the ordinary ones for the mode, and the recorded liable seat
  // stays at -1 although the one-suit double and LiableSeat are both set.
  const Case cases[] = {
      // Someone other than the liable seat (West) discarded the winning tile.
      {"another seat discarded", 0, 2, 100, 100, 200},
      // West discarded it and pays alone anyway.
      {"the liable seat discarded, only the winner is paid", 1, 1, 400, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Rules().Allow9Penalty = 1;
    Rules().PayToWinnerOnly = c.payToWinnerOnly;
    CurrentHandRecord.Sheets[0].DoubleCounts[DoubleOneSuit] = 3;
    PlayerRecords[0].LiableSeat = 1;
    Win(0, c.discarder, 100);
    ExpectSouthReceived(c.fromWest, c.fromNorth, c.fromEast, c.name);
    EXPECT_EQ(CurrentHandRecord.NineTileLiableSeat, -1) << c.name;
  }
  // Without the one-suit double the winner's liable seat is cleared.
  SetUp();
  Rules().Allow9Penalty = 1;
  PlayerRecords[0].LiableSeat = 1;
  Win(0, -1, 100);
  EXPECT_EQ(PlayerRecords[0].LiableSeat, -1);
  EXPECT_EQ(Paid(0, 1), 100);
  EXPECT_EQ(Paid(0, 3), 200);
}

TEST_F(SettlementTest, LosersRoundBeforeOrAfterTheirDoubles) {
  // West: concealed terminal pung 8, exposed terminal pung 4, exposed dragon
  // pung 4 with one double: base 16.
  struct Case {
    int round;
    int32_t total;
  };
  // From a base of 16 with one double, mode 2 rounds to 20 and doubles to 40, mode 1 doubles to 32
  // and rounds to 30, and mode 0 keeps 32.
  const Case cases[] = {{2, 40}, {1, 30}, {0, 32}};
  for (const Case& c : cases) {
    SetUp();
    Rules().RoundToTen = c.round;
    SetHand(1, u"B1B1B1C7");
    SetExposed(1, u"pC9,pLG");
    Win(0, -1, 20);
    const PlayerScoreSheet& west = CurrentHandRecord.Sheets[1];
    EXPECT_EQ(west.BasePoints, 16) << c.round;
    EXPECT_EQ(west.DoubleCounts[DoubleDragonPungs], 1) << c.round;
    EXPECT_EQ(FinalTotals[1], c.total) << c.round;
    EXPECT_EQ(west.HandTotal, c.total) << c.round;
  }
}

TEST_F(SettlementTest, ADrawnHandWithEveryoneReadyPaysNothing) {
  SetUp();
  Rules().PayAfterDraw = 1;
  // Player 0 has no tiles here, so its place among the ready players rests on the flag set
  // beforehand. With nobody left to pay, the pool is not formed and the scores stay as they were.
  for (int p = 0; p < 4; ++p) PlayerRecords[p].Ready = 1;
  SettleDrawnHand();
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(CurrentHandRecord.Sheets[p].NetPayment, 0) << p;
    EXPECT_EQ(PlayerRecords[p].Score, 2000) << p;
  }
  EXPECT_EQ(CountFakeCalls("ShowPointsDialog"), 0);
  // Three ready: each receives 200, the fourth pays 600.
  SetUp();
  Rules().PayAfterDraw = 1;
  for (int p = 1; p < 4; ++p) PlayerRecords[p].Ready = 1;
  SetHand(0, u"B1B2B4B4C5C6D1D2D3D8D8WEWS");
  SettleDrawnHand();
  EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, -600);
  for (int p = 1; p < 4; ++p) {
    EXPECT_EQ(CurrentHandRecord.Sheets[p].NetPayment, 200) << p;
    EXPECT_EQ(Paid(p, 0), 200) << p;
  }
}

TEST_F(SettlementTest, EightDealerRepeatsPayTheLimitWithoutABonus) {
  Rules().DealerBonus = 1;
  Game.SettledRepeatCount = 8;
  // Win does not score the hand, so the rounded points have to be set here. They reappear as
  // HandTotal, while the payments use the limit of 500.
  CurrentHandRecord.Sheets[0].RoundedPoints = 100;
  Win(0, -1, 100);
  EXPECT_EQ(FinalTotals[0], 500);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].HandTotal, 100);  // the sheet's own rounded points
  ExpectSouthReceived(500, 500, 1000, "eight repeats");
  // No dealer-bonus penalty beyond seven repeats.
  EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, 2000);
  SetUp();
  Rules().DealerBonus = 1;
  Game.SettledRepeatCount = 7;
  Win(0, -1, 100);
  EXPECT_EQ(FinalTotals[0], 100);
  // Seven repeats still follow the normal path: 100 + 100 + 200 for the hand, plus a penalty of
  // 700 from each of the three losers.
  EXPECT_EQ(CurrentHandRecord.Sheets[0].NetPayment, 400 + 3 * 700);
}

}  // namespace
