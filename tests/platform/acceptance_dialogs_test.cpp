// Dialog pieces the game's own dialogs lean on that the other control tests
// leave out: owner-drawn statics, group boxes, hidden controls, and report
// lists that never scroll.
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "tests/platform/ui_fixture.h"

namespace {

class AcceptanceDialogsTest : public UiTest {};

}  // namespace

TEST_F(AcceptanceDialogsTest, OwnerDrawnStaticAsksItsParentToDraw) {
  std::vector<OwnerDrawItem> drawn;
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t* r) {
    if (m != MsgOwnerDraw) return false;
    drawn.push_back(*ParamRecord<OwnerDrawItem>(l));
    *r = 1;
    return true;
  };
  WindowHandle d = MakeDialog({Control(kStaticClass, 2021, u"", 5, 5, 60, 20, StaticOwnerDraw)});
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().Kind, OwnerDrawStatic);
  EXPECT_EQ(drawn.back().ControlId, 2021);
  EXPECT_EQ(drawn.back().Control, GetDialogItem(d, 2021));
  EXPECT_EQ(RectWidth(drawn.back().ItemRect), RectWidth(GetClientRect(GetDialogItem(d, 2021))));
}

TEST_F(AcceptanceDialogsTest, GroupBoxTakesNoTapAndNoFocus) {
  WindowHandle d = MakeDialog({Control(kButtonClass, 40, u"Buttons", 5, 5, 120, 60, ButtonGroupBox),
                               Control(kEditClass, 41, u"", 5, 80, 60, 12, StyleTabStop)});
  WindowHandle edit = GetDialogItem(d, 41);
  SetFocusWindow(edit);
  Tap(GetDialogItem(d, 40));
  EXPECT_TRUE(EventsOf(MsgCommand, 40).empty());
  EXPECT_EQ(GetFocusWindow(), edit);
}

TEST_F(AcceptanceDialogsTest, HiddenControlsStayHiddenUntilShownAndTabSkipsThem) {
  DialogControlTemplate hidden = Control(kButtonClass, 1000, u"Second", 5, 25, 60, 14, StyleTabStop);
  hidden.Style &= ~StyleVisible;
  WindowHandle d = MakeDialog({Control(kButtonClass, 2023, u"First", 5, 5, 60, 14, StyleTabStop), hidden,
                               Control(kEditClass, 30, u"", 5, 45, 60, 12, StyleTabStop)});
  WindowHandle second = GetDialogItem(d, 1000);
  ASSERT_NE(second, kNoWindow);  // a hidden control is made all the same
  EXPECT_FALSE(IsWindowShown(second));
  SetFocusWindow(GetDialogItem(d, 2023));
  Key(KeyTab);
  EXPECT_EQ(GetFocusWindow(), GetDialogItem(d, 30));
  ShowWindowRecord(second, true);
  SetFocusWindow(GetDialogItem(d, 2023));
  Key(KeyTab);
  EXPECT_EQ(GetFocusWindow(), second);
}

TEST_F(AcceptanceDialogsTest, NoScrollListViewKeepsItsFullWidth) {
  struct Case {
    uint32_t Style;
    bool FullWidth;
  };
  const Case cases[] = {{ListViewReport, false}, {ListViewReport | ListViewNoScroll, true}};
  for (const Case& c : cases) {
    WindowHandle d = MakeDialog({Control(kListViewClass, 2323, u"", 0, 0, 160, 60, c.Style)});
    WindowHandle list = GetDialogItem(d, 2323);
    ListViewAddColumn(list, 0, ColumnLeft, 100, u"Hand");
    for (int i = 0; i < 40; ++i) ListViewAddRow(list, i, u"hand", 0, i);
    Drain();
    Rect r;
    ASSERT_TRUE(SendWindowMessage(list, ListViewGetItemRect, 0, RecordParam(&r)));
    EXPECT_EQ(r.Right == RectWidth(GetClientRect(list)), c.FullWidth) << c.Style;
    DestroyWindowRecord(d);
  }
}
