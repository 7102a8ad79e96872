// Statics: text (left, centred, right, word-wrapped), pictures and
// owner-drawn statics; the parent's colour answer sets the text colour and
// background (platform/control.h).
#include <algorithm>

#include "platform/control_draw.h"
#include "platform/control_internal.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/surface.h"

namespace {

// Only a borrowed pointer is kept: the control releases no picture, so whoever set it must keep it
// alive for as long as the static may still paint.
struct StaticState {
  const Surface* Image = nullptr;
};

void Paint(WindowHandle w, StaticState& s) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(w, &paint);
  if (!dc) return;
  Rect r = GetClientRect(w);
  uint32_t style = GetWindowStyle(w);
  uint32_t kind = style & StaticKindMask;
  // The parent draws the whole item here, background and sunken edge included. The item record
  // lives on this stack frame, so it is valid only while the message is being sent.
  if (kind == StaticOwnerDraw) {
    OwnerDrawItem item;
    item.Kind = OwnerDrawStatic;
    item.ControlId = GetWindowId(w);
    item.Control = w;
    item.Context = dc;
    item.ItemRect = r;
    item.State = IsWindowEnabled(w) ? 0u : ItemDisabled;
    SendWindowMessage(GetParentWindow(w), MsgOwnerDraw, static_cast<uintptr_t>(item.ControlId), RecordParam(&item));
    EndWindowPaint(w, &paint);
    return;
  }
  // The default colour goes in before the parent is asked, so the parent's answer can replace it;
  // the text branch reads the result back from dc->TextColour.
  SetTextColour(dc, GetSystemColour(IsWindowEnabled(w) ? SysWindowText : SysGreyText));
  Brush* back = QueryControlColour(w, dc);
  if (back)
    FillRectangle(dc, r, back);
  else
    FillRectangleColour(dc, r, GetSystemColour(SysWindow));
  if (kind == StaticPicture) {
    if (s.Image) {
      ContextPtr src(CreateMemoryContext());
      SelectSurface(src.get(), const_cast<Surface*>(s.Image));
      int iw = s.Image->Width, ih = s.Image->Height;
      // With a client width of 100, a picture 40 wide starts at x = 30, and one 140 wide starts at
      // -20.
      if (style & StaticCentreImage)
        BlockTransfer(dc, (RectWidth(r) - iw) / 2, (RectHeight(r) - ih) / 2, iw, ih, src.get(), 0, 0, RopSourceCopy);
      else
        BlockTransfer(dc, 0, 0, iw, ih, src.get(), 0, 0, RopSourceCopy);
    }
  } else {
    unsigned format = TextWordBreak | TextNoPrefix;
    if (kind == StaticCentre) format |= TextCentre;
    if (kind == StaticRight) format |= TextRight;
    ColourRef ink = dc->TextColour;
    DrawControlText(dc, ControlFont(w), WindowTextView(w), r, format, ink);
  }
  // Drawn last, since the background fill and a picture would otherwise cover the edge.
  if (style & StaticSunken) DrawEdge3D(dc, r, EdgeSunkenOuter);
  EndWindowPaint(w, &paint);
}

}  // namespace

intptr_t StaticProcedure(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  intptr_t answer;
  // This shared reference keeps the record alive to the end of the call, even if the parent
  // destroys the window while handling the click notification.
  std::shared_ptr<StaticState> s = BeginControlMessage<StaticState>(w, message, wParam, lParam, &answer);
  if (!s) return answer;
  switch (message) {
    case MsgPaint:
      Paint(w, *s);
      return 0;
    case MsgPenDown:
      return 0;
    case MsgPenUp:
      if (GetWindowStyle(w) & StaticNotify) NotifyParentCommand(w, StaticClicked);
      return 0;
    case MsgDialogCode:
      return DialogIsStatic;
    case StaticSetImage: {
      // The previous picture goes back to the sender, which may then dispose of it.
      const Surface* old = s->Image;
      s->Image = reinterpret_cast<const Surface*>(lParam);
      InvalidateWindowRect(w, nullptr, true);
      return reinterpret_cast<intptr_t>(old);
    }
    case StaticGetImage:
      return reinterpret_cast<intptr_t>(s->Image);
    case MsgDestroy:
      DropControlState(w);
      return 0;
    default:
      return DefaultWindowProcedure(w, message, wParam, lParam);
  }
}
