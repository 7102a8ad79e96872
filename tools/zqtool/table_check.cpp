// The table's invariants (table_check.h), read from the engine's lists and
// the game record.
#include "tools/zqtool/table_check.h"

#include <array>

#include "engine/ai_common.h"
#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "platform/text.h"

namespace {

// Recounts the whole table from the engine's lists and the game record and reports the first thing
// that does not add up. CheckTableTiles maps each tile to a kind number and tallies wall, hands,
// sets, discards and bonus tiles in one array, so a lost tile shows as a shortage and a doubled
// one as a surplus. CheckWallFront uses the same wall arithmetic, while the hand size and score
// checks stand alone. The checks only read the game's state, so they can run in any order.
constexpr int kKinds = 42;  // 34 kinds, then X1-X4, Y1-Y4

// Numbers the kinds without gaps: B1-B9 give 0-8, C 9-17, D 18-26, then the L and W tiles, X and
// Y. C5, for example, gives 9 + 5 - 1 = 13. Anything else gives -1, which callers must test before
// using it as an index.
int KindIndex(Tile2 t) {
  const int r = t.Second - u'0';
  switch (t.Letter) {
    case u'B': return (r >= 1 && r <= 9) ? r - 1 : -1;
    case u'C': return (r >= 1 && r <= 9) ? 9 + r - 1 : -1;
    case u'D': return (r >= 1 && r <= 9) ? 18 + r - 1 : -1;
    case u'L': return t.Second == u'G' ? 27 : t.Second == u'R' ? 28 : t.Second == u'W' ? 29 : -1;
    case u'W': return t.Second == u'E' ? 30 : t.Second == u'S' ? 31 : t.Second == u'W' ? 32 : t.Second == u'Z' ? 33 : -1;
    case u'X': return (r >= 1 && r <= 4) ? 34 + r - 1 : -1;
    case u'Y': return (r >= 1 && r <= 4) ? 38 + r - 1 : -1;
    default: return -1;
  }
}

// Tiles taken from the wall's end (replacements) and from its front, as the
// count of tiles left says.
int WallEndTaken() { return Game.TileCount - 1 - Game.WallEndIndex; }
// TilesLeft leaves out 14 tiles that still lie in the wall, so they are added back; a negative
// count is taken as 0. With 144 tiles, 76 left and WallEndIndex 142, one tile came from the end
// and 144 - 90 - 1 = 53 from the front.
int WallFrontTaken() { return Game.TileCount - ((Game.TilesLeft > 0 ? Game.TilesLeft : 0) + 14) - WallEndTaken(); }

// Returns false so that a check can end with return Fail(...). The text is dropped when violation
// is null.
bool Fail(std::string* violation, const std::string& what) {
  if (violation) *violation = what;
  return false;
}

// Adds to the tally the caller passes in, so the counts of several lists build up in it.
bool CountList(TileList* list, std::array<int, kKinds>& counts, const char* where, std::string* violation) {
  const int n = ItemCount(list);
  for (int i = 0; i < n; ++i) {
    const int k = KindIndex(ItemTile(list, i));
    if (k < 0) return Fail(violation, std::string("a tile that is no tile in ") + where);
    ++counts[static_cast<size_t>(k)];
  }
  return true;
}

}  // namespace

bool CheckTableTiles(std::string* violation) {
  std::array<int, kKinds> counts{};
  const int tileCount = Game.TileCount;
  // Drawn tiles stay in the wall list, so its length must not change during a hand; only the two
  // counters tell which places are still in play.
  if (ListCount(0, WallList) != tileCount) return Fail(violation, "the wall lost or gained tiles");
  const int endTaken = WallEndTaken();
  const int frontTaken = WallFrontTaken();
  // A front equal to WallEndIndex + 1 is allowed: the wall is then used up and the loop below runs
  // zero times. Passing this test also keeps that loop's indexes inside the list.
  if (frontTaken < 0 || endTaken < 0 || frontTaken > Game.WallEndIndex + 1)
    return Fail(violation, "the wall counters disagree (tiles left, wall end)");
  for (int i = frontTaken; i <= Game.WallEndIndex; ++i) {
    const int k = KindIndex(MakeTile(WallTileAt(i)));
    if (k < 0) return Fail(violation, "a wall place holds no tile");
    ++counts[static_cast<size_t>(k)];
  }
  for (int s = 0; s < 4; ++s) {
    if (!CountList(HandLists[s], counts, "a hand", violation) ||
        !CountList(ExposedLists[s], counts, "the exposed sets", violation) ||
        !CountList(DiscardLists[s], counts, "the discards", violation) ||
        !CountList(BonusTileLists[s], counts, "the bonus tiles", violation))
      return false;
  }
  // The human's drawn tile is his own until he discards: from then on, until
  // the next turn begins, it is kept only for taking the discard back, and
  // the tile itself lies in the hand or on the discards.
  const bool drawnHeld = Game.CurrentSeat == 0;
  // The comparison is between buffer addresses, not texts, so the turn rule applies to the human's
  // tile alone. An empty buffer adds nothing.
  for (const char16_t* extra : {Game.DealerFourteenth, Game.HumanDrawnTile}) {
    if (extra[0] == 0 || (extra == Game.HumanDrawnTile && !drawnHeld)) continue;
    const int k = KindIndex(MakeTile(TextView(extra)));
    if (k < 0) return Fail(violation, "the dealer's fourteenth or the drawn tile is no tile");
    ++counts[static_cast<size_t>(k)];
  }
  // 34 kinds of four make 136 tiles; the eight X and Y tiles, one of each, make 144. With any
  // other total, a single X or Y tile is a violation.
  const bool extended = tileCount == 144;
  for (int k = 0; k < kKinds; ++k) {
    const int want = k < 34 ? 4 : (extended ? 1 : 0);
    if (counts[static_cast<size_t>(k)] != want)
      return Fail(violation, "tile kind " + std::to_string(k) + " is in " +
                                 std::to_string(counts[static_cast<size_t>(k)]) + " places, not " +
                                 std::to_string(want));
  }
  // The list of all discards repeats tiles already tallied from the piles, so it is compared by
  // length and kept out of the counts.
  int pile = 0;
  for (int s = 0; s < 4; ++s) pile += ListCount(0, DiscardLists[s]);
  if (pile != ListCount(0, AllDiscardsList)) return Fail(violation, "the list of all discards disagrees with the piles");
  return true;
}

bool CheckWallFront(std::string* violation) {
  // A hand won on a drawn tile ends within its turn: the front stays on that tile.
  if (!HandRunning()) return true;
  // While the dealer's fourteenth is set aside, the pointer still stands on it: with 53 tiles
  // taken from the front, 52 is expected, and 53 once the buffer is empty.
  const int want = WallFrontTaken() - (Game.DealerFourteenth[0] != 0 ? 1 : 0);
  const int front = ListGetSelection(0, WallList);
  if (front == want) return true;
  return Fail(violation, "the wall's front stands at " + std::to_string(front) + ", not at " + std::to_string(want) +
                             " (the next tile to draw)");
}

bool CheckHandSizes(std::string* violation) {
  // Concealed tiles and exposed sets (a kong counts three).
  for (int s = 0; s < 4; ++s) {
    int tiles = ListCount(0, HandLists[s]);
    TileList* open = ExposedLists[s];
    const int n = ListCount(0, open);
    tiles += n;
    // A kong has four entries, the first carrying the marker. One is taken off and the other three
    // are skipped: ten concealed tiles and a kong make 14 - 1 = 13.
    for (int i = 0; i < n; ++i)
      if (IsKongMarker(ListGetData(0, open, i))) {
        --tiles;
        i += 3;
      }
    // The dealer's fourteenth lies in its own buffer, not in his hand list, so a dealer who wins
    // before it is moved may show 13 where 14 is wanted.
    const bool dealerWaiting = Game.DealerFourteenth[0] != 0 && TextView(PlayerRecords[s].SeatWind) == kEastKey;
    const int want = (s == Game.WinnerSeat && !Game.FalseMahjongEnded) ? 14 : 13;
    if (tiles != want && !(dealerWaiting && tiles == 13))
      return Fail(violation, "seat " + std::to_string(s) + " holds " + std::to_string(tiles) + " tiles, not " +
                                 std::to_string(want));
  }
  return true;
}

bool CheckScoreSum(int32_t initialPoints, std::string* violation) {
  // Summed in 64 bits, since four large int32 scores can exceed the 32-bit range.
  int64_t sum = 0;
  for (int p = 0; p < 4; ++p) sum += PlayerRecords[p].Score;
  if (sum == 4 * static_cast<int64_t>(initialPoints)) return true;
  return Fail(violation, "the scores sum to " + std::to_string(sum) + ", not four times the initial " +
                             std::to_string(initialPoints));
}
