// The window table: every window of the program, its procedure, its place
// in the tree of parents and owners, its rectangle, state and text, and the
// input state that belongs to windows (capture, focus, activation).
//
// Handles are never reused within a run: a destroyed window's handle stays
// dead, so a stale handle finds nothing and every call on it does nothing.
// Destroying a window inside its own handler is safe: the record lives until
// the dispatch that is under way returns.
//
// Geometry. A top-level window (no StyleChild) has its rectangle in screen
// coordinates; a child's rectangle is in its parent's client coordinates.
// Windows have no frame: the client area is the whole window, (0, 0) at its
// top-left corner.
//
// Messages, queue and pump: platform/message.h. Timers: platform/timer.h.
// The screen the windows are composed on: platform/screen.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw_geometry.h"

struct DrawContext;  // platform/draw.h

using WindowHandle = uint32_t;
constexpr WindowHandle kNoWindow = 0;

using WindowProcedure = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// --- capacities ----------------------------------------------------------------------
constexpr int kMaxWindows = 1024;      // live windows at one time
constexpr int kMaxWindowClasses = 64;
constexpr int kWindowExtraSlots = 8;   // per-window values for procedures (dialog state ...)
constexpr size_t kMaxClassName = 64;

// --- style bits ----------------------------------------------------------------------
// The low 16 bits belong to the window's class (button kinds, edit options ...).
enum WindowStyleBits : uint32_t {
  StyleChild = 0x40000000,     // lives inside its parent's client area
  StyleVisible = 0x10000000,   // created shown
  StyleDisabled = 0x08000000,  // created disabled
  StyleBorder = 0x00800000,
  StyleVScroll = 0x00200000,
  StyleGroup = 0x00020000,
  StyleTabStop = 0x00010000,
};

// Position or size chosen by the system: a top-level window then fills the
// screen below the top strip.
constexpr int kDefaultPlace = INT32_MIN;

// --- classes -------------------------------------------------------------------------
constexpr uint32_t kNoBackground = 0xFFFFFFFF;
struct WindowClassInfo {
  std::u16string_view Name;      // compared without regard to case
  WindowProcedure Procedure = nullptr;
  uint32_t Background = kNoBackground;  // erase colour (0x00BBGGRR), or none
};
// Registers (or re-registers) a class; false when the table is full or the
// name or procedure is missing.
bool RegisterWindowClass(const WindowClassInfo& info);
bool IsWindowClassRegistered(std::u16string_view name);

// --- creation and destruction --------------------------------------------------------
// What the create message carries (lParam points at it during creation).
struct WindowCreateInfo {
  std::u16string_view ClassName;
  std::u16string_view Text;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = kDefaultPlace, Y = kDefaultPlace, Width = kDefaultPlace, Height = kDefaultPlace;
  WindowHandle Parent = kNoWindow;  // the parent of a child, the owner of a top-level window
  int Id = 0;                       // control id of a child
  intptr_t CreateParam = 0;         // handed to the create message's handler
};
// Creates the window, sends it the create message (a result of -1 refuses
// the creation: the window is destroyed and 0 returned) and the size
// message, and shows it when StyleVisible is set. 0 when the class is
// unknown, a child has no live parent, or the table is full.
WindowHandle CreateWindowRecord(const WindowCreateInfo& info);
// Destroys the window, its owned windows and its children: each gets the
// destroy message (the window before its children) while it is still alive;
// then its handle is dead. False for a dead handle.
bool DestroyWindowRecord(WindowHandle window);
bool IsWindowAlive(WindowHandle window);
int CountLiveWindows();

// --- procedures and per-window values ------------------------------------------------
// Replaces the procedure and returns the old one (null for a dead handle);
// a subclass calls the old one through CallWindowProcedure.
WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure);
WindowProcedure GetWindowProcedure(WindowHandle window);
intptr_t CallWindowProcedure(WindowProcedure procedure, WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam);
// What a procedure does with the messages it does not handle itself.
intptr_t DefaultWindowProcedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

intptr_t GetWindowUserData(WindowHandle window);
intptr_t SetWindowUserData(WindowHandle window, intptr_t value);        // returns the old value
intptr_t GetWindowExtra(WindowHandle window, int slot);                 // 0 for a bad slot
intptr_t SetWindowExtra(WindowHandle window, int slot, intptr_t value); // returns the old value
int GetWindowId(WindowHandle window);
uint32_t GetWindowStyle(WindowHandle window);
uint32_t SetWindowStyle(WindowHandle window, uint32_t style);  // the child bit cannot change; returns old
uint32_t GetWindowExStyle(WindowHandle window);
uint32_t SetWindowExStyle(WindowHandle window, uint32_t exStyle);
// The class name, cut to the buffer (0 characters for a dead handle).
size_t GetWindowClassName(WindowHandle window, char16_t* buf, size_t cap);

// --- text --------------------------------------------------------------------------------
// Setting the text repaints the window (and the top strip for the active
// window).
bool SetWindowTextValue(WindowHandle window, std::u16string_view text);
// Copies the text cut to the buffer and returns the characters written.
size_t GetWindowTextValue(WindowHandle window, char16_t* buf, size_t cap);
std::u16string_view WindowTextView(WindowHandle window);  // valid until the text changes
size_t GetWindowTextLength(WindowHandle window);

// --- the tree ---------------------------------------------------------------------------
WindowHandle GetParentWindow(WindowHandle window);  // 0 for a top-level window
WindowHandle GetOwnerWindow(WindowHandle window);   // 0 for a child or an unowned window
WindowHandle GetTopLevelWindow(WindowHandle window);
bool IsChildWindow(WindowHandle window);
// True when `window` lies anywhere below `ancestor` (children, not owners).
bool IsDescendantOf(WindowHandle window, WindowHandle ancestor);
// The children (or, for 0, the top-level windows) from top to bottom of the
// z-order; returns the number found (at most cap are stored).
int ListChildWindows(WindowHandle parent, WindowHandle* out, int cap);
// Children in creation order (the order of a dialog's controls).
int ListChildWindowsInCreationOrder(WindowHandle parent, WindowHandle* out, int cap);
WindowHandle FindChildById(WindowHandle parent, int id);
// A live top-level window of that class and title (either may be empty to
// match any), or 0.
WindowHandle FindTopLevelWindow(std::u16string_view className, std::u16string_view title);

// The program's main window: its first live top-level window without an owner.
WindowHandle FindProgramMainWindow();

// --- geometry ---------------------------------------------------------------------------
// Rectangle in screen coordinates.
Rect GetWindowScreenRect(WindowHandle window);
// Rectangle in the parent's client coordinates (screen for a top-level).
Rect GetWindowFrame(WindowHandle window);
Rect GetClientRect(WindowHandle window);  // (0, 0, width, height)
// Moves and sizes; sends the size message when the size changed and
// repaints what the move uncovered and the window itself when repaint is set.
bool MoveWindowRecord(WindowHandle window, int x, int y, int width, int height, bool repaint = true);
Point ClientToScreen(WindowHandle window, Point p);
Point ScreenToClient(WindowHandle window, Point p);
// The child of `parent` whose rectangle holds the client point, topmost
// first; the parent itself when none does; 0 outside the parent. Hidden
// children are skipped, and disabled ones too when skipDisabled is set.
WindowHandle ChildAtPoint(WindowHandle parent, Point clientPoint, bool skipDisabled = false);
// The window that takes the pen at a screen point: the topmost visible
// top-level window there, then its deepest visible and enabled child. 0
// when the point holds no window or that top-level window is disabled.
WindowHandle WindowAtScreenPoint(Point screenPoint);

// --- visibility, order and enabled state ------------------------------------------------
// Shows or hides; returns whether it was visible before. Showing a
// top-level window raises it.
bool ShowWindowRecord(WindowHandle window, bool show);
bool IsWindowVisible(WindowHandle window);  // it and every ancestor shown
bool IsWindowShown(WindowHandle window);    // its own flag only
// Raises among its siblings; a top-level window comes above everything but
// the windows it owns, which are raised with it.
bool BringWindowToTop(WindowHandle window);
// Enables or disables input; returns whether it was disabled before. A
// disabled window (or one below a disabled ancestor) gets no pen or key
// input; disabling the window that holds the focus or the capture takes them
// away.
bool EnableWindowInput(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);  // it and every ancestor enabled

// --- capture, focus, activation ---------------------------------------------------------
// All pen input goes to the capture window until it is released; it does
// not change the activation (a tap without capture activates the top-level
// window it lands on).
WindowHandle SetPenCapture(WindowHandle window);  // returns the previous one
void ReleasePenCapture();
WindowHandle GetPenCapture();
// Key input goes to the focus window (with none, to the active window, then
// to the capture window). Sends the kill-focus message (wParam
// the new window) and then the set-focus message (wParam the old one);
// activates the window's top-level window first when it is not active.
WindowHandle SetFocusWindow(WindowHandle window);  // returns the previous one
WindowHandle GetFocusWindow();
// Activates a top-level window (a child's top-level window is taken):
// the old one gets the activate message with wParam 0 and lParam the new
// one, then the new one gets wParam 1 and lParam the old one; the new one is
// raised. Returns the previously active window.
WindowHandle SetActiveWindow(WindowHandle window);
WindowHandle GetActiveWindow();
// The window (the top-level window itself or one of its children) that held
// the focus when the top-level window last lost the activation; kNoWindow
// when none did or it is gone. Taking it forgets it.
WindowHandle TakeFocusLeftBehind(WindowHandle topLevel);
// The active window while the program has the system's focus, else 0.
WindowHandle GetForegroundWindow();
// Activates and raises the window and asks the backend to bring the
// program's window to the front.
bool SetForegroundWindow(WindowHandle window);
// The program's window gained (true) or lost the system focus: the active
// window gets the activate message (lParam 0: the other window is not ours).
void SetApplicationFocus(bool focused);
bool HasApplicationFocus();

// --- painting ---------------------------------------------------------------------------
// Adds a client rectangle (null: the whole client area) to the update region
// (kept as its bounding rectangle); erase asks for the erase-background
// message at the next begin-paint.
bool InvalidateWindowRect(WindowHandle window, const Rect* rect, bool erase);
bool ValidateWindowRect(WindowHandle window, const Rect* rect);
// The update rectangle (empty when there is nothing to paint).
Rect GetUpdateRect(WindowHandle window);
// Sends the paint message at once when the update region is not empty.
bool UpdateWindowNow(WindowHandle window);

struct PaintInfo {
  DrawContext* Context = nullptr;
  Rect PaintRect;      // client coordinates
  bool EraseNeeded = false;  // the erase-background message returned 0
};
// Starts painting: a drawing context on the window clipped to its update
// rectangle; sends the erase-background message first when an erase was
// asked for; validates the window. Null for a dead handle.
DrawContext* BeginWindowPaint(WindowHandle window, PaintInfo* paint);
void EndWindowPaint(WindowHandle window, PaintInfo* paint);
// A drawing context on the window's client area (clipped to the window and
// its ancestors), for drawing outside the paint message; give it back with
// ReleaseWindowContext. Null for a dead or zero-sized window.
DrawContext* GetWindowContext(WindowHandle window);
void ReleaseWindowContext(WindowHandle window, DrawContext* dc);

// Moves the pixels of a client rectangle (null: the whole client area) by
// (dx, dy) and invalidates, with erase, the part left uncovered; the window's
// children do not move.
bool ScrollWindowArea(WindowHandle window, int dx, int dy, const Rect* area);

// --- start and stop ---------------------------------------------------------------------
// Destroys every window, forgets classes, timers, hot keys and queued
// messages, and clears the quit flag: a clean window system (tests, exit).
void ResetWindowSystem();
