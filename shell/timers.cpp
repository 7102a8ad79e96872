// The main window's timers and the turn clock.
#include "shell/timers.h"

#include "dialogs/message_box.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "shell/help.h"
#include "shell/shell_state.h"
#include "view/hold_bubbles.h"
#include "view/compass.h"
#include "view/seam_shell.h"
#include "view/view_state.h"

namespace {

// Drives the game's waits with timers on the main window, keeping their state in Shell. The start
// functions arm a timer under a fixed id, and TimerProc turns its expiry into a flag, a hold
// bubble or the end of What's This mode. The turn clock restarts itself on each tick, while the
// other timers are killed as they fire and so act once.
constexpr uint32_t kHoldPeriodMs = 500;

// StopHoldTimer works the id out again, so the handles in Shell must not change between start and
// stop. The kNoWindow tests keep a missing window from matching a dialog that is not open.
uint32_t HoldTimerFor(WindowHandle window) {
  if (window == Shell.MainWindow) return TimerHoldMain;
  if (window != kNoWindow && window == GetCompassWindowHandle()) return TimerHoldCompass;
  if (window != kNoWindow && window == Shell.StatisticsDialogWindow) return TimerHoldStatistics;
  if (window != kNoWindow && window == Shell.PointsDialogWindow) return TimerHoldPoints;
  return TimerHoldOther;
}

}  // namespace

int StartTurnTimer(uint32_t ms) {
  if (Shell.TurnTimerRunning) return 1;
  // A zero period with a nonzero DelayTime starts nothing but still reports success. With both at
  // zero the clock is marked as running without a window timer, so no tick comes.
  if (ms == 0 && Settings.DelayTime != 0) return 1;
  if (ms != 0) {
    if (!SetWindowTimer(Shell.MainWindow, TimerTurnClock, ms)) return 0;
    Shell.TurnTimerStart = GetTickCount32();
  }
  Shell.TurnTimerRunning = 1;
  Shell.TurnTimerPeriod = ms;
  return 1;
}

void StopTurnTimer() {
  KillWindowTimer(Shell.MainWindow, TimerTurnClock);
  Shell.TurnTimerPeriod = 0;
  Shell.TurnTimerRunning = 0;
}

int TurnTimerIsRunning() { return Shell.TurnTimerRunning ? 1 : 0; }

void SaveTurnTimerElapsed() {
  Shell.TurnTimerElapsed = Shell.TurnTimerRunning ? TickElapsed(Shell.TurnTimerStart, GetTickCount32()) : 0;
}

int StartDelayTimer(uint32_t ms) {
  if (!SetWindowTimer(Shell.MainWindow, TimerDelay, ms)) return 0;
  Shell.DelayTimerRunning = 1;
  return 1;
}

void StopDelayTimer() {
  if (!Shell.DelayTimerRunning) return;
  Shell.DelayTimerRunning = 0;
  KillWindowTimer(Shell.MainWindow, TimerDelay);
}

int StartHoldTimer(WindowHandle window) {
  // An open message box suppresses the hold: the result is 1, yet no timer was set.
  if (Shell.MessageBoxOpen || IsMessageBoxOpen()) return 1;
  const uint32_t id = HoldTimerFor(window);
  // The id alone does not tell which window was pressed, so TimerProc reads it back from
  // HoldWindow.
  if (id == TimerHoldOther) Shell.HoldWindow = window;
  return SetWindowTimer(Shell.MainWindow, id, kHoldPeriodMs) ? 1 : 0;
}

void StopHoldTimer(WindowHandle window) { KillWindowTimer(Shell.MainWindow, HoldTimerFor(window)); }

int StartWhatsThisTimer(uint32_t ms) {
  if (Shell.MessageBoxOpen || IsMessageBoxOpen()) {
    EndWhatsThisMode();
    return 1;
  }
  return SetWindowTimer(Shell.MainWindow, TimerWhatsThis, ms) ? 1 : 0;
}

void StopWhatsThisTimer() { KillWindowTimer(Shell.MainWindow, TimerWhatsThis); }

void TimerProc(uint32_t id) {
  switch (id) {
    case TimerTurnClock:
      // The stop must come first, because StartTurnTimer returns at once while the clock is marked
      // as running. Restarting from Settings.DelayTime lets a changed delay take effect from the
      // next period.
      StopTurnTimer();
      StartTurnTimer(static_cast<uint32_t>(Settings.DelayTime));
      Game.TurnTickDue = 1;
      break;
    case TimerDelay:
      StopDelayTimer();
      Shell.DelayElapsed = 1;
      View.DelayElapsed = 1;
      break;
    case TimerHoldMain:
      KillWindowTimer(Shell.MainWindow, id);
      Shell.HoldFired = 1;
      ShowHoldBubble(Shell.MainWindow);
      break;
    case TimerHoldCompass:
      KillWindowTimer(Shell.MainWindow, id);
      ShowHoldBubble(GetCompassWindowHandle());
      break;
    case TimerHoldOther:
      KillWindowTimer(Shell.MainWindow, id);
      ShowDialogHoldBubble(Shell.HoldWindow);
      break;
    case TimerHoldStatistics:
      KillWindowTimer(Shell.MainWindow, id);
      ShowHoldBubble(Shell.StatisticsDialogWindow);
      break;
    case TimerHoldPoints:
      KillWindowTimer(Shell.MainWindow, id);
      ShowHoldBubble(Shell.PointsDialogWindow);
      break;
    case TimerWhatsThis:
      StopWhatsThisTimer();
      ReleasePenCapture();
      EndWhatsThisMode();
      // The repaint comes after the mode has ended, so the statistics window is drawn in its
      // normal state.
      if (Shell.StatisticsDialogWindow != kNoWindow) InvalidateWindowRect(Shell.StatisticsDialogWindow, nullptr, true);
      break;
    default:
      break;
  }
}
