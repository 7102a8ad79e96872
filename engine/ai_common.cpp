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

int UnseenCopies(int seat, Tile2 tile) {
  TileList* list = SeatUnseenList(seat);
  const int i = FindTileIn(list, tile);
  return i < 0 ? 0 : ItemValue(list, i);
}

void LowerUnseenCount(int seat, Tile2 tile) {
  TileList* list = SeatUnseenList(seat);
  const int i = FindTileIn(list, tile);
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
