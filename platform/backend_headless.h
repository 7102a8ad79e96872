// The headless backend: no display, a virtual clock, injected input (the
// Input* calls of platform/screen.h) and a screen that lives in memory.
//
// When a loop would wait (the top-level get-message, a nested pump, a modal
// loop), the idle script runs first: it may inject input, set a timer or end
// a modal loop, and returns true when it did something (the loop then looks
// again, with the clock where it was). When it returns false, or there is
// none, the virtual clock jumps to the next timer's deadline; a nested pump
// with no timer moves it by kIdleWaitMaxMs; the top-level loop with no timer
// reports that nothing can arrive. A step that pumps messages itself does
// not run the script again inside that pump.
#pragma once

#include <cstdint>

#include "platform/clock.h"

using HeadlessIdleScript = bool (*)(void* context);
void SetHeadlessIdleScript(HeadlessIdleScript script, void* context);

// Where the virtual clock starts, and the local time it stands for.
constexpr uint32_t kHeadlessStartTick = 100000;
LocalTime HeadlessStartTime();
