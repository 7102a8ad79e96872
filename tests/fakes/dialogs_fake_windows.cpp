// Recording fake of dialogs/seam_shell_windows.h: the dialog in front is
// kept as the shell keeps it, every other call is logged.
#include "dialogs/seam_shell_windows.h"
#include "tests/fakes/fake_log.h"

namespace {
// Stands in for the shell's window calls, so that dialog code can run without a shell.
// SetCurrentDialog logs its call and stores the handle, which GetCurrentDialog returns without
// logging. The other calls only leave a log entry.
WindowHandle FakeCurrentDialog = kNoWindow;
}

WindowHandle GetCurrentDialog() { return FakeCurrentDialog; }
void SetCurrentDialog(WindowHandle window) {
  // Handles are logged as 1 or 0 for given or none, so expected logs do not depend on handle
  // values.
  RecordFakeCall("SetCurrentDialog", FakeArgs(static_cast<int>(window != kNoWindow)));
  FakeCurrentDialog = window;
}
void SetHelpTargetWindow(WindowHandle window) {
  RecordFakeCall("SetHelpTargetWindow", FakeArgs(static_cast<int>(window != kNoWindow)));
}
void ShowDialogMenuBar(int bar) { RecordFakeCall("ShowDialogMenuBar", FakeArgs(bar)); }
void SetDialogBarButtonChecked(int buttonId, int checked) {
  RecordFakeCall("SetDialogBarButtonChecked", FakeArgs(buttonId, checked));
}
void SetStatisticsToolsEnabled(int enabled) { RecordFakeCall("SetStatisticsToolsEnabled", FakeArgs(enabled)); }
void SetGameDialogWindow(int kind, WindowHandle window) {
  RecordFakeCall("SetGameDialogWindow", FakeArgs(kind, static_cast<int>(window != kNoWindow)));
}
void StartNewGame() { RecordFakeCall("StartNewGame", FakeArgs()); }
