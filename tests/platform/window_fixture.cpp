// The recording window class and the headless fixture of the window tests.
#include "tests/platform/window_fixture.h"

#include <algorithm>

// Gives window tests a fresh headless screen and a window class that logs its messages.
// RecordingProcedure logs a message first, then offers it to the hook, and passes it to the
// default handling if the hook declines, so handled messages appear in the log too. SetUp
// registers the "Recorder" class that MakeWindow relies on.
RecordingLog Recording;

intptr_t RecordingProcedure(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (Recording.Keep.empty() || std::find(Recording.Keep.begin(), Recording.Keep.end(), msg) != Recording.Keep.end()) {
    Recording.Messages.push_back(LoggedMessage{w, msg, wp, lp});
  }
  intptr_t result = 0;
  if (Recording.Hook) {
    auto hook = Recording.Hook;  // the hook may replace itself
    if (hook(w, msg, wp, lp, &result)) return result;
  }
  return DefaultWindowProcedure(w, msg, wp, lp);
}

void WindowTest::SetUp() {
  ResetWindowSystem();
  // Starting from a fixed tick and date makes timing the same in each test.
  UseVirtualClock(kHeadlessStartTick, HeadlessStartTime());
  ScreenOptions options;
  options.Backend = BackendHeadless;
  std::string error;
  ASSERT_TRUE(StartScreen(options, &error)) << error;
  SetHeadlessIdleScript(nullptr, nullptr);
  Recording = RecordingLog{};
  WindowClassInfo info;
  info.Name = u"Recorder";
  info.Procedure = RecordingProcedure;
  info.Background = 0xFFFFFF;
  ASSERT_TRUE(RegisterWindowClass(info));
}

void WindowTest::TearDown() {
  // The hook may hold references into the finished test, so it is removed before the window system
  // is reset.
  Recording.Hook = nullptr;
  ResetWindowSystem();
  StopScreen();
  UseRealClock();
}

WindowHandle WindowTest::MakeWindow(int x, int y, int w, int h, WindowHandle parent, bool child, int id,
                                    bool visible) {
  WindowCreateInfo info;
  info.ClassName = u"Recorder";
  info.Text = u"w";
  info.Style = (child ? StyleChild : 0u) | (visible ? StyleVisible : 0u);
  info.X = x;
  info.Y = y;
  info.Width = w;
  info.Height = h;
  info.Parent = parent;
  info.Id = id;
  return CreateWindowRecord(info);
}

std::vector<LoggedMessage> WindowTest::Of(uint32_t code) const {
  std::vector<LoggedMessage> out;
  for (const LoggedMessage& m : Recording.Messages) {
    if (m.Code == code) out.push_back(m);
  }
  return out;
}

std::vector<uint32_t> WindowTest::Codes() const {
  std::vector<uint32_t> out;
  for (const LoggedMessage& m : Recording.Messages) out.push_back(m.Code);
  return out;
}

int WindowTest::Drain(int limit) {
  int n = 0;
  Message m;
  // The limit is tested first, so that reaching it does not take a message off the queue and lose
  // it.
  while (n < limit && TakeMessage(&m)) {
    TranslateKeyMessage(m);
    DispatchMessageRecord(m);
    ++n;
  }
  return n;
}
