// The rules dialog on the headless screen: the rules page and its
// scrolling, the scoring lists under plain and fan-count scoring, and the
// page, list and row kept from one opening to the next.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/rules_dialog.h"
#include "engine/settings_record.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "tests/dialogs/english_dialogs.h"

namespace {

// Opens the rules dialog and works it by scroll messages, button commands, row selections and a
// key press, then reads its windows. RulesMemory is shared state that outlives a dialog: it picks
// the page and list shown at opening and takes up what is selected while the dialog is open. Tests
// therefore set RulesMemory and the rules before Open(), and pump messages after each action
// before they look at the result.
class RulesDialogTest : public EnglishDialogsTest {
 protected:
  void SetUp() override {
    EnglishDialogsTest::SetUp();
    ASSERT_TRUE(LoadTileSheet());
    // The memory is kept from one opening to the next, so without this a test would start on the
    // page and row left by the one before.
    RulesMemory = RulesDialogMemory();
  }
  void TearDown() override {
    // A test may have closed the dialog itself, as the one for Enter does, so the handle alone
    // does not show that there is something to close.
    if (Dialog != kNoWindow && IsWindowAlive(Dialog)) CloseRulesDialog();
    ReleaseAllSlots();
    EnglishDialogsTest::TearDown();
  }
  void Open() {
    Dialog = OpenRulesDialog();
    ASSERT_NE(Dialog, kNoWindow);
    Pump();
  }
  int ScrollPos() { return static_cast<int>(SendDialogItemMessage(Dialog, RulesScrollBar, ScrollGetPos, 0, 0)); }
  void Scroll(uint32_t code) {
    // The scroll code goes in the low half of the parameter and the thumb position, always 0 here,
    // in the high half; the helper therefore suits line and page steps, not thumb moves.
    SendWindowMessage(Dialog, MsgVScroll, MakeParam(code, 0), 0);
    Pump();
  }
  WindowHandle List(int id) { return GetDialogItem(Dialog, id); }
  WindowHandle Dialog = kNoWindow;
};

TEST_F(RulesDialogTest, TheRulesPageScrollsWithinItsLength) {
  Open();
  // Zero stands for the rules page; the scoring lists count from 1.
  EXPECT_EQ(GetActiveScoringList(), 0);
  EXPECT_TRUE(IsWindowShown(GetDialogItem(Dialog, RulesScrollBar)));
  EXPECT_FALSE(IsWindowShown(GetDialogItem(Dialog, RulesListCombo)));
  EXPECT_EQ(FakeCallArgs("ShowDialogMenuBar").front(), "2");
  Screenshot("rules_page");
  Scroll(ScrollLineUp);
  EXPECT_EQ(ScrollPos(), 0);
  Scroll(ScrollLineDown);
  EXPECT_EQ(ScrollPos(), 13);
  // Twenty pages are meant to overshoot the end, so the position has to stop at the last one, Max
  // less the visible Page.
  for (int i = 0; i < 20; ++i) Scroll(ScrollPageDown);
  ScrollInfo info;
  SendDialogItemMessage(Dialog, RulesScrollBar, ScrollGetInfo, 0, reinterpret_cast<intptr_t>(&info));
  EXPECT_EQ(ScrollPos(), info.Max - info.Page);
  EXPECT_GT(ScrollPos(), 0);
  Screenshot("rules_page_end");
}

TEST_F(RulesDialogTest, TheScoringPageShowsTheRowsExplanationAndTiles) {
  RulesMemory.ScoringPageShown = 1;
  Open();
  EXPECT_EQ(GetActiveScoringList(), 1);
  WindowHandle combo = GetDialogItem(Dialog, RulesListCombo);
  EXPECT_EQ(ListCount(combo), 3);
  WindowHandle points = List(RulesPointsList);
  EXPECT_TRUE(IsWindowShown(points));
  EXPECT_EQ(ListViewCellText(points, 0, 0), u"Pung of 2-8 in bamboos");
  EXPECT_EQ(ListViewCellText(points, 0, 1), u"2/4 pts");
  EXPECT_EQ(RulesMemory.RulesListSelection, 0);
  EXPECT_EQ(DialogItemText(Dialog, RulesExplanation), u"An exposed pung of simples scores 2 points, a concealed one 4.");
  Screenshot("rules_scoring_points");
  SendWindowMessage(Dialog, MsgCommand, MakeParam(RulesNextList, ButtonClicked), 0);
  Pump();
  // This number counts the lists from 1 and the combo counts from 0, so list 2, the doubles, is
  // combo row 1.
  EXPECT_EQ(GetActiveScoringList(), 2);
  EXPECT_EQ(ListSelection(combo), 1);
  Screenshot("rules_scoring_doubles");
  // The page, list and row are kept for the next opening.
  ListViewSelectRow(List(RulesDoublesList), 3);
  Pump();
  // RulesMemory is not reset between closing and opening. Open() also replaces the handle, so the
  // checks below read the new window.
  CloseRulesDialog();
  Open();
  EXPECT_EQ(GetActiveScoringList(), 2);
  EXPECT_EQ(ListViewSelectedRow(List(RulesDoublesList)), 3);
}

TEST_F(RulesDialogTest, FanCountScoringOffersTwoListsStartingWithTheDoubles) {
  Settings.Rules.PayToWinnerOnly = 2;
  RulesMemory.ScoringPageShown = 1;
  Open();
  WindowHandle combo = GetDialogItem(Dialog, RulesListCombo);
  ASSERT_EQ(ListCount(combo), 2);
  EXPECT_EQ(ListText(combo, 0), u"Fan points");
  // The points list is left out, so the doubles come first: combo row 0, but still list number 2.
  // No list precedes it, hence the disabled button.
  EXPECT_EQ(GetActiveScoringList(), 2);
  EXPECT_EQ(ListViewCellText(List(RulesDoublesList), 0, 1), u"1 pt");
  EXPECT_FALSE(IsWindowEnabled(GetDialogItem(Dialog, RulesPreviousList)));
  Screenshot("rules_scoring_fan");
}

TEST_F(RulesDialogTest, NoLimitHandsGiveAnEmptyListAndNoSelection) {
  TextCopy(Settings.Rules.LimitHandEnabled, u"00000000000000000000");
  RulesMemory.ScoringPageShown = 1;
  // The memory counts the lists from 0, so 2 is the limit hands here, while GetActiveScoringList()
  // gives 2 for the doubles.
  RulesMemory.ActiveScoringList = 2;
  Open();
  EXPECT_EQ(ListViewRowCount(List(RulesLimitList)), 0);
  // With no rows there is nothing to select: the selection is -1 and the explanation stays empty.
  EXPECT_EQ(RulesMemory.RulesListSelection, -1);
  EXPECT_EQ(DialogItemText(Dialog, RulesExplanation), u"");
  EXPECT_FALSE(IsWindowEnabled(GetDialogItem(Dialog, RulesNextList)));
  // Left in the list goes back a list.
  SendWindowMessage(Dialog, MsgCommand, MakeParam(RulesPreviousList, ButtonClicked), 0);
  EXPECT_EQ(GetActiveScoringList(), 2);
}

TEST_F(RulesDialogTest, EnterInAListClosesTheDialog) {
  RulesMemory.ScoringPageShown = 1;
  Open();
  // The key goes to the window with the focus, so the list gets it first; this tests Enter pressed
  // in the list, not in the dialog itself.
  SetFocusWindow(List(RulesPointsList));
  Key(KeyEnter);
  Pump();
  EXPECT_FALSE(IsWindowAlive(Dialog));
}

}  // namespace
