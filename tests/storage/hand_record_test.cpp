// Building, writing and reading the hand record; the history path; the
// session totals a hand adds.
#include "storage/game_files.h"
#include "tests/storage/game_fixture.h"

namespace {

class HandRecordTest : public StorageGameTest {
 protected:
  void SetUp() override {
    StorageGameTest::SetUp();
    StartGameMidHand();
    ClearHandRecord();
  }
  // Player 0 wins on a discard of player 2 with hand total 300.
  static void ScoreWinOfPlayer0() {
    TextCopy(CurrentHandRecord.Tag, kHandRecordTag);
    CurrentHandRecord.Sheets[0].PointItems[ItemMahjong] = 20;
    CurrentHandRecord.Sheets[0].HandTotal = 300;
    CurrentHandRecord.DiscarderSeat = 2;
    for (int p = 1; p < 4; ++p) {
      CurrentHandRecord.Payments[0][p] = 300;
      CurrentHandRecord.Payments[p][0] = -300;
    }
  }
};

}  // namespace

TEST_F(HandRecordTest, HistoryPathFollowsTheGameFile) {
  struct Case {
    std::u16string_view game;
    std::u16string_view history;
  };
  const Case cases[] = {
      {u"", u"\\Program Files\\Zanquil\\ZQTEMP.TMP"},
      {u"\\My Documents\\G1.ZQ", u"\\My Documents\\G1.TMP"},
      {u"\\My Documents\\G1", u"\\My Documents\\G1TMP"},
      {u"\\My.Docs\\game", u"\\My.Docs\\gameTMP"},  // a dotted folder is not an extension
  };
  for (const Case& c : cases) {
    TextCopy(Storage.CurrentGamePath, c.game);
    char16_t path[kGamePathCap];
    EXPECT_EQ(TextView(GetHandHistoryPath(path, kGamePathCap)), c.history);
  }
}

TEST_F(HandRecordTest, BuildFillsHandsSetsAndBonusBits) {
  // Player 2: a concealed kong of B5, then a claimed kong of WE.
  ListReset(0, ExposedLists[2]);
  for (int i = 0; i < 4; ++i) ListSetData(0, ExposedLists[2], ListInsert(0, ExposedLists[2], u"B5", -1), 55);
  for (int i = 0; i < 4; ++i) ListSetData(0, ExposedLists[2], ListInsert(0, ExposedLists[2], u"WE", -1), 51);
  CurrentHandRecord.Sheets[3].LimitHandCode = 3;  // a limit hand keeps its code
  ListAdd(0, BonusTileLists[3], u"X2");
  BuildHandRecord();
  const HandRecord& r = CurrentHandRecord;
  EXPECT_EQ(TextView(r.Tag), u"ZN1.0");
  EXPECT_EQ(TextView(r.Sheets[2].MeldString), u"b5B5B5b5weWEWEWE");
  EXPECT_EQ(r.Sheets[2].LimitHandCode, -65);  // X1 and Y3
  EXPECT_EQ(r.Sheets[3].LimitHandCode, 3);
  EXPECT_EQ(r.Sheets[1].LimitHandCode, 0);
  EXPECT_EQ(TextView(r.Sheets[1].MeldString), u"LRLRLR");
  // The human's drawn tile is part of the recorded hand, then leaves the list.
  const std::u16string_view hand0 = TextView(r.Sheets[0].HandString);
  EXPECT_NE(hand0.find(u"C7"), std::u16string_view::npos);
  EXPECT_EQ(hand0.size(), 2u * 13);  // 12 after the discard, plus the drawn tile
  EXPECT_EQ(ListCount(0, HandLists[0]), 12);
  EXPECT_EQ(TextView(r.Sheets[0].SeatWind), u"East");
  EXPECT_EQ(r.HandNumber, 4);
  EXPECT_EQ(r.DiscarderSeat, 3);  // taken from the game
}

TEST_F(HandRecordTest, TitleNamesTheDealAndTheRepeat) {
  Settings.Rules.DealerBonus = 0;
  SetFakeDealCaption(u"East 2, 1st repeat");
  BuildHandRecord();
  EXPECT_EQ(TextView(CurrentHandRecord.Title), u"@East/2/R1");
  SetFakeDealCaption(u"");
  BuildHandRecord();
  EXPECT_EQ(TextView(CurrentHandRecord.Title), u"");  // no language module: empty wind name
  SetFakeDealCaption({});
}

TEST_F(HandRecordTest, WriteAndReadBackWithClaimCounters) {
  ScoreWinOfPlayer0();
  CountClaimInSession(1, 2);
  CountClaimInSession(1, 3);
  CurrentHandRecord.Sheets[3].DoubleCounts[28] = 1;  // taken: the counter goes to slot 25
  EXPECT_EQ(WriteHandRecord(4), 1);
  EXPECT_EQ(SessionTotals[1].GameClaimsMade, 5);  // 3 before, 2 this hand
  char16_t path[kGamePathCap];
  GetHandHistoryPath(path, kGamePathCap);
  EXPECT_EQ(DeviceFileSizeOf(TextView(path)), 4 * 1596);
  ClearHandRecord();
  ASSERT_EQ(ReadHandRecord(TextView(path), 4), 1);
  EXPECT_EQ(CurrentHandRecord.Sheets[0].HandTotal, 300);
  EXPECT_EQ(CurrentHandRecord.Sheets[1].DoubleCounts[27], -2);
  EXPECT_EQ(CurrentHandRecord.Sheets[2].DoubleCounts[28], -1);
  EXPECT_EQ(CurrentHandRecord.Sheets[3].DoubleCounts[25], -1);
  // Records 1-3 were never written: zero tags, reported.
  EXPECT_EQ(ReadHandRecord(TextView(path), 2), 0);
  EXPECT_EQ(ReadHandRecord(TextView(path), 5), 0);
  EXPECT_EQ(CurrentHandRecord.DiscarderSeat, -1);
  EXPECT_EQ(ReadHandRecord(u"\\nowhere.TMP", 1), 0);
}

TEST_F(HandRecordTest, AnUnwritableHistoryIsReportedAndTheTotalsStillCount) {
  TextCopy(Storage.CurrentGamePath, u"\\No Such Folder\\G.ZQ");
  CountClaimInSession(0, 1);
  EXPECT_EQ(WriteHandRecord(1), 0);
  EXPECT_EQ(LastStorageMessage, 1035);
  EXPECT_EQ(SessionTotals[0].GameClaimsMade, 1);
}

TEST_F(HandRecordTest, SessionTotalsOfAWinAndADrawnHand) {
  ResetSessionTotals();
  ScoreWinOfPlayer0();
  AddHandToSessionTotals();
  EXPECT_EQ(SessionTotals[0].Wins[WinEastOnDiscard], 1);
  EXPECT_EQ(SessionTotals[0].Received, 900);
  EXPECT_EQ(SessionTotals[3].Paid, 300);
  EXPECT_EQ(SessionTotals[2].DealtIn, 1);
  EXPECT_EQ(SessionTotals[0].Total, 300);
  ClearHandRecord();  // a drawn hand: no winner, nobody dealt in
  CurrentHandRecord.DiscarderSeat = 1;
  AddHandToSessionTotals();
  EXPECT_EQ(SessionTotals[1].DealtIn, 0);
  Storage.GameStatsValid = 0;  // not counted without valid totals
  ScoreWinOfPlayer0();
  AddHandToSessionTotals();
  EXPECT_EQ(SessionTotals[0].Received, 900);
}

TEST_F(HandRecordTest, BackupsRotate) {
  WriteAutomaticBackup();
  ASSERT_TRUE(DevicePathExists(AutomaticBackupPath()));
  RotateBackupFile();
  EXPECT_FALSE(DevicePathExists(AutomaticBackupPath()));
  EXPECT_TRUE(DevicePathExists(SnapshotBackupPath()));
  EXPECT_TRUE(FakeMenuItemEnabled(CmdGoToSnapshot));
  // Go to snapshot reads the rotated backup; a save to a path deletes it.
  PlayerRecords[0].Score = 1;
  LoadBackupSnapshot();
  EXPECT_EQ(PlayerRecords[0].Score, 2000);
  ASSERT_TRUE(CreateDeviceFolder(u"\\My Documents"));
  ASSERT_EQ(SaveGame(u"\\My Documents\\G2.ZQ"), 1);
  EXPECT_FALSE(DevicePathExists(SnapshotBackupPath()));
  DeleteBackupFiles();
  RotateBackupFile();  // nothing to rotate: Go to snapshot greyed
  EXPECT_FALSE(FakeMenuItemEnabled(CmdGoToSnapshot));
}

TEST_F(HandRecordTest, OrdinalOfTheDealCaptionWithoutAModuleIsZero) {
  EXPECT_EQ(OrdinalFromDealCaption(u"East 2, 12th deal"), 0);
  EXPECT_EQ(OrdinalFromDealCaption(u""), 0);
}
