// Small helpers shared by the computer players, the turn sequence and the
// claim code: a two-character tile value that is cheap to compare, tile
// classes, and read access to a seat's named lists (concealed hand, exposed
// sets, unseen counts, discards) by seat number.
#pragma once

#include <cstdint>
#include <string_view>

struct TileList;

// A tile code held by value: suit letter (or "L"/"W"/"X"/"Y") and second
// character. An empty tile has Letter 0.
struct Tile2 {
  char16_t Letter = 0;
  char16_t Second = 0;
  char16_t Nul = 0;  // so that Text() is NUL-terminated
  bool operator==(const Tile2& o) const { return Letter == o.Letter && Second == o.Second; }
  bool Empty() const { return Letter == 0; }
  std::u16string_view Text() const { return std::u16string_view(&Letter, Letter ? (Second ? 2 : 1) : 0); }
};

Tile2 MakeTile(std::u16string_view text);
Tile2 MakeSuitTile(char16_t letter, int rank);  // empty when rank is outside 1-9

inline bool IsSuitTile(Tile2 t) { return t.Letter == u'B' || t.Letter == u'C' || t.Letter == u'D'; }
inline bool IsHonourTile(Tile2 t) { return t.Letter == u'L' || t.Letter == u'W'; }
inline bool IsDragonTile(Tile2 t) { return t.Letter == u'L'; }
inline bool IsWindTile(Tile2 t) { return t.Letter == u'W'; }
inline bool IsBonusTile(Tile2 t) { return t.Letter == u'X' || t.Letter == u'Y'; }
// Rank 1-9 of a suit tile, 0 for any other tile.
inline int TileRank(Tile2 t) {
  return IsSuitTile(t) && t.Second >= u'1' && t.Second <= u'9' ? t.Second - u'0' : 0;
}
inline bool IsTerminalTile(Tile2 t) { int r = TileRank(t); return r == 1 || r == 9; }
inline bool IsSimpleTile(Tile2 t) { int r = TileRank(t); return r >= 2 && r <= 8; }
inline bool IsTerminalOrHonour(Tile2 t) { return IsHonourTile(t) || IsTerminalTile(t); }

// --- a seat's lists ----------------------------------------------------------
TileList* SeatHandList(int seat);     // "ListHand0".."ListHand3"
TileList* SeatOpenList(int seat);     // "ListOpen0".."ListOpen3"
TileList* SeatUnseenList(int seat);   // "ListVisible0".."ListVisible3"
TileList* SeatDiscardList(int seat);  // "ListDiscarded0".."ListDiscarded3"
TileList* SeatBonusList(int seat);    // "ListExtra0".."ListExtra3"

int ItemCount(TileList* list);
Tile2 ItemTile(TileList* list, int index);  // empty outside the list
int32_t ItemValue(TileList* list, int index);
void SetItemValue(TileList* list, int index, int32_t value);
int FindTileIn(TileList* list, Tile2 tile);  // first exact match, -1 none
int CountTileIn(TileList* list, Tile2 tile);

// 1 while nobody has discarded in this hand: no tile lies on the discards
// and none was claimed (every exposed set is a concealed kong). East plays
// first, so this is also "East has not discarded yet"; an undone discard
// counts as none.
int NoDiscardThisHand();

// Copies of the tile the seat has not yet seen (its unseen-count list).
int UnseenCopies(int seat, Tile2 tile);
void LowerUnseenCount(int seat, Tile2 tile);  // by one, not below 0

// Seat arithmetic.
inline int NextSeat(int seat) { return (seat + 1) & 3; }
inline int PrevSeat(int seat) { return (seat + 3) & 3; }

// The wind letter of a seat ("E", "S", "W", "Z") and of the prevailing wind.
char16_t SeatWindLetter(int seat);
char16_t PrevailingWindLetter();
