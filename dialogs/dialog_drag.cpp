// Dragging a popup by its top strip (dialogs/dialog_drag.h).
#include "dialogs/dialog_drag.h"

#include <algorithm>

#include "dialogs/score_sheet_paint.h"
#include "platform/draw.h"
#include "platform/message.h"
#include "platform/screen.h"
#include "platform/surface.h"

// Moves a popup by dragging an XOR outline over the screen; the window itself moves only when the
// pen comes up. BeginDialogDrag records the grab point, each TrackDialogDrag replaces the outline,
// and EndDialogDrag erases it and places the popup. The one DialogDrag record carries the state
// between these calls, so one drag runs at a time.
DialogDragState DialogDrag;

namespace {

bool HasOutline() {
  const Rect& r = DialogDrag.Outline;
  return r.Left != 0 || r.Top != 0 || r.Right != 0 || r.Bottom != 0;
}

// The outline is drawn over every window with a 2-pixel grey pen in the XOR
// line mode, so drawing it twice takes it away.
void DrawOutline(const Rect& r) {
  DrawContext* dc = GetScreenContext();
  if (!dc) return;
  PenPtr pen(CreatePen(PenSolid, 2, MakeColour(128, 128, 128)));
  Pen* oldPen = SelectPen(dc, pen.get());
  const LineMode oldMode = SetLineMode(dc, LineXor);
  SetBackMode(dc, BackTransparent);
  DrawFrameOutline(dc, r.Left, r.Top, r.Right, r.Bottom);
  SetLineMode(dc, oldMode);
  SelectPen(dc, oldPen);
  ReleaseScreenContext(dc);
  MarkScreenChanged();
}

// The popup stays put during the drag, so pen points keep the same origin. With the top at 100,
// grab row 5 and pen row -90, the sum is 5, which is held to 26.
int ClampedTop(WindowHandle window, int y) {
  const Rect r = GetWindowScreenRect(window);
  return std::max(kDragTopLimit, r.Top - DialogDrag.DialogDragGrabY + y);
}

}  // namespace

void ClearDialogDrag() { DialogDrag = DialogDragState{}; }

void BeginDialogDrag(int x, int y, uint32_t keys, WindowHandle window) {
  if (!(keys & PenTouching) || !IsWindowAlive(window)) return;
  const Rect client = GetClientRect(window);
  if (x < 0 || x >= RectWidth(client) || y < 0 || y >= kDragStripHeight) return;
  SetPenCapture(window);
  DialogDrag.DialogDragging = 1;
  DialogDrag.Outline = Rect{};
  DialogDrag.DialogDragGrabX = x;
  DialogDrag.DialogDragGrabY = y;
}

void TrackDialogDrag(int x, int y, WindowHandle window) {
  if (!DialogDrag.DialogDragging || !IsWindowAlive(window)) return;
  const Rect r = GetWindowScreenRect(window);
  const int top = ClampedTop(window, y);
  const int left = r.Left - DialogDrag.DialogDragGrabX + x;
  // The old outline must be redrawn at its exact old place before Outline changes, or its pixels
  // stay on the screen.
  if (HasOutline()) DrawOutline(DialogDrag.Outline);
  DialogDrag.Outline = Rect{left, top, left + RectWidth(r), top + RectHeight(r)};
  DrawOutline(DialogDrag.Outline);
}

void EndDialogDrag(int x, int y, WindowHandle window) {
  if (!DialogDrag.DialogDragging) return;
  DialogDrag.DialogDragging = 0;
  ReleasePenCapture();
  if (HasOutline()) DrawOutline(DialogDrag.Outline);
  DialogDrag.Outline = Rect{};
  // Tested only after the outline is erased, so a popup that died during the drag leaves no
  // outline behind.
  if (!IsWindowAlive(window)) return;
  const Rect r = GetWindowScreenRect(window);
  MoveWindowRecord(window, r.Left - DialogDrag.DialogDragGrabX + x, ClampedTop(window, y), RectWidth(r),
                   RectHeight(r));
}
