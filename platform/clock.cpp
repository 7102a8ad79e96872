// Real and virtual clock sources.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {

// Supplies ticks, local time and seeds from either the system clocks or a virtual clock, as one
// shared state decides. In virtual mode time stands still until SetVirtualTick or
// AdvanceVirtualClock moves the tick, and local time is the base plus the ticks since BaseTick.
// UseRealClock only clears the flag, so the next call already reads the system clocks.
struct ClockState {
  bool Virtual = false;
  uint32_t VirtualTick = 0;
  uint32_t BaseTick = 0;
  LocalTime Base{};
};
ClockState Clock;

uint64_t MonotonicMicros() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Adds milliseconds to a local time field by field (no time zone involved).
LocalTime AddMillis(LocalTime t, uint64_t ms) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Each total passes its quotient to the next field: 23:59:59.500 plus 600 ms gives 1100, which
  // leaves 100 ms and carries 1 through seconds, minutes and hours into one extra day.
  uint64_t total = t.Millisecond + ms;
  t.Millisecond = static_cast<uint16_t>(total % 1000);
  total = t.Second + total / 1000;
  t.Second = static_cast<uint16_t>(total % 60);
  total = t.Minute + total / 60;
  t.Minute = static_cast<uint16_t>(total % 60);
  total = t.Hour + total / 60;
  t.Hour = static_cast<uint16_t>(total % 24);
  uint64_t days = total / 24;
  t.DayOfWeek = static_cast<uint16_t>((t.DayOfWeek + days) % 7);
  // A month outside 1-12 counts as January, which keeps the kDays index inside the table.
  int month = t.Month >= 1 && t.Month <= 12 ? t.Month : 1;
  int year = t.Year;
  uint64_t day = t.Day >= 1 ? t.Day : 1;
  day += days;
  // Takes off one month's length per pass until the day fits: 31 January plus one day is 32, and
  // 32 - 31 gives 1 February.
  for (;;) {
    int dim = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    if (day <= static_cast<uint64_t>(dim)) break;
    day -= dim;
    if (++month > 12) { month = 1; ++year; }
  }
  t.Day = static_cast<uint16_t>(day);
  t.Month = static_cast<uint16_t>(month);
  t.Year = static_cast<uint16_t>(year);
  return t;
}

}  // namespace

uint32_t GetTickCount32() {
  if (Clock.Virtual) return Clock.VirtualTick;
  return static_cast<uint32_t>(MonotonicMicros() / 1000);
}

LocalTime GetLocalTimeNow() {
  // The unsigned difference stays right across one wrap of the tick: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  if (Clock.Virtual) return AddMillis(Clock.Base, Clock.VirtualTick - Clock.BaseTick);
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalTime t;
  t.Year = static_cast<uint16_t>(tm.tm_year + 1900);
  t.Month = static_cast<uint16_t>(tm.tm_mon + 1);
  t.DayOfWeek = static_cast<uint16_t>(tm.tm_wday);
  t.Day = static_cast<uint16_t>(tm.tm_mday);
  t.Hour = static_cast<uint16_t>(tm.tm_hour);
  t.Minute = static_cast<uint16_t>(tm.tm_min);
  t.Second = static_cast<uint16_t>(tm.tm_sec);
  // std::tm has no fraction of a second, so the milliseconds come from the same reading as the
  // other fields.
  t.Millisecond = static_cast<uint16_t>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return t;
}

uint32_t EntropySeed32() {
  uint64_t x;
  if (Clock.Virtual) {
    LocalTime t = GetLocalTimeNow();
    // The date fills the low bits, the tick starts at bit 20 and the second of the day at bit 32.
    x = (static_cast<uint64_t>(Clock.VirtualTick) << 20) ^ (t.Year * 372u + t.Month * 31u + t.Day) ^
        (static_cast<uint64_t>(t.Hour * 3600u + t.Minute * 60u + t.Second) << 32);
  } else {
    using namespace std::chrono;
    uint64_t wall = static_cast<uint64_t>(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
    x = MonotonicMicros() ^ (wall * 0x9E3779B97F4A7C15ull);
  }
  // splitmix64 finaliser: every input bit reaches every output bit.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  // Folds the high half into the low one, so the 32 bits kept draw on all 64.
  return static_cast<uint32_t>(x ^ (x >> 32));
}

void UseVirtualClock(uint32_t startTick, const LocalTime& base) {
  Clock.Virtual = true;
  Clock.VirtualTick = startTick;
  // Equal to the start tick, so no time has elapsed yet and local time begins exactly at base.
  Clock.BaseTick = startTick;
  Clock.Base = base;
}

void UseRealClock() { Clock.Virtual = false; }
bool IsVirtualClock() { return Clock.Virtual; }
void SetVirtualTick(uint32_t tick) { Clock.VirtualTick = tick; }
void AdvanceVirtualClock(uint32_t ms) { Clock.VirtualTick += ms; }
