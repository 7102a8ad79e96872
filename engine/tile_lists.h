// The named tile lists: the wall, every hand, exposed set, discard pile, the
// unseen-tile counts and the scratch lists of the hand test and the computer
// players, and the one access layer through which everything reads and
// changes them.
//
// A list is an ordered sequence of (text, 32-bit value) items, either kept
// sorted by text or in insertion order, with one current-selection index (the
// wall's front pointer). The 28 lists live in a fixed table created once at
// start-up and are found by name; a list handle (TileList*) stays valid until
// the program ends.
//
// Every operation takes first the "combo box form" flag (non-zero for the
// dialogs' drop-down lists, 0 for the tile lists) and then the list; the
// behaviour is the same in both forms. A dialog's combo box can hold its items
// in a TileList record of its own and pass it here. A null list (an unknown
// name) acts as an empty list and changes nothing.
//
// Sorted order: case-blind, character by character, hyphens counting only as
// a final tie-break (so "---" and "----" sort before every other text); "*"
// before digits, digits before letters. An added text equal to existing items
// goes after them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kTileListCount = 28;
constexpr int kTileListFirstId = 8001;
constexpr size_t kListNameCap = 15;  // per-player name tables: up to 14 characters and NUL

struct TileListItem {
  std::u16string Text;
  int32_t Value = 0;
};

struct TileList {
  int Id = 0;                    // 8001-8028 for the named lists
  char16_t Name[32] = {};        // "ListCards" ...
  bool Sorted = false;
  int Selection = -1;            // current selection, -1 none
  std::vector<TileListItem> Items;
};

// The list identifiers, in creation order.
enum TileListId : int {
  ListIdCards = 8001,
  ListIdTemp = 8002,
  ListIdChow = 8003,
  ListIdAllDiscarded = 8004,
  ListIdSpecialChow = 8005,
  ListIdPixels = 8006,
  ListIdExtra0 = 8007,    // 8007-8010
  ListIdOpen0 = 8011,     // 8011-8014
  ListIdVisible0 = 8015,  // 8015-8018
  ListIdPrefOut = 8019,
  ListIdTestMahjong = 8020,
  ListIdDiscarded0 = 8021,  // 8021-8024
  ListIdHand0 = 8025,       // 8025-8028
};

// --- the access layer -------------------------------------------------------------
// Removes every item; the selection is cleared.
void ListReset(int comboForm, TileList* list);
int ListCount(int comboForm, const TileList* list);
// Adds the item (value 0) at its sorted place, or at the end of an
// insertion-order list; returns its index (-1 for no list).
int ListAdd(int comboForm, TileList* list, std::u16string_view text);
// Inserts at the index regardless of sorting (-1 appends); returns the index;
// an index beyond the end (or below -1) inserts nothing and returns -1.
int ListInsert(int comboForm, TileList* list, std::u16string_view text, int index);
// Nothing when the list is empty or the index is outside it.
void ListSetData(int comboForm, TileList* list, int index, int32_t value);
// 0 when the list is empty; -1 when the index is outside a non-empty list.
int32_t ListGetData(int comboForm, const TileList* list, int index);
// Nothing for an index outside the list.
void ListDelete(int comboForm, TileList* list, int index);
// Copies the item's text into the buffer (cut to cap - 1 and terminated) and
// returns the buffer; an empty list gives the empty string; an index outside a
// non-empty list leaves the buffer as it was (callers initialise it).
char16_t* ListGetText(int comboForm, const TileList* list, int index, char16_t* buffer, size_t cap);
template <size_t N>
inline char16_t* ListGetText(int comboForm, const TileList* list, int index, char16_t (&buffer)[N]) {
  return ListGetText(comboForm, list, index, buffer, N);
}
// The item's text as a view (empty for an empty list or a bad index); valid
// until the list changes.
std::u16string_view ListItemText(int comboForm, const TileList* list, int index);
// Replaces item index by the text, keeping its value: removed and re-added at
// its sorted place (sorted set) or put back at the same index. Returns the
// text; on an empty list (or a bad index) nothing changes and the result is
// empty.
std::u16string_view ListReplace(int comboForm, TileList* list, int index, std::u16string_view text, int sorted);
// Index of a matching item (case-blind; exact: whole text, else prefix) or -1.
// The search runs from item 1 to the end and then item 0; a hit on item 1 is
// given to item 0 instead when item 0 matches case-sensitively.
int ListFind(int comboForm, const TileList* list, std::u16string_view text, int exact);
// The selection index (the wall's front pointer); -1 for none or no list.
int ListGetSelection(int comboForm, const TileList* list);
// Sets the selection; an index outside the list clears it (-1). Returns the
// new selection.
int ListSetSelection(int comboForm, TileList* list, int index);

// The collation of sorted lists: <0, 0, >0.
int CompareListTexts(std::u16string_view a, std::u16string_view b);

// --- the named lists --------------------------------------------------------------
// The list of that name (exact, case-sensitive), or null.
TileList* FindTileList(std::u16string_view name);
// The list with identifier 8001-8028, or null.
TileList* TileListById(int id);
// Creates the 28 lists (emptied) and fills the name tables and cached
// references; 1 on success. Calling it again empties the lists.
int CreateTileLists();
// Name of list k (0-27) in creation order.
extern const std::u16string_view TileListNames[kTileListCount];

// Per-player name tables: a player's list is found by indexing with the seat.
extern char16_t HandListNames[4][kListNameCap];     // "ListHand0" ...
extern char16_t ExposedListNames[4][kListNameCap];  // "ListOpen0" ...
extern char16_t DiscardListNames[4][kListNameCap];  // "ListDiscarded0" ...
extern char16_t UnseenListNames[4][kListNameCap];   // "ListVisible0" ...
extern char16_t BonusListNames[4][kListNameCap];    // "ListExtra0" ...

// Cached references of the most used lists, set by CreateTileLists. Callers
// may refresh an entry with FindTileList before use; they never change.
extern TileList* WallList;             // "ListCards"
extern TileList* AllDiscardsList;      // "ListAllDiscarded"
extern TileList* HandLists[4];         // "ListHand0".."ListHand3"
extern TileList* ExposedLists[4];      // "ListOpen0".."ListOpen3"
extern TileList* DiscardLists[4];      // "ListDiscarded0".."ListDiscarded3"
extern TileList* UnseenCountLists[4];  // "ListVisible0".."ListVisible3"
extern TileList* BonusTileLists[4];    // "ListExtra0".."ListExtra3"
extern TileList* ChowList;             // "ListChow"
extern TileList* DiscardRankList;      // "ListPrefOut"
extern TileList* TestHandList;         // "ListTestMahjong"
extern TileList* PixelList;            // "ListPixels"
extern TileList* TempList;             // "ListTemp"
extern TileList* SpecialChowList;      // "ListSpecialChow"

// --- set markers (item values of the exposed lists) -------------------------------
enum SetMarker : int32_t {
  SetMarkerChow = 13,
  SetMarkerPair = 21,
  SetMarkerPung = 41,
  SetMarkerRobbedPung = 42,  // first tile of a pung whose promotion was robbed
  SetMarkerClaimedKong = 51,
  SetMarkerPromotedKong = 52,
  SetMarkerConcealedKong = 55,
  SetMarkerIrregular = 99,
};
inline bool IsKongMarker(int32_t marker) {
  return marker == SetMarkerClaimedKong || marker == SetMarkerPromotedKong || marker == SetMarkerConcealedKong;
}
