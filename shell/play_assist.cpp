// Play-assist commands and the showing and hiding of hands.
#include "shell/play_assist.h"

#include <algorithm>

#include "engine/ai_common.h"
#include "engine/ai_discard.h"
#include "engine/claim_rules.h"
#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/human_moves.h"
#include "engine/score_sheet.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "dialogs/seam_points_shell.h"
#include "platform/menubar.h"
#include "platform/text.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "storage/storage_state.h"
#include "view/action_buttons.h"
#include "view/compass.h"
#include "view/seam_shell.h"
#include "view/table_drawing.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

namespace {

constexpr uint32_t kReadyRefusedText = 552;
constexpr uint32_t kReadyCaption = 381;
constexpr uint32_t kHighlightMs = 5000;
constexpr int kSeatColumnX = 216;
constexpr int kSeatColumnRight = 240;

// A seat without a list counts as zero tiles, so the loops over a hand need no null check of their
// own.
int HandCount(int seat) { return HandLists[seat] ? ListCount(0, HandLists[seat]) : 0; }

// The seat's list must exist and i must lie below HandCount(seat); neither is checked here.
std::u16string_view HandTile(int seat, int i) { return ListItemText(0, HandLists[seat], i); }

// The menu's check mark is the state itself, so whoever flips it decides what RevealHands and
// HideHands will do next.
bool AllHandsShown() { return IsMenuItemChecked(CmdShowAllHands) != 0; }

// The human declared Ready under the stakes: his hand lies face down.
bool HumanHandFaceDown() { return Settings.Rules.ReadyHand == 2 && PlayerRecords[0].DeclaredReady; }

void LowerSelection() {
  if (Game.SelectedHandIndex >= 0) LowerHandTile(Game.SelectedHandIndex);
  Game.SelectedHandIndex = -1;
}

// Keeps at most one tile raised: the old one is lowered before the new index is stored. The index
// must not be negative, as it goes to RaiseHandTile unchecked.
void SelectHandIndex(int index) {
  if (Game.SelectedHandIndex == index) return;
  if (Game.SelectedHandIndex >= 0) LowerHandTile(Game.SelectedHandIndex);
  Game.SelectedHandIndex = index;
  RaiseHandTile(index);
}

// The animation of a hand turned over: rotation with one step fewer than
// set (at least 1) while the setting lasts, or none.
struct TurnAnimation {
  int32_t SavedFrequency = 0;
  // A frequency of 5 runs as 4, and 1 stays 1. Zero means no rotation, and the tiles are drawn
  // with animation 0.
  explicit TurnAnimation(int rotation) : SavedFrequency(Settings.RotateFrequency) {
    if (SavedFrequency != 0) {
      Game.CurrentTileAnimation = rotation;
      Settings.RotateFrequency = std::max(1, SavedFrequency - 1);
    } else {
      Game.CurrentTileAnimation = 0;
    }
  }
  // Runs on every way out of RevealHands and HideHands once the object exists, also when a stop
  // breaks the loop, so the lowered setting cannot outlast the turn. The board is then composed
  // afresh and painted at once.
  ~TurnAnimation() {
    Settings.RotateFrequency = SavedFrequency;
    ComposeBackBuffer(BoardLayer);
    InvalidateWindowRect(Shell.MainWindow, nullptr, false);
    UpdateWindowNow(Shell.MainWindow);
  }
};

// Tile by tile, a message pumped after each; false once the program stops.
bool NextTile() {
  PumpOneMessage();
  return !Game.StopRequested;
}

// The count is read again for each tile, because the messages pumped in between may change the
// list.
bool RevealSeat(int seat) {
  for (int j = 0; j < HandCount(seat); ++j) {
    DrawTile(HandTile(seat, j), seat, j, PlaceHand, Game.CurrentTileAnimation);
    if (!NextTile()) return false;
  }
  return true;
}

// The human's hand face up again, only where it lay face down.
bool RevealHumanIfFaceDown() {
  if (!HumanHandFaceDown()) return true;
  return RevealSeat(0);
}

bool HideHumanHand() {
  const ViewLayout& l = View.Layout;
  for (int i = 0; i < HandCount(0); ++i) {
    // Tiles stand side by side from x = 10: with a tile width of 16, the third one (i = 2) lies at
    // 42.
    DrawTileBack(10 + i * l.TileWidth, l.HandRowY, 2, Game.CurrentTileAnimation);
    if (!NextTile()) return false;
  }
  return true;
}

// The human's move of auto-play: the engine's own move handlers, which
// refuse while auto-play is on, run with it held off for the move.
void PlayHumanMoveNow(bool complete) {
  // The raised tile decides the move: Hint leaves one raised for a discard and lowers it when the
  // hand is complete, which leads to the declaration. With neither, nothing is played. AutoPlay
  // must be set again afterwards, since the caller has already switched it on.
  Game.AutoPlay = 0;
  if (Game.SelectedHandIndex >= 0) HumanDiscard(0);
  else if (complete) DeclareMahjongOrReady();
  Game.AutoPlay = 1;
  if (Settings.AllowUndo) SetMenuItemEnabled(CmdUndo, 0);
}

// Hint, with whether the hand was found complete on the drawn tile.
bool Hint() {
  // Advice exists only on the human's own turn in a running game with a hand dealt.
  if (Game.NoGameInProgress || Game.CurrentSeat != 0 || !HandLists[0]) return false;
  const std::u16string_view drawn = TextView(Game.HumanDrawnTile);
  if (!drawn.empty()) {
    // The sheet is emptied first, so the test scores into a clean one.
    ClearScoreSheet(0);
    if (TestHandAndScore(0, drawn, 0, 0)) {
      LowerSelection();
      return true;
    }
  } else if (Game.DiscarderSeat != -1 && Game.PendingDiscard[0] && CheckMissedDiscard(TextView(Game.PendingDiscard))) {
    // The waiting discard is worth claiming, so no tile stays raised; false, because the hand is
    // not complete on a drawn tile.
    LowerSelection();
    return false;
  }
  // The pending discard is kept aside and put back at the end, so asking for a hint leaves it as
  // it was whatever the choice does to it.
  TileCode kept = {};
  TextCopy(kept, TextView(Game.PendingDiscard));
  int added = -1;
  // The drawn tile is held outside the list. It joins the hand only while the choice is made; a
  // negative result means it was not added, and then nothing is removed.
  if (!drawn.empty()) added = ListAdd(0, HandLists[0], drawn);
  const Tile2 choice = ComputerDiscard(0, drawn.empty() ? Tile2{} : MakeTile(drawn), true);
  if (added >= 0) {
    // Equal texts sort after the existing ones: the last equal item is ours.
    int at = -1;
    for (int i = ListCount(0, HandLists[0]) - 1; i >= 0 && at < 0; --i)
      if (HandTile(0, i) == drawn) at = i;
    // Must come before the choice is looked up, as the indices below count the hand without the
    // drawn tile.
    if (at >= 0) ListDelete(0, HandLists[0], at);
  }
  if (!choice.Empty()) {
    int d = -1;
    // The first match wins: of several equal tiles the one with the lowest index is raised, and a
    // copy in the hand goes before the drawn tile.
    for (int i = 0; i < HandCount(0) && d < 0; ++i)
      if (HandTile(0, i) == choice.Text()) d = i;
    // The drawn tile has the index just past the list: with 13 tiles in the hand, indices 0 to 12
    // are the hand and 13 is the drawn tile.
    if (d >= 0) SelectHandIndex(d);
    else if (!drawn.empty()) SelectHandIndex(HandCount(0));
  }
  TextCopy(Game.PendingDiscard, TextView(kept));
  return false;
}

void SetCompassButton(int state) { SetToolbarButtonState(CmdCompass, state); }

void SetResultsCompassButton(int state) {
  if (Shell.Bars[BarResults] != kNoWindow) SetMenuBarButtonState(Shell.Bars[BarResults], CmdCompassFromResults, state);
}

}  // namespace

void ShowHint() { Hint(); }

void DeclareReady() {
  // A second declaration is refused, whether the first has taken effect or is still pending.
  if (Game.NoGameInProgress || PlayerRecords[0].DeclaredReady || Game.ReadyDeclarationPending) return;
  const RuleSet& rules = Settings.Rules;
  char16_t text[kUiTextCap], caption[kUiTextCap];
  if (rules.ReadyHand == 1) {
    const bool noDiscardYet = DiscardLists[0] && ListCount(0, DiscardLists[0]) == 0;
    // East, before any discard of his own and with a drawn tile, may already hold a complete hand.
    // That win is noted in DealWinPending, which keeps the Mahjong button enabled below.
    if (rules.LimitHandEnabled[8] == u'1' && TextView(PlayerRecords[0].SeatWind) == kEastKey && noDiscardYet &&
        Game.HumanDrawnTile[0]) {
      ClearScoreSheet(0);
      if (TestHandAndScore(0, TextView(Game.HumanDrawnTile), 0, 0)) Game.DealWinPending = 1;
    }
    // Outside his turn the declaration takes effect at once; during it, it is only marked as
    // pending.
    if (Game.CurrentSeat != 0) {
      PlayerRecords[0].Ready = 1;
      PlayerRecords[0].DeclaredReady = 1;
    } else {
      Game.ReadyDeclarationPending = 1;
    }
    SetMenuItemEnabled(CmdReady, 0);
    SetActionButtonText(CmdMahjongButton, TextView(LoadUiString(403, caption)));
    EnableActionButton(CmdMahjongButton, Game.DealWinPending ? 1 : 0);
  } else if (rules.ReadyHand == 2) {
    // A single exposed set other than a concealed kong refuses the declaration, before any state
    // has changed. Without a list there is nothing to refuse.
    TileList* open = ExposedLists[0];
    for (int i = 0; open && i < ListCount(0, open); ++i) {
      if (ListGetData(0, open, i) != SetMarkerConcealedKong) {
        ShowMessageBox(TextView(LoadUiString(kReadyRefusedText, text)), TextView(LoadUiString(kReadyCaption, caption)),
                       MessageBoxModal);
        return;
      }
    }
    Game.ReadyDeclarationPending = 1;
    EnableActionButton(CmdDeclareButton, 0);
    SetMenuItemEnabled(CmdReady, 0);
  } else {
    // Under any other rule value the command does nothing, not even the pause.
    return;
  }
  RefreshSeatColumn();
  PlayReadyPause();
}

void ToggleAutoPlay() {
  const bool on = !IsMenuItemChecked(CmdAutoPlay);
  SetMenuItemChecked(CmdAutoPlay, on ? 1 : 0);
  if (!on) {
    Game.AutoPlay = 0;
    return;
  }
  // Set before the idle check, so auto-play is on even when there is no move to make right now.
  Game.AutoPlay = 1;
  UpdateLastDiscardMark(0, 0);
  if (Game.CurrentSeat != 0 || Game.TurnTickDue || TurnTimerIsRunning() || Game.NoGameInProgress ||
      Game.StopRequested || Game.EngineBusy || Game.DealInProgress)
    return;
  // Hint does two things here: it raises the tile to discard and tells whether the hand is
  // complete. It has to run before the move, which reads both.
  const bool complete = Hint();
  PlayHumanMoveNow(complete);
}

void ToggleShowAllHands() {
  // Greyed while the hands turn over: a second request waits for the first.
  if (IsMenuItemEnabled(CmdShowAllHands) == 0) return;
  // Turning the hands over pumps messages, so commands could arrive halfway; these stay greyed
  // until the last tile is drawn.
  for (int id : {CmdShowAllHands, CmdRestartHand, CmdSave, CmdSaveAs, CmdOpen}) SetMenuItemEnabled(id, 0);
  SetToolbarButtonState(CmdSave, ToolbarDisabled);
  EnableActionButton(CmdDiscardsButton, 0);
  const bool inGame = !Game.NoGameInProgress;
  if (inGame) {
    if (AllHandsShown()) HideHands(0);
    else RevealHands(0);
    EnableActionButton(CmdDiscardsButton, 1);
  }
  // Off the human's turn, opening, saving and restarting stay greyed.
  if (Game.CurrentSeat == 0) {
    SetMenuItemEnabled(CmdOpen, 1);
    if (inGame) {
      if (Settings.AllowRestart) SetMenuItemEnabled(CmdRestartHand, 1);
      if (!Game.AutoPlay) SetMenuItemEnabled(CmdSaveAs, 1);
      EnableSaveCommands();
    }
  }
  SetMenuItemEnabled(CmdShowAllHands, 1);
  // The mark is flipped last: RevealHands and HideHands test it, and would return at once if it
  // already showed the new state.
  SetMenuItemChecked(CmdShowAllHands, AllHandsShown() ? 0 : 1);
}

void RevealHands(int force) {
  if (AllHandsShown() || !HandLists[0]) return;
  TurnAnimation animation(AnimateFlipEdge9);
  // Forced, only the human's own hand is turned up; the opponents' stay as they are.
  if (force) {
    RevealHumanIfFaceDown();
    return;
  }
  if (Game.WinnerSeat >= 0 && Game.WinnerSeat < kSeatCount) {
    for (int k = 0; k < kSeatCount; ++k) {
      // The winner's hand comes first, then the others in seat order: with four seats and winner
      // 2, the order is 2, 3, 0, 1.
      const int seat = (Game.WinnerSeat + k) % kSeatCount;
      if (!(seat == 0 ? RevealHumanIfFaceDown() : RevealSeat(seat))) return;
    }
    return;
  }
  for (int seat = 1; seat < kSeatCount; ++seat)
    if (!RevealSeat(seat)) return;
  RevealHumanIfFaceDown();
}

void HideHands(int humanOnly) {
  // Both sides equal means nothing to do: humanOnly 0 with the mark off gives false == false and
  // returns.
  if ((humanOnly != 0) == AllHandsShown() || !HandLists[0]) return;
  TurnAnimation animation(AnimateFlipEdge8);
  if (humanOnly) {
    HideHumanHand();
    return;
  }
  const ViewLayout& l = View.Layout;
  for (int seat = 1; seat < kSeatCount; ++seat) {
    for (int j = 0; j < HandCount(seat); ++j) {
      // One row for each opponent, RowHeight + 1 apart: with a tile height of 30 and a row height
      // of 60, seats 1, 2 and 3 lie at y = 48, 109 and 170.
      DrawTileBack(10 + j * l.TileWidth, l.TileHeight + 18 + (seat - 1) * (l.RowHeight + 1), 1,
                   Game.CurrentTileAnimation);
      if (!NextTile()) return;
    }
  }
  // RevealHands had turned up a hand that lay face down under the Ready rule, so it goes back too.
  if (HumanHandFaceDown()) HideHumanHand();
}

void UpdateLastDiscardMark(int seat, int show) {
  if (Game.StopRequested || seat < 0 || seat >= kSeatCount) return;
  LastDiscardMark& mark = Game.LastDiscardMarks[seat];
  // A request to show also needs an animation and a pending discard; without them it ends in the
  // branch below, which clears the mark.
  if (show && Game.CurrentTileAnimation != 0 && Game.PendingDiscard[0]) {
    mark.Shown = 1;
    DrawTile(TextView(Game.PendingDiscard), seat, 0, PlaceLastDiscard, AnimateFade);
    return;
  }
  mark.Shown = 0;
  // Only the mark's own cell, 24 pixels wide and one tile high, is marked for repainting.
  const Rect cell{kSeatColumnX, mark.Y, kSeatColumnRight, mark.Y + View.Layout.TileHeight};
  InvalidateWindowRect(Shell.MainWindow, &cell, false);
}

void ToggleCompassPanel() {
  if (Game.SideMarkerPos[0].Y == -1) return;  // no game: no markers
  // The deal may show the compass without its check mark: the toggle hides
  // what the player sees.
  if (IsMenuItemChecked(CmdCompass) || IsCompassShown()) {
    SetCompassButton(ToolbarEnabled);
    SetMenuItemChecked(CmdCompass, 0);
    HideCompassWindow();
    SetCompassClosedByResults(0);  // the player's own choice from now on
    DrawStatusLine(1);
    // The action buttons and the compass take turns: the buttons return once the panel is hidden,
    // and below they go before it appears.
    ShowActionButtons(1);
  } else {
    SetCompassButton(ToolbarPressed);
    SetMenuItemChecked(CmdCompass, 1);
    ShowActionButtons(0);
    ShowCompassWindow();
    DrawStatusLine(1);
  }
}

void ToggleCompassFromResults() {
  if (Game.SideMarkerPos[0].Y == -1) return;
  const WindowHandle compass = GetCompassWindowHandle();
  // A living compass window is only shown or hidden; otherwise it is made further down. The check
  // mark of CmdCompass is not touched here.
  if (compass != kNoWindow && IsWindowAlive(compass)) {
    if (IsWindowShown(compass)) {
      SetResultsCompassButton(MenuBarEnabled);
      HideCompassWindow();
    } else {
      SetResultsCompassButton(MenuBarPressed);
      ShowCompassWindow();
      SetDialogStyleBit(compass);
    }
    return;
  }
  ShowCompassWindow();
  // The handle is asked for again, since the call above may have left no window.
  if (GetCompassWindowHandle() != kNoWindow) SetDialogStyleBit(GetCompassWindowHandle());
  SetResultsCompassButton(MenuBarPressed);
}

void SelectTileSet(int tileSet) {
  // The three items act as one choice: 2 checks the last and clears the others, and a value
  // outside 0 to 2 clears them all.
  SetMenuItemChecked(CmdTileSet0, tileSet == 0);
  SetMenuItemChecked(CmdTileSet1, tileSet == 1);
  SetMenuItemChecked(CmdTileSet2, tileSet == 2);
  SetTileSet(tileSet);
}

void ToggleDiscardsOverOpponents() {
  const bool on = !IsMenuItemChecked(CmdDiscardsOverOpponents);
  SetMenuItemChecked(CmdDiscardsOverOpponents, on ? 1 : 0);
  View.DiscardsOverOpponents = on ? 1 : 0;
  // While the discard panel is shown, only the flag changes and nothing is redrawn.
  if (IsDiscardPanelShown()) return;
  ComposeBackBuffer(BoardLayer);
  // Three opponents' rows with a one-pixel gap between them: a row height of 60 gives a band of
  // 182.
  const Rect band{0, 0, View.Layout.BoardWidth, 3 * View.Layout.RowHeight + 2};
  InvalidateWindowRect(Shell.MainWindow, &band, false);
}

void HighlightActionButtons() {
  SetActionButtonsHighlighted(1);
  // Messages are handled during the wait, so other commands may run before this call returns.
  WaitWithMessages(kHighlightMs);
  SetActionButtonsHighlighted(0);
}
