// Window timers: a fixed table of periodic timers, checked for expiry only
// when a loop looks for its next message.
#include "platform/timer.h"

#include <array>

#include "platform/clock.h"
#include "platform/window_internal.h"

namespace {

struct TimerRecord {
  bool Used = false;
  WindowHandle Window = kNoWindow;
  uint32_t Id = 0;
  uint32_t Period = 1;
  uint32_t Deadline = 0;
  bool Pending = false;
  uint32_t PendingSince = 0;  // order of delivery among pending timers
  uint64_t SetOrder = 0;
  TimerCallback Callback = nullptr;
};
std::array<TimerRecord, kMaxTimers> Timers;
uint64_t NextSetOrder = 1;

TimerRecord* FindTimer(WindowHandle h, uint32_t id) {
  for (TimerRecord& t : Timers) {
    if (t.Used && t.Window == h && t.Id == id) return &t;
  }
  return nullptr;
}

}  // namespace

bool SetWindowTimer(WindowHandle h, uint32_t id, uint32_t periodMs, TimerCallback callback) {
  if (!FindWindowRecord(h)) return false;
  TimerRecord* t = FindTimer(h, id);
  if (!t) {
    for (TimerRecord& r : Timers) {
      if (!r.Used) {
        t = &r;
        break;
      }
      if (!FindWindowRecord(r.Window)) {  // left behind by a dead window
        r = TimerRecord{};
        t = &r;
        break;
      }
    }
  }
  if (!t) return false;
  *t = TimerRecord{};
  t->Used = true;
  t->Window = h;
  t->Id = id;
  t->Period = periodMs == 0 ? 1 : periodMs;
  // Periods beyond 2^31 ms could not be compared safely.
  if (t->Period > 0x7FFFFFFFu) t->Period = 0x7FFFFFFFu;
  t->Deadline = GetTickCount32() + t->Period;
  t->SetOrder = NextSetOrder++;
  t->Callback = callback;
  return true;
}

bool KillWindowTimer(WindowHandle h, uint32_t id) {
  TimerRecord* t = FindTimer(h, id);
  if (!t) return false;
  *t = TimerRecord{};
  return true;
}

bool HasWindowTimer(WindowHandle h, uint32_t id) { return FindWindowRecord(h) && FindTimer(h, id); }

int CountWindowTimers() {
  int n = 0;
  for (const TimerRecord& t : Timers) n += t.Used && FindWindowRecord(t.Window) ? 1 : 0;
  return n;
}

bool NextTimerDeadline(uint32_t* deadline) {
  bool found = false;
  uint32_t now = GetTickCount32();
  uint32_t best = 0;
  for (const TimerRecord& t : Timers) {
    if (!t.Used || !FindWindowRecord(t.Window)) continue;
    // A pending timer is due now: the caller must not sleep past it.
    uint32_t d = t.Pending ? now : t.Deadline;
    if (!found || static_cast<int32_t>(d - best) < 0) best = d;
    found = true;
  }
  if (found && deadline) *deadline = best;
  return found;
}

void CollectDueTimers(uint32_t now) {
  for (TimerRecord& t : Timers) {
    if (!t.Used || t.Pending || !TickReached(t.Deadline, now)) continue;
    t.Pending = true;
    t.PendingSince = t.Deadline;
    // The next period starts from the expiry it should have had, unless the
    // loop fell a whole period behind: then from now (no burst of catch-ups).
    uint32_t next = t.Deadline + t.Period;
    t.Deadline = TickReached(next, now) ? now + t.Period : next;
  }
}

bool TakeTimerMessage(Message* out) {
  TimerRecord* best = nullptr;
  for (TimerRecord& t : Timers) {
    if (!t.Used || !t.Pending) continue;
    if (!FindWindowRecord(t.Window)) {
      t = TimerRecord{};
      continue;
    }
    if (!best || static_cast<int32_t>(t.PendingSince - best->PendingSince) < 0 ||
        (t.PendingSince == best->PendingSince && t.SetOrder < best->SetOrder)) {
      best = &t;
    }
  }
  if (!best) return false;
  best->Pending = false;
  *out = Message{};
  out->Window = best->Window;
  out->Code = MsgTimer;
  out->WParam = best->Id;
  out->LParam = reinterpret_cast<intptr_t>(best->Callback);
  out->Time = GetTickCount32();
  return true;
}

TimerCallback FindTimerCallback(WindowHandle h, uint32_t id) {
  TimerRecord* t = FindTimer(h, id);
  return t ? t->Callback : nullptr;
}

void PurgeWindowTimers(WindowHandle h) {
  for (TimerRecord& t : Timers) {
    if (t.Used && t.Window == h) t = TimerRecord{};
  }
}

void ResetTimers() {
  Timers = {};
  NextSetOrder = 1;
}
