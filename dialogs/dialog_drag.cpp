// Dragging a popup by its top strip (dialogs/dialog_drag.h).
#include "dialogs/dialog_drag.h"

#include <algorithm>

#include "platform/draw.h"
#include "platform/message.h"

DialogDragState DialogDrag;

namespace {

bool HasOutline() {
  const Rect& r = DialogDrag.Outline;
  return r.Left != 0 || r.Top != 0 || r.Right != 0 || r.Bottom != 0;
}

// The outline is drawn with XOR, so drawing it twice takes it away. The
// screen has no context over every window yet: the outline is remembered and
// the window moves when the pen comes up.
void DrawOutline(const Rect&) {}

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
  if (!IsWindowAlive(window)) return;
  const Rect r = GetWindowScreenRect(window);
  MoveWindowRecord(window, r.Left - DialogDrag.DialogDragGrabX + x, ClampedTop(window, y), RectWidth(r),
                   RectHeight(r));
}
