// Stylus and keys on the table.
#include "shell/input.h"

#include "engine/game_state.h"
#include "engine/human_moves.h"
#include "engine/rules.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/message.h"
#include "platform/text.h"
#include "shell/shell_state.h"
#include "shell/game_commands.h"
#include "shell/play_assist.h"
#include "view/hold_bubbles.h"
#include "shell/timers.h"
#include "view/seam_shell.h"
#include "view/table_descriptions.h"
#include "view/table_drawing.h"
#include "view/view_state.h"

namespace {

// Turns pen and key input into moves by the human player, who is seat 0. A tap on a hand tile
// raises it, and a second tap on the raised tile discards it when the pen lifts; arrow keys move
// the same selection, so both routes share Game.SelectedHandIndex. Pen-down leaves notes in Shell
// (the pending tile, the pressed mark) that pen-up acts on. Hurrying a computer player or claiming
// a discard plays nothing here: it sets flags such as Game.TurnTickDue for the turn step to pick
// up.
int HandCount() { return HandLists[0] ? ListCount(0, HandLists[0]) : 0; }
bool HasDrawnTile() { return Game.HumanDrawnTile[0] != 0; }

bool DiscardPanelCoversHand() { return IsDiscardPanelShown() && Settings.ShowDiscarded == 1; }

// The drawn tile is not in the list but counts as the position just after it: with 13 tiles held,
// index 13 is the drawn tile. Any other index leaves code empty, which callers take as no tile.
void TileCodeAt(int index, char16_t (&code)[kTileCodeCap]) {
  code[0] = 0;
  if (index >= 0 && index < HandCount()) ListGetText(0, HandLists[0], index, code);
  else if (index == HandCount() && HasDrawnTile()) TextCopy(code, TextView(Game.HumanDrawnTile));
}

void LowerTile(int index) {
  if (index >= 0) LowerHandTile(index);
}

void RaiseTile(int index) {
  char16_t code[kTileCodeCap];
  TileCodeAt(index, code);
  if (code[0]) RaiseHandTile(index);
}

// The mark of a seat's shown last discard in the seat column, pressed (a
// black tile shape) or normal.
void DrawLastDiscardMark(int seat, int pressed) {
  if (Game.PendingDiscard[0]) DrawTile(TextView(Game.PendingDiscard), seat, 0, PlaceLastDiscard, pressed ? 5 : 0);
}

// The old tile must go down before the index is overwritten, as nothing else here remembers which
// one was raised.
void Select(int index) {
  if (Game.SelectedHandIndex >= 0) LowerTile(Game.SelectedHandIndex);
  Game.SelectedHandIndex = index;
  RaiseTile(index);
}


// The wait after a deal with a computer East: a tap or Up starts play at once.
bool CutDealWait() {
  // The period of 20000 is what identifies this wait. The timer restarts with the player's own
  // delay, and the due tick makes the first turn happen without waiting for it.
  if (Shell.TurnTimerPeriod != 20000 || Game.DealInProgress) return false;
  StopTurnTimer();
  StartTurnTimer(static_cast<uint32_t>(Settings.DelayTime));
  Game.TurnTickDue = 1;
  return true;
}

// A computer's turn may be hurried: the clock runs, no deal, and the last
// discard of the seat before is shown (or seat 1 plays and nothing can be
// taken back, or auto-play).
bool MayHurry(int x) {
  if (!Shell.TurnTimerRunning || Game.DealInProgress || x > kBoardWidth || Shell.PointsDialogWindow) return false;
  // Adding 3 modulo 4 steps back one seat without going negative: seat 0 gives 3, seat 2 gives 1.
  const int before = (Game.CurrentSeat + 3) % 4;
  return Game.LastDiscardMarks[before].Shown || (Game.CurrentSeat == 1 && !Settings.AllowUndo) || Game.AutoPlay;
}

void Hurry() {
  StopTurnTimer();
  Game.TurnTickDue = 1;
}

bool OnMark(int seat, int y) {
  const LastDiscardMark& m = Game.LastDiscardMarks[seat];
  // The tile covers rows Y to Y + kTileHeight - 1, so the inclusive bounds allow three extra rows
  // above and below.
  return m.Shown && y >= m.Y - 3 && y <= m.Y + kTileHeight + 2;
}

bool InSeatColumn(int x) { return x >= kSeatColumnLeft && x <= kSeatColumnRight; }

bool HandLocked() { return Settings.Rules.ReadyHand == 2 && PlayerRecords[0].DeclaredReady; }

// A shown discard is claimed only before the human draws: once his drawn
// tile is in hand (a snapshot or an undo brings that back with the marks
// still shown), or while the step that plays his turn draws it (its claims
// are over, the tile on its way), a turn tick would play his turn again and
// draw a second tile.
void ClaimShownDiscard() {
  if (HasDrawnTile() || (Shell.GameStepRunning && Game.CurrentSeat == 0)) return;
  if (IsDiscardPanelShown() && Settings.ShowDiscarded != 2) HideDiscardPanel();
  Game.HumanClaimRequested = 1;
  Game.TurnTickDue = 1;
}

bool SelectionKeysActive() {
  const bool board = !IsDiscardPanelShown() || Settings.ShowDiscarded == 2;
  return board && Game.CurrentSeat == 0 && !Game.AutoPlay && !Shell.TurnTimerRunning && !HandLocked();
}

}  // namespace

int HandIndexAt(int x) {
  const int tiles = HandCount() + (HasDrawnTile() ? 1 : 0);
  // Points left of the row must be refused before the division, which rounds toward zero and would
  // turn a small negative offset into tile 0.
  if (x < kHandRowX || x >= kHandRowX + kTileWidth * tiles) return -1;
  return (x - kHandRowX) / kTileWidth;
}

// Gives -1 for an empty hand with no drawn tile; 13 held tiles plus a drawn one give 13.
int LastHandIndex() { return HandCount() - 1 + (HasDrawnTile() ? 1 : 0); }

bool IsComputerTurnForInput() {
  return Game.CurrentSeat != 0 || Shell.TurnTimerRunning || Game.TurnTickDue || Game.AutoPlay ||
         DiscardPanelCoversHand();
}

void OnPenDown(int x, int y, uint32_t keys) {
  if (IsMenuItemChecked(CmdPause) || Game.EngineBusy || Game.NoGameInProgress) return;
  // Forgets an earlier press, so that only a tap begun now can end in a discard.
  Shell.PendingTapIndex = -1;
  View.HoldHelpText[0] = 0;
  View.HoldHelpHasTiles = 0;
  if (CutDealWait()) return;
  View.PenDownPoint = Point{x, y};
  View.PenPoint = Point{x, y};
  StartHoldTimer(Shell.MainWindow);
  // Marks are tested before the turn check because a discard may be claimed or taken back while a
  // computer is to play.
  if (InSeatColumn(x)) {
    for (int seat = 0; seat < 4; ++seat) {
      if (!OnMark(seat, y)) continue;
      DrawLastDiscardMark(seat, 1);
      Shell.TappedMarkSeat = seat;
      DescribeTableItemAt(x, y);
      return;
    }
  }
  if (IsComputerTurnForInput()) {
    if ((keys & PenTouching) && MayHurry(x)) Hurry();
    Game.CurrentTileAnimation = 0;
    DescribeTableItemAt(x, y);
    return;
  }
  Game.CurrentTileAnimation = 0;
  const int index = HandIndexAt(x);
  const bool selected = index >= 0 && index == Game.SelectedHandIndex;
  // A selected tile is drawn kRaiseHeight higher, so its touch area moves up with it.
  const int top = selected ? kHandRowY - kRaiseHeight : kHandRowY;
  if (!Game.DealInProgress && index >= 0 && y >= top && y < top + kTileHeight) {
    if (index >= HandCount() && !HasDrawnTile()) return;
    if (selected) {
      // Only noted here; the discard waits for pen-up, so sliding off the tile or holding the pen
      // down cancels it.
      Shell.PendingTapIndex = index;
    } else if (y >= kHandRowY) {
      // A locked hand still lets the drawn tile be chosen, since its index equals HandCount().
      if (HandLocked() && index < HandCount()) {
        DescribeTableItemAt(x, y);
        return;
      }
      if (!Shell.PointsDialogWindow) Select(index);
    }
  }
  DescribeTableItemAt(x, y);
}

void OnPenUp(int x, int y, uint32_t) {
  if (Shell.HoldWindow != kNoWindow) {
    StopHoldTimer(Shell.HoldWindow);
    Shell.HoldWindow = kNoWindow;
  }
  StopHoldTimer(Shell.MainWindow);
  // Read before HoldFired is cleared: a press that brought up hold help must not also discard.
  const bool held = Shell.HoldFired != 0 || IsHoldBubbleShown();
  Shell.HoldFired = 0;
  if (GetPenCapture() != kNoWindow) {
    ReleasePenCapture();
    View.HoldHelpText[0] = 0;
  }
  if (Game.EngineBusy) return;
  const int seat = Shell.TappedMarkSeat;
  if (seat >= 0 && seat < 4 && Game.LastDiscardMarks[seat].Shown) {
    // The pen must lift on the same mark it pressed; elsewhere the mark just returns to normal.
    const bool on = InSeatColumn(x) && OnMark(seat, y);
    if (seat == 0) {
      if (on) UndoHumanDiscard();
      else DrawLastDiscardMark(0, 0);
    } else {
      DrawLastDiscardMark(seat, 0);
      if (on) ClaimShownDiscard();
    }
  }
  Shell.TappedMarkSeat = -1;
  // A claim accepted above has set TurnTickDue, so this check also ends the handling of that tap.
  if (IsComputerTurnForInput() || Shell.PendingTapIndex < 0 || held) return;
  const int index = HandIndexAt(x);
  if (index >= 0 && index == Game.SelectedHandIndex && y >= kHandRowY - kRaiseHeight &&
      y < kHandRowY + kTileHeight - kRaiseHeight)
    HumanDiscard(0);
  Shell.PendingTapIndex = -1;
}

void OnPenMove(int x, int y) { View.PenPoint = Point{x, y}; }

void OnKeyDown(uint32_t key, uint32_t keyData) {
  if (Game.EngineBusy) return;
  if (Game.NoGameInProgress && !Game.AutoPlay) return;
  // Auto-play skips this test, so keys still get through during a pause or a deal.
  if (!Game.NoGameInProgress && !Game.AutoPlay && (IsMenuItemChecked(CmdPause) || Game.DealInProgress)) return;
  if (key == KeyUp && CutDealWait()) return;
  if (SelectionKeysActive()) {
    const int last = LastHandIndex();
    const int sel = Game.SelectedHandIndex;
    const bool plain = keyData <= 0x1FFFF;
    const bool repeat = (keyData & kKeyRepeatBit) != 0;
    if (key == KeyLeft && sel >= 0) {
      if (plain && !repeat) {
        // Wraps round the ends: Left from tile 0 goes to the last position, which is the drawn
        // tile if there is one.
        Select(sel > 0 ? sel - 1 : last);
        WaitWithMessages(kKeyWaitMs);
      }
      // Repeats are swallowed too, so a held key moves the selection one step only.
      return;
    }
    if (key == KeyRight && sel >= 0) {
      if (plain && !repeat) {
        Select(sel < last ? sel + 1 : 0);
        WaitWithMessages(kKeyWaitMs);
      }
      return;
    }
    if (key == KeyDown && sel >= 0) {
      LowerTile(sel);
      Game.SelectedHandIndex = -1;
      return;
    }
    if ((key == KeyLeft || key == KeyRight || key == KeyUp) && sel < 0) {
      if (last >= 0) Select(0);
      return;
    }
    if (key == KeyHome && sel != 0) {
      Select(0);
      return;
    }
    if (key == KeyEnd && sel != last) {
      Select(last);
      return;
    }
  }
  // Reached with the clock running because the selection keys are off then. Passing 0 as x
  // satisfies the board-width test, which matters only for the pen.
  if (key == KeyUp && Shell.TurnTimerRunning && !Game.DealInProgress) {
    if (MayHurry(0)) Hurry();
    Game.CurrentTileAnimation = 0;
    return;
  }
  if (Game.AutoPlay) return;
  if (key == KeyAction) {
    if (SelectionKeysActive() && keyData > 0x1FFFF && !DiscardPanelCoversHand() && Game.CurrentSeat == 0 &&
        Game.SelectedHandIndex >= 0 && !Shell.TurnTimerRunning)
      HumanDiscard(0);
    return;
  }
  if (key == KeyEnter && Game.PendingDiscard[0]) {
    // The player's own shown discard comes first, so Enter takes it back before it would claim
    // another seat's.
    if (Game.LastDiscardMarks[0].Shown) {
      UndoHumanDiscard();
      return;
    }
    for (int seat = 1; seat < 4; ++seat) {
      if (!Game.LastDiscardMarks[seat].Shown) continue;
      ClaimShownDiscard();
      DrawLastDiscardMark(seat, 1);
      WaitWithMessages(kKeyWaitMs);
      DrawLastDiscardMark(seat, 0);
      return;
    }
  }
}
