// The headless backend: no display, a virtual clock, injected input (the
// Input* calls of platform/screen.h) and a screen that lives in memory.
//
// When a loop would wait, the virtual clock jumps to the next timer's
// deadline; a nested pump with no timer moves it by kIdleWaitMaxMs. When the
// top-level loop would wait with no timer and no input, the idle script runs:
// it may inject input (or set a timer) and return true; without one, or when
// it returns false, the loop's get-message reports that nothing can arrive.
#pragma once

#include <cstdint>

#include "platform/clock.h"

using HeadlessIdleScript = bool (*)(void* context);
void SetHeadlessIdleScript(HeadlessIdleScript script, void* context);

// Where the virtual clock starts, and the local time it stands for.
constexpr uint32_t kHeadlessStartTick = 100000;
LocalTime HeadlessStartTime();
