// The main window's timers: the turn clock that paces the game, the one-shot
// delay behind the timed waits, the press-and-hold timers and the end of
// What's This mode. One timer procedure serves them all.
//
// StartTurnTimer, StopTurnTimer and TurnTimerIsRunning are declared by the
// engine's shell seam (engine/seam_shell.h).
#pragma once

#include <cstdint>

#include "platform/window.h"

// The elapsed turn time kept when the game pauses or the program loses the
// focus; the clock itself keeps running.
void SaveTurnTimerElapsed();
int StartDelayTimer(uint32_t ms);
void StopDelayTimer();
// The hold timer the window selects (5 main, 6 compass, 8 statistics,
// 9 points, 7 any other window, remembered in HoldWindow).
int StartHoldTimer(WindowHandle window);
void StopHoldTimer(WindowHandle window);
int StartWhatsThisTimer(uint32_t ms);
void StopWhatsThisTimer();
// The one timer procedure of the main window; unknown ids are ignored.
void TimerProc(uint32_t id);
