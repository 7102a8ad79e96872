// Tracking a popup menu on the screen (platform/menu.h): a top-level popup
// window that holds the pen while it is open, draws the items, follows the
// pen and the direction keys, and ends with the chosen command or nothing.
#include <algorithm>
#include <vector>

#include "platform/control.h"
#include "platform/control_draw.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/screen.h"

namespace {

constexpr std::u16string_view kPopupClass = u"MenuPopup";
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 7;
constexpr int kCheckColumn = 16;

// The state of one open popup. It lives on the stack of TrackPopupMenu, whose loop runs until Done
// is set; the window procedure and the key handler change it meanwhile. Chosen stays 0 when the
// popup is dismissed.
struct TrackState {
  MenuHandle Menu = kNoMenu;
  WindowHandle Window = kNoWindow;
  std::vector<Rect> Items;  // client rectangles, one per item
  // Position of the highlighted item, -1 for none. Under the pen it may rest on a separator or a
  // greyed item, which Paint leaves unlit and Choose refuses.
  int Hot = -1;
  bool PenInside = false;
  bool Done = false;
  uint32_t Chosen = 0;
};
// The innermost popup being tracked. A nested call saves the outer pointer in a local and puts it
// back before it returns, since this one points into its own stack frame.
TrackState* Tracking = nullptr;

// A missing item gives kMenuItemNotFound, which must be ruled out before the bits are tested,
// because -1 has all of them set.
bool Selectable(MenuHandle menu, int i) {
  int flags = GetMenuItemFlags(menu, static_cast<uint32_t>(i), ByPosition);
  return flags >= 0 && !(flags & (MenuSeparator | MenuGreyed));
}

int ItemAt(const TrackState& t, Point p) {
  for (size_t i = 0; i < t.Items.size(); ++i)
    if (PointInRect(t.Items[i], p.X, p.Y)) return static_cast<int>(i);
  return -1;
}

void Choose(TrackState& t, int i);

void Paint(WindowHandle w) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc || !Tracking) {
    EndWindowPaint(w, &paint);
    return;
  }
  TrackState& t = *Tracking;
  Rect all = GetClientRect(w);
  FillRectangleColour(dc, all, GetSystemColour(SysMenu));
  FrameRectangle(dc, all, GetSystemColourBrush(SysWindowFrame));
  Font* font = DefaultControlFont();
  // The rows were measured when the popup opened, while flags and text are read from the menu at
  // each paint, so a check mark changed meanwhile shows at the next repaint.
  for (size_t i = 0; i < t.Items.size(); ++i) {
    Rect r = t.Items[i];
    int flags = GetMenuItemFlags(t.Menu, static_cast<uint32_t>(i), ByPosition);
    if (flags & MenuSeparator) {
      int y = (r.Top + r.Bottom) / 2;
      FillRectangleColour(dc, Rect{r.Left + 2, y, r.Right - 2, y + 1}, GetSystemColour(SysButtonShadow));
      continue;
    }
    bool hot = static_cast<int>(i) == t.Hot && !(flags & MenuGreyed);
    if (hot) FillRectangleColour(dc, r, GetSystemColour(SysHighlight));
    ColourRef ink = GetSystemColour(flags & MenuGreyed ? SysGreyText : hot ? SysHighlightText : SysMenuText);
    if (flags & MenuChecked) {
      Rect tick{r.Left + 3, r.Top + 5, r.Left + 13, r.Top + 15};
      FillRectangleColour(dc, Rect{tick.Left, tick.Top + 4, tick.Left + 2, tick.Top + 8}, ink);
      for (int k = 0; k < 7; ++k)
        FillRectangleColour(dc, Rect{tick.Left + 2 + k, tick.Top + 6 - k, tick.Left + 3 + k, tick.Top + 9 - k}, ink);
    }
    Rect text{r.Left + kCheckColumn + 2, r.Top, r.Right - 12, r.Bottom};
    DrawControlText(dc, font, GetMenuItemText(t.Menu, static_cast<uint32_t>(i), ByPosition), text,
                    TextLeft | TextVCentre | TextSingleLine, ink);
    if (flags & MenuPopup) DrawArrow(dc, Rect{r.Right - 12, r.Top, r.Right - 2, r.Bottom}, ArrowRight, ink);
  }
  EndWindowPaint(w, &paint);
}

void SetHot(TrackState& t, int i) {
  if (t.Hot == i) return;
  t.Hot = i;
  InvalidateWindowRect(t.Window, nullptr, false);
}

// Takes item i as the result, or opens its submenu. Separators, greyed items and -1 are ignored
// and leave the popup open.
void Choose(TrackState& t, int i) {
  if (i < 0 || !Selectable(t.Menu, i)) return;
  int flags = GetMenuItemFlags(t.Menu, static_cast<uint32_t>(i), ByPosition);
  if (flags & MenuPopup) {
    Point corner = ClientToScreen(t.Window, Point{t.Items[static_cast<size_t>(i)].Right, t.Items[static_cast<size_t>(i)].Top});
    // The submenu runs its own loop inside this call and takes over Tracking and the pen capture;
    // both must come back to this popup before its own loop goes on.
    TrackState* outer = Tracking;
    // TrackReturnCommand keeps the nested call from posting the command, which is handed outward
    // level by level and left to the outermost call to post or return.
    uint32_t chosen = TrackPopupMenu(GetSubMenu(t.Menu, i), TrackReturnCommand, corner.X, corner.Y, kNoWindow);
    Tracking = outer;
    SetPenCapture(t.Window);
    if (chosen != 0) {
      t.Chosen = chosen;
      t.Done = true;
    }
    return;
  }
  t.Chosen = MenuItemId(t.Menu, i);
  t.Done = true;
}

// Moves the highlight to the next item that can be chosen, wrapping round at the ends; when there
// is none it stays where it is.
void Step(TrackState& t, int direction) {
  int n = static_cast<int>(t.Items.size());
  for (int k = 1; k <= n; ++k) {
    // With no highlight, down starts from -1 and up from 0, so among 5 items the first try is 0 or
    // (0 - 1 + 10) % 5 = 4. Adding n * 2 keeps the left side of % from going negative.
    int i = ((t.Hot < 0 ? (direction > 0 ? -1 : 0) : t.Hot) + direction * k + n * 2) % n;
    if (Selectable(t.Menu, i)) {
      SetHot(t, i);
      return;
    }
  }
}

intptr_t PopupProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  TrackState* t = Tracking && Tracking->Window == w ? Tracking : nullptr;
  if (!t) return message == MsgPaint ? (Paint(w), 0) : DefaultWindowProcedure(w, message, wParam, lParam);
  Point p{ParamX(lParam), ParamY(lParam)};
  switch (message) {
    case MsgPaint:
      Paint(w);
      return 0;
    case MsgPenDown:
      if (!PointInRect(GetClientRect(w), p.X, p.Y)) {
        t->Done = true;  // a tap outside dismisses the popup
        return 0;
      }
      t->PenInside = true;
      SetHot(*t, ItemAt(*t, p));
      return 0;
    case MsgPenMove:
      if (t->PenInside) SetHot(*t, ItemAt(*t, p));
      return 0;
    case MsgPenUp:
      if (t->PenInside && PointInRect(GetClientRect(w), p.X, p.Y)) Choose(*t, ItemAt(*t, p));
      t->PenInside = false;
      return 0;
    case MsgCancelMode:
      t->Done = true;
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}

// Keys go to the popup whatever window holds the focus.
bool HandleTrackingKey(TrackState& t, const Message& m) {
  // Releases and characters are swallowed as well, or the focused window would receive the tail of
  // a key press that the popup used.
  if (m.Code == MsgKeyUp || m.Code == MsgCharacter) return true;
  if (m.Code != MsgKeyDown) return false;
  switch (m.WParam) {
    case KeyUp: Step(t, -1); break;
    case KeyDown: Step(t, 1); break;
    case KeyEnter:
    case KeyAction: Choose(t, t.Hot); break;
    case KeyEscape:
    case KeyLeft: t.Done = true; break;
    default: break;
  }
  return true;
}

void EnsurePopupClass() {
  if (IsWindowClassRegistered(kPopupClass)) return;
  RegisterWindowClass(WindowClassInfo{kPopupClass, PopupProcedure, kNoBackground});
}

}  // namespace

uint32_t TrackPopupMenu(MenuHandle menu, uint32_t flags, int x, int y, WindowHandle owner) {
  int count = MenuItemCount(menu);
  if (count <= 0) return 0;
  EnsurePopupClass();
  TrackState t;
  t.Menu = menu;
  Font* font = DefaultControlFont();
  // One pixel at the top and one at the bottom are kept for the frame. Item, separator, item gives
  // rows starting at 1, 21 and 28 and a height of 48 + 1 = 49.
  int width = 80, height = 1;
  for (int i = 0; i < count; ++i) {
    int f = GetMenuItemFlags(menu, static_cast<uint32_t>(i), ByPosition);
    int h = (f & MenuSeparator) ? kSeparatorHeight : kItemHeight;
    t.Items.push_back(Rect{1, height, 0, height + h});
    height += h;
    if (!(f & MenuSeparator))
      width = std::max(width, ControlTextWidth(font, GetMenuItemText(menu, static_cast<uint32_t>(i), ByPosition)) +
                                  kCheckColumn + 20);
  }
  // Capping the size first keeps the upper bounds of the clamps below from dropping under 0, which
  // std::clamp does not allow.
  width = std::min(width, kScreenWidth);
  height = std::min(height + 1, kScreenHeight);
  for (Rect& r : t.Items) r.Right = width - 1;
  int left = (flags & TrackRightAlign) ? x - width : x;
  int top = (flags & TrackBottomAlign) ? y - height : y;
  left = std::clamp(left, 0, kScreenWidth - width);
  top = std::clamp(top, 0, kScreenHeight - height);

  TrackState* outer = Tracking;
  Tracking = &t;
  WindowCreateInfo info;
  info.ClassName = kPopupClass;
  info.Style = StyleVisible;
  info.X = left, info.Y = top, info.Width = width, info.Height = height;
  info.Parent = owner;
  t.Window = CreateWindowRecord(info);
  if (t.Window == kNoWindow) {
    Tracking = outer;
    return 0;
  }
  BringWindowToTop(t.Window);
  WindowHandle oldCapture = SetPenCapture(t.Window);
  while (!t.Done && !IsQuitPending() && IsWindowAlive(t.Window)) {
    Message m;
    if (TakeMessage(&m)) {
      if (!HandleTrackingKey(t, m)) DispatchMessageRecord(m);
      continue;
    }
    if (!WaitInModalLoop()) break;
  }
  // Restored before the window is destroyed, so that messages caused by the destruction no longer
  // reach t.
  Tracking = outer;
  if (GetPenCapture() == t.Window) ReleasePenCapture();
  // The earlier capture is given back only when an outer popup is waiting; otherwise it stays
  // released after the menu closes.
  if (oldCapture != kNoWindow && IsWindowAlive(oldCapture) && outer) SetPenCapture(oldCapture);
  DestroyWindowRecord(t.Window);
  // An item whose command id is 0 cannot be told from a dismissal, so it sends nothing.
  if (t.Chosen != 0 && !(flags & TrackReturnCommand) && IsWindowAlive(owner))
    PostWindowMessage(owner, MsgCommand, MakeParam(t.Chosen, 0), 0);
  return t.Chosen;
}

WindowHandle TrackedPopupWindow() { return Tracking ? Tracking->Window : kNoWindow; }

Rect TrackedPopupItemRect(int position) {
  if (!Tracking || position < 0 || static_cast<size_t>(position) >= Tracking->Items.size()) return Rect{};
  Rect r = Tracking->Items[static_cast<size_t>(position)];
  Rect frame = GetWindowScreenRect(Tracking->Window);
  return OffsetRect(r, frame.Left, frame.Top);
}
