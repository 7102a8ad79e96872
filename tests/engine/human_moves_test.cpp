// The human's moves: discard and Undo, the Mahjong button (win, Ready, false
// Mahjong and its penalty), the Declare button's kong choice, the declared
// human's missed win, and the refusal of every move out of turn.
#include "engine/human_moves.h"

#include "engine/claim_rules.h"
#include "engine/game_step.h"
#include "engine/seam_shell.h"
#include "tests/engine/rules_fixture.h"

namespace {

// Complete with B9 drawn: three chows, a pung of C5, a pair of LG... (13 + 1).
constexpr std::u16string_view kCompleteWithB9 = u"B1B2B3C5C5C5D7D8D9LGLGB7B8";

class HumanMovesTest : public RulesTableTest {
 protected:
  void SetUp() override {
    RulesTableTest::SetUp();
    // The human's turn: he has drawn a tile.
    Game.CurrentSeat = 0;
    SetHand(0, u"B1B2B3C4C5C6D7D8D9LGLGWEWS");
    TextCopy(Game.HumanDrawnTile, u"WZ");
    Game.DrawnTileSlot = 13;
    TextCopy(Game.PendingDiscard, u"C1");
    SetDiscards(3, u"C1");
  }

  struct TableState {
    std::string Hand, Drawn, Own, All, Pending;
    int32_t Unseen[4];
    int32_t LastDiscardPhase, CurrentSeat, DrawnSlot;
    bool operator==(const TableState&) const = default;
  };
  static TableState Take(std::u16string_view tile) {
    TableState t;
    t.Hand = Text(HandLists[0]);
    t.Drawn = Utf16ToUtf8(TextView(Game.HumanDrawnTile));
    t.Own = Text(DiscardLists[0]);
    t.All = Text(AllDiscardsList);
    t.Pending = Utf16ToUtf8(TextView(Game.PendingDiscard));
    for (int s = 0; s < 4; ++s) t.Unseen[s] = Unseen(s, tile);
    t.LastDiscardPhase = Game.LastDiscardPhase;
    t.CurrentSeat = Game.CurrentSeat;
    t.DrawnSlot = Game.DrawnTileSlot;
    return t;
  }
};

TEST_F(HumanMovesTest, DiscardAndUndoRestoreTheExactPreviousState) {
  struct Case {
    int Selected;
    const char16_t* Tile;
    const char* HandAfter;
  } cases[] = {
      {13, u"WZ", "B1B2B3C4C5C6D7D8D9LGLGWEWS"},  // the drawn tile: the hand is unchanged
      {3, u"C4", "B1B2B3C5C6D7D8D9LGLGWEWSWZ"},   // a hand tile: the drawn tile joins the sorted hand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Tile));
    Game.TilesLeft = 0;  // the last discard of the wall
    const TableState before = Take(c.Tile);
    Game.SelectedHandIndex = c.Selected;
    ResetFakes();
    ASSERT_EQ(HumanDiscard(0), 1);
    EXPECT_EQ(Text(HandLists[0]), c.HandAfter);
    EXPECT_EQ(Text(DiscardLists[0]), Utf16ToUtf8(c.Tile));
    EXPECT_EQ(Utf16ToUtf8(TextView(Game.PendingDiscard)), Utf16ToUtf8(c.Tile));
    EXPECT_EQ(Game.CurrentSeat, 1);
    EXPECT_EQ(Game.LastDiscardPhase, 1);
    EXPECT_EQ(Game.DiscardFromHand, c.Selected == 13 ? 0 : 1);
    EXPECT_EQ(Unseen(1, c.Tile), 3);
    EXPECT_EQ(Unseen(0, c.Tile), 4);
    EXPECT_EQ(Game.LastDiscardMarks[0].Shown, 1);
    EXPECT_EQ(FakeCallArgs("StartTurnTimer"), std::vector<std::string>{"2000"});
    ASSERT_EQ(UndoHumanDiscard(), 1);
    EXPECT_EQ(Take(c.Tile), before);
    EXPECT_EQ(Game.SelectedHandIndex, 13);  // the drawn tile is raised again
    EXPECT_EQ(Game.LastDiscardMarks[0].Shown, 0);
    EXPECT_EQ(UndoHumanDiscard(), 0);  // only once
  }
}

TEST_F(HumanMovesTest, DiscardAfterAClaimAndItsUndo) {
  Game.HumanDrawnTile[0] = 0;
  Game.ClaimerMustDiscard = 1;
  Game.DrawnTileSlot = -1;
  const TableState before = Take(u"WE");
  Game.SelectedHandIndex = 11;  // WE
  ASSERT_EQ(HumanDiscard(0), 1);
  EXPECT_EQ(Text(HandLists[0]), "B1B2B3C4C5C6D7D8D9LGLGWS");
  ASSERT_EQ(UndoHumanDiscard(), 1);
  EXPECT_EQ(Take(u"WE"), before);
  EXPECT_EQ(Game.SelectedHandIndex, -1);
}

TEST_F(HumanMovesTest, MovesOutOfTurnAreRefusedAndChangeNothing) {
  struct Case {
    const char* What;
    void (*Arrange)();
    bool DiscardOnly;  // the other moves do not need a raised tile
  } cases[] = {
      {"another seat's turn", [] { Game.CurrentSeat = 2; }, false},
      {"the engine is busy", [] { Game.EngineBusy = 1; }, false},
      {"auto-play", [] { Game.AutoPlay = 1; }, false},
      {"no tile raised", [] { Game.SelectedHandIndex = -1; }, true},
      {"a place past the drawn tile", [] { Game.SelectedHandIndex = 14; }, true},
      {"the drawn tile with none drawn", [] { Game.HumanDrawnTile[0] = 0; }, false},
      {"the hand is won", [] { Game.WinnerSeat = 2; }, false},
      {"no game", [] { Game.NoGameInProgress = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetUp();
    Game.SelectedHandIndex = 13;
    c.Arrange();
    const TableState before = Take(u"WZ");
    ResetFakes();
    EXPECT_EQ(HumanDiscard(0), 0);
    if (!c.DiscardOnly) {
      DeclareMahjongOrReady();
      DeclareHumanKong();
    }
    EXPECT_EQ(UndoHumanDiscard(), 0);
    EXPECT_EQ(Take(u"WZ"), before);
    EXPECT_EQ(Game.FalseMahjongEnded, 0);
    EXPECT_EQ(FakeCalls().size(), 0u) << DumpFakeCalls();
  }
  // Undo once the discard was claimed (it is no longer the last one).
  SetUp();
  Game.SelectedHandIndex = 13;
  ASSERT_EQ(HumanDiscard(0), 1);
  ListDelete(0, DiscardLists[0], 0);
  ListDelete(0, AllDiscardsList, ListCount(0, AllDiscardsList) - 1);
  const TableState claimed = Take(u"WZ");
  EXPECT_EQ(UndoHumanDiscard(), 0);
  EXPECT_EQ(Take(u"WZ"), claimed);
}

TEST_F(HumanMovesTest, MahjongOnTheDrawnTileWins) {
  SetHand(0, kCompleteWithB9);
  TextCopy(Game.HumanDrawnTile, u"B9");
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.WinnerSeat, 0);
  EXPECT_EQ(Game.DiscarderSeat, -1);
  EXPECT_EQ(Game.FalseMahjongEnded, 0);
  EXPECT_EQ(ListCount(0, HandLists[0]), 14);
  EXPECT_EQ(Game.HumanDrawnTile[0], 0);
}

TEST_F(HumanMovesTest, MahjongAfterClaimingTheWinningDiscardAsASet) {
  // He took B9 as a pung although it completed his hand; now he goes out.
  Game.HumanDrawnTile[0] = 0;
  Game.ClaimerMustDiscard = 1;
  SetHand(0, u"B1B2B3C5C5C5D7D8D9LGLG");
  SetExposed(0, u"pB9");
  TextCopy(Game.PendingDiscard, u"B9");
  Game.DiscarderSeat = 3;
  Rules().SacredDiscarded = 2;
  SetDiscards(0, u"B9");  // his own earlier discard: the win is forbidden
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.WinnerSeat, -1);
  EXPECT_EQ(Game.DiscarderSeat, -1);
  EXPECT_EQ(Messages("You discarded this tile yourself"), 1) << DumpFakeCalls();
  EXPECT_EQ(Game.FalseMahjongEnded, 0);

  Rules().SacredDiscarded = 0;
  Game.DiscarderSeat = 3;
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.WinnerSeat, 0);
  EXPECT_EQ(Game.DiscarderSeat, 3);
}

TEST_F(HumanMovesTest, FalseMahjongPenalty) {
  struct Case {
    int HumanSeatWind;  // 0 East
    int32_t Limit;
    int32_t Paid;
    int32_t ToEast, ToOther;
  } cases[] = {
      {0, 500, 1500, 500, 500},  // East pays 3L, L to each
      {1, 500, 1000, 500, 250},  // otherwise 2L: L to East, L/2 to the others
      {2, 501, 1001, 501, 250},  // L/2 rounded down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Limit);
    SetUp();
    for (int k = 0; k < 4; ++k) TextCopy(PlayerRecords[(k + 4 - c.HumanSeatWind) % 4].SeatWind, SeatWindKeys[k]);
    const int east = FindEastSeat();
    for (int s = 0; s < 4; ++s) PlayerRecords[s].Score = 2000;
    Rules().LimitPoints = c.Limit;
    CurrentHandRecord = HandRecord{};
    DeclareMahjongOrReady();  // WZ does not complete the hand
    EXPECT_EQ(Game.FalseMahjongEnded, 1);
    EXPECT_EQ(PlayerRecords[0].Score, 2000 - c.Paid);
    EXPECT_EQ(PlayerRecords[0].Penalty, c.Paid);
    int32_t sum = 0;
    for (int s = 1; s < 4; ++s) {
      const int32_t want = s == east ? c.ToEast : c.ToOther;
      EXPECT_EQ(PlayerRecords[s].Score, 2000 + want) << s;
      EXPECT_EQ(CurrentHandRecord.Payments[s][0], want) << s;
      EXPECT_EQ(CurrentHandRecord.Payments[0][s], -want) << s;
      EXPECT_EQ(CurrentHandRecord.Sheets[s].ScoreAfter, 2000 + want);
      sum += want;
    }
    EXPECT_EQ(sum, c.Paid);
    EXPECT_EQ(CurrentHandRecord.Sheets[0].PenaltyPoints, -c.Paid);
    EXPECT_EQ(Messages("and you pay " + std::to_string(c.Paid) + " points."), 1) << DumpFakeCalls();
    EXPECT_EQ(FakeCallArgs("ShowPointsDialog"), std::vector<std::string>{"2"});
    EXPECT_EQ(CountFakeCalls("WriteHandRecord"), 1);
  }
}

TEST_F(HumanMovesTest, FalseMahjongWithoutThePenaltyRuleAndItsExplanation) {
  Rules().AllowMJPenalty = 0;
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.FalseMahjongEnded, 1);
  EXPECT_EQ(PlayerRecords[0].Score, 2000);
  EXPECT_EQ(CurrentHandRecord.DiscarderSeat, 0);
  EXPECT_EQ(Messages("False Mahjong. Your hand is not a winning hand, and the hand ends here."), 1) << DumpFakeCalls();

  SetUp();
  Rules().MaxChows = 1;
  SetHand(0, kCompleteWithB9);
  TextCopy(Game.HumanDrawnTile, u"B9");
  DeclareMahjongOrReady();  // three chows: too many
  EXPECT_EQ(Game.FalseMahjongEnded, 1);
  EXPECT_EQ(Messages("False Mahjong: your hand is complete but holds more chows than the rules allow.\n The hand ends"),
            1)
      << DumpFakeCalls();
}

TEST_F(HumanMovesTest, ReadyHandOneFirstPressDeclaresAndEastWinsWithTheSecond) {
  Rules().ReadyHand = 1;
  SetSwitch(8, true);
  SetHand(0, kCompleteWithB9);
  TextCopy(Game.HumanDrawnTile, u"B9");
  // His first turn: nobody has discarded yet.
  ListReset(0, DiscardLists[0]);
  ListReset(0, DiscardLists[3]);
  ListReset(0, AllDiscardsList);
  TextCopy(Game.PendingDiscard, u"");
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.ReadyDeclarationPending, 1);
  EXPECT_EQ(Game.DealWinPending, 1);
  EXPECT_EQ(Game.WinnerSeat, -1);
  EXPECT_EQ(PlayerRecords[0].DeclaredReady, 0);  // recorded at the next step
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.WinnerSeat, 0);
  EXPECT_EQ(PlayerRecords[0].DeclaredReady, 1);
  EXPECT_EQ(Game.ReadyDeclarationPending, 0);

  // Not East, or not complete: the press only declares Ready.
  SetUp();
  Rules().ReadyHand = 1;
  DeclareMahjongOrReady();
  EXPECT_EQ(Game.ReadyDeclarationPending, 1);
  EXPECT_EQ(Game.DealWinPending, 0);
  EXPECT_EQ(Game.FalseMahjongEnded, 0);
  // An Undo before the next step withdraws it.
  Game.SelectedHandIndex = 13;
  ASSERT_EQ(HumanDiscard(0), 1);
  ASSERT_EQ(UndoHumanDiscard(), 1);
  EXPECT_EQ(Game.ReadyDeclarationPending, 0);
}

TEST_F(HumanMovesTest, DeclareButtonWithNoKong) {
  DeclareHumanKong();
  EXPECT_EQ(Messages("You have no kong to declare."), 1);
  EXPECT_EQ(CountFakeCalls("ShowClaimDialog"), 0);
  EXPECT_EQ(Text(ExposedLists[0]), "");
}

TEST_F(HumanMovesTest, KongChoiceListsAtMostFourCandidates) {
  SetWallEnd(u"D9", 20);
  SetHand(0, u"B1B1B1B1B2B2B2B2B3B3B3B3B4B4B4B4B5B5B5B5");
  SetFakeClaimDialogAnswers({u"B2"});
  QueueFakeResult("ShowClaimDialog", 0);
  DeclareHumanKong();
  EXPECT_EQ(FakeCallArgs("ShowClaimDialog"), std::vector<std::string>{"64"});
  EXPECT_EQ(Utf16ToUtf8(TextView(Game.KongChoiceTexts[0])), "&1. B1");
  EXPECT_EQ(Utf16ToUtf8(TextView(Game.KongChoiceTexts[3])), "&4. B4");
  EXPECT_EQ(Text(ExposedLists[0]), "B2B2B2B2");
  EXPECT_EQ(Utf16ToUtf8(TextView(Game.HumanDrawnTile)), "D9");
  EXPECT_EQ(ListCount(0, HandLists[0]), 17);  // the drawn WZ joined the hand
}

TEST_F(HumanMovesTest, OneKongIsConfirmedAndAClosedDialogChangesNothing) {
  SetWallEnd(u"D9", 20);
  SetExposed(0, u"pC7");
  SetHand(0, u"B1B2B3D7D8D9LGLGWEWS");
  TextCopy(Game.HumanDrawnTile, u"C7");
  DeclareHumanKong();  // closed without a choice
  EXPECT_EQ(FakeCallArgs("ShowClaimDialog"), std::vector<std::string>{"32"});
  EXPECT_EQ(Text(ExposedLists[0]), "C7C7C7");
  SetFakeClaimDialogAnswers({u"Kong"});
  QueueFakeResult("ShowClaimDialog", 0);
  DeclareHumanKong();
  EXPECT_EQ(Text(ExposedLists[0]), "C7C7C7C7");
  EXPECT_EQ(Text(HandLists[0]), "B1B2B3D7D8D9LGLGWEWS");
  EXPECT_EQ(Utf16ToUtf8(TextView(Game.HumanDrawnTile)), "D9");
  EXPECT_EQ(Game.DrewReplacementTile, 1);
}

TEST_F(HumanMovesTest, HumanPromotionRobbedByAComputer) {
  SetExposed(0, u"pB7");
  SetHand(0, u"C1C2C3D7D8D9LGLGWEWS");
  TextCopy(Game.HumanDrawnTile, u"B7");
  PlayerRecords[2].Ready = 1;
  SetHand(2, u"B1B2B3C4C5C6D7D8D9LGLGB5B6");
  SetFakeClaimDialogAnswers({u"Kong"});
  QueueFakeResult("ShowClaimDialog", 0);
  DeclareHumanKong();
  EXPECT_EQ(Game.WinnerSeat, 2);
  EXPECT_EQ(Game.HumanDrawnTile[0], 0);
  EXPECT_EQ(Text(ExposedLists[0]), "B7B7B7");
  EXPECT_EQ(Game.CurrentSeat, 1);
  EXPECT_EQ(Game.KongBeingRobbed, 0);
  EXPECT_EQ(FakeCallArgs("StartTurnTimer"), std::vector<std::string>{"2000"});
}

TEST_F(HumanMovesTest, TheKongWallRunsOutAndTheTurnPassesOn) {
  SetWallEnd(u"", 0);
  SetHand(0, u"C5C5C5C5D1D2D3");
  TextCopy(Game.HumanDrawnTile, u"WZ");
  SetFakeClaimDialogAnswers({u"Kong"});
  QueueFakeResult("ShowClaimDialog", 0);
  DeclareHumanKong();
  EXPECT_EQ(Text(ExposedLists[0]), "C5C5C5C5");
  EXPECT_EQ(Game.HumanDrawnTile[0], 0);
  EXPECT_EQ(Game.CurrentSeat, 1);
  EXPECT_EQ(Game.TilesLeft, -1);
}

TEST_F(HumanMovesTest, DeclaredHumanWhoPassesAWinningDiscardPaysAndLosesTheDeclaration) {
  Rules().ReadyHand = 2;
  PlayerRecords[0].Ready = 1;
  PlayerRecords[0].DeclaredReady = 1;
  Game.ReadyStakePool = 100;
  Game.HumanDrawnTile[0] = 0;
  SetHand(0, kCompleteWithB9);
  Game.CurrentSeat = 0;  // seat 3 discarded
  TextCopy(Game.PendingDiscard, u"B9");
  CheckHumanMissedWin(u"B9", 1);
  EXPECT_EQ(PlayerRecords[0].Penalty, 100);
  EXPECT_EQ(PlayerRecords[0].DeclaredReady, 0);
  EXPECT_EQ(Game.ReadyStakePool, 0);
  EXPECT_EQ(CountFakeCalls("RevealHands"), 1);
  EXPECT_EQ(Messages("on that discard"), 1) << DumpFakeCalls();

  // His own draw, discarded past: the hand he held when he drew is tested.
  SetUp();
  Rules().ReadyHand = 2;
  PlayerRecords[0].DeclaredReady = 1;
  SetHand(0, u"B1B2B3C5C5C5D7D8D9LGLGB8B9");  // after discarding B7 the drawn B9 joined
  ListInsert(0, DiscardLists[0], u"B7", -1);
  Game.DiscardFromHand = 1;
  CheckHumanMissedWin(u"B9", 0);
  EXPECT_EQ(PlayerRecords[0].Penalty, 100);
  EXPECT_EQ(Messages("on the tile you drew"), 1) << DumpFakeCalls();
  EXPECT_EQ(Text(HandLists[0]), "B1B2B3B8B9C5C5C5D7D8D9LGLG");

  // Not declared, or not under the stakes: nothing.
  SetUp();
  Rules().ReadyHand = 1;
  PlayerRecords[0].DeclaredReady = 1;
  SetHand(0, kCompleteWithB9);
  TextCopy(Game.PendingDiscard, u"B9");
  CheckHumanMissedWin(u"B9", 1);
  EXPECT_EQ(PlayerRecords[0].Penalty, 0);
}

}  // namespace

namespace {


// What the human's turn offers: the Save commands by the game file and the
// game's state, and the win of an East before his first discard, which needs
// a hand in which nobody has discarded yet (not merely an empty pile of his
// own, which his claimed discards also leave).
class HumanTurnCommandsTest : public HumanMovesTest {
 protected:
  // Nothing discarded yet: the fixture's discard of North taken away.
  static void NoDiscards() {
    for (int s = 0; s < 4; ++s) ListReset(0, DiscardLists[s]);
    ListReset(0, AllDiscardsList);
    Game.PendingDiscard[0] = 0;
  }
  static std::string ToolbarSave() {
    std::string last;
    for (const std::string& a : FakeCallArgs("SetToolbarButtonState"))
      if (a.rfind("102,", 0) == 0) last = a;
    return last;
  }
};

struct SaveCase {
  int FileCurrent;
  int InProgress;
  bool MenuItem;
  const char* Toolbar;
};
// The menu item saves to the current file; the toolbar button also asks for
// a name when there is none.
constexpr SaveCase kSaveCases[] = {
    {1, 1, true, "102, 4"},
    {0, 1, false, "102, 4"},
    {1, 0, false, "102, 0"},
    {0, 0, false, "102, 4"},
};

TEST_F(HumanTurnCommandsTest, SaveAfterUndoFollowsTheGameFileAndTheGame) {
  Settings.AllowUndo = 1;
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(testing::Message() << "file " << c.FileCurrent << ", in progress " << c.InProgress);
    SetUp();
    Game.SelectedHandIndex = 13;
    ASSERT_EQ(HumanDiscard(0), 1);
    Game.GameInProgress = c.InProgress;
    ResetFakes();
    QueueFakeResult("GameFileIsCurrent", c.FileCurrent);
    ASSERT_EQ(UndoHumanDiscard(), 1);
    EXPECT_EQ(FakeMenuItemEnabled(CmdSave), c.MenuItem);
    EXPECT_EQ(ToolbarSave(), c.Toolbar);
  }
}

TEST_F(HumanTurnCommandsTest, SaveAtTheStartOfHisTurnNeedsAGameFile) {
  for (const SaveCase& c : kSaveCases) {
    if (!c.InProgress) continue;  // his turn is always within a game
    SCOPED_TRACE(testing::Message() << "file " << c.FileCurrent);
    SetUp();
    ResetFakes();
    QueueFakeResult("GameFileIsCurrent", c.FileCurrent);
    PrepareHumanTurn();
    EXPECT_EQ(FakeMenuItemEnabled(CmdSave), c.MenuItem);
    EXPECT_EQ(ToolbarSave(), c.Toolbar);
  }
}

// East's hand is complete with his drawn tile. ReadyHand 1 lets him win
// before his first discard only while nobody has discarded.
struct FirstDiscardCase {
  const char* Name;
  const char16_t* OthersDiscards;  // lying on seat 1's pile
  const char16_t* ClaimedPung;     // exposed by seat 1 from East's discard, "" none
  bool NobodyDiscarded;
};
constexpr FirstDiscardCase kFirstDiscardCases[] = {
    {"the first turn", u"", u"", true},
    {"his discard claimed, South's on the pile", u"C1", u"pWE", false},
    {"his discard claimed, the pile empty", u"", u"pWE", false},
    {"only a concealed kong shown", u"", u"KD1", true},
};

TEST_F(HumanTurnCommandsTest, AComputerEastWinsBeforeADiscardOnlyOnTheFirstTurn) {
  for (const FirstDiscardCase& c : kFirstDiscardCases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    NoDiscards();
    Game.AutoPlay = 1;
    Rules().ReadyHand = 1;
    SetSwitch(8, true);
    SetHand(0, kCompleteWithB9);
    SetDiscards(1, c.OthersDiscards);
    SetExposed(1, c.ClaimedPung);
    EXPECT_EQ(NoDiscardThisHand(), c.NobodyDiscarded ? 1 : 0);
    EXPECT_EQ(TestSelfDrawnWin(0, MakeTile(u"B9")), c.NobodyDiscarded ? 1 : 0);
    EXPECT_EQ(Game.WinnerSeat, c.NobodyDiscarded ? 0 : -1);
  }
}

TEST_F(HumanTurnCommandsTest, TheHumanEastsReadyIsADealWinOnlyOnTheFirstTurn) {
  for (const FirstDiscardCase& c : kFirstDiscardCases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    NoDiscards();
    Rules().ReadyHand = 1;
    SetSwitch(8, true);
    SetHand(0, kCompleteWithB9);
    TextCopy(Game.HumanDrawnTile, u"B9");
    SetDiscards(1, c.OthersDiscards);
    SetExposed(1, c.ClaimedPung);
    DeclareMahjongOrReady();
    EXPECT_EQ(Game.ReadyDeclarationPending, 1);
    EXPECT_EQ(Game.DealWinPending, c.NobodyDiscarded ? 1 : 0);
  }
}

}  // namespace
