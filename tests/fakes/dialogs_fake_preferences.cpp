// Recording fake of dialogs/seam_shell_preferences.h. ChooseWaveFile answers
// with the queued result (default 0, cancelled) and, for 1, the path queued
// with QueueFakeWavePath.
#include "dialogs/seam_shell_preferences.h"

#include <string>

#include "platform/text.h"
#include "tests/fakes/fake_log.h"

namespace {
std::u16string FakeWavePath;
}

void QueueFakeWavePath(std::u16string_view path) { FakeWavePath = path; }

void SetPreferencesSheetWindow(WindowHandle sheet) {
  RecordFakeCall("SetPreferencesSheetWindow", FakeArgs(static_cast<int>(sheet != kNoWindow)));
}
void StopSounds() { RecordFakeCall("StopSounds", FakeArgs()); }
int SoundIdForRow(int row) { return row >= 0 && row < 12 ? 102 + row : -1; }
int ChooseWaveFile(char16_t* path, std::u16string_view argument) {
  RecordFakeCall("ChooseWaveFile", FakeArgs(argument));
  const int result = static_cast<int>(NextFakeResult("ChooseWaveFile", 0));
  if (result == 1 && path) TextCopy(path, 260, FakeWavePath);
  return result;
}
