// The named tile lists and their access layer: a fixed table of 28 list
// records found by name, the collation of sorted lists and the list
// operations with their rules for empty lists and bad indexes.
#include "engine/tile_lists.h"

#include <algorithm>

#include "platform/text.h"

// Holds the 28 named lists in one static array and carries out all reading, searching and editing
// on them. A position in this name table is also the position in kListSorted and Lists and the
// offset of the list's identifier, so the order must change in all of them together, along with
// the fixed offsets in CreateTileLists. That function must run first: until then lookups give null
// and the cached pointers are null. The operations accept null, so a failed lookup can be passed
// straight on. Sorted lists depend on CompareListTexts for their order.
const std::u16string_view TileListNames[kTileListCount] = {
    u"ListCards",      u"ListTemp",       u"ListChow",       u"ListAllDiscarded", u"ListSpecialChow",
    u"ListPixels",     u"ListExtra0",     u"ListExtra1",     u"ListExtra2",       u"ListExtra3",
    u"ListOpen0",      u"ListOpen1",      u"ListOpen2",      u"ListOpen3",        u"ListVisible0",
    u"ListVisible1",   u"ListVisible2",   u"ListVisible3",   u"ListPrefOut",      u"ListTestMahjong",
    u"ListDiscarded0", u"ListDiscarded1", u"ListDiscarded2", u"ListDiscarded3",   u"ListHand0",
    u"ListHand1",      u"ListHand2",      u"ListHand3",
};

namespace {

// Which lists keep their items sorted (in creation order).
constexpr bool kListSorted[kTileListCount] = {
    true,  false, true,  false, true,  true,                              // Cards Temp Chow AllDiscarded SpecialChow Pixels
    false, false, false, false,                                           // Extra
    false, false, false, false,                                           // Open
    true,  true,  true,  true,                                            // Visible
    true,  true,                                                          // PrefOut TestMahjong
    false, false, false, false,                                           // Discarded
    true,  true,  true,  true,                                            // Hand
};

// Id 0 marks a list not yet created. The array never moves, so pointers into it stay good while
// the items inside change.
TileList Lists[kTileListCount];

// Also false for a null list, so callers that rely on it need no null check of their own.
bool ValidIndex(const TileList* list, int index) {
  return list && index >= 0 && static_cast<size_t>(index) < list->Items.size();
}

void ClampSelection(TileList* list) {
  if (list->Selection >= static_cast<int>(list->Items.size())) list->Selection = -1;
}

bool MatchesNoCase(std::u16string_view item, std::u16string_view text, int exact) {
  return exact ? TextEqualNoCase(item, text) : TextStartsWithNoCase(item, text);
}
// The case-sensitive twin, needed only for the rule on item 0 at the end of ListFind.
bool MatchesExactCase(std::u16string_view item, std::u16string_view text, int exact) {
  return exact ? item == text : TextStartsWith(item, text);
}

}  // namespace

// Filled by CreateTileLists and empty before that. The longest name, ListDiscarded0, has 14
// characters and just fits with its terminator.
char16_t HandListNames[4][kListNameCap];
char16_t ExposedListNames[4][kListNameCap];
char16_t DiscardListNames[4][kListNameCap];
char16_t UnseenListNames[4][kListNameCap];
char16_t BonusListNames[4][kListNameCap];

TileList* WallList = nullptr;
TileList* AllDiscardsList = nullptr;
TileList* HandLists[4] = {};
TileList* ExposedLists[4] = {};
TileList* DiscardLists[4] = {};
TileList* UnseenCountLists[4] = {};
TileList* BonusTileLists[4] = {};
TileList* ChowList = nullptr;
TileList* DiscardRankList = nullptr;
TileList* TestHandList = nullptr;
TileList* PixelList = nullptr;
TileList* TempList = nullptr;
TileList* SpecialChowList = nullptr;

// Case-blind, hyphens ignored; only when the texts are equal that way do the
// hyphens decide (plain comparison of the whole texts, case-blind). A text of
// hyphens alone is thus empty for the first pass and sorts before any other.
int CompareListTexts(std::u16string_view a, std::u16string_view b) {
  // The two positions advance separately, so a hyphen in one text does not shift the comparison:
  // A-B against AC compares B with C and sorts first.
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && a[i] == u'-') ++i;
    while (j < b.size() && b[j] == u'-') ++j;
    bool endA = i >= a.size(), endB = j >= b.size();
    if (endA || endB) {
      if (endA && endB) break;
      // The text that runs out first sorts first, so B1 comes before B12.
      return endA ? -1 : 1;
    }
    char16_t x = FoldCase(a[i]), y = FoldCase(b[j]);
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  // Reached only when the texts differ at most in hyphens and case; two texts of hyphens alone are
  // ordered here.
  return TextCompareNoCase(a, b);
}

// Name, Id and Sorted are kept, so the emptied list can still be found and filled again.
void ListReset(int, TileList* list) {
  if (!list) return;
  list->Items.clear();
  list->Selection = -1;
}

int ListCount(int, const TileList* list) { return list ? static_cast<int>(list->Items.size()) : 0; }

// The binary search needs the items to be in order already, so anyone using ListInsert on a sorted
// list must keep that order.
int ListAdd(int comboForm, TileList* list, std::u16string_view text) {
  if (!list) return -1;
  if (!list->Sorted) return ListInsert(comboForm, list, text, -1);
  // After every item that compares equal: upper bound.
  auto at = std::upper_bound(list->Items.begin(), list->Items.end(), text,
                             [](std::u16string_view t, const TileListItem& item) {
                               return CompareListTexts(t, item.Text) < 0;
                             });
  // Taken before the insertion, which may reallocate the items and invalidate the iterator.
  int index = static_cast<int>(at - list->Items.begin());
  list->Items.insert(at, TileListItem{std::u16string(text), 0});
  return index;
}

int ListInsert(int, TileList* list, std::u16string_view text, int index) {
  if (!list) return -1;
  int count = static_cast<int>(list->Items.size());
  // Resolved before the range check, which would otherwise reject -1. An index equal to the count
  // also appends.
  if (index == -1) index = count;
  if (index < 0 || index > count) return -1;
  // The selection keeps its number: with item 3 selected, an insertion at 1 leaves 3 selected,
  // which is now the former item 2.
  list->Items.insert(list->Items.begin() + index, TileListItem{std::u16string(text), 0});
  return index;
}

void ListSetData(int, TileList* list, int index, int32_t value) {
  if (ValidIndex(list, index)) list->Items[static_cast<size_t>(index)].Value = value;
}

int32_t ListGetData(int, const TileList* list, int index) {
  if (!list || list->Items.empty()) return 0;
  // A stored value can also be -1, so the result alone does not prove that the index was bad.
  if (!ValidIndex(list, index)) return -1;
  return list->Items[static_cast<size_t>(index)].Value;
}

void ListDelete(int, TileList* list, int index) {
  if (!ValidIndex(list, index)) return;
  list->Items.erase(list->Items.begin() + index);
  // Keeps the selection on the same item: with 5 selected, deleting 2 makes it 4. Deleting the
  // selected item clears it and does not pass it to a neighbour.
  if (list->Selection == index) list->Selection = -1;
  else if (list->Selection > index) --list->Selection;
  ClampSelection(list);
}

char16_t* ListGetText(int, const TileList* list, int index, char16_t* buffer, size_t cap) {
  if (!buffer || cap == 0) return buffer;
  if (!list || list->Items.empty()) {
    buffer[0] = 0;
    return buffer;
  }
  if (ValidIndex(list, index)) TextCopy(buffer, cap, list->Items[static_cast<size_t>(index)].Text);
  return buffer;
}

std::u16string_view ListItemText(int, const TileList* list, int index) {
  if (!ValidIndex(list, index)) return {};
  return list->Items[static_cast<size_t>(index)].Text;
}

std::u16string_view ListReplace(int comboForm, TileList* list, int index, std::u16string_view text, int sorted) {
  if (!ValidIndex(list, index)) return {};
  // The text may live in the item being replaced: copy it first.
  std::u16string copy(text);
  // Saved because the re-added item starts with value 0. Replacing the selected item also clears
  // the selection, since it is deleted first.
  int32_t value = list->Items[static_cast<size_t>(index)].Value;
  ListDelete(comboForm, list, index);
  // The argument only chooses the route. ListAdd still looks at the list's own Sorted flag, so on
  // an insertion-order list the text goes to the end.
  int at = sorted ? ListAdd(comboForm, list, copy) : ListInsert(comboForm, list, copy, index);
  ListSetData(comboForm, list, at, value);
  return ListItemText(comboForm, list, at);
}

int ListFind(int, const TileList* list, std::u16string_view text, int exact) {
  if (!list || list->Items.empty()) return -1;
  int count = static_cast<int>(list->Items.size());
  int candidate = -1;
  // Starting at item 1 means the result is not always the first match: B1, C5, B1 searched for B1
  // gives 2.
  for (int k = 1; k < count && candidate < 0; ++k) {
    if (MatchesNoCase(list->Items[static_cast<size_t>(k)].Text, text, exact)) candidate = k;
  }
  if (candidate < 0 && MatchesNoCase(list->Items[0].Text, text, exact)) candidate = 0;
  // Two neighbours B1, B1 thus give 0. A hit further along than item 1 is not handed back to item
  // 0.
  if (candidate == 1 && MatchesExactCase(list->Items[0].Text, text, exact)) candidate = 0;
  return candidate;
}

int ListGetSelection(int, const TileList* list) { return list ? list->Selection : -1; }

int ListSetSelection(int, TileList* list, int index) {
  if (!list) return -1;
  list->Selection = ValidIndex(list, index) ? index : -1;
  return list->Selection;
}

// A fixed table of 28 names: a length check rejects most entries at once.
TileList* FindTileList(std::u16string_view name) {
  for (int k = 0; k < kTileListCount; ++k) {
    // A known name still gives null before CreateTileLists has run.
    if (TileListNames[k] == name) return Lists[k].Id != 0 ? &Lists[k] : nullptr;
  }
  return nullptr;
}

TileList* TileListById(int id) {
  // Identifier 8011 becomes 10, the position of ListOpen0.
  int k = id - kTileListFirstId;
  if (k < 0 || k >= kTileListCount || Lists[k].Id == 0) return nullptr;
  return &Lists[k];
}

int CreateTileLists() {
  for (int k = 0; k < kTileListCount; ++k) {
    TileList& list = Lists[k];
    list.Id = kTileListFirstId + k;
    TextCopy(list.Name, TileListNames[k]);
    list.Sorted = kListSorted[k];
    list.Selection = -1;
    // Only the contents go when this runs again; pointers handed out earlier still refer to the
    // same lists.
    list.Items.clear();
  }
  for (int p = 0; p < 4; ++p) {
    // The offsets are the positions of the seat 0 entries in TileListNames: 24 hand, 10 open, 20
    // discarded, 14 visible, 6 extra. The seat is added to each, so the four lists of a group must
    // stay adjacent.
    TextCopy(HandListNames[p], TileListNames[24 + p]);
    TextCopy(ExposedListNames[p], TileListNames[10 + p]);
    TextCopy(DiscardListNames[p], TileListNames[20 + p]);
    TextCopy(UnseenListNames[p], TileListNames[14 + p]);
    TextCopy(BonusListNames[p], TileListNames[6 + p]);
    HandLists[p] = &Lists[24 + p];
    ExposedLists[p] = &Lists[10 + p];
    DiscardLists[p] = &Lists[20 + p];
    UnseenCountLists[p] = &Lists[14 + p];
    BonusTileLists[p] = &Lists[6 + p];
  }
  WallList = &Lists[0];
  TempList = &Lists[1];
  ChowList = &Lists[2];
  AllDiscardsList = &Lists[3];
  SpecialChowList = &Lists[4];
  PixelList = &Lists[5];
  DiscardRankList = &Lists[18];
  TestHandList = &Lists[19];
  return 1;
}
