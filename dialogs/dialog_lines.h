// What the full-screen dialogs of the game's options share: the line drawn
// across a dialog just below its top, the bold heading font, and the
// heading drawn in the highlight colour.
#pragma once

#include <cstdint>

#include "platform/window.h"

struct Font;

// Paints the dialog's one-pixel black line at y (from the dialog's paint).
void PaintDialogTopLine(WindowHandle dialog, int y);
// Tahoma, 11 pixels, weight 700; the caller deletes it.
Font* CreateBoldDialogFont();
// The answer to a static's colour request: the heading control's text is
// drawn in the highlight colour.
void ColourHeading(WindowHandle dialog, int headingId, uintptr_t wParam, intptr_t lParam);
