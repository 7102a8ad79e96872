// Buttons: push, default, owner-drawn, check boxes (two and three states),
// radio buttons and group boxes (platform/control.h).
#include <algorithm>

#include "platform/control_draw.h"
#include "platform/control_internal.h"
#include "platform/control_state.h"
#include "platform/dialog.h"

namespace {

// Per-button record, shared so that it outlives a button destroyed in its own handler. Held and
// PenInside are apart because sliding off keeps the press but shows the button raised, and sliding
// back presses it again.
struct ButtonState {
  int Check = Unchecked;
  bool Held = false;      // the pen is down on it (or the action key)
  bool PenInside = false;
  bool ClickFromCode = false;  // the press and release of ButtonClick are under way
};

uint32_t Kind(WindowHandle w) { return GetWindowStyle(w) & ButtonKindMask; }
bool IsCheckKind(uint32_t k) {
  return k == ButtonCheckBox || k == ButtonAutoCheckBox || k == ButtonThreeState || k == ButtonAutoThreeState;
}
bool IsRadioKind(uint32_t k) { return k == ButtonRadio || k == ButtonAutoRadio; }
bool IsPushKind(uint32_t k) { return k == ButtonPush || k == ButtonDefault || k == ButtonOwnerDraw; }

void Paint(WindowHandle w, ButtonState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect r = GetClientRect(w);
  uint32_t kind = Kind(w);
  bool enabled = IsWindowEnabled(w);
  Font* font = ControlFont(w);
  std::u16string_view text = WindowTextView(w);
  bool pushLike = (GetWindowStyle(w) & ButtonPushLike) && (IsCheckKind(kind) || IsRadioKind(kind));
  if (kind == ButtonOwnerDraw) {
    OwnerDrawItem item;
    item.Kind = OwnerDrawButton;
    item.ControlId = GetWindowId(w);
    item.Control = w;
    item.Context = dc;
    item.ItemRect = r;
    item.Action = DrawEntire;
    // The selected flag needs both Held and PenInside, so a held button whose pen has slid off is
    // reported as not selected.
    item.State = (s.Held && s.PenInside ? ItemSelected : 0u) | (enabled ? 0u : ItemDisabled) |
                 (HasControlFocus(w) ? ItemFocused : 0u);
    SendWindowMessage(GetParentWindow(w), MsgOwnerDraw, static_cast<uintptr_t>(item.ControlId), RecordParam(&item));
  } else if (IsPushKind(kind) || pushLike) {
    // A push-like check box or radio button also stays down while it is checked or indeterminate.
    bool down = (s.Held && s.PenInside) || (pushLike && s.Check != Unchecked);
    DrawButtonFace(dc, r, down, kind == ButtonDefault);
    Rect tr = down ? OffsetRect(r, 1, 1) : r;
    DrawControlText(dc, font, text, InflateRect(tr, -2, 0), TextCentre | TextVCentre | TextSingleLine,
                    GetSystemColour(enabled ? SysButtonText : SysGreyText));
    if (HasControlFocus(w)) DrawFocusRect(dc, InflateRect(r, -3, -3));
  } else if (kind == ButtonGroupBox) {
    // Only the frame and the label: the controls inside are siblings.
    Brush* back = QueryControlColour(w, dc);
    // The frame's top edge runs through the middle of the label's line, and the label is then
    // painted over it. With a line height of 14 the edge lies 7 below the top.
    int lineY = r.Top + ControlLineHeight(font) / 2;
    Rect frame{r.Left, lineY, r.Right, r.Bottom};
    DrawEdge3D(dc, frame, EdgeEtched);
    if (!text.empty()) {
      int tw = ControlTextWidth(font, text);
      Rect label{r.Left + 6, r.Top, std::min(r.Right - 2, r.Left + 10 + tw), r.Top + ControlLineHeight(font)};
      FillRectangleColour(dc, label, back ? back->Colour : GetSystemColour(SysWindow));
      DrawControlText(dc, font, text, Rect{label.Left + 2, label.Top, label.Right, label.Bottom},
                      TextLeft | TextTop | TextSingleLine, GetSystemColour(enabled ? SysWindowText : SysGreyText));
    }
  } else {
    // The default ink goes in before the parent is asked, since its answer may replace it; the
    // colour is read back from dc below.
    SetTextColour(dc, GetSystemColour(enabled ? SysWindowText : SysGreyText));
    Brush* back = QueryControlColour(w, dc);
    FillRectangleColour(dc, r, back ? back->Colour : GetSystemColour(SysWindow));
    // Centres the 13-pixel box: a height of 17 leaves 2 above it.
    int top = r.Top + (RectHeight(r) - kCheckBoxSize) / 2;
    Rect box{r.Left, top, r.Left + kCheckBoxSize, top + kCheckBoxSize};
    DrawCheckMark(dc, box, s.Check, IsRadioKind(kind), enabled);
    Rect label{box.Right + 4, r.Top, r.Right, r.Bottom};
    ColourRef ink = dc->TextColour;
    DrawControlText(dc, font, text, label, TextLeft | TextVCentre | TextSingleLine, ink);
    if (HasControlFocus(w)) {
      int tw = std::min(ControlTextWidth(font, text) + 4, RectWidth(label));
      DrawFocusRect(dc, Rect{label.Left - 2, r.Top + 1, label.Left + tw, r.Bottom - 1});
    }
  }
  EndWindowPaint(w, &paint);
}

// Both code and clicks change the state here. Buttons that are neither check nor radio kinds are
// ignored, and Indeterminate on a two-state box becomes Unchecked, as does an unknown value. An
// equal state causes no repaint.
void SetCheck(WindowHandle w, ButtonState& s, int state) {
  uint32_t kind = Kind(w);
  if (!IsCheckKind(kind) && !IsRadioKind(kind)) return;
  bool three = kind == ButtonThreeState || kind == ButtonAutoThreeState;
  int v = state == Checked ? Checked : (state == Indeterminate && three) ? Indeterminate : Unchecked;
  if (v == s.Check) return;
  s.Check = v;
  InvalidateWindowRect(w, nullptr, true);
}

// The click: automatic kinds change their state, then the parent hears of it.
void Click(WindowHandle w, ButtonState& s) {
  uint32_t kind = Kind(w);
  if (kind == ButtonAutoCheckBox) SetCheck(w, s, s.Check == Checked ? Unchecked : Checked);
  // Cycles unchecked, checked, indeterminate: 0, 1, 2 and back to 0.
  if (kind == ButtonAutoThreeState) SetCheck(w, s, (s.Check + 1) % 3);
  if (kind == ButtonAutoRadio) {
    // Unchecks the other automatic radio buttons of its group.
    WindowHandle parent = GetParentWindow(w);
    WindowHandle kids[256];
    int n = std::min(ListChildWindowsInCreationOrder(parent, kids, 256), 256);
    int at = static_cast<int>(std::find(kids, kids + n, w) - kids);
    // The group reaches back to the nearest control with StyleGroup and forward to just before the
    // next one. With that style on children 0 and 3, a click on child 1 covers 0 to 2.
    int start = at, end = at;
    while (start > 0 && !(GetWindowStyle(kids[start]) & StyleGroup)) --start;
    while (end + 1 < n && !(GetWindowStyle(kids[end + 1]) & StyleGroup)) ++end;
    // ButtonSetCheck changes the state without a command to the parent, so the parent hears of one
    // click for the whole group.
    for (int i = start; i <= end && at < n; ++i)
      if (kids[i] != w && (GetWindowStyle(kids[i]) & ButtonKindMask) == ButtonAutoRadio)
        SendWindowMessage(kids[i], ButtonSetCheck, Unchecked, 0);
    SetCheck(w, s, Checked);
  }
  // Comes last, so the parent reads the new state. Its handler may destroy the button, so nothing
  // here may use w after this call.
  NotifyParentCommand(w, ButtonClicked);
}

// A click from code: a press and a release sent through the button's
// current procedure (a replaced one sees both), so the button ends up
// released and drawn so, and clicks as for a tap. A capture held by
// another window is given back.
void ClickFromCode(WindowHandle w, const std::shared_ptr<ButtonState>& s) {
  // A click handler that sends ButtonClick to the same button would come back here; the flag ends
  // that recursion.
  if (s->ClickFromCode) return;
  WindowHandle heldBefore = GetPenCapture();
  Rect r = GetClientRect(w);
  intptr_t at = MakePointParam(RectWidth(r) / 2, RectHeight(r) / 2);
  s->ClickFromCode = true;
  SendWindowMessage(w, MsgPenDown, PenTouching, at);
  // The press may run code that destroys the window, for example through the focus change.
  if (IsWindowAlive(w)) SendWindowMessage(w, MsgPenUp, 0, at);
  // Valid even if the window is gone, as the caller holds a reference to the record.
  s->ClickFromCode = false;
  if (IsWindowAlive(w) && s->Held) {
    // A procedure in front kept the release to itself: nothing stays held.
    s->Held = false;
    s->PenInside = false;
    if (GetPenCapture() == w) ReleasePenCapture();
    InvalidateWindowRect(w, nullptr, true);
  }
  if (heldBefore != kNoWindow && heldBefore != w && IsWindowAlive(heldBefore) && GetPenCapture() == kNoWindow)
    SetPenCapture(heldBefore);
}

}  // namespace

intptr_t ButtonProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  intptr_t answer;
  // A null record means the message is already dealt with and answer holds the result. The local
  // reference keeps the record valid through every case below, including MsgDestroy.
  std::shared_ptr<ButtonState> s = BeginControlMessage<ButtonState>(w, message, wParam, lParam, &answer);
  if (!s) return answer;
  uint32_t kind = Kind(w);
  Point p{ParamX(lParam), ParamY(lParam)};
  switch (message) {
    case MsgPaint:
      Paint(w, *s);
      return 0;
    case MsgPenDown:
      if (kind == ButtonGroupBox) return 0;
      s->Held = true;
      s->PenInside = true;
      // With the capture the button still hears moves and the release when the pen is outside it.
      SetPenCapture(w);
      if (GetFocusWindow() != w && (GetWindowStyle(w) & StyleTabStop)) SetFocusWindow(w);
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgPenMove:
      if (s->Held) {
        bool inside = PointInRect(GetClientRect(w), p.X, p.Y);
        if (inside != s->PenInside) {
          s->PenInside = inside;
          InvalidateWindowRect(w, nullptr, true);
        }
      }
      return 0;
    case MsgPenUp: {
      if (!s->Held) return 0;
      // The release of a code click counts as inside even when the client area is empty and holds
      // no point.
      bool inside = s->ClickFromCode || PointInRect(GetClientRect(w), p.X, p.Y);
      // Cleared before Click, so the parent's handler finds the button released, and a repaint it
      // causes shows it so.
      s->Held = false;
      s->PenInside = false;
      if (GetPenCapture() == w) ReleasePenCapture();
      InvalidateWindowRect(w, nullptr, true);
      if (inside) Click(w, *s);
      return 0;
    }
    case MsgCancelMode:
      // A press ended this way gives no click: a later MsgPenUp finds Held false and returns.
      s->Held = false;
      if (GetPenCapture() == w) ReleasePenCapture();
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgKeyDown:
      if (ForwardDialogKey(w, message, wParam, lParam)) return 0;
      // Space clicks only when the key was not taken above, and at once on the key going down,
      // without a held state.
      if (wParam == KeySpace && kind != ButtonGroupBox) Click(w, *s);
      return 0;
    case MsgCharacter:
      ForwardDialogKey(w, message, wParam, lParam);
      return 0;
    case MsgSetFocus:
    case MsgKillFocus:
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgDialogCode:
      // An owner-drawn button is a button, but not a push button that
      // Enter presses: Enter on it is the dialog's default command.
      if (kind == ButtonDefault) return DialogIsButton | DialogIsDefaultButton;
      if (kind == ButtonOwnerDraw) return DialogIsButton;
      // Just ButtonPush gets its answer here, as the other two push kinds have returned above.
      if (IsPushKind(kind)) return DialogIsButton | DialogIsPlainButton;
      if (IsRadioKind(kind)) return DialogIsButton | DialogIsRadio;
      return DialogIsButton;
    case ButtonGetCheck: return s->Check;
    case ButtonSetCheck:
      SetCheck(w, *s, static_cast<int>(wParam));
      return 0;
    case ButtonClick:
      if (IsWindowEnabled(w) && kind != ButtonGroupBox) ClickFromCode(w, s);
      return 0;
    case ButtonGetState: return s->Held ? 1 : 0;
    case ButtonSetStyleMsg:
      // Swaps the low 16 bits, which belong to the class, and keeps the window's general bits
      // above them. Kind reads the style for each message, so the next one sees the new kind.
      SetWindowStyle(w, (GetWindowStyle(w) & ~0xFFFFu) | (static_cast<uint32_t>(wParam) & 0xFFFF));
      if (lParam) InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgDestroy:
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}
