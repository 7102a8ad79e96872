// The main window's procedure: creation and destruction, painting from the
// table picture, the pen, keys and hardware buttons, activation and the
// close paths, and the command table.
#include "shell/main_window.h"

#include <algorithm>
#include <array>

#include "dialogs/dialog_helpers.h"
#include "dialogs/points_dialog.h"
#include "dialogs/language_dialog.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/rules_dialog.h"
#include "dialogs/statistics_dialog.h"
#include "dialogs/preferences_sheet.h"
#include "engine/game_state.h"
#include "engine/human_moves.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/launch.h"
#include "platform/menubar.h"
#include "platform/sound.h"
#include "platform/message.h"
#include "platform/propsheet.h"
#include "platform/text.h"
#include "shell/event_sounds.h"
#include "shell/hardware_buttons.h"
#include "shell/help.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/quit_pause.h"
#include "shell/shell_state.h"
#include "shell/game_commands.h"
#include "shell/play_assist.h"
#include "shell/splash.h"
#include "shell/info_popup.h"
#include "view/hold_bubbles.h"
#include "view/seam_shell.h"
#include "shell/timers.h"
#include "storage/language_module.h"
#include "storage/saved_game.h"
#include "storage/game_files.h"
#include "storage/seam_shell.h"
#include "storage/themes.h"
#include "engine/ui_text.h"
#include "view/action_buttons.h"
#include "view/table_drawing.h"
#include "view/theme.h"
#include "view/view_state.h"

namespace {

// The check mark on the menu item is itself the state: it is read back from the menu and written
// inverted. An item that is not in the menu reads as unchecked, so the call then asks for a check.
void Toggle(int id) { SetMenuItemChecked(id, IsMenuItemChecked(id) ? 0 : 1); }

// The focus goes back to the main window in both cases, so that the next key press reaches
// MainWndProc and not the button that was tapped. KongButton and MahjongButton end their work the
// same way.
void DiscardsButton() {
  if (IsBoardShown()) {
    ShowDiscardPanel();
  } else {
    HideDiscardPanel();
  }
  SetFocusWindow(Shell.MainWindow);
}

void KongButton() {
  DeclareHumanKong();
  SetFocusWindow(Shell.MainWindow);
  // The count is read after the declaration has run, so a change made by it is seen here. At
  // exactly 0 no discard follows; it takes a value below zero.
  if (Game.TilesLeft < 0) HumanDiscard(1);
}

void MahjongButton() {
  DeclareMahjongOrReady();
  SetFocusWindow(Shell.MainWindow);
}

// The backup files go only when EndCurrentGameCommand reports a non-zero result. On zero they
// stay, so they still match a game that was not ended.
void EndGameCommand() {
  if (EndCurrentGameCommand()) DeleteBackupFiles();
}

void AboutCommand() {
  char16_t caption[kUiTextCap];
  ShowAboutBox(u"1.00 / -", TextView(LoadUiString(2005, caption)));
}

void WebSiteCommand() {
  char16_t address[kUiTextCap];
  OpenWebAddress(TextView(LoadUiString(2034, address)));
}

// The buttons are registered again after PreferencesCommand returns, whatever its outcome, so the
// registration follows the settings as they stand then.
void PreferencesAndButtons() {
  PreferencesCommand();
  ReRegisterHardwareButtons();
}

// A negative action closes the points dialog and leaves Game.PendingGameAction as it was, which is
// how the two Resume commands use it. Ending the game passes 1 and going to the snapshot passes
// 10. The value is stored before the dialog closes, so code that runs during the closing already
// finds it.
void PendingActionThenClose(int action) {
  if (action >= 0) Game.PendingGameAction = action;
  ClosePointsDialog(Shell.PointsDialogWindow);
}

struct CommandEntry {
  int Id;
  void (*Run)();
};

// RunCommand searches this table from the top, so the first entry with an id wins. The array size
// must be raised or lowered with the entries: one entry too few for the size leaves a zero id with
// a null Run, which command 0 would then call. The empty handlers for File, Game and Options make
// those ids count as handled, so they do not fall through to the default procedure.
const std::array<CommandEntry, 57> kCommands = {{
    {CmdQuit, QuitCommand},
    {CmdOpen, [] { OpenGame(u""); }},
    {CmdSave, [] { SaveGameCommand(); }},
    {CmdSaveAs, [] { SaveGameAsCommand(); }},
    {CmdLastPoints, ShowLastHandPoints},
    {CmdRules, [] { ShowRulesDialog(); }},
    {CmdPreferences, PreferencesAndButtons},
    {CmdExit, ExitCommand},
    {CmdStatistics, ShowStatisticsDialog},
    {CmdLanguage, ShowLanguageDialog},
    {CmdNewGame, ShowNewGameDialog},
    {CmdEndGame, EndGameCommand},
    {CmdUndo, [] { if (Settings.AllowUndo) UndoHumanDiscard(); }},
    {CmdRestartHand, RestartHand},
    {CmdPause, TogglePause},
    {CmdReady, DeclareReady},
    {CmdGoToSnapshot, RequestSnapshotRestore},
    {CmdResume, [] { PendingActionThenClose(-1); }},
    {CmdAnimatedDeal, [] { Toggle(CmdAnimatedDeal); }},
    {CmdShowAllHands, ToggleShowAllHands},
    {CmdShowMessages, [] { Toggle(CmdShowMessages); }},
    {CmdSound, [] { Toggle(CmdSound); }},
    {CmdAutoPlay, ToggleAutoPlay},
    {CmdHint, [] { if (Settings.AllowHints) ShowHint(); }},
    {CmdDiscardsOverOpponents, ToggleDiscardsOverOpponents},
    {CmdWhatsThis, EnterWhatsThisMode},
    {CmdAbout, AboutCommand},
    {CmdWebSite, WebSiteCommand},
    {CmdHelpContents, [] { ShowHelpContents(0); }},
    {CmdQuickStart, [] { ShowHelpContents(1); }},
    {CmdCompass, ToggleCompassPanel},
    {CmdTileSet0, [] { SelectTileSet(0); }},
    {CmdTileSet1, [] { SelectTileSet(1); }},
    {CmdTileSet2, [] { SelectTileSet(2); }},
    {CmdCompassFromResults, ToggleCompassFromResults},
    {CmdDiscardsButton, DiscardsButton},
    {CmdDeclareButton, KongButton},
    {CmdMahjongButton, MahjongButton},
    {BarButtonCancel, CancelFrontDialog},
    {BarButtonHide, TogglePointsDialogShown},
    {PopupEndGame, [] { PendingActionThenClose(1); }},
    {BarButtonMore, ToggleAboutPage},
    {BarButtonTools, ClearShownHiScores},
    {PopupSnapshot, [] { PendingActionThenClose(10); }},
    {PopupResume, [] { PendingActionThenClose(-1); }},
    {BarButtonRules, [] { ShowRulesPage(Shell.RulesDialogWindow); }},
    {BarButtonScoring, [] { ShowScoringPage(Shell.RulesDialogWindow); }},
    {PopupResetStatistics, ResetSelectedStatistics},
    {PopupDeleteAllStatistics, DeleteAllStatistics},
    {PopupDeleteStatistics, DeleteSelectedStatistics},
    {PopupResetColumns, [] { ResetStatisticsColumns(Shell.StatisticsDialogWindow); }},
    {PopupTopicHelp, ShowHelpTopic},
    {PopupWhatsThis, EnterWhatsThisMode},
    {BarButtonOk, ConfirmFrontDialog},
    {BarButtonFile, [] {}},
    {BarButtonGame, [] {}},
    {BarButtonOptions, [] {}},
}};

// The commands that move the game or replace it. Under a modal window (a
// box, a file dialog) the table's menu bar stays in view, but the game does
// not move until that window is answered: a save under the file dialog, a
// question's Cancel, would else meet a table changed behind them.
constexpr std::array<int, 14> kGameMovingCommands = {
    CmdOpen,   CmdSave,         CmdSaveAs, CmdNewGame, CmdEndGame,          CmdUndo,           CmdRestartHand,
    CmdReady,  CmdGoToSnapshot, CmdAutoPlay, CmdHint,  CmdDiscardsButton, CmdDeclareButton, CmdMahjongButton};

// Only the MsgCommand case asks this; RunCommand itself does not, so a direct call to it gets past
// the check. A new command that changes the game has to be added to kGameMovingCommands as well as
// to kCommands.
bool MovesTheGame(int id) {
  return std::find(kGameMovingCommands.begin(), kGameMovingCommands.end(), id) != kGameMovingCommands.end();
}

// A dialog of the program's own is in front (not the main window itself).
bool DialogInFront() { return Shell.CurrentDialog != kNoWindow && Shell.CurrentDialog != Shell.MainWindow; }

void Paint(WindowHandle window) {
  if (IsPaintSuppressed()) {
    // Nothing is painted now; the area is painted once painting resumes (a
    // region left invalid would bring the paint back at once, and every
    // wait would spin on it).
    const Rect r = GetUpdateRect(window);
    // The flag is set only for an update area that is not empty, so a paint message with nothing
    // to draw asks for no later repaint.
    if (r.Right > r.Left && r.Bottom > r.Top) Shell.PaintDeferred = 1;
    ValidateWindowRect(window, nullptr);
    return;
  }
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(window, &paint);
  // Without a drawing context there was no successful begin, so the matching end is left out too.
  if (!dc) return;
  PaintTable(dc, paint.PaintRect);
  EndWindowPaint(window, &paint);
}

// The order matters. CreateMenuBars passes Shell.MainWindow as the parent of the bars, and
// BuildMainMenu needs the main bar that CreateMenuBars has put into Shell.Bars.
intptr_t OnCreate(WindowHandle window) {
  Shell.MainWindow = window;
  RegisterHardwareButtons(window);
  CreateMenuBars();
  BuildMainMenu();
  return 0;
}

void OnDestroy(WindowHandle window) {
  // Only the buttons marked as registered are released. Their ids are kHardwareHotKeyBase plus the
  // button index, the same numbering that the MsgHotKey case turns back into an index.
  for (int b = 0; b < kHardwareButtons; ++b)
    if (Shell.HardwareKeyRegistered[b]) UnregisterHotKeyBinding(window, kHardwareHotKeyBase + b);
  // The window can be destroyed while the What's This mode is still on. The volume kept in
  // Shell.SavedWaveVolume is put back here in that case, and left alone otherwise.
  if (Shell.WhatsThisActive) SetSoundVolume(Shell.SavedWaveVolume);
  StopSounds();
  StopSound();
  ReleaseViewResources();
  FreeLanguageModule();
  DestroyMenuBars();
  PostQuit(0);
}

}  // namespace

// The result 1 means that the id is in the table, not that anything happened: Undo with
// Settings.AllowUndo off does nothing and still gives 1. MainWndProc passes an id with result 0 on
// to the default procedure.
int RunCommand(int id) {
  for (const CommandEntry& c : kCommands) {
    if (c.Id == id) {
      c.Run();
      return 1;
    }
  }
  return 0;
}

// Closes whichever dialog is in front and works out what comes to the front next. The preferences
// sheet needs its own path because its changes have to be reverted and its handle cleared; with
// the main window in front there is nothing to cancel.
void CancelFrontDialog() {
  if (!DialogInFront()) return;
  if (Shell.CurrentDialog == Shell.PreferencesSheetWindow) {
    RevertPreferences();
    DestroyWindowRecord(Shell.PreferencesSheetWindow);
    Shell.CurrentDialog = kNoWindow;
    Shell.PreferencesSheetWindow = kNoWindow;
  } else {
    DestroyWindowRecord(Shell.CurrentDialog);
    Shell.CurrentDialog = Shell.MainWindow;
    // The closed dialog may have stood over the preferences sheet. The sheet then becomes the
    // front dialog, and the early return keeps the OK and Cancel bar in view for it.
    if (Shell.PreferencesSheetWindow != kNoWindow && IsWindowAlive(Shell.PreferencesSheetWindow)) {
      Shell.CurrentDialog = Shell.PreferencesSheetWindow;
      return;
    }
  }
  Shell.CurrentDialog = Shell.MainWindow;
  if (Shell.Bars[BarOkCancel] != kNoWindow) ShowMenuBar(Shell.Bars[BarOkCancel], false);
  ShowBarAfterDialog();
}

void ConfirmFrontDialog() {
  if (!DialogInFront()) return;
  if (Shell.CurrentDialog == Shell.PreferencesSheetWindow) {
    // The sheet gets a posted press of its OK button, handled after the current message is done.
    // Other dialogs get a sent IDOK command, so their handler has finished when this function
    // returns.
    PostWindowMessage(Shell.PreferencesSheetWindow, SheetPressButton, SheetButtonOk, 0);
  } else {
    SendWindowMessage(Shell.CurrentDialog, MsgCommand, MakeParam(IDOK, CommandClicked), 0);
  }
}

// Hides or shows the points dialog without destroying it, so Shell.PointsDialogWindow stays set
// throughout. Help taps follow the window that can be seen: the main window while the dialog is
// hidden, the dialog once it is back.
void TogglePointsDialogShown() {
  const WindowHandle dialog = Shell.PointsDialogWindow;
  if (dialog == kNoWindow) return;
  WindowHandle results = Shell.Bars[BarResults];
  if (IsWindowVisible(dialog)) {
    SetDialogStyleBit(Shell.MainWindow);
    ShowWindowRecord(dialog, false);
    Shell.HelpTargetWindow = Shell.MainWindow;
    // While the dialog is hidden the Hide button stays pressed and the compass button is enabled,
    // as the table is in view then. Showing the dialog reverses both.
    if (results) SetMenuBarButtonState(results, BarButtonHide, MenuBarPressed);
    if (results) SetMenuBarButtonState(results, CmdCompassFromResults, MenuBarEnabled);
  } else {
    ShowWindowRecord(dialog, true);
    ClearDialogStyleBit(Shell.MainWindow);
    Shell.HelpTargetWindow = dialog;
    if (results) SetMenuBarButtonState(results, BarButtonHide, MenuBarEnabled);
    if (results) SetMenuBarButtonState(results, CmdCompassFromResults, MenuBarDisabled);
  }
}

// A case that returns has dealt with the message. A case that breaks leaves it to
// DefaultWindowProcedure at the end, as an owner-drawn item that is not an action button or an
// unknown command does.
intptr_t MainWndProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgCreate:
      return OnCreate(window);
    case MsgDestroy:
      OnDestroy(window);
      return 0;
    case MsgActivate:
      OnActivate(wParam != 0, static_cast<WindowHandle>(lParam));
      return 0;
    case MsgPaint:
      Paint(window);
      return 0;
    case MsgEraseBackground:
      return 1;  // the paint copies the whole table picture
    case MsgClose:
      CloseRequest();
      return 0;
    case MsgOwnerDraw:
      if (DrawActionButtonItem(ParamRecord<const OwnerDrawItem>(lParam))) return 1;
      break;
    case MsgCancelMode:
      CloseInfoTip();
      return 0;
    case MsgTimer:
      TimerProc(static_cast<uint32_t>(wParam));
      return 0;
    case MsgHelp:
      ShowMainHelp();
      return 1;
    case MsgKeyDown:
      // OnKeyDown can be entered again when messages are dispatched while it is still running. A
      // key that arrives then is dropped, not handled inside the first one and not kept for later.
      if (!Shell.KeyHandlerBusy) {
        Shell.KeyHandlerBusy = 1;
        OnKeyDown(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
        Shell.KeyHandlerBusy = 0;
      }
      return 0;
    case MsgCommand: {
      const int id = static_cast<int>(LowHalf(wParam));
      // The main window is disabled while a modal window is up. A refused command ends here with 0
      // and is not passed on, while commands outside the list, such as Pause or the help pages,
      // still run.
      if (!IsWindowEnabled(window) && MovesTheGame(id)) return 0;
      if (RunCommand(id)) return 0;
      break;
    }
    case MsgNotify: {
      const auto* header = ParamRecord<const NotifyHeader>(lParam);
      // The code is checked first, because only a drop-down notification carries the larger record
      // with the button id and its rectangle.
      if (header && header->Code == kMenuBarNotifyDropDown) {
        const auto* drop = ParamRecord<const NotifyMenuBarDropDown>(lParam);
        return OnMenuBarDropDown(drop->ButtonId, drop->ButtonRect);
      }
      break;
    }
    case MsgSystemCommand:
      if (wParam == SystemCommandClose) {
        SystemCloseCommand();
        return 0;
      }
      break;
    case MsgPenMove:
      // During an animation the move goes to the default procedure, so dragging does not touch the
      // hand while tiles are in motion.
      if (View.AnimationBusy) break;
      OnPenMove(ParamX(lParam), ParamY(lParam));
      return 0;
    case MsgPenDown:
      // With the pen captured and a help target set, a tap asks for an explanation and must not
      // play a tile. The old timer is stopped first and restarted with 30000 only if a tip really
      // came up, so a tap on nothing leaves no timer running.
      if (GetPenCapture() != kNoWindow && Shell.HelpTargetWindow != kNoWindow) {
        StopWhatsThisTimer();
        ShowInfoTip(ParamX(lParam), ParamY(lParam));
        if (IsInfoTipShown()) StartWhatsThisTimer(30000);
        return 0;
      }
      OnPenDown(ParamX(lParam), ParamY(lParam), static_cast<uint32_t>(wParam));
      return 0;
    case MsgPenUp:
      // The pen up of the tap that opened the information popup: the popup
      // keeps the pen.
      if (IsInfoTipShown() && GetPenCapture() == InfoTip.InfoTipWindow) return 0;
      OnPenUp(ParamX(lParam), ParamY(lParam), static_cast<uint32_t>(wParam));
      return 0;
    case MsgHotKey: {
      const int id = static_cast<int>(wParam);
      // Ids outside the range of the hardware buttons are swallowed, so the subtraction below
      // yields an index from 0 to kHardwareButtons - 1.
      if (id < kHardwareHotKeyBase || id >= kHardwareHotKeyBase + kHardwareButtons) return 0;
      // When another window is in the foreground the press only brings the game forward. The
      // button's action needs a further press.
      if (GetForegroundWindow() == window) RunHardwareButtonAction(id - kHardwareHotKeyBase);
      else SetForegroundWindow(window);
      return 0;
    }
    default:
      break;
  }
  return DefaultWindowProcedure(window, message, wParam, lParam);
}
