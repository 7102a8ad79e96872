// Concealed and promoted kongs, robbing a promoted kong, and the computer's
// kong choices, each with its replacement draw from the wall end.
#include "engine/kongs.h"

#include "engine/ai_common.h"
#include "engine/ai_decisions.h"
#include "engine/ai_state.h"
#include "engine/ai_valuation.h"
#include "engine/bonus_tiles.h"
#include "engine/claim_resolution.h"
#include "engine/claims.h"
#include "engine/deal.h"
#include "engine/score_sheet.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// Moves tiles from hand to exposed row for a kong and settles whether a promotion is robbed before
// it becomes final. The computer's functions first weigh whether they want the kong; a concealed
// one goes straight to DeclareConcealedKong, a promotion first to FindKongRobber. A computer
// robber is resolved at once, while a human robber gets a timed window inside PromotePungToKong.
// KongBeingRobbed stays up from the moment a robber is found until the robbery is resolved or the
// window closes. For computer seats the replacement is drawn by the caller, for the human's
// concealed kong by DeclareConcealedKong itself.
constexpr uint32_t kRobPollMs = 50;
// The window ends by the clock; the bound only guards against a clock that
// does not move.
constexpr int kMaxRobPolls = 2 * static_cast<int>(kRobWindowMs / kRobPollMs);

bool ValidSeat(int seat) { return seat >= 0 && seat < kSeatCount; }
// In auto-play seat 0 counts as a computer seat, so it gets no robbing window and its robberies
// are resolved at once.
bool HumanSeat(int seat) { return seat == 0 && !AutoPlayOn(); }
bool AllHandsShown() { return IsMenuItemChecked(CmdShowAllHands) != 0; }

void ShowNotice(std::u16string_view text, uint32_t captionId) {
  char16_t caption[kUiTextCap];
  LoadUiString(captionId, caption);
  ShowMessageBox(text, TextView(caption), Game.AutoPlay);
}

// Every other player has now seen all four copies.
void AllOthersSeeAll(int seat, Tile2 tile) {
  for (int s = 0; s < kSeatCount; ++s) {
    if (s == seat) continue;
    TileList* unseen = SeatUnseenList(s);
    const int at = FindTileIn(unseen, tile);
    if (at >= 0) SetItemValue(unseen, at, 0);
  }
}

// Redraws the seat's exposed row from its list.
void RedrawExposedRow(int seat) {
  TileList* open = SeatOpenList(seat);
  for (int i = 0; i < ItemCount(open); ++i) DrawTile(ItemTile(open, i).Text(), seat, i, PlaceExposed, 0);
}

// A seat that has declared Ready under the stakes makes no kongs.
bool DeclaredUnderStakes(int seat) { return CurrentRules().ReadyHand == 2 && PlayerRecords[seat].DeclaredReady; }

// Whether a computer seat may make a kong now: a replacement must be there
// to draw, and the hand must still run.
bool ComputerMayKong(int seat) {
  // The seat is checked first because the tests after it use it as an index.
  return ValidSeat(seat) && !DeclaredUnderStakes(seat) && Game.WinnerSeat == -1 && TilesLeft() >= 1 &&
         !Game.NoGameInProgress && !Game.StopRequested;
}

// A replacement for a computer's kong added to its hand. Returns false when
// the wall ran out.
bool ReplacementIntoHand(int seat) {
  TileCode tile = {};
  TakeWallEndTile(tile, kTileCodeCap);
  if (tile[0] == 0) return false;
  ShowDrawnTile(seat, TextView(tile));
  Game.DrewReplacementTile = 1;
  AddHandTile(seat, MakeTile(TextView(tile)));
  NoteTileSeen(seat, TextView(tile));
  if (AllHandsShown()) RedrawSeatHand(seat);
  return true;
}

// A replacement for a computer's kong that becomes its drawn tile.
void ReplacementAsDrawn(int seat, char16_t* drawn) {
  // Overwrites the caller's buffer even when the wall is empty; callers read an empty buffer as no
  // replacement.
  TakeWallEndTile(drawn, kTileCodeCap);
  Game.DrawnTileSlot = ItemCount(SeatHandList(seat));
  if (drawn[0] == 0) return;
  ShowDrawnTile(seat, TextView(drawn));
  Game.DrewReplacementTile = 1;
  NoteTileSeen(seat, TextView(drawn));
}

// A drawn tile (if any) joins the hand; the buffer is emptied.
void DrawnJoinsHand(int seat, char16_t* drawn) {
  // The tile is read from the buffer, so it must be added before the buffer is emptied.
  if (drawn[0] != 0) AddHandTile(seat, MakeTile(TextView(drawn)));
  drawn[0] = 0;
}

// A computer robs: its row is the only claim, and the claim is resolved.
void ResolveRobbery(int robber, Tile2 tile) {
  ClearClaimTable();
  SetClaimRow(robber, kClaimMahjong);
  ResolveClaims(tile, 0);
  // Lowered only after the claim is resolved, so the flag is up during the resolution.
  Game.KongBeingRobbed = 0;
}

// The human's robbing window: the Declare button robs until he presses it,
// the window's time is over, or the program stops. True when he pressed.
bool HumanRobWindow() {
  const uint32_t start = GetTickCount32();
  for (int poll = 0; poll < kMaxRobPolls; ++poll) {
    if (Game.HumanKongDeclared || Game.StopRequested) break;
    if (TickElapsed(start, GetTickCount32()) >= kRobWindowMs) break;
    // The wait handles messages, and this is how a press of the button reaches DeclareHumanKong
    // and sets HumanKongDeclared.
    WaitWithMessages(kRobPollMs);
  }
  // A press does not count once the program has been asked to stop.
  return Game.HumanKongDeclared && !Game.StopRequested;
}

// Reverses OpenRobWindow when the human let the kong go; the highlighting is switched off by
// PromotePungToKong. The button ends up disabled because it is another seat's turn.
void EndRobWindow() {
  char16_t caption[kUiTextCap];
  SetActionButtonText(CmdDeclareButton, TextView(LoadUiString(402, caption)));
  Game.DeclareMeansRob = 0;
  Game.KongBeingRobbed = 0;
  EnableActionButton(CmdDeclareButton, 0);
}

// The Declare button robs during the promotion that follows.
void OpenRobWindow() {
  char16_t caption[kUiTextCap];
  SetActionButtonText(CmdDeclareButton, TextView(LoadUiString(420, caption)));
  EnableActionButton(CmdDeclareButton, 1);
  Game.DeclareMeansRob = 1;
  // Clears an earlier press, which would otherwise rob the kong at the first poll.
  Game.HumanKongDeclared = 0;
  if (Settings.NotifyClaim) {
    // The buttons flash for as long as the window stays open.
    HideDiscardPanel();
    SetActionButtonsHighlighted(1);
  }
}

}  // namespace

// Returns the index of the pung's first item, or -1. The marker on that item tells a pung from
// other sets, so a pung already promoted, or marked as robbed, is not found again.
int FindExposedPung(int seat, std::u16string_view code) {
  if (!ValidSeat(seat)) return -1;
  const Tile2 tile = MakeTile(code);
  TileList* open = SeatOpenList(seat);
  const int n = ItemCount(open);
  for (int i = 0; i + 2 < n; ++i) {
    if (!(ItemTile(open, i) == tile) || ItemValue(open, i) != SetMarkerPung) continue;
    if (ItemTile(open, i + 1) == tile && ItemTile(open, i + 2) == tile) return i;
  }
  return -1;
}

// Needs four copies in the hand, or three and the fourth just drawn. For the human the drawn tile
// is checked here; a computer caller must itself make sure that it holds the fourth, and must draw
// its own replacement.
void DeclareConcealedKong(int seat, std::u16string_view code) {
  if (!ValidSeat(seat) || code.empty()) return;
  const Tile2 tile = MakeTile(code);
  TileList* hand = SeatHandList(seat);
  const int inHand = CountTileIn(hand, tile);
  const bool human = HumanSeat(seat);
  const Tile2 humanDrawn = MakeTile(TextView(Game.HumanDrawnTile));
  if (inHand < 3 || (human && inHand == 3 && !(humanDrawn == tile))) return;  // no kong there
  PlayEventSound(SoundKong, 0, 1);
  if (!HumanSeat(seat) && IsMenuItemChecked(CmdShowMessages)) {
    char16_t wind[12], said[kUiTextCap], text[2 * kUiTextCap];
    LocalizedWindName(TextView(PlayerRecords[seat].SeatWind), wind, 0);
    LoadUiString(519, said);
    FormatText(text, u"%s %s", TextView(wind), TextView(said));
    ShowNotice(TextView(text), 900);
  }
  TileList* open = SeatOpenList(seat);
  // ListInsert returns the place of the new item, which is marked at once; all four carry the
  // concealed-kong marker.
  for (int k = 0; k < 4; ++k) SetItemValue(open, ListInsert(0, open, tile.Text(), -1), SetMarkerConcealedKong);
  // With 1111 in the hand four tiles leave it. With 111 and a drawn 1 three leave, since the drawn
  // tile was never in the list.
  for (int k = 0; k < (inHand >= 4 ? 4 : 3); ++k) RemoveHandItem(seat, FindTileIn(hand, tile));
  if (human) {
    // The drawn tile joins the hand, or it is the kong's fourth tile.
    Game.SelectedHandIndex = -1;
    // A drawn tile that is not part of the kong has to join the hand now, because the replacement
    // takes over its buffer.
    if (!humanDrawn.Empty() && inHand >= 4) AddHandTile(0, humanDrawn);
    Game.DrawnTileSlot = -1;
    Game.HumanDrawnTile[0] = 0;
  }
  AllOthersSeeAll(seat, tile);
  RedrawSeatHand(seat);
  RedrawExposedRow(seat);
  if (!human) return;
  TakeWallEndTile(Game.HumanDrawnTile, kTileCodeCap);
  // With the wall empty the human is left without a drawn tile, and DeclareHumanKong passes the
  // turn on.
  if (Game.HumanDrawnTile[0] == 0) return;
  Game.DrewReplacementTile = 1;
  Game.DrawnTileSlot = ItemCount(hand);
  ShowDrawnTile(0, TextView(Game.HumanDrawnTile));
  SetAsideDrawnBonusTile(0, Game.HumanDrawnTile);
  NoteTileSeen(0, TextView(Game.HumanDrawnTile));
}

// Returns 1, or 0 when the human robbed the tile. The position is that of the fourth tile, so the
// pung starts three items before it and a position below 3 is turned away. A handIndex equal to
// the hand's count means the drawn tile.
int PromotePungToKong(int seat, std::u16string_view code, int handIndex, int position, int humanMayRob) {
  if (!ValidSeat(seat) || position < 3) return 1;
  const Tile2 tile = MakeTile(code);
  TileList* open = SeatOpenList(seat);
  TileList* hand = SeatHandList(seat);
  // Until the window is over the kong exists just as a marker and a picture. The fourth tile is
  // not yet in the exposed list, so a robbery needs no removal there.
  SetItemValue(open, position - 3, SetMarkerPromotedKong);
  RedrawExposedRow(seat);
  EraseTile(seat, handIndex, 0, 0);
  DrawTile(tile.Text(), seat, position, PlaceExposed, 0);
  if (humanMayRob && !AutoPlayOn()) {
    const bool robbed = HumanRobWindow();
    if (Settings.NotifyClaim) SetActionButtonsHighlighted(0);
    if (robbed) {
      // The set stays a pung with a marker of its own, so FindExposedPung does not offer it for
      // promotion again.
      SetItemValue(open, position - 3, SetMarkerRobbedPung);
      Game.DeclareMeansRob = 0;
      EnableActionButton(CmdDeclareButton, 0);
      ComposeBackBuffer(BoardLayer);
      char16_t format[kUiTextCap], wind[12], text[2 * kUiTextCap];
      LoadUiString(362, format);
      LocalizedWindName(TextView(PlayerRecords[0].SeatWind), wind, 0);
      FormatText(text, TextView(format), TextView(PlayerRecords[0].Name), TextView(wind),
                 TextView(PlayerRecords[seat].Name));
      ShowNotice(TextView(text), 902);
      // A drawn tile has no place in the list and is skipped here; the caller empties its buffer.
      if (handIndex < ItemCount(hand)) RemoveHandItem(seat, handIndex);
      ClearClaimTable();
      SetClaimRow(0, kClaimMahjong);
      ResolveClaims(tile, 0);
      Game.KongBeingRobbed = 0;
      // If the resolution found that the human's hand did not count, the hand has ended as a false
      // Mahjong and there is no winner to enter.
      if (!Game.FalseMahjongEnded) {
        Game.WinnerSeat = 0;
        Game.DiscarderSeat = seat;
      }
      return 0;
    }
    EndRobWindow();
  }
  // A position equal to the count is still valid: a pung at items 6 to 8 of 9 gets its fourth tile
  // at 9.
  const int at = position > ItemCount(open) ? -1 : position;
  ListInsert(0, open, tile.Text(), at);
  // The markers are set after the insertion, when the fourth item exists and all four lie in their
  // final places.
  for (int i = position - 3; i <= position; ++i) SetItemValue(open, i, SetMarkerPromotedKong);
  AllOthersSeeAll(seat, tile);
  if (handIndex >= 0 && handIndex < ItemCount(hand)) RemoveHandItem(seat, handIndex);
  RedrawSeatHand(seat);
  ComposeBackBuffer(BoardLayer);
  return 1;
}

// Returns the first seat that can win on the tile, or -1. It also sounds and announces the kong,
// so callers use it only once they have decided on the promotion. When a robber is found,
// KongBeingRobbed stays up and the caller must see that it is lowered.
int FindKongRobber(int owner, std::u16string_view code) {
  if (!ValidSeat(owner)) return -1;
  const Tile2 tile = MakeTile(code);
  PlayEventSound(SoundKong, 0, 1);
  if (!HumanSeat(owner)) {
    if (!AllHandsShown()) ShowDrawnTile(owner, tile.Text());
    if (IsMenuItemChecked(CmdShowMessages)) {
      char16_t format[kUiTextCap], wind[12], text[2 * kUiTextCap];
      LoadUiString(524, format);
      LocalizedWindName(TextView(PlayerRecords[owner].SeatWind), wind, 0);
      FormatText(text, TextView(format), TextView(wind));
      ShowNotice(TextView(text), 901);
    }
  }
  // Tiles outside the suits are not open to robbing here. The return comes before the flag is
  // raised, so nothing has to be undone.
  if (!IsSuitTile(tile)) return -1;
  Game.KongBeingRobbed = 1;
  for (int k = 1; k < kSeatCount; ++k) {
    // Seats are tried in turn order after the owner: for owner 2 these are 3, 0 and 1. The first
    // that can win takes the tile, even if a later one could too.
    const int s = (owner + k) % kSeatCount;
    // When the rules use Ready hands, a computer seat must be Ready to rob. The human is tested
    // regardless.
    const bool tested = PlayerRecords[s].Ready || CurrentRules().ReadyHand == 0 || HumanSeat(s);
    if (!tested) continue;
    ClearScoreSheet(s);
    if (!TestHandAndScore(s, tile.Text(), 1, 0)) continue;
    if (IsDiscardPanelShown()) HideDiscardPanel();
    // A human robber gets no notice yet, since he may still let the kong pass; PromotePungToKong
    // shows it after his press.
    if (!HumanSeat(s)) {
      ComposeBackBuffer(BoardLayer);
      char16_t format[kUiTextCap], wind[12], text[2 * kUiTextCap];
      LoadUiString(362, format);
      LocalizedWindName(TextView(PlayerRecords[s].SeatWind), wind, 0);
      FormatText(text, TextView(format), TextView(PlayerRecords[s].Name), TextView(wind),
                 TextView(PlayerRecords[owner].Name));
      ShowNotice(TextView(text), 902);
    }
    Game.DiscarderSeat = owner;
    return s;
  }
  Game.KongBeingRobbed = 0;
  return -1;
}

// Returns 1 when a kong was made and its replacement drawn. A 0 can also mean that the kong was
// made but the wall gave no tile.
int ComputerConcealedKong(int seat) {
  if (!ComputerMayKong(seat) || PlayerRecords[seat].TargetHand == 15) return 0;
  TileList* hand = SeatHandList(seat);
  const int n = ItemCount(hand);
  Tile2 chosen;
  // An honour with four copies is always declared.
  for (int i = 0; i + 3 < n && chosen.Empty(); ++i)
    if (IsHonourTile(ItemTile(hand, i)) && CountTileIn(hand, ItemTile(hand, i)) == 4) chosen = ItemTile(hand, i);
  if (chosen.Empty()) {
    // Four copies need three more items after the first, so the search stops at n - 4; a hand of 8
    // is searched from 0 to 4.
    for (int i = 0; i + 3 < n; ++i) {
      const Tile2 t = ItemTile(hand, i);
      if (CountTileIn(hand, t) != 4) continue;
      const PlayerRecord& p = PlayerRecords[seat];
      // A seat with Skill other than 0 keeps a tile it can use in a chow while more than 10 tiles
      // are left, or at any time under PayToWinnerOnly.
      const bool keepPung = p.Skill != 0 && (TilesLeft() > 10 || CurrentRules().PayToWinnerOnly != 0) &&
                            CanUseInChow(seat, t, 0);
      if (WantsKong(seat, t) && !keepPung) chosen = t;
      break;  // only the first such tile is considered
    }
  }
  if (chosen.Empty()) return 0;
  DeclareConcealedKong(seat, chosen.Text());
  return ReplacementIntoHand(seat) ? 1 : 0;
}

// Promotes the first exposed pung whose fourth tile is already in the hand. The tile just drawn is
// a separate one, still in the caller's buffer, and has to join the hand wherever the kong brings
// no replacement.
int ComputerPromoteFromHand(int seat, char16_t* drawn) {
  if (!drawn || !ComputerMayKong(seat) || ItemCount(SeatOpenList(seat)) == 0) return 0;
  TileList* open = SeatOpenList(seat);
  TileList* hand = SeatHandList(seat);
  int pung = -1, handIndex = -1;
  for (int i = 0; i + 2 < ItemCount(open) && pung < 0; ++i) {
    const Tile2 t = ItemTile(open, i);
    if (FindExposedPung(seat, t.Text()) != i) continue;
    const int h = FindTileIn(hand, t);
    if (h >= 0) {
      pung = i;
      handIndex = h;
    }
  }
  if (pung < 0) return 0;
  const Tile2 tile = ItemTile(open, pung);
  const PlayerRecord& p = PlayerRecords[seat];
  const int32_t keepLimit = FanScoringOn() ? 14 : 15;
  // The item's value decides whether the tile is worth more in the hand: 14 keeps it there under
  // fan scoring, while otherwise it takes 15. Skill 0 ignores this.
  if (p.Skill != 0 && ItemValue(hand, handIndex) >= keepLimit) return 0;
  // Under PayToWinnerOnly at least two tiles must be left, and Skill 1 also holds back when it is
  // late or threatened.
  if (CurrentRules().PayToWinnerOnly != 0 && (TilesLeft() < 2 || (p.Skill == 1 && IsLateOrThreatened(seat))))
    return 0;
  if (!WantsKong(seat, tile)) return 0;
  const int robber = FindKongRobber(seat, tile.Text());
  if (robber >= 0 && (robber != 0 || AutoPlayOn())) {
    Game.RobbedKongTileIndex = handIndex;
    // Removed before the drawn tile is added, which could shift the index. The hand is valued
    // afterwards, when it has its final tiles.
    RemoveHandItem(seat, handIndex);
    DrawnJoinsHand(seat, drawn);
    ValueHandTiles(seat);
    ResolveRobbery(robber, tile);
    RedrawSeatHand(seat);
    return 0;
  }
  if (robber == 0) {
    OpenRobWindow();
    // On 0 the human has robbed the tile and PromotePungToKong has already taken it out of the
    // hand, so just the drawn tile is left to place.
    if (!PromotePungToKong(seat, tile.Text(), handIndex, pung + 3, 1)) {
      DrawnJoinsHand(seat, drawn);
      ValueHandTiles(seat);
      RedrawSeatHand(seat);
      return 1;
    }
  } else {
    PromotePungToKong(seat, tile.Text(), handIndex, pung + 3, 0);
  }
  // When a replacement comes, it joins the hand and the drawn tile stays in the caller's buffer.
  // Without one the drawn tile itself fills the gap.
  if (!ReplacementIntoHand(seat)) {
    DrawnJoinsHand(seat, drawn);
    return 0;
  }
  // The hand has changed, so an index selected before could now point at another tile.
  if (AutoPlayOn()) Game.SelectedHandIndex = -1;
  return 1;
}

// Here the drawn tile is the fourth one. A refusal leaves the buffer as it was, a robbery empties
// it, and a promotion puts the replacement in it; 1 is returned just when that replacement exists.
int ComputerPromoteDrawn(int seat, char16_t* drawn) {
  if (!drawn || drawn[0] == 0 || !ComputerMayKong(seat)) return 0;
  const Tile2 tile = MakeTile(TextView(drawn));
  const int pung = FindExposedPung(seat, tile.Text());
  if (pung < 0 || !WantsKong(seat, tile)) return 0;
  const PlayerRecord& p = PlayerRecords[seat];
  // Under PayToWinnerOnly a late or threatened seat promotes only with two or more tiles left, a
  // Skill other than 1 and no use for the tile in a chow.
  if (IsLateOrThreatened(seat) && CurrentRules().PayToWinnerOnly != 0 &&
      (TilesLeft() < 2 || p.Skill == 1 || CanUseInChow(seat, tile, 0)))
    return 0;
  // The hand's count as index marks the tile as the drawn one, so no tile is removed from the hand
  // list.
  const int drawnIndex = ItemCount(SeatHandList(seat));
  Game.DrawnTileSlot = drawnIndex;
  const int robber = FindKongRobber(seat, tile.Text());
  if (robber >= 0 && (robber != 0 || AutoPlayOn())) {
    Game.RobbedKongTileIndex = Game.DrawnTileSlot;
    drawn[0] = 0;  // the tile goes to the robber
    ResolveRobbery(robber, tile);
    return 0;
  }
  if (robber == 0) {
    OpenRobWindow();
    if (!PromotePungToKong(seat, tile.Text(), drawnIndex, pung + 3, 1)) {
      drawn[0] = 0;
      return 0;
    }
  } else {
    PromotePungToKong(seat, tile.Text(), drawnIndex, pung + 3, 0);
  }
  ReplacementAsDrawn(seat, drawn);
  return drawn[0] != 0 ? 1 : 0;
}

int ComputerKongWithDrawn(int seat, char16_t* drawn) {
  if (!drawn || drawn[0] == 0 || !ComputerMayKong(seat)) return 0;
  const Tile2 tile = MakeTile(TextView(drawn));
  if (!WantsKong(seat, tile)) return 0;
  // Unless it is late or threatened, a seat with Skill other than 0 makes no such kong of a suit
  // tile; other tiles and Skill 0 go on.
  if (!IsLateOrThreatened(seat) && PlayerRecords[seat].Skill != 0 && IsSuitTile(tile)) return 0;
  // Exactly three in the hand and the drawn one make the four that DeclareConcealedKong does not
  // check for a computer seat.
  if (CountTileIn(SeatHandList(seat), tile) != 3) return 0;
  DeclareConcealedKong(seat, tile.Text());
  // Overwrites the kong's fourth tile in the buffer, so it cannot be played a second time.
  ReplacementAsDrawn(seat, drawn);
  return drawn[0] != 0 ? 1 : 0;
}
