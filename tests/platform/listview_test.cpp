// The report list view driven by pen and keys: on-demand texts, sorting by
// callback, taps, double taps and Enter, single selection, scrolling, bad
// rows and columns, child list views.
#include <gtest/gtest.h>

#include "platform/listview.h"
#include "platform/text.h"
#include "tests/platform/ui_fixture.h"

namespace {

// Drives a report list inside a dialog and checks both what the list answers and which
// notifications the dialog records. MakeList comes first in a test that uses Dialog or List: it
// installs the text hook, builds the control and lets it paint. Row i carries the parameter 100 +
// i, so a row can still be told apart after sorting has changed its index. TapRow turns a row
// number into pen input, and ListEvents picks out one kind of notification from those recorded.
// The owner-drawn test builds its own pair of lists instead.
class ListViewTest : public UiTest {
 protected:
  WindowHandle Dialog = kNoWindow;
  WindowHandle List = kNoWindow;
  std::vector<int> Asked;  // rows whose text was asked for

  void MakeList(uint32_t style, int rows) {
    // The hook is set before the dialog exists, so the first paint already finds it. Its answer
    // travels back in the record's text buffer, which is why it returns false even after supplying
    // a text.
    Dialogs.Hook = [this](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t*) {
      if (m != MsgNotify) return false;
      auto* h = ParamRecord<NotifyHeader>(l);
      if (h->Code != ListViewNotifyGetText) return false;
      auto* t = ParamRecord<NotifyListViewText>(l);
      Asked.push_back(t->Item.Item);
      // The text is built from the parameter, not the row index: row 7, column 1 gives "row
      // 107.1", and the text follows its row through a sort.
      std::u16string text = u"row " + AsciiToUtf16(std::to_string(t->Item.Param)) + u"." +
                            AsciiToUtf16(std::to_string(t->Item.SubItem));
      TextCopy(t->Item.Text, t->Item.TextCap, text);
      return false;
    };
    Dialog = MakeDialog({Control(kListViewClass, 1016, u"", 0, 0, 160, 100, style | StyleTabStop)});
    List = GetDialogItem(Dialog, 1016);
    ListViewAddColumn(List, 0, ColumnLeft, 100, u"Name");
    ListViewAddColumn(List, 1, ColumnRight, 60, u"Points");
    // Each row is added with the callback marker in place of a text, so its first cell has to be
    // asked for through the hook.
    for (int i = 0; i < rows; ++i) ListViewAddRow(List, i, kListViewTextCallback, 0, 100 + i);
    // Painting happens here, so Asked is already filled when the test body goes on.
    Drain();
  }
  // Taps the middle of a row's first cell.
  void TapRow(int row) {
    Rect r;
    // A failed ASSERT leaves only this helper; the calling test carries on without the tap.
    ASSERT_TRUE(SendWindowMessage(List, ListViewGetItemRect, static_cast<uintptr_t>(row), RecordParam(&r)));
    TapAt(List, r.Left + 10, (r.Top + r.Bottom) / 2);
  }
  std::vector<DialogEvent> ListEvents(int code) const {
    std::vector<DialogEvent> out;
    for (auto& e : EventsOf(MsgNotify, 1016))
      if (e.Notify == code) out.push_back(e);
    return out;
  }
};

int ByParamDescending(intptr_t a, intptr_t b, intptr_t sortParam) {
  // With sortParam 1, comparing 100 with 104 gives 4, a positive result that puts 100 after 104. A
  // sortParam of -1 would turn the order round.
  return sortParam * static_cast<int>(b - a);
}

}  // namespace

TEST_F(ListViewTest, AsksForRowTextsOnDemand) {
  MakeList(ListViewReport | ListViewSingleSelect, 50);
  EXPECT_FALSE(Asked.empty());  // painting asked for the visible rows only
  // Fifty rows exist, yet the highest index asked for stays below 10.
  EXPECT_LT(*std::max_element(Asked.begin(), Asked.end()), 10);
  EXPECT_EQ(ListViewCellText(List, 7, 1), u"row 107.1");
  // A stored text replaces the callback for this one cell, which would otherwise read "row 107.0".
  ListViewSetCellText(List, 7, 0, u"fixed");
  EXPECT_EQ(ListViewCellText(List, 7, 0), u"fixed");
}

TEST_F(ListViewTest, SortsByItsCallback) {
  MakeList(ListViewReport, 5);
  ListViewSelectRow(List, 0);
  // The 1 reaches the comparison as sortParam; the function itself goes in the last argument.
  ASSERT_TRUE(SendWindowMessage(List, ListViewSortItems, 1, reinterpret_cast<intptr_t>(&ByParamDescending)));
  std::vector<intptr_t> params;
  for (int i = 0; i < ListViewRowCount(List); ++i) params.push_back(ListViewRowParam(List, i));
  EXPECT_EQ(params, (std::vector<intptr_t>{104, 103, 102, 101, 100}));
  // Row 0 held parameter 100, which descending order puts last, at index 4.
  EXPECT_EQ(ListViewSelectedRow(List), 4);  // the selection moves with its row
  EXPECT_EQ(ListViewCellText(List, 0, 0), u"row 104.0");
}

TEST_F(ListViewTest, ReportsTapsDoubleTapsAndEnter) {
  MakeList(ListViewReport | ListViewSingleSelect, 5);
  TapRow(2);
  EXPECT_EQ(ListViewSelectedRow(List), 2);
  ASSERT_EQ(ListEvents(ListViewNotifyClick).size(), 1u);
  EXPECT_EQ(ListEvents(ListViewNotifyClick)[0].Item, 2);
  EXPECT_FALSE(ListEvents(ListViewNotifyItemChanged).empty());
  // The virtual clock has not been advanced since the first tap, so this one pairs with it as a
  // double tap.
  TapRow(2);
  ASSERT_EQ(ListEvents(ListViewNotifyDoubleClick).size(), 1u);
  EXPECT_EQ(ListEvents(ListViewNotifyDoubleClick)[0].Item, 2);
  // A tap much later is a tap again.
  AdvanceVirtualClock(2000);
  TapRow(2);
  // The log is not cleared in between: the first tap and this one make two, and the double tap
  // added no click of its own.
  EXPECT_EQ(ListEvents(ListViewNotifyClick).size(), 2u);
  Key(KeyDown);
  EXPECT_EQ(ListViewSelectedRow(List), 3);
  Key(KeyEnter);
  EXPECT_EQ(ListEvents(ListViewNotifyReturn).size(), 1u);
  EXPECT_TRUE(EventsOf(MsgCommand, IDOK).empty());  // Enter in a list is the list's
}

TEST_F(ListViewTest, OneSelectedRowAtATimeAndRefusedChanges) {
  MakeList(ListViewReport | ListViewSingleSelect, 5);
  ListViewSelectRow(List, 1);
  ListViewSelectRow(List, 3);
  EXPECT_EQ(SendWindowMessage(List, ListViewGetItemState, 1, ItemSelectedState), 0);
  // Starting from -1 puts the search before the first row, so row 0 would be considered too.
  EXPECT_EQ(SendWindowMessage(List, ListViewGetNextItem, static_cast<uintptr_t>(-1), NextFocused), 3);
  // The earlier hook is kept and called for everything else, because the rows still need their
  // texts from it.
  auto chain = Dialogs.Hook;
  Dialogs.Hook = [&](WindowHandle d, uint32_t m, uintptr_t w, intptr_t l, intptr_t* r) {
    // Setting the result to 1 and returning true refuses the change, so the tap on row 0 leaves
    // row 3 selected.
    if (m == MsgNotify && ParamRecord<NotifyHeader>(l)->Code == ListViewNotifyItemChanging) {
      *r = 1;
      return true;
    }
    return chain(d, m, w, l, r);
  };
  TapRow(0);
  EXPECT_EQ(ListViewSelectedRow(List), 3);
}

TEST_F(ListViewTest, RowsAndColumnsThatDoNotExistAnswerNothing) {
  // Valid rows are 0 to 2 and valid columns 0 and 1, so the reads below include the nearest
  // indexes outside both ranges.
  MakeList(ListViewReport, 3);
  EXPECT_EQ(ListViewCellText(List, 3, 0), u"");
  EXPECT_EQ(ListViewCellText(List, -1, 0), u"");
  EXPECT_EQ(ListViewCellText(List, 0, 2), u"");
  EXPECT_FALSE(ListViewSetCellText(List, 9, 0, u"x"));
  EXPECT_FALSE(ListViewSetCellText(List, 0, 5, u"x"));
  // Real rows carry 100 to 102 here, so 0 cannot be mistaken for one of them.
  EXPECT_EQ(ListViewRowParam(List, 7), 0);
  ListViewItem item;
  item.Mask = ItemText | ItemParam;
  item.Item = 0;
  // Row 0 exists, so it is the column alone that makes this request fail.
  item.SubItem = 9;
  EXPECT_EQ(SendWindowMessage(List, ListViewGetItem, 0, RecordParam(&item)), 0);
  EXPECT_EQ(SendWindowMessage(List, ListViewDeleteItem, 7, 0), 0);
  EXPECT_EQ(SendWindowMessage(List, ListViewEnsureVisible, 7, 0), 0);
  EXPECT_EQ(SendWindowMessage(List, ListViewGetItemState, 7, ItemSelectedState), 0);
  EXPECT_FALSE(ListViewSelectRow(List, 7));
  Rect r;
  EXPECT_EQ(SendWindowMessage(List, ListViewGetItemRect, 7, RecordParam(&r)), 0);
  EXPECT_EQ(ListViewRowCount(List), 3);
  // A tap below the last row selects nothing.
  TapAt(List, 10, RectHeight(GetClientRect(List)) - 3);
  EXPECT_EQ(ListViewSelectedRow(List), -1);
}

TEST_F(ListViewTest, ScrollsByPixelsAndKeepsARowInView) {
  MakeList(ListViewReport | ListViewNoColumnHeader, 50);
  EXPECT_EQ(ListViewTopRow(List), 0);
  // Five whole rows and 3 pixels are scrolled away; row 5 is partly cut but still counts as the
  // top row.
  SendWindowMessage(List, ListViewScroll, 0, kListViewRowHeight * 5 + 3);
  EXPECT_EQ(ListViewTopRow(List), 5);
  SendWindowMessage(List, ListViewEnsureVisible, 40, 0);
  int top = ListViewTopRow(List);
  int page = static_cast<int>(SendWindowMessage(List, ListViewGetCountPerPage, 0, 0));
  EXPECT_LE(top, 40);
  EXPECT_GE(top + page, 40);
  // Distances far beyond either end are cut to the scroll range, so the list stops at its first or
  // last row.
  SendWindowMessage(List, ListViewScroll, 0, -100000);
  EXPECT_EQ(ListViewTopRow(List), 0);
  SendWindowMessage(List, ListViewScroll, 0, 100000);
  Rect last;
  ASSERT_TRUE(SendWindowMessage(List, ListViewGetItemRect, 49, RecordParam(&last)));
  EXPECT_EQ(last.Bottom, RectHeight(GetClientRect(List)));  // the last row ends at the foot
}

TEST_F(ListViewTest, OwnerDrawnRowsAndChildListViews) {
  std::vector<int> drawn;
  Dialogs.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t*) {
    if (m == MsgOwnerDraw) drawn.push_back(ParamRecord<OwnerDrawItem>(l)->ItemIndex);
    return false;
  };
  WindowHandle d = MakeDialog({Control(kListViewClass, 1023, u"", 0, 0, 160, 80, ListViewReport)});
  WindowHandle main = GetDialogItem(d, 1023);
  WindowCreateInfo info;
  info.ClassName = kListViewClass;
  info.Style = StyleChild | StyleVisible | ListViewReport | ListViewOwnerDrawFixed | ListViewNoColumnHeader;
  info.X = 0, info.Y = 19, info.Width = 85, info.Height = 60;
  // The parent is the other list, not the dialog, so the child's messages have to pass through
  // that list to be seen by the hook.
  info.Parent = main;
  info.Id = 1024;
  WindowHandle names = CreateWindowRecord(info);
  ASSERT_NE(names, kNoWindow);
  ListViewAddColumn(names, 0, ColumnLeft, 85, u"");
  for (int i = 0; i < 4; ++i) ListViewAddRow(names, i, kListViewTextCallback, 0, i);
  Drain();
  // The exact comparison also demands that each row is drawn once and in order.
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));  // the child's drawing reaches the dialog
  // Without a column header row 0 starts at the top, so one row height plus 4 lands in row 1.
  TapAt(names, 10, kListViewRowHeight + 4);
  ASSERT_FALSE(EventsOf(MsgNotify, 1024).empty());
  EXPECT_EQ(ListViewSelectedRow(names), 1);
}

TEST_F(ListViewTest, StateImagesAndItemValues) {
  MakeList(ListViewReport, 3);
  ListViewItem item;
  item.Mask = ItemState;
  item.Item = 1;
  item.State = StateImageBits(2);
  // The mask limits the change to the state image bits; the same mask reads them back below.
  item.StateMask = ItemStateImageMask;
  ASSERT_TRUE(SendWindowMessage(List, ListViewSetItem, 0, RecordParam(&item)));
  EXPECT_EQ(StateImageOf(static_cast<uint32_t>(SendWindowMessage(List, ListViewGetItemState, 1, ItemStateImageMask))), 2);
  EXPECT_EQ(SendWindowMessage(List, ListViewFindParam, 0, 102), 2);
  // Not found is -1 because 0 is a valid row index.
  EXPECT_EQ(SendWindowMessage(List, ListViewFindParam, 0, 999), -1);
}
