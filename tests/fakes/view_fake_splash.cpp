// Recording fake of the splash calls of view/seam_shell.h.
#include "tests/fakes/fake_log.h"
#include "view/seam_shell.h"

void ShowSplash(std::u16string_view text, std::u16string_view caption, int mode) {
  RecordFakeCall("ShowSplash", FakeArgs(text, caption, mode));
}
int GetPopupMode() { return static_cast<int>(NextFakeResult("GetPopupMode", -1)); }
