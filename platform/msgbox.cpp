// The system message box (platform/msgbox.h): a dialog made in code and run
// modally, laid out in pixels for the 240-pixel screen.
#include "platform/msgbox.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/control.h"
#include "platform/control_draw.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace {

constexpr int kTextId = 0xFFFF;
// Sizes are in pixels. Three buttons with 6-pixel gaps take 3 * 56 + 2 * 6 = 180, which fits the
// 220 of the box.
constexpr int kBoxWidth = 220;
constexpr int kIconSize = 32;
constexpr int kCaptionHeight = 20;
constexpr int kButtonHeight = 22;
constexpr int kButtonWidth = 56;

// Lives on the stack of ShowMessageBox for the length of the modal run. Only the first ButtonCount
// entries of Buttons count, the rest are 0; Window stays kNoWindow until MsgInitDialog.
struct BoxState {
  std::u16string Caption;
  uint32_t Flags = 0;
  std::array<int, 3> Buttons{};
  int ButtonCount = 0;
  WindowHandle Window = kNoWindow;
};
// The innermost running box, or null. The dialog procedure finds its state only through this
// pointer.
BoxState* Current = nullptr;

std::u16string_view ButtonText(int id) {
  switch (id) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"Cancel";
    case IDYES: return u"Yes";
    case IDNO: return u"No";
    default: return u"";
  }
}

// Stop is a red disc, exclamation a yellow triangle with a darker edge, and every other non-zero
// icon a blue disc.
void DrawIcon(DrawContext* dc, uint32_t icon, Rect r) {
  if (icon == 0) return;
  ColourRef fill = icon == MbIconStop ? MakeColour(200, 30, 30)
                   : icon == MbIconExclamation ? MakeColour(240, 200, 0)
                                               : MakeColour(0, 70, 170);
  Pen* pen = CreatePen(PenSolid, 1, icon == MbIconExclamation ? MakeColour(120, 90, 0) : fill);
  Brush* brush = CreateSolidBrush(fill);
  Pen* oldPen = SelectPen(dc, pen);
  Brush* oldBrush = SelectBrush(dc, brush);
  if (icon == MbIconExclamation) {
    // For the rectangle 8, 28, 40, 60 the corners are (24, 28), (39, 59) and (8, 59); the -1 keeps
    // them inside the exclusive right and bottom edges.
    Point tri[3] = {{(r.Left + r.Right) / 2, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}};
    DrawPolygon(dc, tri, 3);
  } else {
    DrawEllipse(dc, r.Left, r.Top, r.Right, r.Bottom);
  }
  // The old pen and brush go back first, so that the context does not hold deleted objects.
  SelectPen(dc, oldPen);
  SelectBrush(dc, oldBrush);
  DeletePen(pen);
  DeleteBrush(brush);
  std::u16string_view mark = icon == MbIconStop ? u"X" : icon == MbIconQuestion ? u"?" : icon == MbIconExclamation ? u"!" : u"i";
  // The triangle is wide at its foot, so the mark is centred in the part 8 pixels below the top, 4
  // pixels lower than the middle.
  Rect t = icon == MbIconExclamation ? Rect{r.Left, r.Top + 8, r.Right, r.Bottom} : r;
  DrawControlText(dc, BoldControlFont(), mark, t, TextCentre | TextVCentre | TextSingleLine | TextNoPrefix,
                  icon == MbIconExclamation ? MakeColour(0, 0, 0) : MakeColour(255, 255, 255));
}

intptr_t BoxProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t) {
  // Messages that arrive before MsgInitDialog has stored the window find no state and get 0.
  BoxState* s = Current && Current->Window == w ? Current : nullptr;
  if (!s) return 0;
  switch (message) {
    case MsgPaint: {
      PaintInfo paint;
      DrawContext* dc = BeginWindowPaint(w, &paint);
      if (dc) {
        Rect c = GetClientRect(w);
        Rect bar{c.Left, c.Top, c.Right, c.Top + kCaptionHeight};
        FillRectangleColour(dc, bar, GetSystemColour(SysActiveCaption));
        DrawControlText(dc, BoldControlFont(), s->Caption, Rect{bar.Left + 6, bar.Top, bar.Right - 4, bar.Bottom},
                        TextLeft | TextVCentre | TextSingleLine | TextNoPrefix | TextEndEllipsis,
                        GetSystemColour(SysCaptionText));
        DrawIcon(dc, s->Flags & MbIconMask, Rect{8, kCaptionHeight + 8, 8 + kIconSize, kCaptionHeight + 8 + kIconSize});
        // The frame is drawn last, so the caption bar does not cover it.
        FrameRectangle(dc, c, GetSystemColourBrush(SysWindowFrame));
      }
      // Runs even when no context was given, to keep begin and end paired.
      EndWindowPaint(w, &paint);
      return 1;
    }
    case MsgCommand: {
      int id = static_cast<int>(LowHalf(wParam));
      // The search stops at ButtonCount, so the 0 in unused places never matches a command with id
      // 0.
      bool ours = std::find(s->Buttons.begin(), s->Buttons.begin() + s->ButtonCount, id) != s->Buttons.begin() + s->ButtonCount;
      if (id == IDCANCEL && !ours) {
        // Escape (or close) without a Cancel button: OK alone answers it.
        if ((s->Flags & MbButtonMask) == MbOk) EndModalDialog(w, IDOK);
        return 1;
      }
      // An IDOK that the box does not offer is swallowed, so a Yes/No box stays open instead of
      // ending with an answer it never showed.
      if (id == IDOK && !ours) return 1;
      if (ours) EndModalDialog(w, id);
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace

// Blocks until the box is answered and returns the id of an offered button, or the fallback when
// the dialog ends in another way. A pending quit or a scripted answer returns before any window is
// made.
int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption, uint32_t flags) {
  BoxState s;
  s.Caption = std::u16string(caption.substr(0, 256));
  s.Flags = flags;
  switch (flags & MbButtonMask) {
    case MbOkCancel: s.Buttons = {IDOK, IDCANCEL, 0}, s.ButtonCount = 2; break;
    case MbYesNoCancel: s.Buttons = {IDYES, IDNO, IDCANCEL}, s.ButtonCount = 3; break;
    case MbYesNo: s.Buttons = {IDYES, IDNO, 0}, s.ButtonCount = 2; break;
    default: s.Buttons = {IDOK, 0, 0}, s.ButtonCount = 1; break;
  }
  int fallback = MessageBoxFallbackAnswer(flags);
  // The default button is stored from bit 8 up as an index from 0, and is cut to the last button:
  // index 2 on a two-button box becomes min(2, 1) = 1.
  int defaultIndex = std::min(static_cast<int>((flags & MbDefaultMask) >> 8), s.ButtonCount - 1);
  if (IsQuitPending()) return fallback;
  int scripted = 0;
  if (AnswerScriptedMessageBox(text, caption, flags, &scripted)) return scripted;

  // The text, word-wrapped beside the icon.
  Font* font = DefaultControlFont();
  // With an icon the text starts at 8 + 32 + 8 = 48 and is 220 - 48 - 8 = 164 wide; without one it
  // starts at 10 and is 202 wide.
  int textLeft = (flags & MbIconMask) ? 8 + kIconSize + 8 : 10;
  int textWidth = kBoxWidth - textLeft - 8;
  // The height is needed before the dialog exists, so the text is measured in a memory context.
  ContextPtr measure(CreateMemoryContext());
  SelectFont(measure.get(), font);
  Rect calc{0, 0, textWidth, 0};
  std::u16string shown(text.substr(0, 2048));
  int textHeight = DrawTextInRect(measure.get(), shown, &calc, TextWordBreak | TextNoPrefix | TextCalcRect);
  int maxText = kScreenHeight - kTopStripHeight - kCaptionHeight - kButtonHeight - 40;
  // Overlong text is cut in height so that the buttons stay on the screen: the fixed parts add 68
  // and maxText holds back 82, which leaves 14 pixels spare below the top strip.
  textHeight = std::clamp(textHeight, 0, maxText);
  int bodyHeight = std::max(textHeight, (flags & MbIconMask) ? kIconSize : 0);
  // A short text beside an icon gives 20 + 8 + 32 + 10 + 22 + 8 = 100.
  int height = kCaptionHeight + 8 + bodyHeight + 10 + kButtonHeight + 8;

  // The template carries no positions; Layout::Procedure places the dialog and its controls in
  // pixels.
  DialogTemplate t;
  t.Style = DialogPopup | StyleVisible;
  t.Caption = s.Caption;
  DialogControlTemplate label;
  label.ClassName = std::u16string(kStaticClass);
  label.Id = kTextId;
  label.Text = shown;
  label.Style = StyleChild | StyleVisible | StaticLeft;
  t.Controls.push_back(label);
  for (int i = 0; i < s.ButtonCount; ++i) {
    DialogControlTemplate b;
    b.ClassName = std::u16string(kButtonClass);
    b.Id = s.Buttons[static_cast<size_t>(i)];
    b.Text = std::u16string(ButtonText(b.Id));
    b.Style = StyleChild | StyleVisible | StyleTabStop | (i == defaultIndex ? ButtonDefault : ButtonPush);
    t.Controls.push_back(b);
  }
  // Must be set before the dialog runs, because MsgInitDialog stores the window through it. The
  // outer box is remembered so that one box can open over another.
  BoxState* outer = Current;
  Current = &s;
  struct Layout {
    static intptr_t Procedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
      if (message == MsgInitDialog && Current) {
        Current->Window = w;
        // Points at the array on the stack of ShowMessageBox, which outlives this call because the
        // modal run has not returned yet.
        auto* geometry = reinterpret_cast<const int*>(lParam);
        int width = geometry[0], height = geometry[1], textLeft = geometry[2], textHeight = geometry[3];
        MoveWindowRecord(w, (kScreenWidth - width) / 2,
                         kTopStripHeight + std::max(0, (kScreenHeight - kTopStripHeight - height) / 2), width, height);
        MoveWindowRecord(GetDialogItem(w, kTextId), textLeft, kCaptionHeight + 8, width - textLeft - 8, textHeight);
        int n = Current->ButtonCount;
        int gap = 6;
        // Three buttons take 180 and start at (220 - 180) / 2 = 20, then 82 and 144; a single one
        // sits at 82.
        int total = n * kButtonWidth + (n - 1) * gap;
        for (int i = 0; i < n; ++i)
          MoveWindowRecord(GetDialogItem(w, Current->Buttons[static_cast<size_t>(i)]),
                           (width - total) / 2 + i * (kButtonWidth + gap), height - kButtonHeight - 8, kButtonWidth,
                           kButtonHeight);
        WindowHandle def = GetDialogItem(w, static_cast<int>(geometry[4]));
        SetDefaultDialogButton(w, static_cast<int>(geometry[4]));
        if (def != kNoWindow) SetFocusWindow(def);
        return 0;
      }
      return BoxProcedure(w, message, wParam, lParam);
    }
  };
  // The order is fixed by the indexes read in MsgInitDialog: width, height, text left, text
  // height, id of the default button.
  int geometry[5] = {kBoxWidth, height, textLeft, textHeight, s.Buttons[static_cast<size_t>(std::max(0, defaultIndex))]};
  intptr_t r = RunModalDialogTemplate(t, owner, Layout::Procedure, reinterpret_cast<intptr_t>(geometry));
  // Restored before s goes out of scope, or Current would point at a dead stack record.
  Current = outer;
  if (r == IDOK || r == IDCANCEL || r == IDYES || r == IDNO) {
    // Even a known answer must be among this box's buttons; IDCANCEL from a Yes/No box turns into
    // the fallback.
    bool offered = std::find(s.Buttons.begin(), s.Buttons.begin() + s.ButtonCount, static_cast<int>(r)) !=
                   s.Buttons.begin() + s.ButtonCount;
    return offered ? static_cast<int>(r) : fallback;
  }
  return fallback;
}

// Also kNoWindow while a box is being set up and MsgInitDialog has not come yet.
WindowHandle CurrentMessageBox() { return Current ? Current->Window : kNoWindow; }
