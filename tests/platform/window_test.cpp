// The window table: handles, destruction inside a handler, subclassing, the
// tree, input routing (capture, disabled windows, focus, activation).
#include <set>

#include "platform/text.h"
#include "tests/platform/window_fixture.h"

namespace {

constexpr uint32_t kUserPing = MsgUserFirst + 1;

class WindowTableTest : public WindowTest {};

TEST_F(WindowTableTest, HandlesAreNeverReused) {
  std::set<WindowHandle> seen;
  for (int i = 0; i < 3000; ++i) {
    WindowHandle w = MakeWindow(0, 26, 10, 10);
    ASSERT_NE(w, kNoWindow);
    EXPECT_TRUE(seen.insert(w).second);
    DestroyWindowRecord(w);
    EXPECT_FALSE(IsWindowAlive(w));
  }
  EXPECT_EQ(CountLiveWindows(), 0);
}

TEST_F(WindowTableTest, CreationFailsCleanly) {
  WindowCreateInfo info;
  info.ClassName = u"NoSuchClass";
  EXPECT_EQ(CreateWindowRecord(info), kNoWindow);
  EXPECT_EQ(MakeWindow(0, 0, 10, 10, /*parent*/ 12345, /*child*/ true), kNoWindow);  // no live parent
  // The create handler refuses: nothing is left behind.
  Recording.Hook = [](WindowHandle, uint32_t msg, uintptr_t, intptr_t, intptr_t* result) {
    if (msg != MsgCreate) return false;
    *result = -1;
    return true;
  };
  EXPECT_EQ(MakeWindow(0, 26, 10, 10), kNoWindow);
  EXPECT_EQ(CountLiveWindows(), 0);
  EXPECT_EQ(Of(MsgDestroy).size(), 1u);
}

TEST_F(WindowTableTest, WindowDestroyedInItsOwnHandlerIsNotTouchedAfterwards) {
  WindowHandle parent = MakeWindow(0, 26, 200, 200);
  WindowHandle w = MakeWindow(10, 10, 50, 50, parent, true);
  WindowHandle grandchild = MakeWindow(1, 1, 5, 5, w, true);
  Drain();
  int callsAfter = 0;
  Recording.Hook = [&](WindowHandle h, uint32_t msg, uintptr_t, intptr_t, intptr_t*) {
    if (h == w && msg == kUserPing) {
      EXPECT_TRUE(DestroyWindowRecord(h));
      // The handler goes on using its own handle: every call finds nothing.
      EXPECT_FALSE(IsWindowAlive(h));
      EXPECT_EQ(SetWindowUserData(h, 5), 0);
      EXPECT_EQ(GetWindowTextLength(h), 0u);
      EXPECT_FALSE(InvalidateWindowRect(h, nullptr, true));
      EXPECT_EQ(SendWindowMessage(h, kUserPing, 0, 0), 0);
      EXPECT_FALSE(DestroyWindowRecord(h));
      ++callsAfter;
      return true;
    }
    return false;
  };
  // Twice in the queue: the second one is dropped.
  PostWindowMessage(w, kUserPing, 0, 0);
  PostWindowMessage(w, kUserPing, 0, 0);
  Drain();
  EXPECT_EQ(callsAfter, 1);
  EXPECT_FALSE(IsWindowAlive(grandchild));
  EXPECT_TRUE(IsWindowAlive(parent));
  // The destroy message went to the window before its child.
  std::vector<LoggedMessage> destroyed = Of(MsgDestroy);
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0].Window, w);
  EXPECT_EQ(destroyed[1].Window, grandchild);
}

TEST_F(WindowTableTest, DestroyInsideTheDestroyHandlerAndOwnedWindows) {
  WindowHandle owner = MakeWindow(0, 26, 240, 268);
  WindowHandle popup = MakeWindow(20, 60, 100, 100, owner);
  EXPECT_EQ(GetOwnerWindow(popup), owner);
  EXPECT_EQ(GetParentWindow(popup), kNoWindow);
  Recording.Hook = [&](WindowHandle h, uint32_t msg, uintptr_t, intptr_t, intptr_t*) {
    if (msg == MsgDestroy) {
      EXPECT_TRUE(DestroyWindowRecord(h));  // already under way: no second round
      EXPECT_EQ(GetWindowTextLength(h), 1u);  // still alive while it is told
    }
    return false;
  };
  DestroyWindowRecord(owner);
  EXPECT_FALSE(IsWindowAlive(popup));
  std::vector<LoggedMessage> destroyed = Of(MsgDestroy);
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0].Window, popup);  // owned windows go first
}

intptr_t (*OldProcedure)(WindowHandle, uint32_t, uintptr_t, intptr_t);
int SubclassSeen;
intptr_t SubclassProcedure(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg == kUserPing) ++SubclassSeen;
  return CallWindowProcedure(OldProcedure, w, msg, wp, lp);
}

TEST_F(WindowTableTest, SubclassingCallsTheOldProcedure) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  Drain();
  ClearLog();
  SubclassSeen = 0;
  OldProcedure = SetWindowProcedure(w, SubclassProcedure);
  EXPECT_EQ(OldProcedure, &RecordingProcedure);
  EXPECT_EQ(GetWindowProcedure(w), &SubclassProcedure);
  SendWindowMessage(w, kUserPing, 4, 0);
  EXPECT_EQ(SubclassSeen, 1);
  ASSERT_EQ(Of(kUserPing).size(), 1u);
  EXPECT_EQ(Of(kUserPing)[0].WParam, 4u);
}

TEST_F(WindowTableTest, TreeGeometryAndChildAtPoint) {
  WindowHandle top = MakeWindow(0, 26, 240, 268);
  WindowHandle a = MakeWindow(10, 10, 50, 20, top, true, 101);
  WindowHandle b = MakeWindow(40, 10, 50, 20, top, true, 102);  // overlaps a, on top
  WindowHandle hidden = MakeWindow(100, 100, 20, 20, top, true, 103, false);
  EXPECT_EQ(FindChildById(top, 102), b);
  EXPECT_EQ(GetTopLevelWindow(b), top);
  EXPECT_TRUE(IsDescendantOf(b, top));
  EXPECT_FALSE(IsDescendantOf(top, b));
  EXPECT_EQ(ClientToScreen(b, Point{0, 0}).X, 40);
  EXPECT_EQ(ClientToScreen(b, Point{0, 0}).Y, 36);
  EXPECT_EQ(ChildAtPoint(top, Point{45, 15}), b);
  EXPECT_EQ(ChildAtPoint(top, Point{15, 15}), a);
  EXPECT_EQ(ChildAtPoint(top, Point{105, 105}), top);  // hidden child skipped
  EXPECT_EQ(ChildAtPoint(top, Point{300, 5}), kNoWindow);
  WindowHandle order[8];
  ASSERT_EQ(ListChildWindowsInCreationOrder(top, order, 8), 3);
  EXPECT_EQ(order[0], a);
  EXPECT_EQ(order[2], hidden);
  BringWindowToTop(a);
  EXPECT_EQ(ChildAtPoint(top, Point{45, 15}), a);
  EXPECT_EQ(WindowAtScreenPoint(Point{45, 41}), a);
  EXPECT_TRUE(MoveWindowRecord(a, 0, 0, 30, 30));
  EXPECT_EQ(RectWidth(GetClientRect(a)), 30);
  EXPECT_EQ(FindTopLevelWindow(u"recorder", u"w"), top);
}

TEST_F(WindowTableTest, CaptureRoutesThePen) {
  WindowHandle top = MakeWindow(0, 26, 240, 268);
  WindowHandle a = MakeWindow(0, 0, 100, 100, top, true);
  WindowHandle b = MakeWindow(120, 0, 100, 100, top, true);
  Drain();
  KeepOnly({MsgPenDown, MsgPenMove, MsgPenUp});
  SetPenCapture(a);
  InputPenDown(150, 50);  // over b
  InputPenMove(160, 60);
  InputPenUp(160, 60);
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 3u);
  for (const LoggedMessage& m : Recording.Messages) EXPECT_EQ(m.Window, a);
  EXPECT_EQ(ParamX(Recording.Messages[0].LParam), 150);
  EXPECT_EQ(ParamY(Recording.Messages[0].LParam), 24);
  ReleasePenCapture();
  ClearLog();
  InputTap(150, 50);
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 2u);
  EXPECT_EQ(Recording.Messages[0].Window, b);
  EXPECT_EQ(ParamX(Recording.Messages[0].LParam), 30);
  // A captured pen outside every window still goes to the capture window,
  // and a pen that does not touch sends no moves.
  SetPenCapture(b);
  ClearLog();
  InputPenMove(5, 5);
  InputTap(5, 300);
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 2u);
  EXPECT_EQ(Recording.Messages[0].Window, b);
  EXPECT_EQ(Recording.Messages[0].Code, MsgPenDown);
  EXPECT_EQ(ParamX(Recording.Messages[0].LParam), -115);
}

// A whole drag that comes in before the program has taken its down (a quick
// stroke, or a script): the window that captures the pen on its down gets
// every move and the up, over the title strip or outside every window too.
// Without a capture, what lands on no window is dropped.
TEST_F(WindowTableTest, ACaptureTakenOnTheDownGetsTheRestOfTheStroke) {
  WindowHandle top = MakeWindow(0, 26, 240, 268);
  WindowHandle grabber = MakeWindow(20, 40, 100, 100, top, true);
  Drain();
  KeepOnly({MsgPenDown, MsgPenMove, MsgPenUp});
  for (bool captures : {true, false}) {
    SCOPED_TRACE(captures);
    Recording.Hook = [&](WindowHandle h, uint32_t msg, uintptr_t, intptr_t, intptr_t*) {
      if (h == grabber && msg == MsgPenDown && captures) SetPenCapture(h);
      if (h == grabber && msg == MsgPenUp && GetPenCapture() == h) ReleasePenCapture();
      return false;
    };
    ClearLog();
    InputPenDown(40, 80);
    InputPenMove(200, 200);  // over the parent, outside the grabber
    InputPenMove(40, 10);   // over the title strip
    InputPenUp(30, 5);
    Drain();
    std::vector<LoggedMessage> got = Recording.Messages;
    if (captures) {
      ASSERT_EQ(got.size(), 4u);
      for (const LoggedMessage& m : got) EXPECT_EQ(m.Window, grabber);
      EXPECT_EQ(got[1].Code, MsgPenMove);
      EXPECT_EQ(ParamX(got[1].LParam), 180);  // client points of the grabber
      EXPECT_EQ(ParamY(got[1].LParam), 134);
      EXPECT_EQ(got[2].Code, MsgPenMove);
      EXPECT_EQ(ParamY(got[2].LParam), -56);
      EXPECT_EQ(got[3].Code, MsgPenUp);
      EXPECT_EQ(ParamX(got[3].LParam), 10);
      EXPECT_EQ(ParamY(got[3].LParam), -61);
      EXPECT_EQ(GetPenCapture(), kNoWindow);
    } else {
      ASSERT_EQ(got.size(), 2u);
      EXPECT_EQ(got[0].Window, grabber);
      EXPECT_EQ(got[1].Window, top);  // the move over the parent
    }
  }
}

// A window that holds the pen (the main window asking "what is this?" over
// an open dialog) gets the taps without being activated: the active window,
// its focus and the activate messages stay as they were.
TEST_F(WindowTableTest, CaptureLeavesActivationAlone) {
  WindowHandle main = MakeWindow(0, 26, 240, 268);
  WindowHandle dialog = MakeWindow(20, 60, 200, 150, main);
  WindowHandle field = MakeWindow(10, 10, 100, 20, dialog, true);
  Drain();
  SetFocusWindow(field);
  ASSERT_EQ(GetActiveWindow(), dialog);
  KeepOnly({MsgPenDown, MsgPenUp, MsgActivate, MsgKillFocus});
  SetPenCapture(main);
  const Point taps[] = {{100, 100} /* over the dialog */, {5, 290} /* over the main window */};
  for (Point p : taps) {
    InputTap(p.X, p.Y);
    Drain();
  }
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(GetFocusWindow(), field);
  EXPECT_TRUE(Of(MsgActivate).empty());
  EXPECT_TRUE(Of(MsgKillFocus).empty());
  ASSERT_EQ(Of(MsgPenDown).size(), 2u);
  for (const LoggedMessage& m : Of(MsgPenDown)) EXPECT_EQ(m.Window, main);
  // Released, a tap activates the window under the pen as ever.
  ReleasePenCapture();
  InputTap(5, 290);
  Drain();
  EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(WindowTableTest, DisabledWindowGetsNoInput) {
  WindowHandle top = MakeWindow(0, 26, 240, 268);
  WindowHandle child = MakeWindow(0, 0, 100, 100, top, true);
  Drain();
  SetFocusWindow(child);
  EXPECT_EQ(GetFocusWindow(), child);
  KeepOnly({MsgPenDown, MsgPenUp, MsgKeyDown, MsgCharacter});

  // A disabled child: its pen input is not its own, its focus goes away.
  EnableWindowInput(child, false);
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(GetFocusWindow(), kNoWindow);
  EXPECT_FALSE(SetFocusWindow(child) == child || GetFocusWindow() == child);
  InputTap(10, 40);
  Drain();
  for (const LoggedMessage& m : Recording.Messages) EXPECT_NE(m.Window, child);

  // A disabled top-level window: nothing at all, pen or keys.
  ClearLog();
  EnableWindowInput(top, false);
  InputTap(10, 40);
  InputTap(200, 200);
  InputKeyPress(KeyEnter);
  InputCharacter(u'a');
  SetPenCapture(top);
  InputTap(10, 40);
  ReleasePenCapture();
  Drain();
  EXPECT_TRUE(Recording.Messages.empty());

  EnableWindowInput(top, true);
  EnableWindowInput(child, true);
  InputTap(10, 40);
  Drain();
  ASSERT_EQ(Of(MsgPenDown).size(), 1u);
  EXPECT_EQ(Of(MsgPenDown)[0].Window, child);

  // Input that came in while the window could take it, and is taken from the
  // queue only after the window was disabled (a modal box opened between):
  // nothing of it reaches the window.
  SetFocusWindow(child);
  ClearLog();
  InputTap(10, 40);
  InputKeyPress(KeyEnter);
  InputCharacter(u'a');
  EnableWindowInput(top, false);
  Drain();
  EXPECT_TRUE(Recording.Messages.empty());
  EnableWindowInput(top, true);
}

TEST_F(WindowTableTest, FocusAndActivationTellBothWindows) {
  WindowHandle main = MakeWindow(0, 26, 240, 268);
  WindowHandle edit = MakeWindow(0, 0, 100, 20, main, true);
  WindowHandle dialog = MakeWindow(20, 60, 200, 150, main);
  Drain();
  SetActiveWindow(main);
  SetFocusWindow(edit);
  ClearLog();
  KeepOnly({MsgActivate, MsgSetFocus, MsgKillFocus});
  SetActiveWindow(dialog);
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(GetFocusWindow(), kNoWindow);  // the focus was in the other window
  std::vector<LoggedMessage> act = Of(MsgActivate);
  ASSERT_EQ(act.size(), 2u);
  EXPECT_EQ(act[0].Window, main);
  EXPECT_EQ(act[0].WParam, 0u);
  EXPECT_EQ(static_cast<WindowHandle>(act[0].LParam), dialog);
  EXPECT_EQ(act[1].Window, dialog);
  EXPECT_EQ(act[1].WParam, 1u);
  EXPECT_EQ(static_cast<WindowHandle>(act[1].LParam), main);
  EXPECT_EQ(Of(MsgKillFocus).size(), 1u);

  // Focus on a window of another top-level window activates it first.
  ClearLog();
  SetFocusWindow(edit);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(Of(MsgSetFocus).size(), 1u);

  // The program losing the system focus deactivates; the other window is not ours.
  ClearLog();
  InputApplicationFocus(false);
  EXPECT_EQ(GetForegroundWindow(), kNoWindow);
  ASSERT_EQ(Of(MsgActivate).size(), 1u);
  EXPECT_EQ(Of(MsgActivate)[0].WParam, 0u);
  EXPECT_EQ(Of(MsgActivate)[0].LParam, 0);
  InputApplicationFocus(true);
  EXPECT_EQ(GetForegroundWindow(), main);

  // Destroying the active window activates its owner.
  SetActiveWindow(dialog);
  DestroyWindowRecord(dialog);
  EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(WindowTableTest, CloseRequestGoesToTheMainWindow) {
  WindowHandle main = MakeWindow(0, 26, 240, 268);
  MakeWindow(20, 60, 200, 150, main);  // an owned dialog in front
  Drain();
  KeepOnly({MsgClose});
  Recording.Hook = [](WindowHandle, uint32_t msg, uintptr_t, intptr_t, intptr_t*) { return msg == MsgClose; };
  InputCloseRequest();
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 1u);
  EXPECT_EQ(Recording.Messages[0].Window, main);
}

TEST_F(WindowTableTest, DefaultCloseDestroysAndSystemCloseAsksToClose) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  SendWindowMessage(w, MsgSystemCommand, SystemCommandClose, 0);
  EXPECT_FALSE(IsWindowAlive(w));
}

TEST_F(WindowTableTest, TextAndValues) {
  WindowHandle w = MakeWindow(0, 26, 50, 50);
  EXPECT_TRUE(SetWindowTextValue(w, u"Zanquil Mah Jong"));
  char16_t small[8];
  EXPECT_EQ(GetWindowTextValue(w, small, 8), 7u);
  EXPECT_EQ(TextView(small), u"Zanquil");
  EXPECT_EQ(SetWindowExtra(w, 3, 77), 0);
  EXPECT_EQ(GetWindowExtra(w, 3), 77);
  EXPECT_EQ(GetWindowExtra(w, kWindowExtraSlots), 0);
  SetWindowStyle(w, StyleChild | 0x1234);
  EXPECT_FALSE(IsChildWindow(w));  // the child bit does not change
  EXPECT_EQ(GetWindowStyle(w) & 0xFFFF, 0x1234u);
  char16_t cls[32];
  GetWindowClassName(w, cls, 32);
  EXPECT_EQ(TextView(cls), u"Recorder");
}

}  // namespace
