// The shell's side of the dialogs' calls about the dialog in front
// (dialogs/seam_shell_windows.h): the window the menu bar's OK and Cancel
// reach, the bar shown under a dialog, and the game dialogs the menu bar
// and help ask about.
#include "dialogs/seam_shell_windows.h"

#include "platform/menu.h"
#include "platform/menubar.h"
#include "shell/menus.h"
#include "shell/shell_state.h"

WindowHandle GetCurrentDialog() { return Shell.CurrentDialog; }
void SetCurrentDialog(WindowHandle window) { Shell.CurrentDialog = window; }
void SetHelpTargetWindow(WindowHandle window) { Shell.HelpTargetWindow = window; }

void ShowDialogMenuBar(int bar) {
  static constexpr int kBars[] = {BarMain, BarOkCancel, BarRules, BarStatistics, BarOk};
  if (bar < 0 || bar >= static_cast<int>(sizeof(kBars) / sizeof(kBars[0]))) return;
  if (kBars[bar] == BarMain) ShowBarAfterDialog();
  else ShowBar(kBars[bar]);
}

void SetDialogBarButtonChecked(int buttonId, int checked) {
  WindowHandle bar = BarInView();
  if (bar != kNoWindow) SetMenuBarButtonState(bar, buttonId, checked ? MenuBarPressed : MenuBarEnabled);
}

void SetStatisticsToolsEnabled(int enabled) {
  if (Shell.StatisticsToolsMenu == kNoMenu) return;
  for (int id : {int(PopupResetStatistics), int(PopupDeleteAllStatistics), int(PopupDeleteStatistics)}) {
    EnableMenuItem(Shell.StatisticsToolsMenu, static_cast<uint32_t>(id), ByCommand, enabled != 0);
  }
}

void SetGameDialogWindow(int kind, WindowHandle window) {
  switch (kind) {
    case GameDialogNewGame: Shell.NewGameDialogWindow = window; break;
    case GameDialogLanguage: Shell.LanguageDialogWindow = window; break;
    case GameDialogRules: Shell.RulesDialogWindow = window; break;
    case GameDialogStatistics: Shell.StatisticsDialogWindow = window; break;
    default: break;
  }
}
