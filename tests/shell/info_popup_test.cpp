// The information popup of What's This in the running program: the control
// table, the placement rules, the table's explanations, the bonus tiles,
// the "?" button, timer 10, a control of a dialog in front, the statistics
// charts, and a tap on every point of the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialogs/message_box.h"
#include "dialogs/points_state.h"
#include "dialogs/rules_dialog.h"
#include "dialogs/statistics_dialog.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/menubar.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/help.h"
#include "shell/info_popup.h"
#include "shell/menus.h"
#include "tests/shell/shell_fixture.h"
#include "view/table_descriptions.h"
#include "view/table_drawing.h"
#include "view/view_state.h"

namespace {

void Shot(const char* name) {
  if (const char* dir = std::getenv("ZQ_SHOT_DIR")) SaveScreenPng(std::string(dir) + "/" + name);
}

std::u16string Ui(uint32_t number) {
  char16_t text[kInfoTipTextCap] = {};
  LoadUiString(number, text, static_cast<int>(kInfoTipTextCap));
  return std::u16string(TextView(text));
}

std::u16string Tip() { return std::u16string(TextView(InfoTip.InfoTipText)); }

Rect TipRect() { return IsInfoTipShown() ? GetWindowScreenRect(InfoTip.InfoTipWindow) : Rect{}; }

bool OnScreen(const Rect& r) { return r.Left >= 0 && r.Top >= 0 && r.Right <= 240 && r.Bottom <= 320 && r.Right > r.Left; }

class InfoPopupTest : public ShellTest {
 protected:
  // What's This, then a tap at a point of the main window's client area.
  void Explain(int x, int y) {
    EnterWhatsThisMode();
    ShowInfoTip(x, y);
  }
};

TEST(InfoPopupTable, ControlsExplainThemselvesThroughTheTable) {
  struct Case {
    int Control;
    uint32_t Text;
  } const cases[] = {
      {2202, 10000}, {2101, 10031}, {1422, 10033}, {2118, 10040}, {2128, 10068}, {2241, 10028}, {2248, 10029},
      {2253, 10030}, {1403, 10060}, {1405, 10061}, {1022, 10076}, {1025, 10076}, {1024, 10077}, {1010, 10081},
      {1427, 10089}, {1432, 10140}, {1436, 10147}, {2321, 10075},
      // Not in the table: the general explanation.
      {0, 1822}, {2203, 1822}, {9999, 1822}, {-1, 1822}, {2249, 1822},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlHelpString(c.Control), c.Text) << c.Control;
}

TEST(InfoPopupPlace, ThePopupStaysOnTheScreenBesideThePoint) {
  struct Case {
    int X, Y, W, H;
    Rect Want;  // screen coordinates
  } const cases[] = {
      {100, 200, 80, 30, {95, 181, 185, 221}},    // above the point: ends 5 pixels above it
      {235, 200, 80, 30, {150, 181, 240, 221}},   // at the right edge: kept within 240
      {2, 200, 80, 30, {0, 181, 90, 221}},        // at the left edge: from 0
      {100, 10, 80, 30, {95, 41, 185, 81}},       // near the top: starts 5 pixels below the point
      {100, 45, 80, 30, {95, 76, 185, 116}},      // no room above: below the point
      {100, 46, 80, 30, {95, 27, 185, 67}},       // just room above
      {100, 300, 150, 100, {80, 158, 240, 268}},  // low on the screen: ends at 268
      {100, 100, 400, 400, {0, 26, 240, 268}},    // larger than the screen: held to it
  };
  for (const Case& c : cases) {
    const Rect r = PlaceInfoTip(c.X, c.Y, c.W, c.H);
    EXPECT_EQ(r.Left, c.Want.Left) << c.X << "," << c.Y;
    EXPECT_EQ(r.Top, c.Want.Top) << c.X << "," << c.Y;
    EXPECT_EQ(r.Right, c.Want.Right) << c.X << "," << c.Y;
    EXPECT_EQ(r.Bottom, c.Want.Bottom) << c.X << "," << c.Y;
  }
}

TEST(InfoPopupCharts, TheStatisticsChartsExplainTheirParts) {
  const ColourRef samples[2] = {MakeColour(140, 149, 107), MakeColour(140, 60, 52)};
  ScoreChart = ScoreChartRecord{};
  ScoreChart.StatsHandCount = 3;
  ScoreChart.Entry.Hands[0] = {2100, 100, 1};
  ScoreChart.Entry.Hands[1] = {1900, -200, 0};
  ScoreChart.Entry.Hands[2] = {1950, 50, 0};
  char16_t out[kInfoTipTextCap];
  struct Case {
    int Game, X, Y;
    ColourRef Tapped;
    uint32_t Want;
  } const cases[] = {
      // Saved statistics: the two pies by colour, the figures by row.
      {0, 130, 200, samples[0], 256}, {0, 130, 200, samples[1], 257}, {0, 200, 200, samples[0], 258},
      {0, 200, 200, samples[1], 259}, {0, 130, 200, MakeColour(1, 2, 3), 0}, {0, 110, 106, 0, 10109},
      {0, 50, 106, 0, 10100},         {0, 50, 170, 0, 10105},         {0, 50, 205, 0, 10106},
      {0, 50, 220, 0, 10107},         {0, 50, 230, 0, 10108},         {0, 50, 60, 0, 0},
      // The current game: bars 7 pixels wide from x 5, then the figures.
      {1, 6, 210, samples[0], 260},   {1, 13, 210, samples[1], 262},  {1, 20, 210, samples[1], 261},
      {1, 30, 210, samples[0], 0},  // past the last hand: nothing
      {1, 50, 106, 0, 10101},         {1, 50, 119, 0, 10116},         {1, 50, 132, 0, 10115},
      {1, 150, 106, 0, 10109},        {1, 150, 195, 0, 10108},        {1, 50, 195, 0, 10107},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatisticsChartHelp(c.Game, c.X, c.Y, c.Tapped, samples, out, kInfoTipTextCap), c.Want)
        << c.Game << " " << c.X << "," << c.Y;
  }
  // One hand only, or none: no bars, the figures' rules hold there.
  ScoreChart.StatsHandCount = 1;
  EXPECT_EQ(StatisticsChartHelp(1, 6, 210, samples[0], samples, out, kInfoTipTextCap), 10106u);
  ScoreChart.StatsHandCount = 0;
  EXPECT_EQ(StatisticsChartHelp(1, 6, 230, samples[0], samples, out, kInfoTipTextCap), 10108u);
  ScoreChart = ScoreChartRecord{};
}

TEST_F(InfoPopupTest, AHandTileIsNamedWithItsSeenCounts) {
  Start();
  NewGameToHumanTurn();
  Run("wait 4000\n");  // the compass goes
  Settings.AllowHints = 1;
  Explain(13, 230);
  ASSERT_TRUE(IsInfoTipShown());
  EXPECT_NE(Tip().find(u" seen"), std::u16string::npos) << std::string(Tip().begin(), Tip().end());
  EXPECT_TRUE(OnScreen(TipRect()));
  EXPECT_LT(TipRect().Bottom, 230 + 26);  // above the point
  Shot("popup_hand_tile.png");
  // A tap inside the popup closes it and ends the mode.
  const Rect r = TipRect();
  Run("tap " + std::to_string(r.Left + 3) + " " + std::to_string(r.Top + 3) + "\n");
  EXPECT_FALSE(IsInfoTipShown());
  EXPECT_EQ(Shell.WhatsThisActive, 0);
}

TEST_F(InfoPopupTest, ATapElsewhereExplainsTheNewPoint) {
  Start();
  NewGameToHumanTurn();
  Run("wait 4000\n");
  Explain(13, 230);
  ASSERT_TRUE(IsInfoTipShown());
  const std::u16string first = Tip();
  Run("tap 20 281\n");  // the tiles-left box
  ASSERT_TRUE(IsInfoTipShown());
  EXPECT_NE(Tip(), first);
  EXPECT_NE(Tip().find(u"Tiles left"), std::u16string::npos);
}

TEST_F(InfoPopupTest, TheQuestionMarkEndsTheModeWithoutAPopup) {
  Start();
  Rect r;
  ASSERT_TRUE(GetMenuBarButtonRect(Shell.Bars[BarMain], CmdWhatsThis, &r));
  Explain((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 - 26);
  EXPECT_FALSE(IsInfoTipShown());
  EXPECT_EQ(Shell.WhatsThisActive, 0);
  // The image buttons of the main bar explain themselves.
  ASSERT_TRUE(GetMenuBarButtonRect(Shell.Bars[BarMain], CmdSave, &r));
  Explain((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 - 26);
  EXPECT_EQ(Tip(), Ui(576));
  CloseInfoTip();
}

// What's This as the player reaches it, from the "?" menu; a tap on one of
// the table's buttons then explains it instead of pressing it, and a tap on
// the explanation closes it and leaves the mode: the next tap presses.
TEST_F(InfoPopupTest, ATapInWhatsThisModeExplainsAControlAndLeavesTheMode) {
  Start();
  NewGameToHumanTurn();
  Run("wait 4000\n");
  auto centre = [](const Rect& r) {
    return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
  };
  Rect help;
  ASSERT_TRUE(GetMenuBarButtonRect(Shell.Bars[BarMain], CmdWhatsThis, &help));
  int chosen = 0;
  NestedIdle = [&] {
    if (TrackedPopupWindow() == kNoWindow || FindMenuItemPosition(Shell.MainHelpMenu, PopupWhatsThis) < 0) return false;
    const Rect item = TrackedPopupItemRect(FindMenuItemPosition(Shell.MainHelpMenu, PopupWhatsThis));
    InputTap((item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2);
    ++chosen;
    return true;
  };
  // The discards button explains what a press would do now: show the
  // discards over the table, or go back to it. The rules in force have no
  // ready hand: the third button declares Mahjong.
  ASSERT_NE(Settings.Rules.ReadyHand, 1);
  struct Case {
    int Control;
    uint32_t Text, TextWithPanel;
  } const cases[] = {{CmdDiscardsButton, 500, 501}, {CmdDeclareButton, 502, 502}, {CmdMahjongButton, 504, 504}};
  for (const Case& c : cases) {
    const WindowHandle control = FindChildById(Shell.MainWindow, c.Control);
    ASSERT_NE(control, kNoWindow) << c.Control;
    Run("tap " + centre(help) + "\nwait 50\n");
    ASSERT_EQ(Shell.WhatsThisActive, 1) << c.Control;
    const int board = IsBoardShown();
    const auto turnSeat = Game.CurrentSeat;
    Run("tap " + centre(GetWindowScreenRect(control)) + "\nwait 50\n");
    ASSERT_TRUE(IsInfoTipShown()) << c.Control;
    EXPECT_EQ(Tip(), Ui(board ? c.Text : c.TextWithPanel)) << c.Control;
    EXPECT_TRUE(OnScreen(TipRect())) << c.Control;
    EXPECT_EQ(IsBoardShown(), board) << c.Control;  // the button was not pressed
    EXPECT_EQ(Game.CurrentSeat, turnSeat) << c.Control;
    EXPECT_FALSE(IsMessageBoxOpen()) << c.Control;
    Run("tap " + centre(TipRect()) + "\nwait 50\n");
    EXPECT_FALSE(IsInfoTipShown()) << c.Control;
    EXPECT_EQ(Shell.WhatsThisActive, 0) << c.Control;
    EXPECT_EQ(GetPenCapture(), kNoWindow) << c.Control;
  }
  EXPECT_EQ(chosen, 3);
  NestedIdle = nullptr;
  // Out of the mode, a tap on the discards button presses it.
  const int board = IsBoardShown();
  Run("tap " + centre(GetWindowScreenRect(FindChildById(Shell.MainWindow, CmdDiscardsButton))) + "\nwait 50\n");
  EXPECT_FALSE(IsInfoTipShown());
  EXPECT_NE(IsBoardShown(), board);
}

TEST_F(InfoPopupTest, ThePopupClosesByItselfAfterThirtySeconds) {
  Start();
  NewGameToHumanTurn();
  Run("command 130\ntap 30 256\nwait 29000\n");
  EXPECT_TRUE(IsInfoTipShown());
  Run("wait 2000\n");
  EXPECT_FALSE(IsInfoTipShown());
  EXPECT_EQ(Shell.WhatsThisActive, 0);
}

TEST_F(InfoPopupTest, TheHumansBonusTilesShowWithHisOwnWindInBold) {
  Start();
  NewGameToHumanTurn();
  Run("wait 4000\n");
  Settings.Rules.UseExtendedTiles = 1;
  ListReset(0, BonusTileLists[0]);
  ListAdd(0, BonusTileLists[0], u"X1");
  ListAdd(0, BonusTileLists[0], u"Y3");
  ClearTileMarkers();
  AddTileMarker(u"X1", 10, 185);
  Explain(12, 187);
  ASSERT_TRUE(IsInfoTipShown());
  EXPECT_EQ(Tip(), kBonusTilesMarker);
  const Rect r = TipRect();
  EXPECT_EQ(r.Left, 10);
  EXPECT_EQ(r.Right - r.Left, 16 * 2 + 2);
  EXPECT_EQ(r.Top, 3 * 60 - 20 - 12 + 26);
  EXPECT_EQ(r.Bottom - r.Top, 20 + 15);
  Run("wait 50\n");
  ASSERT_TRUE(IsInfoTipShown());
  Shot("popup_bonus_tiles.png");
}

TEST_F(InfoPopupTest, AControlOfTheDialogInFrontIsExplained) {
  Start();
  DialogTemplate t;
  t.Style = DialogPopup | StyleVisible;
  t.X = 10, t.Y = 40, t.Width = 140, t.Height = 80;
  t.Controls.push_back({0x3 /* auto check box */ | StyleChild | StyleVisible, 0, 10, 10, 100, 12, 2202, u"Button", u"Sound"});
  t.Controls.push_back({StyleChild | StyleVisible, 0, 10, 40, 100, 12, 2249, u"Static", u"Something else"});
  const WindowHandle dialog = CreateDialogFromTemplate(t, Shell.MainWindow, [](WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  ASSERT_NE(dialog, kNoWindow);
  Shell.HelpTargetWindow = dialog;
  Shell.CurrentDialog = dialog;
  Run("wait 50\n");  // the dialog paints
  const Rect box = GetWindowScreenRect(GetDialogItem(dialog, 2202));
  ShowInfoTip(box.Left + 5, box.Top + 3 - 26);
  ASSERT_TRUE(IsInfoTipShown());
  EXPECT_EQ(Tip(), Ui(10000));
  Run("wait 50\n");
  ASSERT_TRUE(IsInfoTipShown());
  Shot("popup_dialog_control.png");
  const Rect other = GetWindowScreenRect(GetDialogItem(dialog, 2249));
  ShowInfoTip(other.Left + 5, other.Top + 3 - 26);
  EXPECT_EQ(Tip(), Ui(1822));
  CloseInfoTip();
  DestroyWindowRecord(dialog);
  Shell.HelpTargetWindow = kNoWindow;
  Shell.CurrentDialog = Shell.MainWindow;
}

// The rules dialog's list area explains the page and the list it shows.
TEST_F(InfoPopupTest, TheRulesListAreaExplainsThePageShown) {
  Start();
  DialogTemplate t;
  t.Style = DialogPopup | StyleVisible;
  t.X = 0, t.Y = 26, t.Width = 240, t.Height = 200;
  t.Controls.push_back({StyleChild | StyleVisible, 0, 10, 10, 200, 150, 1010, u"Static", u""});
  const WindowHandle dialog = CreateDialogFromTemplate(t, Shell.MainWindow, [](WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  ASSERT_NE(dialog, kNoWindow);
  Shell.RulesDialogWindow = Shell.HelpTargetWindow = Shell.CurrentDialog = dialog;
  Run("wait 50\n");
  const Rect area = GetWindowScreenRect(GetDialogItem(dialog, 1010));
  struct Case {
    int ScoringPage, List;
    uint32_t Text;
  } const cases[] = {{0, 0, 10090}, {0, 2, 10090}, {1, 0, 10081}, {1, 1, 10082}, {1, 2, 10083}};
  const RulesDialogMemory kept = RulesMemory;
  for (const Case& c : cases) {
    RulesMemory.ScoringPageShown = c.ScoringPage;
    RulesMemory.ActiveScoringList = c.List;
    ShowInfoTip(area.Left + 20, area.Top + 20 - 26);
    EXPECT_FALSE(Tip().empty()) << c.Text;
    EXPECT_EQ(Tip(), Ui(c.Text)) << c.ScoringPage << " " << c.List;
    CloseInfoTip();
  }
  RulesMemory = kept;
  DestroyWindowRecord(dialog);
  Shell.RulesDialogWindow = Shell.HelpTargetWindow = kNoWindow;
  Shell.CurrentDialog = Shell.MainWindow;
}

// The points dialog's game high-score view: the figures of the selected
// entry's page explain themselves, as they do when held.
TEST_F(InfoPopupTest, TheGameHighScoreViewOfThePointsDialogExplainsItsFigures) {
  Start();
  DialogTemplate t;
  t.Style = DialogPopup | StyleVisible;
  t.X = 0, t.Y = 26, t.Width = 240, t.Height = 268;
  const WindowHandle dialog = CreateDialogFromTemplate(t, Shell.MainWindow, [](WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  ASSERT_NE(dialog, kNoWindow);
  Shell.PointsDialogWindow = dialog;
  Shell.HelpTargetWindow = dialog;
  Shell.CurrentDialog = dialog;
  Points.PointsView = 2;
  Points.SelectedGameHiScore = 0;
  Run("wait 50\n");
  const Rect page = GetWindowScreenRect(dialog);
  struct Case {
    int X, Y;  // in the dialog
    uint32_t Text;
  };
  for (const Case& c : {Case{90, 95, 10122}, Case{120, 95, 10123}, Case{90, 108, 10126}, Case{90, 120, 10130}}) {
    Explain(page.Left + c.X, page.Top + c.Y - 26);
    EXPECT_EQ(Tip(), Ui(c.Text)) << c.X << "," << c.Y;
    CloseInfoTip();
  }
  // The same points in the results view are not the entry's figures.
  Points.PointsView = 0;
  Explain(page.Left + 90, page.Top + 95 - 26);
  EXPECT_NE(Tip(), Ui(10122));
  CloseInfoTip();
  DestroyWindowRecord(dialog);
  Shell.PointsDialogWindow = kNoWindow;
  Shell.HelpTargetWindow = kNoWindow;
  Shell.CurrentDialog = Shell.MainWindow;
}

// A tap on every point of the screen, with and without a game and with the
// compass shown: never a crash, and a popup inside the screen or none.
TEST_F(InfoPopupTest, EveryPointOfTheScreenGivesAPopupOnItOrNone) {
  Start();
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 1) NewGameToHumanTurn();
    if (pass == 2) Run("wait 4000\n");
    int shown = 0;
    for (int y = 0; y < 320; y += 4) {
      for (int x = 0; x < 240; x += 4) {
        Explain(x, y - 26);
        if (IsInfoTipShown()) {
          ++shown;
          ASSERT_TRUE(OnScreen(TipRect())) << x << "," << y << " pass " << pass;
        }
        ASSERT_LT(TextLength(InfoTip.InfoTipText, kInfoTipTextCap), kInfoTipTextCap);
        CloseInfoTip();
        EndWhatsThisMode();
      }
    }
    EXPECT_GT(shown, 100) << "pass " << pass;
  }
}

// The same walk with a dialog in front (the language dialog): its controls,
// its free areas and everything around it.
TEST_F(InfoPopupTest, EveryPointOverADialogGivesAPopupOnItOrNone) {
  int shown = 0, walked = 0;
  bool listExplained = false;
  NestedIdle = [&] {
    const WindowHandle dialog = Shell.LanguageDialogWindow;
    if (dialog == kNoWindow || walked) return false;
    walked = 1;
    for (int y = 0; y < 320; y += 4) {
      for (int x = 0; x < 240; x += 4) {
        Explain(x, y - 26);
        if (IsInfoTipShown()) {
          ++shown;
          EXPECT_TRUE(OnScreen(TipRect())) << x << "," << y;
          if (Tip() == Ui(10147)) listExplained = true;
        }
        CloseInfoTip();
        EndWhatsThisMode();
      }
    }
    PostWindowMessage(dialog, MsgCommand, IDCANCEL, 0);
    return true;
  };
  Start();
  Run("command 110\n");
  EXPECT_EQ(walked, 1);
  EXPECT_GT(shown, 100);
  EXPECT_TRUE(listExplained);
}

}  // namespace
