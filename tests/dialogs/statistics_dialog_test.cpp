// The statistics dialog on the headless screen: the current game's list and
// figures, a preset's saved statistics, sorting by a header both ways, the
// Tools commands and the column widths kept in the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/statistics_dialog.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "platform/control.h"
#include "platform/device_files.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/score_files.h"
#include "storage/session_totals.h"
#include "storage/statistics_file.h"
#include "storage/storage_state.h"
#include "tests/dialogs/english_dialogs.h"

namespace {

// Drives the statistics dialog through window messages and checks what its lists, the registry and
// the statistics file then hold. A test sets the game state or writes a statistics file first,
// opens the dialog, and then picks a source in the combo, because the dialog loads saved records
// when a preset is chosen. Message boxes are answered from a queue of fake results, which must be
// filled before the command that asks. Calls into the Tools menu are read back from the fake call
// log.
constexpr int kPresetThreeItem = 4;  // the combo: the current game, then presets 0-7

class StatisticsDialogTest : public EnglishDialogsTest {
 protected:
  void SetUp() override {
    EnglishDialogsTest::SetUp();
    ResetStorageState();
    ResetSessionTotals();
    const char16_t* names[4] = {u"Anna", u"John", u"Mary", u"Peter"};
    for (int p = 0; p < 4; ++p) TextCopy(PlayerRecords[p].Name, names[p]);
  }
  void TearDown() override {
    // A test may have closed the dialog itself, so the handle is checked for a living window
    // first. Closing comes before the base teardown, while the fixture's environment is still in
    // place.
    if (Dialog != kNoWindow && IsWindowAlive(Dialog)) CloseStatisticsDialog();
    EnglishDialogsTest::TearDown();
  }
  void Open() {
    Dialog = OpenStatisticsDialog();
    ASSERT_NE(Dialog, kNoWindow);
    Pump();
  }
  // Writes one record per name and win count, in the given order. Only these two values differ
  // between records; the other figures are fixed, so a sort by wins has nothing else to go by but
  // the name.
  static void PutStats(std::vector<std::pair<std::u16string, int>> players) {
    std::vector<uint8_t> bytes(players.size() * kStatsRecordSize, 0);
    for (size_t i = 0; i < players.size(); ++i) {
      StatsRecord r{};
      TextCopy(r.Name, players[i].first);
      r.Wins[WinOtherOnDiscard] = players[i].second;
      r.HandsPlayed = 40;
      r.GamesFinished = 3;
      r.TopScoreGames = 1;
      r.Received = 900;
      r.Paid = 300;
      // Each record is encoded at its own offset, the row number times the record size, into a
      // buffer sized for them all.
      EncodeStatsRecord(r, ByteSpan(bytes.data(), bytes.size()), i * kStatsRecordSize);
    }
    // The folder has to exist before the file can be written into it.
    CreateDirectoryPath(StatsFolder());
    // This is the file of preset 3, which the combo shows as item 4 because item 0 is the current
    // game.
    ASSERT_TRUE(WriteWholeDeviceFile(StatsFilePath(u"ZQHS03"), bytes.data(), bytes.size()));
  }
  void ChooseSource(int item) {
    WindowHandle combo = GetDialogItem(Dialog, StatsSourceCombo);
    ListSelect(combo, item);
    // The item is selected first and the notification sent afterwards, so the dialog's handler
    // finds the new choice when it reads the combo.
    SendWindowMessage(Dialog, MsgCommand, MakeParam(StatsSourceCombo, ComboSelEndOk), static_cast<intptr_t>(combo));
    Pump();
  }
  void ClickColumn(int id, int column) {
    NotifyListView n;
    n.Header.From = GetDialogItem(Dialog, id);
    n.Header.FromId = id;
    n.Header.Code = ListViewNotifyColumnClick;
    n.SubItem = column;
    // The notification lives on this stack frame and its address travels in the message, so it
    // must be sent and handled at once rather than posted.
    SendWindowMessage(Dialog, MsgNotify, static_cast<uintptr_t>(id), reinterpret_cast<intptr_t>(&n));
  }
  std::vector<std::u16string> SavedNames() {
    std::vector<std::u16string> names;
    WindowHandle list = GetDialogItem(Dialog, StatsSavedList);
    // Reads column 0 from the top row down, so the result shows the order after sorting.
    for (int r = 0; r < ListViewRowCount(list); ++r) names.push_back(ListViewCellText(list, r, 0));
    return names;
  }
  WindowHandle Dialog = kNoWindow;
};

TEST_F(StatisticsDialogTest, BeforeTheFirstHandTheGameShowsNotAvailable) {
  Game.NoGameInProgress = 0;
  Storage.GameStatsValid = 1;
  // Hand 1 is still being played, so no hand is complete and every column but the name reads N/A.
  Game.HandNumber = 1;
  Open();
  WindowHandle list = GetDialogItem(Dialog, StatsGameList);
  EXPECT_TRUE(IsWindowShown(list));
  EXPECT_FALSE(IsWindowShown(GetDialogItem(Dialog, StatsSavedList)));
  ASSERT_EQ(ListViewRowCount(list), 4);
  for (int c = 1; c < kGameStatsColumns; ++c) EXPECT_EQ(ListViewCellText(list, 0, c), u"N/A") << c;
  EXPECT_EQ(ListViewCellText(list, 1, 0), u"John [AI]");
  EXPECT_EQ(IsStatisticsRowSelected(), 0);
  EXPECT_EQ(ListText(GetDialogItem(Dialog, StatsSourceCombo), 0), u"Current game");
  // The current game plus eight presets make nine items.
  EXPECT_EQ(ListCount(GetDialogItem(Dialog, StatsSourceCombo)), 9);
  EXPECT_EQ(FakeCallArgs("SetStatisticsToolsEnabled"), std::vector<std::string>{"0"});
  Screenshot("statistics_before_first_hand");
}

TEST_F(StatisticsDialogTest, TheGamesFiguresAndChartAreShownForTheSelectedPlayer) {
  Game.NoGameInProgress = 0;
  Storage.GameStatsValid = 1;
  Game.HandNumber = 6;
  PlayerRecords[0].Score = 2310;
  SessionTotals[0].Received = 620;
  SessionTotals[0].Paid = 310;
  SessionTotals[0].Wins[WinEastSelfDrawn] = 2;
  SessionTotals[0].GameClaimsMade = 4;
  SessionTotals[0].HandClaimsMade = 1;
  Open();
  WindowHandle list = GetDialogItem(Dialog, StatsGameList);
  // The number of the hand in play is 6, so 5 hands are complete.
  EXPECT_EQ(ListViewCellText(list, 0, 1), u"5");
  EXPECT_EQ(ListViewCellText(list, 0, 2), u"2310");
  // Claims of the game and of the hand in play are added: 4 + 1 = 5.
  EXPECT_EQ(ListViewCellText(list, 0, 7), u"5");
  EXPECT_EQ(IsStatisticsRowSelected(), 1);
  Screenshot("statistics_current_game");
}

TEST_F(StatisticsDialogTest, TheWinsColumnSortsUpThenDownWithTiesByName) {
  PutStats({{u"dora", 2}, {u"Bob", 5}, {u"Carl", 2}, {u"anna", 0}});
  Open();
  ChooseSource(kPresetThreeItem);
  EXPECT_TRUE(IsWindowShown(GetDialogItem(Dialog, StatsSavedList)));
  // Before a header is clicked the rows stand in file order.
  EXPECT_EQ(SavedNames(), (std::vector<std::u16string>{u"dora", u"Bob", u"Carl", u"anna"}));
  EXPECT_EQ(FakeCallArgs("SetStatisticsToolsEnabled").back(), "1");
  Screenshot("statistics_saved");
  ClickColumn(StatsSavedList, 7);
  // The first click sorts upwards: 0, 2, 2, 5. Carl and dora tie at 2 and stand in name order,
  // which ignores case.
  EXPECT_EQ(SavedNames(), (std::vector<std::u16string>{u"anna", u"Carl", u"dora", u"Bob"}));
  ClickColumn(StatsSavedList, 7);
  // The second click reverses the wins but not the ties, so Carl still comes before dora.
  EXPECT_EQ(SavedNames(), (std::vector<std::u16string>{u"Bob", u"Carl", u"dora", u"anna"}));
  // The name header button sorts by name.
  SendWindowMessage(Dialog, MsgCommand, MakeParam(StatsSavedNameHeader, ButtonClicked), 0);
  EXPECT_EQ(SavedNames(), (std::vector<std::u16string>{u"anna", u"Bob", u"Carl", u"dora"}));
}

TEST_F(StatisticsDialogTest, TheNameColumnFollowsTheListWhenItScrolls) {
  PutStats({{u"Ada", 1}, {u"Ben", 2}, {u"Cid", 3}, {u"Dan", 4}, {u"Eve", 5}, {u"Fay", 6}, {u"Gus", 7}, {u"Hal", 8}});
  Open();
  ChooseSource(kPresetThreeItem);
  WindowHandle list = GetDialogItem(Dialog, StatsSavedList);
  // Scrolling by two row heights puts row 2 at the top.
  SendWindowMessage(list, ListViewScroll, 0, 2 * kListViewRowHeight);
  Pump();
  EXPECT_EQ(ListViewTopRow(list), 2);
  Screenshot("statistics_scrolled");
  // A row picked in the name column is the row beside it in the list.
  ListViewSelectRow(GetDialogItem(Dialog, StatsSavedNames), 1);
  Pump();
  // Row 1 of the name column is counted from the top visible row, so with the list scrolled by 2
  // it means row 3.
  EXPECT_EQ(ListViewSelectedRow(list), 3);
  EXPECT_EQ(GetFocusWindow(), list);
}

TEST_F(StatisticsDialogTest, DeletingTheOnlyRowDeletesTheFile) {
  PutStats({{u"Anna", 1}});
  Open();
  ChooseSource(kPresetThreeItem);
  ASSERT_EQ(ListViewRowCount(GetDialogItem(Dialog, StatsSavedList)), 1);
  QueueFakeResult("ShowSystemMessageBox", 7);  // No: nothing happens
  // No row is picked by the test; the command works on the row the dialog selected when it loaded
  // the preset.
  DeleteSelectedStatistics();
  EXPECT_TRUE(FileExists(StatsFilePath(u"ZQHS03")));
  QueueFakeResult("ShowSystemMessageBox", 6);  // Yes
  DeleteSelectedStatistics();
  EXPECT_FALSE(FileExists(StatsFilePath(u"ZQHS03")));
  EXPECT_EQ(ListViewRowCount(GetDialogItem(Dialog, StatsSavedList)), 0);
}

TEST_F(StatisticsDialogTest, ResettingARowKeepsItsNameAndTheOtherRows) {
  PutStats({{u"Anna", 1}, {u"Bob", 4}});
  Open();
  ChooseSource(kPresetThreeItem);
  // No sort has been made, so row 1 is also the second record in the file, Bob.
  ListViewSelectRow(GetDialogItem(Dialog, StatsSavedList), 1);
  Pump();
  QueueFakeResult("ShowSystemMessageBox", 6);
  ResetSelectedStatistics();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeDeviceFile(StatsFilePath(u"ZQHS03"), &bytes));
  // The file is read back from disk, which shows that the reset was saved and not just displayed.
  std::vector<StatsRecord> records = DecodeStatsFile(bytes);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Wins[WinOtherOnDiscard], 1);
  EXPECT_EQ(std::u16string(TextView(records[1].Name)), u"Bob");
  EXPECT_EQ(records[1].HandsPlayed, 0);
  EXPECT_EQ(records[1].Wins[WinOtherOnDiscard], 0);
}

TEST_F(StatisticsDialogTest, APresetWithoutAFileShowsAnEmptyList) {
  Open();
  // The next preset has no file, since this test writes none.
  ChooseSource(kPresetThreeItem + 1);
  EXPECT_EQ(ListViewRowCount(GetDialogItem(Dialog, StatsSavedList)), 0);
  EXPECT_EQ(GetFocusWindow(), GetDialogItem(Dialog, StatsSourceCombo));
  EXPECT_EQ(FakeCallArgs("SetStatisticsToolsEnabled").back(), "1");
  QueueFakeResult("ShowSystemMessageBox", 6);
  DeleteAllStatistics();  // nothing loaded: nothing asked
  // A Yes is waiting in the queue, so only the call count can show that no question was asked.
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
}

TEST_F(StatisticsDialogTest, ColumnWidthsOfTheWrongTypeGiveTheDefaultsAndAreStoredOnClose) {
  RegistryKey key = RegistryNoKey;
  ASSERT_EQ(RegistryCreateKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), u"", &key), RegistryOk);
  // The widths are kept as binary data, so a number under the same name cannot be used. It has to
  // be stored before the dialog opens and looks for it.
  RegistrySetDword(key, u"AllStatCols", 5);
  RegistryCloseKey(key);
  Open();
  WindowHandle saved = GetDialogItem(Dialog, StatsSavedList);
  EXPECT_EQ(SendWindowMessage(saved, ListViewGetColumnWidth, 0, 0), 85);
  EXPECT_GT(SendWindowMessage(saved, ListViewGetColumnWidth, 3, 0), 20);
  SendWindowMessage(saved, ListViewSetColumnWidth, 3, 77);
  // The widths are written on closing, so this must come before the registry is read. The teardown
  // then finds no living window to close.
  CloseStatisticsDialog();
  ASSERT_EQ(RegistryOpenKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), &key), RegistryOk);
  uint8_t data[44] = {};
  uint32_t size = 0;
  EXPECT_EQ(RegistryReadBinary(key, u"AllStatCols", data, 44, &size), RegistryOk);
  // Eleven columns of four bytes each.
  EXPECT_EQ(size, 44u);
  // Column 3 starts at byte 3 * 4 = 12, and its low byte comes first, so 77 stands there whole.
  EXPECT_EQ(data[12], 77);
  EXPECT_EQ(RegistryReadBinary(key, u"CurStatCols", data, 44, &size), RegistryOk);
  // The current game's list has nine columns, so 9 * 4 = 36 bytes.
  EXPECT_EQ(size, 36u);
  RegistryCloseKey(key);
}

}  // namespace
