// The headless backend: presenting only counts, waiting moves the virtual
// clock, input comes from the Input* calls.
#include "platform/backend_headless.h"

#include <chrono>
#include <thread>

#include "platform/message.h"
#include "platform/screen_backend.h"

namespace {

struct HeadlessState {
  HeadlessIdleScript Script = nullptr;
  void* Context = nullptr;
  bool ScriptRunning = false;  // a step that pumps does not run the script again
};
HeadlessState Headless;

bool HeadlessOpen(int, std::string*) {
  if (!IsVirtualClock()) UseVirtualClock(kHeadlessStartTick, HeadlessStartTime());
  return true;
}

void HeadlessClose() {}
void HeadlessPresent(const Surface&) {}
void HeadlessPoll() {}
void HeadlessRaise() {}
bool HeadlessSetScale(int) { return true; }

// The idle script's turn: true when it did something.
bool RunIdleScript() {
  if (!Headless.Script || Headless.ScriptRunning) return false;
  Headless.ScriptRunning = true;
  bool acted = Headless.Script(Headless.Context);
  Headless.ScriptRunning = false;
  return acted;
}

bool HeadlessWait(bool haveTimer, uint32_t deadline, bool nested) {
  // Every wait, the top-level loop's and every nested pump's, offers the
  // script its turn before time moves on.
  if (RunIdleScript()) return true;
  if (!haveTimer && !nested) return false;
  return WaitWithoutBackend(haveTimer, deadline, nested);
}

}  // namespace

void SetHeadlessIdleScript(HeadlessIdleScript script, void* context) {
  Headless.Script = script;
  Headless.Context = context;
}

LocalTime HeadlessStartTime() {
  LocalTime t;
  t.Year = 2026;
  t.Month = 1;
  t.Day = 5;
  t.DayOfWeek = 1;  // a Monday
  t.Hour = 12;
  return t;
}

bool WaitWithoutBackend(bool haveTimer, uint32_t deadline, bool nested) {
  uint32_t now = GetTickCount32();
  if (IsVirtualClock()) {
    if (haveTimer) {
      if (!TickReached(deadline, now)) SetVirtualTick(deadline);
      return true;
    }
    if (!nested) return false;
    AdvanceVirtualClock(kIdleWaitMaxMs);
    return true;
  }
  if (!haveTimer && !nested) return false;
  uint32_t ms = haveTimer ? (TickReached(deadline, now) ? 0 : deadline - now) : kIdleWaitMaxMs;
  if (nested && ms > kIdleWaitMaxMs) ms = kIdleWaitMaxMs;
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return true;
}

const ScreenBackendOps* HeadlessBackendOps() {
  static const ScreenBackendOps ops = {
      BackendHeadless, HeadlessOpen, HeadlessClose, HeadlessPresent, HeadlessPoll,
      HeadlessWait,    HeadlessRaise, HeadlessSetScale,
  };
  return &ops;
}
