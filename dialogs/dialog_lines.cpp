// The message loop, line, heading font and heading colour of the dialogs.
#include "dialogs/dialog_lines.h"

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/font.h"

// Holds the message loop and the small painting steps that full-screen dialogs share. The loop can
// also end on a stop request while the dialog is still alive, so its caller must then destroy the
// window.
void PumpWhileOpen(WindowHandle dialog) {
  while (dialog != kNoWindow && IsWindowAlive(dialog) && !Game.StopRequested) PumpOneMessage();
}

void PaintDialogTopLine(WindowHandle dialog, int y) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(dialog, &paint);
  if (!dc) return;
  Pen* old = SelectPen(dc, GetStockPen(StockBlackPen));
  MoveTo(dc, 0, y);
  LineTo(dc, GetClientRect(dialog).Right, y);
  // The dialog's former pen goes back before the paint ends.
  SelectPen(dc, old);
  EndWindowPaint(dialog, &paint);
}

Font* CreateBoldDialogFont() {
  FontSpec bold;
  bold.Height = -11;
  bold.Weight = 700;
  return CreateFont(bold);
}

void ColourHeading(WindowHandle dialog, int headingId, uintptr_t wParam, intptr_t lParam) {
  // lParam carries the control's handle and wParam its draw context; other statics keep their
  // colour.
  if (static_cast<WindowHandle>(lParam) == GetDialogItem(dialog, headingId) && wParam != 0) {
    SetTextColour(reinterpret_cast<DrawContext*>(wParam), GetSystemColour(SysHighlight));
  }
}
