// The modeless property sheet (platform/propsheet.h).
#include "platform/propsheet.h"

#include <algorithm>
#include <memory>

#include "platform/control.h"
#include "platform/control_draw.h"
#include "platform/control_state.h"
#include "platform/dialog_internal.h"
#include "platform/draw.h"
#include "platform/screen.h"

namespace {

// Held by shared_ptr: the window owns one reference and a running SheetProcedure another, so the
// state outlives a sheet that a page destroys in the middle of a notification.
struct SheetState {
  PropertySheetInfo Info;
  std::vector<WindowHandle> PageWindows;  // 0 until made
  // Stays -1 until SetCurrent has shown a first page; code that indexes PageWindows with it checks
  // for that.
  int Current = -1;
  bool Finished = false;
  WindowHandle ActivePage = kNoWindow;  // the page last told it is active
};

// Pages hear of the activation as the sheet does: the shown page is active
// while the sheet is, so it can take its hot keys and give them back.
void DeactivatePage(SheetState& s, WindowHandle other) {
  WindowHandle page = s.ActivePage;
  // Cleared before the message goes out, so a nested call from the page's handler does not
  // deactivate it a second time.
  s.ActivePage = kNoWindow;
  if (IsWindowAlive(page)) SendWindowMessage(page, MsgActivate, 0, static_cast<intptr_t>(other));
}

// Does nothing while the sheet is not the active window. SetCurrent can therefore call it after
// each switch; a sheet activated later reaches it through MsgActivate.
void ActivatePage(WindowHandle sheet, SheetState& s, WindowHandle other) {
  if (s.Finished || s.Current < 0 || GetActiveWindow() != sheet) return;
  WindowHandle page = s.PageWindows[static_cast<size_t>(s.Current)];
  if (page == kNoWindow || page == s.ActivePage) return;
  if (s.ActivePage != kNoWindow) DeactivatePage(s, page);
  // Recorded before sending, so an activation nested in the page's handler finds the page already
  // active and stops at the test above.
  s.ActivePage = page;
  SendWindowMessage(page, MsgActivate, 1, static_cast<intptr_t>(other));
}

// Both edges come from the same formula, so neighbouring tabs meet without a gap and the last one
// ends at the right edge: a width of 100 with 3 pages gives edges 0, 33, 66 and 100.
Rect TabRect(WindowHandle sheet, const SheetState& s, int i) {
  Rect c = GetClientRect(sheet);
  int n = std::max(1, static_cast<int>(s.Info.Pages.size()));
  int left = c.Left + RectWidth(c) * i / n, right = c.Left + RectWidth(c) * (i + 1) / n;
  return Rect{left, c.Bottom - kSheetTabHeight, right, c.Bottom};
}

// Returns the page's answer, or 0 for a dead page, which callers read as no objection. The record
// is on the stack, so a page may use the pointer only while it handles the message.
intptr_t NotifyPage(WindowHandle sheet, WindowHandle page, int code) {
  if (!IsWindowAlive(page)) return 0;
  NotifySheet n;
  n.Header = NotifyHeader{sheet, GetWindowId(sheet), code};
  return SendWindowMessage(page, MsgNotify, static_cast<uintptr_t>(GetWindowId(sheet)), RecordParam(&n));
}

// Makes page i (once); false when it cannot be made.
bool MakePage(WindowHandle sheet, SheetState& s, int i) {
  if (s.PageWindows[static_cast<size_t>(i)] != kNoWindow) return true;
  const PropertySheetPage& p = s.Info.Pages[static_cast<size_t>(i)];
  DialogTemplate t;
  if (p.Template)
    t = *p.Template;
  else if (!LoadDialogTemplate(p.Module, p.TemplateId, &t))
    return false;
  // Whatever the template says, the page becomes a hidden child; SetCurrent shows it once the old
  // page has been hidden.
  t.Style = (t.Style & ~DialogPopup) | StyleChild;
  t.Style &= ~StyleVisible;
  t.X = t.Y = 0;
  WindowHandle page = CreateDialogWindow(t, sheet, p.Procedure, p.Param, false, true);
  // Creating the page runs its procedure, which may destroy the sheet; the state is then left
  // without the page.
  if (page == kNoWindow || !IsWindowAlive(sheet)) return false;
  Rect c = GetClientRect(sheet);
  // The page fills the client area above the tab strip.
  MoveWindowRecord(page, 0, 0, RectWidth(c), RectHeight(c) - kSheetTabHeight);
  s.PageWindows[static_cast<size_t>(i)] = page;
  return true;
}

// Returns 1 when page i is the current one, 0 when the switch did not happen. Page handlers run at
// several points and may destroy windows, hence the repeated IsWindowAlive tests. askToLeave is
// false for the start page and when PressOk jumps to a page that refused, since the current page
// has by then agreed to be left.
int SetCurrent(WindowHandle sheet, std::shared_ptr<SheetState> s, int i, bool askToLeave) {
  if (i < 0 || i >= static_cast<int>(s->Info.Pages.size())) return 0;
  if (i == s->Current) return 1;
  WindowHandle old = s->Current >= 0 ? s->PageWindows[static_cast<size_t>(s->Current)] : kNoWindow;
  // Asked before anything changes, so a refusal leaves the old page shown and the new one unmade.
  if (askToLeave && old != kNoWindow && NotifyPage(sheet, old, SheetNotifyKillActive) != 0) return 0;
  if (!IsWindowAlive(sheet)) return 0;
  // A page that cannot be made also leaves Current and the old page as they were.
  if (!MakePage(sheet, *s, i)) return 0;
  WindowHandle page = s->PageWindows[static_cast<size_t>(i)];
  // The old page gives up its activation while it is still shown and current.
  if (s->ActivePage != kNoWindow) DeactivatePage(*s, page);
  if (!IsWindowAlive(sheet) || !IsWindowAlive(page)) return 0;
  if (old != kNoWindow) ShowWindowRecord(old, false);
  s->Current = i;
  ShowWindowRecord(page, true);
  InvalidateWindowRect(sheet, nullptr, true);
  // Sent after Current is updated, so a handler that asks the sheet for its selection gets this
  // page. From here on the switch counts as done, and 1 is returned even if a handler closes the
  // sheet.
  NotifyPage(sheet, page, SheetNotifySetActive);
  if (!IsWindowAlive(page) || !IsWindowAlive(sheet)) return 1;
  ActivatePage(sheet, *s, old);
  if (!IsWindowAlive(page) || !IsWindowAlive(sheet)) return 1;
  // Focus goes to the page's first tab stop, or to the page itself when it has none; a hidden
  // sheet does not take the focus.
  WindowHandle first = NextDialogTabItem(page, kNoWindow, false);
  if (IsWindowShown(sheet)) SetFocusWindow(first != kNoWindow ? first : page);
  return 1;
}

void Finish(WindowHandle sheet, SheetState& s) {
  // Set before the window is destroyed, so an OK or Cancel arriving during destruction returns at
  // once.
  s.Finished = true;
  if (IsWindowAlive(sheet)) DestroyWindowRecord(sheet);
}

void PressOk(WindowHandle sheet, std::shared_ptr<SheetState> s) {
  if (s->Finished || s->Current < 0) return;
  WindowHandle current = s->PageWindows[static_cast<size_t>(s->Current)];
  if (NotifyPage(sheet, current, SheetNotifyKillActive) != 0) return;  // the page stays
  for (size_t i = 0; i < s->PageWindows.size(); ++i) {
    if (!IsWindowAlive(sheet) || s->Finished) return;  // a handler closed the sheet
    WindowHandle page = s->PageWindows[i];
    // A page that was never shown has no window and so nothing to apply.
    if (page == kNoWindow) continue;
    intptr_t r = NotifyPage(sheet, page, SheetNotifyApply);
    if (!IsWindowAlive(sheet) || s->Finished) return;
    // Only the two refusal codes stop the loop; another answer counts as accepted. Pages earlier
    // in the order have already applied by then and are not told of the refusal.
    if (r == SheetApplyInvalid) {
      SetCurrent(sheet, s, static_cast<int>(i), false);
      return;
    }
    if (r == SheetApplyInvalidStay) return;
  }
  Finish(sheet, *s);
}

// Only the current page can refuse. After that each page made so far hears the reset, and its
// answer is ignored.
void PressCancel(WindowHandle sheet, std::shared_ptr<SheetState> s) {
  if (s->Finished) return;
  WindowHandle current = s->Current >= 0 ? s->PageWindows[static_cast<size_t>(s->Current)] : kNoWindow;
  if (current != kNoWindow && NotifyPage(sheet, current, SheetNotifyQueryCancel) != 0) return;
  for (WindowHandle page : s->PageWindows) {
    if (!IsWindowAlive(sheet) || s->Finished) return;
    if (page != kNoWindow) NotifyPage(sheet, page, SheetNotifyReset);
  }
  Finish(sheet, *s);
}

void PaintTabs(WindowHandle sheet, const SheetState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(sheet, &paint);
  if (!dc) return;
  Rect c = GetClientRect(sheet);
  Rect strip{c.Left, c.Bottom - kSheetTabHeight, c.Right, c.Bottom};
  FillRectangleColour(dc, strip, GetSystemColour(SysButtonFace));
  FillRectangleColour(dc, Rect{strip.Left, strip.Top, strip.Right, strip.Top + 1}, GetSystemColour(SysWindowFrame));
  for (int i = 0; i < static_cast<int>(s.Info.Pages.size()); ++i) {
    Rect t = TabRect(sheet, s, i);
    bool current = i == s.Current;
    if (current) {
      // Painted over the frame line along the strip's top, so the current tab is open towards the
      // page above it; the next three fills frame its other sides.
      FillRectangleColour(dc, Rect{t.Left, t.Top, t.Right, t.Bottom - 1}, GetSystemColour(SysWindow));
      FillRectangleColour(dc, Rect{t.Left, t.Top, t.Left + 1, t.Bottom}, GetSystemColour(SysWindowFrame));
      FillRectangleColour(dc, Rect{t.Right - 1, t.Top, t.Right, t.Bottom}, GetSystemColour(SysWindowFrame));
      FillRectangleColour(dc, Rect{t.Left, t.Bottom - 1, t.Right, t.Bottom}, GetSystemColour(SysWindowFrame));
    } else {
      FillRectangleColour(dc, Rect{t.Right - 1, t.Top + 3, t.Right, t.Bottom - 3}, GetSystemColour(SysButtonShadow));
    }
    DrawControlText(dc, current ? BoldControlFont() : DefaultControlFont(), s.Info.Pages[static_cast<size_t>(i)].Title,
                    InflateRect(t, -2, 0), TextCentre | TextVCentre | TextSingleLine | TextNoPrefix | TextEndEllipsis,
                    GetSystemColour(SysWindowText));
  }
  EndWindowPaint(sheet, &paint);
}

intptr_t SheetProcedure(WindowHandle sheet, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // This local reference keeps the state valid through the whole call, even after MsgDestroy drops
  // the window's own. There is no state yet while CreateDialogWindow runs, so messages sent then
  // return 0.
  std::shared_ptr<SheetState> s = ControlState<SheetState>(sheet);
  if (!s) return 0;
  switch (message) {
    case MsgPaint:
      PaintTabs(sheet, *s);
      return 1;
    case MsgActivate:
      if (wParam != 0)
        ActivatePage(sheet, *s, static_cast<WindowHandle>(lParam));
      else
        DeactivatePage(*s, static_cast<WindowHandle>(lParam));
      return 0;
    case MsgPenDown: {
      Point p{ParamX(lParam), ParamY(lParam)};
      for (int i = 0; i < static_cast<int>(s->Info.Pages.size()); ++i)
        if (PointInRect(TabRect(sheet, *s, i), p.X, p.Y)) SetCurrent(sheet, s, i, true);
      return 1;
    }
    case MsgCommand: {
      int id = static_cast<int>(LowHalf(wParam));
      if (id == IDOK) PressOk(sheet, s);
      else if (id == IDCANCEL) PressCancel(sheet, s);
      return 1;
    }
    case SheetSetCurSel:
      return SetCurrent(sheet, s, static_cast<int>(wParam), true);
    case SheetGetCurSel:
      return s->Current;
    case SheetGetCurrentPage:
      return s->Finished || s->Current < 0 ? 0 : static_cast<intptr_t>(s->PageWindows[static_cast<size_t>(s->Current)]);
    case SheetGetPage:
      // wParam is unsigned, so one comparison covers the whole range.
      return wParam < s->PageWindows.size() ? static_cast<intptr_t>(s->PageWindows[wParam]) : 0;
    case SheetGetPageCount:
      return static_cast<intptr_t>(s->PageWindows.size());
    case SheetPressButton:
      switch (static_cast<int>(wParam)) {
        case SheetButtonOk: PressOk(sheet, s); break;
        case SheetButtonApply: {
          // Apply without closing: the same questions, the sheet stays.
          for (WindowHandle page : s->PageWindows)
            if (IsWindowAlive(sheet) && page != kNoWindow && NotifyPage(sheet, page, SheetNotifyApply) != 0) break;
          break;
        }
        case SheetButtonCancel: PressCancel(sheet, s); break;
        case SheetButtonHelp:
          if (s->Current >= 0) NotifyPage(sheet, s->PageWindows[static_cast<size_t>(s->Current)], SheetNotifyHelp);
          break;
        default: break;
      }
      return 1;
    case MsgDestroy:
      // (An active sheet was deactivated on its way out, and its page with it.)
      DeactivatePage(*s, kNoWindow);
      // Functions further up the stack that still hold the state see this and stop.
      s->Finished = true;
      DropControlState(sheet);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

// Attaches the state after the window exists, then shows and activates the sheet and switches to
// the start page. A failure after creation destroys the window, so the caller gets either a
// working sheet or kNoWindow.
WindowHandle CreatePropertySheet(const PropertySheetInfo& info) {
  if (info.Pages.empty() || info.Pages.size() > kMaxSheetPages) return kNoWindow;
  RegisterControlClasses();
  DialogTemplate t;
  t.Style = DialogPopup | DialogFullScreen;
  t.Caption = info.Caption;
  // Both calls come before there is a window, hence kNoWindow; the first may change the template
  // in place.
  if ((info.Flags & SheetUseCallback) && info.Callback) {
    info.Callback(kNoWindow, SheetCallbackPreCreate, reinterpret_cast<intptr_t>(&t));
    info.Callback(kNoWindow, SheetCallbackGetVersion, 0);
  }
  // Applied after the callback, so it can neither remove the full-screen style nor make the sheet
  // visible early.
  t.Style = (t.Style | DialogFullScreen) & ~StyleVisible;
  auto s = std::make_shared<SheetState>();
  s->Info = info;
  s->PageWindows.assign(info.Pages.size(), kNoWindow);
  WindowHandle sheet = CreateDialogWindow(t, info.Owner, SheetProcedure, 0, false, false);
  if (sheet == kNoWindow) return kNoWindow;
  SetControlStateRecord(sheet, ControlStateTag<SheetState>(), s);
  if ((info.Flags & SheetUseCallback) && info.Callback) info.Callback(sheet, SheetCallbackInitialized, 0);
  // The callback may have destroyed the sheet.
  if (!IsWindowAlive(sheet)) return kNoWindow;
  ShowWindowRecord(sheet, true);
  // Comes before SetCurrent so that ActivatePage finds the sheet active and tells the start page.
  // The activation message itself finds Current at -1 and does nothing.
  SetActiveWindow(sheet);
  // An index out of range is moved to the nearest page: 9 with 3 pages becomes 2.
  int start = std::clamp(info.StartPage, 0, static_cast<int>(info.Pages.size()) - 1);
  if (!SetCurrent(sheet, s, start, false)) {
    if (IsWindowAlive(sheet)) DestroyWindowRecord(sheet);
    return kNoWindow;
  }
  return IsWindowAlive(sheet) ? sheet : kNoWindow;
}

// Turns false once MsgDestroy has dropped the state.
bool IsPropertySheet(WindowHandle window) { return ControlState<SheetState>(window) != nullptr; }
