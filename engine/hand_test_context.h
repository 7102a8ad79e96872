// What one run of the hand test knows about the tested player and the table,
// gathered once at its start, and the small row and group helpers that the
// hand test, the limit hands and the scoring share. Internal to the engine.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/rules.h"

constexpr int MaxTestTiles = 18;     // a hand of 14 and room for malformed ones
constexpr int MaxExposedSets = 8;
constexpr int MaxExposedTiles = 32;

// A tile code as two upper-case characters and the NUL.
struct HandTile {
  char16_t Code[3];
  std::u16string_view View() const { return std::u16string_view(Code, Code[1] ? 2 : (Code[0] ? 1 : 0)); }
};
inline bool SameTile(const HandTile& a, const HandTile& b) {
  return a.Code[0] == b.Code[0] && a.Code[1] == b.Code[1];
}
HandTile MakeHandTile(std::u16string_view code);  // upper-cased, cut to two characters
// The tile of the same suit `step` ranks higher (never matches when beyond 9).
HandTile NextRank(const HandTile& t, int step);
inline bool TileIsSuit(const HandTile& t) { return t.Code[0] == u'B' || t.Code[0] == u'C' || t.Code[0] == u'D'; }
inline bool TileIsHonour(const HandTile& t) { return t.Code[0] == u'L' || t.Code[0] == u'W'; }
inline int TileRankOf(const HandTile& t) { return (t.Code[1] >= u'0' && t.Code[1] <= u'9') ? t.Code[1] - u'0' : 0; }
inline bool TileIsTerminal(const HandTile& t) { return TileIsSuit(t) && (t.Code[1] == u'1' || t.Code[1] == u'9'); }

struct ExposedSet {
  char16_t Letter;  // "c", "p", "k" or "K"
  HandTile Tile;    // the set's first tile
  int32_t Marker;
};

struct HandTestContext {
  int Player;
  HandTile Tile;          // the tested tile (empty Code when none)
  bool HasTile;
  bool ClaimMode;
  bool ReadyTest;
  HandTile Hand[MaxTestTiles];  // the concealed tiles, sorted, without the tile
  int HandCount;
  HandTile List[MaxTestTiles];  // the test list: hand and tile, sorted
  int ListCount;
  ExposedSet Sets[MaxExposedSets];
  int SetCount;
  HandTile ExposedTiles[MaxExposedTiles];
  int ExposedTileCount;
  bool OnlyConcealedKongsExposed;  // every exposed set is a concealed kong (or none)
  int BonusMask;                   // bit 0 X1 .. bit 3 X4, bit 4 Y1 .. bit 7 Y4
  char16_t SeatLetter;             // "E", "S", "W", "Z" (0 unknown)
  char16_t PrevailingLetter;
  int SeatNumber;                  // 1 East .. 4
  bool IsEast;
  const RuleSet* Rules;
  bool Fan;                        // fan-count scoring
};

// Gathers everything from the tile lists, the player records and the game
// state. false when the lists hold more than any hand can (nothing to test).
bool GatherHandTestContext(HandTestContext& ctx, int player, std::u16string_view tile, int claimMode,
                           int readyTest);

// Stable insertion sort for the few items of a hand (no allocation).
template <class T, class Less>
void SortSmall(T* items, int count, Less less) {
  for (int i = 1; i < count; ++i) {
    T item = items[i];
    int j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

// --- row and group helpers ----------------------------------------------------
inline int RowGroupCount(std::u16string_view row) { return static_cast<int>(row.size() / 3); }
inline char16_t UpperLetter(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
inline bool IsLowerLetter(char16_t c) { return c >= u'a' && c <= u'z'; }
inline HandTile GroupTile(std::u16string_view row, int g) {
  return HandTile{{row[g * 3 + 1], row[g * 3 + 2], 0}};
}
inline bool GroupIsSet(char16_t kind) {  // pung or kong, either case
  kind = UpperLetter(kind);
  return kind == u'P' || kind == u'K';
}
// Index of the group kind+tile (exact case of the kind letter), or -1.
int FindRowGroup(std::u16string_view row, char16_t kind, const HandTile& tile, int fromGroup = 0);

// hand_test.cpp: the claim bookkeeping, shared with the scoring.
void RecordClaimedGroup(int player, const HandTile& tile, std::u16string_view row, int exposedSets);
void CollectClaimOptions(int player, bool claimMode, int exposedSets);

// limit_hands.cpp: the tests that read the player's lists.
int TestThirteenOrphans(const HandTestContext& ctx, bool readyTest);
int TestHeavenlyHand(const HandTestContext& ctx);
int TestEarthlyHand(const HandTestContext& ctx);
int TestNineGates(const HandTestContext& ctx);
int TestAllGreen(const HandTestContext& ctx);

// scoring.cpp: scores the complete rows of HandTestRows into the player's sheet.
int ScoreHandRows(const HandTestContext& ctx);
