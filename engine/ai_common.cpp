// Tile values and read access to a seat's named lists for the turn
// sequence, the claim code and the computer players.
#include "engine/ai_common.h"

#include "engine/game_state.h"
#include "engine/tile_lists.h"
#include "platform/text.h"

Tile2 MakeTile(std::u16string_view text) {
  Tile2 t;
  if (!text.empty()) t.Letter = text[0];
  if (text.size() > 1) t.Second = text[1];
  return t;
}

Tile2 MakeSuitTile(char16_t letter, int rank) {
  Tile2 t;
  if (rank < 1 || rank > 9) return t;
  t.Letter = letter;
  t.Second = static_cast<char16_t>(u'0' + rank);
  return t;
}

TileList* SeatHandList(int seat) { return HandLists[seat & 3]; }
TileList* SeatOpenList(int seat) { return ExposedLists[seat & 3]; }
TileList* SeatUnseenList(int seat) { return UnseenCountLists[seat & 3]; }
TileList* SeatDiscardList(int seat) { return DiscardLists[seat & 3]; }
TileList* SeatBonusList(int seat) { return BonusTileLists[seat & 3]; }

int ItemCount(TileList* list) { return list ? static_cast<int>(list->Items.size()) : 0; }

Tile2 ItemTile(TileList* list, int index) {
  if (!list || index < 0 || index >= static_cast<int>(list->Items.size())) return Tile2{};
  return MakeTile(list->Items[static_cast<size_t>(index)].Text);
}

int32_t ItemValue(TileList* list, int index) { return ListGetData(0, list, index); }
void SetItemValue(TileList* list, int index, int32_t value) { ListSetData(0, list, index, value); }

int FindTileIn(TileList* list, Tile2 tile) {
  // The first exact match in list order (tile codes are upper case).
  const int n = ItemCount(list);
  for (int i = 0; i < n; ++i)
    if (ItemTile(list, i) == tile) return i;
  return -1;
}

int CountTileIn(TileList* list, Tile2 tile) {
  const int n = ItemCount(list);
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (ItemTile(list, i) == tile) ++count;
  return count;
}

namespace {

// The place of a tile kind in a full unseen-count list (34 kinds sorted:
// B1-B9, C1-C9, D1-D9, LG LR LW, WE WS WW WZ), -1 for no kind.
int UnseenPlace(Tile2 t) {
  const int r = t.Second - u'0';
  switch (t.Letter) {
    case u'B': return (r >= 1 && r <= 9) ? r - 1 : -1;
    case u'C': return (r >= 1 && r <= 9) ? 8 + r : -1;
    case u'D': return (r >= 1 && r <= 9) ? 17 + r : -1;
    case u'L': return t.Second == u'G' ? 27 : t.Second == u'R' ? 28 : t.Second == u'W' ? 29 : -1;
    case u'W': return t.Second == u'E' ? 30 : t.Second == u'S' ? 31 : t.Second == u'W' ? 32 : t.Second == u'Z' ? 33 : -1;
    default: return -1;
  }
}

// The tile's item in the seat's unseen-count list: its usual place when the
// list holds it there, else the first match.
int FindUnseenItem(TileList* list, Tile2 tile) {
  const int place = UnseenPlace(tile);
  if (place < 0) return -1;
  if (ItemTile(list, place) == tile) return place;
  return FindTileIn(list, tile);
}

}  // namespace

int UnseenCopies(int seat, Tile2 tile) {
  TileList* list = SeatUnseenList(seat);
  const int i = FindUnseenItem(list, tile);
  return i < 0 ? 0 : ItemValue(list, i);
}

void LowerUnseenCount(int seat, Tile2 tile) {
  TileList* list = SeatUnseenList(seat);
  const int i = FindUnseenItem(list, tile);
  if (i >= 0 && ItemValue(list, i) > 0) SetItemValue(list, i, ItemValue(list, i) - 1);
}

char16_t SeatWindLetter(int seat) {
  std::u16string_view letter = WindLetter(TextView(PlayerRecords[seat & 3].SeatWind));
  return letter.empty() ? 0 : letter[0];
}

char16_t PrevailingWindLetter() {
  std::u16string_view letter = RoundWindLetter();
  return letter.empty() ? 0 : letter[0];
}

int NoDiscardThisHand() {
  if (ItemCount(AllDiscardsList) != 0) return 0;
  for (int seat = 0; seat < 4; ++seat) {
    TileList* open = SeatOpenList(seat);
    for (int i = 0; i < ItemCount(open); ++i)
      if (ItemValue(open, i) != SetMarkerConcealedKong) return 0;
  }
  return 1;
}
