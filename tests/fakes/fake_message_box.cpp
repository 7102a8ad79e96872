// Recording fake of the message box calls of engine/seam_dialogs.h (kept
// apart from the other dialogs' fakes, so that a program linking the real
// message box takes none of these).
#include "engine/seam_dialogs.h"
#include "tests/fakes/fake_log.h"

int ShowMessageBox(std::u16string_view text, std::u16string_view caption, int mode) {
  RecordFakeCall("ShowMessageBox", FakeArgs(text, caption, mode));
  bool ran = false;
  int hooked = RunFakeMessageBoxHook(text, caption, mode, &ran);
  return static_cast<int>(NextFakeResult("ShowMessageBox", ran ? hooked : 0));
}

void SetEndOfHandPrompt(int on) { RecordFakeCall("SetEndOfHandPrompt", FakeArgs(on)); }
