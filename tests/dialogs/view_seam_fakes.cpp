// Recording stand-ins of the view's calls into the shell that the dialogs'
// view functions (the compass, the tile strips) reach in these tests.
#include "tests/fakes/fake_log.h"
#include "view/seam_shell.h"

int StartHoldTimer(WindowHandle) { return 1; }
void StopHoldTimer(WindowHandle) {}
void ToggleCompassPanel() { RecordFakeCall("ToggleCompassPanel", FakeArgs()); }
void ToggleCompassFromResults() { RecordFakeCall("ToggleCompassFromResults", FakeArgs()); }
int IsPointsDialogOpen() { return 0; }
int IsClaimDialogOpen() { return 0; }
