// What the game's full-screen dialogs share: their message loop, the line
// drawn across a dialog just below its top, the bold heading font, and the
// heading drawn in the highlight colour.
#pragma once

#include <cstdint>

#include "platform/window.h"

struct Font;

// Pumps messages while the modeless dialog exists and no stop is requested.
void PumpWhileOpen(WindowHandle dialog);
// Paints the dialog's one-pixel black line at y (from the dialog's paint).
void PaintDialogTopLine(WindowHandle dialog, int y);
// Tahoma, 11 pixels, weight 700; the caller deletes it.
Font* CreateBoldDialogFont();
// The answer to a static's colour request: the heading control's text is
// drawn in the highlight colour.
void ColourHeading(WindowHandle dialog, int headingId, uintptr_t wParam, intptr_t lParam);
