// Recording fake of engine/seam_shell.h.
#include "engine/seam_shell.h"
#include "tests/fakes/fake_log.h"
#include "platform/text.h"

// The turn clock keeps the state of the real one (a running clock is never
// restarted or shortened) on the platform clock, so that drivers can advance
// a virtual clock to its next tick.
int StartTurnTimer(uint32_t ms) {
  // The call is logged before its result is chosen, so a start that a test makes fail still shows
  // in the log.
  RecordFakeCall("StartTurnTimer", FakeArgs(ms));
  int ok = static_cast<int>(NextFakeResult("StartTurnTimer", 1));
  // A queued 0 leaves the turn clock as it was and is returned, which acts out a timer that could
  // not start. With nothing queued the answer is 1 and the clock starts.
  if (ok) FakeTurnClockStart(ms);
  return ok;
}
void StopTurnTimer() {
  RecordFakeCall("StopTurnTimer", FakeArgs());
  FakeTurnClockStop();
}

int PumpOneMessage() {
  RecordFakeCall("PumpOneMessage", FakeArgs());
  return static_cast<int>(NextFakeResult("PumpOneMessage", 0));
}

int IsMenuItemChecked(int commandId) {
  RecordFakeCall("IsMenuItemChecked", FakeArgs(commandId));
  // The default is the mark that SetMenuItemChecked stores, so a mark set by the code under test
  // reads back. A queued result takes its place.
  return static_cast<int>(NextFakeResult("IsMenuItemChecked", FakeMenuItemChecked(commandId) ? 1 : 0));
}
int IsMenuItemPresent(int commandId) {
  RecordFakeCall("IsMenuItemPresent", FakeArgs(commandId));
  return static_cast<int>(NextFakeResult("IsMenuItemPresent", FakeMenuItemPresentState(commandId) ? 1 : 0));
}
void SetMenuItemEnabled(int commandId, int enabled) {
  RecordFakeCall("SetMenuItemEnabled", FakeArgs(commandId, enabled));
  // The log keeps the raw number while the state keeps a bool: 2 is logged as 2 and stored as
  // true.
  SetFakeMenuItemEnabledState(commandId, enabled != 0);
}
void SetMenuItemChecked(int commandId, int checked) {
  RecordFakeCall("SetMenuItemChecked", FakeArgs(commandId, checked));
  SetFakeMenuItemChecked(commandId, checked != 0);
}
void SetToolbarButtonState(int commandId, int state) {
  // Toolbar state is only logged, so it does not alter what IsMenuItemChecked answers.
  RecordFakeCall("SetToolbarButtonState", FakeArgs(commandId, state));
}

int PlayEventSound(int soundId, int loop, int wait) {
  RecordFakeCall("PlayEventSound", FakeArgs(soundId, loop, wait));
  return static_cast<int>(NextFakeResult("PlayEventSound", 1));
}

void RevealHands(int force) { RecordFakeCall("RevealHands", FakeArgs(force)); }

int IsCompassClosedByResults() {
  RecordFakeCall("IsCompassClosedByResults", FakeArgs());
  return static_cast<int>(NextFakeResult("IsCompassClosedByResults", 0));
}

int TurnTimerIsRunning() {
  RecordFakeCall("TurnTimerIsRunning", FakeArgs());
  // Reads the clock that StartTurnTimer and StopTurnTimer drive. A queued result has no effect
  // here, so the answer cannot disagree with that clock.
  return FakeTurnClockState().Running ? 1 : 0;
}
void WakeMainLoop() { RecordFakeCall("WakeMainLoop", FakeArgs()); }
void EndCurrentGame() { RecordFakeCall("EndCurrentGame", FakeArgs()); }
void ProductTitle(char16_t* buffer, int capacity) {
  RecordFakeCall("ProductTitle", FakeArgs());
  // The capacity must be tested before the cast, since -1 would turn into a huge size_t.
  if (buffer && capacity > 0) TextCopy(buffer, static_cast<size_t>(capacity), u"Zanquil Mah Jong");
}
