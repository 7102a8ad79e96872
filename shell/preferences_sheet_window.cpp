// The shell's side of the preferences sheet's calls
// (dialogs/seam_shell_preferences.h): the sheet as the dialog in front. The
// event sounds are in shell/event_sounds.cpp.
#include "dialogs/seam_shell_preferences.h"

#include "shell/shell_state.h"

void SetPreferencesSheetWindow(WindowHandle sheet) {
  Shell.PreferencesSheetWindow = sheet;
  Shell.CurrentDialog = sheet != kNoWindow ? sheet : Shell.MainWindow;
}
