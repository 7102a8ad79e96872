// The recording fakes of the engine's seams (view, shell, storage, dialogs):
// every call is appended to one call log as its function name and its
// arguments as text, and functions with results return scripted answers.
//
// Tests clear the fakes (ResetFakes), run engine code, then inspect the log.
// Answers: QueueFakeResult("IsMenuItemChecked", 1) makes the next call return
// 1; an empty queue gives the function's default (0 for most; menu checks
// follow SetFakeMenuItemChecked and the engine's own SetMenuItemChecked calls).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct FakeCall {
  std::string Function;
  std::string Args;  // arguments joined by ", "; texts in double quotes (UTF-8)
};

// --- the call log -------------------------------------------------------------
const std::vector<FakeCall>& FakeCalls();
void ClearFakeCalls();
void RecordFakeCall(std::string_view function, std::string args);
int CountFakeCalls(std::string_view function);
// The argument texts of every call of the function, in order.
std::vector<std::string> FakeCallArgs(std::string_view function);
// The whole log as "Function(args)" lines, for failure messages.
std::string DumpFakeCalls();

// Called after every recorded call (for example to act like a tap while the
// engine waits); null for none.
void SetFakeCallHook(std::function<void(const FakeCall&)> hook);

// --- scripted answers ----------------------------------------------------------
void QueueFakeResult(std::string_view function, int64_t value);
// Pops the next answer of the function; `fallback` when none is queued.
int64_t NextFakeResult(std::string_view function, int64_t fallback);

// --- state the fakes keep -------------------------------------------------------
void SetFakeMenuItemChecked(int commandId, bool checked);
bool FakeMenuItemChecked(int commandId);
void SetFakeMenuItemPresent(int commandId, bool present);  // default: present
bool FakeMenuItemEnabled(int commandId);                    // last SetMenuItemEnabled, default true
void SetFakeCompassShown(bool shown);
// Called by the fake ShowMessageBox before it answers (for example to make
// the seat-draw pick); its result is the box's answer unless one is queued.
using FakeMessageBoxHook = std::function<int(std::u16string_view text, std::u16string_view caption, int mode)>;
void SetFakeMessageBoxHook(FakeMessageBoxHook hook);
int RunFakeMessageBoxHook(std::u16string_view text, std::u16string_view caption, int mode, bool* ran);

// The turn clock of the fake shell: StartTurnTimer and StopTurnTimer keep
// it as the real clock does (a running clock is not restarted). Start is the
// platform tick count when it was set; Period 0 with Running means "wait for
// a tap" (DelayTime 0).
struct FakeTurnClock {
  bool Running = false;
  uint32_t Period = 0;
  uint32_t Start = 0;
};
const FakeTurnClock& FakeTurnClockState();
void FakeTurnClockStart(uint32_t ms);
void FakeTurnClockStop();
// The tick of a periodic clock: started again with its period from now.
void FakeTurnClockRestart();
// The turn clock's tick on the virtual clock: the time moves to its end and
// the clock runs on with nextPeriod. False (nothing moves) when it is stopped.
bool FakeTurnClockTick(uint32_t nextPeriod);

// The claim dialog's scripted answers ("Pung", "Chow", "3", ...): the fake
// returns answer k when k is queued for "ShowClaimDialog".
void SetFakeClaimDialogAnswers(std::vector<std::u16string> answers);
std::u16string_view FakeClaimDialogAnswer(int k);  // empty outside the list

// Recording can be switched off (the whole-game tool and benchmarks): calls
// are then not logged, scripted answers and kept state still work.
void SetFakeLogEnabled(bool enabled);

// Clears the log, every queue and every kept state.
void ResetFakes();

// Used by the fakes themselves.
bool FakeMenuItemPresentState(int commandId);
void SetFakeMenuItemEnabledState(int commandId, bool enabled);
bool FakeCompassShownState();

// --- argument formatting -------------------------------------------------------
std::string FakeText(std::u16string_view text);  // "..." in UTF-8
std::string FakeArgPiece(int64_t value);
std::string FakeArgPiece(std::u16string_view text);
template <class T>
  requires std::is_integral_v<T>
std::string FakeArgPiece(T value) {
  return FakeArgPiece(static_cast<int64_t>(value));
}
inline std::string FakeArgs() { return std::string(); }
template <class T, class... R>
std::string FakeArgs(const T& first, const R&... rest) {
  std::string s = FakeArgPiece(first);
  if constexpr (sizeof...(R) > 0) s += ", " + FakeArgs(rest...);
  return s;
}
