// Gathers what one hand test needs from the tile lists, the player records
// and the game state, so that the test itself works on small fixed arrays.
#include <algorithm>

#include "engine/game_state.h"
#include "engine/hand_test_context.h"
#include "engine/scoring.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"

namespace {

// Orders by the kind letter, then by the second character, so copies of a tile end up side by side
// and a suit runs upward in rank: B2, B9, C1.
bool TileLessForList(const HandTile& a, const HandTile& b) {
  return a.Code[0] != b.Code[0] ? a.Code[0] < b.Code[0] : a.Code[1] < b.Code[1];
}

char16_t WindLetterOf(std::u16string_view key) {
  std::u16string_view letter = WindLetter(key);
  return letter.empty() ? 0 : letter[0];
}

// The letter of an exposed set read from the marker of its first tile.
char16_t SetLetter(int32_t marker) {
  // The letter also decides how many tiles the caller steps over, so a kong marker must yield "k"
  // or "K" here; any marker not listed is read as a set of three.
  switch (marker) {
    case SetMarkerPung:
    case SetMarkerRobbedPung:
      return u'p';
    case SetMarkerClaimedKong:
    case SetMarkerPromotedKong:
      return u'k';
    case SetMarkerConcealedKong:
      return u'K';
    default:
      return u'c';  // chows, and the pair or irregular hand of a claimed win
  }
}

}  // namespace

// On false the context is only partly filled, since each check returns as soon as it fails; its
// fields may be used only after true.
bool GatherHandTestContext(HandTestContext& ctx, int player, std::u16string_view tile, int claimMode,
                           int readyTest) {
  ctx.Player = player;
  ctx.Rules = &Settings.Rules;
  ctx.Fan = FanCountScoring();
  ctx.ClaimMode = claimMode != 0;
  ctx.ReadyTest = readyTest != 0;
  ctx.Tile = MakeHandTile(tile);
  ctx.HasTile = !tile.empty();

  // A tile that is no tile (a damaged list) completes nothing.
  if (ctx.HasTile && tile != kAnyTileCode && !IsValidTileCode(tile)) return false;
  const TileList* hand = FindTileList(HandListNames[player]);
  int n = ListCount(0, hand);
  // Counts the tested tile in advance: at most 17 concealed tiles pass, so adding one more to List
  // stays within its 18 places.
  if (n + 1 > MaxTestTiles) return false;
  ctx.HandCount = 0;
  for (int i = 0; i < n; ++i) {
    if (!IsValidTileCode(ListItemText(0, hand, i))) return false;
    ctx.Hand[ctx.HandCount++] = MakeHandTile(ListItemText(0, hand, i));
  }
  SortSmall(ctx.Hand, ctx.HandCount, TileLessForList);
  std::copy(ctx.Hand, ctx.Hand + ctx.HandCount, ctx.List);
  ctx.ListCount = ctx.HandCount;
  if (ctx.HasTile) {
    ctx.List[ctx.ListCount++] = ctx.Tile;
    // Only List is sorted again, so Hand still lacks the tested tile. "ZZ" lands behind the suit
    // and honour tiles, because Z is the higher letter.
    SortSmall(ctx.List, ctx.ListCount, TileLessForList);
  }

  const TileList* open = FindTileList(ExposedListNames[player]);
  int m = ListCount(0, open);
  if (m > MaxExposedTiles) return false;
  ctx.SetCount = 0;
  ctx.ExposedTileCount = 0;
  ctx.OnlyConcealedKongsExposed = true;
  for (int i = 0; i < m; ++i) {
    if (!IsValidTileCode(ListItemText(0, open, i))) return false;
    ctx.ExposedTiles[ctx.ExposedTileCount++] = MakeHandTile(ListItemText(0, open, i));
  }
  // Only the marker on a set's first tile is read, so i must always land on one. A pung followed
  // by a kong is read at 0 and 3, and the loop ends at 7.
  for (int i = 0; i < m;) {
    if (ctx.SetCount >= MaxExposedSets) return false;
    int32_t marker = ListGetData(0, open, i);
    char16_t letter = SetLetter(marker);
    ctx.Sets[ctx.SetCount++] = ExposedSet{letter, ctx.ExposedTiles[i], marker};
    if (marker != SetMarkerConcealedKong) ctx.OnlyConcealedKongsExposed = false;
    i += (letter == u'k' || letter == u'K') ? 4 : 3;
  }

  ctx.BonusMask = 0;
  const TileList* bonus = FindTileList(BonusListNames[player]);
  for (int i = 0; i < ListCount(0, bonus); ++i) {
    HandTile b = MakeHandTile(ListItemText(0, bonus, i));
    int number = TileRankOf(b);
    if ((b.Code[0] == u'X' || b.Code[0] == u'Y') && number >= 1 && number <= 4) {
      // X3 sets bit 2 (value 4) and Y2 sets bit 4 + 2 - 1 = 5 (value 32). A repeated tile sets the
      // same bit again and changes nothing.
      ctx.BonusMask |= 1 << ((b.Code[0] == u'Y' ? 4 : 0) + number - 1);
    }
  }

  std::u16string_view seat(PlayerRecords[player].SeatWind);
  ctx.SeatLetter = WindLetterOf(seat);
  ctx.PrevailingLetter = WindLetterOf(Game.RoundWindName);
  ctx.SeatNumber = SeatWindNumber(seat);
  ctx.IsEast = seat == kEastKey;
  return true;
}
