// The points dialog's input: the twelve small buttons (click on release,
// press-and-hold explanations, the direction keys and the action key), the
// two high-score lists and the statistics list, the arrow buttons that
// repeat while held, the taps on the sheet, and the dialog's own pictures.
#include <algorithm>
#include <array>

#include "dialogs/game_entry_page.h"
#include "dialogs/player_stats_page.h"
#include "dialogs/points_dialog.h"
#include "dialogs/points_state.h"
#include "dialogs/points_totals.h"
#include "dialogs/seam_points_shell.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "resources/program_resources.h"
#include "storage/high_scores.h"
#include "storage/presets.h"
#include "storage/storage_state.h"
#include "view/dc_slots.h"
#include "view/dialog_art.h"
#include "view/seam_shell.h"
#include "view/view_state.h"

namespace {

// Handles pen and key input for the dialog's controls and draws its owner-drawn ones.
// InstallPointsProcedures puts four window procedures in front of the controls' own, and what
// these do not use up goes on through CallOwn. A released button clears its hold explanation and
// then posts itself a click, so the command comes from the button's own procedure. Arrow presses
// run through a small state in Points.ArrowScrollDirection, shared by ArrowButtonProc,
// PointsArrowTimer and DrawPointsControl. Taps on the dialog itself open a high-score table,
// switch the statistics page, turn a sheet page or start a hold explanation, depending on the
// view.
constexpr int kBarTop = 242;
constexpr int kArrowWidth = 14;
constexpr int kArrowHeight = 20;

// The controls' own procedures, kept while the dialog's are installed.
struct OwnProcedure {
  // Id 0 marks a free record; a null Procedure means the control was not found when the procedures
  // were installed.
  int Id;
  WindowProcedure Procedure;
};
// The index here is also the index into OwnProcedures, so both arrays must keep the same length.
// The closing 0 names no control and is skipped on installing and restoring.
constexpr std::array<int, 18> kSubclassed = {PointsArrowUp, PointsArrowDown, PointsHandList, PointsGameList,
                                             PointsStatsList, 2301, 2302, 2303, 2304, 2305, 2308, 2309, 2310,
                                             2311, 2312, 2306, 2307, 0};
std::array<OwnProcedure, 18> OwnProcedures{};

// Looks the procedure up by control id rather than by handle. A control without a record, for
// instance after RestorePointsProcedures, gets the default procedure.
WindowProcedure OwnProcedureOf(WindowHandle window) {
  const int id = GetWindowId(window);
  for (const OwnProcedure& p : OwnProcedures)
    if (p.Id == id && p.Procedure) return p.Procedure;
  return DefaultWindowProcedure;
}

intptr_t CallOwn(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return CallWindowProcedure(OwnProcedureOf(window), window, message, wParam, lParam);
}

WindowHandle DialogOf(WindowHandle control) { return GetParentWindow(control); }

// Clicks a button of the dialog when it is enabled.
void ClickIfEnabled(WindowHandle dialog, int id) {
  const WindowHandle b = GetDialogItem(dialog, id);
  if (b != kNoWindow && IsWindowEnabled(b)) SendWindowMessage(b, ButtonClick, 0, 0);
}

// The right and bottom edges count as inside: on a button 17 wide, a release at x = 17 still
// clicks and one at x = 18 does not.
bool PointInside(WindowHandle window, intptr_t lParam) {
  const Rect r = GetClientRect(window);
  const int x = ParamX(lParam), y = ParamY(lParam);
  return x >= 0 && y >= 0 && x <= r.Right && y <= r.Bottom;
}

void ClearHoldText() { View.HoldHelpText[0] = 0; }

// The explanation of a small button into the hold text.
void LoadButtonHoldText(int id) {
  // Clearing first means a button with no explanation in the present view leaves an empty text
  // instead of the previous button's.
  ClearHoldText();
  uint32_t number = 0;
  const bool results = Points.PointsView == 0;
  if (id == PointsTabAll && results) number = 506;
  if (id > PointsTabAll && id <= PointsTabLast && results) {
    // The tabs after PointsTabAll belong to the players in order, so PointsTabAll + 1 takes the
    // name from PlayerRecords[0].
    char16_t format[kUiTextCap] = {};
    LoadUiString(507, format);
    FormatText(View.HoldHelpText, TextView(format), PlayerRecords[id - PointsTabAll - 1].Name);
    return;
  }
  // The four steps have consecutive strings in three sets: stepping presets, stepping hands with
  // the action key held, and stepping hands without it. NavFirst + 2 in the results view gives
  // 510, or 572 with the action key down.
  if (id >= NavFirst && id <= NavLast) {
    const uint32_t first = !results ? 582 : Points.PointsActionKeyDown ? 570 : 508;
    number = first + static_cast<uint32_t>(id - NavFirst);
  }
  if (id == PointsViewResults) number = 586;
  if (id == PointsViewHands) number = 587;
  if (id == PointsViewGames) number = 588;
  if (number) LoadUiString(number, View.HoldHelpText);
}

// The direction keys and the action key on a small button; true when used.
bool SmallButtonKeyDown(WindowHandle dialog, uintptr_t key) {
  // A new key press clears an old suppression, but not while the action key is held. Otherwise a
  // repeated key-down of the held key would undo the suppression set by a pen tap, and releasing
  // the key would close the dialog.
  if (!Points.PointsActionKeyDown) Points.PointsCloseSuppressed = 0;
  switch (key) {
    case KeyLeft: ClickIfEnabled(dialog, NavPrevious); return true;
    case KeyRight: ClickIfEnabled(dialog, NavNext); return true;
    case KeyUp:
      // The sheet tabs are stepped by clicking the neighbouring tab, so keys and taps share one
      // path. At either end, and outside the results view, the key is used up without effect.
      if (Points.PointsView == 0 && Points.SelectedSheetTab - 1 >= PointsTabAll) {
        ClickIfEnabled(dialog, Points.SelectedSheetTab - 1);
      }
      return true;
    case KeyDown:
      if (Points.PointsView == 0 && Points.SelectedSheetTab + 1 <= PointsTabLast) {
        ClickIfEnabled(dialog, Points.SelectedSheetTab + 1);
      }
      return true;
    case KeyAction:
      Points.PointsActionKeyDown = 1;
      return true;
    default:
      return false;
  }
}

// The colour of a pixel of the dialog as the screen shows it.
ColourRef DialogPixel(WindowHandle dialog, int x, int y) {
  DrawContext* dc = GetWindowContext(dialog);
  // Without a drawing context the caller gets kInvalidColour; when there is one, it must be
  // released again after the read.
  if (!dc) return kInvalidColour;
  const ColourRef c = GetPixelColour(dc, x, y);
  ReleaseWindowContext(dialog, dc);
  return c;
}

// Switches from the results to the high-score view and selects the entry the hand or game has just
// earned. The steps depend on each other: SelectPresetRow sets the preset whose file
// LoadShownHiScoreTable opens, and that load sets the selection back to entry 0, so the wanted
// entry is stored afterwards.
void OpenHiScoreViewFromMark(WindowHandle dialog, int view, int rank) {
  ShowBar(PointsBarTools);
  Points.PointsView = view;
  // The current rules' tables, whatever preset was shown before.
  const int row = PresetRowOf(dialog, Settings.RulePreset);
  SelectPresetRow(dialog, std::max(row, 0));
  LoadShownHiScoreTable(dialog, view);
  // Ranks count from 1 and entries from 0, so rank 3 selects entry 2; the clamp keeps a rank
  // beyond the table on its last entry.
  const int entry = std::clamp(rank - 1, 0, kScoreTableEntries - 1);
  if (view == 1) {
    Points.SelectedHandHiScore = entry;
    ShowHandHiScoreEntry(entry);
  } else {
    Points.SelectedGameHiScore = entry;
  }
  const int listId = view == 1 ? PointsHandList : PointsGameList;
  ShowHiScoreList(dialog, view);
  const WindowHandle list = GetDialogItem(dialog, listId);
  // FillingControls is raised just while the program itself moves the selection; the selected
  // entry has already been stored above.
  Points.FillingControls = 1;
  ListViewSelectRow(list, entry);
  Points.FillingControls = 0;
  SendWindowMessage(list, ListViewEnsureVisible, static_cast<uintptr_t>(entry), 0);
  // The sheet tabs have no meaning in the high-score views. The button of the view being shown is
  // disabled too, and the results button stays usable only if a hand has been played.
  for (int id = PointsTabAll; id <= PointsTabLast; ++id) EnableControl(dialog, id, 0);
  EnableControl(dialog, PointsViewResults, Game.HandNumber != 0 ? 1 : 0);
  EnableControl(dialog, PointsViewHands, view == 1 ? 0 : 1);
  EnableControl(dialog, PointsViewGames, view == 2 ? 0 : 1);
  ShowControl(dialog, view == 1 ? PointsGameList : PointsHandList, 0);
  ShowControl(dialog, listId, 1);
  for (int id : {PointsArrowUp, PointsArrowDown, PointsArrowTrack}) ShowControl(dialog, id, 1);
  SetFocusWindow(list);
}

// The x and y are the cell's place in the slot's picture; the target is always the control's own
// top left corner. A slot without a picture draws nothing.
void BlitCell(DrawContext* dc, int slot, int x, int y, int width, int height) {
  if (dc && DcSlots[slot].Context) BlockTransfer(dc, 0, 0, width, height, DcSlots[slot].Context, x, y, RopSourceCopy);
}

}  // namespace

// Must be paired with RestorePointsProcedures. A second installation without it would record the
// dialog's procedures as the controls' own, and CallOwn would then call itself without end.
void InstallPointsProcedures(WindowHandle dialog) {
  for (size_t k = 0; k < kSubclassed.size(); ++k) {
    const int id = kSubclassed[k];
    OwnProcedures[k] = OwnProcedure{id, nullptr};
    const WindowHandle c = id ? GetDialogItem(dialog, id) : kNoWindow;
    if (c == kNoWindow) continue;
    // Controls not named in the next three lines are small buttons.
    WindowProcedure proc = PointsButtonProc;
    if (id == PointsArrowUp || id == PointsArrowDown) proc = ArrowButtonProc;
    if (id == PointsHandList || id == PointsGameList) proc = HiScoreListProc;
    if (id == PointsStatsList) proc = StatsListProc;
    OwnProcedures[k].Procedure = SetWindowProcedure(c, proc);
  }
}

void RestorePointsProcedures(WindowHandle dialog) {
  for (OwnProcedure& p : OwnProcedures) {
    const WindowHandle c = p.Id ? GetDialogItem(dialog, p.Id) : kNoWindow;
    if (c != kNoWindow && p.Procedure) SetWindowProcedure(c, p.Procedure);
    // The emptied record makes later lookups fall back to the default procedure.
    p = OwnProcedure{};
  }
}

intptr_t PointsButtonProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const WindowHandle dialog = DialogOf(window);
  switch (message) {
    case MsgDialogCode:
      return DialogIsButton;
    case MsgKeyDown:
      if (SmallButtonKeyDown(dialog, wParam)) return 0;
      break;
    case MsgKeyUp:
      if (wParam == KeyAction) {
        // The action key closes the dialog on release, not on press, so that it can be held as a
        // modifier. A pen tap made meanwhile sets PointsCloseSuppressed, and the release then just
        // ends the modifier.
        const bool close = !Points.PointsCloseSuppressed;
        Points.PointsActionKeyDown = 0;
        if (close) ClosePointsDialog(dialog);
        return 0;
      }
      break;
    case MsgPenDown:
      // While the posted click is being replayed, pen-down and pen-up both go straight to the own
      // procedure. Otherwise the release would post another click and the command would never be
      // sent.
      if (View.ActionButtonClickPending) break;
      StopPointsAutoPlayTimer(dialog);
      if (Points.PointsActionKeyDown) Points.PointsCloseSuppressed = 1;
      View.PenDownPoint = View.PenPoint = Point{ParamX(lParam), ParamY(lParam)};
      StartHoldTimer(window);
      LoadButtonHoldText(GetWindowId(window));
      break;
    case MsgPenUp:
      if (View.ActionButtonClickPending) {
        // The replayed click: the own procedure releases the button and sends the command.
        View.ActionButtonClickPending = 0;
        break;
      }
      StopHoldTimer(window);
      ReleasePenCapture();
      ClearHoldText();
      // The own procedure hears of the release as a cancel, so the face comes up again.
      CallOwn(window, MsgCancelMode, 0, 0);
      // Sliding off the button before the release cancels the click. The click is posted, not
      // sent, so this message is finished before the command runs.
      if (PointInside(window, lParam)) {
        View.ActionButtonClickPending = 1;
        PostWindowMessage(window, ButtonClick, 0, 0);
      }
      return 0;
    default:
      break;
  }
  return CallOwn(window, message, wParam, lParam);
}

// Left and right step through the presets, while up and down reach the list's own procedure and
// move the selection. Unlike on the small buttons, the action key closes the dialog on the press.
intptr_t HiScoreListProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const WindowHandle dialog = DialogOf(window);
  if (message == MsgDialogCode) return DialogIsButton;
  if (message == MsgKeyDown) {
    if (wParam == KeyLeft) {
      ClickIfEnabled(dialog, NavPrevious);
      return 0;
    }
    if (wParam == KeyRight) {
      ClickIfEnabled(dialog, NavNext);
      return 0;
    }
    if (wParam == KeyAction) {
      if (!Points.PointsCloseSuppressed) ClosePointsDialog(dialog);
      return 0;
    }
  }
  return CallOwn(window, message, wParam, lParam);
}

intptr_t StatsListProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const WindowHandle dialog = DialogOf(window);
  if (message == MsgDialogCode) return DialogIsButton;
  if (message == MsgKeyDown) {
    if (wParam == KeyEnter) {
      ClosePointsDialog(dialog);
      return 0;
    }
    if (wParam == KeyLeft || wParam == KeyRight) {
      ClickIfEnabled(dialog, wParam == KeyLeft ? NavPrevious : NavNext);
      return 0;
    }
  }
  return CallOwn(window, message, wParam, lParam);
}

// ArrowScrollDirection is 0 (up) or 1 (down) during the first delay, 2 or 3 while repeating, and
// -1 when no arrow is held. The press scrolls one row at once, and the timers do the rest.
intptr_t ArrowButtonProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const WindowHandle dialog = DialogOf(window);
  switch (message) {
    case MsgPenDown:
      StopPointsAutoPlayTimer(dialog);
      Points.ArrowScrollSuspended = 0;
      Points.ArrowScrollDirection = GetWindowId(window) == PointsArrowUp ? 0 : 1;
      ScrollHiScoreList(dialog, Points.ArrowScrollDirection);
      SetWindowTimer(dialog, PointsArrowDelayTimer, 500);
      break;
    case MsgPenUp:
      // The direction tells which of the two timers is running, so it must be read before it is
      // set back to -1.
      KillWindowTimer(dialog, Points.ArrowScrollDirection >= 2 ? PointsArrowRepeatTimer : PointsArrowDelayTimer);
      Points.ArrowScrollDirection = -1;
      Points.ArrowScrollSuspended = 0;
      // Focus goes back to the list so that the next key press reaches HiScoreListProc.
      SetFocusWindow(GetDialogItem(dialog, Points.PointsView == 1 ? PointsHandList : PointsGameList));
      break;
    default:
      break;
  }
  return CallOwn(window, message, wParam, lParam);
}

// The delay timer fires once and hands over to the faster repeat timer, turning direction 0 into 2
// or 1 into 3. A tick that arrives after the release finds -1: the delay branch then starts
// nothing and the repeat branch stops its timer.
void PointsArrowTimer(WindowHandle dialog, uint32_t id) {
  if (id == PointsArrowDelayTimer) {
    KillWindowTimer(dialog, PointsArrowDelayTimer);
    if (Points.ArrowScrollDirection < 0 || Points.ArrowScrollDirection > 1) return;
    Points.ArrowScrollDirection += 2;
    SetWindowTimer(dialog, PointsArrowRepeatTimer, 50);
  } else if (id == PointsArrowRepeatTimer) {
    if (Points.ArrowScrollDirection < 2) {
      KillWindowTimer(dialog, PointsArrowRepeatTimer);
      return;
    }
    ScrollHiScoreList(dialog, Points.ArrowScrollDirection);
  }
}

void ShowStatsPage(WindowHandle dialog) {
  Points.PointsStatsPageShown = 1;
  ShowControl(dialog, PointsStatsList, 1);
  // Relies on the control ids from PointsHandList to PointsArrowTrack being consecutive.
  for (int id = PointsHandList; id <= PointsArrowTrack; ++id) ShowControl(dialog, id, 0);
  if (Points.SelectedStatsRow == -1) Points.SelectedStatsRow = 0;
  const WindowHandle list = GetDialogItem(dialog, PointsStatsList);
  SetFocusWindow(list);
  ListViewSelectRow(list, Points.SelectedStatsRow);
  SendWindowMessage(list, ListViewEnsureVisible, static_cast<uintptr_t>(Points.SelectedStatsRow), 0);
  SendWindowMessage(list, ListViewSortItems, 2, reinterpret_cast<intptr_t>(&CompareStatsRows));
  RepaintAboveBar(dialog);
}

// Hides just the list; repainting and moving the focus are left to the caller.
void HideStatsPage(WindowHandle dialog) {
  Points.PointsStatsPageShown = 0;
  ShowControl(dialog, PointsStatsList, 0);
}

int TapHiScoreMark(WindowHandle dialog, int x, int y) {
  // The ranks belong to the latest hand, so the marks react only on that hand's summary, not on an
  // earlier hand or a player's sheet.
  if (Points.PointsView != 0 || Points.PointsStatsPageShown || Points.SelectedSheetTab != PointsTabAll ||
      Points.PointsShownHand != Game.HandNumber) {
    return 0;
  }
  if (Storage.HandHiScoreRank > 0 && PointInRect(Points.HandHiScoreMarkRect, x, y)) {
    OpenHiScoreViewFromMark(dialog, 1, Storage.HandHiScoreRank);
  } else if (Storage.GameHiScoreRank > 0 && PointInRect(Points.GameHiScoreMarkRect, x, y)) {
    OpenHiScoreViewFromMark(dialog, 2, Storage.GameHiScoreRank);
  } else {
    return 0;
  }
  // The view is no longer 0 here, so the step buttons are set for the presets instead of the
  // hands.
  UpdateNavButtons(dialog);
  Points.SheetPageCount = Points.SheetPageIndex = 0;
  RepaintAboveBar(dialog);
  return 1;
}

void PointsPenDown(WindowHandle dialog, int x, int y) {
  if (Points.PointsView == 0 && !Points.PointsStatsPageShown) {
    TapHiScoreMark(dialog, x, y);
    return;
  }
  if (Points.PointsView == 1) return;
  View.PenDownPoint = View.PenPoint = Point{x, y};
  ClearHoldText();
  // The pixel is read because the lookups below take the tapped colour as well as the position.
  const ColourRef tapped = DialogPixel(dialog, x, y);
  uint32_t found = 0;
  if (Points.PointsView == 2) {
    const int row = std::clamp(Points.SelectedGameHiScore, 0, kScoreTableEntries - 1);
    found = GameEntryHoldText(GameHiScores.Entries[row], x, y, tapped, View.HoldHelpText, kHoldHelpTextCap);
  } else {
    found = StatsPageHoldText(x, y, tapped, View.HoldHelpText, kHoldHelpTextCap);
  }
  // Without an explanation for the tapped spot no timer runs, and holding the pen there has no
  // effect.
  if (found) StartHoldTimer(dialog);
}

void PointsPenUp(WindowHandle dialog, int x, int y) {
  // If the pen-down opened a table from a mark, the view has already changed and this is false, so
  // the same tap does not open the statistics page as well.
  const bool summary = Points.PointsView == 0 && Points.SelectedSheetTab == PointsTabAll;
  if (GetPenCapture() == kNoWindow && summary && y < kBarTop) {
    if (Points.PointsStatsPageShown) {
      StopHoldTimer(dialog);
      ReleasePenCapture();
      ClearHoldText();
      HideStatsPage(dialog);
      RepaintAboveBar(dialog);
      SetFocusWindow(GetDialogItem(dialog, PointsTabAll + 1));
    } else {
      ShowStatsPage(dialog);
    }
    return;
  }
  // A tap above the bar turns the sheet's page. Just the band from SheetListTop down to the bar is
  // repainted, without erasing the background first.
  if (Points.SheetPageCount >= 1 && y < kBarTop) {
    ++Points.SheetPageIndex;
    const Rect r{0, Points.SheetListTop, GetClientRect(dialog).Right, kBarTop};
    InvalidateWindowRect(dialog, &r, false);
    UpdateWindowNow(dialog);
  }
  StopHoldTimer(dialog);
  ReleasePenCapture();
  ClearHoldText();
  (void)x;
}

void DrawPointsControl(WindowHandle dialog, const OwnerDrawItem& item) {
  DrawContext* dc = item.Context;
  const int id = item.ControlId;
  const bool pressed = (item.State & ItemSelected) != 0;
  const bool disabled = (item.State & (ItemDisabled | ItemGreyed)) != 0;
  (void)dialog;
  if (id >= NavFirst && id <= NavLast) {
    const int slot = pressed ? 57 : disabled ? 56 : 55;
    // The cell offsets match the places LayoutPointsButtonBar gives the buttons on the bar, so a
    // face joins the background without a seam. The third button, for example, is cut at x = 6 +
    // 17 * 2 = 40.
    BlitCell(dc, slot, 6 + 17 * (id - NavFirst), 5, 17, 16);
  } else if (id == PointsArrowUp || id == PointsArrowDown) {
    const int down = id == PointsArrowDown ? 1 : 0;
    // Six cells lie side by side in up and down pairs: normal, pressed, disabled. A pressed down
    // arrow is cell 3, cut at x = 42.
    const int cell = pressed ? 2 + down : disabled ? 4 + down : down;
    BlitCell(dc, 60, cell * kArrowWidth, 0, kArrowWidth, kArrowHeight);
    // Drawing also controls the scrolling. When the pen slides off a held arrow, the button is
    // drawn released and the scrolling pauses; when it slides back, the scrolling goes on. The
    // remainder by 2 matches both the delay and the repeat directions.
    const bool held = Points.ArrowScrollDirection >= 0 && (Points.ArrowScrollDirection % 2) == down;
    if (held) Points.ArrowScrollSuspended = pressed ? 0 : 1;
  } else if (id == PointsArrowTrack) {
    FillRectangleColour(dc, item.ItemRect, Points.Colours.ListSelectedBackground);
    BrushPtr frame(CreateSolidBrush(Points.Colours.ListText));
    FrameRectangle(dc, item.ItemRect, frame.get());
  } else if (id >= PointsTabAll && id <= PointsTabLast) {
    if (pressed) DrawChoiceButtonPressed(dc, id);
    else DrawChoiceButton(dc, id, disabled ? 1 : 0);
  } else if (id == PointsViewResults || id == PointsViewHands || id == PointsViewGames) {
    if (pressed) DrawLetterButtonPressed(dc, id);
    else DrawLetterButton(dc, id, disabled ? 1 : 0);
  }
}

// Stops with 0 at the first picture found in neither module. Pictures loaded before that stay in
// their slots until FreePointsDialogArt.
int LoadPointsDialogArt() {
  struct Picture {
    int Slot;
    uint32_t Png;
  };
  static const Picture kPictures[] = {{55, 15}, {56, 16}, {57, 17}, {41, 127}, {42, 129}, {60, 173}};
  for (const Picture& p : kPictures) {
    // A theme without the picture takes the program's own.
    if (!LoadSlotBitmap(View.ThemeModule, p.Slot, p.Png) && !LoadSlotBitmap(ProgramResources(), p.Slot, p.Png)) {
      return 0;
    }
  }
  return 1;
}

void FreePointsDialogArt() {
  // These must be the same slots as in kPictures above.
  for (int slot : {55, 56, 57, 41, 42, 60}) ReleaseSlotBitmap(slot);
}
