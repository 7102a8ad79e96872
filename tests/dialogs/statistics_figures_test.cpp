// The statistics dialog's figures: cell texts of both lists, sorting by a
// column both ways, the column widths in the registry, and the chart's bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "dialogs/statistics_dialog.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/session_totals.h"
#include "storage/settings.h"
#include "storage/statistics_file.h"
#include "storage/storage_state.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Checks the statistics dialog's calculations by calling its functions directly, without opening a
// window. Cell texts and comparisons for the current game come from the game state and session
// totals, while those for saved statistics come from the shared list of shown records, which a
// test fills first. Sorting is checked by ordering row indices with the dialog's own comparison.
// Column widths make a round trip through the registry, and the chart is built from the current
// hand number.
StatsRecord Record(std::u16string_view name, int wins, int hands) {
  StatsRecord r{};
  TextCopy(r.Name, name);
  r.Wins[WinOtherOnDiscard] = wins;
  r.HandsPlayed = hands;
  return r;
}

class StatisticsFiguresTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ResetStorageState();
    ResetSessionTotals();
    const char16_t* names[4] = {u"Anna", u"John", u"Mary", u"Peter"};
    for (int p = 0; p < 4; ++p) TextCopy(PlayerRecords[p].Name, names[p]);
  }
  void TearDown() override {
    // The shown records are shared by all tests in the program, so rows left here would be seen by
    // the next one.
    ShownStatsRecords.clear();
    DialogsTest::TearDown();
  }
  static std::u16string GameCell(int p, int c) {
    char16_t text[32];
    GameCellText(p, c, text, 32);
    return std::u16string(TextView(text));
  }
  // The record names in the order the saved list sorts them.
  static std::vector<std::u16string> SortedNames(int column, int direction) {
    std::vector<intptr_t> rows;
    for (size_t i = 0; i < ShownStatsRecords.size(); ++i) rows.push_back(static_cast<intptr_t>(i));
    // Column and direction are packed into one value, which is handed to each comparison. The sort
    // moves row indices only; the records stay where they are.
    const intptr_t param = SortParam(column, direction);
    std::sort(rows.begin(), rows.end(), [param](intptr_t a, intptr_t b) { return CompareSavedRows(a, b, param) < 0; });
    std::vector<std::u16string> names;
    for (intptr_t r : rows) names.emplace_back(TextView(ShownStatsRecords[static_cast<size_t>(r)].Name));
    return names;
  }
  static void PutWidths(std::u16string_view name, RegistryType type, std::vector<int32_t> widths) {
    RegistryKey key = RegistryNoKey;
    ASSERT_EQ(RegistryCreateKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), u"", &key), RegistryOk);
    std::vector<uint8_t> bytes;
    for (int32_t w : widths) {
      // Each width is stored low byte first: 85 becomes 55 00 00 00 in hex. The cast to unsigned
      // comes before the shift, so -3 gives FD FF FF FF.
      for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * k)));
    }
    RegistrySetValue(key, name, type, bytes.data(), static_cast<uint32_t>(bytes.size()));
    RegistryCloseKey(key);
  }
};

TEST_F(StatisticsFiguresTest, BeforeTheFirstHandTheGameFiguresAreNotAvailable) {
  Game.NoGameInProgress = 0;
  Storage.GameStatsValid = 1;
  Game.HandNumber = 1;
  // Column 0 is left out because the name is shown even when there are no figures.
  for (int c = 1; c < kGameStatsColumns; ++c) EXPECT_EQ(GameCell(0, c), u"N/A") << c;
  EXPECT_EQ(GameCell(0, 0), u"Anna");
  EXPECT_EQ(GameCell(2, 0), u"Mary [AI]");
  EXPECT_EQ(GameFiguresShown(), 0);
}

TEST_F(StatisticsFiguresTest, GameCellsCountTheHandsClaimsWithTheGames) {
  Game.NoGameInProgress = 0;
  Storage.GameStatsValid = 1;
  Game.HandNumber = 4;
  PlayerRecords[1].Score = -150;
  SessionTotals[1].Wins[WinEastSelfDrawn] = 1;
  SessionTotals[1].Wins[WinOtherOnDiscard] = 2;
  SessionTotals[1].GameClaimsMade = 3;
  SessionTotals[1].HandClaimsMade = 1;
  // Hand 4 is in play, so 3 hands are complete.
  EXPECT_EQ(GameCell(1, 1), u"3");
  EXPECT_EQ(GameCell(1, 2), u"-150");
  // Wins of different kinds are added: 1 + 2 = 3.
  EXPECT_EQ(GameCell(1, 5), u"3");
  EXPECT_EQ(GameCell(1, 7), u"4");
  // Column 7 sorts by the game's claims alone.
  SessionTotals[2].GameClaimsMade = 3;
  // Both players have 3 game claims and compare as equal, although player 1's cell shows 4 with
  // the claim of the hand in play.
  EXPECT_EQ(CompareGamePlayers(1, 2, 7), 0);
  EXPECT_EQ(CompareGamePlayers(1, 2, 2), -1);
  // With auto-play every name carries the mark; without a game nothing shows.
  Game.AutoPlay = 1;
  EXPECT_EQ(GameCell(0, 0), u"Anna [AI]");
  Game.NoGameInProgress = 1;
  EXPECT_EQ(GameCell(1, 2), u"N/A");
  // There is no player 7, so even the name column is empty rather than N/A.
  EXPECT_EQ(GameCell(7, 0), u"");
}

TEST_F(StatisticsFiguresTest, TheWinsColumnSortsUpThenDownWithTiesInNameOrder) {
  ShownStatsRecords = {Record(u"dora", 2, 9), Record(u"Bob", 5, 9), Record(u"Carl", 2, 9), Record(u"anna", 0, 9),
                       Record(u"Al", 2, 9)};
  EXPECT_EQ(SortedNames(7, 1), (std::vector<std::u16string>{u"anna", u"Al", u"Carl", u"dora", u"Bob"}));
  // Turning the direction round reverses the wins, while Al, Carl and dora, tied at 2, keep their
  // rising name order.
  EXPECT_EQ(SortedNames(7, -1), (std::vector<std::u16string>{u"Bob", u"Al", u"Carl", u"dora", u"anna"}));
  // When the name is the sorted column itself, the direction does apply to it.
  EXPECT_EQ(SortedNames(0, -1), (std::vector<std::u16string>{u"dora", u"Carl", u"Bob", u"anna", u"Al"}));
}

TEST_F(StatisticsFiguresTest, ExtremeCountsCompareWithoutOverflow) {
  StatsRecord low = Record(u"Low", 0, INT_MIN);
  StatsRecord high = Record(u"High", 0, INT_MAX);
  ShownStatsRecords = {low, high};
  // Column 3 is the hands played. The difference between INT_MIN and INT_MAX does not fit in an
  // int, so the order cannot be found by subtracting.
  EXPECT_EQ(CompareStatsRecords(0, 1, 3), -1);
  EXPECT_EQ(CompareStatsRecords(1, 0, 3), 1);
  EXPECT_EQ(CompareStatsRecords(0, 0, 3), 0);
  EXPECT_EQ(CompareStatsRecords(0, 5, 3), 1);  // a row that does not exist sorts first
  char16_t text[32];
  RecordCellText(0, 3, text, 32);
  EXPECT_EQ(std::u16string(TextView(text)), u"-2147483648");
}

TEST_F(StatisticsFiguresTest, StoredColumnWidthsAreUsedOnlyWhenWhole) {
  struct Case {
    const char* Name;
    RegistryType Type;
    std::vector<int32_t> Widths;
    bool Used;
  };
  const std::vector<int32_t> good = {85, 40, 60, 60, 60, 50, 60, 75, 65, 65, 65};
  std::vector<int32_t> bad = good;
  // One negative width is enough to have the whole set refused.
  bad[4] = -3;
  const Case cases[] = {
      {"binary, 11 widths", RegistryTypeBinary, good, true},
      {"a number", RegistryTypeDword, {85}, false},
      {"10 widths", RegistryTypeBinary, std::vector<int32_t>(good.begin(), good.end() - 1), false},
      {"12 widths", RegistryTypeBinary, [&] { auto w = good; w.push_back(1); return w; }(), false},
      {"a negative width", RegistryTypeBinary, bad, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PutWidths(u"AllStatCols", c.Type, c.Widths);
    int widths[kSavedStatsColumns] = {};
    EXPECT_EQ(ReadStoredColumnWidths(u"AllStatCols", kSavedStatsColumns, widths), c.Used);
    // The array starts at zero, so a 0 here shows that a refused value leaves it untouched and no
    // widths are partly copied.
    EXPECT_EQ(widths[1], c.Used ? 40 : 0);
  }
  int widths[kSavedStatsColumns] = {};
  // Nothing has been stored under this name yet, and a missing value is refused like a malformed
  // one.
  EXPECT_FALSE(ReadStoredColumnWidths(u"CurStatCols", kGameStatsColumns, widths));
  const int stored[kGameStatsColumns] = {70, 41, 42, 43, 44, 45, 46, 47, 48};
  StoreColumnWidths(u"CurStatCols", kGameStatsColumns, stored);
  // Reading back must use the same column count as storing, since a set of another length is
  // refused.
  ASSERT_TRUE(ReadStoredColumnWidths(u"CurStatCols", kGameStatsColumns, widths));
  EXPECT_EQ(widths[0], 70);
  EXPECT_EQ(widths[8], 48);
}

TEST_F(StatisticsFiguresTest, ChartBarsNarrowWithTheHands) {
  const int cases[][2] = {{0, 0}, {1, 7}, {20, 7}, {33, 6}, {40, 5}, {100, 2}};
  // Bars are at most 7 wide and shrink as hands are added, so the total stays bounded: 33 * 6 =
  // 198, 40 * 5 = 200 and 100 * 2 = 200.
  for (const auto& c : cases) EXPECT_EQ(ChartBarWidth(c[0]), c[1]) << c[0];
}

TEST_F(StatisticsFiguresTest, TheChartHoldsAtMostTheHundredStoredHands) {
  Game.NoGameInProgress = 0;
  Game.HandNumber = 150;
  BuildScoreChart(0);
  // With hand 150 in play 149 are complete, but the count stops at 100.
  EXPECT_EQ(ScoreChart.StatsHandCount, 100);
  EXPECT_EQ(ScoreChartMaximum(0), 1);  // no hand could be read: the scale stays 1
  Game.HandNumber = 1;
  BuildScoreChart(0);
  // During the first hand there is no completed hand to chart.
  EXPECT_EQ(ScoreChart.StatsHandCount, 0);
  // Player 9 does not exist, and the chart stays empty.
  BuildScoreChart(9);
  EXPECT_EQ(ScoreChart.StatsHandCount, 0);
}

}  // namespace
