// The clock of the game: a monotonic 32-bit millisecond tick count and the
// local time with milliseconds, both behind an injectable source so that tests
// and the headless backend run on a virtual clock.
//
// Tick counts wrap after 49.7 days: compare them only with TickElapsed /
// TickReached, which use unsigned 32-bit arithmetic.
#pragma once

#include <cstdint>

struct LocalTime {
  uint16_t Year = 0;
  uint16_t Month = 0;      // 1-12
  uint16_t DayOfWeek = 0;  // 0 Sunday
  uint16_t Day = 0;        // 1-31
  uint16_t Hour = 0;
  uint16_t Minute = 0;
  uint16_t Second = 0;
  uint16_t Millisecond = 0;
};

uint32_t GetTickCount32();
LocalTime GetLocalTimeNow();

// Milliseconds from `since` to `now`, correct across one wrap of the counter.
inline uint32_t TickElapsed(uint32_t since, uint32_t now) { return now - since; }
// True once `now` has reached `deadline` (deadlines less than 2^31 ms ahead).
inline bool TickReached(uint32_t deadline, uint32_t now) {
  return static_cast<int32_t>(now - deadline) >= 0;
}

// A 32-bit value with real entropy for seeding a deal: the monotonic clock in
// microseconds mixed with the wall clock. On the virtual clock it is derived
// from the virtual time only, so runs repeat.
uint32_t EntropySeed32();

// --- virtual clock ------------------------------------------------------------
// After UseVirtualClock the tick count only moves when told to; the local time
// is the given base time plus the virtual milliseconds elapsed.
void UseVirtualClock(uint32_t startTick, const LocalTime& base);
void UseRealClock();
bool IsVirtualClock();
void SetVirtualTick(uint32_t tick);
void AdvanceVirtualClock(uint32_t ms);
