// Recording fake of engine/seam_dialogs.h.
#include "engine/seam_dialogs.h"
#include "tests/fakes/fake_log.h"

int ShowMessageBox(std::u16string_view text, std::u16string_view caption, int mode) {
  RecordFakeCall("ShowMessageBox", FakeArgs(text, caption, mode));
  bool ran = false;
  int hooked = RunFakeMessageBoxHook(text, caption, mode, &ran);
  return static_cast<int>(NextFakeResult("ShowMessageBox", ran ? hooked : 0));
}

void ShowPointsDialog(int mode) { RecordFakeCall("ShowPointsDialog", FakeArgs(mode)); }
