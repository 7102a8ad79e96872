// Recording fake of the points dialog call of engine/seam_dialogs.h (the
// message box and the claim dialog: fake_message_box.cpp,
// fake_claim_dialog.cpp).
#include "engine/seam_dialogs.h"
#include "tests/fakes/fake_log.h"

void ShowPointsDialog(int mode) { RecordFakeCall("ShowPointsDialog", FakeArgs(mode)); }
