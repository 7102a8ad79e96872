// A clean headless window system for the window, message and screen tests:
// a recording window class whose procedure logs what it gets and lets a test
// hook in per message.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/backend_headless.h"
#include "platform/clock.h"
#include "platform/message.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/window.h"

struct LoggedMessage {
  WindowHandle Window = kNoWindow;
  uint32_t Code = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
};

struct RecordingLog {
  std::vector<LoggedMessage> Messages;
  // Called before the default handling; return true when handled.
  std::function<bool(WindowHandle, uint32_t, uintptr_t, intptr_t, intptr_t*)> Hook;
  // Codes the log keeps (empty: all).
  std::vector<uint32_t> Keep;
};
extern RecordingLog Recording;

intptr_t RecordingProcedure(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A top-level (parent 0) or child window of the recording class.
  WindowHandle MakeWindow(int x, int y, int w, int h, WindowHandle parent = kNoWindow, bool child = false,
                          int id = 0, bool visible = true);
  // The logged messages of one code, in order.
  std::vector<LoggedMessage> Of(uint32_t code) const;
  std::vector<uint32_t> Codes() const;
  // Pumps until nothing is pending (at most `limit` messages).
  int Drain(int limit = 1000);
  void ClearLog() { Recording.Messages.clear(); }
  // Logs only these codes from now on (the log starts empty).
  void KeepOnly(std::vector<uint32_t> codes) {
    Recording.Keep = std::move(codes);
    ClearLog();
  }
};
