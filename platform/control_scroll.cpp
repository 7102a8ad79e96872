// Scroll bars and up-down controls (platform/control.h).
//
// A scroll bar tells its parent what the pen does with MsgVScroll (also a
// horizontal one): line and page steps, thumb tracking and the final thumb
// position, then ScrollEnd; the parent moves the bar with ScrollSetPos.
//
// An up-down steps its position within its range when its halves are
// pressed, repeating while the pen is held with growing steps (the
// acceleration table), tells its parent with MsgNotify (kUpDownDeltaPos,
// which the parent may refuse) and MsgVScroll (ScrollThumbPosition), and
// shows the position as the buddy edit's text with UpDownSetBuddyNumber.
#include <algorithm>
#include <array>

#include "platform/clock.h"
#include "platform/control_draw.h"
#include "platform/control_internal.h"
#include "platform/control_state.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace {

// --- scroll bar ------------------------------------------------------------------------

struct ScrollState {
  // While the thumb is dragged, TrackPos holds the thumb's start in pixels, not a scroll position;
  // ScrollGetInfo converts it for callers. Pos stays as the parent last set it.
  ScrollInfo Info;
  int Dragging = 0;  // 1 while the thumb is dragged
  // Distance from the thumb's start to the pen at the press, which keeps the thumb from jumping to
  // the pen.
  int DragOffset = 0;
  int Held = -1;     // the part under the pen: 0 up arrow, 1 down arrow, 2 page up, 3 page down, 4 thumb
};

constexpr uint32_t kRepeatTimer = 0x5CB0;
// The longer first wait lets a short tap make one step; after that the repeats come every
// kRepeatMs. Both controls use these times.
constexpr uint32_t kFirstRepeatMs = 400;
constexpr uint32_t kRepeatMs = 100;

bool Vertical(WindowHandle w) { return (GetWindowStyle(w) & ScrollBarVertical) != 0; }
int Length(WindowHandle w) { return Vertical(w) ? RectHeight(GetClientRect(w)) : RectWidth(GetClientRect(w)); }
// Also serves as the length of the arrow buttons, which makes them square unless the bar is too
// short for two.
int Thickness(WindowHandle w) { return Vertical(w) ? RectWidth(GetClientRect(w)) : RectHeight(GetClientRect(w)); }

// With a page size the last position is the one that shows the final page: range 0 to 99 with page
// 10 stops at 90. A page larger than the range leaves just Min.
int ClampPos(const ScrollInfo& i, int pos) {
  int top = i.Page > 0 ? std::max(i.Min, i.Max - i.Page + 1) : i.Max;
  return std::clamp(pos, i.Min, std::max(i.Min, top));
}

// The thumb's start and size along the bar (after the first arrow).
void ThumbSpan(WindowHandle w, const ScrollInfo& i, int* start, int* size) {
  // Example: length 200, thickness 16, range 0 to 99, page 10, position 45. The track is 168, the
  // thumb 168 * 10 / 100 = 16, its travel 152 and the span 90, so it starts at 16 + 152 * 45 / 90
  // = 92.
  int arrow = std::min(Thickness(w), Length(w) / 2);
  int track = std::max(0, Length(w) - 2 * arrow);
  int range = std::max(1, i.Max - i.Min + 1);
  *size = i.Page > 0 ? std::max(8, track * std::min(i.Page, range) / range) : std::min(track, 12);
  *size = std::min(*size, track);
  int travel = std::max(0, track - *size);
  // At least 1, because the span is a divisor below and would be 0 when a page covers the whole
  // range.
  int span = std::max(1, ClampPos(i, i.Max) - i.Min);
  *start = arrow + travel * (ClampPos(i, i.Pos) - i.Min) / span;
}

// Turns a stretch along the bar into a rectangle across its full thickness, so callers needn't
// care about the direction.
Rect PartRect(WindowHandle w, int along0, int along1) {
  Rect c = GetClientRect(w);
  return Vertical(w) ? Rect{c.Left, along0, c.Right, along1} : Rect{along0, c.Top, along1, c.Bottom};
}

void PaintScroll(WindowHandle w, ScrollState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect c = GetClientRect(w);
  FillRectangleColour(dc, c, GetSystemColour(SysScrollBar));
  int arrow = std::min(Thickness(w), Length(w) / 2);
  Rect first = PartRect(w, 0, arrow), last = PartRect(w, Length(w) - arrow, Length(w));
  // A bar with nothing to scroll is painted as disabled, without a thumb; MsgPenDown ignores
  // presses on it as well.
  bool enabled = IsWindowEnabled(w) && s.Info.Max > s.Info.Min;
  ColourRef ink = GetSystemColour(enabled ? SysButtonText : SysGreyText);
  DrawButtonFace(dc, first, s.Held == 0, false);
  DrawButtonFace(dc, last, s.Held == 1, false);
  DrawArrow(dc, first, Vertical(w) ? ArrowUp : ArrowLeft, ink);
  DrawArrow(dc, last, Vertical(w) ? ArrowDown : ArrowRight, ink);
  if (enabled) {
    int start, size;
    ThumbSpan(w, s.Info, &start, &size);
    // During a drag the thumb follows the pen even if the parent doesn't move the position.
    // ThumbSpan keeps the size within the track, so the upper bound can't fall below the lower
    // one.
    if (s.Dragging) start = std::clamp(s.Info.TrackPos, arrow, Length(w) - arrow - size);
    if (size > 0) DrawButtonFace(dc, PartRect(w, start, start + size), false, false);
  }
  EndWindowPaint(w, &paint);
}

void SendScroll(WindowHandle w, uint32_t code, int pos) {
  WindowHandle parent = GetParentWindow(w);
  if (parent != kNoWindow)
    SendWindowMessage(parent, MsgVScroll, MakeParam(code, static_cast<uint32_t>(pos)), static_cast<intptr_t>(w));
}

void ScrollPartAction(WindowHandle w, ScrollState& s) {
  // The order must match the part numbers in Held. The thumb (4) and no part (-1) send nothing
  // from here.
  static constexpr std::array<uint32_t, 4> kCodes = {ScrollLineUp, ScrollLineDown, ScrollPageUp, ScrollPageDown};
  if (s.Held >= 0 && s.Held < 4) SendScroll(w, kCodes[static_cast<size_t>(s.Held)], s.Info.Pos);
}

// Track position in pixels to a scroll position.
int PosFromPixel(WindowHandle w, const ScrollInfo& i, int thumbStart) {
  // Reverses ThumbSpan: in its example a thumb start of 92 gives (92 - 16) * 90 / 152 = 45. Pixels
  // beyond the arrows end at the first or last position through ClampPos.
  int arrow = std::min(Thickness(w), Length(w) / 2);
  int start, size;
  ThumbSpan(w, i, &start, &size);
  // At least 1, since the thumb may fill the track and leave nothing to divide by.
  int travel = std::max(1, Length(w) - 2 * arrow - size);
  int span = ClampPos(i, i.Max) - i.Min;
  return ClampPos(i, i.Min + (thumbStart - arrow) * span / travel);
}

// --- up-down ---------------------------------------------------------------------------

struct UpDownState {
  // High may be smaller than Low; the code sorts the two wherever it needs limits.
  int Low = 0, High = 100;
  int Pos = 0;
  WindowHandle Buddy = kNoWindow;
  // Each entry is seconds held and step size: steps of 1 at first, 5 from two seconds on and 20
  // from five.
  std::array<UpDownAccel, kMaxUpDownAccels> Accels{{{0, 1}, {2, 5}, {5, 20}}};
  int AccelCount = 3;
  int Held = 0;  // 1 up half, -1 down half
  // Set at the press; StepUpDown derives the step size from the time passed since.
  uint32_t HeldSince = 0;
};

void ShowBuddyNumber(WindowHandle w, UpDownState& s) {
  if (s.Buddy == kNoWindow || !(GetWindowStyle(w) & UpDownSetBuddyNumber)) return;
  // Room for the longest int, -2147483648, which takes 11 characters and a terminator.
  char16_t buf[16];
  FormatText(buf, 16, u"%i", s.Pos);
  SetWindowTextValue(s.Buddy, TextView(buf));
  SendWindowMessage(s.Buddy, CtlTextChanged, 0, 0);
}

// The buddy's number is the position when the player typed one.
void ReadBuddyNumber(WindowHandle w, UpDownState& s) {
  if (s.Buddy == kNoWindow || !(GetWindowStyle(w) & UpDownSetBuddyNumber)) return;
  std::u16string_view t = WindowTextView(s.Buddy);
  // At most ten characters, sign included, so the sum below can't overflow 64 bits. Longer or
  // empty text leaves the position unchanged.
  if (t.empty() || t.size() > 10) return;
  bool negative = t[0] == u'-';
  int64_t v = 0;
  for (size_t i = negative ? 1 : 0; i < t.size(); ++i) {
    // One character that isn't a digit discards the whole text, and Pos keeps its value.
    if (t[i] < u'0' || t[i] > u'9') return;
    v = v * 10 + (t[i] - u'0');
  }
  if (negative) v = -v;
  int lo = std::min(s.Low, s.High), hi = std::max(s.Low, s.High);
  // Limited while still 64 bits wide, so the cast can't cut off a large number: 9999999999 in a
  // range of 0 to 100 gives 100.
  s.Pos = static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

void StepUpDown(WindowHandle w, UpDownState& s, int direction) {
  // Stepping starts from a number typed into the buddy, not from the last stored position.
  ReadBuddyNumber(w, s);
  uint32_t heldSeconds = (GetTickCount32() - s.HeldSince) / 1000;
  int step = 1;
  // The last entry whose time has been reached wins, so the table must be in ascending order of
  // seconds. After 3 seconds the default table gives 5.
  for (int i = 0; i < s.AccelCount; ++i)
    if (heldSeconds >= s.Accels[static_cast<size_t>(i)].Seconds) step = static_cast<int>(s.Accels[static_cast<size_t>(i)].Increment);
  int sign = s.High >= s.Low ? 1 : -1;  // an inverted range counts down when up is pressed
  int lo = std::min(s.Low, s.High), hi = std::max(s.Low, s.High);
  int next = s.Pos + direction * sign * step;
  // In a range of 0 to 100, a step of 5 up from 98 stops at 100, or goes to 0 with UpDownWrap. The
  // part beyond the limit isn't carried over.
  if (next > hi) next = (GetWindowStyle(w) & UpDownWrap) ? lo : hi;
  if (next < lo) next = (GetWindowStyle(w) & UpDownWrap) ? hi : lo;
  NotifyUpDown n;
  n.Header = NotifyHeader{w, GetWindowId(w), kUpDownDeltaPos};
  n.Pos = s.Pos;
  n.Delta = next - s.Pos;
  WindowHandle parent = GetParentWindow(w);
  // At the end of a range without wrapping nothing changes, so the parent isn't asked.
  if (n.Delta == 0) return;
  if (SendWindowMessage(parent, MsgNotify, static_cast<uintptr_t>(GetWindowId(w)), RecordParam(&n)) != 0) return;
  // Delta is read back from the record, so a parent that altered it decides the step; the result
  // is limited again for that reason.
  s.Pos = std::clamp(s.Pos + n.Delta, lo, hi);
  // The buddy is updated before MsgVScroll goes out, so a parent that reads its text there finds
  // the new number.
  ShowBuddyNumber(w, s);
  SendWindowMessage(parent, MsgVScroll, MakeParam(ScrollThumbPosition, static_cast<uint32_t>(s.Pos)),
                    static_cast<intptr_t>(w));
  InvalidateWindowRect(w, nullptr, true);
}

void PaintUpDown(WindowHandle w, UpDownState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect c = GetClientRect(w);
  // MsgPenDown splits the height the same way; with an odd height the lower half has the extra
  // pixel.
  int mid = c.Top + RectHeight(c) / 2;
  Rect up{c.Left, c.Top, c.Right, mid}, down{c.Left, mid, c.Right, c.Bottom};
  ColourRef ink = GetSystemColour(IsWindowEnabled(w) ? SysButtonText : SysGreyText);
  DrawButtonFace(dc, up, s.Held > 0, false);
  DrawButtonFace(dc, down, s.Held < 0, false);
  DrawArrow(dc, up, ArrowUp, ink);
  DrawArrow(dc, down, ArrowDown, ink);
  EndWindowPaint(w, &paint);
}

// Places the up-down at the right edge of its buddy, which gives up the room.
void AttachBuddy(WindowHandle w, UpDownState& s, WindowHandle buddy) {
  s.Buddy = buddy;
  // Without UpDownAlignRight the buddy is just remembered, and neither window moves.
  if (buddy == kNoWindow || !(GetWindowStyle(w) & UpDownAlignRight)) return;
  Rect b = GetWindowFrame(buddy);
  int width = std::max(RectWidth(GetClientRect(w)), 12);
  // A buddy at x 10 and 80 wide with a 16 wide up-down shrinks to 64, and the up-down goes to x
  // 74, where the buddy now ends. The frame was read beforehand, so the second move still uses the
  // old right edge.
  MoveWindowRecord(buddy, b.Left, b.Top, std::max(0, RectWidth(b) - width), RectHeight(b));
  MoveWindowRecord(w, b.Right - width, b.Top, width, RectHeight(b));
}

}  // namespace

intptr_t ScrollBarProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  std::shared_ptr<ScrollState> s = ControlState<ScrollState>(w);
  if (!s) {
    if (message != MsgCreate) return DefaultWindowProcedure(w, message, wParam, lParam);
    s = MakeControlState<ScrollState>(w);
    s->Info = ScrollInfo{};
    return 0;
  }
  Point p{ParamX(lParam), ParamY(lParam)};
  int along = Vertical(w) ? p.Y : p.X;
  switch (message) {
    case MsgPaint:
      PaintScroll(w, *s);
      return 0;
    case MsgPenDown: {
      if (s->Info.Max <= s->Info.Min) return 0;
      int arrow = std::min(Thickness(w), Length(w) / 2);
      int start, size;
      ThumbSpan(w, s->Info, &start, &size);
      // The arrows are tested first, then the track on either side of the thumb. With length 200,
      // arrows of 16 and a thumb from 92 to 108, a press at 50 pages up, 100 takes the thumb, 120
      // pages down and 190 hits the last arrow.
      if (along < arrow) s->Held = 0;
      else if (along >= Length(w) - arrow) s->Held = 1;
      else if (along < start) s->Held = 2;
      else if (along >= start + size) s->Held = 3;
      else s->Held = 4;
      SetPenCapture(w);
      if (s->Held == 4) {
        s->Dragging = 1;
        s->DragOffset = along - start;
        s->Info.TrackPos = start;
      } else {
        // The first step happens at the press itself; the timer only adds the repeats.
        ScrollPartAction(w, *s);
        SetWindowTimer(w, kRepeatTimer, kFirstRepeatMs);
      }
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    }
    case MsgPenMove:
      if (s->Dragging) {
        // May run past the track; painting and PosFromPixel each limit it for themselves.
        s->Info.TrackPos = along - s->DragOffset;
        SendScroll(w, ScrollThumbTrack, PosFromPixel(w, s->Info, s->Info.TrackPos));
        InvalidateWindowRect(w, nullptr, true);
      }
      return 0;
    case MsgPenUp:
    case MsgCancelMode:
      KillWindowTimer(w, kRepeatTimer);
      if (GetPenCapture() == w) ReleasePenCapture();
      // No press is in progress, so a second release or cancel sends no further ScrollEnd.
      if (s->Held < 0) return 0;
      // Sent while Dragging is still set, so a parent that asks with ScrollGetInfo gets the
      // dragged position in TrackPos.
      if (s->Dragging) SendScroll(w, ScrollThumbPosition, PosFromPixel(w, s->Info, s->Info.TrackPos));
      s->Dragging = 0;
      s->Held = -1;
      SendScroll(w, ScrollEnd, s->Info.Pos);
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgTimer:
      if (wParam == kRepeatTimer) {
        // Sets the same timer again with the shorter interval, replacing the long first wait.
        SetWindowTimer(w, kRepeatTimer, kRepeatMs);
        ScrollPartAction(w, *s);
      }
      return 0;
    case ScrollSetInfo: {
      const auto* i = ParamRecord<const ScrollInfo>(lParam);
      if (!i) return s->Info.Pos;
      if (i->Mask & ScrollInfo::MaskRange) s->Info.Min = i->Min, s->Info.Max = std::max(i->Min, i->Max);
      if (i->Mask & ScrollInfo::MaskPage) s->Info.Page = std::max(0, i->Page);
      if (i->Mask & ScrollInfo::MaskPosition) s->Info.Pos = i->Pos;
      // Runs after range and page are stored, because changing either can push the old position
      // out: 90 becomes 40 when the range shrinks to 0 to 49 with page 10.
      s->Info.Pos = ClampPos(s->Info, s->Info.Pos);
      if (wParam) InvalidateWindowRect(w, nullptr, true);
      return s->Info.Pos;
    }
    case ScrollGetInfo: {
      auto* i = ParamRecord<ScrollInfo>(lParam);
      if (!i) return 0;
      // The caller's mask survives the copy; the other fields are filled in whatever it says.
      uint32_t mask = i->Mask;
      *i = s->Info;
      i->Mask = mask;
      if (!s->Dragging) i->TrackPos = s->Info.Pos;
      else i->TrackPos = PosFromPixel(w, s->Info, s->Info.TrackPos);
      return 1;
    }
    case ScrollSetPos: {
      int old = s->Info.Pos;
      // The cast through a signed type keeps negative positions. The parent isn't told, so it can
      // call this from its own MsgVScroll handler without setting off another one.
      s->Info.Pos = ClampPos(s->Info, static_cast<int>(static_cast<intptr_t>(wParam)));
      InvalidateWindowRect(w, nullptr, true);
      return old;
    }
    case ScrollGetPos:
      return s->Info.Pos;
    case MsgDestroy:
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}

intptr_t UpDownProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  std::shared_ptr<UpDownState> s = ControlState<UpDownState>(w);
  if (!s) {
    if (message != MsgCreate) return DefaultWindowProcedure(w, message, wParam, lParam);
    s = MakeControlState<UpDownState>(w);
    if (GetWindowStyle(w) & UpDownAutoBuddy) {
      // The control created just before this one.
      WindowHandle kids[256];
      WindowHandle parent = GetParentWindow(w);
      int n = std::min(ListChildWindowsInCreationOrder(parent, kids, 256), 256);
      // Finds this control among its siblings and takes the one before it; the first child has
      // none.
      for (int i = 0; i < n; ++i)
        if (kids[i] == w && i > 0) AttachBuddy(w, *s, kids[i - 1]);
      // Covers the case where this control isn't in the list: the last sibling listed is then the
      // one created before it.
      if (s->Buddy == kNoWindow && n > 0 && kids[n - 1] != w) AttachBuddy(w, *s, kids[n - 1]);
    }
    return 0;
  }
  Point p{ParamX(lParam), ParamY(lParam)};
  switch (message) {
    case MsgPaint:
      PaintUpDown(w, *s);
      return 0;
    case MsgPenDown:
      s->Held = p.Y < RectHeight(GetClientRect(w)) / 2 ? 1 : -1;
      // Must be set before StepUpDown, which measures the holding time from it; the first step
      // therefore uses the entry for 0 seconds.
      s->HeldSince = GetTickCount32();
      SetPenCapture(w);
      StepUpDown(w, *s, s->Held);
      SetWindowTimer(w, kRepeatTimer, kFirstRepeatMs);
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgPenUp:
    case MsgCancelMode:
      KillWindowTimer(w, kRepeatTimer);
      if (GetPenCapture() == w) ReleasePenCapture();
      // Held is cleared first, so ScrollEnd is sent once per press even if a cancel follows the
      // release.
      if (s->Held != 0) {
        s->Held = 0;
        SendWindowMessage(GetParentWindow(w), MsgVScroll, MakeParam(ScrollEnd, static_cast<uint32_t>(s->Pos)),
                          static_cast<intptr_t>(w));
      }
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    case MsgTimer:
      // A timer message that arrives after the release must not step again.
      if (wParam == kRepeatTimer && s->Held != 0) {
        SetWindowTimer(w, kRepeatTimer, kRepeatMs);
        StepUpDown(w, *s, s->Held);
      }
      return 0;
    case UpDownSetRange:
      s->Low = static_cast<int>(static_cast<intptr_t>(wParam));
      s->High = static_cast<int>(lParam);
      // A new range can move the position, but neither the buddy's text nor the parent is updated
      // here.
      s->Pos = std::clamp(s->Pos, std::min(s->Low, s->High), std::max(s->Low, s->High));
      return 0;
    case UpDownGetRange:
      return static_cast<intptr_t>(MakeParam(static_cast<uint32_t>(s->High), static_cast<uint32_t>(s->Low)));
    case UpDownSetPos: {
      int old = s->Pos;
      // Shows the number in the buddy but doesn't notify the parent, unlike a step made with the
      // pen.
      s->Pos = std::clamp(static_cast<int>(lParam), std::min(s->Low, s->High), std::max(s->Low, s->High));
      ShowBuddyNumber(w, *s);
      return old;
    }
    case UpDownGetPos:
      // Takes in a number typed since the last step, so the caller gets what the buddy shows,
      // limited to the range.
      ReadBuddyNumber(w, *s);
      return s->Pos;
    case UpDownSetBuddy: {
      WindowHandle old = s->Buddy;
      AttachBuddy(w, *s, static_cast<WindowHandle>(wParam));
      return static_cast<intptr_t>(old);
    }
    case UpDownGetBuddy:
      return static_cast<intptr_t>(s->Buddy);
    case UpDownSetAccel: {
      const auto* a = reinterpret_cast<const UpDownAccel*>(lParam);
      int n = std::clamp(static_cast<int>(wParam), 0, kMaxUpDownAccels);
      // With no table or a count of zero the present steps stay in force, so AccelCount is at
      // least 1.
      if (!a || n == 0) return 0;
      for (int i = 0; i < n; ++i) s->Accels[static_cast<size_t>(i)] = a[i];
      s->AccelCount = n;
      return 1;
    }
    case MsgDestroy:
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}
