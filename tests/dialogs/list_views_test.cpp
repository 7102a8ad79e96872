// The list-view layouts of the dialogs and the row helpers they share: every
// list id's columns, headers, images and rows, ids the table does not hold,
// texts from a language module that are too long or malformed, and the row
// operations on empty and selected lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_helpers.h"
#include "dialogs/list_views.h"
#include "engine/settings_record.h"
#include "platform/control_images.h"
#include "platform/device_files.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// The dialog answers every on-request cell with "r<row>c<column>".
bool AnswerCellText(WindowHandle, uint32_t message, uintptr_t, intptr_t lParam, intptr_t*) {
  if (message != MsgNotify) return false;
  // The header is read first because its code tells which record lParam points to; the larger text
  // record may be used only once the code is known.
  auto* h = ParamRecord<NotifyHeader>(lParam);
  if (h->Code != ListViewNotifyGetText) return false;
  auto* t = ParamRecord<NotifyListViewText>(lParam);
  std::u16string text = u"r" + AsciiToUtf16(std::to_string(t->Item.Item)) + u"c" +
                        AsciiToUtf16(std::to_string(t->Item.SubItem)) + u" and a long tail of text";
  // The copy is bounded by the capacity that came with the request, since the buffer belongs to
  // the asker and the answer is deliberately long.
  TextCopy(t->Item.Text, t->Item.TextCap, text);
  return true;
}

// Fixture that puts one list view into a dialog. MakeList gives a bare list, FillList adds columns
// and rows through the helpers under test, and the small query methods read the result back by
// window messages. Dialog and List hold the latest list, so a test that makes several destroys the
// dialog before it makes the next.
class ListViewsTest : public DialogsTest {
 protected:
  WindowHandle Dialog = kNoWindow;
  WindowHandle List = kNoWindow;

  void MakeList(int id) {
    // The hook is in place before the dialog exists, so even the first request for a cell's text
    // finds an answer.
    Dialogs.Hook = AnswerCellText;
    Dialog = MakeDialog({Control(kListViewClass, id, u"", 0, 0, 160, 140, ListViewReport | ListViewSingleSelect)});
    List = GetDialogItem(Dialog, id);
    // A failure here ends MakeList but not the test that called it.
    ASSERT_NE(List, kNoWindow);
  }
  // The list as a dialog sets it up: columns, then rows.
  void FillList(int id) {
    // No images are created on this path; tests that need them call CreateListImages themselves.
    MakeList(id);
    AddListColumns(List, id);
    AddListRows(List, id);
  }
  int Columns() const { return static_cast<int>(SendWindowMessage(List, ListViewGetColumnCount, 0, 0)); }
  int Width(int column) const {
    return static_cast<int>(SendWindowMessage(List, ListViewGetColumnWidth, static_cast<uintptr_t>(column), 0));
  }
  std::u16string Cell(int row, int column = 0) const { return ListViewCellText(List, row, column); }
  // The message returns the image list as an integer, which is null when the list has none, so
  // callers check it before they count its images.
  const ImageList* Images() const {
    return reinterpret_cast<const ImageList*>(SendWindowMessage(List, ListViewGetImageList, ImageListSmall, 0));
  }
  void Select(int row) {
    ListViewItem item;
    // State and mask get the same bits, so the row becomes both selected and focused and its other
    // state bits are left alone.
    item.State = item.StateMask = ItemSelectedState | ItemFocusedState;
    SendWindowMessage(List, ListViewSetItemState, static_cast<uintptr_t>(row), RecordParam(&item));
  }
};

// What one list id must look like once images, columns and rows have been added.
struct ColumnCase {
  int Id;
  std::vector<int> Widths;
  std::string Align;  // L or R per column
  int FirstHeader;  // header of column 0 (0 none)
  int LastHeader;   // header of the last column
  int Rows;         // rows inserted (no statistics file)
  int IconCount;
};

// 1022 and 1023 both end at header 1821 although they have 11 and 9 columns, because 1023 leaves
// out 1812 and 1813. 1022 and 1025 have no rows here because theirs come from the statistics file,
// while 1023 and 1024 have four without it.
const ColumnCase kColumnCases[] = {
    {1010, {160, 60}, "LR", 0, 0, 0, 2},
    {1011, {160, 60}, "LR", 0, 0, 0, 2},
    {1012, {160, 60}, "LR", 0, 0, 0, 2},
    {1016, {22, 71, 54, 68}, "LLLR", 0, 0, 50, 0},
    {1017, {22, 71, 54, 68}, "LLLR", 0, 0, 50, 0},
    {1022, {65, 40, 60, 60, 60, 50, 60, 75, 65, 65, 65}, "LRRRRRRRRRR", 1811, 1821, 0, 0},
    {1023, {65, 40, 60, 60, 60, 50, 60, 75, 65}, "LRRRRRRRR", 1811, 1821, 4, 0},
    {1024, {85}, "L", 1811, 1811, 4, 0},
    {1025, {85}, "L", 1811, 1811, 0, 0},
    {1075, {22, 140, 68}, "LLR", 0, 0, 4, 0},
    {1403, {350}, "L", 0, 0, 7, 2},
    {1405, {150, 150}, "LL", 0, 0, 5, 0},
    {1410, {210}, "L", 0, 0, 12, 2},
    {2323, {225}, "L", 0, 0, 20, 2},
};

std::vector<UiText> HeaderTexts() {
  // The strings are static, so they are still there after the function returns its list of texts.
  static const std::u16string kHeaders[] = {u"Name", u"Games", u"Hands", u"Won", u"Self", u"Lost",
                                            u"Drawn", u"Points", u"Top", u"Best", u"Average"};
  std::vector<UiText> t;
  // The ids run from 1811 for "Name" to 1811 + 10 = 1821 for "Average".
  for (int i = 0; i < 11; ++i) t.push_back({static_cast<uint32_t>(1811 + i), kHeaders[i]});
  return t;
}

bool SamePlace(const Rect& a, const Rect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

}  // namespace

TEST_F(ListViewsTest, EveryListGetsItsColumnsImagesAndRows) {
  UseLanguageTexts(HeaderTexts());
  for (const ColumnCase& c : kColumnCases) {
    SCOPED_TRACE(c.Id);
    MakeList(c.Id);
    EXPECT_EQ(CreateListImages(List, c.Id), 1);
    EXPECT_EQ(AddListColumns(List, c.Id), 1);
    EXPECT_EQ(AddListRows(List, c.Id), 1);
    // This has to be fatal: the loop below indexes the layout's columns by the expected count, and
    // a shorter list would be read past its end.
    ASSERT_EQ(Columns(), static_cast<int>(c.Widths.size()));
    const ListLayout* layout = FindListLayout(c.Id);
    ASSERT_NE(layout, nullptr);
    for (size_t i = 0; i < c.Widths.size(); ++i) {
      EXPECT_EQ(Width(static_cast<int>(i)), c.Widths[i]) << i;
      EXPECT_EQ(layout->Columns[i].Format, c.Align[i] == 'R' ? ColumnRight : ColumnLeft) << i;
    }
    EXPECT_EQ(ListViewRowCount(List), c.Rows);
    // An image list must be attached even for ids without icons; it then simply counts 0 images.
    ASSERT_NE(Images(), nullptr);
    EXPECT_EQ(ImageListCount(Images()), c.IconCount);
    EXPECT_EQ(layout->Columns.front().Header, static_cast<uint32_t>(c.FirstHeader));
    EXPECT_EQ(layout->Columns.back().Header, static_cast<uint32_t>(c.LastHeader));
    // The next round overwrites Dialog and List, so the dialog is destroyed while its handle is
    // still known.
    DestroyWindowRecord(Dialog);
  }
  // Every id in the table was found above, so equal sizes mean that no layout is left untested.
  // Adding a layout without a row in kColumnCases fails here.
  EXPECT_EQ(ListViewLayout.size(), std::size(kColumnCases));
}

TEST_F(ListViewsTest, StatisticsHeadersRunInOrder) {
  // 1811, then 1812 to 1821 for the saved statistics; 1814 on for the current game.
  const ListLayout* saved = FindListLayout(1022);
  const ListLayout* current = FindListLayout(1023);
  // Column 1 has header 1812 and column 10 has 1821.
  for (size_t i = 1; i < saved->Columns.size(); ++i) EXPECT_EQ(saved->Columns[i].Header, 1811 + i);
  // Column 1 has header 1814 and column 8 has 1821, so the step from column 0 skips two ids.
  for (size_t i = 1; i < current->Columns.size(); ++i) EXPECT_EQ(current->Columns[i].Header, 1813 + i);
}

TEST_F(ListViewsTest, OnRequestRowsCarryTheCallbackAndTheirRowNumber) {
  struct Case {
    int Id;
    int Row;
    intptr_t Param;
  };
  // The rows of 1016, 1075 and 1023 carry their own number as the parameter. Row 4 of 1405 carries
  // 0, though its text is asked for in the same way.
  const Case cases[] = {{1016, 0, 0}, {1016, 49, 49}, {1075, 3, 3}, {1023, 2, 2}, {1405, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Id);
    FillList(c.Id);
    EXPECT_EQ(ListViewRowParam(List, c.Row), c.Param);
    // The text can only have come from AnswerCellText, which shows that the row was inserted
    // without a text of its own and that the dialog was asked for the right row and column.
    EXPECT_EQ(Cell(c.Row), u"r" + AsciiToUtf16(std::to_string(c.Row)) + u"c0 and a long tail of text");
    EXPECT_EQ(GetListItemImage(List, c.Row), 0);
    DestroyWindowRecord(Dialog);
  }
}

TEST_F(ListViewsTest, AListIdWithoutALayoutInsertsNothing) {
  MakeList(1099);
  ListViewAddColumn(List, 0, ColumnLeft, 40, u"");  // what the dialog had before stays
  // An unknown id is not an error: the helpers still return 1 and just add nothing.
  EXPECT_EQ(AddListColumns(List, 1099), 1);
  EXPECT_EQ(AddListRows(List, 1099), 1);
  EXPECT_EQ(CreateListImages(List, 1099), 1);
  EXPECT_EQ(Columns(), 1);
  EXPECT_EQ(ListViewRowCount(List), 0);
  // The list still gets an image list, an empty one.
  ASSERT_NE(Images(), nullptr);
  EXPECT_EQ(ImageListCount(Images()), 0);
  EXPECT_EQ(FindListLayout(1099), nullptr);
}

TEST_F(ListViewsTest, LimitHandRowsCarryTheirNumbersByPaymentMode) {
  std::vector<UiText> texts;
  std::vector<std::u16string> names;
  // All names are made before any text takes one, because a growing vector moves its strings and
  // would invalidate whatever refers to them.
  for (int i = 0; i < 20; ++i) names.push_back(u"Hand " + AsciiToUtf16(std::to_string(i)));
  for (int i = 0; i < 20; ++i) texts.push_back({static_cast<uint32_t>(226 + i), names[static_cast<size_t>(i)]});
  texts.push_back({2015, u" (%i)"});
  UseLanguageTexts(texts);
  struct Case {
    int Pay;
    int Row;
    std::u16string Text;
  };
  // With payment mode 2, rows 3, 5 and 15 show 7, 6 and 4, so row 3 reads "Hand 3" followed by "
  // (7)". In modes 0 and 1 row 15 shows 100, and the other rows tried show a bare name.
  const Case cases[] = {
      {2, 3, u"Hand 3 (7)"}, {2, 5, u"Hand 5 (6)"}, {2, 15, u"Hand 15 (4)"}, {2, 4, u"Hand 4"},
      {0, 3, u"Hand 3"},     {0, 5, u"Hand 5"},     {0, 15, u"Hand 15 (100)"}, {1, 15, u"Hand 15 (100)"},
      {1, 0, u"Hand 0"},     {1, 19, u"Hand 19"},
  };
  for (const Case& c : cases) {
    // Mode and row make one number for the failure message: mode 2 and row 15 give 215.
    SCOPED_TRACE(c.Pay * 100 + c.Row);
    // The mode is set before FillList because the row texts depend on it when they are put
    // together.
    Settings.Rules.PayToWinnerOnly = c.Pay;
    FillList(2323);
    ASSERT_EQ(ListViewRowCount(List), 20);
    EXPECT_EQ(Cell(c.Row), c.Text);
    EXPECT_EQ(GetListItemImage(List, c.Row), 0);
    DestroyWindowRecord(Dialog);
  }
}

TEST_F(ListViewsTest, FixedRowsJoinTheirTextsAndKeepTheLiteral) {
  UseLanguageTexts({{453, u"Pair"}, {434, u"Chow"}, {1772, u"Bonus"}, {1773, u"Flower"}, {455, u"Last"},
                    {328, u"First extra"}, {2013, u"Last extra"}});
  FillList(1410);
  EXPECT_EQ(Cell(0), u"Pair");
  EXPECT_EQ(Cell(1), u"Chow");
  // No text was supplied for this row, so "Kong" has to come from the layout itself.
  EXPECT_EQ(Cell(3), u"Kong");
  // One row can join two texts, here 1772 and 1773, with a slash between them.
  EXPECT_EQ(Cell(6), u"Bonus/Flower");
  EXPECT_EQ(Cell(11), u"Last");
  EXPECT_EQ(Cell(2), u"");  // a text the module lacks is empty
  DestroyWindowRecord(Dialog);
  FillList(1403);
  EXPECT_EQ(Cell(0), u"First extra");
  EXPECT_EQ(Cell(6), u"Last extra");
}

TEST_F(ListViewsTest, TooLongOrMalformedTextsAreCutAndFormattedSafely) {
  const std::u16string longText(400, u'x');
  // Text 241 is the name of limit hand 15, as the names start at 226. That row also gets a number
  // in mode 0, so it exercises the name and the number format together.
  UseLanguageTexts({{1811, longText}, {241, longText}, {2015, u"%s%s%i%li%%"}, {1772, longText}, {1773, u"B"}});
  Settings.Rules.PayToWinnerOnly = 0;
  MakeList(1024);
  // A header of 400 characters must not stop the column from being added.
  ASSERT_EQ(AddListColumns(List, 1024), 1);
  DestroyWindowRecord(Dialog);

  FillList(2323);
  EXPECT_EQ(Cell(15), std::u16string(255, u'x'));  // the row's capacity; the number has no room
  DestroyWindowRecord(Dialog);

  UseLanguageTexts({{241, u"Hand"}, {2015, u"%s%s%i%li%%"}});
  FillList(2323);
  // "Hand" is followed by the result of the format, where "%s", "%i" and "%li" each leave nothing
  // and "%%" leaves one percent sign.
  EXPECT_EQ(Cell(15), u"Hand%");  // the number is no string: every conversion renders as nothing
  DestroyWindowRecord(Dialog);

  UseLanguageTexts({{1772, longText}, {1773, u"B"}});
  FillList(1410);
  // The first text alone fills the 255 characters, so neither the slash nor "B" finds room.
  EXPECT_EQ(Cell(6), std::u16string(255, u'x'));
}

TEST_F(ListViewsTest, SavedStatisticsRowsComeFromPresetZerosFile) {
  MakeList(1022);
  AddListColumns(List, 1022);
  AddListRows(List, 1022);
  EXPECT_EQ(Columns(), 11);
  EXPECT_EQ(ListViewRowCount(List), 0);  // no file: columns only
  DestroyWindowRecord(Dialog);

  // The 300 bytes yield three rows, which makes 100 bytes for each record.
  const std::vector<uint8_t> records(300, 0);
  Root.PutHostFile("Program Files/Zanquil/Stats/ZQSS00.DAT", std::string(records.begin(), records.end()));
  // Both lists read the same file. No columns are added this time, and the rows must still arrive
  // with their numbers.
  for (int id : {1022, 1025}) {
    MakeList(id);
    AddListRows(List, id);
    EXPECT_EQ(ListViewRowCount(List), 3) << id;
    EXPECT_EQ(ListViewRowParam(List, 2), 2);
    DestroyWindowRecord(Dialog);
  }
}

TEST_F(ListViewsTest, RowHelpersReadAndSetOneFieldEach) {
  MakeList(1403);
  UseLanguageTexts({{328, u"Concealed hand bonus"}});
  AddListColumns(List, 1403);
  AddListRows(List, 1403);
  char16_t buffer[kListItemTextCap] = {u'?'};
  GetListItemText(List, 0, 0, buffer);
  EXPECT_EQ(TextView(buffer), u"Concealed hand bonu");  // cut to 19 and the terminator
  // A missing row must empty the buffer; otherwise the text of the previous call would stay and
  // pass for an answer.
  GetListItemText(List, 99, 0, buffer);
  EXPECT_EQ(TextView(buffer), u"");
  // The list has a single column, so column 5 is missing and gives an empty text as well.
  GetListItemText(List, 0, 5, buffer);
  EXPECT_EQ(TextView(buffer), u"");

  SetListItemText(List, 1, u"Renamed");
  EXPECT_EQ(Cell(1), u"Renamed");
  SetListItemImage(List, 2, 1);
  EXPECT_EQ(GetListItemImage(List, 2), 1);
  EXPECT_EQ(GetListItemImage(List, 1), 0);
  // A missing row reads as image 0, which a caller cannot tell from an unmarked row.
  EXPECT_EQ(GetListItemImage(List, 99), 0);
  SetListItemImage(List, 99, 1);  // nothing to change

  EXPECT_EQ(IsListItemParamOne(List, 1), 0);
  ListViewItem item;
  // The mask names the parameter alone, so the row's text and image are not touched by this
  // message.
  item.Mask = ItemParam;
  item.Item = 1;
  item.Param = 1;
  SendWindowMessage(List, ListViewSetItem, 0, RecordParam(&item));
  EXPECT_EQ(IsListItemParamOne(List, 1), 1);
  EXPECT_EQ(IsListItemParamOne(List, 99), 0);
}

TEST_F(ListViewsTest, ToggleAndFindActOnTheSelectedOrFocusedRowOnly) {
  MakeList(1403);
  EXPECT_EQ(FindFocusedListItem(List), -1);  // empty list
  EXPECT_EQ(FindSelectedListItem(List), -1);
  // On an empty list there is no row to toggle, and the call must simply return.
  ToggleSelectedListItem(List);
  AddListRows(List, 1403);
  EXPECT_EQ(FindSelectedListItem(List), -1);
  ToggleSelectedListItem(List);  // no row selected: nothing changes
  for (int row = 0; row < 7; ++row) EXPECT_EQ(GetListItemImage(List, row), 0);

  Select(4);
  EXPECT_EQ(FindSelectedListItem(List), 4);
  EXPECT_EQ(FindFocusedListItem(List), 4);
  ToggleSelectedListItem(List);
  EXPECT_EQ(GetListItemImage(List, 4), 1);
  ToggleSelectedListItem(List);
  EXPECT_EQ(GetListItemImage(List, 4), 0);
  // The neighbouring row shows that the toggle stayed on the selected row.
  EXPECT_EQ(GetListItemImage(List, 3), 0);
}

TEST_F(ListViewsTest, ImageListsLiveAsLongAsTheirLists) {
  // Image lists left by earlier tests are freed first, so that the count taken next is a stable
  // baseline.
  FreeUnusedListImages();
  const int before = CountListImageLists();
  MakeList(1410);
  CreateListImages(List, 1410);
  CreateListImages(List, 1410);  // the first is replaced, not kept
  EXPECT_EQ(CountListImageLists(), before + 1);
  EXPECT_EQ(ImageListCount(Images()), 2);
  DestroyWindowRecord(Dialog);
  // The sweep runs after the window is gone, when the list's images are no longer in use, and must
  // bring the count back to the baseline.
  FreeUnusedListImages();
  EXPECT_EQ(CountListImageLists(), before);
}

TEST(DialogHelpers, DuplicateStringCopiesWithItsTerminator) {
  // The empty text matters because its copy must still be a real one-character array that holds
  // the terminator, not null.
  for (std::u16string_view text : {std::u16string_view(u""), std::u16string_view(u"East wind")}) {
    auto copy = DuplicateString(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextView(copy.get()), text);
    EXPECT_EQ(copy[text.size()], 0);
  }
}

TEST_F(ListViewsTest, DialogStyleBitChangesOnlyThatBit) {
  MakeList(1403);
  // Clearing the bit first makes the later call a real change, whatever style the dialog was
  // created with.
  const uint32_t style = GetWindowStyle(Dialog) & ~kDialogStyleBit;
  SetWindowStyle(Dialog, style);
  const Rect place = GetWindowScreenRect(Dialog);
  SetDialogStyleBit(Dialog);
  EXPECT_EQ(GetWindowStyle(Dialog), style | kDialogStyleBit);
  // Changing the style must neither move nor resize the dialog.
  EXPECT_TRUE(SamePlace(GetWindowScreenRect(Dialog), place));
  ClearDialogStyleBit(Dialog);
  EXPECT_EQ(GetWindowStyle(Dialog), style);
  EXPECT_TRUE(SamePlace(GetWindowScreenRect(Dialog), place));
}

TEST_F(ListViewsTest, InputPanelQueryFollowsThePanel) {
  SetInputPanelShown(true);
  EXPECT_EQ(IsSipShown(), 1);
  SetInputPanelShown(false);
  EXPECT_EQ(IsSipShown(), 0);
}
