// The screen's speed and its idleness: composing and presenting a full
// 240 x 320 frame (headless, and through SDL on whatever video driver runs:
// SDL_VIDEODRIVER=offscreen without a display), and the CPU time the
// top-level loop uses while it waits for a timer.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/message.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace {

// Builds a stack of plainly coloured windows and uses it to time two things: composing and
// presenting a frame, and the processor share of waiting in the message loop. All the windows
// share one class, whose procedure fills the client area with the colour kept in the window's user
// data, so the figures reflect the window system and not the game's own painting. BuildScreen
// starts from a reset window system, and each benchmark that gets as far as building the windows
// resets it again when done.
intptr_t FillProcedure(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg == MsgPaint) {
    PaintInfo paint;
    DrawContext* dc = BeginWindowPaint(w, &paint);
    if (dc) FillRectangleColour(dc, GetClientRect(w), static_cast<ColourRef>(GetWindowUserData(w)));
    EndWindowPaint(w, &paint);
    return 0;
  }
  return DefaultWindowProcedure(w, msg, wp, lp);
}

WindowHandle MakeFilled(int x, int y, int width, int height, WindowHandle parent, bool child, ColourRef colour) {
  WindowCreateInfo info;
  info.ClassName = u"BenchFill";
  info.Style = StyleVisible | (child ? StyleChild : 0u);
  info.X = x;
  info.Y = y;
  info.Width = width;
  info.Height = height;
  info.Parent = parent;
  WindowHandle h = CreateWindowRecord(info);
  // The colour can be stored only once the handle exists, but still before BuildScreen dispatches
  // the paint messages that read it.
  SetWindowUserData(h, static_cast<intptr_t>(colour));
  return h;
}

// The game's screen: the main window, three action buttons, a menu-bar
// window, and a dialog with a dozen controls over it.
void BuildScreen() {
  ResetWindowSystem();
  WindowClassInfo cls;
  cls.Name = u"BenchFill";
  cls.Procedure = FillProcedure;
  RegisterWindowClass(cls);
  // The main window covers rows 26 to 293, and the menu-bar window starts directly below at 294
  // and ends at the screen's 320.
  WindowHandle main = MakeFilled(0, 26, 240, 268, kNoWindow, false, 0x206020);
  SetWindowTextValue(main, u"Zanquil Mah Jong");
  // The buttons start at x = 35, 104 and 173, each 64 wide with a gap of 5, and the last ends at
  // 237.
  for (int i = 0; i < 3; ++i) MakeFilled(35 + i * 69, 250, 64, 16, main, true, 0xC0C0C0);
  MakeFilled(0, 294, 240, 26, main, false, 0xE0E0E0);
  WindowHandle dialog = MakeFilled(10, 60, 220, 200, main, false, 0xF0F0F0);
  // Three columns and four rows: control 11 lands at x = 148, y = 128. Adding i gives each control
  // a slightly different colour.
  for (int i = 0; i < 12; ++i) MakeFilled(8 + (i % 3) * 70, 8 + (i / 3) * 40, 64, 30, dialog, true, 0x808080 + i);
  SetActiveWindow(dialog);
  // Emptying the queue here keeps the first paints out of the timed loops.
  Message m;
  while (TakeMessage(&m)) DispatchMessageRecord(m);
}

void ComposeAndPresent(benchmark::State& state) {
  BuildScreen();
  for (auto _ : state) {
    // Nothing on the screen changes between passes, so without this mark the conditional present
    // would have no frame to do.
    MarkScreenChanged();
    PresentScreenIfChanged();
  }
  benchmark::DoNotOptimize(GetScreenSurface());
}

}  // namespace

static void BM_ComposeAndPresentHeadless(benchmark::State& state) {
  ScreenOptions o;
  o.Backend = BackendHeadless;
  StartScreen(o, nullptr);
  ComposeAndPresent(state);
  ResetWindowSystem();
  StopScreen();
  // Gives the real clock back to the benchmarks that run afterwards.
  UseRealClock();
}
BENCHMARK(BM_ComposeAndPresentHeadless)->Unit(benchmark::kMicrosecond);

static void BM_ComposeAndPresentSdl(benchmark::State& state) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ScreenOptions o;
  o.Backend = BackendSdl;
  std::string error;
  if (!StartScreen(o, &error)) {
    state.SkipWithError(("no SDL video: " + error).c_str());
    return;
  }
  ComposeAndPresent(state);
  ResetWindowSystem();
  StopScreen();
}
BENCHMARK(BM_ComposeAndPresentSdl)->Unit(benchmark::kMicrosecond);

// The top-level loop waits 500 ms for its only timer: the CPU time that
// costs, against the wall time, on the real clock.
static void IdleLoop(benchmark::State& state, ScreenBackendKind backend) {
  ScreenOptions o;
  o.Backend = backend;
  std::string error;
  // With BackendNone the start is skipped, which leaves the message loop alone to be measured.
  if (backend != BackendNone && !StartScreen(o, &error)) {
    state.SkipWithError(("no SDL video: " + error).c_str());
    return;
  }
  UseRealClock();
  BuildScreen();
  WindowHandle main = FindProgramMainWindow();
  double cpuMs = 0, wallMs = 0;
  for (auto _ : state) {
    SetWindowTimer(main, 1, 500);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    auto t0 = std::chrono::steady_clock::now();
    // The wait ends at the timer message, which is not dispatched, or when GetNextMessage returns
    // zero or less.
    Message m;
    while (GetNextMessage(&m) > 0 && m.Code != MsgTimer) DispatchMessageRecord(m);
    auto t1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &after);
    KillWindowTimer(main, 1);
    auto us = [](const timeval& t) { return t.tv_sec * 1e6 + t.tv_usec; };
    // User and system time of the whole process, all threads included, in milliseconds. A growth
    // of 1000 and 1500 microseconds adds 2.5 ms, which is 0.5 percent of a 500 ms wait.
    cpuMs += (us(after.ru_utime) + us(after.ru_stime) - us(before.ru_utime) - us(before.ru_stime)) / 1000.0;
    wallMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  state.counters["idle_cpu_percent"] = wallMs > 0 ? 100.0 * cpuMs / wallMs : 0;
  state.counters["wait_ms"] = wallMs / static_cast<double>(state.iterations());
  ResetWindowSystem();
  StopScreen();
}

static void BM_IdleTopLevelLoop(benchmark::State& state) { IdleLoop(state, BackendNone); }
// Each pass sleeps for about half a second, so the count is fixed at two and wall time is
// reported.
BENCHMARK(BM_IdleTopLevelLoop)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_IdleTopLevelLoopSdl(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  IdleLoop(state, BackendSdl);
}
BENCHMARK(BM_IdleTopLevelLoopSdl)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
