// The tile table, the wall and the start of a hand: the seat draw, the
// new-hand reset, the shuffle, the deal and its display, the wall-break
// markers of the compass, and the draws from the front and the end of the
// wall.
#include "engine/deal.h"

#include "engine/ai_target.h"
#include "engine/ai_valuation.h"
#include "engine/bonus_tiles.h"
#include "engine/claim_rules.h"
#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/score_sheet.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

constexpr std::u16string_view kProductTitle = u"Zanquil Mah Jong";
constexpr int kSideMarkerWidth = 8;
constexpr int kDealtCount = 53;        // 13 tiles to each seat and the fourteenth
constexpr int kFrontAfterDeal = 52;
constexpr int kNeverDrawn = 14;        // seven stacks between the wall's two ends

// The 34 tile kinds, in slot order.
constexpr std::u16string_view kTileKinds[34] = {
    u"B1", u"B2", u"B3", u"B4", u"B5", u"B6", u"B7", u"B8", u"B9", u"C1", u"C2", u"C3",
    u"C4", u"C5", u"C6", u"C7", u"C8", u"C9", u"D1", u"D2", u"D3", u"D4", u"D5", u"D6",
    u"D7", u"D8", u"D9", u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ",
};
constexpr std::u16string_view kBonusTiles[8] = {u"X1", u"X2", u"X3", u"X4", u"Y1", u"Y2", u"Y3", u"Y4"};

// The clock-field seed of the seat draw: year, month, day, hour, second and
// millisecond added up (minute and day of week are not used).
uint32_t ClockFieldSeed() {
  LocalTime t = GetLocalTimeNow();
  return static_cast<uint32_t>(t.Year) + t.Month + t.Day + t.Hour + t.Second + t.Millisecond;
}

void SetSlot(int slot, std::u16string_view code, uint16_t key) {
  TextCopy(TileTable[slot].Code, code);
  TileTable[slot].Key = key;
}

// The tile code of a wall item, "" when its slot is not a tile of the table.
std::u16string_view SlotCode(int32_t slot) {
  if (slot < 1 || slot > kMaxTileCount) return {};
  return TextView(TileTable[slot].Code);
}

void EnableCommands(std::initializer_list<int> ids, int enabled) {
  for (int id : ids) SetMenuItemEnabled(id, enabled);
}

// Pause and Save live in the menu and on the menu bar.
void EnablePauseCommand(int enabled) {
  SetMenuItemEnabled(CmdPause, enabled);
  SetToolbarButtonState(CmdPause, enabled ? ToolbarEnabled : ToolbarDisabled);
}

void EmptyPlayerLists() {
  for (int p = 0; p < kSeatCount; ++p) {
    ListReset(0, FindTileList(TextView(HandListNames[p])));
    ListReset(0, FindTileList(TextView(UnseenListNames[p])));
    ListReset(0, FindTileList(TextView(DiscardListNames[p])));
    ListReset(0, FindTileList(TextView(ExposedListNames[p])));
    ListReset(0, FindTileList(TextView(BonusListNames[p])));
  }
  ListReset(0, FindTileList(u"ListAllDiscarded"));
  ListReset(0, FindTileList(u"ListPrefOut"));
}

// The four unseen-count lists: every kind at four copies.
void FillUnseenCounts() {
  for (int p = 0; p < kSeatCount; ++p) {
    TileList* list = FindTileList(TextView(UnseenListNames[p]));
    ListReset(0, list);
    for (std::u16string_view kind : kTileKinds) ListSetData(0, list, ListAdd(0, list, kind), 4);
  }
}

// The per-player fields and the per-hand game state.
void ResetPerHandFields() {
  for (PlayerRecord& player : PlayerRecords) {
    player.Ready = 0;
    player.DeclaredReady = 0;
    player.TargetHand = 0;
    player.HandValue = 0;
    player.BonusFan = 0;
    player.ChowsClaimed = 0;
    player.Penalty = 0;
    player.FreshTileFlag = 0;
    player.LiableSeat = -1;
  }
  GameState& g = Game;
  g.WinnerSeat = -1;
  g.DiscarderSeat = -1;
  g.PendingDiscard[0] = 0;
  g.DiscardLog[0] = 0;
  g.ClaimerMustDiscard = 0;
  g.DrawFromWallEnd = 0;
  g.DrewReplacementTile = 0;
  g.KongBeingRobbed = 0;
  g.DealWinPending = 0;
  g.HumanClaimRequested = 0;
  g.HumanKongDeclared = 0;
  g.ReadyStakePool = 0;
  g.LastDiscardPhase = 0;
  g.SelectedHandIndex = -1;
  g.DrawnTileSlot = -1;
  g.HandsRevealed = 0;
  g.GameOver = 0;
  for (int s = 0; s < kSeatCount; ++s) {
    g.BonusTileCounts[s] = 0;
    FinalTotals[s] = 0;
    g.TargetReviewed[s] = 0;
    g.DangerReviewed[s] = 0;
    g.ClaimTable[s][0] = 0;
  }
  ResetHandTestScratch();
  ResetHandTestOutputs();  // ThirteenOrphansWaiter -1, claim outputs, chow plans
  ResetSessionHandCounters();
}

// The wall: slots 1..count in slot order, each under its key as three digits,
// so the wall is in key order and equal keys keep slot order.
void FillWallFromTable(int count) {
  ListReset(0, WallList);
  for (int s = 1; s <= count; ++s) {
    char16_t key[8];
    FormatText(key, u"%03u", static_cast<unsigned>(TileTable[s].Key));
    ListSetData(0, WallList, ListAdd(0, WallList, TextView(key)), s);
  }
}

// Pixel place of hand tile i of player p (for tile backs).
int HandLineY(int p) { return p == 0 ? 224 : 38 + 61 * (p - 1); }

// Shows one dealt tile at place `place` of the seat's row: face up for the
// human or with every hand shown, else as a tile back.
void ShowDealtTile(int seat, int place, std::u16string_view code, bool faceUp) {
  if (faceUp) {
    DrawTile(code, seat, place, PlaceHand, 0);
  } else {
    DrawTileBack(10 + 16 * place, HandLineY(seat), 1, 0);
  }
}

// The deal from the front of the wall (East first, four tiles a time for
// three rounds, then one each with the dealer's fourteenth after East's),
// shown as it goes. Every tile shown lowers TilesLeft by one. Returns false
// when a stop request ended it.
bool DealAndShow(int east, bool show) {
  bool animated = show && IsMenuItemChecked(CmdAnimatedDeal);
  bool allShown = show && IsMenuItemChecked(CmdShowAllHands);
  if (animated) Game.CurrentTileAnimation = -1;
  int dealtTo[kSeatCount] = {};
  int wallIndex = 0;
  auto dealOne = [&](int seat, bool fourteenth) {
    std::u16string_view code = SlotCode(ListGetData(0, WallList, wallIndex++));
    if (fourteenth) {
      TextCopy(Game.DealerFourteenth, code);
    } else {
      ListAdd(0, FindTileList(TextView(HandListNames[seat])), code);
    }
    int place = fourteenth ? 13 : dealtTo[seat]++;
    if (animated) ShowDealtTile(seat, place, code, seat == 0 || allShown);
    --Game.TilesLeft;
  };
  auto pause = [&]() {
    if (!animated || Game.CurrentTileAnimation != -1) return;
    PlayEventSound(SoundTileClick, 0, 0);
    WaitWithMessages(300);
  };
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < kSeatCount; ++k) {
      if (Game.StopRequested) return false;
      int seat = (east + k) % kSeatCount;
      for (int t = 0; t < 4; ++t) dealOne(seat, false);
      pause();
    }
  }
  for (int k = 0; k < kSeatCount; ++k) {
    if (Game.StopRequested) return false;
    int seat = (east + k) % kSeatCount;
    dealOne(seat, false);
    if (k == 0) dealOne(seat, true);
    pause();
  }
  if (animated) {
    // The animated deal showed the tiles as they came: the face-up rows again
    // in the hand's sorted order (the dealer's fourteenth stays at place 13).
    for (int seat = 0; seat < kSeatCount; ++seat) {
      if (seat != 0 && !allShown) continue;
      TileList* hand = FindTileList(TextView(HandListNames[seat]));
      for (int i = 0; i < ListCount(0, hand); ++i) DrawTile(ListItemText(0, hand, i), seat, i, PlaceHand, 0);
    }
  }
  if (show && !animated) {
    // All at once, in the sorted order of each hand.
    for (int seat = 0; seat < kSeatCount; ++seat) {
      TileList* hand = FindTileList(TextView(HandListNames[seat]));
      for (int i = 0; i < ListCount(0, hand); ++i) {
        ShowDealtTile(seat, i, ListItemText(0, hand, i), seat == 0 || allShown);
      }
      if (seat == east) ShowDealtTile(seat, 13, TextView(Game.DealerFourteenth), seat == 0 || allShown);
    }
  }
  return true;
}

// Each player's own tiles off his unseen counts (never below 0).
void SubtractOwnTiles() {
  for (int p = 0; p < kSeatCount; ++p) {
    TileList* hand = FindTileList(TextView(HandListNames[p]));
    TileList* unseen = FindTileList(TextView(UnseenListNames[p]));
    for (int i = 0; i < ListCount(0, hand); ++i) {
      int at = ListFind(0, unseen, ListItemText(0, hand, i), 1);
      if (at < 0) continue;
      int32_t n = ListGetData(0, unseen, at);
      ListSetData(0, unseen, at, n > 0 ? n - 1 : 0);
    }
  }
}

// Ready at the deal, keep values and targets of every seat.
void PrepareSeatsForPlay(int east) {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (Settings.Rules.ReadyHand == 1 && seat >= 1 && !Game.AutoPlay &&
        TestHandAndScore(seat, kAnyTileCode, 0, 1)) {
      DeclareReadyFor(seat);
    }
    ValueHandTiles(seat);
    if (seat != east || Game.DealerFourteenth[0] == 0) {
      ChooseTargetHand(seat);
      continue;
    }
    // East chooses with the fourteenth in the hand, which is taken out again.
    TileList* hand = FindTileList(TextView(HandListNames[seat]));
    TileCode fourteenth;
    TextCopy(fourteenth, TextView(Game.DealerFourteenth));
    int at = ListAdd(0, hand, TextView(fourteenth));
    ChooseTargetHand(seat);
    if (!TextEqualNoCase(ListItemText(0, hand, at), TextView(fourteenth))) {
      at = -1;
      for (int i = ListCount(0, hand) - 1; i >= 0 && at < 0; --i) {
        if (TextEqualNoCase(ListItemText(0, hand, i), TextView(fourteenth))) at = i;
      }
    }
    ListDelete(0, hand, at);
  }
}

// Compass before the deal: seat rotation when East changed, or the compass
// shown for the deal. Returns whether it must be hidden again afterwards.
bool PrepareCompassForDeal() {
  const bool wasShown = IsCompassShown() != 0;
  // The results of the last hand closed it: this deal opens it again, to stay.
  const bool reopen = !wasShown && IsCompassClosedByResults();
  const bool wanted = wasShown || reopen || Settings.ShowWallOnDeal;
  if (!wanted) return false;
  if (reopen)
    ToggleCompassPanel();
  else if (!wasShown)
    ShowCompassWindow();
  RedrawCompassFrame();
  if (Game.RepeatCount == 0) {
    DrawCompassWinds(0);
    AnimateSeatRotation();
  } else {
    DrawCompassWinds(1);
  }
  return !wasShown && !reopen;
}

void DealHandFromSeed(int restart, uint32_t seed);

}  // namespace

uint32_t NewDealSeed() { return EntropySeed32(); }

void ClearTileTable() {
  for (TileSlot& slot : TileTable) slot = TileSlot{};
}

int ShuffleTileSet(int extended) {
  int count = extended ? 144 : 136;
  int slot = 1;
  auto fill = [&](std::u16string_view code) {
    SetSlot(slot, code, static_cast<uint16_t>(RandomNumber() % 144 + 1));
    ++slot;
  };
  for (int suit = 0; suit < 3; ++suit) {
    for (int copy = 0; copy < 4; ++copy) {
      for (int rank = 0; rank < 9; ++rank) fill(kTileKinds[suit * 9 + rank]);
    }
  }
  for (int honour = 27; honour < 34; ++honour) {
    for (int copy = 0; copy < 4; ++copy) fill(kTileKinds[honour]);
  }
  if (extended) {
    for (std::u16string_view bonus : kBonusTiles) fill(bonus);
  }
  FillWallFromTable(count);
  return count;
}

void PlaceWallBreakMarkers() {
  const int w = kSideMarkerWidth;
  const int o = Game.TileCount == 144 ? 0 : -8;
  const int d = 8 * (static_cast<int>(Game.WallBreakV) + 2);
  int state = 0;
  MarkerPoint m1, m2;
  switch (Game.WallBreakK % 4) {
    case 0: state = 1; m1 = {o + 167, d + 33 + w}; m2 = {o + 167, d + 33}; break;
    case 1: state = 2; m1 = {d + 14 + w, 29}; m2 = {d + 14, 29}; break;
    case 2: state = 3; m1 = {11, 185 - d - w}; m2 = {11, 185 - d}; break;
    default: state = 0; m1 = {o - d + 166 - w, o + 186}; m2 = {o - d + 166, o + 186}; break;
  }
  // Marker 3: seven steps from the break against marker 1's direction.
  MarkerPoint m3 = m2;
  int state3 = state;
  for (int step = 0; step < 7; ++step) {
    switch (state3) {
      case 1:
        m3.Y -= w;
        if (m3.Y < 41) { state3 = 2; m3 = {o + 158, 29}; }
        break;
      case 2:
        m3.X -= w;
        if (m3.X < 22) { state3 = 3; m3 = {11, 41}; }
        break;
      case 3:
        m3.Y += w;
        if (m3.Y > o + 177) { state3 = 0; m3 = {22, o + 186}; }
        break;
      default:
        m3.X += w;
        if (m3.X > o + 158) { state3 = 1; m3 = {o + 167, o + 177}; }
        break;
    }
  }
  const MarkerPoint pos[3] = {m1, m2, m3};
  const int states[3] = {state, state, state3};
  for (int k = 0; k < 3; ++k) {
    Game.SideMarkerStartPos[k] = pos[k];
    Game.SideMarkerStartState[k] = states[k];
    Game.SideMarkerPos[k] = pos[k];
    Game.SideMarkerState[k] = states[k];
  }
}

void DrawSeats() {
  SeedRandom(ClockFieldSeed());
  TextCopy(Game.RoundWindName, kEastKey);
  int east = -1;
  // A pass almost always finds an East; the bound only guards the loop.
  for (int pass = 0; pass < 1000 && east < 0; ++pass) {
    for (int p = 0; p < kSeatCount && east < 0; ++p) {
      if (RandomNumber() % 4 == 0) east = p;
    }
  }
  if (east < 0) east = 0;
  for (int k = 0; k < kSeatCount; ++k) TextCopy(PlayerRecords[(east + k) % kSeatCount].SeatWind, SeatWindKeys[k]);
  Game.CurrentSeat = static_cast<uint16_t>(east);

  char16_t text[kUiTextCap];
  char16_t caption[kUiTextCap];
  char16_t windName[12];
  char16_t announcement[2 * kUiTextCap];
  if (!Game.AutoPlay) {
    ShowMessageBox(TextView(LoadUiString(447, text)), TextView(LoadUiString(361, caption)), MessageBoxSeatDraw);
    east = FindEastSeat();
    Game.CurrentSeat = static_cast<uint16_t>(east);
  }
  LocalizedWindName(TextView(PlayerRecords[east].SeatWind), windName, 0);
  FormatText(announcement, TextView(LoadUiString(360, text)), TextView(PlayerRecords[east].Name),
             TextView(windName));
  if (Game.AutoPlay) {
    ShowMessageBox(TextView(announcement), TextView(LoadUiString(361, caption)), MessageBoxAutoClose);
    return;
  }
  if (east == 0) {
    size_t stop = TextFind(TextView(announcement), u".");
    if (stop != TextNotFound) announcement[stop + 1] = 0;
  }
  char16_t yours[kUiTextCap];
  LocalizedWindName(TextView(PlayerRecords[0].SeatWind), windName, 0);
  FormatText(yours, TextView(LoadUiString(359, text)), TextView(windName));
  TextAppend(announcement, TextView(yours));
  ShowMessageBox(TextView(announcement), kProductTitle, MessageBoxModal);
}

void ResetHandState() {
  StopTurnTimer();
  ResetPerHandFields();
  DisableActionButtons();
  EnablePauseCommand(0);
  GreySaveCommands();
  EnableCommands({CmdSaveAs, CmdHint}, 0);
  DrawStatusLine(2);
  EmptyPlayerLists();
  ListReset(0, FindTileList(u"ListCards"));
  SetDiscardCursor(10, 5);
  char16_t caption[kUiTextCap];
  SetActionButtonText(CmdMahjongButton, TextView(LoadUiString(Settings.Rules.ReadyHand == 1 ? 421 : 403, caption)));
  SetActionButtonText(CmdDeclareButton, TextView(LoadUiString(402, caption)));
  ClearTileMarkers();
}

void DealHand(int restart) { DealHandFromSeed(restart, restart ? Game.DealSeed : NewDealSeed()); }

void DealHandWithSeed(uint32_t seed) { DealHandFromSeed(0, seed); }

namespace {

void DealHandFromSeed(int restart, uint32_t seed) {
  WallList = FindTileList(u"ListCards");
  Game.DealSeed = seed;

  if (IsDiscardPanelShown()) HideDiscardPanel();
  DisableActionButtons();
  if (Game.GameInProgress) SetMenuItemEnabled(CmdExit, 0);
  EnablePauseCommand(0);
  GreySaveCommands();
  EnableCommands({CmdUndo, CmdGoToSnapshot, CmdRestartHand, CmdReady, CmdDiscardsOverOpponents, CmdEndGame, CmdOpen,
                  CmdSaveAs, CmdLastPoints, CmdRules, CmdShowAllHands, CmdHint, CmdAutoPlay},
                 0);
  Game.DealInProgress = 1;
  HandTest.ThirteenOrphansWaiter = -1;
  Game.SelectedHandIndex = -1;
  Game.LastDiscardPhase = 0;
  Game.DrawFromWallEnd = 0;
  for (int s = 0; s < kSeatCount; ++s) Game.TargetReviewed[s] = Game.DangerReviewed[s] = 0;

  if (!restart) {
    ++Game.HandNumber;
    ResetHandState();
    SetMenuItemEnabled(CmdCompass, 0);
  } else {
    // The same wall again: the hands start empty, every unseen count at 4.
    StopTurnTimer();
    EmptyPlayerLists();
    ResetPerHandFields();
    RedrawCompassFrame();
  }

  Game.TileCount = Settings.Rules.UseExtendedTiles ? 144 : 136;
  Game.WallEndIndex = Game.TileCount - 1;
  bool hideCompass = false;
  FillUnseenCounts();
  if (!restart) {
    ClearTileTable();
    SeedRandom(Game.DealSeed);
    ShuffleTileSet(Settings.Rules.UseExtendedTiles);
    Game.WallBreakK = static_cast<uint32_t>(RandomNumber() % 11);
    Game.WallBreakV = static_cast<uint32_t>(RandomNumber() % 11);
    hideCompass = PrepareCompassForDeal();
    PlaceWallBreakMarkers();
  } else {
    if (ListCount(0, WallList) != Game.TileCount) {
      // The wall list was emptied: the same keys give the same wall again.
      FillWallFromTable(Game.TileCount);
    }
    for (int k = 0; k < 3; ++k) {
      Game.SideMarkerPos[k] = Game.SideMarkerStartPos[k];
      Game.SideMarkerState[k] = Game.SideMarkerStartState[k];
    }
  }

  int east = FindEastSeat();
  Game.DealerFourteenth[0] = 0;
  Game.HumanDrawnTile[0] = 0;  // the hand before's, whoever ended it
  Game.TilesLeft = Game.TileCount - kNeverDrawn;
  ListSetSelection(0, WallList, kFrontAfterDeal);
  if (!DealAndShow(east, true)) {
    Game.DealInProgress = 0;
    return;
  }
  SubtractOwnTiles();
  PrepareSeatsForPlay(east);
  Game.DrawnTileSlot = 13;

  if (Settings.Rules.UseExtendedTiles) {
    SetPaintSuppressed(1);
    Game.EngineBusy = 1;
    for (int k = 0; k < kSeatCount && !Game.StopRequested; ++k) {
      int seat = (east + k) % kSeatCount;
      SetAsideDealtBonusTiles(seat);
      if (seat == east) SetAsideDrawnBonusTile(seat, Game.DealerFourteenth);
    }
    Game.EngineBusy = 0;
  }
  SetPaintSuppressed(0);
  ClearHandRecord();
  for (LastDiscardMark& mark : Game.LastDiscardMarks) mark.Shown = 0;
  ComposeBackBuffer(BoardLayer);

  bool humanEast = east == 0 && !Game.AutoPlay;
  if (east == 0 || Game.AutoPlay) {
    StartTurnTimer(50);
  } else {
    EnablePauseCommand(1);
    StartTurnTimer(20000);
  }

  if (Settings.Rules.ReadyHand != 0) SetMenuItemEnabled(CmdReady, 1);
  if (Settings.Rules.ReadyHand == 1) {
    char16_t caption[kUiTextCap];
    SetActionButtonText(CmdMahjongButton, TextView(LoadUiString(421, caption)));
    EnableActionButton(CmdMahjongButton, 1);
  }
  EnableCommands({CmdShowAllHands, CmdAutoPlay, CmdEndGame, CmdRules, CmdExit}, 1);
  if (humanEast) SetMenuItemEnabled(CmdOpen, 1);
  if (Settings.AllowRestart) SetMenuItemEnabled(CmdRestartHand, 1);
  if (!restart && humanEast) SetMenuItemEnabled(CmdLastPoints, 1);
  if (humanEast && Settings.AllowHints) SetMenuItemEnabled(CmdHint, 1);
  if (Settings.ShowDiscarded == 1) SetMenuItemEnabled(CmdDiscardsOverOpponents, 1);
  Game.NoGameInProgress = 0;
  Game.DealInProgress = 0;
  if (hideCompass) HideCompassLater(1000);
  BuildStatusText();
  DrawTilesLeft();
  RepaintTable(0);
}

}  // namespace

char16_t* TakeWallEndTile(char16_t* buffer, size_t cap) {
  if (!buffer || cap == 0) return buffer;
  buffer[0] = 0;
  if (Game.TilesLeft < 1) {
    Game.TilesLeft = -1;
    return buffer;
  }
  TileList* wall = FindTileList(u"ListCards");
  std::u16string_view code = SlotCode(ListGetData(0, wall, Game.WallEndIndex));
  if (code.empty() || Game.WallEndIndex < 0) return buffer;  // a damaged wall yields nothing
  StepSideMarkersOnReplacement();
  TextCopy(buffer, cap, code);
  --Game.WallEndIndex;
  --Game.TilesLeft;
  if (Game.TilesLeft >= 0) DrawTilesLeft();
  return buffer;
}

char16_t* TakeWallFrontTile(char16_t* buffer, size_t cap) {
  if (!buffer || cap == 0) return buffer;
  buffer[0] = 0;
  TileList* wall = FindTileList(u"ListCards");
  std::u16string_view code = SlotCode(ListGetData(0, wall, ListGetSelection(0, wall)));
  if (code.empty()) return buffer;
  TextCopy(buffer, cap, code);
  --Game.TilesLeft;
  return buffer;
}

void AdvanceFrontPointer() {
  TileList* wall = FindTileList(u"ListCards");
  ListSetSelection(0, wall, ListGetSelection(0, wall) + 1);
}

std::u16string_view WallTileAt(int index) {
  TileList* wall = FindTileList(u"ListCards");
  if (index < 0 || index >= ListCount(0, wall)) return {};
  return SlotCode(ListGetData(0, wall, index));
}
