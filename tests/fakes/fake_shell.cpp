// Recording fake of engine/seam_shell.h.
#include "engine/seam_shell.h"
#include "tests/fakes/fake_log.h"

int StartTurnTimer(uint32_t ms) {
  RecordFakeCall("StartTurnTimer", FakeArgs(ms));
  return static_cast<int>(NextFakeResult("StartTurnTimer", 1));
}
void StopTurnTimer() { RecordFakeCall("StopTurnTimer", FakeArgs()); }

int PumpOneMessage() {
  RecordFakeCall("PumpOneMessage", FakeArgs());
  return static_cast<int>(NextFakeResult("PumpOneMessage", 0));
}

int IsMenuItemChecked(int commandId) {
  RecordFakeCall("IsMenuItemChecked", FakeArgs(commandId));
  return static_cast<int>(NextFakeResult("IsMenuItemChecked", FakeMenuItemChecked(commandId) ? 1 : 0));
}
int IsMenuItemPresent(int commandId) {
  RecordFakeCall("IsMenuItemPresent", FakeArgs(commandId));
  return static_cast<int>(NextFakeResult("IsMenuItemPresent", FakeMenuItemPresentState(commandId) ? 1 : 0));
}
void SetMenuItemEnabled(int commandId, int enabled) {
  RecordFakeCall("SetMenuItemEnabled", FakeArgs(commandId, enabled));
  SetFakeMenuItemEnabledState(commandId, enabled != 0);
}
void SetMenuItemChecked(int commandId, int checked) {
  RecordFakeCall("SetMenuItemChecked", FakeArgs(commandId, checked));
  SetFakeMenuItemChecked(commandId, checked != 0);
}
void SetToolbarButtonState(int commandId, int state) {
  RecordFakeCall("SetToolbarButtonState", FakeArgs(commandId, state));
}

int PlayEventSound(int soundId, int loop, int wait) {
  RecordFakeCall("PlayEventSound", FakeArgs(soundId, loop, wait));
  return static_cast<int>(NextFakeResult("PlayEventSound", 1));
}

void RevealHands(int force) { RecordFakeCall("RevealHands", FakeArgs(force)); }
