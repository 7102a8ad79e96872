// The queue: order of posted, paint and timer messages, one pending timer per
// id, killed timers, nested pumps, the virtual clock, sticky quit, hot keys
// and accelerators.
#include <algorithm>

#include "tests/platform/window_fixture.h"

namespace {

constexpr uint32_t kUserPing = MsgUserFirst + 1;
constexpr uint32_t kUserNest = MsgUserFirst + 2;

class MessageTest : public WindowTest {};

TEST_F(MessageTest, PostedBeforePaintBeforeTimer) {
  WindowHandle w = MakeWindow(0, 26, 100, 100);
  ASSERT_NE(w, kNoWindow);
  KeepOnly({kUserPing, MsgPaint, MsgTimer});
  ASSERT_TRUE(SetWindowTimer(w, 7, 10));
  AdvanceVirtualClock(15);
  ASSERT_TRUE(PostWindowMessage(w, kUserPing, 1, 0));
  ASSERT_TRUE(PostWindowMessage(w, kUserPing, 2, 0));
  EXPECT_EQ(Drain(), 4);
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{kUserPing, kUserPing, MsgPaint, MsgTimer}));
  EXPECT_EQ(Of(kUserPing)[0].WParam, 1u);
  EXPECT_EQ(Of(kUserPing)[1].WParam, 2u);
  EXPECT_EQ(Of(MsgTimer)[0].WParam, 7u);
}

TEST_F(MessageTest, InputIsQueuedWithPostedMessagesInArrivalOrder) {
  WindowHandle w = MakeWindow(0, 26, 240, 200);
  Drain();
  KeepOnly({kUserPing, MsgPenDown, MsgPenUp});
  PostWindowMessage(w, kUserPing, 1, 0);
  InputTap(10, 40);
  PostWindowMessage(w, kUserPing, 2, 0);
  Drain();
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{kUserPing, MsgPenDown, MsgPenUp, kUserPing}));
}

TEST_F(MessageTest, OnlyOneTimerPendingPerWindowAndId) {
  WindowHandle a = MakeWindow(0, 26, 50, 50);
  WindowHandle b = MakeWindow(60, 26, 50, 50);
  Drain();
  KeepOnly({MsgTimer});
  ASSERT_TRUE(SetWindowTimer(a, 1, 10));
  ASSERT_TRUE(SetWindowTimer(a, 2, 10));
  ASSERT_TRUE(SetWindowTimer(b, 1, 10));
  AdvanceVirtualClock(1000);  // a hundred periods pass while nobody pumps
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 3u);
  int aCount = 0, bCount = 0;
  for (const LoggedMessage& m : Recording.Messages) (m.Window == a ? aCount : bCount) += 1;
  EXPECT_EQ(aCount, 2);
  EXPECT_EQ(bCount, 1);
  // The timers go on: the next period gives one more each.
  ClearLog();
  AdvanceVirtualClock(10);
  Drain();
  EXPECT_EQ(Recording.Messages.size(), 3u);
}

TEST_F(MessageTest, KilledTimerNeverFiresEvenWhenAlreadyPending) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  KeepOnly({MsgTimer});
  SetWindowTimer(w, 1, 10);
  SetWindowTimer(w, 2, 10);
  // The first timer's handler kills the second after both fell due.
  Recording.Hook = [&](WindowHandle h, uint32_t msg, uintptr_t wp, intptr_t, intptr_t*) {
    if (msg == MsgTimer) KillWindowTimer(h, wp == 1 ? 2 : 1);
    return msg == MsgTimer;
  };
  AdvanceVirtualClock(20);
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 1u);
  EXPECT_FALSE(HasWindowTimer(w, Recording.Messages[0].WParam == 1 ? 2 : 1));

  // Killed before it was due: never fires, however long the loop runs.
  Recording.Hook = nullptr;
  ClearLog();
  SetWindowTimer(w, 3, 50);
  KillWindowTimer(w, 3);
  KillWindowTimer(w, 1);
  KillWindowTimer(w, 2);
  for (int i = 0; i < 100; ++i) PumpNextMessage();
  EXPECT_TRUE(Recording.Messages.empty());
}

TEST_F(MessageTest, SettingATimerAgainReplacesIt) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  KeepOnly({MsgTimer});
  uint32_t start = GetTickCount32();
  SetWindowTimer(w, 1, 1000);
  SetWindowTimer(w, 1, 30);
  Message m;
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.Code, MsgTimer);
  EXPECT_EQ(GetTickCount32() - start, 30u);
  // Re-set to a longer period: the shorter one is gone.
  SetWindowTimer(w, 1, 500);
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(GetTickCount32() - start, 530u);
  EXPECT_EQ(CountWindowTimers(), 1);
}

TEST_F(MessageTest, TimersDieWithTheirWindow) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  SetWindowTimer(w, 1, 10);
  DestroyWindowRecord(w);
  EXPECT_EQ(CountWindowTimers(), 0);
  EXPECT_FALSE(SetWindowTimer(w, 1, 10));
  uint32_t deadline;
  EXPECT_FALSE(NextTimerDeadline(&deadline));
}

TEST_F(MessageTest, NestedPumpsDispatchTimersAndPaints) {
  WindowHandle w = MakeWindow(0, 26, 100, 100);
  Drain();
  bool timerSeen = false, paintSeen = false, innerDone = false;
  Recording.Hook = [&](WindowHandle h, uint32_t msg, uintptr_t, intptr_t, intptr_t*) {
    if (msg == kUserNest) {
      // A wait inside a handler, as animations and dialogs do.
      SetWindowTimer(h, 9, 40);
      InvalidateWindowRect(h, nullptr, false);
      uint32_t until = GetTickCount32() + 200;
      while (!TickReached(until, GetTickCount32())) PumpNextMessage();
      KillWindowTimer(h, 9);
      innerDone = true;
      return true;
    }
    if (msg == MsgTimer && !innerDone) timerSeen = true;
    if (msg == MsgPaint && !innerDone) paintSeen = true;
    return false;
  };
  SendWindowMessage(w, kUserNest, 0, 0);
  EXPECT_TRUE(innerDone);
  EXPECT_TRUE(timerSeen);
  EXPECT_TRUE(paintSeen);
}

TEST_F(MessageTest, VirtualClockJumpsToTheNextTimer) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  uint32_t start = GetTickCount32();
  SetWindowTimer(w, 1, 5000);
  SetWindowTimer(w, 2, 20000);
  Message m;
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.WParam, 1u);
  EXPECT_EQ(GetTickCount32() - start, 5000u);
  // A nested pump jumps too, instead of sleeping: one idle turn takes the
  // clock to the next expiry, the next turn dispatches it.
  EXPECT_EQ(PumpNextMessage(), 0);
  EXPECT_EQ(GetTickCount32() - start, 10000u);
  EXPECT_EQ(PumpNextMessage(), 1);
  // With no timer at all a nested pump still moves time on a little, so a
  // loop that waits for the clock ends.
  KillWindowTimer(w, 1);
  KillWindowTimer(w, 2);
  uint32_t before = GetTickCount32();
  EXPECT_EQ(PumpNextMessage(), 0);
  EXPECT_EQ(GetTickCount32() - before, kIdleWaitMaxMs);
}

TEST_F(MessageTest, TimersRunAcrossTheTickCounterWrap) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  SetVirtualTick(0xFFFFFF00u);
  SetWindowTimer(w, 1, 0x180);
  SetWindowTimer(w, 2, 0x40);
  Message m;
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.WParam, 2u);  // the nearer one first, before the wrap
  EXPECT_EQ(GetTickCount32(), 0xFFFFFF40u);
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.WParam, 2u);
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.WParam, 2u);
  EXPECT_EQ(GetTickCount32(), 0xFFFFFFC0u);
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.WParam, 2u);
  EXPECT_EQ(GetTickCount32(), 0u);
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.WParam, 2u);
  EXPECT_EQ(GetTickCount32(), 0x40u);
  KillWindowTimer(w, 2);
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.WParam, 1u);
  EXPECT_EQ(GetTickCount32(), 0x80u);
}

TEST_F(MessageTest, TopLevelGetMessageEndsWhenNothingCanArrive) {
  Message m;
  EXPECT_EQ(GetNextMessage(&m), -1);
  // An idle script can feed the loop.
  WindowHandle w = MakeWindow(0, 26, 240, 200);
  Drain();
  static int calls;
  calls = 0;
  SetHeadlessIdleScript(
      [](void*) {
        if (++calls > 1) return false;
        InputTap(20, 60);
        return true;
      },
      nullptr);
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.Code, MsgPenDown);
  EXPECT_EQ(m.Window, w);
  ASSERT_EQ(GetNextMessage(&m), 1);
  EXPECT_EQ(m.Code, MsgPenUp);
  EXPECT_EQ(GetNextMessage(&m), -1);
}

// A wait inside a nested pump (a modal box run on the pump, an animation's
// wait) gives the idle script its turn before the clock moves, with or
// without a timer running; a step that pumps itself is not re-entered.
TEST_F(MessageTest, IdleScriptRunsInsideNestedPumps) {
  struct Case {
    const char* Name;
    bool TimerRunning;
  };
  const Case cases[] = {{"no timer", false}, {"a periodic timer runs", true}};
  for (const Case& c : cases) {
    WindowHandle w = MakeWindow(0, 26, 240, 200);
    Drain();
    KeepOnly({MsgPenUp, MsgTimer});
    if (c.TimerRunning) {
      ASSERT_TRUE(SetWindowTimer(w, 1, 100));
    }
    static int calls, depth, deepest;
    static bool pumpInStep;
    calls = depth = deepest = 0;
    pumpInStep = !c.TimerRunning;  // (with a timer, the step's own waits would move the clock)
    SetHeadlessIdleScript(
        [](void*) {
          ++calls;
          deepest = std::max(deepest, ++depth);
          for (int i = 0; pumpInStep && i < 3; ++i) PumpNextMessage();  // a step that pumps
          --depth;
          if (calls > 1) return false;
          InputTap(20, 60);
          return true;
        },
        nullptr);
    uint32_t start = GetTickCount32();
    for (int i = 0; i < 50 && Of(MsgPenUp).empty(); ++i) PumpNextMessage();
    EXPECT_EQ(Of(MsgPenUp).size(), 1u) << c.Name;
    EXPECT_TRUE(Of(MsgTimer).empty()) << c.Name;  // answered before the timer was due
    EXPECT_LT(GetTickCount32() - start, 100u) << c.Name;
    EXPECT_EQ(deepest, 1) << c.Name;
    EXPECT_EQ(calls, 1) << c.Name;
    SetHeadlessIdleScript(nullptr, nullptr);
    DestroyWindowRecord(w);
  }
}

TEST_F(MessageTest, QuitIsStickyAndOnlyTheTopLevelLoopTakesIt) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  KeepOnly({kUserPing});
  PostQuit(3);
  PostQuit(9);  // the first exit code stays
  PostWindowMessage(w, kUserPing, 0, 0);
  for (int i = 0; i < 10; ++i) PumpNextMessage();
  EXPECT_TRUE(IsQuitPending());
  EXPECT_EQ(Recording.Messages.size(), 1u);  // nested pumps go on dispatching
  SetWindowTimer(w, 1, 10);
  Message m;
  EXPECT_EQ(GetNextMessage(&m), 0);
  EXPECT_EQ(m.Code, MsgQuit);
  EXPECT_EQ(m.WParam, 3u);
  EXPECT_FALSE(IsQuitPending());
  EXPECT_EQ(GetNextMessage(&m), 1);  // consumed: the loop would go on
}

TEST_F(MessageTest, SendToADeadWindowDoesNothingAndPostedMessagesToItAreDropped) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  KeepOnly({kUserPing});
  PostWindowMessage(w, kUserPing, 0, 0);
  DestroyWindowRecord(w);
  EXPECT_EQ(SendWindowMessage(w, kUserPing, 0, 0), 0);
  EXPECT_FALSE(PostWindowMessage(w, kUserPing, 0, 0));
  EXPECT_EQ(Drain(), 0);
  EXPECT_TRUE(Recording.Messages.empty());
}

TEST_F(MessageTest, TranslateMakesCharactersOfControlKeysOnly) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  SetFocusWindow(w);
  KeepOnly({MsgKeyDown, MsgCharacter});
  InputKeyPress(KeyEnter);
  InputKeyPress(KeyLeft);
  InputCharacter(u'x');
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 4u);
  EXPECT_EQ(Recording.Messages[0].Code, MsgKeyDown);
  EXPECT_EQ(Recording.Messages[1].Code, MsgCharacter);
  EXPECT_EQ(Recording.Messages[1].WParam, static_cast<uintptr_t>(KeyEnter));
  EXPECT_EQ(Recording.Messages[2].WParam, static_cast<uintptr_t>(KeyLeft));
  EXPECT_EQ(Recording.Messages[3].WParam, static_cast<uintptr_t>(u'x'));
}

TEST_F(MessageTest, KeyDataTellsPlainKeysFromTheActionKey) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  SetFocusWindow(w);
  KeepOnly({MsgKeyDown});
  InputKey(KeyRight, true, false);
  InputKey(KeyRight, true, true);
  InputActionKey();
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 3u);
  EXPECT_LE(static_cast<uint32_t>(Recording.Messages[0].LParam), 0x1FFFFu);
  EXPECT_NE(static_cast<uint32_t>(Recording.Messages[1].LParam) & kKeyRepeatBit, 0u);
  EXPECT_EQ(Recording.Messages[2].WParam, static_cast<uintptr_t>(KeyAction));
  EXPECT_GT(static_cast<uint32_t>(Recording.Messages[2].LParam), 0x1FFFFu);
}

TEST_F(MessageTest, HotKeysTakeTheHardwareButtons) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  WindowHandle other = MakeWindow(60, 26, 50, 50);
  Drain();
  SetFocusWindow(w);
  ASSERT_TRUE(RegisterHotKeyBinding(other, 401, ModWindows, KeyAppButton1 + 1));
  EXPECT_FALSE(RegisterHotKeyBinding(w, 500, ModWindows, KeyAppButton1 + 1));  // key taken
  EXPECT_FALSE(RegisterHotKeyBinding(other, 401, ModWindows, KeyAppButton1 + 2));  // id taken
  KeepOnly({MsgHotKey, MsgKeyDown});
  InputHardwareButton(1, true);
  InputHardwareButton(1, false);
  InputHardwareButton(0, true);  // not registered: an ordinary key to the focus
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 2u);
  EXPECT_EQ(Recording.Messages[0].Window, other);
  EXPECT_EQ(Recording.Messages[0].Code, MsgHotKey);
  EXPECT_EQ(Recording.Messages[0].WParam, 401u);
  EXPECT_EQ(Recording.Messages[1].Window, w);
  EXPECT_EQ(Recording.Messages[1].WParam, static_cast<uintptr_t>(KeyAppButton1));
  ASSERT_TRUE(UnregisterHotKeyBinding(other, 401));
  EXPECT_TRUE(RegisterHotKeyBinding(w, 500, ModWindows, KeyAppButton1 + 1));
  DestroyWindowRecord(w);  // a dead window's hot keys are free again
  EXPECT_TRUE(RegisterHotKeyBinding(other, 402, ModWindows, KeyAppButton1 + 1));
}

TEST_F(MessageTest, AcceleratorTableTurnsCtrlQIntoCommandOne) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  SetFocusWindow(w);
  AcceleratorTable source;
  source.Entries.push_back(AcceleratorEntry{ModControl, KeyQ, 1});
  std::vector<uint8_t> bytes = BuildAcceleratorData(source);
  AcceleratorTable table;
  ASSERT_TRUE(LoadAcceleratorTable(bytes.data(), bytes.size(), &table));
  ASSERT_EQ(table.Entries.size(), 1u);
  // A table whose count runs past its data is refused.
  bytes[0] = 2;
  AcceleratorTable bad;
  EXPECT_FALSE(LoadAcceleratorTable(bytes.data(), bytes.size(), &bad));
  EXPECT_TRUE(bad.Entries.empty());

  KeepOnly({MsgCommand, MsgKeyDown});
  InputKeyPress(KeyQ, ModControl);
  InputKeyPress(KeyQ, 0);
  Message m;
  int translated = 0;
  while (TakeMessage(&m)) {
    if (TranslateAcceleratorKey(w, table, m)) {
      ++translated;
      continue;
    }
    DispatchMessageRecord(m);
  }
  EXPECT_EQ(translated, 1);
  ASSERT_EQ(Of(MsgCommand).size(), 1u);
  EXPECT_EQ(LowHalf(Of(MsgCommand)[0].WParam), 1u);
  EXPECT_EQ(HighHalf(Of(MsgCommand)[0].WParam), static_cast<uint32_t>(CommandFromAccelerator));
  EXPECT_EQ(Of(MsgKeyDown).size(), 1u);  // plain Q went through
}

TEST_F(MessageTest, PointParamsKeepNegativeCoordinates) {
  intptr_t p = MakePointParam(-5, 300);
  EXPECT_EQ(ParamX(p), -5);
  EXPECT_EQ(ParamY(p), 300);
}

}  // namespace
