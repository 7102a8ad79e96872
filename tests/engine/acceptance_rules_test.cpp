// Claim rules, kongs, bonus tiles and the human's moves seen from the table:
// the claim round with a declared human who lets his win pass, a computer
// barred by its own discard, the false-Mahjong penalty under fan counting,
// a Declare answer that names no kong, a kong whose replacement is a bonus
// tile at the end of the wall, the Ready stake of the human (at the step
// after his declaration) and of a computer (after its discard), and the
// Mahjong button's caption through a Ready declaration and its Undo, and the
// human's Mahjong refused on a tile that passed him by.
#include <algorithm>

#include "engine/ai_discard.h"
#include "engine/claim_rules.h"
#include "engine/claims.h"
#include "engine/game_step.h"
#include "engine/human_moves.h"
#include "tests/engine/rules_fixture.h"

namespace {

// Thirteen tiles that go out on B9 (B7 B8 B9 chow).
constexpr std::u16string_view kWaitsOnB9 = u"B1B2B3C5C5C5D7D8D9LGLGB7B8";
// Thirteen tiles that go out on B7 (a pung) or LG.
constexpr std::u16string_view kWaitsOnB7OrLG = u"B1B2B3C4C5C6D7D8D9LGLGB7B7";
// Thirteen tiles that wait on nothing near the tests' tiles.
constexpr std::u16string_view kJunk = u"B1B4C1C9D2D5D8LRLWWEWSWWWZ";

class AcceptanceRulesTest : public RulesTableTest {
 protected:
  void SetUp() override {
    RulesTableTest::SetUp();
    for (int s = 1; s < 4; ++s) {
      SetHand(s, kJunk);
      PlayerRecords[s].Skill = 0;
    }
  }
  // The human on his turn with a drawn tile.
  static void HumanTurn(std::u16string_view hand, std::u16string_view drawn) {
    Game.CurrentSeat = 0;
    SetHand(0, hand);
    TextCopy(Game.HumanDrawnTile, drawn);
    Game.DrawnTileSlot = static_cast<int32_t>(hand.size() / 2);
  }
  // Seat `discarder` discards `tile`; the claim round comes next.
  static void Offer(int discarder, std::u16string_view tile) {
    SetDiscards(discarder, tile);
    TextCopy(Game.PendingDiscard, tile);
    Game.CurrentSeat = static_cast<uint16_t>((discarder + 1) & 3);
  }
};

TEST_F(AcceptanceRulesTest, DeclaredHumanWhoLetsAWinningDiscardPassInTheClaimRound) {
  struct Case {
    int ReadyHand;
    int Sacred;  // his own earlier discard of the tile under SacredDiscarded 2
    int32_t Penalty;
    const char* What;
  } cases[] = {
      {2, 0, 100, "under the stakes: 100 and the declaration"},
      {2, 1, 0, "a win his own discard forbids was never his"},
      {1, 0, 0, "only under the stakes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetUp();
    Rules().ReadyHand = c.ReadyHand;
    Rules().SacredDiscarded = 2;
    PlayerRecords[0].Ready = 1;
    PlayerRecords[0].DeclaredReady = 1;
    Game.ReadyStakePool = 200;
    SetHand(0, kWaitsOnB9);
    if (c.Sacred) SetDiscards(0, u"B9");
    Offer(3, u"B9");
    Game.HumanClaimRequested = 0;  // he did not tap the discard
    RunClaimRound();
    EXPECT_EQ(PlayerRecords[0].Penalty, c.Penalty);
    EXPECT_EQ(PlayerRecords[0].DeclaredReady, c.Penalty ? 0 : 1);
    EXPECT_EQ(Game.ReadyStakePool, 200 - c.Penalty);
    EXPECT_EQ(CountFakeCalls("RevealHands"), c.Penalty ? 1 : 0);
    EXPECT_EQ(Game.WinnerSeat, -1);
    EXPECT_EQ(CountFakeCalls("ShowClaimDialog"), 0);  // nothing is asked of him
  }
}

TEST_F(AcceptanceRulesTest, AComputerBarredByItsOwnDiscardClaimsNothingOnIt) {
  struct Case {
    int Rule;
    const char16_t* OwnDiscards;  // the last one last
    bool Wins;
  } cases[] = {
      {0, u"B7", true}, {1, u"B7", false}, {1, u"B7C1", true}, {2, u"B7C1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rule) + " " + Utf16ToUtf8(c.OwnDiscards));
    SetUp();
    Rules().SacredDiscarded = c.Rule;
    PlayerRecords[2].Ready = 1;
    SetHand(2, kWaitsOnB7OrLG);
    SetDiscards(2, c.OwnDiscards);
    Offer(1, u"B7");
    EvaluateClaim(2, MakeTile(u"B7"), 0);
    // Barred: not even the pung the pair would make.
    EXPECT_EQ(Utf16ToUtf8(ClaimRow(2)), c.Wins ? "MAHJONG" : "");
  }
}

TEST_F(AcceptanceRulesTest, FalseMahjongUnderFanCountingPaysThreeLimitsFromAnySeat) {
  // Player 0 is South: not East, yet fan counting makes it 3L, L to each.
  for (int k = 0; k < 4; ++k) TextCopy(PlayerRecords[(k + 1) % 4].SeatWind, SeatWindKeys[k]);
  Game.FanCountScoring = 1;
  Game.EastWinCount = 3;
  Rules().LimitPoints = 64;
  HumanTurn(u"B1B2B3C4C5C6D7D8D9LGLGWEWS", u"WZ");
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.FalseMahjongEnded, 1);
  EXPECT_EQ(Game.EastWinCount, 0);  // the deal passes
  EXPECT_EQ(PlayerRecords[0].Penalty, 192);
  EXPECT_EQ(PlayerRecords[0].Score, 2000 - 192);
  for (int s = 1; s < 4; ++s) {
    EXPECT_EQ(PlayerRecords[s].Score, 2064) << s;
    EXPECT_EQ(CurrentHandRecord.Payments[s][0], 64) << s;
  }
  EXPECT_EQ(Messages("and you pay 192 points."), 1) << DumpFakeCalls();
}

TEST_F(AcceptanceRulesTest, ADeclareAnswerThatNamesNoKongChangesNothing) {
  SetWallEnd(u"D9", 20);
  SetExposed(0, u"pC7");
  HumanTurn(u"B1B1B1B1B2B3D7D8D9LGLG", u"C7");
  for (const char16_t* answer : {u"B2", u"garbage", u"&9. B1"}) {
    SCOPED_TRACE(Utf16ToUtf8(answer));
    ResetFakes();
    SetFakeClaimDialogAnswers({answer});
    QueueFakeResult("ShowClaimDialog", 0);
    DeclareHumanKong();
    EXPECT_EQ(FakeCallArgs("ShowClaimDialog"), std::vector<std::string>{"64"});  // two candidates
    EXPECT_EQ(Text(ExposedLists[0]), "C7C7C7");
    EXPECT_EQ(Text(HandLists[0]), "B1B1B1B1B2B3D7D8D9LGLG");
    EXPECT_EQ(Utf16ToUtf8(TextView(Game.HumanDrawnTile)), "C7");
    EXPECT_EQ(Game.TilesLeft, 20);
    EXPECT_EQ(Game.CurrentSeat, 0);
    EXPECT_EQ(Game.EngineBusy, 0);
  }
}

TEST_F(AcceptanceRulesTest, AKongReplacedByTheLastWallTileBeingABonusTileEndsTheTurn) {
  Rules().UseExtendedTiles = 1;
  SetWallEnd(u"X2", 1);  // the last tile of the wall is a flower
  HumanTurn(u"C5C5C5C5D1D2D3", u"WZ");
  SetFakeClaimDialogAnswers({u"Kong"});
  QueueFakeResult("ShowClaimDialog", 0);
  DeclareHumanKong();
  EXPECT_EQ(Text(ExposedLists[0]), "C5C5C5C5");
  EXPECT_EQ(Text(BonusTileLists[0]), "X2");
  EXPECT_EQ(Text(HandLists[0]), "D1D2D3WZ");
  EXPECT_EQ(Game.HumanDrawnTile[0], 0);
  EXPECT_LT(Game.TilesLeft, 0);
  EXPECT_EQ(Game.CurrentSeat, 1);  // the turn passes without a discard
  EXPECT_EQ(ListCount(0, DiscardLists[0]), 0);
  for (int s = 1; s < 4; ++s) EXPECT_EQ(Unseen(s, u"C5"), 0) << s;
}

TEST_F(AcceptanceRulesTest, TheReadyStakeIsTakenAtTheStepAfterTheDeclaration) {
  struct Case {
    int ReadyHand;
    int Fan;
    int32_t Pool;
  } cases[] = {{2, 0, 100}, {2, 1, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ReadyHand) + " fan " + std::to_string(c.Fan));
    SetUp();
    Rules().ReadyHand = c.ReadyHand;
    Game.FanCountScoring = c.Fan;
    Game.ReadyDeclarationPending = 1;
    Game.TurnTickDue = 1;
    Game.StopRequested = 1;  // the step ends after the claim round
    Game.TilesLeft = 40;
    Offer(0, u"D4");
    RunGameStep();
    EXPECT_EQ(PlayerRecords[0].DeclaredReady, 1);
    EXPECT_EQ(Game.ReadyDeclarationPending, 0);
    EXPECT_EQ(Game.ReadyStakePool, c.Pool);
  }
}

TEST_F(AcceptanceRulesTest, AComputerDeclaresUnderTheStakesOnlyWithConcealedKongsExposed) {
  struct Case {
    const char16_t* Exposed;
    const char16_t* Hand;
    int Fan;
    int Declared;
    int32_t Pool;
  } cases[] = {
      {u"", kWaitsOnB9.data(), 0, 1, 100},
      {u"KWE", u"B1B2B3C5C5C5LGLGB7B8", 0, 1, 100},
      {u"pWE", u"B1B2B3C5C5C5LGLGB7B8", 0, 0, 0},
      {u"", kWaitsOnB9.data(), 1, 1, 0},  // no stake under fan counting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Exposed) + " fan " + std::to_string(c.Fan));
    SetUp();
    Rules().ReadyHand = 2;
    Game.FanCountScoring = c.Fan;
    PlayerRecords[2].Scatter = 0;
    SetExposed(2, c.Exposed);
    SetHand(2, c.Hand);
    ReadyTestAfterDiscard(2);
    EXPECT_EQ(PlayerRecords[2].Ready, 1);
    EXPECT_EQ(PlayerRecords[2].DeclaredReady, c.Declared);
    EXPECT_EQ(Game.ReadyStakePool, c.Pool);
  }
}

TEST_F(AcceptanceRulesTest, AFalseMahjongBelowTheMinimumIsExplainedAndTheLastDealEndsTheGame) {
  Game.FanCountScoring = 1;
  Rules().PayToWinnerOnly = 2;
  Rules().MinPoints = 60;  // far above this plain hand
  Game.RoundNumber = 4;
  Game.DealNumber = 4;
  Game.TilesLeft = 40;      // not the last tile,
  SetDiscards(0, u"WS");  // nor East's first draw (limit hands)
  HumanTurn(kWaitsOnB9, u"B9");
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.FalseMahjongEnded, 1);
  EXPECT_EQ(Game.WinnerSeat, -1);
  EXPECT_EQ(HandTest.BelowMinPoints[0], 0);  // the flag is spent on the explanation
  EXPECT_EQ(Messages("False Mahjong: your hand is complete but scores less than the minimum.\n The hand ends"), 1)
      << DumpFakeCalls();
  EXPECT_EQ(Game.GameOver, 1);
  EXPECT_EQ(CountFakeCalls("RevealHands"), 1);
}

TEST_F(AcceptanceRulesTest, ADeclaredHumanUnderTheStakesMakesNoKong) {
  Rules().ReadyHand = 2;
  PlayerRecords[0].Ready = 1;
  PlayerRecords[0].DeclaredReady = 1;
  SetWallEnd(u"D9", 20);
  HumanTurn(u"C5C5C5C5D1D2D3", u"WZ");
  DeclareHumanKong();
  EXPECT_EQ(Text(ExposedLists[0]), "");
  EXPECT_EQ(Text(HandLists[0]), "C5C5C5C5D1D2D3");
  EXPECT_EQ(CountFakeCalls("ShowClaimDialog"), 0);
  EXPECT_EQ(Game.TilesLeft, 20);
}

TEST_F(AcceptanceRulesTest, TheMahjongButtonCaptionFollowsTheReadyDeclarationAndItsUndo) {
  Rules().ReadyHand = 1;
  Settings.AllowUndo = 1;
  SetDiscards(0, u"WS");  // not his first discard: no deal win
  HumanTurn(u"B1B2B3C4C5C6D7D8D9LGLGWEWS", u"WZ");
  DeclareMahjongOrReady();
  EXPECT_EQ(FakeCallArgs("SetActionButtonText"), std::vector<std::string>{"10002, \"Mahjong\""});
  const std::vector<std::string> enabled = FakeCallArgs("EnableActionButton");
  EXPECT_NE(std::find(enabled.begin(), enabled.end(), "10002, 0"), enabled.end());
  DeclareMahjongOrReady();  // a second press before the next step does nothing
  EXPECT_EQ(Game.FalseMahjongEnded, 0);
  Game.SelectedHandIndex = 13;
  ASSERT_EQ(HumanDiscard(0), 1);
  ResetFakes();
  ASSERT_EQ(UndoHumanDiscard(), 1);
  EXPECT_EQ(Game.ReadyDeclarationPending, 0);
  EXPECT_EQ(FakeCallArgs("SetActionButtonText"), std::vector<std::string>{"10002, \"Call Ready\""});
  const std::vector<std::string> menu = FakeCallArgs("SetMenuItemEnabled");
  EXPECT_NE(std::find(menu.begin(), menu.end(), "117, 1"), menu.end());
}

TEST_F(AcceptanceRulesTest, TheHumansMahjongOnATileThatPassedHimByIsRefused) {
  struct Case {
    const char16_t* Log;  // the computers' discards since his last one, the current last
    int Wins;
  } cases[] = {{u"B73", 1}, {u"C11B73", 1}, {u"B72C11B73", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Log));
    SetUp();
    Rules().MissedDiscarded = 1;
    SetHand(0, kWaitsOnB7OrLG);  // B7 makes a pung: no chow exception
    Offer(3, u"B7");
    TextCopy(Game.DiscardLog, c.Log);
    Game.HumanClaimRequested = 1;
    SetFakeClaimDialogAnswers({u"Mahjong"});
    QueueFakeResult("ShowClaimDialog", 0);
    RunClaimRound();
    EXPECT_EQ(Game.WinnerSeat, c.Wins ? 0 : -1);
    EXPECT_EQ(Messages("This tile passed you by before"), c.Wins ? 0 : 1) << DumpFakeCalls();
    EXPECT_EQ(Game.FalseMahjongEnded, 0);
  }
}

}  // namespace
