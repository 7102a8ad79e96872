// List boxes (sorted or in order, with item values) and combo boxes (a
// drop-down list, or a drop-down with an edit field) (platform/control.h).
// A combo box's window text is the text it shows: the edit field's text, or
// the selected item's. The open drop-down is a popup window of its own that
// holds the pen until a row is tapped or the pen goes down outside.
#include <algorithm>

#include "platform/clock.h"
#include "platform/control_draw.h"
#include "platform/control_internal.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

// Painting and pen hit testing share this height, so a tapped row is the row drawn there.
constexpr int kListRowHeight = 16;
constexpr int kComboEditId = 1001;
// This raises the limit on rows and doesn't cap it: OpenDrop takes the larger of this and what the
// screen has room for.
constexpr int kMaxDropRows = 8;
constexpr uint32_t kDoubleTapMs = 500;
constexpr std::u16string_view kDropListClass = u"ComboDropList";

struct ListBoxState {
  StringList List;
  uint32_t LastTapTime = 0;
  // -1 means there is no earlier tap that a new one could pair with, so LastTapTime is not
  // relevant then.
  int LastTapRow = -1;
  int DragY = -1;
};

struct ComboState {
  StringList List;
  // Stays kNoWindow for the kind without an edit field; the message code tests this handle to tell
  // the two kinds apart.
  WindowHandle Edit = kNoWindow;
  WindowHandle Drop = kNoWindow;  // the open drop-down list
  size_t Limit = 0;
};

// The popup keeps the combo box's handle, not a pointer to its state, and looks the state up again
// for each message.
struct DropState {
  WindowHandle Combo = kNoWindow;
  // The row under the pen; while it is -1 the popup highlights the combo box's own selection.
  int Hot = -1;
};

// The 2 is the one-pixel frame at top and bottom. A client height of 100 gives 98 / 16 = 6 whole
// rows; a very small box still counts as one.
int VisibleRows(WindowHandle w) { return std::max(1, (RectHeight(GetClientRect(w)) - 2) / kListRowHeight); }

// Scrolls no further than needed. With 6 rows and Top 0, selecting row 9 sets Top to 9 - 6 + 1 =
// 4, so rows 4 to 9 show. Without a selection Top stays as it is.
void EnsureVisible(StringList& list, int rows) {
  if (list.Selection < 0) return;
  if (list.Selection < list.Top) list.Top = list.Selection;
  if (list.Selection >= list.Top + rows) list.Top = list.Selection - rows + 1;
  list.Top = std::max(0, list.Top);
}

// --- list box ----------------------------------------------------------------------

void PaintListBox(WindowHandle w, ListBoxState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect c = GetClientRect(w);
  FillRectangleColour(dc, c, GetSystemColour(SysWindow));
  // The rows are inset by one pixel to leave room for the frame; the pen code subtracts the same
  // pixel before it divides by the row height.
  DrawStringListRows(dc, ControlFont(w), s.List, InflateRect(c, -1, -1), kListRowHeight, IsWindowEnabled(w));
  FrameRectangle(dc, c, GetSystemColourBrush(HasControlFocus(w) ? SysWindowFrame : SysButtonShadow));
  EndWindowPaint(w, &paint);
}

// A row out of range is ignored, so callers may pass -1 or any row for an empty list. Selection
// and scroll position are updated before the parent is told, so its handler already finds the new
// row.
void SelectListRow(WindowHandle w, ListBoxState& s, int row, bool notify) {
  if (row < 0 || row >= static_cast<int>(s.List.Items.size())) return;
  bool changed = row != s.List.Selection;
  s.List.Selection = row;
  EnsureVisible(s.List, VisibleRows(w));
  InvalidateWindowRect(w, nullptr, true);
  if (changed && notify && (GetWindowStyle(w) & ListBoxNotify)) NotifyParentCommand(w, ListSelChange);
}

// --- combo box ---------------------------------------------------------------------

bool HasEdit(WindowHandle w) { return (GetWindowStyle(w) & ComboKindMask) == ComboDropDown; }

// Writes the selected item's text to both the combo box and its edit field, which have to agree.
// With no valid selection both become empty.
void ShowSelectionText(WindowHandle w, ComboState& s) {
  std::u16string text;
  if (s.List.Selection >= 0 && s.List.Selection < static_cast<int>(s.List.Items.size()))
    text = s.List.Items[static_cast<size_t>(s.List.Selection)].Text;
  SetWindowTextValue(w, text);
  if (s.Edit != kNoWindow) {
    SetWindowTextValue(s.Edit, text);
    SendWindowMessage(s.Edit, EditSetSelection, 0, -1);
  }
}

// Used for painting and for pen hits alike, so the button drawn is the one that reacts. The
// one-pixel inset leaves the frame visible.
Rect ArrowRect(WindowHandle w) {
  Rect c = GetClientRect(w);
  return Rect{c.Right - kScrollBarWidth - 1, c.Top + 1, c.Right - 1, c.Bottom - 1};
}

void PaintCombo(WindowHandle w, ComboState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect c = GetClientRect(w);
  bool enabled = IsWindowEnabled(w);
  bool focused = HasControlFocus(w);
  FillRectangleColour(dc, c, GetSystemColour(enabled ? SysWindow : SysButtonFace));
  // With an edit field the child window shows the text, so only the other kind draws text and the
  // focus highlight here.
  if (!HasEdit(w)) {
    Rect text{c.Left + 1, c.Top + 1, ArrowRect(w).Left, c.Bottom - 1};
    if (focused) FillRectangleColour(dc, text, GetSystemColour(SysHighlight));
    DrawControlText(dc, ControlFont(w), WindowTextView(w), Rect{text.Left + 2, text.Top, text.Right - 1, text.Bottom},
                    TextLeft | TextVCentre | TextSingleLine | TextNoPrefix | TextEndEllipsis,
                    GetSystemColour(!enabled ? SysGreyText : focused ? SysHighlightText : SysWindowText));
  }
  Rect arrow = ArrowRect(w);
  // The button looks pressed while the list is open, which is why OpenDrop and CloseDrop both
  // invalidate the combo box.
  DrawButtonFace(dc, arrow, s.Drop != kNoWindow, false);
  DrawArrow(dc, arrow, ArrowDown, GetSystemColour(enabled ? SysButtonText : SysGreyText));
  FrameRectangle(dc, c, GetSystemColourBrush(focused ? SysWindowFrame : SysButtonShadow));
  EndWindowPaint(w, &paint);
}

// Does nothing when no list is open. The parent gets ComboCloseUp first, then whether the choice
// was accepted or cancelled.
void CloseDrop(WindowHandle combo, ComboState& s, bool chosen) {
  if (s.Drop == kNoWindow) return;
  WindowHandle drop = s.Drop;
  // Cleared before the capture is released, the window destroyed and the parent told: if one of
  // those steps leads back here, the test at the top ends the second call.
  s.Drop = kNoWindow;
  // Another window may have taken the pen meanwhile; its capture must be left alone.
  if (GetPenCapture() == drop) ReleasePenCapture();
  DestroyWindowRecord(drop);
  InvalidateWindowRect(combo, nullptr, true);
  NotifyParentCommand(combo, ComboCloseUp);
  NotifyParentCommand(combo, chosen ? ComboSelEndOk : ComboSelEndCancel);
}

void ChooseComboRow(WindowHandle w, ComboState& s, int row) {
  if (row < 0 || row >= static_cast<int>(s.List.Items.size())) return;
  bool changed = row != s.List.Selection;
  s.List.Selection = row;
  // Done even when the row is unchanged, so choosing the current item again replaces text typed
  // into the edit field. Only a real change is reported to the parent.
  ShowSelectionText(w, s);
  InvalidateWindowRect(w, nullptr, true);
  if (changed) NotifyParentCommand(w, ComboSelChange);
}

intptr_t DropProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // The shared pointers keep both states alive until this call returns, even though CloseDrop
  // destroys this very window on the way.
  std::shared_ptr<DropState> d = ControlState<DropState>(w);
  std::shared_ptr<ComboState> s = d ? ControlState<ComboState>(d->Combo) : nullptr;
  // Either state can be absent: OpenDrop attaches the popup's state after creating the window, and
  // the combo box may have dropped its own. Destruction still has to release what is there.
  if (!d || !s) {
    if (message == MsgDestroy) DropControlState(w);
    return DefaultWindowProcedure(w, message, wParam, lParam);
  }
  Point p{ParamX(lParam), ParamY(lParam)};
  // Rows start below the one-pixel frame. With Top 3, a pen at y 40 gives 3 + 39 / 16 = row 5. The
  // result may lie past the last item, so MsgPenUp checks it against the count.
  int row = p.Y >= 1 ? s->List.Top + (p.Y - 1) / kListRowHeight : -1;
  switch (message) {
    case MsgPaint: {
      PaintInfo paint;
      DrawContext* dc = BeginWindowPaint(w, &paint);
      if (dc) {
        Rect c = GetClientRect(w);
        FillRectangleColour(dc, c, GetSystemColour(SysWindow));
        // A copy is painted so that the highlight can follow the pen while the combo box's real
        // selection stays put until the pen is lifted.
        StringList shown = s->List;
        shown.Selection = d->Hot >= 0 ? d->Hot : s->List.Selection;
        DrawStringListRows(dc, ControlFont(d->Combo), shown, InflateRect(c, -1, -1), kListRowHeight, true);
        FrameRectangle(dc, c, GetSystemColourBrush(SysWindowFrame));
      }
      EndWindowPaint(w, &paint);
      return 0;
    }
    case MsgPenDown:
      // The popup has captured the pen, so presses beyond its edges arrive here too and cancel the
      // list.
      if (!PointInRect(GetClientRect(w), p.X, p.Y)) {
        CloseDrop(d->Combo, *s, false);
        return 0;
      }
      d->Hot = row;
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgPenMove:
      // Moving outside keeps the last highlighted row, and moving within one row causes no
      // repaint.
      if (PointInRect(GetClientRect(w), p.X, p.Y) && row != d->Hot) {
        d->Hot = row;
        InvalidateWindowRect(w, nullptr, true);
      }
      return 0;
    case MsgPenUp:
      // Lifting the pen outside leaves the list open. This matters for the tap that opened it:
      // capture starts on pen down, so that tap's release arrives here.
      if (PointInRect(GetClientRect(w), p.X, p.Y) && row < static_cast<int>(s->List.Items.size())) {
        WindowHandle combo = d->Combo;
        // The choice is made before closing, so the parent hears of the changed selection first
        // and of the closing afterwards.
        ChooseComboRow(combo, *s, row);
        CloseDrop(combo, *s, true);
      }
      return 0;
    case MsgCancelMode:
      CloseDrop(d->Combo, *s, false);
      return 0;
    case MsgDestroy:
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}

void OpenDrop(WindowHandle w, ComboState& s) {
  if (s.Drop != kNoWindow || !IsWindowEnabled(w)) return;
  // The popup's class is registered when a list is first opened, and later openings find it in
  // place.
  if (!IsWindowClassRegistered(kDropListClass))
    RegisterWindowClass(WindowClassInfo{kDropListClass, DropProcedure, kNoBackground});
  // Sent before the items are counted, so a parent that fills the list in its handler gets a popup
  // of the right height.
  NotifyParentCommand(w, ComboDropDownOpened);
  Rect r = GetWindowScreenRect(w);
  // At least kMaxDropRows rows, more when the screen has room for them, so
  // that a longer list can be reached with the pen.
  const int room = (std::max(kScreenHeight - r.Bottom, r.Top) - 2) / kListRowHeight;
  // An empty list still gets one row. On a screen 320 pixels high, with the box from 100 to 120,
  // room is (200 - 2) / 16 = 12, so 20 items open 12 rows in 194 pixels.
  int rows = std::clamp(static_cast<int>(s.List.Items.size()), 1, std::max(kMaxDropRows, room));
  int height = rows * kListRowHeight + 2;
  int top = r.Bottom;
  // The list opens upwards when it would run off the bottom, and is held at the top edge of the
  // screen if it doesn't fit there either.
  if (top + height > kScreenHeight) top = std::max(0, r.Top - height);
  WindowCreateInfo info;
  info.ClassName = kDropListClass;
  info.Style = StyleVisible;
  info.X = r.Left, info.Y = top, info.Width = RectWidth(r), info.Height = height;
  // The owner is the top-level window, so the list can extend beyond the combo box; it also means
  // the combo box must destroy it itself.
  info.Parent = GetTopLevelWindow(w);
  int selection = s.List.Selection;
  // Puts the selection in the last visible row where possible: with 20 items, 8 rows and row 12
  // selected, Top is 5. Without a selection the list starts at row 0.
  s.List.Top = std::clamp(selection - rows + 1, 0, std::max(0, static_cast<int>(s.List.Items.size()) - rows));
  WindowHandle drop = CreateWindowRecord(info);
  if (drop == kNoWindow) return;
  auto d = MakeControlState<DropState>(drop);
  d->Combo = w;
  s.Drop = drop;
  BringWindowToTop(drop);
  // Directs pen input to the popup, including presses outside it, which is how those close the
  // list.
  SetPenCapture(drop);
  InvalidateWindowRect(w, nullptr, true);
}

intptr_t ComboEditProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The edit control's own procedure, as returned when the edit field is subclassed. All combo edit
// fields are of the same class, so they share this one variable.
WindowProcedure PlainEditProcedure = nullptr;

}  // namespace

intptr_t ListBoxProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  intptr_t answer;
  std::shared_ptr<ListBoxState> s = BeginControlMessage<ListBoxState>(w, message, wParam, lParam, &answer,
      [w](ListBoxState& b) { b.List.Sorted = (GetWindowStyle(w) & ListBoxSort) != 0; });
  // Without a state the message ends here, and answer holds its result.
  if (!s) return answer;
  bool handled;
  intptr_t r = HandleStringListMessage(s->List, message, wParam, lParam, &handled);
  if (handled) {
    // These messages only read the list and need no repaint. Any other list message repaints, so a
    // new query has to be added here to avoid that.
    if (message != ListGetCount && message != ListGetCurSel && message != ListGetItemData && message != ListGetText &&
        message != ListGetTextLength && message != ListFindExact && message != ListGetTopIndex) {
      if (message == ListSetCurSel) EnsureVisible(s->List, VisibleRows(w));
      InvalidateWindowRect(w, nullptr, true);
    }
    return r;
  }
  Point p{ParamX(lParam), ParamY(lParam)};
  switch (message) {
    case MsgPaint:
      PaintListBox(w, *s);
      return 0;
    case MsgPenDown: {
      if (GetFocusWindow() != w) SetFocusWindow(w);
      int row = s->List.Top + (p.Y - 1) / kListRowHeight;
      // The test for y below 1 is needed because the division rounds towards zero: y 0 would
      // otherwise count as the first visible row.
      if (p.Y < 1 || row >= static_cast<int>(s->List.Items.size())) return 0;
      uint32_t now = GetTickCount32();
      // Unsigned subtraction keeps the interval right when the tick counter wraps round.
      bool twice = row == s->LastTapRow && now - s->LastTapTime <= kDoubleTapMs;
      SelectListRow(w, *s, row, true);
      // A completed double tap is forgotten, so a third tap starts a new pair: taps on one row at
      // 0, 300 and 600 ms report one double tap, at 300.
      s->LastTapRow = twice ? -1 : row;
      s->LastTapTime = now;
      if (twice && (GetWindowStyle(w) & ListBoxNotify)) NotifyParentCommand(w, ListDoubleClick);
      return 0;
    }
    case MsgKeyDown: {
      if (ForwardDialogKey(w, message, wParam, lParam)) return 0;
      int n = static_cast<int>(s->List.Items.size());
      int row = s->List.Selection;
      // From no selection (-1), up and down both lead to row 0. In an empty list the results are 0
      // or -1, and SelectListRow rejects both.
      if (wParam == KeyUp) row = std::max(0, row - 1);
      else if (wParam == KeyDown) row = std::min(n - 1, row + 1);
      else if (wParam == KeyHome) row = 0;
      else if (wParam == KeyEnd) row = n - 1;
      else return 0;
      SelectListRow(w, *s, row, true);
      return 0;
    }
    case MsgCharacter:
      ForwardDialogKey(w, message, wParam, lParam);
      return 0;
    case MsgSetFocus:
    case MsgKillFocus:
      // The frame's colour depends on the focus.
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgDialogCode:
      return DialogWantsArrows;
    case MsgDestroy:
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}

namespace {

// The edit field of a drop-down combo box: its text is the combo box's.
intptr_t ComboEditProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  WindowHandle combo = GetParentWindow(w);
  if (message == MsgDialogCode) {
    // The combo box's own answer: its subclass (the game's key procedure)
    // sees the keys first.
    return CallWindowProcedure(PlainEditProcedure, w, message, wParam, lParam);
  }
  // Up and down step through the combo box's list; the other keys stay with the edit field.
  if (message == MsgKeyDown && (wParam == KeyUp || wParam == KeyDown)) {
    return SendWindowMessage(combo, message, wParam, lParam);
  }
  return CallWindowProcedure(PlainEditProcedure, w, message, wParam, lParam);
}

}  // namespace

intptr_t ComboBoxProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  bool handled;
  intptr_t fr = HandleFontMessage(w, message, wParam, lParam, &handled);
  if (handled) {
    std::shared_ptr<ComboState> s = ControlState<ComboState>(w);
    // Passed on so that the edit field's text uses the same font as the combo box.
    if (s && s->Edit != kNoWindow && message == CtlSetFont) SendWindowMessage(s->Edit, message, wParam, lParam);
    return fr;
  }
  std::shared_ptr<ComboState> s = ControlState<ComboState>(w);
  if (!s) {
    // Until MsgCreate has made the state, messages get the default treatment.
    if (message != MsgCreate) return DefaultWindowProcedure(w, message, wParam, lParam);
    s = MakeControlState<ComboState>(w);
    s->List.Sorted = (GetWindowStyle(w) & ComboSort) != 0;
    if (HasEdit(w)) {
      Rect c = GetClientRect(w);
      WindowCreateInfo info;
      info.ClassName = kEditClass;
      info.Text = WindowTextView(w);
      info.Style = StyleChild | StyleVisible | EditAutoScroll;
      // The edit field ends exactly where ArrowRect begins. MsgSize repeats this sum, so change
      // the two together.
      info.X = 0, info.Y = 0, info.Width = std::max(0, RectWidth(c) - kScrollBarWidth - 1), info.Height = RectHeight(c);
      info.Parent = w;
      info.Id = kComboEditId;
      s->Edit = CreateWindowRecord(info);
      if (s->Edit != kNoWindow) {
        PlainEditProcedure = SetWindowProcedure(s->Edit, ComboEditProcedure);
      }
    }
    return 0;
  }
  intptr_t r = HandleStringListMessage(s->List, message, wParam, lParam, &handled);
  if (handled) {
    // Setting the selection in code updates the text but sends no ComboSelChange, unlike
    // ChooseComboRow. Adding items leaves the shown text alone.
    if (message == ListSetCurSel || message == ListResetContent ||
        (message == ListDeleteString && s->List.Selection < 0))
      ShowSelectionText(w, *s);
    InvalidateWindowRect(w, nullptr, true);
    return r;
  }
  Point p{ParamX(lParam), ParamY(lParam)};
  switch (message) {
    case MsgPaint:
      PaintCombo(w, *s);
      return 0;
    case MsgSize:
      if (s->Edit != kNoWindow) {
        Rect c = GetClientRect(w);
        MoveWindowRecord(s->Edit, 0, 0, std::max(0, RectWidth(c) - kScrollBarWidth - 1), RectHeight(c));
      }
      return 0;
    case MsgCommand:
      // From the edit field: its text is the combo box's.
      if (static_cast<WindowHandle>(lParam) == s->Edit && s->Edit != kNoWindow) {
        uint32_t code = HighHalf(wParam);
        if (code == EditChanged) {
          // Copied before the parent is told, so that a handler reading the combo box's text gets
          // what was just typed.
          SetWindowTextValue(w, WindowTextView(s->Edit));
          NotifyParentCommand(w, ComboEditChange);
        } else if (code == EditSetFocus) {
          NotifyParentCommand(w, ComboSetFocus);
        } else if (code == EditKillFocus) {
          NotifyParentCommand(w, ComboKillFocus);
        }
      }
      return 0;
    case MsgPenDown:
      if (s->Drop != kNoWindow) {
        CloseDrop(w, *s, false);
        return 0;
      }
      if (GetFocusWindow() != w && s->Edit == kNoWindow) SetFocusWindow(w);
      // With an edit field only the arrow opens the list, and a tap on the text puts the focus
      // there. Without one, a tap anywhere opens it.
      if (s->Edit != kNoWindow && !PointInRect(ArrowRect(w), p.X, p.Y)) {
        SetFocusWindow(s->Edit);
        return 0;
      }
      OpenDrop(w, *s);
      return 0;
    case MsgKeyDown: {
      // With an edit field, up and down come from ComboEditProcedure, so the dialog is offered
      // keys only when the combo box holds the focus itself.
      if (s->Edit == kNoWindow && ForwardDialogKey(w, message, wParam, lParam)) return 0;
      int n = static_cast<int>(s->List.Items.size());
      if (wParam == KeyUp && s->List.Selection > 0) ChooseComboRow(w, *s, s->List.Selection - 1);
      // From no selection (-1) this picks row 0. Both directions stop at the ends and don't wrap.
      if (wParam == KeyDown && s->List.Selection + 1 < n) ChooseComboRow(w, *s, s->List.Selection + 1);
      return 0;
    }
    case MsgCharacter:
      if (s->Edit == kNoWindow) ForwardDialogKey(w, message, wParam, lParam);
      return 0;
    case MsgSetFocus:
      // ComboSetFocus isn't sent here, because the edit field reports its focus through MsgCommand
      // and that is relayed. Sending it here as well would tell the parent twice.
      if (s->Edit != kNoWindow) {
        SetFocusWindow(s->Edit);
        return 0;
      }
      InvalidateWindowRect(w, nullptr, true);
      NotifyParentCommand(w, ComboSetFocus);
      return 0;
    case MsgKillFocus:
      InvalidateWindowRect(w, nullptr, true);
      if (s->Edit == kNoWindow) NotifyParentCommand(w, ComboKillFocus);
      return 0;
    case MsgDialogCode:
      return DialogWantsArrows;
    case CtlTextChanged:
      // The opposite direction to EditChanged: text set on the combo box is carried into the edit
      // field.
      if (s->Edit != kNoWindow) {
        SetWindowTextValue(s->Edit, WindowTextView(w));
        SendWindowMessage(s->Edit, CtlTextChanged, 0, 0);
      }
      return 0;
    case ComboShowDropDown:
      if (wParam)
        OpenDrop(w, *s);
      else
        CloseDrop(w, *s, false);
      return 1;
    case ComboGetDroppedState:
      return s->Drop != kNoWindow ? 1 : 0;
    case ComboLimitText:
      if (s->Edit != kNoWindow) SendWindowMessage(s->Edit, EditLimitText, wParam, 0);
      return 1;
    case MsgCancelMode:
      CloseDrop(w, *s, false);
      return 0;
    case MsgDestroy:
      // Taken down directly and not through CloseDrop, so the parent gets no closing notices from
      // a combo box that is being destroyed.
      if (s->Drop != kNoWindow) {
        if (GetPenCapture() == s->Drop) ReleasePenCapture();
        DestroyWindowRecord(s->Drop);
        s->Drop = kNoWindow;
      }
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}
