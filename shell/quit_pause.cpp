// Quit, the exit autosave, pause and activation.
#include "shell/quit_pause.h"

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/dialog.h"
#include "platform/device_files.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "shell/hardware_buttons.h"
#include "shell/shell_state.h"
#include "shell/game_commands.h"
#include "shell/play_assist.h"
#include "view/hold_bubbles.h"
#include "shell/timers.h"
#include "storage/file_helpers.h"
#include "storage/saved_game.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"
#include "storage/storage_state.h"

namespace {

constexpr char16_t kCaption[] = u"Zanquil";

void RequestQuit() {
  Game.StopRequested = 1;
  Shell.QuitRequested = 1;
}

void Resume() {
  Game.TurnTickDue = 0;
  if (Settings.DelayTime != 0) StartTurnTimer(Shell.TurnTimerElapsed);
  SetMenuItemChecked(CmdPause, 0);
}

}  // namespace

int ConfirmQuit() {
  if (Game.DealInProgress) return Game.GameInProgress ? 0 : 1;
  Shell.ConfirmCancelled = 0;
  if (!Game.GameInProgress || Game.NoGameInProgress || Game.AutoPlay) return 1;
  char16_t text[kUiTextCap];
  int answer;
  if (!HumanIdleTurn()) {
    answer = ShowSystemMessageBox(Shell.MainWindow, TextView(LoadUiString(387, text)), kCaption,
                                  MbOkCancel | MbIconQuestion | MbDefaultButton2);
  } else {
    answer = ShowSystemMessageBox(Shell.MainWindow, TextView(LoadUiString(385, text)), kCaption,
                                  MbYesNoCancel | MbIconQuestion);
  }
  if (answer == IDCANCEL) Shell.ConfirmCancelled = 1;
  if (answer != IDYES) {
    Settings.LastSavedGame[0] = 0;
  } else if (Storage.CurrentGamePath[0]) {
    // A save that fails keeps the program running: nothing is lost.
    if (SaveGame(TextView(Storage.CurrentGamePath)) != 1) Shell.ConfirmCancelled = 1;
  } else if (!SaveGameAsCommand()) {
    Shell.ConfirmCancelled = 1;  // cancelled or failed: the game goes on
  }
  return Shell.ConfirmCancelled ? 0 : 1;
}

void AutosaveOnClose() {
  if (!Game.GameInProgress || Game.AutoPlay) return;
  const std::u16string autosave = ExitAutosavePath();
  TextCopy(Storage.CurrentGamePath, autosave);
  const std::u16string latest = AutomaticBackupPath();
  const std::u16string older = SnapshotBackupPath();
  if (FileExists(latest)) {
    CopyDeviceFile(latest, autosave, false);
  } else if (FileExists(older)) {
    CopyDeviceFile(older, autosave, false);
  } else if (HumanIdleTurn()) {
    SaveGame(autosave);
  } else {
    return;
  }
  TextCopy(Settings.LastSavedGame, autosave);
}

void TogglePause() {
  if (IsMenuItemChecked(CmdPause)) {
    Resume();
    SetToolbarButtonState(CmdPause, ToolbarEnabled);
  } else {
    SetMenuItemChecked(CmdPause, 1);
    SaveTurnTimerElapsed();
    SetToolbarButtonState(CmdPause, ToolbarPressed);
  }
}

void QuitCommand() {
  if (!ConfirmQuit()) return;
  SaveSessionState();
  RequestQuit();
  OnActivate(false, kNoWindow);
  SendWindowMessage(Shell.MainWindow, MsgClose, 0, 0);
}

void CloseRequest() {
  AutosaveOnClose();
  SaveSessionState();
  RequestQuit();
}

void ExitCommand() {
  if (!ConfirmQuit()) return;
  DeleteAutoBackup();
  SaveSessionState();
  RequestQuit();
}

void SystemCloseCommand() {
  if (!ConfirmQuit()) return;
  SaveSessionState();
  RequestQuit();
}

// One of the program's own windows: its dialogs, boxes, popups and bars.
bool IsOwnWindow(WindowHandle w) {
  if (w == kNoWindow || !IsWindowAlive(w)) return false;
  const WindowHandle top = GetTopLevelWindow(w);
  return top == Shell.MainWindow || GetOwnerWindow(top) == Shell.MainWindow ||
         (Shell.CurrentDialog != kNoWindow && GetOwnerWindow(top) == Shell.CurrentDialog);
}

void OnActivate(bool active, WindowHandle other) {
  if (Shell.SplashPending) return;
  // The activation passing between the main window and one of the
  // program's own windows (a dialog or a box over the table) is no change
  // of program: the game neither pauses nor resumes, so a notice box never
  // drops a step that is due.
  if (IsOwnWindow(other)) return;
  if (active) {
    if (Shell.HardwareKeysReleased) {
      ReRegisterHardwareButtons();
      Shell.HardwareKeysReleased = 0;
    }
    if (Shell.PausedBeforeDeactivate) return;
    Resume();
    return;
  }
  Shell.PausedBeforeDeactivate = 0;
  ReleaseHardwareButtons();
  if (IsMenuItemChecked(CmdPause)) {
    Shell.PausedBeforeDeactivate = 1;
  } else {
    SaveTurnTimerElapsed();
    SetMenuItemChecked(CmdPause, 1);
  }
}
