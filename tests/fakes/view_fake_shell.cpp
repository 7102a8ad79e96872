// Recording fake of the shell's part of view/seam_shell.h (the hold timers
// and the compass toggles), for programs that link the real view without
// the shell.
#include "tests/fakes/fake_log.h"
#include "view/seam_shell.h"

int StartHoldTimer(WindowHandle window) {
  RecordFakeCall("StartHoldTimer", FakeArgs(window));
  return 1;
}
void StopHoldTimer(WindowHandle window) { RecordFakeCall("StopHoldTimer", FakeArgs(window)); }
void ToggleCompassPanel() { RecordFakeCall("ToggleCompassPanel", FakeArgs()); }
void ToggleCompassFromResults() { RecordFakeCall("ToggleCompassFromResults", FakeArgs()); }
