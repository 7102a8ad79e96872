// Flowers and seasons set aside with their replacement draws, the bonus fan,
// and the unseen-count step of every replacement.
#include "engine/bonus_tiles.h"

#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/scoring.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/text.h"

namespace {

// A hand can hold at most eight bonus tiles; every pass sets one aside, so
// the bound only guards against a damaged wall.
constexpr int kMaxBonusPasses = 16;

// The last place of a hand row: thirteen tiles and the drawn one.
constexpr int kLastHandPlace = 13;

bool HumanSeat(int seat) { return seat == 0 && !Game.AutoPlay; }
bool AllHandsShown() { return IsMenuItemChecked(CmdShowAllHands) != 0; }
bool HandFaceUp(int seat) { return seat == 0 || AllHandsShown(); }
int HandRowY(int seat) { return seat == 0 ? 224 : 38 + 61 * (seat - 1); }

// The tile goes to the seat's bonus list (with its fan) and into the bonus
// area at the next slot.
void PutAside(int seat, std::u16string_view tile) {
  PlayerRecords[seat].BonusFan += BonusFanOf(seat, tile);
  ListInsert(0, BonusTileLists[seat], tile, -1);
  Game.BonusTileCounts[seat] += 1;
}

int FirstBonusIndex(TileList* hand) {
  int at = ListFind(0, hand, u"X", 0);
  if (at < 0) at = ListFind(0, hand, u"Y", 0);
  if (at >= 0 && !IsBonusTile(ListItemText(0, hand, at))) at = -1;
  return at;
}

void SetAsideFromHand(int seat) {
  if (seat < 0 || seat >= kSeatCount) return;
  TileList* hand = HandLists[seat];
  const bool hidden = !HandFaceUp(seat);
  for (int pass = 0; pass < kMaxBonusPasses && !Game.StopRequested; ++pass) {
    const int at = FirstBonusIndex(hand);
    if (at < 0) return;
    TileCode tile = {};
    TextCopy(tile, ListItemText(0, hand, at));
    PutAside(seat, TextView(tile));
    if (hidden) {
      DrawTile(TextView(tile), seat, at, PlaceHand, 0);
      WaitWithMessages(200);
    }
    EraseTile(seat, at, 0, 0);
    DrawTile(TextView(tile), seat, Game.BonusTileCounts[seat], PlaceClaimMarker, 0);
    WaitWithMessages(200);
    ListDelete(0, hand, at);
    RedrawSeatHand(seat);
    TileCode replacement = {};
    TakeWallEndTile(replacement, kTileCodeCap);
    if (replacement[0] == 0) return;
    ShowDrawnTile(seat, TextView(replacement));
    ListAdd(0, hand, TextView(replacement));
    NoteTileSeen(seat, TextView(replacement));
    if (!hidden) {
      WaitWithMessages(200);
      if (seat == 0) Game.SelectedHandIndex = -1;
      RedrawSeatHand(seat);
    }
  }
}

}  // namespace

int BonusFanOf(int seat, std::u16string_view tile) {
  if (seat < 0 || seat >= kSeatCount || !IsBonusTile(tile) || tile.size() < 2) return 0;
  if (!FanCountScoring() || Settings.Rules.MinPoints == 0) return 0;
  int fan = 0;
  if (TileRank(tile) == SeatWindNumber(TextView(PlayerRecords[seat].SeatWind))) ++fan;
  TileList* aside = BonusTileLists[seat];
  int sameLetter = 0;
  for (int i = 0; i < ListCount(0, aside); ++i) {
    std::u16string_view other = ListItemText(0, aside, i);
    if (!other.empty() && UpperCase(other[0]) == UpperCase(tile[0])) ++sameLetter;
  }
  if (sameLetter == 3) ++fan;
  return fan;
}

void NoteTileSeen(int seat, std::u16string_view tile) {
  if (seat < 0 || seat >= kSeatCount || tile.empty()) return;
  TileList* unseen = UnseenCountLists[seat];
  const int at = ListFind(0, unseen, tile, 1);
  if (at < 0) return;
  const int32_t n = ListGetData(0, unseen, at);
  ListSetData(0, unseen, at, n > 0 ? n - 1 : 0);
}

void RedrawSeatHand(int seat) {
  if (seat < 0 || seat >= kSeatCount) return;
  TileList* hand = HandLists[seat];
  const int n = ListCount(0, hand);
  const bool faceUp = HandFaceUp(seat);
  for (int i = 0; i < n; ++i) {
    if (faceUp) DrawTile(ListItemText(0, hand, i), seat, i, PlaceHand, 0);
    else DrawTileBack(10 + 16 * i, HandRowY(seat), 1, 0);
  }
  // A claim takes two or three tiles out at once: every place the row held
  // before is cleared, up to the drawn tile's.
  for (int place = n; place <= kLastHandPlace; ++place) EraseTile(seat, place, 0, 0);
}

void SetAsideDealtBonusTiles(int seat) { SetAsideFromHand(seat); }

void SetAsideHandBonusTiles(int seat) {
  if (!Settings.Rules.UseExtendedTiles) return;
  SetAsideFromHand(seat);
}

void SetAsideDrawnBonusTile(int seat, char16_t* tile) {
  if (!tile || !Settings.Rules.UseExtendedTiles || seat < 0 || seat >= kSeatCount) return;
  const bool duringDeal = Game.DealInProgress != 0;
  // Input waits while the human's bonus tiles are set aside.
  struct BusyWhileHuman {
    int32_t Was;
    explicit BusyWhileHuman(bool human) : Was(Game.EngineBusy) {
      if (human) Game.EngineBusy = 1;
    }
    ~BusyWhileHuman() { Game.EngineBusy = Was; }
  } busy(HumanSeat(seat) && IsBonusTile(std::u16string_view(tile, TextLength(tile, kTileCodeCap))));
  for (int pass = 0; pass < kMaxBonusPasses && !Game.StopRequested; ++pass) {
    const std::u16string_view code(tile, TextLength(tile, kTileCodeCap));
    if (!IsBonusTile(code)) return;
    PutAside(seat, code);
    if (HumanSeat(seat)) WaitWithMessages(500);
    if (HandFaceUp(seat)) {
      if (!duringDeal) PlayEventSound(SoundFlowerSeason, 0, 0);
      WaitWithMessages(500);
    } else {
      ShowDrawnTile(seat, code);
      if (!duringDeal) PlayEventSound(SoundFlowerSeason, 0, 0);
      WaitWithMessages(800);
    }
    EraseTile(seat, ListCount(0, HandLists[seat]), 0, 0);
    DrawTile(code, seat, Game.BonusTileCounts[seat], PlaceClaimMarker, 0);
    ComposeBackBuffer(BoardLayer);
    WaitWithMessages(300);
    TakeWallEndTile(tile, kTileCodeCap);
    if (tile[0] == 0) return;
    Game.SelectedHandIndex = -1;
    if (!duringDeal) SetPaintSuppressed(1);
    ShowDrawnTile(seat, TextView(tile));
    if (!duringDeal) SetPaintSuppressed(0);
    Game.DrewReplacementTile = 1;
  }
}
