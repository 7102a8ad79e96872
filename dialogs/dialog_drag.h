// Dragging a small popup (the message box, the claim dialog, the seat
// compass) by the top strip of its client area: the pen goes down in the
// strip, a grey outline follows it over the screen, and the popup moves
// where the outline was when the pen comes up. The popup's top edge never
// goes above the screen's title strip.
#pragma once

#include <cstdint>

#include "platform/draw_geometry.h"
#include "platform/window.h"

constexpr int kDragStripHeight = 15;  // client rows 0-14 start a drag
constexpr int kDragTopLimit = 26;     // the screen's title strip stays free

struct DialogDragState {
  int DialogDragging = 0;
  int DialogDragGrabX = 0;  // where the pen went down, client coordinates
  int DialogDragGrabY = 0;
  Rect Outline;             // the outline last drawn, screen coordinates; all zero when none
};
extern DialogDragState DialogDrag;

// Pen points are client points of `window` (the pen messages' points).
void BeginDialogDrag(int x, int y, uint32_t keys, WindowHandle window);
void TrackDialogDrag(int x, int y, WindowHandle window);
void EndDialogDrag(int x, int y, WindowHandle window);
// Forgets a drag (the boxes start with none).
void ClearDialogDrag();
