// Edits: single-line fields with a length limit and an optional digits-only
// style, and multi-line fields (word-wrapped, scrolled by lines, with a
// scroll bar when StyleVScroll is set) that may be read-only
// (platform/control.h). The text is the window's text.
#include <algorithm>
#include <vector>

#include "platform/control_draw.h"
#include "platform/control_internal.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/font.h"
#include "platform/text.h"

namespace {

// Runs edit fields: EditProcedure fetches the control's EditState and passes paint, pen and key
// messages to the helpers above it. The text lives in the window and the state holds offsets into
// it, so those must be clamped or reset when the text changes. Typing and deleting go through
// ReplaceSelection, and its callers then use Changed to repaint and tell the parent. Wrapped lines
// are not stored but worked out again from text, font and width for painting, scrolling and
// counting. Single-line fields scroll by pixels in ScrollX, multi-line ones by whole lines in
// FirstLine.
constexpr size_t kDefaultLimit = 30000;
constexpr int kPad = 3;

// Offsets count char16_t units. The selection runs from SelStart up to but not including SelEnd;
// when the two are equal nothing is selected and edits happen at Caret.
struct EditState {
  size_t Caret = 0;
  size_t SelStart = 0, SelEnd = 0;  // SelStart <= SelEnd
  size_t Limit = kDefaultLimit;
  int ScrollX = 0;     // single line: pixels scrolled to the left
  int FirstLine = 0;   // multi-line: the top visible line
  int DragY = -1;      // multi-line: pen drag that scrolls
  int ScrollPart = 0;  // pen down on the scroll bar: -1 up, 1 down
};

// A displayed line as a range of the whole text, without its line end or the spaces skipped at a
// wrap.
struct LineSpan {
  size_t Start = 0;
  size_t Length = 0;
};

bool IsMulti(WindowHandle w) { return (GetWindowStyle(w) & EditMultiLine) != 0; }
bool IsReadOnly(WindowHandle w) { return (GetWindowStyle(w) & EditReadOnly) != 0; }
bool HasScrollBar(WindowHandle w) { return IsMulti(w) && (GetWindowStyle(w) & StyleVScroll); }

Rect TextArea(WindowHandle w) {
  Rect r = InflateRect(GetClientRect(w), -kPad, -2);
  // The text stops where PaintScrollBar starts the bar; the max keeps the width from going
  // negative in a very narrow control.
  if (HasScrollBar(w)) r.Right = std::max(r.Left, GetClientRect(w).Right - kScrollBarWidth - 1);
  return r;
}

// Lines of a multi-line text: breaks at line ends and, to fit the width, at
// spaces (a word wider than the width is cut where it stops fitting).
std::vector<LineSpan> WrapLines(DrawContext* dc, std::u16string_view text, int width) {
  std::vector<LineSpan> lines;
  size_t at = 0;
  // The test includes at == size so that a text ending in a line end gets its last, empty line:
  // "a\n" gives the spans {0, 1} and {2, 0}.
  while (at <= text.size()) {
    size_t end = text.find(u'\n', at);
    if (end == std::u16string_view::npos) end = text.size();
    size_t lineEnd = end > at && text[end - 1] == u'\r' ? end - 1 : end;
    size_t start = at;
    // The body runs at least once, so an empty line still yields a span.
    do {
      std::u16string_view rest = text.substr(start, lineEnd - start);
      size_t fit = FitText(dc, rest, std::max(width, 1));
      if (fit >= rest.size()) {
        lines.push_back({start, rest.size()});
        break;
      }
      // One character more than fits is searched, so a space right after the fitting part counts.
      // With "ab cd" and fit 2 the cut is at 2, the line is "ab" and the next starts at 3.
      size_t cut = rest.substr(0, fit + 1).find_last_of(u' ');
      // A cut at 0 would take nothing and loop forever, so it is refused; taking at least 1
      // character gives progress even when none fits.
      size_t take = (cut != std::u16string_view::npos && cut > 0) ? cut : std::max<size_t>(fit, 1);
      lines.push_back({start, take});
      start += take;
      while (start < lineEnd && text[start] == u' ') ++start;
    } while (start < lineEnd);
    if (end >= text.size()) break;
    at = end + 1;
  }
  if (lines.empty()) lines.push_back({0, 0});
  return lines;
}

int LineHeight(WindowHandle w) { return ControlLineHeight(ControlFont(w)); }

int VisibleLines(WindowHandle w) { return std::max(1, RectHeight(TextArea(w)) / std::max(1, LineHeight(w))); }

// Wraps on a context of its own with the control's font and the same width Paint uses, so line
// counts agree with what is drawn.
std::vector<LineSpan> LinesOf(WindowHandle w) {
  ContextPtr dc(CreateMemoryContext());
  SelectFont(dc.get(), ControlFont(w));
  return WrapLines(dc.get(), WindowTextView(w), RectWidth(TextArea(w)));
}

void ClampFirstLine(WindowHandle w, EditState& s) {
  int count = static_cast<int>(LinesOf(w).size());
  // The top line stops where the last page is full: 10 lines with 4 visible allow 0 to 6. A text
  // shorter than the page stays at 0.
  s.FirstLine = std::clamp(s.FirstLine, 0, std::max(0, count - VisibleLines(w)));
}

void Changed(WindowHandle w) {
  InvalidateWindowRect(w, nullptr, true);
  NotifyParentCommand(w, EditChanged);
}

// Cutting both ends to the same length also keeps SelStart <= SelEnd.
void ClampCaret(WindowHandle w, EditState& s) {
  size_t n = GetWindowTextLength(w);
  s.Caret = std::min(s.Caret, n);
  s.SelStart = std::min(s.SelStart, n);
  s.SelEnd = std::min(s.SelEnd, n);
}

// Replaces the selection with `insert` (cut to the limit); true when the text changed.
bool ReplaceSelection(WindowHandle w, EditState& s, std::u16string_view insert) {
  std::u16string text(WindowTextView(w));
  ClampCaret(w, s);
  size_t a = s.SelStart, b = s.SelEnd;
  if (a == b) a = b = s.Caret;
  // Room is the limit less what is left once the selection is gone: limit 10, 9 characters and 2
  // selected leave 10 - 7 = 3. The comparison comes first because the unsigned subtraction would
  // wrap.
  size_t room = s.Limit > text.size() - (b - a) ? s.Limit - (text.size() - (b - a)) : 0;
  insert = insert.substr(0, std::min(insert.size(), room));
  // A full field with no selection ends here unchanged. With a selection the edit goes on, even if
  // the insert was cut to nothing, and removes the selected text.
  if (insert.empty() && a == b) return false;
  text.replace(a, b - a, insert);
  SetWindowTextValue(w, text);
  s.Caret = s.SelStart = s.SelEnd = a + insert.size();
  return true;
}

void KeepCaretVisible(WindowHandle w, EditState& s) {
  if (IsMulti(w)) return;
  Rect area = TextArea(w);
  int caretX = ControlTextWidth(ControlFont(w), WindowTextView(w).substr(0, s.Caret));
  // Scrolls just far enough: with an area 100 wide and the caret at 130, ScrollX becomes 31 and
  // the caret lands on the last pixel column, 99.
  if (caretX - s.ScrollX > RectWidth(area) - 1) s.ScrollX = caretX - RectWidth(area) + 1;
  if (caretX - s.ScrollX < 0) s.ScrollX = caretX;
  s.ScrollX = std::max(0, s.ScrollX);
}

void PaintScrollBar(DrawContext* dc, WindowHandle w, EditState& s, int lineCount) {
  Rect c = GetClientRect(w);
  Rect bar{c.Right - kScrollBarWidth - 1, c.Top + 1, c.Right - 1, c.Bottom - 1};
  FillRectangleColour(dc, bar, GetSystemColour(SysScrollBar));
  Rect up{bar.Left, bar.Top, bar.Right, bar.Top + kScrollBarWidth};
  Rect down{bar.Left, bar.Bottom - kScrollBarWidth, bar.Right, bar.Bottom};
  DrawButtonFace(dc, up, s.ScrollPart < 0, false);
  DrawButtonFace(dc, down, s.ScrollPart > 0, false);
  DrawArrow(dc, up, ArrowUp, GetSystemColour(SysButtonText));
  DrawArrow(dc, down, ArrowDown, GetSystemColour(SysButtonText));
  int visible = VisibleLines(w);
  int track = RectHeight(bar) - 2 * kScrollBarWidth;
  if (lineCount > visible && track > 8) {
    // The thumb's share of the track is the visible share of the lines. A track of 100 with 5 of
    // 20 lines visible gives a thumb of 25, and FirstLine 15, the last possible, puts its top at
    // 75, flush with the end.
    int thumb = std::max(8, track * visible / lineCount);
    int top = up.Bottom + (track - thumb) * s.FirstLine / std::max(1, lineCount - visible);
    DrawButtonFace(dc, Rect{bar.Left, top, bar.Right, top + thumb}, false, false);
  }
}

void Paint(WindowHandle w, EditState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect c = GetClientRect(w);
  bool enabled = IsWindowEnabled(w);
  bool readOnly = IsReadOnly(w);
  SetTextColour(dc, GetSystemColour(enabled ? SysWindowText : SysGreyText));
  // The default text colour is set before this query because the parent may replace it in dc; ink
  // is read back afterwards to pick that up.
  Brush* back = readOnly || !enabled ? QueryControlColour(w, dc) : nullptr;
  FillRectangleColour(dc, c, back ? back->Colour : GetSystemColour(enabled && !readOnly ? SysWindow : SysButtonFace));
  ColourRef ink = dc->TextColour;
  Font* font = ControlFont(w);
  Font* oldFont = SelectFont(dc, font);
  std::u16string_view text = WindowTextView(w);
  Rect area = TextArea(w);
  int lh = std::max(1, LineHeight(w));
  bool focused = HasControlFocus(w);
  if (IsMulti(w)) {
    std::vector<LineSpan> lines = WrapLines(dc, text, RectWidth(area));
    // The text, font or width may have changed since the last scroll, so the top line is brought
    // into range before it is used as an index.
    ClampFirstLine(w, s);
    for (int i = s.FirstLine, y = area.Top; i < static_cast<int>(lines.size()) && y + lh <= area.Bottom; ++i, y += lh) {
      const LineSpan& l = lines[static_cast<size_t>(i)];
      DrawControlText(dc, font, text.substr(l.Start, l.Length), Rect{area.Left, y, area.Right, y + lh},
                      TextLeft | TextTop | TextSingleLine | TextNoPrefix, ink);
    }
    if (HasScrollBar(w)) PaintScrollBar(dc, w, s, static_cast<int>(lines.size()));
  } else {
    SetClipRect(dc, &area);
    int y = area.Top + (RectHeight(area) - lh) / 2;
    int x0 = area.Left - s.ScrollX;
    if (focused && s.SelStart < s.SelEnd) {
      int a = MeasureText(dc, text.substr(0, s.SelStart)).Width;
      int b = MeasureText(dc, text.substr(0, s.SelEnd)).Width;
      FillRectangleColour(dc, Rect{x0 + a, y, x0 + b, y + lh}, GetSystemColour(SysHighlight));
    }
    // The rectangle is far wider than the field so that the clip, not the layout, cuts long text.
    DrawControlText(dc, font, text, Rect{x0, y, x0 + 10000, y + lh}, TextLeft | TextTop | TextSingleLine | TextNoPrefix,
                    ink);
    // The whole text is drawn again in the highlight colour, clipped to the selection, so the
    // characters land exactly on those of the first pass. The clip is also cut to the text area,
    // which a scrolled selection may overrun.
    if (focused && s.SelStart < s.SelEnd) {
      int a = MeasureText(dc, text.substr(0, s.SelStart)).Width;
      int b = MeasureText(dc, text.substr(0, s.SelEnd)).Width;
      Rect sel{x0 + a, y, x0 + b, y + lh};
      SetClipRect(dc, nullptr);
      Rect clip = IntersectRect(sel, area);
      SetClipRect(dc, &clip);
      DrawControlText(dc, font, text, Rect{x0, y, x0 + 10000, y + lh}, TextLeft | TextTop | TextSingleLine | TextNoPrefix,
                      GetSystemColour(SysHighlightText));
    }
    SetClipRect(dc, nullptr);
    if (focused && !readOnly) {
      int cx = x0 + MeasureText(dc, text.substr(0, std::min(s.Caret, text.size()))).Width;
      // The clip is already lifted here, so a caret at the very edge of the area still shows.
      if (cx >= area.Left - 1 && cx <= area.Right) FillRectangleColour(dc, Rect{cx, y, cx + 1, y + lh}, ink);
    }
  }
  SelectFont(dc, oldFont);
  FrameRectangle(dc, c, GetSystemColourBrush(focused ? SysWindowFrame : SysButtonShadow));
  EndWindowPaint(w, &paint);
}

void ScrollBy(WindowHandle w, EditState& s, int lines) {
  int old = s.FirstLine;
  s.FirstLine += lines;
  ClampFirstLine(w, s);
  if (s.FirstLine != old) InvalidateWindowRect(w, nullptr, true);
}

size_t CaretAt(WindowHandle w, EditState& s, int x) {
  std::u16string_view text = WindowTextView(w);
  int target = x - TextArea(w).Left + s.ScrollX;
  Font* font = ControlFont(w);
  size_t best = 0;
  int bestDistance = 1 << 30;
  // Measures each prefix and keeps the end nearest the pen. With prefix widths 0, 6 and 12 and
  // target 8 the distances are 8, 2 and 4, so the caret goes to 1. On a tie the earlier position
  // stays.
  for (size_t i = 0; i <= text.size(); ++i) {
    int d = std::abs(ControlTextWidth(font, text.substr(0, i)) - target);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

intptr_t EditKeyDown(WindowHandle w, EditState& s, uintptr_t key) {
  size_t n = GetWindowTextLength(w);
  // In multi-line fields the keys scroll the view and leave the caret where it is.
  if (IsMulti(w)) {
    if (key == KeyUp) ScrollBy(w, s, -1);
    if (key == KeyDown) ScrollBy(w, s, 1);
    if (key == KeyPageUp) ScrollBy(w, s, -VisibleLines(w));
    if (key == KeyPageDown) ScrollBy(w, s, VisibleLines(w));
    return 0;
  }
  switch (key) {
    case KeyLeft: s.Caret = s.Caret > 0 ? s.Caret - 1 : 0; break;
    case KeyRight: s.Caret = std::min(n, s.Caret + 1); break;
    case KeyHome: s.Caret = 0; break;
    case KeyEnd: s.Caret = n; break;
    case KeyDelete:
      if (!IsReadOnly(w)) {
        // With nothing selected, the character after the caret is selected so that
        // ReplaceSelection removes it.
        if (s.SelStart == s.SelEnd && s.Caret < n) s.SelStart = s.Caret, s.SelEnd = s.Caret + 1;
        if (ReplaceSelection(w, s, u"")) Changed(w);
      }
      break;
    default: return 0;
  }
  if (key != KeyDelete) s.SelStart = s.SelEnd = s.Caret;
  KeepCaretVisible(w, s);
  InvalidateWindowRect(w, nullptr, true);
  return 0;
}

void Character(WindowHandle w, EditState& s, char16_t c) {
  if (IsReadOnly(w)) return;
  // Backspace is handled ahead of the control-character test below, which would drop it. With no
  // selection it selects the character before the caret.
  if (c == 0x08) {
    if (s.SelStart == s.SelEnd && s.Caret > 0) s.SelStart = s.Caret - 1, s.SelEnd = s.Caret;
    if (ReplaceSelection(w, s, u"")) Changed(w);
    KeepCaretVisible(w, s);
    return;
  }
  if (c < 0x20 && !(c == u'\r' && IsMulti(w))) return;
  if ((GetWindowStyle(w) & EditNumber) && (c < u'0' || c > u'9')) return;  // digits only
  // Enter is stored as a carriage return and line feed, which WrapLines takes as one line end.
  std::u16string insert = c == u'\r' ? std::u16string(u"\r\n") : std::u16string(1, c);
  if (ReplaceSelection(w, s, insert)) Changed(w);
  KeepCaretVisible(w, s);
}

}  // namespace

intptr_t EditProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  intptr_t answer;
  // A null result means the message was already answered. Otherwise s shares ownership of the
  // state, so the record lives until this call returns even if the control is destroyed during a
  // notification.
  std::shared_ptr<EditState> s = BeginControlMessage<EditState>(w, message, wParam, lParam, &answer,
      [w](EditState& e) { e.Caret = e.SelStart = e.SelEnd = GetWindowTextLength(w); });
  if (!s) return answer;
  Point p{ParamX(lParam), ParamY(lParam)};
  switch (message) {
    case MsgPaint:
      Paint(w, *s);
      return 0;
    case MsgPenDown: {
      if (GetFocusWindow() != w) SetFocusWindow(w);
      Rect c = GetClientRect(w);
      if (HasScrollBar(w) && p.X >= c.Right - kScrollBarWidth - 1) {
        int lines = 0;
        if (p.Y < kScrollBarWidth + 1) lines = -1;
        else if (p.Y >= c.Bottom - kScrollBarWidth - 1) lines = 1;
        else lines = p.Y < RectHeight(c) / 2 ? -VisibleLines(w) : VisibleLines(w);
        s->ScrollPart = lines < 0 ? -1 : 1;
        ScrollBy(*&w, *s, lines);
        // ScrollBy repaints only when the top line moves; the pressed button has to show at the
        // end of the range too.
        InvalidateWindowRect(w, nullptr, true);
        SetPenCapture(w);
        return 0;
      }
      if (IsMulti(w)) {
        s->DragY = p.Y;
        SetPenCapture(w);
        return 0;
      }
      s->Caret = s->SelStart = s->SelEnd = CaretAt(w, *s, p.X);
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    }
    case MsgPenMove:
      if (s->DragY >= 0) {
        int lh = std::max(1, LineHeight(w));
        int lines = (s->DragY - p.Y) / lh;
        if (lines != 0) {
          ScrollBy(w, *s, lines);
          s->DragY -= lines * lh;
        }
      }
      return 0;
    case MsgPenUp:
    case MsgCancelMode:
      s->DragY = -1;
      if (s->ScrollPart != 0) {
        s->ScrollPart = 0;
        InvalidateWindowRect(w, nullptr, true);
      }
      // The capture may belong to another window by now, so it is released only if it is this
      // one's.
      if (GetPenCapture() == w) ReleasePenCapture();
      return 0;
    case MsgKeyDown:
      // The dialog manager sees the key first; one it takes must not also act on the field.
      if (ForwardDialogKey(w, message, wParam, lParam)) return 0;
      return EditKeyDown(w, *s, wParam);
    case MsgCharacter:
      if (ForwardDialogKey(w, message, wParam, lParam)) return 0;
      Character(w, *s, static_cast<char16_t>(wParam));
      return 0;
    case MsgSetFocus:
      InvalidateWindowRect(w, nullptr, true);
      NotifyParentCommand(w, EditSetFocus);
      return 0;
    case MsgKillFocus:
      s->SelStart = s->SelEnd = s->Caret;
      InvalidateWindowRect(w, nullptr, true);
      NotifyParentCommand(w, EditKillFocus);
      return 0;
    case MsgDialogCode:
      // Enter is claimed by editable multi-line fields alone, which insert a line end for it.
      return DialogWantsChars | DialogWantsArrows | (IsMulti(w) && !IsReadOnly(w) ? DialogWantsEnter : 0u);
    case CtlTextChanged:
      // The old offsets mean nothing in the new text, so the caret goes to its end, or to the
      // limit if the text has to be cut.
      s->Caret = s->SelStart = s->SelEnd = GetWindowTextLength(w);
      s->ScrollX = 0;
      if (GetWindowTextLength(w) > s->Limit) {
        SetWindowTextValue(w, WindowTextView(w).substr(0, s->Limit));
        s->Caret = s->SelStart = s->SelEnd = s->Limit;
      }
      KeepCaretVisible(w, *s);
      Changed(w);
      return 0;
    case EditLimitText:
      // Zero asks for the default, which is also the upper bound. Text already longer than the new
      // limit is not cut here.
      s->Limit = wParam == 0 ? kDefaultLimit : std::min<size_t>(wParam, kDefaultLimit);
      return 0;
    case EditGetLimit:
      return static_cast<intptr_t>(s->Limit);
    case EditSetSelection: {
      size_t n = GetWindowTextLength(w);
      size_t a = std::min<size_t>(wParam, n);
      // A negative end means the end of the text. Ends given in reverse are sorted, with the caret
      // at the second: 5 and 2 select 2 to 5 with the caret at 2.
      size_t b = lParam < 0 ? n : std::min<size_t>(static_cast<size_t>(lParam), n);
      s->SelStart = std::min(a, b);
      s->SelEnd = std::max(a, b);
      s->Caret = b;
      KeepCaretVisible(w, *s);
      InvalidateWindowRect(w, nullptr, true);
      return 0;
    }
    case EditGetSelection:
      return static_cast<intptr_t>(MakeParam(static_cast<uint32_t>(s->SelStart), static_cast<uint32_t>(s->SelEnd)));
    case EditGetLineCount:
      return static_cast<intptr_t>(IsMulti(w) ? LinesOf(w).size() : 1);
    case EditGetFirstLine:
      return s->FirstLine;
    case EditScrollLines:
      ScrollBy(w, *s, static_cast<int>(lParam));
      return 1;
    case EditSetReadOnly:
      SetWindowStyle(w, wParam ? GetWindowStyle(w) | EditReadOnly : GetWindowStyle(w) & ~uint32_t(EditReadOnly));
      InvalidateWindowRect(w, nullptr, true);
      return 1;
    case EditReplaceSelection: {
      const auto* t = reinterpret_cast<const char16_t*>(lParam);
      // This works on read-only fields too, because the read-only test sits in the key handling
      // and not in ReplaceSelection.
      if (t && ReplaceSelection(w, *s, TextView(t))) Changed(w);
      return 0;
    }
    case MsgSize:
      // A new size changes both the wrapping and the number of visible lines, so the top line may
      // now be out of range.
      ClampFirstLine(w, *s);
      return 0;
    case MsgDestroy:
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}
