// The call log, the answer queues and the kept state of the seam fakes.
#include "tests/fakes/fake_log.h"

#include "platform/clock.h"

#include <deque>
#include <map>

#include "platform/text.h"

namespace {

// Keeps what the seam fakes share: the call log, the queued answers, the menu and compass state,
// the hooks and a turn clock. A fake records its call first, which may run the call hook, and then
// takes its next answer from the queue or uses its default. Because the hook runs in between, it
// can still queue the answer for the call just logged. Tests start from ResetFakes, since all of
// this is global.
struct FakeStore {
  std::vector<FakeCall> Calls;
  std::map<std::string, std::deque<int64_t>, std::less<>> Results;
  std::map<int, bool> Checked;
  std::map<int, bool> Present;
  std::map<int, bool> Enabled;
  bool CompassShown = false;
  FakeMessageBoxHook MessageBoxHook;
  std::function<void(const FakeCall&)> CallHook;
};

// The store is built on first use, so it is ready even for a call made while other globals are
// being set up.
FakeStore& Store() {
  static FakeStore store;
  return store;
}

}  // namespace

const std::vector<FakeCall>& FakeCalls() { return Store().Calls; }
void ClearFakeCalls() { Store().Calls.clear(); }

namespace {
// This switch is kept outside the store, so ResetFakes leaves it as it was set.
bool LogEnabled = true;
FakeTurnClock TurnClock;
}  // namespace

void SetFakeLogEnabled(bool enabled) { LogEnabled = enabled; }

namespace {
std::vector<std::u16string> ClaimAnswers;
}  // namespace
void SetFakeClaimDialogAnswers(std::vector<std::u16string> answers) { ClaimAnswers = std::move(answers); }
std::u16string_view FakeClaimDialogAnswer(int k) {
  // The default answer -1 ends up here too and gives an empty text, meaning no choice.
  if (k < 0 || k >= static_cast<int>(ClaimAnswers.size())) return {};
  return ClaimAnswers[static_cast<size_t>(k)];
}

const FakeTurnClock& FakeTurnClockState() { return TurnClock; }
void FakeTurnClockStart(uint32_t ms) {
  // A running clock keeps its start and period, and the new period is dropped.
  if (TurnClock.Running) return;
  TurnClock.Running = true;
  TurnClock.Period = ms;
  TurnClock.Start = GetTickCount32();
}
void FakeTurnClockStop() { TurnClock = FakeTurnClock{}; }
void FakeTurnClockRestart() { TurnClock.Start = GetTickCount32(); }

bool FakeTurnClockTick(uint32_t nextPeriod) {
  if (!TurnClock.Running) return false;
  // Time moves first, so that the new start is the end of the old period: start 1000 and period
  // 500 restart the clock at 1500. The stop is needed because FakeTurnClockStart ignores a running
  // clock.
  SetVirtualTick(TurnClock.Start + TurnClock.Period);
  FakeTurnClockStop();
  FakeTurnClockStart(nextPeriod);
  return true;
}

void RecordFakeCall(std::string_view function, std::string args) {
  // With logging off the call hook is not run either.
  if (!LogEnabled) return;
  Store().Calls.push_back(FakeCall{std::string(function), std::move(args)});
  if (Store().CallHook) {
    // A nested record can make the vector move its elements, so the hook gets a copy. Nested
    // records run the hook again, so a hook that records must limit itself.
    FakeCall call = Store().Calls.back();  // the hook may record calls itself
    Store().CallHook(call);
  }
}

void SetFakeCallHook(std::function<void(const FakeCall&)> hook) { Store().CallHook = std::move(hook); }

int CountFakeCalls(std::string_view function) {
  int n = 0;
  for (const FakeCall& c : Store().Calls) n += c.Function == function;
  return n;
}

std::vector<std::string> FakeCallArgs(std::string_view function) {
  std::vector<std::string> out;
  for (const FakeCall& c : Store().Calls) {
    if (c.Function == function) out.push_back(c.Args);
  }
  return out;
}

std::string DumpFakeCalls() {
  std::string s;
  for (const FakeCall& c : Store().Calls) s += c.Function + "(" + c.Args + ")\n";
  return s;
}

void QueueFakeResult(std::string_view function, int64_t value) {
  Store().Results[std::string(function)].push_back(value);
}

int64_t NextFakeResult(std::string_view function, int64_t fallback) {
  auto it = Store().Results.find(function);
  // A used-up queue stays in the map, so an empty one counts as none. After queueing 1 and 2, the
  // calls return 1, 2 and then the fallback.
  if (it == Store().Results.end() || it->second.empty()) return fallback;
  int64_t v = it->second.front();
  it->second.pop_front();
  return v;
}

void SetFakeMenuItemChecked(int commandId, bool checked) { Store().Checked[commandId] = checked; }
bool FakeMenuItemChecked(int commandId) {
  auto it = Store().Checked.find(commandId);
  // A command never set counts as unchecked, but as present and enabled in the two lookups below.
  return it != Store().Checked.end() && it->second;
}
void SetFakeMenuItemPresent(int commandId, bool present) { Store().Present[commandId] = present; }
bool FakeMenuItemPresentState(int commandId) {
  auto it = Store().Present.find(commandId);
  return it == Store().Present.end() || it->second;
}
void SetFakeMenuItemEnabledState(int commandId, bool enabled) { Store().Enabled[commandId] = enabled; }
bool FakeMenuItemEnabled(int commandId) {
  auto it = Store().Enabled.find(commandId);
  return it == Store().Enabled.end() || it->second;
}
void SetFakeCompassShown(bool shown) { Store().CompassShown = shown; }
bool FakeCompassShownState() { return Store().CompassShown; }

void SetFakeMessageBoxHook(FakeMessageBoxHook hook) { Store().MessageBoxHook = std::move(hook); }
// The flag ran tells a hook that answered 0 from no hook at all.
int RunFakeMessageBoxHook(std::u16string_view text, std::u16string_view caption, int mode, bool* ran) {
  *ran = static_cast<bool>(Store().MessageBoxHook);
  return *ran ? Store().MessageBoxHook(text, caption, mode) : 0;
}

void ResetFakes() {
  // Replacing the whole store also drops both hooks.
  Store() = FakeStore{};
  TurnClock = FakeTurnClock{};
  ClaimAnswers.clear();
}

// Quotes inside the text are not escaped, so they appear in the log as they are.
std::string FakeText(std::u16string_view text) { return "\"" + Utf16ToUtf8(text) + "\""; }
std::string FakeArgPiece(int64_t value) { return std::to_string(value); }
std::string FakeArgPiece(std::u16string_view text) { return FakeText(text); }
