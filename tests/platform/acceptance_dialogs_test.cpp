// Dialog pieces the game's own dialogs lean on that the other control tests
// leave out: owner-drawn statics, group boxes, hidden controls, and report
// lists that never scroll.
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "tests/platform/ui_fixture.h"

namespace {

// Adds nothing to UiTest; it gives these tests their own suite name while they use its dialog, tap
// and key helpers.
class AcceptanceDialogsTest : public UiTest {};

}  // namespace

TEST_F(AcceptanceDialogsTest, OwnerDrawnStaticAsksItsParentToDraw) {
  std::vector<OwnerDrawItem> drawn;
  // Returning false passes other messages on, so the dialog otherwise behaves as usual. The hook
  // must be in place before MakeDialog, because the test expects a draw request by the time that
  // returns.
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t* r) {
    if (m != MsgOwnerDraw) return false;
    // The record is copied because the checks read it after the message has been handled.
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
  // Focus starts on the edit so that a group box that took it would be noticed; with no focus at
  // all the last check would prove little.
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
  // Tab order follows the template order 2023, 1000, 30. From 2023, Tab lands on 30 while 1000 is
  // hidden and on 1000 once it is shown.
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
    // Forty rows are far more than a list 60 units high can show, so the plain report list needs
    // room for scrolling and its rows end short of the client width.
    for (int i = 0; i < 40; ++i) ListViewAddRow(list, i, u"hand", 0, i);
    Drain();
    Rect r;
    ASSERT_TRUE(SendWindowMessage(list, ListViewGetItemRect, 0, RecordParam(&r)));
    // Compares the row's right edge with the client width; the style is printed on failure to tell
    // which case it was.
    EXPECT_EQ(r.Right == RectWidth(GetClientRect(list)), c.FullWidth) << c.Style;
    // Each case removes its dialog so the next one starts without it on the screen.
    DestroyWindowRecord(d);
  }
}

TEST_F(AcceptanceDialogsTest, ListViewColumnsKeepWidthsAlignTheirTextAndReportHeaderTaps) {
  WindowHandle d = MakeDialog({Control(kListViewClass, 1022, u"", 0, 0, 160, 60, ListViewReport)});
  WindowHandle list = GetDialogItem(d, 1022);
  ListViewAddColumn(list, 0, ColumnLeft, 80, u"Name");
  ListViewAddColumn(list, 1, ColumnRight, 80, u"Points");
  // A single letter keeps the text well inside half a column, which the ink counts below rely on.
  ListViewAddRow(list, 0, u"W", 0, 0);
  ListViewSetCellText(list, 0, 1, u"W");
  EXPECT_EQ(SendWindowMessage(list, ListViewGetColumnWidth, 1, 0), 80);
  // After this, column 0 covers x 0 to 70 and column 1 covers 70 to 150; the ranges measured below
  // and the header tap follow from that.
  SendWindowMessage(list, ListViewSetColumnWidth, 0, 70);
  EXPECT_EQ(SendWindowMessage(list, ListViewGetColumnWidth, 0, 0), 70);
  EXPECT_EQ(SendWindowMessage(list, ListViewGetColumnWidth, 5, 0), 0);  // no such column
  // The pixels are read from the screen surface, so pending messages are handled and the screen
  // composed before any are looked at.
  Drain();
  ComposeScreen();
  // Ink of the row in each half of each column: the left column's text sits
  // at its left, the right-aligned column's at its right.
  Rect row;
  ASSERT_TRUE(SendWindowMessage(list, ListViewGetItemRect, 0, RecordParam(&row)));
  Rect screen = GetWindowScreenRect(list);
  const Surface* s = GetScreenSurface();
  // The background colour is sampled one pixel in from the list's left edge and the row's top. Row
  // coordinates are relative to the list, so its screen position is added: pixel (x, y) lies at y
  // * kScreenWidth + x.
  uint32_t paper = s->Pixels[static_cast<size_t>(screen.Top + row.Top + 1) * kScreenWidth + screen.Left + 1];
  auto ink = [&](int from, int to) {
    int n = 0;
    for (int y = row.Top; y < row.Bottom; ++y)
      for (int x = from; x < to; ++x)
        if (s->Pixels[static_cast<size_t>(screen.Top + y) * kScreenWidth + screen.Left + x] != paper) ++n;
    return n;
  };
  EXPECT_GT(ink(0, 35), 0);
  EXPECT_EQ(ink(35, 70), 0);
  // The range starts at 71 and the next ends at 149, which leaves out a pixel at each edge of
  // column 1.
  EXPECT_EQ(ink(71, 110), 0);
  EXPECT_GT(ink(110, 149), 0);
  // A tap on a header reports its column.
  int column = -1;
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t*) {
    // The code is checked through the common header before the record is read as a list-view
    // notification.
    if (m == MsgNotify && ParamRecord<NotifyHeader>(l)->Code == ListViewNotifyColumnClick)
      column = ParamRecord<NotifyListView>(l)->SubItem;
    return false;
  };
  // x = 100 falls in column 1, which spans 70 to 150, and half the header height keeps the tap off
  // the rows.
  TapAt(list, 100, kListViewHeaderHeight / 2);
  EXPECT_EQ(column, 1);
}
