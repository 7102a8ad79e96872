// The report lists of the dialogs: one table, ListViewLayout, gives every
// list-view control its pair of small row images, its columns (width,
// alignment, header text) and its fixed rows, so the templates only place
// the control. A dialog empties its list and then calls CreateListImages,
// AddListColumns and AddListRows with the control's id.
//
// The small row operations the dialogs share (read and set a row's text,
// image and item value, find the focused or selected row, flip a row's
// image) each fill one list-view item request with only the fields they
// name. Every row and column is checked by the list view itself: a row that
// does not exist reads as nothing and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/window.h"

// --- the table ----------------------------------------------------------------------------
// How a list gets its rows.
enum ListRowSource : int {
  ListRowsNone = 0,        // the dialog fills the list itself
  ListRowsOnRequest,       // RowCount rows whose texts the dialog gives when asked
  ListRowsFixedTexts,      // one row per entry of Texts
  ListRowsLimitHands,      // the twenty limit hands, some with a number appended
  ListRowsSavedStatistics, // one on-request row per record of preset 0's statistics file
};

struct ListColumnLayout {
  int Width = 0;        // pixels
  int Format = 0;       // ColumnLeft or ColumnRight (platform/listview.h)
  uint32_t Header = 0;  // UI string of the header text; 0 none
};

// The text of a fixed row: UI string First, or the literal when First is 0;
// with Second set, "First/Second".
struct ListRowText {
  uint32_t First = 0;
  std::u16string_view Literal;
  uint32_t Second = 0;
};

constexpr int kRowNumberAsParam = -1;  // ListLayout::RowParam: each row's number

struct ListLayout {
  int Id = 0;
  uint32_t Icons[2] = {0, 0};  // icons of images 0 and 1 in the program's resources; 0 none
  std::span<const ListColumnLayout> Columns;
  ListRowSource Rows = ListRowsNone;
  int RowCount = 0;             // ListRowsOnRequest
  int RowParam = kRowNumberAsParam;  // item value of on-request rows
  std::span<const ListRowText> Texts;  // ListRowsFixedTexts
};

extern const std::span<const ListLayout> ListViewLayout;

// The layout of a list id, or null when the table does not hold it.
const ListLayout* FindListLayout(int id);

// Capacities of the texts the table loads.
constexpr int kListHeaderTextCap = 20;
constexpr int kListRowTextCap = 256;
// The caller's buffer of GetListItemText.
constexpr size_t kListItemTextCap = 20;

// The limit-hands list: the string-2015 number each row carries (0 none)
// under the given PayToWinnerOnly setting.
int LimitHandRowNumber(int row, int payToWinnerOnly);

// --- setting a list up ----------------------------------------------------------------------
// A 16 x 16 masked image list with the table's two icons (an id the table
// does not hold gets an empty one), made the list's small-image list. The
// image list lives as long as it is the list's: it is freed when the same
// list gets a new one or once the list is gone. Returns 1.
int CreateListImages(WindowHandle list, int id);
// The table's columns in order (header texts only where the table names
// one); 0 as soon as an insertion fails, else 1 (also for an id the table
// does not hold, which inserts nothing).
int AddListColumns(WindowHandle list, int id);
// The table's rows; 1 (an id without rows inserts nothing).
int AddListRows(WindowHandle list, int id);
// Image lists made by CreateListImages whose lists are gone are freed; the
// next call frees them anyway. For tests and shutdown.
int CountListImageLists();
void FreeUnusedListImages();

// --- rows -------------------------------------------------------------------------------------
int IsListItemParamOne(WindowHandle list, int row);
// The cell's text, cut to the buffer (empty for a row or column that does not exist).
void GetListItemText(WindowHandle list, int row, int column, char16_t (&buffer)[kListItemTextCap]);
void SetListItemImage(WindowHandle list, int row, int image);
void SetListItemText(WindowHandle list, int row, std::u16string_view text);
int GetListItemImage(WindowHandle list, int row);  // 0 for a row that does not exist
// The first selected row's image i becomes |i - 1| (0 and 1 swap); nothing
// when no row is selected.
void ToggleSelectedListItem(WindowHandle list);
int FindFocusedListItem(WindowHandle list);   // -1 when none
int FindSelectedListItem(WindowHandle list);  // -1 when none
