// The report-list layouts of every dialog and the row operations they share
// (dialogs/list_views.h).
#include "dialogs/list_views.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control_images.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/resource_module.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/presets.h"
#include "storage/statistics_file.h"

namespace {

// Sets up the dialogs' report lists from one constant table and reads or changes their rows.
// CreateListImages, AddListColumns and AddListRows each look the control id up in that table for
// themselves, so they share no state with one another beyond the list control. The row operations
// go through GetRow and SetRow, which pass an item record whose mask names the fields in use.
// ListImageLists is the one piece of changing state here: it owns the image lists that the
// controls merely point at.
constexpr ListColumnLayout L(int width, uint32_t header = 0) { return {width, ColumnLeft, header}; }
constexpr ListColumnLayout R(int width, uint32_t header = 0) { return {width, ColumnRight, header}; }

constexpr ListColumnLayout kScoringColumns[] = {L(160), R(60)};
constexpr ListColumnLayout kHiScoreColumns[] = {L(22), L(71), L(54), R(68)};
constexpr ListColumnLayout kSavedStatsColumns[] = {
    L(65, 1811), R(40, 1812), R(60, 1813), R(60, 1814), R(60, 1815), R(50, 1816),
    R(60, 1817), R(75, 1818), R(65, 1819), R(65, 1820), R(65, 1821)};
constexpr ListColumnLayout kGameStatsColumns[] = {
    L(65, 1811), R(40, 1814), R(60, 1815), R(60, 1816), R(60, 1817), R(50, 1818),
    R(60, 1819), R(75, 1820), R(65, 1821)};
constexpr ListColumnLayout kNameColumn[] = {L(85, 1811)};
constexpr ListColumnLayout kPointsStatsColumns[] = {L(22), L(140), R(68)};
constexpr ListColumnLayout kExtrasColumns[] = {L(350)};
constexpr ListColumnLayout kDoublesColumns[] = {L(150), L(150)};
constexpr ListColumnLayout kSoundColumns[] = {L(210)};
constexpr ListColumnLayout kLimitHandColumns[] = {L(225)};

constexpr ListRowText S(uint32_t number, uint32_t second = 0) { return {number, {}, second}; }
constexpr ListRowText Literal(std::u16string_view text) { return {0, text, 0}; }

constexpr ListRowText kExtrasRows[] = {S(328), S(329), S(330), S(331), S(332), S(333), S(2013)};
// An entry's position is its row number, so inserting one shifts every row after it. The entry
// with two numbers shows both texts joined by a slash.
constexpr ListRowText kSoundRows[] = {S(453), S(434), S(422), Literal(u"Kong"), S(381), S(452),
                                      S(1772, 1773), S(451), S(454), S(350), S(383), S(455)};

// The layout keeps spans, not copies, so the column and text arrays passed in must live as long as
// the table, as the constants above do.
constexpr ListLayout Layout(int id, uint32_t icon0, uint32_t icon1, std::span<const ListColumnLayout> columns,
                            ListRowSource rows = ListRowsNone, int rowCount = 0, int rowParam = kRowNumberAsParam,
                            std::span<const ListRowText> texts = {}) {
  ListLayout l;
  l.Id = id;
  l.Icons[0] = icon0;
  l.Icons[1] = icon1;
  l.Columns = columns;
  l.Rows = rows;
  l.RowCount = rowCount;
  l.RowParam = rowParam;
  l.Texts = texts;
  return l;
}

// A row count matters only for on-request lists; the fixed-text lists pass 0 and get their count
// from the text array. List 1405 gives all five rows the item value 0, where the other on-request
// lists use the row number.
constexpr std::array kLayouts = {
    Layout(1010, 173, 172, kScoringColumns),
    Layout(1011, 173, 172, kScoringColumns),
    Layout(1012, 173, 172, kScoringColumns),
    Layout(1016, 0, 0, kHiScoreColumns, ListRowsOnRequest, 50),
    Layout(1017, 0, 0, kHiScoreColumns, ListRowsOnRequest, 50),
    Layout(1022, 0, 0, kSavedStatsColumns, ListRowsSavedStatistics),
    Layout(1023, 0, 0, kGameStatsColumns, ListRowsOnRequest, 4),
    Layout(1024, 0, 0, kNameColumn, ListRowsOnRequest, 4),
    Layout(1025, 0, 0, kNameColumn, ListRowsSavedStatistics),
    Layout(1075, 0, 0, kPointsStatsColumns, ListRowsOnRequest, 4),
    Layout(1403, 72, 73, kExtrasColumns, ListRowsFixedTexts, 0, 0, kExtrasRows),
    Layout(1405, 0, 0, kDoublesColumns, ListRowsOnRequest, 5, 0),
    Layout(1410, 75, 76, kSoundColumns, ListRowsFixedTexts, 0, 0, kSoundRows),
    Layout(2323, 72, 73, kLimitHandColumns, ListRowsLimitHands),
};

constexpr int kLimitHandRows = 20;
// Row 0 takes text 226 and row 19 takes text 245.
constexpr uint32_t kFirstLimitHandString = 226;
constexpr uint32_t kRowNumberFormat = 2015;
constexpr int kIconSize = 16;

// Image lists handed to list views, which do not own them.
struct ListImages {
  WindowHandle List = kNoWindow;
  ImageListPtr Images;
};
std::vector<ListImages> ListImageLists;

// Erasing an entry also frees its images through the owning pointer. Nothing reports a list's end
// to this code, so dead lists are found by asking whether their window is still alive.
void FreeImagesOfDeadLists() {
  std::erase_if(ListImageLists, [](const ListImages& e) { return !IsWindowAlive(e.List); });
}

// An id of 0 and an icon missing from the resources are both skipped without an error, leaving the
// image list with fewer images.
void AddIcon(ImageList* images, uint32_t id) {
  ResourceData data;
  if (id == 0 || !FindModuleResource(ProgramResources(), ResIcon, id, &data)) return;
  AddImageListIcon(images, data.Data, data.Size);
}

void FixedRowText(const ListRowText& t, char16_t (&text)[kListRowTextCap]) {
  text[0] = 0;
  // A first number of 0 marks a literal, which is copied as it stands; Second is not looked at in
  // that case.
  if (t.First == 0) {
    TextCopy(text, t.Literal);
    return;
  }
  LoadUiString(t.First, text);
  if (t.Second == 0) return;
  char16_t second[kListRowTextCap];
  LoadUiString(t.Second, second);
  TextAppend(text, u"/");
  TextAppend(text, TextView(second));
}

// Adds the number through the format text 2015. Row 15 under PayToWinnerOnly 2 shows text 241
// followed by the formatted 4, while row 0 has no number and shows text 226 alone.
void LimitHandRowText(int row, char16_t (&text)[kListRowTextCap]) {
  LoadUiString(kFirstLimitHandString + static_cast<uint32_t>(row), text);
  const int number = LimitHandRowNumber(row, Settings.Rules.PayToWinnerOnly);
  if (number == 0) return;
  char16_t format[kListRowTextCap];
  char16_t suffix[kListRowTextCap];
  LoadUiString(kRowNumberFormat, format);
  FormatText(suffix, TextView(format), number);
  TextAppend(text, TextView(suffix));
}

// The rows hold a callback marker instead of text, so the list asks for each text when it needs
// it. A count of 0 or less adds no rows.
void AddOnRequestRows(WindowHandle list, int count, int rowParam) {
  for (int i = 0; i < count; ++i)
    ListViewAddRow(list, i, kListViewTextCallback, 0, rowParam == kRowNumberAsParam ? i : rowParam);
}

bool GetRow(WindowHandle list, ListViewItem* item) {
  return SendWindowMessage(list, ListViewGetItem, 0, RecordParam(item)) != 0;
}

void SetRow(WindowHandle list, const ListViewItem& item) {
  SendWindowMessage(list, ListViewSetItem, 0, RecordParam(&item));
}

// Asks row by row from the top and returns the first match, so with several selected rows the
// lowest number wins. The state mask limits the answer to the one bit wanted.
int FindRowInState(WindowHandle list, uint32_t state) {
  const int count = static_cast<int>(SendWindowMessage(list, ListViewGetItemCount, 0, 0));
  for (int i = 0; i < count; ++i) {
    ListViewItem item;
    item.Mask = ItemState;
    item.Item = i;
    item.StateMask = state;
    if (GetRow(list, &item) && (item.State & state)) return i;
  }
  return -1;
}

}  // namespace

const std::span<const ListLayout> ListViewLayout = kLayouts;

const ListLayout* FindListLayout(int id) {
  for (const ListLayout& l : ListViewLayout)
    if (l.Id == id) return &l;
  return nullptr;
}

// Under setting 2 rows 3, 5 and 15 carry 7, 6 and 4. Under any other setting only row 15 carries a
// number, 100.
int LimitHandRowNumber(int row, int payToWinnerOnly) {
  const bool fanCount = payToWinnerOnly == 2;
  if (row == 15) return fanCount ? 4 : 100;
  if (fanCount && row == 3) return 7;
  if (fanCount && row == 5) return 6;
  return 0;
}

int CreateListImages(WindowHandle list, int id) {
  FreeImagesOfDeadLists();
  ImageListPtr images(CreateImageList(kIconSize, kIconSize));
  // Icons are added in table order, so with both present the second becomes image 1, the image the
  // limit-hands dialog reads as on.
  if (const ListLayout* layout = FindListLayout(id))
    for (uint32_t icon : layout->Icons) AddIcon(images.get(), icon);
  SendWindowMessage(list, ListViewSetImageList, ImageListSmall, RecordParam(images.get()));
  // The list shows the new images now; the ones it had before may go.
  std::erase_if(ListImageLists, [list](const ListImages& e) { return e.List == list; });
  // A list that is already gone gets no entry, and its new images are freed on return. Growing the
  // vector moves only the owning pointers, so the image lists that other controls point at stay
  // where they are.
  if (IsWindowAlive(list)) ListImageLists.push_back({list, std::move(images)});
  return 1;
}

int AddListColumns(WindowHandle list, int id) {
  const ListLayout* layout = FindListLayout(id);
  if (!layout) return 1;
  int index = 0;
  for (const ListColumnLayout& c : layout->Columns) {
    char16_t header[kListHeaderTextCap] = {};
    if (c.Header != 0) LoadUiString(c.Header, header);
    // A failed insertion stops here and leaves the columns inserted so far in place.
    if (ListViewAddColumn(list, index, c.Format, c.Width, TextView(header)) < 0) return 0;
    ++index;
  }
  return 1;
}

int AddListRows(WindowHandle list, int id) {
  const ListLayout* layout = FindListLayout(id);
  if (!layout) return 1;
  char16_t text[kListRowTextCap];
  switch (layout->Rows) {
    case ListRowsNone:
      break;
    case ListRowsOnRequest:
      AddOnRequestRows(list, layout->RowCount, layout->RowParam);
      break;
    case ListRowsSavedStatistics:
      // Replaces the statistics records held for display.
      AddOnRequestRows(list, LoadStatsFile(TextView(GetScoreFileName(0, 1))), layout->RowParam);
      break;
    case ListRowsFixedTexts: {
      int row = 0;
      for (const ListRowText& t : layout->Texts) {
        FixedRowText(t, text);
        // Fixed rows get the item value 0 whatever the layout's RowParam says.
        ListViewAddRow(list, row++, text, 0, 0);
      }
      break;
    }
    case ListRowsLimitHands:
      for (int row = 0; row < kLimitHandRows; ++row) {
        LimitHandRowText(row, text);
        ListViewAddRow(list, row, text, 0, 0);
      }
      break;
  }
  return 1;
}

int CountListImageLists() { return static_cast<int>(ListImageLists.size()); }
void FreeUnusedListImages() { FreeImagesOfDeadLists(); }

int IsListItemParamOne(WindowHandle list, int row) {
  ListViewItem item;
  item.Mask = ItemParam;
  item.Item = row;
  return GetRow(list, &item) && item.Param == 1 ? 1 : 0;
}

// The buffer is emptied before the request and again if it fails, so the caller never sees old or
// half-written text. The last place is forced to zero, which leaves at most 19 characters.
void GetListItemText(WindowHandle list, int row, int column, char16_t (&buffer)[kListItemTextCap]) {
  buffer[0] = 0;
  ListViewItem item;
  item.Mask = ItemText;
  item.Item = row;
  item.SubItem = column;
  item.Text = buffer;
  item.TextCap = kListItemTextCap;
  if (!GetRow(list, &item)) buffer[0] = 0;
  buffer[kListItemTextCap - 1] = 0;
}

// The mask names the image alone, so the row's text and item value stay as they are.
void SetListItemImage(WindowHandle list, int row, int image) {
  ListViewItem item;
  item.Mask = ItemImage;
  item.Item = row;
  item.Image = image;
  SetRow(list, item);
}

void SetListItemText(WindowHandle list, int row, std::u16string_view text) {
  char16_t buffer[kListRowTextCap];
  // The item takes a bare pointer without a length, and a view need not end in a zero, so the text
  // is copied into a local buffer first.
  TextCopy(buffer, text);
  ListViewItem item;
  item.Mask = ItemText;
  item.Item = row;
  item.Text = buffer;
  SetRow(list, item);
}

int GetListItemImage(WindowHandle list, int row) {
  ListViewItem item;
  item.Mask = ItemImage;
  item.Item = row;
  return GetRow(list, &item) ? item.Image : 0;
}

void ToggleSelectedListItem(WindowHandle list) {
  const int row = FindSelectedListItem(list);
  if (row < 0) return;
  // Image 0 becomes |0 - 1| = 1 and image 1 becomes 0. An image 2 would become 1, so repeated
  // flips settle on the two marks.
  SetListItemImage(list, row, std::abs(GetListItemImage(list, row) - 1));
}

int FindFocusedListItem(WindowHandle list) { return FindRowInState(list, ItemFocusedState); }
int FindSelectedListItem(WindowHandle list) { return FindRowInState(list, ItemSelectedState); }
