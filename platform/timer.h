// Window timers: periodic, per window and id, delivered as MsgTimer (or to a
// callback) by whatever loop pumps messages.
//
// Setting an id again replaces its period and restarts it; killing a timer
// also drops an expiry that was already pending; a window's timers die with
// it. An expired timer stays pending (once, however many periods pass) until
// a pump takes it, after posted input and paints.
#pragma once

#include <cstdint>

#include "platform/window.h"

using TimerCallback = void (*)(WindowHandle window, uint32_t id, uint32_t tick);

constexpr int kMaxTimers = 128;

// False when the window is dead or the timer table is full. A period of 0
// counts as 1 ms.
bool SetWindowTimer(WindowHandle window, uint32_t id, uint32_t periodMs, TimerCallback callback = nullptr);
bool KillWindowTimer(WindowHandle window, uint32_t id);
bool HasWindowTimer(WindowHandle window, uint32_t id);
int CountWindowTimers();
// The earliest tick at which a timer that is not yet pending expires; false
// when no such timer runs.
bool NextTimerDeadline(uint32_t* deadline);
