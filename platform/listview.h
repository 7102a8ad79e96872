// The report list view: rows of cells under columns with widths and
// alignment, an optional header, small images and two-state images, item
// values, texts given on demand by the parent, single full-row selection,
// owner-drawn fixed rows, scrolling by pixels and sorting by callback.
//
// A list view may be a child of another list view (a name column kept in
// view beside the main list); its notifications go to its own parent.
//
// Notifications (MsgNotify to the parent, wParam the id, lParam a record that
// starts with NotifyHeader): text requests for cells inserted with
// kListViewTextCallback, item changing / changed (selection and focus),
// click, double click, key down, Enter (ListViewNotifyReturn), column click,
// focus in and out.
//
// Every row and column index is checked: a request for a row or column that
// does not exist answers nothing (false, -1 or an empty text) and changes
// nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw_geometry.h"
#include "platform/message.h"
#include "platform/window.h"

struct ImageList;

// List-view styles
constexpr uint32_t ListViewReport = 0x1;
constexpr uint32_t ListViewSingleSelect = 0x4;
constexpr uint32_t ListViewShowSelectionAlways = 0x8;
constexpr uint32_t ListViewOwnerDrawFixed = 0x400;
constexpr uint32_t ListViewNoScroll = 0x2000;
constexpr uint32_t ListViewNoColumnHeader = 0x4000;
constexpr uint32_t ListViewNoSortHeader = 0x8000;
// List-view extended styles (ListViewSetExtendedStyle)
constexpr uint32_t ListViewFullRowSelect = 0x20;
constexpr uint32_t ListViewGridLines = 0x1;

// The text of a cell that the parent gives on request.
inline char16_t* const kListViewTextCallback = reinterpret_cast<char16_t*>(static_cast<intptr_t>(-1));
// The image of a row that the parent gives on request (not used by the game).
constexpr int kListViewNoImage = -1;

enum ListItemMask : uint32_t { ItemText = 0x1, ItemImage = 0x2, ItemParam = 0x4, ItemState = 0x8 };
enum ListItemState : uint32_t {
  ItemFocusedState = 0x1, ItemSelectedState = 0x2,
  ItemStateImageMask = 0xF000,  // the state image index (1-based; 0 none) in bits 12-15
};
constexpr uint32_t StateImageBits(int index) { return static_cast<uint32_t>(index & 0xF) << 12; }
constexpr int StateImageOf(uint32_t state) { return static_cast<int>((state >> 12) & 0xF); }

struct ListViewItem {
  uint32_t Mask = 0;
  int Item = 0;
  int SubItem = 0;
  uint32_t State = 0;
  uint32_t StateMask = 0;
  char16_t* Text = nullptr;  // set: the text (terminated) or kListViewTextCallback; get: a buffer
  size_t TextCap = 0;        // get: the buffer's size in characters
  int Image = 0;
  intptr_t Param = 0;
};

enum ListColumnFormat : int { ColumnLeft = 0, ColumnRight = 1, ColumnCentre = 2 };
struct ListViewColumn {
  int Format = ColumnLeft;
  int Width = 60;
  std::u16string_view Text;  // header text
};

enum ImageListKind : int { ImageListSmall = 1, ImageListState = 2 };

// MsgNotify codes.
enum ListViewNotifyCode : int {
  ListViewNotifyClick = -2, ListViewNotifyDoubleClick = -3, ListViewNotifyReturn = -4,
  ListViewNotifySetFocus = -7, ListViewNotifyKillFocus = -8,
  ListViewNotifyItemChanging = -100, ListViewNotifyItemChanged = -101,
  ListViewNotifyColumnClick = -108, ListViewNotifyKeyDown = -155, ListViewNotifyGetText = -150,
};
struct NotifyListViewText {  // ListViewNotifyGetText: fill Item.Text (Item.TextCap characters)
  NotifyHeader Header;
  ListViewItem Item;
};
struct NotifyListView {  // changing (return non-zero to refuse), changed, column click
  NotifyHeader Header;
  int Item = -1;
  int SubItem = 0;
  uint32_t NewState = 0;
  uint32_t OldState = 0;
  uint32_t Changed = 0;  // ListItemMask bits
  Point Where;
  intptr_t Param = 0;
};
struct NotifyListViewActivate {  // click, double click
  NotifyHeader Header;
  int Item = -1;
  int SubItem = 0;
  Point Where;
};
struct NotifyListViewKey {
  NotifyHeader Header;
  uint32_t Key = 0;
};

// Sorting: compare two rows by their item values.
using ListViewCompare = int (*)(intptr_t param1, intptr_t param2, intptr_t sortParam);

enum ListNextFlags : uint32_t { NextAll = 0, NextFocused = 1, NextSelected = 2 };

enum ListViewMessage : uint32_t {
  ListViewInsertColumn = 0x0500,  // wParam index, lParam const ListViewColumn* -> index or -1
  ListViewDeleteColumn = 0x0501,
  ListViewGetColumnWidth = 0x0502,
  ListViewSetColumnWidth = 0x0503, // wParam column, lParam width
  ListViewInsertItem = 0x0504,     // lParam const ListViewItem* -> index or -1
  ListViewDeleteItem = 0x0505,
  ListViewDeleteAllItems = 0x0506,
  ListViewGetItem = 0x0507,        // lParam ListViewItem*
  ListViewSetItem = 0x0508,        // lParam const ListViewItem*
  ListViewGetItemCount = 0x0509,
  ListViewSetItemState = 0x050A,   // wParam row (-1: all), lParam const ListViewItem* (State, StateMask)
  ListViewGetItemState = 0x050B,   // wParam row, lParam mask
  ListViewGetNextItem = 0x050C,    // wParam start (-1: from the top), lParam ListNextFlags -> row or -1
  ListViewEnsureVisible = 0x050D,
  ListViewGetTopIndex = 0x050E,
  ListViewGetCountPerPage = 0x050F,
  ListViewScroll = 0x0510,         // wParam dx, lParam dy in pixels
  ListViewSortItems = 0x0511,      // wParam sort param, lParam ListViewCompare
  ListViewSetImageList = 0x0512,   // wParam ImageListKind, lParam ImageList* (not owned) -> the old one
  ListViewGetImageList = 0x0513,
  ListViewSetExtendedStyle = 0x0514, // wParam mask (0: all), lParam bits
  ListViewGetItemRect = 0x0515,    // wParam row, lParam Rect* -> 1
  ListViewHitTest = 0x0516,        // lParam const Point* (client) -> row or -1
  ListViewRedrawItems = 0x0517,    // wParam first, lParam last
  ListViewSetItemText = 0x0518,    // wParam row, lParam const ListViewItem* (SubItem, Text)
  ListViewGetItemText = 0x0519,    // wParam row, lParam ListViewItem* (SubItem, Text, TextCap) -> length
  ListViewGetColumnCount = 0x051A,
  ListViewSetRowHeight = 0x051B,   // wParam pixels (owner-drawn rows)
  ListViewFindParam = 0x051C,      // lParam the item value -> row or -1
};

// --- typed helpers --------------------------------------------------------------------------
int ListViewAddColumn(WindowHandle list, int index, int format, int width, std::u16string_view header);
// Inserts a row with the first cell's text (kListViewTextCallback for on
// demand), image and item value; returns its index or -1.
int ListViewAddRow(WindowHandle list, int index, const char16_t* text, int image, intptr_t param);
bool ListViewSetCellText(WindowHandle list, int row, int column, std::u16string_view text);
// The cell's text as the list shows it (asking the parent for on-demand
// cells); empty for a row or column that does not exist.
std::u16string ListViewCellText(WindowHandle list, int row, int column);
int ListViewRowCount(WindowHandle list);
// Selects and focuses one row (-1: none).
bool ListViewSelectRow(WindowHandle list, int row);
int ListViewSelectedRow(WindowHandle list);
intptr_t ListViewRowParam(WindowHandle list, int row);  // 0 for a bad row
int ListViewTopRow(WindowHandle list);

constexpr int kListViewHeaderHeight = 17;
constexpr int kListViewRowHeight = 16;
