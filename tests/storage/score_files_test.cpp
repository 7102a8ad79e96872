// The high-score and statistics files of a preset: names, loading and saving,
// and what a finished hand or game adds to them.
#include "storage/high_scores.h"
#include "storage/score_files.h"
#include "storage/statistics_file.h"
#include "tests/storage/game_fixture.h"

namespace {

class ScoreFilesTest : public StorageGameTest {
 protected:
  void SetUp() override {
    StorageGameTest::SetUp();
    StartGameMidHand();
    ClearHandRecord();
    TextCopy(Storage.GameHiScoreFile, u"ZQGS03");
    ClearHandHiScoreTable(&HandHiScores);
    ClearGameHiScoreTable(&GameHiScores);
  }
  // The winner's hand with the given total; other players pay.
  static void ScoreWin(int winner, int32_t total) {
    ClearHandRecord();
    TextCopy(CurrentHandRecord.Tag, kHandRecordTag);
    for (int p = 0; p < 4; ++p) TextCopy(CurrentHandRecord.Sheets[p].SeatWind, TextView(PlayerRecords[p].SeatWind));
    CurrentHandRecord.Sheets[winner].PointItems[ItemMahjong] = 20;
    CurrentHandRecord.Sheets[winner].HandTotal = total;
    CurrentHandRecord.Sheets[winner].NetPayment = 3 * total;
    for (int p = 0; p < 4; ++p) {
      if (p == winner) continue;
      CurrentHandRecord.Payments[winner][p] = total;
      CurrentHandRecord.Payments[p][winner] = -total;
      CurrentHandRecord.Sheets[p].NetPayment = -total;
    }
  }
};

}  // namespace

TEST_F(ScoreFilesTest, FileNamesOfThePreset) {
  EXPECT_EQ(StatsBaseName(u"ZQHS03"), u"ZQSS03");
  EXPECT_EQ(StatsBaseName(u"ZQGS03"), u"ZQSS03");
  EXPECT_EQ(StatsBaseName(u"AB"), u"AB");
  EXPECT_EQ(StatsFilePath(u"ZQHS03"), u"\\Program Files\\Zanquil\\Stats\\ZQSS03.DAT");
  EXPECT_EQ(ScoreTablePath(u"ZQHS03"), u"\\Program Files\\Zanquil\\Hiscores\\ZQHS03.dat");
  EXPECT_TRUE(IsValidScoreBaseName(u"ZQHS03"));
  for (std::u16string_view bad : {u"", u"..", u"a\\b", u"NINECHARS", u"A B"}) EXPECT_FALSE(IsValidScoreBaseName(bad));
}

TEST_F(ScoreFilesTest, AWinEntersTheHandTableAndADrawnHandDoesNot) {
  ClearHandRecord();  // drawn
  EXPECT_EQ(InsertHandHiScore(), 0);
  EXPECT_FALSE(DevicePathExists(ScoreTablePath(u"ZQHS03")));

  ScoreWin(0, 400);
  ASSERT_EQ(InsertHandHiScore(), 1);
  EXPECT_EQ(Storage.HandHiScoreRank, 1);
  EXPECT_EQ(DeviceFileSizeOf(ScoreTablePath(u"ZQHS03")), 29400);
  ScoreWin(2, 500);
  Game.DealSeed = 99;
  ASSERT_EQ(InsertHandHiScore(), 1);
  ClearHandHiScoreTable(&HandHiScores);
  ASSERT_EQ(LoadHandHiScores(0), 1);
  EXPECT_EQ(HandHiScores.Entries[0].HandTotal, 500);
  EXPECT_EQ(TextView(HandHiScores.Entries[0].Name), u"Cecilia [AI]");
  EXPECT_EQ(TextView(HandHiScores.Entries[1].Name), u"Anna");
  EXPECT_EQ(HandHiScores.Entries[1].SelfDrawn, 1);  // no discarder
  EXPECT_FALSE(IsHandEntryUsed(HandHiScores.Entries[2]));

  // The same deal replayed: a lower total changes nothing, a higher one
  // replaces the entry in its place.
  Game.DealSeed = 4242;
  ScoreWin(0, 300);
  EXPECT_EQ(InsertHandHiScore(), 0);
  ScoreWin(0, 450);
  EXPECT_EQ(InsertHandHiScore(), 1);
  EXPECT_EQ(HandHiScores.Entries[1].HandTotal, 450);
  EXPECT_FALSE(IsHandEntryUsed(HandHiScores.Entries[2]));
}

TEST_F(ScoreFilesTest, ShortAndUnreadableTablesAreReported) {
  ScoreWin(0, 400);
  InsertHandHiScore();
  std::vector<uint8_t> bytes = DeviceBytes(ScoreTablePath(u"ZQHS03"));
  bytes.resize(588 + 100);
  ASSERT_TRUE(WriteWholeDeviceFile(ScoreTablePath(u"ZQHS03"), bytes.data(), bytes.size()));
  EXPECT_EQ(LoadHandHiScores(0), 0);
  EXPECT_EQ(LastStorageMessage, 1050);
  EXPECT_FALSE(DevicePathExists(ScoreTablePath(u"ZQHS03")));
  EXPECT_EQ(HandHiScores.Entries[0].HandTotal, 400);  // the whole entry stands
  // A missing file is an empty table without a message.
  LastStorageMessage = 0;
  EXPECT_EQ(LoadHandHiScores(0), 0);
  EXPECT_EQ(LastStorageMessage, 0);
  EXPECT_FALSE(IsHandEntryUsed(HandHiScores.Entries[0]));
  // A failed write keeps the old file and says so.
  ScoreWin(0, 400);
  InsertHandHiScore();
  const std::vector<uint8_t> before = DeviceBytes(ScoreTablePath(u"ZQHS03"));
  SetDeviceWriteFault(1);
  EXPECT_EQ(SaveHandHiScores(), 0);
  SetDeviceWriteFault(0);
  EXPECT_EQ(LastStorageMessage, 1051);
  EXPECT_EQ(DeviceBytes(ScoreTablePath(u"ZQHS03")), before);
}

// A table file longer than the table is read up to the table's size and
// counts as read whole, however long it is: nothing of it is lost.
TEST_F(ScoreFilesTest, ALongerTableIsReadToItsSize) {
  for (size_t extra : {size_t{1}, size_t{3} << 20}) {
    SCOPED_TRACE(extra);
    ScoreWin(0, 400);
    ClearHandHiScoreTable(&HandHiScores);
    ASSERT_EQ(InsertHandHiScore(), 1);
    std::vector<uint8_t> bytes = DeviceBytes(ScoreTablePath(u"ZQHS03"));
    ASSERT_EQ(bytes.size(), 29400u);
    bytes.resize(bytes.size() + extra, 0x5A);
    ASSERT_TRUE(WriteWholeDeviceFile(ScoreTablePath(u"ZQHS03"), bytes.data(), bytes.size()));
    ClearHandHiScoreTable(&HandHiScores);
    LastStorageMessage = 0;
    EXPECT_EQ(LoadHandHiScores(0), 1);
    EXPECT_EQ(LastStorageMessage, 0);
    EXPECT_EQ(HandHiScores.Entries[0].HandTotal, 400);
    EXPECT_EQ(DeviceFileSizeOf(ScoreTablePath(u"ZQHS03")), static_cast<int64_t>(29400 + extra));
  }
}

TEST_F(ScoreFilesTest, StatisticsCountHandsWinsAndTopScorers) {
  ScoreWin(1, 200);
  UpdateStatsFile(u"ZQHS03");
  EXPECT_EQ(DeviceFileSizeOf(u"\\Program Files\\Zanquil\\Stats\\ZQSS03.DAT"), 400);
  // The last hand of the game: players 1 and 2 tie on the top score.
  ScoreWin(3, 100);
  for (int p = 0; p < 4; ++p) CurrentHandRecord.Sheets[p].ScoreAfter = p == 1 || p == 2 ? 2500 : 1500;
  Game.GameOver = 1;
  UpdateStatsFile(u"ZQHS03");
  ASSERT_EQ(LoadStatsFile(u"ZQHS03"), 4);
  const StatsRecord& bertil = ShownStatsRecords[1];
  EXPECT_EQ(TextView(bertil.Name), u"Bertil [AI]");
  EXPECT_EQ(bertil.HandsPlayed, 2);
  EXPECT_EQ(bertil.GamesFinished, 1);
  EXPECT_EQ(bertil.TopScoreGames, 1);
  EXPECT_EQ(ShownStatsRecords[2].TopScoreGames, 1);
  EXPECT_EQ(ShownStatsRecords[0].TopScoreGames, 0);
  EXPECT_EQ(bertil.Wins[WinOtherOnDiscard] + bertil.Wins[WinOtherSelfDrawn], 1);
  EXPECT_EQ(ShownStatsRecords[3].Wins[WinOtherSelfDrawn] + ShownStatsRecords[3].Wins[WinOtherOnDiscard], 1);
  EXPECT_EQ(bertil.SettlementSum, 600 - 100);
  // A file of whole records plus a remainder keeps its whole records.
  std::vector<uint8_t> bytes = DeviceBytes(StatsFilePath(u"ZQHS03"));
  bytes.resize(bytes.size() + 37, 0xAB);
  ASSERT_TRUE(WriteWholeDeviceFile(StatsFilePath(u"ZQHS03"), bytes.data(), bytes.size()));
  EXPECT_EQ(LoadStatsFile(u"ZQHS03"), 4);
  EXPECT_EQ(LoadStatsFile(u"NOFILE"), 0);
}

TEST_F(ScoreFilesTest, AFinishedGameEntersTheGameTable) {
  Game.HandNumber = 1;
  ScoreWin(0, 300);
  for (int p = 0; p < 4; ++p) {
    CurrentHandRecord.Sheets[p].ScoreAfter = 2000 + 100 * p;
    PlayerRecords[p].Score = 2000 + 100 * p;
  }
  Game.GameOver = 1;
  InsertGameHiScores();
  ClearGameHiScoreTable(&GameHiScores);
  ASSERT_EQ(LoadGameHiScores(0), 1);
  EXPECT_EQ(GameHiScores.Entries[0].FinalScore, 2300);
  EXPECT_EQ(GameHiScores.Entries[3].FinalScore, 2000);
  EXPECT_EQ(GameHiScores.Entries[3].GameId, 777);
  EXPECT_EQ(GameHiScores.Entries[3].HandCount, 1);
  EXPECT_EQ(GameHiScores.Entries[3].Hands[0].ScoreAfter, 2000);
  EXPECT_EQ(GameHiScores.Entries[3].Hands[0].WasEast, 1);
  EXPECT_EQ(GameHiScores.Entries[3].Wins[WinEastOnDiscard] + GameHiScores.Entries[3].Wins[WinEastSelfDrawn], 1);
  EXPECT_EQ(Storage.GameHiScoreRank, 4);
  // The same game finished again with the same scores changes nothing.
  InsertGameHiScores();
  EXPECT_FALSE(IsGameEntryUsed(GameHiScores.Entries[4]));
}
