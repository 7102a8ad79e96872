// The points dialog as the player meets it: the views it opens in, the
// Resume drop-down, the answers it gives the engine, navigation through the
// game's hands, the arrows that repeat while held, taps on the sheet, the
// self-closing in auto-play and the restores at closing.
#include <gtest/gtest.h>

#include "dialogs/game_entry_page.h"
#include "dialogs/points_dialog.h"
#include "dialogs/points_state.h"
#include "dialogs/points_totals.h"
#include "dialogs/seam_points_shell.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/control.h"
#include "platform/listview.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/hand_record.h"
#include "storage/high_scores.h"
#include "storage/settings.h"
#include "storage/storage_state.h"
#include "tests/dialogs/points_dialog_fixture.h"
#include "view/view_state.h"
#include "engine/ui_text.h"
#include "tests/fakes/fake_log.h"

namespace {

// Runs the real points dialog against recorded games and checks it from inside and after closing.
// A test first records hands or fills a table, then adjusts the global game, settings and storage
// state, because RecordGame overwrites some of it. The lambdas passed to RunPoints run while the
// dialog is open and capture locals by reference, which works because RunPoints returns only after
// the dialog has closed. Checks after that call therefore see the restored state, and flags set in
// a step show whether the step ran at all.
TEST_F(PointsDialogTest, BeforeAnyHandItOpensOnTheHandTable) {
  Game.NoGameInProgress = 0;
  Game.HandNumber = 0;
  bool ran = false;
  RunPoints(1, {[&] {
    ran = true;
    EXPECT_EQ(Points.PointsView, 1);
    EXPECT_FALSE(Enabled(PointsViewResults));
    EXPECT_FALSE(Enabled(PointsViewHands));
    EXPECT_TRUE(Enabled(PointsViewGames));
    EXPECT_TRUE(Shown(PointsHandList));
    EXPECT_FALSE(Shown(PointsGameList));
    EXPECT_EQ(PointsFakes.Bar, PointsBarTools);
    Screenshot("points_hand_table_empty");
  }});
  EXPECT_TRUE(ran);
  EXPECT_EQ(PointsFakes.Bar, PointsBarMain);
  EXPECT_EQ(Points.PointsDialogWindow, kNoWindow);
}

TEST_F(PointsDialogTest, ResumeItemsFollowTheModeAndTheGame) {
  RecordGame(2);
  struct Case {
    int mode, gameOver, autoPlay;
    int quit, snapshot;
  } cases[] = {{1, 0, 0, 0, 0}, {0, 0, 0, 1, 1}, {2, 1, 0, 0, 1}, {0, 0, 1, 1, 0}, {1, 1, 1, 0, 0}};
  // Quit is expected in mode 0 only, with or without auto-play. The snapshot item is expected in
  // modes 0 and 2 and goes away under auto-play, so mode 0 with auto-play gives 1 and 0.
  for (const Case& c : cases) {
    Game.GameOver = c.gameOver;
    Game.AutoPlay = c.autoPlay;
    // Without this a value from the previous case could satisfy the checks. An id the dialog never
    // sets reads as 0, since operator[] creates the entry.
    PointsFakes.ResumeEnabled.clear();
    // With no steps of its own the run consists of the closing step that RunPoints adds.
    RunPoints(c.mode, {});
    EXPECT_EQ(PointsFakes.ResumeEnabled[40037], c.quit) << c.mode << c.gameOver << c.autoPlay;
    EXPECT_EQ(PointsFakes.ResumeEnabled[40051], c.snapshot) << c.mode << c.gameOver << c.autoPlay;
  }
}

TEST_F(PointsDialogTest, GoToSnapshotAsksNothingAndQuitAsksToSave) {
  RecordGame(2);
  // The save question's box: Yes, No or Cancel (the saved game has a name).
  TextCopy(Storage.CurrentGamePath, u"\\My Documents\\G1.ZQ");
  struct Case {
    int action, autoPlay, box, expect;
  } cases[] = {
      {10, 0, IDYES, 10},  // back to the snapshot: no question
      {1, 0, IDYES, 2},    // quit, and save first
      {1, 0, IDNO, 1},     // quit without saving
      {1, 0, IDCANCEL, 0}, // quit cancelled
      {1, 1, IDYES, 1},    // auto-play never asks
      {0, 0, IDYES, 0},    // resume
  };
  for (const Case& c : cases) {
    Game.AutoPlay = c.autoPlay;
    Game.PendingGameAction = 0;
    // An answer is queued only where a question is expected; a leftover one would otherwise answer
    // the question of a later case.
    if (c.action == 1 && !c.autoPlay) QueueFakeResult("ShowSystemMessageBox", c.box);
    RunPoints(0, {[&] {
      Game.PendingGameAction = c.action;  // as the Resume drop-down's command sets it
      // Closing happens inside the step because the pending action is settled at closing: 1
      // becomes 2 for Yes, stays 1 for No and falls back to 0 for Cancel.
      ClosePointsDialog(Points.PointsDialogWindow);
    }});
    EXPECT_EQ(Game.PendingGameAction, c.expect) << c.action << " " << c.box;
  }
}

TEST_F(PointsDialogTest, InAGameOfOneHandNavigationStaysDisabled) {
  RecordGame(1);
  RunPoints(0, {[&] {
    // The loop relies on the navigation ids being consecutive from NavFirst to NavLast.
    for (int id = NavFirst; id <= NavLast; ++id) EXPECT_FALSE(Enabled(id)) << id;
    // The high-score views step through the presets: the current rules'
    // preset ("Zanquil standard") is the last row of the sorted list.
    ClickButton(PointsViewHands);
    EXPECT_TRUE(Enabled(NavFirst));
    EXPECT_TRUE(Enabled(NavPrevious));
    EXPECT_FALSE(Enabled(NavNext));
    EXPECT_FALSE(Enabled(NavLast));
  }});
}

TEST_F(PointsDialogTest, SteppingThroughTheHandsAndBack) {
  RecordGame(4);
  ShownTotalsRecord atOpening{};
  RunPoints(0, {[&] {
    // Kept for the comparison at the end: going back and forth must neither lose nor double a
    // hand.
    atOpening = ShownHandTotals[1];
    EXPECT_FALSE(Enabled(NavNext));
    EXPECT_TRUE(Enabled(NavPrevious));
    Screenshot("points_summary_dialog");
    ClickButton(NavPrevious);
    EXPECT_EQ(Points.PointsShownHand, 3);
    // Navigation replaces the global record as well as the shown number.
    EXPECT_EQ(CurrentHandRecord.HandNumber, 3);
    EXPECT_TRUE(Enabled(NavNext));
    ClickButton(NavFirst);
    EXPECT_EQ(Points.PointsShownHand, 1);
    EXPECT_FALSE(Enabled(NavFirst));
    // At hand 1 the totals cover that hand alone: player 1 won it, so his sum is 50.
    EXPECT_EQ(ShownHandTotals[1].HandTotalSum, Hands[0].Sheets[1].HandTotal);
    ClickButton(NavNext);
    ClickButton(NavNext);
    ClickButton(NavNext);
    EXPECT_EQ(Points.PointsShownHand, 4);
    // Back at hand 4 the sum again covers all four hands, 50 + 10 + 10 + 10 = 80 from the recorded
    // sheets of player 1.
    EXPECT_EQ(ShownHandTotals[1].HandTotalSum, atOpening.HandTotalSum);
    EXPECT_EQ(ShownHandTotals[1].Received, atOpening.Received);
    EXPECT_EQ(ShownHandTotals[1].ClaimsMade, atOpening.ClaimsMade);
    EXPECT_EQ(ShownHandTotals[1].Score, atOpening.Score);
  }});
}

TEST_F(PointsDialogTest, TappingTheSummaryTogglesTheStatisticsPage) {
  RecordGame(4);
  RunPoints(0, {[&] {
    TapDialog(100, 150);
    EXPECT_EQ(Points.PointsStatsPageShown, 1);
    EXPECT_TRUE(Shown(PointsStatsList));
    Screenshot("points_statistics_page");
    // The same point is tapped again, so the page has to close from where it was opened.
    TapDialog(100, 150);
    EXPECT_EQ(Points.PointsStatsPageShown, 0);
    EXPECT_FALSE(Shown(PointsStatsList));
  }});
}

TEST_F(PointsDialogTest, ArrowsScrollAtOnceThenRepeatAfterAPause) {
  Game.NoGameInProgress = 1;  // no game: the hand table
  // A full table: 50 entries.
  for (int i = 0; i < kScoreTableEntries; ++i) {
    HandHiScoreEntry& e = HandHiScores.Entries[i];
    e = HandHiScoreEntry{};
    TextCopy(e.SeatWind, u"East");
    TextCopy(e.Name, u"Anna");
    // Falling totals, 1000 down to 951, keep the entries in ranking order.
    e.HandTotal = 1000 - i;
  }
  SaveHandHiScores();
  RunPoints(0, {[&] {
    const WindowHandle list = Item(PointsHandList);
    // A failed ASSERT leaves only this lambda; RunPoints still closes the dialog afterwards.
    ASSERT_EQ(ListViewRowCount(list), kScoreTableEntries);
    const Rect arrow = GetWindowScreenRect(Item(PointsArrowDown));
    const int x = (arrow.Left + arrow.Right) / 2, y = (arrow.Top + arrow.Bottom) / 2;
    InputPenDown(x, y);
    Drain();
    EXPECT_EQ(ListViewTopRow(list), 1);  // one row at once
    // The clock stops 1 ms short of the pause, so the next advance of 1 ms lands exactly on its
    // end.
    AdvanceVirtualClock(499);
    Drain();
    EXPECT_EQ(ListViewTopRow(list), 1);  // nothing for 500 ms
    AdvanceVirtualClock(1);
    Drain();
    // The end of the pause scrolls nothing by itself: row 2 comes 50 ms later, 550 ms after the
    // press. Each round checks 49 ms without movement and then the 50th, so four rounds end at row
    // 5.
    for (int step = 0; step < 4; ++step) {
      AdvanceVirtualClock(49);
      Drain();
      EXPECT_EQ(ListViewTopRow(list), 1 + step);
      AdvanceVirtualClock(1);
      Drain();
      EXPECT_EQ(ListViewTopRow(list), 2 + step);  // then one row every 50 ms
    }
    // Sliding off pauses the scrolling, sliding back resumes it.
    InputPenMove(x, y + 60);
    Drain();
    AdvanceVirtualClock(200);
    Drain();
    // The 200 ms off the arrow would have been worth four rows, but the list stays at 5.
    EXPECT_EQ(ListViewTopRow(list), 5);
    InputPenMove(x, y);
    Drain();
    AdvanceVirtualClock(50);
    Drain();
    EXPECT_EQ(ListViewTopRow(list), 6);
    InputPenUp(x, y);
    Drain();
    // Long enough for another pause to run out, so a timer still alive after the release would
    // show.
    AdvanceVirtualClock(500);
    Drain();
    EXPECT_EQ(ListViewTopRow(list), 6);
    // -1 means that no arrow is held.
    EXPECT_EQ(Points.ArrowScrollDirection, -1);
    Screenshot("points_hand_table_full");
  }});
}

TEST_F(PointsDialogTest, AutoPlayClosesItByItself) {
  RecordGame(2);
  Game.AutoPlay = 1;
  for (int gameOver : {0, 1}) {
    Game.GameOver = gameOver;
    const uint32_t start = GetTickCount32();
    // Called directly instead of through RunPoints, whose last step would close the dialog before
    // its own timer does.
    ShowPointsDialog(0);
    EXPECT_EQ(Points.PointsDialogWindow, kNoWindow);
    // The time must match exactly: 10 seconds after a hand, 20 when the game is over. The unsigned
    // difference stays right even if the tick count wraps.
    EXPECT_EQ(GetTickCount32() - start, gameOver ? 20000u : 10000u);
  }
}

TEST_F(PointsDialogTest, AnotherPresetsTableLeavesTheCurrentNameAtClosing) {
  RecordGame(2);
  // Preset number and table name are set together, so the dialog opens on the table of preset 3.
  Settings.RulePreset = 3;
  TextCopy(Settings.HiScoreFile, u"ZQHS03");
  RunPoints(0, {[&] {
    ClickButton(PointsViewHands);
    EXPECT_EQ(Points.PointsView, 1);
    ClickButton(NavPrevious);  // "Winner takes all, high stakes", preset 5
    EXPECT_EQ(TextView(Settings.HiScoreFile), u"ZQHS05");
    ClickButton(PointsViewGames);
    // The preset chosen in the hands view carries over to the games view, which names its file by
    // the same number.
    EXPECT_EQ(TextView(Storage.GameHiScoreFile), u"ZQGS05");
  }});
  // Browsing changed the setting itself while the dialog was open, so closing has to put the old
  // name back, and the game's last hand with it.
  EXPECT_EQ(TextView(Settings.HiScoreFile), u"ZQHS03");
  EXPECT_EQ(CurrentHandRecord.HandNumber, 2);
}

}  // namespace

namespace {

// A full game table: entry 0 a game of 40 hands.
void FillGameTable() {
  // Clearing first leaves the entries after the twelfth empty.
  ClearGameHiScoreTable(&GameHiScores);
  for (int i = 0; i < 12; ++i) {
    GameHiScoreEntry& e = GameHiScores.Entries[i];
    e.GameId = 100 + i;
    TextCopy(e.Name, i % 2 ? u"Bertil [AI]" : u"Anna");
    e.Date = LocalTime{2026, 12, 6, 19, 10, 0, 0, 0};
    // Scores fall by 50 per entry, from 3200 to 2650, so entry 0 stays on top.
    e.FinalScore = 3200 - 50 * i;
    e.HandCount = 40;
    e.Wins[WinEastSelfDrawn] = 2;
    e.Wins[WinOtherOnDiscard] = 5;
    e.WinSettlements[WinEastSelfDrawn] = 480;
    e.WinSettlements[WinOtherOnDiscard] = 610;
    e.DealtIn = 4;
    e.Received = 1650;
    e.Paid = 450;
    e.HandTotalSum = 930;
    e.HighestHandTotal = 190;
    e.HighestSettlement = 380;
    int32_t score = 2000;
    for (int k = 0; k < 40; ++k) {
      // The test for 5 comes first, so hand 15 counts as +120 and not -60. The running score
      // starts 2120, 2130, 2140, 2080.
      const int32_t change = (k % 5 == 0) ? 120 : (k % 3 == 0 ? -60 : 10);
      score += change;
      e.Hands[k] = GameEntryHand{score, change, k % 8 < 2};
    }
  }
  // The name has to be set before saving, since SaveGameHiScores takes no file argument.
  TextCopy(Storage.GameHiScoreFile, u"ZQGS03");
  SaveGameHiScores();
}

TEST_F(PointsDialogTest, TheHighScoreViewsShowTheirEntries) {
  RecordGame(3);
  FillGameTable();
  ClearHandHiScoreTable(&HandHiScores);
  HandHiScoreEntry& h = HandHiScores.Entries[0];
  TextCopy(h.SeatWind, u"South");
  TextCopy(h.Name, u"Anna");
  TextCopy(h.Title, u"@East/2/R1");
  h.HandNumber = 6;
  h.SelfDrawn = 1;
  TextCopy(h.MeldText, u"LRLRLRb5B5B5b5");
  TextCopy(h.HandText, u"C1C2C3D7D7D7WWWW");
  h.PointItems[0] = 20;
  h.PointItems[ItemExposedDragonPung] = 4;
  h.PointItems[ItemConcealedSimpleKong] = 16;
  h.DoubleCounts[DoubleDragonPungs] = 1;
  h.LimitHandCode = -2;
  h.HandTotal = 190;
  h.Date = LocalTime{2026, 12, 6, 19, 10, 0, 0, 0};
  SaveHandHiScores();
  RunPoints(0, {[&] {
    ClickButton(PointsViewHands);
    EXPECT_EQ(Points.PointsView, 1);
    Screenshot("points_hand_table");
    ClickButton(PointsViewGames);
    EXPECT_EQ(Points.PointsView, 2);
    EXPECT_TRUE(Shown(PointsGameList));
    Screenshot("points_game_entry");
    // Holding the pen on the chart's first bar explains it.
    const ScoreChartLayout layout = ChartLayoutOf(GameHiScores.Entries[0]);
    // This aims at the middle of the first bar: with a step of 5 the tap lands at FirstX + 2.
    TapDialog(layout.FirstX + (layout.BarStep - 1) / 2, 205);
    ClickButton(PointsViewResults);
    EXPECT_EQ(Points.PointsView, 0);
    // Returning to the results must bring back the game's own hand after two views that showed
    // other data.
    EXPECT_EQ(CurrentHandRecord.HandNumber, 3);
  }});
}

TEST_F(PointsDialogTest, AShortTableFileIsReportedAndTheDialogStillOpens) {
  RecordGame(2);
  // The folder has to exist before a file can be created in it.
  CreateDirectoryPath(std::u16string(TextView(AppPath)) + u"\\Hiscores");
  const std::u16string file = std::u16string(TextView(AppPath)) + u"\\Hiscores\\ZQHS03.dat";
  DeviceFile f;
  ASSERT_TRUE(OpenDeviceFile(file, FileWrite, FileOpenMode::CreateAlways, &f));
  // Three bytes are set and the other 697 are zero; it is the length that makes the file too
  // short.
  const uint8_t junk[700] = {1, 2, 3};
  WriteDeviceFile(&f, junk, sizeof junk);
  // Closed before the dialog opens, so that the loader can read the file and delete it.
  CloseDeviceFile(&f);
  bool opened = false;
  RunPoints(1, {[&] {
    opened = Points.PointsDialogReady == 1;
    ClickButton(PointsViewHands);
    EXPECT_EQ(Points.PointsView, 1);
  }});
  EXPECT_TRUE(opened);
  EXPECT_FALSE(FileExists(file));  // a short table is deleted, as its loader does
}

}  // namespace

namespace {

TEST_F(PointsDialogTest, AHoldThatEndsOutsideExplainsAndDoesNotClick) {
  RecordGame(3);
  RunPoints(0, {[&] {
    const Rect b = GetWindowScreenRect(Item(NavPrevious));
    const int x = (b.Left + b.Right) / 2, y = (b.Top + b.Bottom) / 2;
    InputPenDown(x, y);
    Drain();
    char16_t expect[kUiTextCap] = {};
    // The expected text comes from the language module, so the check does not depend on its
    // wording.
    LoadUiString(509, expect);
    EXPECT_EQ(TextView(View.HoldHelpText), TextView(expect));
    // 40 pixels up is off the button, and the pen is lifted only there.
    InputPenMove(x, y - 40);
    Drain();
    InputPenUp(x, y - 40);
    Drain();
    EXPECT_EQ(Points.PointsShownHand, 3);  // no click
    EXPECT_EQ(View.HoldHelpText[0], 0);
    ClickButton(NavPrevious);  // a plain tap still clicks
    EXPECT_EQ(Points.PointsShownHand, 2);
  }});
}

TEST_F(PointsDialogTest, TheActionKeyHeldWhileTappingNextShowsTheWinnersSheet) {
  RecordGame(3);
  // Starts as true so that the check at the end also fails when the step never runs.
  bool closedByKey = true;
  RunPoints(0, {[&] {
    ClickButton(NavFirst);
    // The key needs a focused control of the dialog to arrive at; Next is enabled now that hand 1
    // is shown.
    SetFocusWindow(Item(NavNext));
    InputKey(KeyAction, true, false, kActionScanCode);
    Drain();
    EXPECT_EQ(Points.PointsActionKeyDown, 1);
    ClickButton(NavNext);
    EXPECT_EQ(Points.PointsShownHand, 2);
    // Hand 2 was won by player 2: his tab is the selected one.
    EXPECT_EQ(Points.SelectedSheetTab, PointsTabAll + 1 + 2);
    // The selected tab is the disabled one, so it cannot be chosen again.
    EXPECT_FALSE(Enabled(PointsTabAll + 1 + 2));
    InputKey(KeyAction, false, false, kActionScanCode);
    Drain();
    // Noted inside the step, because afterwards RunPoints has closed the dialog in any case.
    // Releasing the key after a tap must not count as the key press that closes it.
    closedByKey = Points.PointsDialogWindow == kNoWindow;
    Screenshot("points_sheet_dialog");
  }});
  EXPECT_FALSE(closedByKey);
}

TEST_F(PointsDialogTest, AnUnreadableLastHandChangesNoScore) {
  RecordGame(2);
  // Set after RecordGame, which writes the hand number itself.
  Game.HandNumber = 5;  // the history holds two hands only
  // Four different values, none of which a recorded hand gives, so any overwrite or mix-up of
  // players shows.
  for (int i = 0; i < 4; ++i) PlayerRecords[i].Score = 1234 + i;
  // Answers the message about the unreadable hand.
  QueueFakeResult("ShowSystemMessageBox", IDOK);
  bool stayed = false;
  RunPoints(1, {[&] { stayed = true; }});
  EXPECT_FALSE(stayed);  // closed at once
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PlayerRecords[i].Score, 1234 + i);
  EXPECT_EQ(Points.PointsDialogWindow, kNoWindow);
}

TEST_F(PointsDialogTest, ClearingATableAsksFirstAndNothingWhenEmpty) {
  RecordGame(2);
  FillGameTable();
  const std::u16string file = std::u16string(TextView(AppPath)) + u"\\Hiscores\\ZQGS03.dat";
  ASSERT_TRUE(FileExists(file));
  RunPoints(0, {[&] {
    ClickButton(PointsViewGames);
    QueueFakeResult("ShowSystemMessageBox", IDNO);
    ClearShownHiScores();
    // After No both the table in memory and its file must be intact; after Yes both must be gone.
    EXPECT_TRUE(IsGameEntryUsed(GameHiScores.Entries[0]));
    EXPECT_TRUE(FileExists(file));
    QueueFakeResult("ShowSystemMessageBox", IDYES);
    ClearShownHiScores();
    EXPECT_FALSE(IsGameEntryUsed(GameHiScores.Entries[0]));
    EXPECT_FALSE(FileExists(file));
    // An empty table asks nothing: the queued answer stays unused.
    QueueFakeResult("ShowSystemMessageBox", IDYES);
    ClearShownHiScores();
    // Had the third call asked, it would have used up the answer and this would return the
    // fallback -1.
    EXPECT_EQ(NextFakeResult("ShowSystemMessageBox", -1), IDYES);
  }});
}

}  // namespace

namespace {

TEST_F(PointsDialogTest, UpAndDownStepThroughTheSheetTabs) {
  RecordGame(2);
  RunPoints(0, {[&] {
    SetFocusWindow(Item(NavPrevious));
    struct Step {
      uint32_t key;
      // The run starts at tab 2301. The last Up is pressed there and must stay, since there is no
      // wrap to the other end.
      int tab;
    } steps[] = {{KeyDown, 2302}, {KeyDown, 2303}, {KeyUp, 2302}, {KeyUp, 2301}, {KeyUp, 2301}};
    for (const Step& s : steps) {
      // Focus is put back before each key, so every press starts from the same control whatever
      // the last one did to the focus.
      SetFocusWindow(Item(NavPrevious));
      InputKeyPress(s.key);
      Drain();
      EXPECT_EQ(Points.SelectedSheetTab, s.tab) << s.key;
      EXPECT_FALSE(Enabled(s.tab));
    }
  }});
}

TEST_F(PointsDialogTest, ClosingAHiddenDialogShowsItFirst) {
  RecordGame(2);
  RunPoints(0, {[&] {
    ShowWindowRecord(Points.PointsDialogWindow, false);  // as the Hide button leaves it
    ClosePointsDialog(Points.PointsDialogWindow);
  }});
  // Exactly one toggle: closing showed the hidden dialog once through the shell.
  EXPECT_EQ(PointsFakes.HideToggles, 1);
  EXPECT_EQ(PointsFakes.DialogWindow, kNoWindow);
}

}  // namespace
