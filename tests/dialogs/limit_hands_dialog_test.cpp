// The limit-hands dialog on the headless screen: the marks of the rule
// string, the focused hand's name and tiles, and when double taps and OK
// may change the rules.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/limit_hands_dialog.h"
#include "dialogs/list_views.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "tests/dialogs/english_dialogs.h"

namespace {

// Fixture that opens the real dialog and works it by messages, taps and keys. Tests read the
// outcome in two places: the row images show the marks being edited, and Enabled gives the rule
// string, which changes when OK accepts the edit.
class LimitHandsDialogTest : public EnglishDialogsTest {
 protected:
  void SetUp() override {
    EnglishDialogsTest::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no dialog is opened
    // without its tile pictures.
    ASSERT_TRUE(LoadTileSheet());
  }
  void TearDown() override {
    ReleaseAllSlots();
    EnglishDialogsTest::TearDown();
  }
  WindowHandle Open(int editable) {
    WindowHandle dialog = OpenLimitHandsDialog(kNoWindow, editable);
    // EXPECT is used because a fatal ASSERT needs a function that returns void, and this one
    // returns the handle.
    EXPECT_NE(dialog, kNoWindow);
    Pump();
    return dialog;
  }
  static WindowHandle List(WindowHandle dialog) { return GetDialogItem(dialog, LimitHandsList); }
  // Two taps on a row within the double-tap time.
  void DoubleTap(WindowHandle dialog, int row) {
    Rect r{};
    // Scrolling moves the rows, so the row is brought into view first and its rectangle is read
    // afterwards; a rectangle taken earlier would put the taps in the wrong place.
    SendWindowMessage(List(dialog), ListViewEnsureVisible, static_cast<uintptr_t>(row), 0);
    Pump();
    SendWindowMessage(List(dialog), ListViewGetItemRect, static_cast<uintptr_t>(row), reinterpret_cast<intptr_t>(&r));
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    TapAt(List(dialog), x, y);
    TapAt(List(dialog), x, y);
  }
  static std::u16string Enabled() { return std::u16string(TextView(Settings.Rules.LimitHandEnabled)); }
};

TEST_F(LimitHandsDialogTest, MarksFollowTheRulesAndTheFocusedHandIsShown) {
  TextCopy(Settings.Rules.LimitHandEnabled, u"11011111110000000000");
  WindowHandle dialog = Open(1);
  ASSERT_EQ(ListViewRowCount(List(dialog)), 20);
  // The expected images repeat the rule string: rows 0 to 9 are marked except row 2, and the rest
  // are clear.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GetListItemImage(List(dialog), i), i < 10 && i != 2 ? 1 : 0) << i;
  EXPECT_EQ(LimitHands.ShownLimitHand, 0);
  EXPECT_EQ(DialogItemText(dialog, LimitHandsName), u"Thirteen Orphans");
  EXPECT_TRUE(IsWindowShown(GetDialogItem(dialog, LimitHandsEditNote)));
  EXPECT_EQ(GetWindowFrame(List(dialog)).Top, 95);
  Screenshot("limit_hands");
  // Selecting a row must be enough to change the shown hand, without a tap or a double tap.
  ListViewSelectRow(List(dialog), 5);
  Pump();
  EXPECT_EQ(LimitHands.ShownLimitHand, 5);
  EXPECT_EQ(DialogItemText(dialog, LimitHandsName), u"Three Great Dragons");
  Screenshot("limit_hands_row_5");
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDCANCEL, 0), 0);
}

TEST_F(LimitHandsDialogTest, SwitchingSevenPairsOffAndOkRewritesTheRule) {
  TextCopy(Settings.Rules.LimitHandEnabled, u"11111111111111111111");
  WindowHandle dialog = Open(1);
  ListViewSelectRow(List(dialog), 15);
  Pump();
  // The rule starts with 20 ones, so the double tap on row 15 turns its mark off.
  DoubleTap(dialog, 15);
  EXPECT_EQ(GetListItemImage(List(dialog), 15), 0);
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDOK, 0), 0);
  EXPECT_FALSE(IsWindowAlive(dialog));
  // The rewritten string has 15 ones, the zero at index 15 and four more ones.
  EXPECT_EQ(Enabled(), u"11111111111111101111");
}

TEST_F(LimitHandsDialogTest, CancelAfterTogglingKeepsTheRule) {
  TextCopy(Settings.Rules.LimitHandEnabled, u"00000000000000000000");
  WindowHandle dialog = Open(1);
  DoubleTap(dialog, 0);
  // The mark did change in the list, which proves that the unchanged rule below is due to Cancel
  // and not to a missed double tap.
  EXPECT_EQ(GetListItemImage(List(dialog), 0), 1);
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDCANCEL, 0), 0);
  EXPECT_EQ(Enabled(), u"00000000000000000000");
}

TEST_F(LimitHandsDialogTest, WithoutEditingDoubleTapsAndOkChangeNothing) {
  struct Case {
    const char* Name;
    int Editable;
    int NoGame;
  };
  // Either condition alone locks the dialog: the caller did not allow editing, or a game is in
  // progress. The first case keeps NoGame at 1 and the second keeps Editable at 1, so each lock is
  // tested by itself.
  for (const Case& c : {Case{"a built-in preset", 0, 1}, Case{"during a game", 1, 0}}) {
    SCOPED_TRACE(c.Name);
    Game.NoGameInProgress = c.NoGame;
    TextCopy(Settings.Rules.LimitHandEnabled, u"10101010101010101010");
    WindowHandle dialog = Open(c.Editable);
    EXPECT_FALSE(IsWindowShown(GetDialogItem(dialog, LimitHandsEditNote)));
    // Row 1 is '0' in the rule, so a double tap that got through would set its image to 1.
    DoubleTap(dialog, 1);
    EXPECT_EQ(GetListItemImage(List(dialog), 1), 0);
    SetFocusWindow(List(dialog));
    // Enter with the focus on the list closes the dialog, and the rule must come out of it
    // unchanged.
    Key(KeyEnter);
    EXPECT_FALSE(IsWindowAlive(dialog));
    EXPECT_EQ(Enabled(), u"10101010101010101010");
  }
}

}  // namespace
