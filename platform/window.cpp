// The window table: creation, destruction, procedures, the tree, geometry,
// visibility, z-order and the input state (capture, focus, activation).
#include "platform/window.h"

#include <algorithm>
#include <utility>

#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/window_internal.h"

WindowSystemState WindowSystem;

namespace {

// A handle is the slot index in the low bits and the creation serial above
// them; serials only grow, so no handle comes back within a run.
constexpr uint32_t kSlotBits = 10;
static_assert((1 << kSlotBits) == kMaxWindows);
constexpr uint32_t kMaxSerial = (1u << (32 - kSlotBits)) - 1;

int SlotOf(WindowHandle h) { return static_cast<int>(h & (kMaxWindows - 1)); }

int FindClass(std::u16string_view name) {
  for (int i = 0; i < kMaxWindowClasses; ++i) {
    const WindowClassRecord& c = WindowSystem.Classes[i];
    if (c.Used && TextEqualNoCase(TextView(c.Name), name)) return i;
  }
  return -1;
}

void FreeRecord(WindowRecord* w) {
  int slot = SlotOf(w->Handle);
  if (WindowSystem.Slots[slot] == w) WindowSystem.Slots[slot] = nullptr;
  delete w;
}

// Every live record below `parent` (0: the top-level windows), any order.
template <class F>
void ForEachChild(WindowHandle parent, F f) {
  for (WindowRecord* w : WindowSystem.Slots) {
    if (!w || w->Dead) continue;
    bool child = (w->Style & StyleChild) != 0;
    if (parent == kNoWindow ? !child : child && w->Parent == parent) f(w);
  }
}

int CollectChildren(WindowHandle parent, WindowRecord** out, int cap) {
  int n = 0;
  ForEachChild(parent, [&](WindowRecord* w) {
    if (n < cap) out[n++] = w;
  });
  return n;
}

bool ShownFlag(const WindowRecord* w) { return (w->Style & StyleVisible) != 0; }
bool EnabledFlag(const WindowRecord* w) { return (w->Style & StyleDisabled) == 0; }

WindowRecord* TopLevelOf(WindowRecord* w) {
  while (w && (w->Style & StyleChild)) w = FindWindowRecord(w->Parent);
  return w;
}

// True when the test holds for the window and every parent up to its
// top-level window (false for a chain broken by a destroyed parent).
bool WholeChain(const WindowRecord* w, bool (*test)(const WindowRecord*)) {
  while (w) {
    if (!test(w)) return false;
    if (!(w->Style & StyleChild)) return true;
    w = FindWindowRecord(w->Parent);
  }
  return false;
}

bool ChainVisible(const WindowRecord* w) { return WholeChain(w, ShownFlag); }
bool ChainEnabled(const WindowRecord* w) { return WholeChain(w, EnabledFlag); }

Point ClientOrigin(const WindowRecord* w) {
  Point p{w->Frame.Left, w->Frame.Top};
  while (w->Style & StyleChild) {
    w = FindWindowRecord(w->Parent);
    if (!w) break;
    p.X += w->Frame.Left;
    p.Y += w->Frame.Top;
  }
  return p;
}

// True when `w` or one of its ancestors is `ancestor`.
bool WithinTree(const WindowRecord* w, WindowHandle ancestor) {
  while (w) {
    if (w->Handle == ancestor) return true;
    if (!(w->Style & StyleChild)) return false;
    w = FindWindowRecord(w->Parent);
  }
  return false;
}

void RaiseOwned(WindowHandle owner) {
  // Owned windows keep their order among themselves and go above the owner.
  WindowRecord* owned[kMaxWindows];
  int n = 0;
  ForEachChild(kNoWindow, [&](WindowRecord* w) {
    if (w->Owner == owner) owned[n++] = w;
  });
  std::sort(owned, owned + n, [](WindowRecord* a, WindowRecord* b) { return a->ZOrder < b->ZOrder; });
  for (int i = 0; i < n; ++i) {
    owned[i]->ZOrder = WindowSystem.NextZOrder++;
    RaiseOwned(owned[i]->Handle);
  }
}

void RaiseRecord(WindowRecord* w) {
  w->ZOrder = WindowSystem.NextZOrder++;
  if (!(w->Style & StyleChild)) {
    RaiseOwned(w->Handle);
  } else {
    InvalidateWindowRect(w->Handle, nullptr, true);
  }
  MarkScreenChanged();
}

// The visible, enabled top-level window to activate when `leaving` goes:
// its owner when it can be, else the highest other one.
WindowHandle NextActiveAfter(WindowHandle leaving) {
  WindowRecord* w = FindWindowRecord(leaving);
  if (w) {
    WindowRecord* owner = FindWindowRecord(w->Owner);
    if (owner && !owner->DestroyStarted && ShownFlag(owner) && EnabledFlag(owner)) return owner->Handle;
  }
  WindowRecord* best = nullptr;
  ForEachChild(kNoWindow, [&](WindowRecord* c) {
    if (c->Handle == leaving || c->DestroyStarted || !ShownFlag(c) || !EnabledFlag(c)) return;
    if (w && c->Owner == leaving) return;
    if (!best || c->ZOrder > best->ZOrder) best = c;
  });
  return best ? best->Handle : kNoWindow;
}

// Takes focus, capture and activation away from a window tree that is
// going away (hidden, disabled or destroyed).
void LeaveInputState(WindowRecord* w, bool deactivate) {
  if (WindowSystem.Capture != kNoWindow && WithinTree(FindWindowRecord(WindowSystem.Capture), w->Handle)) {
    WindowSystem.Capture = kNoWindow;
  }
  if (WindowSystem.Focus != kNoWindow && WithinTree(FindWindowRecord(WindowSystem.Focus), w->Handle)) {
    WindowHandle old = WindowSystem.Focus;
    WindowSystem.Focus = kNoWindow;
    SendWindowMessage(old, MsgKillFocus, 0, 0);
  }
  if (deactivate && !(w->Style & StyleChild) && WindowSystem.Active == w->Handle) {
    WindowHandle next = NextActiveAfter(w->Handle);
    if (next != kNoWindow) {
      SetActiveWindow(next);
    } else {
      WindowSystem.Active = kNoWindow;
      SendWindowMessage(w->Handle, MsgActivate, 0, 0);
    }
  }
}

void DestroyTree(WindowRecord* w);

void DestroyOwned(WindowHandle owner) {
  WindowHandle owned[kMaxWindows];
  int n = 0;
  ForEachChild(kNoWindow, [&](WindowRecord* c) {
    if (c->Owner == owner) owned[n++] = c->Handle;
  });
  for (int i = 0; i < n; ++i) DestroyWindowRecord(owned[i]);
}

void DestroyTree(WindowRecord* w) {
  WindowHandle h = w->Handle;
  w->DestroyStarted = true;
  if (!(w->Style & StyleChild)) DestroyOwned(h);
  if (ShownFlag(w)) {
    if (w->Style & StyleChild) InvalidateParentArea(w);
    MarkScreenChanged();
  }
  LeaveInputState(w, true);
  SendWindowMessage(h, MsgDestroy, 0, 0);
  WindowHandle children[kMaxWindows];
  int n = 0;
  ForEachChild(h, [&](WindowRecord* c) { children[n++] = c->Handle; });
  for (int i = 0; i < n; ++i) {
    WindowRecord* c = FindWindowRecord(children[i]);
    if (c && !c->DestroyStarted) DestroyTree(c);
  }
  // The record may have been freed by nobody: only the dispatcher frees a
  // dead record, and it is not dead yet.
  w = FindWindowRecord(h);
  if (!w) return;
  PurgeWindowTimers(h);
  PurgeWindowHotKeys(h);
  DropWindowPaint(w);
  if (WindowSystem.Focus == h) WindowSystem.Focus = kNoWindow;
  if (WindowSystem.Capture == h) WindowSystem.Capture = kNoWindow;
  if (WindowSystem.Active == h) WindowSystem.Active = kNoWindow;
  w->Dead = true;
  DropWindowLayer(w);
  if (w->DispatchDepth == 0) FreeRecord(w);
}

}  // namespace

// --- records --------------------------------------------------------------------------------

WindowRecord* FindWindowRecord(WindowHandle h) {
  if (h == kNoWindow) return nullptr;
  WindowRecord* w = WindowSystem.Slots[SlotOf(h)];
  return w && w->Handle == h && !w->Dead ? w : nullptr;
}

intptr_t CallProcedureGuarded(WindowHandle h, WindowProcedure proc, uint32_t message, uintptr_t wParam,
                              intptr_t lParam) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w || !proc) return 0;
  ++w->DispatchDepth;
  intptr_t result = proc(h, message, wParam, lParam);
  // A dead record is kept while a call on it is under way, so w is valid.
  if (--w->DispatchDepth == 0 && w->Dead) FreeRecord(w);
  return result;
}

Rect VisibleScreenRect(const WindowRecord* w) {
  if (!ChainVisible(w)) return Rect{};
  Point o = ClientOrigin(w);
  Rect r = MakeRect(o.X, o.Y, RectWidth(w->Frame), RectHeight(w->Frame));
  const WindowRecord* p = w;
  while (p->Style & StyleChild) {
    p = FindWindowRecord(p->Parent);
    if (!p) return Rect{};
    Point po = ClientOrigin(p);
    r = IntersectRect(r, MakeRect(po.X, po.Y, RectWidth(p->Frame), RectHeight(p->Frame)));
  }
  return r;
}

bool WindowLayerPlace(const WindowRecord* w, WindowRecord** top, Rect* area, Rect* visible) {
  WindowRecord* t = TopLevelOf(const_cast<WindowRecord*>(w));
  if (!t) return false;
  EnsureWindowLayer(t);
  if (!t->Layer) return false;
  Point o = ClientOrigin(w);
  Point to{t->Frame.Left, t->Frame.Top};
  *area = MakeRect(o.X - to.X, o.Y - to.Y, RectWidth(w->Frame), RectHeight(w->Frame));
  Rect v = *area;
  const WindowRecord* p = w;
  while (p->Style & StyleChild) {
    p = FindWindowRecord(p->Parent);
    if (!p) return false;
    Point po = ClientOrigin(p);
    v = IntersectRect(v, MakeRect(po.X - to.X, po.Y - to.Y, RectWidth(p->Frame), RectHeight(p->Frame)));
  }
  *visible = v;
  *top = t;
  return true;
}

// --- classes ----------------------------------------------------------------------------------

bool RegisterWindowClass(const WindowClassInfo& info) {
  if (info.Name.empty() || info.Name.size() >= kMaxClassName || !info.Procedure) return false;
  int i = FindClass(info.Name);
  if (i < 0) {
    for (int k = 0; k < kMaxWindowClasses && i < 0; ++k) {
      if (!WindowSystem.Classes[k].Used) i = k;
    }
  }
  if (i < 0) return false;
  WindowClassRecord& c = WindowSystem.Classes[i];
  c.Used = true;
  TextCopy(c.Name, info.Name);
  c.Procedure = info.Procedure;
  c.Background = info.Background;
  return true;
}

bool IsWindowClassRegistered(std::u16string_view name) { return FindClass(name) >= 0; }

// --- creation and destruction -----------------------------------------------------------------

WindowHandle CreateWindowRecord(const WindowCreateInfo& info) {
  int cls = FindClass(info.ClassName);
  if (cls < 0) return kNoWindow;
  bool child = (info.Style & StyleChild) != 0;
  WindowRecord* parent = FindWindowRecord(info.Parent);
  if (child && !parent) return kNoWindow;
  if (parent && parent->DestroyStarted) return kNoWindow;
  if (WindowSystem.NextSerial > kMaxSerial) return kNoWindow;
  int slot = -1;
  for (int i = 1; i < kMaxWindows && slot < 0; ++i) {
    if (!WindowSystem.Slots[i]) slot = i;
  }
  if (slot < 0) return kNoWindow;

  auto* w = new WindowRecord;
  w->Serial = WindowSystem.NextSerial++;
  w->Handle = (w->Serial << kSlotBits) | static_cast<uint32_t>(slot);
  w->ClassIndex = cls;
  w->Procedure = WindowSystem.Classes[cls].Procedure;
  w->Text.assign(info.Text);
  w->Style = info.Style & ~StyleVisible;
  w->ExStyle = info.ExStyle;
  if (child) {
    w->Parent = parent->Handle;
  } else if (parent) {
    w->Owner = TopLevelOf(parent) ? TopLevelOf(parent)->Handle : kNoWindow;
  }
  w->Id = info.Id;
  int x = info.X, y = info.Y, width = info.Width, height = info.Height;
  if (x == kDefaultPlace || y == kDefaultPlace) {
    x = 0;
    y = child ? 0 : kTopStripHeight;
  }
  if (width == kDefaultPlace || height == kDefaultPlace) {
    width = child ? 0 : kScreenWidth;
    height = child ? 0 : kScreenHeight - kTopStripHeight;
  }
  w->Frame = MakeRect(x, y, std::max(width, 0), std::max(height, 0));
  w->ZOrder = WindowSystem.NextZOrder++;
  WindowSystem.Slots[slot] = w;
  WindowHandle h = w->Handle;

  WindowCreateInfo sent = info;
  if (CallProcedureGuarded(h, w->Procedure, MsgCreate, 0, reinterpret_cast<intptr_t>(&sent)) == -1) {
    DestroyWindowRecord(h);
    return kNoWindow;
  }
  w = FindWindowRecord(h);
  if (!w) return kNoWindow;  // destroyed itself while being created
  SendWindowMessage(h, MsgSize, 0, MakeParam(RectWidth(w->Frame), RectHeight(w->Frame)));
  if (!child && w->Owner != kNoWindow) RaiseOwned(w->Owner);
  if (info.Style & StyleVisible) ShowWindowRecord(h, true);
  return FindWindowRecord(h) ? h : kNoWindow;
}

bool DestroyWindowRecord(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  if (w->DestroyStarted) return true;
  DestroyTree(w);
  return true;
}

bool IsWindowAlive(WindowHandle h) { return FindWindowRecord(h) != nullptr; }

int CountLiveWindows() {
  int n = 0;
  for (WindowRecord* w : WindowSystem.Slots) n += (w && !w->Dead) ? 1 : 0;
  return n;
}

// --- procedures and values --------------------------------------------------------------------

WindowProcedure SetWindowProcedure(WindowHandle h, WindowProcedure procedure) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w || !procedure) return nullptr;
  WindowProcedure old = w->Procedure;
  w->Procedure = procedure;
  return old;
}

WindowProcedure GetWindowProcedure(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->Procedure : nullptr;
}

intptr_t CallWindowProcedure(WindowProcedure procedure, WindowHandle h, uint32_t message, uintptr_t wParam,
                             intptr_t lParam) {
  return CallProcedureGuarded(h, procedure, message, wParam, lParam);
}

intptr_t GetWindowUserData(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->UserData : 0;
}

intptr_t SetWindowUserData(WindowHandle h, intptr_t value) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return 0;
  return std::exchange(w->UserData, value);
}

intptr_t GetWindowExtra(WindowHandle h, int slot) {
  WindowRecord* w = FindWindowRecord(h);
  return w && slot >= 0 && slot < kWindowExtraSlots ? w->Extra[slot] : 0;
}

intptr_t SetWindowExtra(WindowHandle h, int slot, intptr_t value) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w || slot < 0 || slot >= kWindowExtraSlots) return 0;
  return std::exchange(w->Extra[slot], value);
}

int GetWindowId(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->Id : 0;
}

uint32_t GetWindowStyle(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->Style : 0;
}

uint32_t SetWindowStyle(WindowHandle h, uint32_t style) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return 0;
  uint32_t old = w->Style;
  // The child bit, the shown flag and the enabled flag change only through
  // their own calls, which keep focus, capture and painting right.
  constexpr uint32_t kFixed = StyleChild | StyleVisible | StyleDisabled;
  w->Style = (style & ~kFixed) | (old & kFixed);
  return old;
}

uint32_t GetWindowExStyle(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->ExStyle : 0;
}

uint32_t SetWindowExStyle(WindowHandle h, uint32_t exStyle) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return 0;
  return std::exchange(w->ExStyle, exStyle);
}

size_t GetWindowClassName(WindowHandle h, char16_t* buf, size_t cap) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return TextCopy(buf, cap, u"");
  return TextCopy(buf, cap, TextView(WindowSystem.Classes[w->ClassIndex].Name));
}

// --- text -------------------------------------------------------------------------------------

bool SetWindowTextValue(WindowHandle h, std::u16string_view text) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  w->Text.assign(text);
  InvalidateWindowRect(h, nullptr, true);
  if (h == WindowSystem.Active) MarkScreenChanged();
  return true;
}

size_t GetWindowTextValue(WindowHandle h, char16_t* buf, size_t cap) {
  WindowRecord* w = FindWindowRecord(h);
  return TextCopy(buf, cap, w ? std::u16string_view(w->Text) : std::u16string_view());
}

std::u16string_view WindowTextView(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? std::u16string_view(w->Text) : std::u16string_view();
}

size_t GetWindowTextLength(WindowHandle h) { return WindowTextView(h).size(); }

// --- the tree ----------------------------------------------------------------------------------

WindowHandle GetParentWindow(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->Parent : kNoWindow;
}

WindowHandle GetOwnerWindow(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->Owner : kNoWindow;
}

WindowHandle GetTopLevelWindow(WindowHandle h) {
  WindowRecord* t = TopLevelOf(FindWindowRecord(h));
  return t ? t->Handle : kNoWindow;
}

bool IsChildWindow(WindowHandle h) { return (GetWindowStyle(h) & StyleChild) != 0; }

bool IsDescendantOf(WindowHandle h, WindowHandle ancestor) {
  WindowRecord* w = FindWindowRecord(h);
  return w && h != ancestor && ancestor != kNoWindow && WithinTree(w, ancestor);
}

int ListChildWindows(WindowHandle parent, WindowHandle* out, int cap) {
  if (parent != kNoWindow && !FindWindowRecord(parent)) return 0;
  WindowRecord* list[kMaxWindows];
  int n = CollectChildren(parent, list, kMaxWindows);
  std::sort(list, list + n, [](WindowRecord* a, WindowRecord* b) { return a->ZOrder > b->ZOrder; });
  for (int i = 0; i < n && i < cap; ++i) out[i] = list[i]->Handle;
  return n;
}

int ListChildWindowsInCreationOrder(WindowHandle parent, WindowHandle* out, int cap) {
  if (parent != kNoWindow && !FindWindowRecord(parent)) return 0;
  WindowRecord* list[kMaxWindows];
  int n = CollectChildren(parent, list, kMaxWindows);
  std::sort(list, list + n, [](WindowRecord* a, WindowRecord* b) { return a->Serial < b->Serial; });
  for (int i = 0; i < n && i < cap; ++i) out[i] = list[i]->Handle;
  return n;
}

WindowHandle FindChildById(WindowHandle parent, int id) {
  if (!FindWindowRecord(parent)) return kNoWindow;
  WindowRecord* found = nullptr;
  ForEachChild(parent, [&](WindowRecord* w) {
    if (w->Id == id && (!found || w->Serial < found->Serial)) found = w;
  });
  return found ? found->Handle : kNoWindow;
}

WindowHandle FindTopLevelWindow(std::u16string_view className, std::u16string_view title) {
  WindowRecord* found = nullptr;
  ForEachChild(kNoWindow, [&](WindowRecord* w) {
    if (w->DestroyStarted) return;
    if (!className.empty() && !TextEqualNoCase(TextView(WindowSystem.Classes[w->ClassIndex].Name), className)) return;
    if (!title.empty() && !TextEqual(w->Text, title)) return;
    if (!found || w->Serial < found->Serial) found = w;
  });
  return found ? found->Handle : kNoWindow;
}

WindowHandle FindProgramMainWindow() {
  WindowRecord* found = nullptr;
  ForEachChild(kNoWindow, [&](WindowRecord* w) {
    if (!w->DestroyStarted && w->Owner == kNoWindow && (!found || w->Serial < found->Serial)) found = w;
  });
  return found ? found->Handle : kNoWindow;
}

// --- geometry ----------------------------------------------------------------------------------

Rect GetWindowScreenRect(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return Rect{};
  Point o = ClientOrigin(w);
  return MakeRect(o.X, o.Y, RectWidth(w->Frame), RectHeight(w->Frame));
}

Rect GetWindowFrame(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? w->Frame : Rect{};
}

Rect GetClientRect(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w ? MakeRect(0, 0, RectWidth(w->Frame), RectHeight(w->Frame)) : Rect{};
}

bool MoveWindowRecord(WindowHandle h, int x, int y, int width, int height, bool repaint) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  width = std::max(width, 0);
  height = std::max(height, 0);
  Rect old = w->Frame;
  Rect now = MakeRect(x, y, width, height);
  if (RectEqual(old, now)) return true;
  bool sized = RectWidth(old) != width || RectHeight(old) != height;
  bool child = (w->Style & StyleChild) != 0;
  if (child && ShownFlag(w)) InvalidateParentArea(w);
  w->Frame = now;
  if (!child && sized) {
    DropWindowLayer(w);  // rebuilt at the new size; its contents must be painted again
    InvalidateWindowRect(h, nullptr, true);
  } else if (repaint || child) {
    InvalidateWindowRect(h, nullptr, true);
  }
  MarkScreenChanged();
  if (sized) SendWindowMessage(h, MsgSize, 0, MakeParam(width, height));
  return true;
}

Point ClientToScreen(WindowHandle h, Point p) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return p;
  Point o = ClientOrigin(w);
  return Point{p.X + o.X, p.Y + o.Y};
}

Point ScreenToClient(WindowHandle h, Point p) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return p;
  Point o = ClientOrigin(w);
  return Point{p.X - o.X, p.Y - o.Y};
}

WindowHandle ChildAtPoint(WindowHandle parent, Point clientPoint, bool skipDisabled) {
  WindowRecord* p = FindWindowRecord(parent);
  if (!p || !PointInRect(GetClientRect(parent), clientPoint.X, clientPoint.Y)) return kNoWindow;
  WindowRecord* best = nullptr;
  ForEachChild(parent, [&](WindowRecord* c) {
    if (!ShownFlag(c) || (skipDisabled && !EnabledFlag(c))) return;
    if (!PointInRect(c->Frame, clientPoint.X, clientPoint.Y)) return;
    if (!best || c->ZOrder > best->ZOrder) best = c;
  });
  return best ? best->Handle : parent;
}

WindowHandle WindowAtScreenPoint(Point sp) {
  WindowRecord* top = nullptr;
  ForEachChild(kNoWindow, [&](WindowRecord* w) {
    if (!ShownFlag(w) || !PointInRect(w->Frame, sp.X, sp.Y)) return;
    if (!top || w->ZOrder > top->ZOrder) top = w;
  });
  if (!top || !EnabledFlag(top)) return kNoWindow;
  WindowHandle h = top->Handle;
  for (;;) {
    Point cp = ScreenToClient(h, sp);
    WindowHandle c = ChildAtPoint(h, cp, true);
    if (c == h || c == kNoWindow) return h;
    h = c;
  }
}

// --- visibility, order, enabled state ----------------------------------------------------------

bool ShowWindowRecord(WindowHandle h, bool show) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  bool was = ShownFlag(w);
  if (was == show) {
    if (show && !(w->Style & StyleChild)) BringWindowToTop(h);
    return was;
  }
  bool child = (w->Style & StyleChild) != 0;
  if (show) {
    w->Style |= StyleVisible;
    if (!child) RaiseRecord(w);
    InvalidateWindowRect(h, nullptr, true);
  } else {
    LeaveInputState(w, true);
    w = FindWindowRecord(h);
    if (!w) return was;
    w->Style &= ~StyleVisible;
    if (child) InvalidateParentArea(w);
  }
  MarkScreenChanged();
  return was;
}

bool IsWindowVisible(WindowHandle h) { return ChainVisible(FindWindowRecord(h)); }
bool IsWindowShown(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  return w && ShownFlag(w);
}

bool BringWindowToTop(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  RaiseRecord(w);
  return true;
}

bool EnableWindowInput(WindowHandle h, bool enable) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return false;
  bool wasDisabled = !EnabledFlag(w);
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->Style &= ~StyleDisabled;
  } else {
    w->Style |= StyleDisabled;
    LeaveInputState(w, false);
    w = FindWindowRecord(h);
    if (!w) return wasDisabled;
  }
  InvalidateWindowRect(h, nullptr, true);
  return wasDisabled;
}

bool IsWindowEnabled(WindowHandle h) { return ChainEnabled(FindWindowRecord(h)); }

// --- capture, focus, activation ------------------------------------------------------------------

WindowHandle SetPenCapture(WindowHandle h) {
  WindowHandle old = WindowSystem.Capture;
  if (FindWindowRecord(h)) WindowSystem.Capture = h;
  return old;
}

void ReleasePenCapture() { WindowSystem.Capture = kNoWindow; }
WindowHandle GetPenCapture() {
  if (!FindWindowRecord(WindowSystem.Capture)) WindowSystem.Capture = kNoWindow;
  return WindowSystem.Capture;
}

WindowHandle SetFocusWindow(WindowHandle h) {
  WindowHandle old = WindowSystem.Focus;
  if (h == kNoWindow) {
    WindowSystem.Focus = kNoWindow;
    if (old != kNoWindow) SendWindowMessage(old, MsgKillFocus, 0, 0);
    return old;
  }
  WindowRecord* w = FindWindowRecord(h);
  if (!w || w->DestroyStarted || !ChainEnabled(w)) return old;
  if (h == old) return old;
  WindowRecord* top = TopLevelOf(w);
  if (top && top->Handle != WindowSystem.Active) SetActiveWindow(top->Handle);
  if (!FindWindowRecord(h)) return old;
  old = WindowSystem.Focus;
  WindowSystem.Focus = h;
  if (old != kNoWindow) SendWindowMessage(old, MsgKillFocus, h, 0);
  // The kill-focus handler may have moved the focus again; then that wins.
  if (WindowSystem.Focus == h) SendWindowMessage(h, MsgSetFocus, old, 0);
  return old;
}

WindowHandle GetFocusWindow() {
  if (!FindWindowRecord(WindowSystem.Focus)) WindowSystem.Focus = kNoWindow;
  return WindowSystem.Focus;
}

WindowHandle SetActiveWindow(WindowHandle h) {
  WindowHandle old = WindowSystem.Active;
  WindowRecord* top = TopLevelOf(FindWindowRecord(h));
  if (!top || top->DestroyStarted) return old;
  if (top->Handle == old) return old;
  WindowHandle now = top->Handle;
  WindowSystem.Active = now;
  RaiseRecord(top);
  if (old != kNoWindow) {
    WindowRecord* o = FindWindowRecord(old);
    if (WindowSystem.Focus != kNoWindow && o && WithinTree(FindWindowRecord(WindowSystem.Focus), old)) {
      WindowHandle f = WindowSystem.Focus;
      o->FocusLeft = f;
      WindowSystem.Focus = kNoWindow;
      SendWindowMessage(f, MsgKillFocus, 0, 0);
    }
    SendWindowMessage(old, MsgActivate, 0, static_cast<intptr_t>(now));
  }
  if (WindowSystem.Active == now) SendWindowMessage(now, MsgActivate, 1, static_cast<intptr_t>(old));
  MarkScreenChanged();
  return old;
}

WindowHandle TakeFocusLeftBehind(WindowHandle h) {
  WindowRecord* w = FindWindowRecord(h);
  if (!w) return kNoWindow;
  const WindowHandle f = w->FocusLeft;
  w->FocusLeft = kNoWindow;
  WindowRecord* r = FindWindowRecord(f);
  return r && !r->DestroyStarted && WithinTree(r, h) ? f : kNoWindow;
}

WindowHandle GetActiveWindow() {
  if (!FindWindowRecord(WindowSystem.Active)) WindowSystem.Active = kNoWindow;
  return WindowSystem.Active;
}

WindowHandle GetForegroundWindow() { return WindowSystem.AppFocused ? GetActiveWindow() : kNoWindow; }

bool SetForegroundWindow(WindowHandle h) {
  WindowRecord* top = TopLevelOf(FindWindowRecord(h));
  if (!top) return false;
  RaiseScreenWindow();
  if (!WindowSystem.AppFocused) SetApplicationFocus(true);
  SetActiveWindow(top->Handle);
  BringWindowToTop(top->Handle);
  return true;
}

void SetApplicationFocus(bool focused) {
  if (WindowSystem.AppFocused == focused) return;
  WindowSystem.AppFocused = focused;
  WindowHandle active = GetActiveWindow();
  if (active != kNoWindow) SendWindowMessage(active, MsgActivate, focused ? 1 : 0, 0);
}

bool HasApplicationFocus() { return WindowSystem.AppFocused; }

// --- default procedure ----------------------------------------------------------------------------

intptr_t SendHelpRequest(WindowHandle h) {
  HelpInfo info;
  info.Window = h;
  info.ControlId = GetWindowId(h);
  info.ScreenPoint = LastPenPoint();
  return SendWindowMessage(h, MsgHelp, 0, RecordParam(&info));
}

intptr_t DefaultWindowProcedure(WindowHandle h, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  (void)lParam;
  switch (message) {
    case MsgClose:
      DestroyWindowRecord(h);
      return 0;
    case MsgSystemCommand:
      if (wParam == SystemCommandClose) SendWindowMessage(h, MsgClose, 0, 0);
      return 0;
    case MsgPaint: {
      PaintInfo paint;
      BeginWindowPaint(h, &paint);
      EndWindowPaint(h, &paint);
      return 0;
    }
    case MsgEraseBackground: {
      WindowRecord* w = FindWindowRecord(h);
      if (!w) return 0;
      uint32_t colour = WindowSystem.Classes[w->ClassIndex].Background;
      if (colour == kNoBackground) return 0;
      return EraseWithColour(reinterpret_cast<DrawContext*>(wParam), GetClientRect(h), colour) ? 1 : 0;
    }
    case MsgKeyDown:
      if (wParam == KeyF1) SendHelpRequest(h);
      return 0;
    case MsgHelp: {
      // Help goes up to the parent until someone answers it.
      WindowHandle parent = GetParentWindow(h);
      return parent != kNoWindow ? SendWindowMessage(parent, MsgHelp, wParam, lParam) : 0;
    }
    default:
      return 0;
  }
}

// --- reset ------------------------------------------------------------------------------------------

void ResetWindowSystem() {
  for (int pass = 0; pass < 2; ++pass) {
    for (WindowRecord* w : WindowSystem.Slots) {
      if (w && !w->Dead && !(w->Style & StyleChild)) DestroyWindowRecord(w->Handle);
    }
  }
  for (WindowRecord*& w : WindowSystem.Slots) {
    if (w) {
      delete w;
      w = nullptr;
    }
  }
  WindowSystem.Classes = {};
  WindowSystem.Capture = WindowSystem.Focus = WindowSystem.Active = kNoWindow;
  WindowSystem.AppFocused = true;
  ResetTimers();
  ResetHotKeys();
  ResetMessageQueue();
  MarkScreenChanged();
}
