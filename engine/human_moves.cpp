// The human's discard and its Undo, the Mahjong button with the false-Mahjong
// penalty, and the Declare button with the kong choice.
#include "engine/human_moves.h"

#include "engine/ai_common.h"
#include "engine/ai_state.h"
#include "engine/bonus_tiles.h"
#include "engine/claim_resolution.h"
#include "engine/claim_rules.h"
#include "engine/claims.h"
#include "engine/deal.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/kongs.h"
#include "engine/score_sheet.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/seam_view.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// Turns the human's choices into changes of the tile lists, the screen and the turn. HumanMayMove
// guards discarding a tile, declaring and making kongs, and EngineBusy shuts out a second move
// while one is under way. A discard first fills the Undo record, then moves the tile and gives the
// turn to seat 1; UndoHumanDiscard reverses this as long as CurrentSeat is still 1. A kong goes
// from the candidate list through the claim dialog to MakeKong, which ends in a robbery or a
// replacement draw. The drawn tile is kept outside the hand list, in Game.HumanDrawnTile.
constexpr uint32_t kHumanMoveMs = 2000;
constexpr int kMaxKongCandidates = 4;

// What a discard changes besides the lists, kept so that Undo puts it back.
struct UndoRecord {
  TileCode PendingDiscard = {};
  int32_t LastDiscardPhase = 0;
  int32_t DrawnTileSlot = -1;
  // The discard resets DiscarderSeat to -1, so without this copy a win on a claimed tile could not
  // be declared after Undo.
  int32_t DiscarderSeat = -1;
};
UndoRecord Undo;

bool DeclaredUnderStakes() { return CurrentRules().ReadyHand == 2 && PlayerRecords[0].DeclaredReady; }

void ShowText(uint32_t textId, uint32_t captionId, int mode) {
  char16_t text[kUiTextCap], caption[kUiTextCap];
  LoadUiString(textId, text);
  LoadUiString(captionId, caption);
  ShowMessageBox(TextView(text), TextView(caption), mode);
}

// The human's concealed hand drawn again, unless it lies face down under the
// Ready stakes.
void RedrawHumanHand() {
  if (!DeclaredUnderStakes()) RedrawSeatHand(0);
}

// Seats 1 to 3 each keep a count of unseen copies per tile; delta -1 follows a discard and +1 an
// Undo. The tests keep the count within 0 to 4: a 3 drops to 2 and comes back to 3, a 0 stays 0 on
// a discard.
void ChangeOthersUnseen(Tile2 tile, int delta) {
  for (int s = 1; s < kSeatCount; ++s) {
    TileList* unseen = SeatUnseenList(s);
    const int at = FindTileIn(unseen, tile);
    if (at < 0) continue;
    const int32_t n = ItemValue(unseen, at);
    if (delta < 0 && n > 0) SetItemValue(unseen, at, n - 1);
    if (delta > 0 && n <= 3) SetItemValue(unseen, at, n + 1);
  }
}

// A win of the human on his drawn tile: the tile joins the hand.
void WinOnDrawnTile() {
  EnableActionButton(CmdMahjongButton, 0);
  // The tile text is read from the buffer here, so the buffer may be emptied only afterwards.
  AddHandTile(0, MakeTile(TextView(Game.HumanDrawnTile)));
  Game.HumanDrawnTile[0] = 0;
  Game.DiscarderSeat = -1;
  DeclareWin(0, u"");
}

// The kong candidates of the Declare button.
struct KongCandidate {
  Tile2 Tile;
  int HandIndex = -1;  // the fourth tile in the hand (promotion), -1 the drawn tile
  int Pung = -1;       // first item of the exposed pung, -1 a concealed kong
};

// Looks first for concealed kongs, then for exposed pungs whose fourth tile is in the hand or just
// drawn. Stops at four candidates and returns how many it stored.
int CollectKongCandidates(KongCandidate (&out)[kMaxKongCandidates]) {
  int n = 0;
  TileList* hand = SeatHandList(0);
  const Tile2 drawn = MakeTile(TextView(Game.HumanDrawnTile));
  const int count = ItemCount(hand);
  for (int i = 0; i < count && n < kMaxKongCandidates; ++i) {
    const Tile2 t = ItemTile(hand, i);
    // Counts a run of equal tiles once, at its first tile. This relies on equal tiles lying side
    // by side in the hand list; otherwise one kong would be offered twice.
    if (i > 0 && ItemTile(hand, i - 1) == t) continue;
    const int copies = CountTileIn(hand, t);
    if (copies == 4 || (copies == 3 && t == drawn)) out[n++] = {t, -1, -1};
  }
  TileList* open = SeatOpenList(0);
  for (int i = 0; i + 2 < ItemCount(open) && n < kMaxKongCandidates; ++i) {
    const Tile2 t = ItemTile(open, i);
    // FindExposedPung returns the pung's first item, so the second and third tiles of the same
    // pung fail this test and the pung is listed once.
    if (FindExposedPung(0, t.Text()) != i) continue;
    const int h = FindTileIn(hand, t);
    if (h >= 0) out[n++] = {t, h, i};
    else if (t == drawn) out[n++] = {t, -1, i};
  }
  return n;
}

// The candidate the claim dialog's answer names, -1 none.
int ChosenCandidate(const KongCandidate (&c)[kMaxKongCandidates], int n) {
  // An empty choice means that nothing was picked. "Kong" stands for the first candidate, as when
  // just one is offered; otherwise the answer is compared, ignoring case, with each tile's short
  // name and with its numbered text.
  const std::u16string_view choice = TextView(Game.ClaimDialogChoice);
  if (choice.empty()) return -1;
  if (TextEqualNoCase(choice, u"Kong")) return 0;
  for (int k = 0; k < n; ++k) {
    char16_t name[kKongChoiceTextCap];
    TileShortName(c[k].Tile.Text(), name, static_cast<int>(kKongChoiceTextCap));
    if ((name[0] != 0 && TextEqualNoCase(choice, TextView(name))) || TextEqualNoCase(choice, TextView(Game.KongChoiceTexts[k])))
      return k;
  }
  return -1;
}

// A computer robs the human's promotion: the claim is resolved and the turn
// passes on.
void HumanKongRobbed(int robber, Tile2 tile) {
  HideDiscardPanel();
  ClearClaimTable();
  SetClaimRow(robber, kClaimMahjong);
  ResolveClaims(tile, 0);
  // FindKongRobber raised this flag and it stays up while the claim is resolved. Left up, it would
  // make HumanMayMove refuse the human's later moves.
  Game.KongBeingRobbed = 0;
  RedrawHumanHand();
  DisableActionButtons();
  SetMenuItemEnabled(CmdReady, 0);
  Game.CurrentSeat = 1;
  StartTurnTimer(kHumanMoveMs);
}

// The replacement after the human's promotion.
void ReplacementAfterPromotion(Tile2 kongTile) {
  const Tile2 drawn = MakeTile(TextView(Game.HumanDrawnTile));
  // When the fourth tile came from the hand, the drawn tile takes its place there. When the drawn
  // tile itself completed the kong it already lies in the exposed row, and adding it would
  // duplicate it.
  if (!drawn.Empty() && !(drawn == kongTile)) AddHandTile(0, drawn);
  Game.HumanDrawnTile[0] = 0;
  Game.DrawnTileSlot = -1;
  TakeWallEndTile(Game.HumanDrawnTile, kTileCodeCap);
  // With the wall empty there is no drawn tile and the slot stays -1; DeclareHumanKong then
  // decides whether the turn passes on.
  if (Game.HumanDrawnTile[0] == 0) return;
  Game.DrewReplacementTile = 1;
  SetAsideDrawnBonusTile(0, Game.HumanDrawnTile);
  NoteTileSeen(0, TextView(Game.HumanDrawnTile));
  Game.SelectedHandIndex = -1;
  RedrawHumanHand();
  Game.DrawnTileSlot = ItemCount(SeatHandList(0));
  // Tested again because setting aside a bonus tile works on this same buffer and may have changed
  // it.
  if (Game.HumanDrawnTile[0] != 0) ShowDrawnTile(0, TextView(Game.HumanDrawnTile));
}

// A concealed kong is left to DeclareConcealedKong, which also draws the replacement. A promotion
// is offered to the robbers first, and the pung is changed only if FindKongRobber names none.
void MakeKong(const KongCandidate& c) {
  TileList* hand = SeatHandList(0);
  if (c.Pung < 0) {
    DeclareConcealedKong(0, c.Tile.Text());
    return;
  }
  const int robber = FindKongRobber(0, c.Tile.Text());
  if (robber > 0) {
    if (c.HandIndex < 0) {
      Game.RobbedKongTileIndex = ItemCount(hand);
      Game.HumanDrawnTile[0] = 0;  // the drawn tile goes to the robber
    } else {
      Game.RobbedKongTileIndex = c.HandIndex;
      // The index is used before the drawn tile is added, because an insertion could shift the
      // tiles and make it point at another one.
      RemoveHandItem(0, c.HandIndex);
      const Tile2 drawn = MakeTile(TextView(Game.HumanDrawnTile));
      if (!drawn.Empty()) AddHandTile(0, drawn);
      Game.HumanDrawnTile[0] = 0;
    }
    HumanKongRobbed(robber, c.Tile);
    return;
  }
  // An index equal to the hand's count stands for the drawn tile, which PromotePungToKong then
  // does not try to remove from the list. The fourth tile goes three places after the pung's
  // first: a pung at items 4 to 6 gets it at 7.
  const int handIndex = c.HandIndex < 0 ? ItemCount(hand) : c.HandIndex;
  PromotePungToKong(0, c.Tile.Text(), handIndex, c.Pung + 3, 0);
  ReplacementAfterPromotion(c.Tile);
}

// The explanation of a complete hand that does not count, put in place of
// the message's first full stop.
void InsertExplanation(char16_t (&message)[3 * kUiTextCap]) {
  // Picks the reason by the scoring in use and clears its flag, so that the same finding does not
  // explain a later false Mahjong. With no reason, or no full stop in the message, the text stays
  // as it is.
  uint32_t why = 0;
  if (FanScoringOn() && CurrentRules().MinPoints != 0 && HandTest.BelowMinPoints[0]) {
    HandTest.BelowMinPoints[0] = 0;
    why = 2019;
  } else if (!FanScoringOn() && CurrentRules().MaxChows < 4 && HandTest.OverChowLimit[0]) {
    HandTest.OverChowLimit[0] = 0;
    why = 2020;
  }
  if (why == 0) return;
  const size_t stop = TextFind(TextView(message), u".");
  if (stop == TextNotFound) return;
  char16_t explanation[kUiTextCap], out[3 * kUiTextCap];
  LoadUiString(why, explanation);
  // "A. B" with the explanation "X" becomes "AX", a line break and " B". It is built in a second
  // buffer because the message is still being read.
  TextCopy(out, TextView(message).substr(0, stop));
  TextAppend(out, TextView(explanation));
  TextAppend(out, u"\n");
  TextAppend(out, TextView(message).substr(stop + 1));
  TextCopy(message, TextView(out));
}

}  // namespace

int HumanMayMove() {
  if (Game.NoGameInProgress || AutoPlayOn() || Game.EngineBusy || Game.CurrentSeat != 0) return 0;
  // Once the wall is used up the hand may no longer count as running, yet a move is still allowed
  // in the last discard phase.
  if (!HandRunning() && !Game.LastDiscardPhase) return 0;
  if (Game.WinnerSeat != -1 || Game.FalseMahjongEnded || Game.KongBeingRobbed) return 0;
  // The conditional binds more loosely than ||, so this reads (drawn tile or claimer must discard)
  // ? 1 : 0.
  return Game.HumanDrawnTile[0] != 0 || Game.ClaimerMustDiscard ? 1 : 0;
}

// Both ways end in the same handover to seat 1. A pass skips HumanMayMove, which would refuse a
// human who holds no drawn tile, but it still needs EngineBusy to be 0.
int HumanDiscard(int pass) {
  if (Game.NoGameInProgress || AutoPlayOn() || Game.EngineBusy || Game.CurrentSeat != 0) return 0;
  TileList* hand = SeatHandList(0);
  if (!pass) {
    if (!HumanMayMove()) return 0;
    const int count = ItemCount(hand);
    const int sel = Game.SelectedHandIndex;
    const bool drawnTile = sel == count && Game.HumanDrawnTile[0] != 0;
    if (!drawnTile && (sel < 0 || sel >= count)) return 0;  // no tile raised
    Game.EngineBusy = 1;
    // Saved before anything changes, since SetPendingDiscard, the last-phase test and the handover
    // below overwrite these values.
    TextCopy(Undo.PendingDiscard, TextView(Game.PendingDiscard));
    Undo.LastDiscardPhase = Game.LastDiscardPhase;
    Undo.DrawnTileSlot = Game.DrawnTileSlot;
    Undo.DiscarderSeat = Game.DiscarderSeat;
    const Tile2 tile = drawnTile ? MakeTile(TextView(Game.HumanDrawnTile)) : ItemTile(hand, sel);
    Game.DiscardFromHand = drawnTile ? 0 : 1;
    if (TilesLeft() < 1) Game.LastDiscardPhase = 1;
    PutOnDiscards(0, tile);
    SetPendingDiscard(tile);
    if (!drawnTile) {
      RemoveHandItem(0, sel);
      // The buffer stays filled although its tile has joined the hand. UndoHumanDiscard compares
      // it with the discard to tell which tile to take out again.
      if (Game.HumanDrawnTile[0] != 0) AddHandTile(0, MakeTile(TextView(Game.HumanDrawnTile)));
    }
    EraseTile(0, sel, 1, 0);
    EraseTile(0, ItemCount(hand), 0, 0);
    ChangeOthersUnseen(tile, -1);
    RedrawHumanHand();
    if (IsDiscardPanelShown()) {
      if (Settings.ShowDiscarded == 2) ComposeBackBuffer(DiscardsPanel);
      else HideDiscardPanel();
    }
    DrawTile(tile.Text(), 0, 0, PlaceLastDiscard, 0);
    if (Settings.AllowUndo) {
      SetMenuItemEnabled(CmdUndo, 1);
      // This mark, not the menu item, is what UndoHumanDiscard tests, so without AllowUndo a
      // discard is final.
      Game.LastDiscardMarks[0].Shown = 1;
    }
  } else {
    // Nothing was discarded, so no old tile may remain as the pending discard.
    Game.PendingDiscard[0] = 0;
    Game.ClaimerMustDiscard = 0;
  }
  Game.CurrentSeat = 1;
  // A win declined on the claimed tile ends with the discard.
  Game.DiscarderSeat = -1;
  // The next player's turn starts from this timer, which leaves the human a moment to take the
  // discard back; Undo stops it.
  StartTurnTimer(kHumanMoveMs);
  Game.SelectedHandIndex = -1;
  for (int cmd : {CmdSaveAs, CmdOpen, CmdRestartHand, CmdHint, CmdLastPoints}) SetMenuItemEnabled(cmd, 0);
  GreySaveCommands();
  if (CurrentRules().ReadyHand != 0) SetMenuItemEnabled(CmdReady, 0);
  EnableActionButton(CmdMahjongButton, 0);
  EnableActionButton(CmdDeclareButton, 0);
  Game.DrawnTileSlot = -1;
  Game.EngineBusy = 0;
  return 1;
}

int UndoHumanDiscard() {
  // Not while the play is being stopped (the End game question is up): its
  // Cancel starts the next player's turn clock again.
  if (Game.NoGameInProgress || AutoPlayOn() || Game.EngineBusy || Game.StopRequested || !Settings.AllowUndo) return 0;
  if (!Game.LastDiscardMarks[0].Shown || Game.CurrentSeat != 1 || !HandRunning()) return 0;
  // The discard must still lie where it went.
  TileList* own = SeatDiscardList(0);
  const Tile2 tile = ItemTile(own, ItemCount(own) - 1);
  // The seat's last discard, the pending discard and the last of all discards must be the same
  // tile. If they differ the tile has moved on, and nothing has been changed so far.
  if (tile.Empty() || !(tile == PendingDiscardTile()) ||
      !(ItemTile(AllDiscardsList, ItemCount(AllDiscardsList) - 1) == tile))
    return 0;
  const RuleSet& rules = CurrentRules();
  // Raised before the wait below, which handles messages and could otherwise let in another move
  // halfway through.
  Game.EngineBusy = 1;
  Game.LastDiscardMarks[0].Shown = 0;
  if (Settings.ShowDiscarded != 2) HideDiscardPanel();
  PlayEventSound(SoundUndo, 0, 0);
  WaitWithMessages(250);
  // A Ready declaration not yet recorded is taken back together with the discard, and the controls
  // for declaring it are restored.
  if (Game.ReadyDeclarationPending) {
    Game.ReadyDeclarationPending = 0;
    DrawSeatPlates(1);
    Game.DealWinPending = 0;
    if (rules.ReadyHand == 1) {
      char16_t caption[kUiTextCap];
      SetActionButtonText(CmdMahjongButton, TextView(LoadUiString(421, caption)));
      SetMenuItemEnabled(CmdReady, 1);
    } else if (rules.ReadyHand == 2) {
      SetMenuItemEnabled(CmdReady, 1);
      EnableActionButton(CmdDeclareButton, 1);
    }
  } else if (rules.ReadyHand != 0 && !PlayerRecords[0].DeclaredReady) {
    SetMenuItemEnabled(CmdReady, 1);
  }
  SetMenuItemEnabled(CmdLastPoints, 1);
  SetMenuItemChecked(CmdPause, 0);
  SetMenuItemEnabled(CmdPause, 0);
  SetMenuItemEnabled(CmdUndo, 0);
  // Clearing the due tick as well as stopping the timer keeps a tick that has already come in from
  // starting seat 1's turn.
  Game.TurnTickDue = 0;
  StopTurnTimer();
  Game.CurrentSeat = 0;
  RefreshSeatColumn();
  // The tile goes back where it came from.
  const Tile2 drawn = MakeTile(TextView(Game.HumanDrawnTile));
  // If a 3 was discarded from the hand and a 7 had been drawn, the 7 comes out and the 3 goes in.
  // If drawn and discarded tile are equal the hand list already holds the right tiles. With no
  // drawn tile, as after a claim, the discard simply returns.
  if (!drawn.Empty() && !(drawn == tile)) {
    RemoveHandItem(0, FindTileIn(SeatHandList(0), drawn));
    AddHandTile(0, tile);
  } else if (drawn.Empty()) {
    AddHandTile(0, tile);
  }
  ChangeOthersUnseen(tile, +1);
  ListDelete(0, own, ItemCount(own) - 1);
  ListDelete(0, AllDiscardsList, ItemCount(AllDiscardsList) - 1);
  TextCopy(Game.PendingDiscard, TextView(Undo.PendingDiscard));
  Game.LastDiscardPhase = Undo.LastDiscardPhase;
  Game.DrawnTileSlot = Undo.DrawnTileSlot;
  Game.DiscarderSeat = Undo.DiscarderSeat;
  RedrawHumanHand();
  // Clears the places behind the hand up to 14: with 13 tiles these are 13 and 14, with 10 tiles
  // 10 to 14.
  for (int place = ItemCount(SeatHandList(0)); place <= 14; ++place) EraseTile(0, place, 0, 0);
  if (!drawn.Empty()) {
    // The drawn tile comes back raised and selected, whichever tile had been discarded, since the
    // hand's count is its index.
    Game.SelectedHandIndex = ItemCount(SeatHandList(0));
    DrawTile(drawn.Text(), 0, Game.SelectedHandIndex, PlaceRaisedHand, 0);
  }
  if (Settings.AllowRestart) SetMenuItemEnabled(CmdRestartHand, 1);
  SetMenuItemEnabled(CmdOpen, 1);
  SetMenuItemEnabled(CmdSaveAs, 1);
  EnableSaveCommands();
  EnableActionButton(CmdMahjongButton, 1);
  if (!DeclaredUnderStakes()) EnableActionButton(CmdDeclareButton, 1);
  if (Settings.AllowHints) SetMenuItemEnabled(CmdHint, 1);
  Game.EngineBusy = 0;
  return 1;
}

// The cases are tried in order: a Ready declaration under ReadyHand 1, a win on the drawn tile, a
// win on the claimed discard, and last the penalty when there is no tile to win on.
void DeclareMahjongOrReady() {
  if (!HumanMayMove()) return;
  const RuleSet& rules = CurrentRules();
  PlayerRecord& human = PlayerRecords[0];
  const bool haveDrawn = Game.HumanDrawnTile[0] != 0;
  if (rules.ReadyHand == 1 && !human.DeclaredReady && !Game.DealWinPending) {
    if (Game.ReadyDeclarationPending) return;  // declared already; recorded at the next step
    // East may hold a complete hand before any discard. DealWinPending then keeps the button live,
    // and a second press skips this block and goes on to the win.
    if (rules.LimitHandEnabled[8] == u'1' && SeatIsEast(0) && NoDiscardThisHand() && haveDrawn) {
      ClearScoreSheet(0);
      if (TestHandAndScore(0, TextView(Game.HumanDrawnTile), 0, 0)) Game.DealWinPending = 1;
    }
    Game.ReadyDeclarationPending = 1;
    char16_t caption[kUiTextCap];
    SetActionButtonText(CmdMahjongButton, TextView(LoadUiString(403, caption)));
    if (!Game.DealWinPending) {
      EnableActionButton(CmdMahjongButton, 0);
      SetMenuItemEnabled(CmdReady, 0);
    }
    DrawSeatPlates(1);
    PlayReadyPause();
    return;
  }
  if (haveDrawn) {
    // A win on the deal comes before the step that would record the Ready declaration, so it is
    // recorded here, ahead of the scoring.
    if (Game.DealWinPending) {
      human.Ready = 1;
      human.DeclaredReady = 1;
      Game.DealWinPending = 0;
      Game.ReadyDeclarationPending = 0;
    }
    ClearScoreSheet(0);
    if (TestHandAndScore(0, TextView(Game.HumanDrawnTile), 0, 0)) WinOnDrawnTile();
    else FalseMahjongPenalty();
    return;
  }
  if (Game.DiscarderSeat >= 0) {
    const std::u16string_view tile = TextView(Game.PendingDiscard);
    const bool sacred = CheckSacredDiscard(0, tile) != 0;
    // A sacred or missed discard costs no penalty. The claim is refused with a message, and
    // DiscarderSeat -1 withdraws the tile as a way to win.
    if (sacred || !CheckMissedDiscard(tile)) {
      PlayEventSound(SoundFaultyClaim, 0, 1);
      ShowText(sacred ? 549 : 548, 383, MessageBoxModal);
      Game.DiscarderSeat = -1;
      HandTest.ClaimedGroupCode[0][0] = 0;
      return;
    }
    EnableActionButton(CmdMahjongButton, 0);
    DeclareWin(0, u"");
    return;
  }
  FalseMahjongPenalty();
}

void DeclareHumanKong() {
  // Must come before HumanMayMove, which refuses while a kong is being robbed. The press just sets
  // a flag that HumanRobWindow polls.
  if (Game.KongBeingRobbed) {
    if (Game.DeclareMeansRob) Game.HumanKongDeclared = 1;
    return;
  }
  if (!HumanMayMove() || DeclaredUnderStakes()) return;
  KongCandidate candidates[kMaxKongCandidates];
  const int n = CollectKongCandidates(candidates);
  if (n == 0) {
    PlayEventSound(SoundFaultyClaim, 0, 0);
    ShowText(388, 389, Game.AutoPlay);
    return;
  }
  // Emptied first, so that a dialog closed without an answer reads as no choice.
  Game.ClaimDialogChoice[0] = 0;
  if (n == 1) {
    Game.KongChoiceTexts[0][0] = 0;
    ShowClaimDialog(0x20);
  } else {
    // Unused texts are blanked too, so none is left from an earlier choice. The second candidate,
    // k = 1, reads "&2. " and its short name.
    for (int k = 0; k < kMaxKongCandidates; ++k) {
      Game.KongChoiceTexts[k][0] = 0;
      if (k >= n) continue;
      char16_t name[kKongChoiceTextCap];
      TileShortName(candidates[k].Tile.Text(), name, static_cast<int>(kKongChoiceTextCap));
      FormatText(Game.KongChoiceTexts[k], u"&%i. %s", k + 1, TextView(name));
    }
    ShowClaimDialog(0x40);
  }
  const int chosen = ChosenCandidate(candidates, n);
  if (chosen < 0) return;
  Game.EngineBusy = 1;
  MakeKong(candidates[chosen]);
  // Lowered before the pass below, because HumanDiscard refuses while the engine is busy.
  Game.EngineBusy = 0;
  // The wall ran out during the kong, so the turn passes without a discard. After a robbery
  // CurrentSeat is already 1 and this is skipped.
  if (TilesLeft() < 0 && Game.CurrentSeat == 0 && Game.WinnerSeat == -1) HumanDiscard(1);
}

// Settles the scores if the rules have a penalty, fills the hand record, shows the message and
// writes the record. FalseMahjongEnded stops further moves by the human.
void FalseMahjongPenalty() {
  const RuleSet& rules = CurrentRules();
  PlayEventSound(SoundFaultyOut, 0, 0);
  RotateBackupFile();
  Game.FalseMahjongEnded = 1;
  Game.EastWinCount = 0;
  ClearHandRecord();
  char16_t message[3 * kUiTextCap];
  if (rules.AllowMJPenalty) {
    const int32_t limit = rules.LimitPoints;
    int32_t received[kSeatCount] = {};
    const bool threeTimes = SeatIsEast(0) || FanScoringOn();
    // With a limit of 1000, an East human or fan scoring costs 3 x 1000 = 3000. Otherwise East
    // receives 1000 and the other two 500 each, 2000 in all.
    for (int s = 1; s < kSeatCount; ++s) received[s] = threeTimes || SeatIsEast(s) ? limit : limit / 2;
    int32_t paid = 0;
    for (int s = 1; s < kSeatCount; ++s) paid += received[s];
    PlayerRecords[0].Penalty = paid;
    PlayerRecords[0].Score -= paid;
    for (int s = 1; s < kSeatCount; ++s) PlayerRecords[s].Score += received[s];
    for (int a = 0; a < kSeatCount; ++a)
      for (int b = 0; b < kSeatCount; ++b) CurrentHandRecord.Payments[a][b] = 0;
    CurrentHandRecord.Sheets[0].PenaltyPoints = -paid;
    CurrentHandRecord.Sheets[0].NetPayment = -paid;
    for (int s = 1; s < kSeatCount; ++s) {
      CurrentHandRecord.Sheets[s].NetPayment = received[s];
      // Each payment is entered twice with opposite signs, as received by seat s and as paid by
      // seat 0, so the table sums to zero.
      CurrentHandRecord.Payments[s][0] = received[s];
      CurrentHandRecord.Payments[0][s] = -received[s];
    }
    char16_t format[kUiTextCap];
    LoadUiString(398, format);
    FormatText(message, TextView(format), paid);
  } else {
    LoadUiString(390, message);
    CurrentHandRecord.DiscarderSeat = 0;
  }
  // Must follow the payments above, as it records the scores after them.
  for (int s = 0; s < kSeatCount; ++s) CurrentHandRecord.Sheets[s].ScoreAfter = PlayerRecords[s].Score;
  InsertExplanation(message);
  char16_t caption[kUiTextCap];
  LoadUiString(389, caption);
  ShowMessageBox(TextView(message), TextView(caption), MessageBoxModal);
  BuildHandRecord();
  char16_t path[260] = {};
  GetHandHistoryPath(path, 260);
  WriteHandRecord(TextView(path), Game.HandNumber);
  // The fourth deal of the fourth round is the last, so the game ends here even though nobody won.
  if (Game.RoundNumber == 4 && Game.DealNumber == 4) {
    RevealHands(1);
    Game.GameOver = 1;
  }
  ShowPointsDialog(2);
}

void HumanFalseMahjong() { FalseMahjongPenalty(); }
