// The hardware buttons: hot keys and their actions.
#include "shell/hardware_buttons.h"

#include "dialogs/new_game_dialog.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "platform/message.h"
#include "shell/main_window.h"
#include "shell/menus.h"
#include "shell/quit_pause.h"
#include "shell/shell_state.h"
#include "shell/game_commands.h"
#include "shell/play_assist.h"
#include "view/hold_bubbles.h"
#include "storage/game_files.h"
#include "view/action_buttons.h"

namespace {

// Takes the device's application buttons as hot keys and turns a press into a menu command, a
// table-button command or a key message to the main window. Settings.AppButtons says what a button
// does, and Shell.HardwareKeyRegistered remembers which hot keys are held: registering sets the
// marks, releasing clears them, and RunHardwareButtonAction ignores a button without one.
// RegisterHardwareButtons has to come first, since it stores the window the hot keys belong to and
// ReleaseHardwareButtons does nothing before it.
constexpr uint32_t kActionKeyData = 500000;

uint32_t ButtonKey(int button) { return KeyAppButton1 + static_cast<uint32_t>(button); }

int ActionOf(int button) {
  if (button < 0 || button >= kHardwareButtons) return ActionNone;
  return Settings.AppButtons[button];
}

bool Register(int button) {
  return RegisterHotKeyBinding(Shell.MainWindow, kHardwareHotKeyBase + button, ModWindows, ButtonKey(button));
}

void Unregister(int button) {
  // The mark is cleared with the hot key, so a press still on its way is ignored by
  // RunHardwareButtonAction and a second release skips the button.
  UnregisterHotKeyBinding(Shell.MainWindow, kHardwareHotKeyBase + button);
  Shell.HardwareKeyRegistered[button] = 0;
}

// An action that needs its menu item present and enabled.
void IfEnabled(int id) {
  // The answer must be exactly 1; other values do not run the command.
  if (IsMenuItemEnabled(id) == 1) RunCommand(id);
}
void IfPresent(int id) {
  if (IsMenuItemPresent(id)) RunCommand(id);
}

void DiscardOrClaim() {
  // The action key goes out on the human's turn (seat 0) with a tile selected, no turn timer
  // running and the discards panel off the hand; in the other cases the press counts as Enter.
  if (!DiscardPanelCoversHandForButtons() && Game.CurrentSeat == 0 && Game.SelectedHandIndex >= 0 &&
      !Shell.TurnTimerRunning)
    SendWindowMessage(Shell.MainWindow, MsgKeyDown, KeyAction, kActionKeyData);
  else
    SendWindowMessage(Shell.MainWindow, MsgKeyDown, KeyEnter, 0);
}

}  // namespace

bool DiscardPanelCoversHandForButtons() { return IsDiscardPanelShown() && Settings.ShowDiscarded == 1; }

void RegisterHardwareButtons(WindowHandle window) {
  Shell.MainWindow = window;
  for (int b = 0; b < kHardwareButtons; ++b)
    if (ActionOf(b) != ActionNone && Register(b)) Shell.HardwareKeyRegistered[b] = 1;
  Shell.HardwareKeysRegistered = 1;
}

void ReleaseHardwareButtons() {
  if (!Shell.HardwareKeysRegistered) return;
  for (int b = 0; b < kHardwareButtons; ++b)
    if (ActionOf(b) != ActionNone && Shell.HardwareKeyRegistered[b]) Unregister(b);
  Shell.HardwareKeysReleased = 1;
}

void ReRegisterHardwareButtons() {
  for (int b = 0; b < kHardwareButtons; ++b) {
    if (ActionOf(b) != ActionNone) {
      if (Shell.HardwareKeyRegistered[b]) Unregister(b);
      // A held key was given back just before, so a failed attempt leaves the mark at 0.
      Shell.HardwareKeyRegistered[b] = Register(b) ? 1 : 0;
    } else if (Shell.HardwareKeyRegistered[b]) {
      // The action was set to ActionNone while the key was held: it is given back here, because
      // ReleaseHardwareButtons passes over such buttons.
      Unregister(b);
    }
  }
}

void RunHardwareButtonAction(int button) {
  if (button < 0 || button >= kHardwareButtons || !Shell.HardwareKeyRegistered[button]) return;
  if (Game.DealInProgress || Game.EngineBusy) return;
  switch (ActionOf(button)) {
    case ActionNewOrEndGame:
      if (Game.NoGameInProgress) {
        if (IsMenuItemPresent(CmdNewGame)) {
          ShowNewGameDialog();
          DeleteBackupFiles();
        }
      } else if (IsMenuItemPresent(CmdEndGame)) {
        // A cancelled End game returns 0, and the backups of the game that goes on are kept.
        if (EndCurrentGameCommand()) DeleteBackupFiles();
      }
      break;
    case ActionToggleDiscards:
      if (IsActionButtonEnabled(CmdDiscardsButton)) RunCommand(CmdDiscardsButton);
      break;
    case ActionLastHandPoints: IfPresent(CmdLastPoints); break;
    case ActionRules: IfPresent(CmdRules); break;
    case ActionStatistics: IfPresent(CmdStatistics); break;
    case ActionCompass: IfPresent(CmdCompass); break;
    case ActionPreferences: IfPresent(CmdPreferences); break;
    case ActionDiscardOrClaim: DiscardOrClaim(); break;
    case ActionUp: SendWindowMessage(Shell.MainWindow, MsgKeyDown, KeyUp, 0); break;
    case ActionGoToSnapshot: IfEnabled(CmdGoToSnapshot); break;
    case ActionRestartHand: IfEnabled(CmdRestartHand); break;
    case ActionHint: IfEnabled(CmdHint); break;
    case ActionDeclareReady: IfEnabled(CmdReady); break;
    case ActionMahjong:
      if (IsActionButtonEnabled(CmdMahjongButton)) RunCommand(CmdMahjongButton);
      break;
    case ActionKong:
      if (IsActionButtonEnabled(CmdDeclareButton)) RunCommand(CmdDeclareButton);
      break;
    case ActionPause: IfPresent(CmdPause); break;
    case ActionSave: IfEnabled(CmdSave); break;
    default: break;
  }
}
