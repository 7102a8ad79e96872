// Input routing: pen events go to the capture window or the window under the
// pen, keys to the hot keys or the focus; disabled windows get nothing. The
// backends and the tests' injected input arrive here alike.
#include <algorithm>

#include "platform/clock.h"
#include "platform/menubar.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window_internal.h"

namespace {

struct InputState {
  Point Pen;
  bool PenTouching = false;
  bool OkPressed = false;  // the pen went down on the top strip's OK button
  WindowHandle HoverBar = kNoWindow;  // the menu bar a desktop mouse rests over
  uint32_t Modifiers = 0;
};
InputState Input;

Point ClampToScreen(int x, int y) {
  return Point{std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

void QueueFor(WindowHandle h, uint32_t code, uintptr_t wParam, intptr_t lParam) {
  QueueInputMessage(MakeQueuedMessage(h, code, wParam, lParam));
}

// The window a pen event at the current point goes to, or 0.
WindowHandle PenTarget() {
  WindowHandle capture = GetPenCapture();
  WindowHandle h = capture != kNoWindow ? capture : WindowAtScreenPoint(Input.Pen);
  return h != kNoWindow && IsWindowEnabled(h) ? h : kNoWindow;
}

bool IsPenMessage(uint32_t code) { return code == MsgPenDown || code == MsgPenMove || code == MsgPenUp; }
bool IsKeyMessage(uint32_t code) { return code == MsgKeyDown || code == MsgKeyUp || code == MsgCharacter; }

// h 0: no window is under the pen now; the message waits in the queue for
// a capture that the down before it may still set.
void SendPen(uint32_t code, WindowHandle h) {
  Point c = h != kNoWindow ? ScreenToClient(h, Input.Pen) : Input.Pen;
  QueueFor(h, code, Input.PenTouching ? static_cast<uintptr_t>(PenTouching) : 0u, MakePointParam(c.X, c.Y));
}

// The focus, else the active window, else the window that holds the pen (a
// popup menu tracked while no window is active).
WindowHandle KeyTarget() {
  WindowHandle h = GetFocusWindow();
  if (h == kNoWindow) h = GetActiveWindow();
  if (h == kNoWindow) h = GetPenCapture();
  return h != kNoWindow && IsWindowEnabled(h) ? h : kNoWindow;
}

constexpr uint32_t kHotKeyModifiers = ModAlt | ModControl | ModShift | ModWindows;

bool IsMenuBarWindow(WindowHandle h) {
  char16_t name[kMaxClassName] = {};
  GetWindowClassName(h, name, kMaxClassName);
  return TextEqualNoCase(TextView(name), kMenuBarClass);
}

// The bar the mouse rested over hears that it left (a point off every bar).
void EndHover() {
  if (Input.HoverBar != kNoWindow) QueueFor(Input.HoverBar, MsgPenHover, 0, MakePointParam(-1, -1));
  Input.HoverBar = kNoWindow;
}

}  // namespace

bool RouteInputMessageOnDelivery(Message* m) {
  // Input aimed at a window that has been disabled since it came in (a modal
  // box opened before it was taken) is dropped, as input to a disabled
  // window always is.
  if (IsKeyMessage(m->Code)) return m->Window == kNoWindow || IsWindowEnabled(m->Window);
  if (!IsPenMessage(m->Code)) return true;
  const WindowHandle capture = GetPenCapture();
  if (capture == kNoWindow || capture == m->Window) return m->Window != kNoWindow && IsWindowEnabled(m->Window);
  if (!IsWindowEnabled(capture)) return false;
  const Point c = ScreenToClient(capture, m->ScreenPoint);
  m->Window = capture;
  m->LParam = MakePointParam(c.X, c.Y);
  return true;
}

Point LastPenPoint() { return Input.Pen; }
uint32_t CurrentKeyModifiers() { return Input.Modifiers; }

void InputPenDown(int x, int y) {
  EndHover();
  Input.Pen = ClampToScreen(x, y);
  Input.PenTouching = true;
  if (GetPenCapture() == kNoWindow && Input.Pen.Y < kTopStripHeight) {
    Input.OkPressed = PointInRect(kTopStripOkRect, Input.Pen.X, Input.Pen.Y);
    return;
  }
  WindowHandle h = PenTarget();
  if (h == kNoWindow) return;
  // A tap activates the window it lands on; a window that holds the pen
  // gets it as it is, leaving the activation alone, and so does a menu bar,
  // which belongs to the shell, not to the program's windows.
  WindowHandle top = GetTopLevelWindow(h);
  if (GetPenCapture() == kNoWindow && top != GetActiveWindow() && !IsMenuBarWindow(top)) SetActiveWindow(top);
  if (IsWindowAlive(h)) SendPen(MsgPenDown, h);
}

void InputPenMove(int x, int y) {
  Input.Pen = ClampToScreen(x, y);
  if (!Input.PenTouching) return;  // a stylus does not hover
  if (Input.OkPressed) return;
  // A burst of moves to one window collapses into its latest point.
  SendPen(MsgPenMove, PenTarget());
}

void InputPenUp(int x, int y) {
  Input.Pen = ClampToScreen(x, y);
  Input.PenTouching = false;
  if (Input.OkPressed) {
    Input.OkPressed = false;
    WindowHandle active = GetActiveWindow();
    if (PointInRect(kTopStripOkRect, Input.Pen.X, Input.Pen.Y) && active != kNoWindow && IsWindowEnabled(active)) {
      PostWindowMessage(active, MsgCommand, MakeParam(kTopStripOkCommand, CommandClicked), 0);
    }
    return;
  }
  SendPen(MsgPenUp, PenTarget());
}

void InputTap(int x, int y) {
  InputPenDown(x, y);
  InputPenUp(x, y);
}

void InputHover(int x, int y) {
  if (Input.PenTouching) return;
  const Point p = ClampToScreen(x, y);
  WindowHandle h = GetPenCapture() == kNoWindow ? WindowAtScreenPoint(p) : kNoWindow;
  if (h != kNoWindow && !IsMenuBarWindow(h)) h = kNoWindow;
  if (h != Input.HoverBar) EndHover();
  if (h == kNoWindow) return;
  Input.HoverBar = h;
  const Point c = ScreenToClient(h, p);
  QueueFor(h, MsgPenHover, 0, MakePointParam(c.X, c.Y));
}

void InputHoverEnd() { EndHover(); }

void InputKey(uint32_t key, bool down, bool repeat, uint32_t scanCode, uint32_t modifiers) {
  Input.Modifiers = modifiers;
  WindowHandle hotWindow = kNoWindow;
  int hotId = 0;
  if (FindHotKey(modifiers & kHotKeyModifiers, key, &hotWindow, &hotId)) {
    if (down) QueueFor(hotWindow, MsgHotKey, static_cast<uintptr_t>(hotId), MakeParam(modifiers, key));
    return;
  }
  WindowHandle h = KeyTarget();
  if (h == kNoWindow) return;
  uint32_t data = MakeKeyData(scanCode, repeat);
  if (!down) data |= kKeyRepeatBit | (1u << 31);
  QueueFor(h, down ? MsgKeyDown : MsgKeyUp, key, static_cast<intptr_t>(data));
}

void InputKeyPress(uint32_t key, uint32_t modifiers) {
  InputKey(key, true, false, 0, modifiers);
  InputKey(key, false, false, 0, modifiers);
}

void InputActionKey() {
  InputKey(KeyAction, true, false, kActionScanCode, 0);
  InputKey(KeyAction, false, false, kActionScanCode, 0);
}

void InputCharacter(char16_t c, uint32_t modifiers) {
  Input.Modifiers = modifiers;
  WindowHandle h = KeyTarget();
  if (h != kNoWindow) QueueFor(h, MsgCharacter, c, static_cast<intptr_t>(MakeKeyData(0, false)));
}

void InputText(std::u16string_view text) {
  for (char16_t c : text) InputCharacter(c, 0);
}

void InputHardwareButton(int button, bool down) {
  if (button < 0 || button > 3) return;
  InputKey(KeyAppButton1 + static_cast<uint32_t>(button), down, false, 0, ModWindows);
}

void InputCloseRequest() {
  WindowHandle main = FindProgramMainWindow();
  if (main != kNoWindow) PostWindowMessage(main, MsgClose, 0, 0);
}

void InputApplicationFocus(bool focused) {
  if (!focused) {
    EndHover();
    Input.PenTouching = false;
    Input.OkPressed = false;
    Input.Modifiers = 0;
  }
  SetApplicationFocus(focused);
}
