// The bottom menu bar (platform/menubar.h): its resource form, the bar
// window with its buttons, and the drop-down popups.
#include "platform/menubar.h"

#include <algorithm>

#include "platform/control_draw.h"
#include "platform/control_images.h"
#include "platform/control_state.h"
#include "platform/dialog_bytes.h"
#include "platform/draw.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/tooltip.h"

namespace {

constexpr int kImageButtonWidth = 28;
constexpr int kMinTextButtonWidth = 36;
constexpr int kLeastImageButtonWidth = 22;
constexpr uint32_t kTipTimer = 1;

// What one bar keeps between messages, held by shared_ptr so that a handler can go on using it
// after MsgDestroy has dropped it. The popups given to drop-down buttons at creation are submenus
// of Menu and go when it is destroyed.
struct MenuBarState {
  WindowHandle Owner = kNoWindow;
  std::vector<MenuBarButton> Buttons;
  MenuHandle Menu = kNoMenu;  // owned
  // Borrowed: the bar never frees the image lists, so they must outlive it or be replaced first
  // with SetMenuBarImages.
  const ImageList* Images = nullptr;
  const ImageList* DisabledImages = nullptr;
  int PenButton = -1;  // the button the pen went down on
  struct ButtonTip {
    int Id;
    std::u16string Text;
  };
  std::vector<ButtonTip> Tips;
  // The id of the button the pen or the mouse rests on (-1: none): its tip
  // shows when the timer runs out, and shows only once while it rests there.
  int TipId = -1;
};

int TextWidth(const MenuBarButton& b) { return ControlTextWidth(DefaultControlFont(), b.Text); }

// The width a button takes when the bar has room.
int ButtonWidth(const MenuBarButton& b) {
  if (b.Width > 0) return b.Width;
  if (b.Kind == MenuBarImage) return kImageButtonWidth;
  return std::max(kMinTextButtonWidth, TextWidth(b) + 16);
}

// The least a button can be given: its caption with a little room, the
// image whole; a width set by the owner stays.
int LeastWidth(const MenuBarButton& b) {
  if (b.Width > 0) return b.Width;
  if (b.Kind == MenuBarImage) return kLeastImageButtonWidth;
  return TextWidth(b) + 6;
}

// Buttons side by side from the left. When their widths add up to more
// than the screen, the buttons give up their spare room, each in
// proportion to what it has, so that every one stays on the screen whole.
std::vector<Rect> Layout(const MenuBarState& s) {
  std::vector<int> widths;
  int total = 0, spare = 0;
  for (const MenuBarButton& b : s.Buttons) {
    widths.push_back(ButtonWidth(b));
    total += widths.back();
    // An image button has 6 pixels to spare (28 - 22). A long caption has 10 (16 - 6) and a short
    // one more: 10 pixels of text give 36 - 16 = 20.
    spare += std::max(0, widths.back() - LeastWidth(b));
  }
  int excess = total - kScreenWidth;
  if (excess > 0 && spare > 0) {
    // When the spare room does not cover the excess, every button goes down to its least width.
    const int share = std::min(excess, spare);
    int taken = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
      const int room = std::max(0, widths[i] - LeastWidth(s.Buttons[i]));
      // Rounding up makes the cuts reach the full share, and the caps on the next line stop them
      // from passing it. Spares of 10, 20 and 30 with a share of 25 give 5, 9 and 13, the last
      // capped to 11. The 64-bit product avoids overflow.
      int cut = static_cast<int>((static_cast<int64_t>(share) * room + spare - 1) / spare);
      cut = std::min({cut, room, share - taken});
      widths[i] -= cut;
      taken += cut;
    }
  }
  std::vector<Rect> rects;
  int x = 0;
  for (int w : widths) {
    rects.push_back(Rect{x, 0, std::min(x + w, kScreenWidth), kMenuBarHeight});
    x += w;
  }
  return rects;
}

// Index of the first button with this id, or -1. Where an id is repeated, the calls that look a
// button up by id act on the first one.
int FindButton(const MenuBarState& s, int id) {
  for (size_t i = 0; i < s.Buttons.size(); ++i)
    if (s.Buttons[i].Id == id) return static_cast<int>(i);
  return -1;
}

void Paint(WindowHandle w, MenuBarState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect all = GetClientRect(w);
  FillRectangleColour(dc, all, GetSystemColour(SysButtonFace));
  FillRectangleColour(dc, Rect{0, 0, all.Right, 1}, GetSystemColour(SysButtonShadow));
  std::vector<Rect> rects = Layout(s);
  for (size_t i = 0; i < s.Buttons.size(); ++i) {
    const MenuBarButton& b = s.Buttons[i];
    Rect r = InflateRect(rects[i], -1, -2);
    bool enabled = b.State != MenuBarDisabled;
    // A button looks pressed either by its state or because the pen went down on it; sliding the
    // pen off does not by itself raise it.
    bool down = b.State == MenuBarPressed || static_cast<int>(i) == s.PenButton;
    if (down) {
      FillRectangleColour(dc, r, GetSystemColour(SysLight3D));
      DrawEdge3D(dc, r, EdgeSunkenOuter);
    }
    if (b.Kind == MenuBarImage) {
      const ImageList* list = (!enabled && s.DisabledImages) ? s.DisabledImages : s.Images;
      if (list) {
        DrawImageListImage(list, b.Image, dc, r.Left + (RectWidth(r) - list->Width) / 2,
                           r.Top + (RectHeight(r) - list->Height) / 2, !enabled && !s.DisabledImages);
      }
      continue;
    }
    ColourRef ink = GetSystemColour(enabled ? SysButtonText : SysGreyText);
    DrawControlText(dc, DefaultControlFont(), b.Text, r, TextCentre | TextVCentre | TextSingleLine | TextNoPrefix, ink);
  }
  EndWindowPaint(w, &paint);
}

// Carries out a completed press. Text, image and check buttons post their id to the owner; a
// drop-down first asks the owner and then opens its popup. The state comes as a shared_ptr by
// value because the bar can be destroyed while the popup's loop runs.
void Activate(WindowHandle w, std::shared_ptr<MenuBarState> s, int index) {
  if (index < 0 || static_cast<size_t>(index) >= s->Buttons.size()) return;
  // A copy, so that the id, popup and former state hold while the owner's handler and the popup
  // loop run, either of which may change Buttons.
  MenuBarButton b = s->Buttons[static_cast<size_t>(index)];
  if (b.State == MenuBarDisabled) return;
  if (b.Kind == MenuBarCheck) {
    s->Buttons[static_cast<size_t>(index)].State = b.State == MenuBarPressed ? MenuBarEnabled : MenuBarPressed;
    InvalidateWindowRect(w, nullptr, false);
  }
  if (b.Kind != MenuBarDropDown) {
    PostWindowMessage(s->Owner, MsgCommand, MakeParam(static_cast<uint32_t>(b.Id), 0), 0);
    return;
  }
  Rect r;
  GetMenuBarButtonRect(w, b.Id, &r);
  NotifyMenuBarDropDown n;
  n.Header = NotifyHeader{w, GetWindowId(w), kMenuBarNotifyDropDown};
  n.ButtonId = b.Id;
  n.ButtonRect = r;
  // Sent rather than posted because the answer decides: a nonzero result means the owner has dealt
  // with the drop-down, and no popup is opened here.
  if (SendWindowMessage(s->Owner, MsgNotify, static_cast<uintptr_t>(GetWindowId(w)), RecordParam(&n)) != 0) return;
  if (b.Popup != kNoMenu && IsMenu(b.Popup)) {
    s->Buttons[static_cast<size_t>(index)].State = MenuBarPressed;
    InvalidateWindowRect(w, nullptr, false);
    // Bottom alignment opens the popup upwards, ending just above the button. Without
    // TrackReturnCommand, TrackPopupMenu posts the chosen command to the owner itself.
    TrackPopupMenu(b.Popup, TrackLeftAlign | TrackBottomAlign, r.Left, r.Top - 1, s->Owner);
    // Buttons may have moved or gone while the popup was open, so the button is looked up again by
    // id. A state other than pressed was set meanwhile and is kept.
    int again = FindButton(*s, b.Id);
    if (again >= 0 && s->Buttons[static_cast<size_t>(again)].State == MenuBarPressed)
      s->Buttons[static_cast<size_t>(again)].State = b.State;
    if (IsWindowAlive(w)) InvalidateWindowRect(w, nullptr, false);
  }
}

int ButtonAt(const MenuBarState& s, Point p) {
  std::vector<Rect> rects = Layout(s);
  for (size_t i = 0; i < rects.size(); ++i)
    if (PointInRect(rects[i], p.X, p.Y)) return static_cast<int>(i);
  return -1;
}

// The view points into s.Tips, so it must be used or copied before the tips change. It is empty
// when the button is gone or has no tip.
std::u16string_view TipOf(const MenuBarState& s, int id) {
  if (FindButton(s, id) < 0) return {};
  for (const MenuBarState::ButtonTip& t : s.Tips)
    if (t.Id == id) return t.Text;
  return {};
}

int ButtonIdAt(const MenuBarState& s, Point p) {
  int i = ButtonAt(s, p);
  return i < 0 ? -1 : s.Buttons[static_cast<size_t>(i)].Id;
}

// Ends a tip in either stage, waiting for its timer or already showing, but leaves TipId alone, so
// hovering on over the same button does not bring it back.
void DropTip(WindowHandle w) {
  KillWindowTimer(w, kTipTimer);
  HideTooltip(w);
}

// The pen or the mouse came to rest on the button at p (or off the
// buttons): a tip that showed goes, and the button's own is on its way.
void RestOn(WindowHandle w, MenuBarState& s, Point p) {
  DropTip(w);
  s.TipId = ButtonIdAt(s, p);
  if (!TipOf(s, s.TipId).empty()) SetWindowTimer(w, kTipTimer, kTooltipDelayMs);
}

// Stops the timer so that the tip shows once, then checks that the bar is still visible and the
// button still there, as both can change during the delay.
void ShowTip(WindowHandle w, const MenuBarState& s) {
  KillWindowTimer(w, kTipTimer);
  Rect r;
  if (!IsWindowVisible(w) || !GetMenuBarButtonRect(w, s.TipId, &r)) return;
  ShowTooltip(w, TipOf(s, s.TipId), r);
}

intptr_t MenuBarProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  std::shared_ptr<MenuBarState> s = ControlState<MenuBarState>(w);
  // There is no state yet while CreateWindowRecord runs, and none after MsgDestroy, so messages at
  // those times take the default path.
  if (!s) return DefaultWindowProcedure(w, message, wParam, lParam);
  Point p{ParamX(lParam), ParamY(lParam)};
  switch (message) {
    case MsgPaint:
      Paint(w, *s);
      return 0;
    case MsgPenDown: {
      RestOn(w, *s, p);
      int i = ButtonAt(*s, p);
      if (i >= 0 && s->Buttons[static_cast<size_t>(i)].State != MenuBarDisabled) {
        s->PenButton = i;
        SetPenCapture(w);
        InvalidateWindowRect(w, nullptr, false);
      } else if (HasWindowTimer(w, kTipTimer)) {
        SetPenCapture(w);  // a disabled button's tip follows the pen too
      }
      return 0;
    }
    case MsgPenMove:
      // Sliding to another button ends the tip and starts none; with TipId set to the new button,
      // a hover there does not start one either.
      if (ButtonIdAt(*s, p) != s->TipId) {
        DropTip(w);
        s->TipId = ButtonIdAt(*s, p);
      }
      return 0;
    case MsgPenHover:
      if (ButtonIdAt(*s, p) != s->TipId) RestOn(w, *s, p);
      return 0;
    case MsgTimer:
      if (wParam == kTipTimer) ShowTip(w, *s);
      return 0;
    case MsgPenUp: {
      DropTip(w);
      s->TipId = ButtonIdAt(*s, p);
      int i = s->PenButton;
      // PenButton and the capture are cleared before Activate, since a popup takes the capture for
      // itself and runs a whole message loop inside that call.
      s->PenButton = -1;
      if (GetPenCapture() == w) ReleasePenCapture();
      InvalidateWindowRect(w, nullptr, false);
      if (i >= 0 && ButtonAt(*s, p) == i) Activate(w, s, i);
      return 0;
    }
    // The press is given up without activating the button. TipId goes back to -1 so that the next
    // hover over a button can start its tip.
    case MsgCancelMode:
      DropTip(w);
      s->TipId = -1;
      s->PenButton = -1;
      if (GetPenCapture() == w) ReleasePenCapture();
      return 0;
    case MsgDestroy:
      HideTooltip(w);
      // Frees the submenus along with the menu. A popup set with SetMenuBarButtonPopup is not
      // freed here unless it belongs to this menu.
      if (s->Menu != kNoMenu) DestroyMenu(s->Menu);
      s->Menu = kNoMenu;
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}

void EnsureMenuBarClass() {
  if (!IsWindowClassRegistered(kMenuBarClass))
    RegisterWindowClass(WindowClassInfo{kMenuBarClass, MenuBarProcedure, kNoBackground});
}

}  // namespace

// Reads the layout that BuildMenuBarData writes, so the two must change together. *out is written
// only on success; a failed read leaves it as it was.
bool ReadMenuBarTemplate(const uint8_t* data, size_t size, MenuBarTemplate* out) {
  ResourceBytesReader r(data, size);
  if (r.U16() != kMenuBarVersion) return false;
  MenuBarTemplate t;
  t.MenuId = r.U32();
  uint32_t count = r.U16();
  if (!r.Ok() || count > kMaxMenuBarButtons) return false;
  for (uint32_t i = 0; i < count; ++i) {
    MenuBarButton b;
    // Ids keep their low 16 bits: 0x12345 reads as 0x2345.
    b.Id = static_cast<int>(r.U32() & 0xFFFF);
    b.Kind = r.U16();
    b.Image = r.S16();
    b.State = static_cast<int>(r.U16());
    b.Width = static_cast<int>(r.U16());
    b.Text = r.Text();
    if (!r.Ok()) return false;
    // A kind above MenuBarCheck becomes text and an unknown state becomes enabled, so such a
    // button still loads instead of failing the bar.
    if (b.Kind > MenuBarCheck) b.Kind = MenuBarText;
    if (b.State != MenuBarDisabled && b.State != MenuBarPressed) b.State = MenuBarEnabled;
    b.Width = std::min(b.Width, kScreenWidth);
    t.Buttons.push_back(std::move(b));
  }
  *out = std::move(t);
  return true;
}

std::vector<uint8_t> BuildMenuBarData(const MenuBarTemplate& bar) {
  ResourceBytesWriter w;
  w.U16(kMenuBarVersion);
  w.U32(bar.MenuId);
  // Cut to the count that ReadMenuBarTemplate accepts; a larger one would make it refuse the whole
  // bar.
  size_t count = std::min<size_t>(bar.Buttons.size(), kMaxMenuBarButtons);
  w.U16(static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const MenuBarButton& b = bar.Buttons[i];
    w.U32(static_cast<uint32_t>(b.Id));
    w.U16(b.Kind);
    w.U16(static_cast<uint32_t>(b.Image) & 0xFFFF);
    w.U16(static_cast<uint32_t>(b.State));
    w.U16(static_cast<uint32_t>(std::clamp(b.Width, 0, 0xFFFF)));
    w.Text(b.Text);
  }
  return std::move(w.Bytes);
}

// Takes ownership of `menu` in every case: it goes to the bar, or is destroyed when the window
// cannot be made.
WindowHandle CreateMenuBarFromTemplate(WindowHandle owner, const MenuBarTemplate& bar, MenuHandle menu) {
  EnsureMenuBarClass();
  WindowCreateInfo info;
  info.ClassName = kMenuBarClass;
  info.X = 0, info.Y = kScreenHeight - kMenuBarHeight, info.Width = kScreenWidth, info.Height = kMenuBarHeight;
  info.Parent = owner;
  WindowHandle w = CreateWindowRecord(info);
  if (w == kNoWindow) {
    if (menu != kNoMenu) DestroyMenu(menu);
    return kNoWindow;
  }
  auto s = MakeControlState<MenuBarState>(w);
  s->Owner = owner;
  s->Menu = menu;
  int popup = 0;
  for (MenuBarButton b : bar.Buttons) {
    // Drop-down buttons take the menu's popups in order, whatever stands between them: with text,
    // drop-down, image, drop-down, the second button gets position 0 and the fourth position 1.
    if (b.Kind == MenuBarDropDown) b.Popup = GetSubMenu(menu, popup++);
    s->Buttons.push_back(std::move(b));
  }
  return w;
}

WindowHandle CreateMenuBar(WindowHandle owner, const ResourceModule* module, uint32_t id) {
  ResourceData d;
  MenuBarTemplate t;
  if (!FindModuleResource(module, ResMenuBar, id, &d) || !ReadMenuBarTemplate(d.Data, d.Size, &t)) return kNoWindow;
  // Id 0 means no menu. When the menu does not load, the bar is made all the same, with kNoMenu.
  MenuHandle menu = t.MenuId != 0 ? LoadMenuResource(module, t.MenuId) : kNoMenu;
  return CreateMenuBarFromTemplate(owner, t, menu);
}

// The bar still owns the returned menu, so the caller must not destroy it.
MenuHandle GetMenuBarMenu(WindowHandle bar) {
  auto s = ControlState<MenuBarState>(bar);
  return s ? s->Menu : kNoMenu;
}

bool ShowMenuBar(WindowHandle bar, bool show) {
  auto s = ControlState<MenuBarState>(bar);
  if (!s) return false;
  if (show) {
    WindowHandle tops[kMaxWindows];
    int n = std::min(ListChildWindows(kNoWindow, tops, kMaxWindows), kMaxWindows);
    for (int i = 0; i < n; ++i) {
      auto other = ControlState<MenuBarState>(tops[i]);
      // An owner has one bar on the screen at a time: showing this one hides its others.
      if (other && tops[i] != bar && other->Owner == s->Owner) {
        DropTip(tops[i]);
        ShowWindowRecord(tops[i], false);
      }
    }
  }
  if (!show) DropTip(bar);
  ShowWindowRecord(bar, show);
  if (show) BringWindowToTop(bar);
  return true;
}

WindowHandle VisibleMenuBar(WindowHandle owner) {
  WindowHandle tops[kMaxWindows];
  int n = std::min(ListChildWindows(kNoWindow, tops, kMaxWindows), kMaxWindows);
  for (int i = 0; i < n; ++i) {
    auto s = ControlState<MenuBarState>(tops[i]);
    if (s && s->Owner == owner && IsWindowShown(tops[i])) return tops[i];
  }
  return kNoWindow;
}

int MenuBarButtonCount(WindowHandle bar) {
  auto s = ControlState<MenuBarState>(bar);
  return s ? static_cast<int>(s->Buttons.size()) : -1;
}

int GetMenuBarButtonId(WindowHandle bar, int index) {
  auto s = ControlState<MenuBarState>(bar);
  if (!s || index < 0 || static_cast<size_t>(index) >= s->Buttons.size()) return -1;
  return s->Buttons[static_cast<size_t>(index)].Id;
}

bool InsertMenuBarButton(WindowHandle bar, int before, const MenuBarButton& button) {
  auto s = ControlState<MenuBarState>(bar);
  if (!s || s->Buttons.size() >= kMaxMenuBarButtons) return false;
  // A negative or too large position appends: with 3 buttons, -1 and 7 both give 3.
  size_t at = before < 0 ? s->Buttons.size() : std::min(static_cast<size_t>(before), s->Buttons.size());
  s->Buttons.insert(s->Buttons.begin() + static_cast<std::ptrdiff_t>(at), button);
  DropTip(bar);  // the buttons may have moved
  InvalidateWindowRect(bar, nullptr, false);
  return true;
}

bool DeleteMenuBarButton(WindowHandle bar, int id) {
  auto s = ControlState<MenuBarState>(bar);
  int i = s ? FindButton(*s, id) : -1;
  if (i < 0) return false;
  s->Buttons.erase(s->Buttons.begin() + i);
  // The tip is kept while another button still has the same id.
  if (FindButton(*s, id) < 0) std::erase_if(s->Tips, [id](const MenuBarState::ButtonTip& t) { return t.Id == id; });
  DropTip(bar);  // the buttons may have moved
  InvalidateWindowRect(bar, nullptr, false);
  return true;
}

bool HasMenuBarButton(WindowHandle bar, int id) {
  auto s = ControlState<MenuBarState>(bar);
  return s && FindButton(*s, id) >= 0;
}

int GetMenuBarButtonState(WindowHandle bar, int id) {
  auto s = ControlState<MenuBarState>(bar);
  int i = s ? FindButton(*s, id) : -1;
  return i < 0 ? -1 : s->Buttons[static_cast<size_t>(i)].State;
}

bool SetMenuBarButtonState(WindowHandle bar, int id, int state) {
  auto s = ControlState<MenuBarState>(bar);
  int i = s ? FindButton(*s, id) : -1;
  if (i < 0) return false;
  s->Buttons[static_cast<size_t>(i)].State =
      state == MenuBarDisabled ? MenuBarDisabled : state == MenuBarPressed ? MenuBarPressed : MenuBarEnabled;
  InvalidateWindowRect(bar, nullptr, false);
  return true;
}

bool SetMenuBarButtonText(WindowHandle bar, int id, std::u16string_view text) {
  auto s = ControlState<MenuBarState>(bar);
  int i = s ? FindButton(*s, id) : -1;
  if (i < 0) return false;
  s->Buttons[static_cast<size_t>(i)].Text = std::u16string(text.substr(0, kMaxResourceText));
  DropTip(bar);  // the buttons may have moved
  InvalidateWindowRect(bar, nullptr, false);
  return true;
}

std::u16string GetMenuBarButtonText(WindowHandle bar, int id) {
  auto s = ControlState<MenuBarState>(bar);
  int i = s ? FindButton(*s, id) : -1;
  return i < 0 ? std::u16string() : s->Buttons[static_cast<size_t>(i)].Text;
}

bool SetMenuBarButtonWidth(WindowHandle bar, int id, int width) {
  auto s = ControlState<MenuBarState>(bar);
  int i = s ? FindButton(*s, id) : -1;
  if (i < 0) return false;
  // 0, and so any negative value, returns the button to its automatic width.
  s->Buttons[static_cast<size_t>(i)].Width = std::clamp(width, 0, kScreenWidth);
  DropTip(bar);  // the buttons may have moved
  InvalidateWindowRect(bar, nullptr, false);
  return true;
}

bool SetMenuBarButtonPopup(WindowHandle bar, int id, MenuHandle popup) {
  auto s = ControlState<MenuBarState>(bar);
  int i = s ? FindButton(*s, id) : -1;
  if (i < 0) return false;
  s->Buttons[static_cast<size_t>(i)].Popup = popup;
  return true;
}

bool SetMenuBarButtonTooltip(WindowHandle bar, int id, std::u16string_view text) {
  auto s = ControlState<MenuBarState>(bar);
  if (!s || FindButton(*s, id) < 0) return false;
  // The old tip goes first, so an id has at most one, and empty text simply removes it.
  std::erase_if(s->Tips, [id](const MenuBarState::ButtonTip& t) { return t.Id == id; });
  if (!text.empty()) s->Tips.push_back({id, std::u16string(text.substr(0, kMaxTooltipText))});
  // A tip waiting or showing for this button is ended; the new text appears after the next press,
  // or once the pointer has left the button and come back.
  if (s->TipId == id) DropTip(bar);
  return true;
}

std::u16string GetMenuBarButtonTooltip(WindowHandle bar, int id) {
  auto s = ControlState<MenuBarState>(bar);
  return s ? std::u16string(TipOf(*s, id)) : std::u16string();
}

bool GetMenuBarButtonRect(WindowHandle bar, int id, Rect* screenRect) {
  auto s = ControlState<MenuBarState>(bar);
  int i = s ? FindButton(*s, id) : -1;
  if (i < 0 || !screenRect) return false;
  Rect r = Layout(*s)[static_cast<size_t>(i)];
  Rect frame = GetWindowScreenRect(bar);
  *screenRect = OffsetRect(r, frame.Left, frame.Top);
  return true;
}

bool SetMenuBarImages(WindowHandle bar, const ImageList* normal, const ImageList* disabled) {
  auto s = ControlState<MenuBarState>(bar);
  if (!s) return false;
  s->Images = normal;
  s->DisabledImages = disabled;
  InvalidateWindowRect(bar, nullptr, false);
  return true;
}

void RedrawMenuBar(WindowHandle bar) { InvalidateWindowRect(bar, nullptr, false); }
