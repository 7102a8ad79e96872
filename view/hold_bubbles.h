// The press-and-hold bubbles: a small box with the explanation of what the
// pen holds (View.HoldHelpText), or a player's bonus tiles, drawn over the
// window until the pen goes up (which empties the text).
#pragma once

#include "platform/window.h"

// The bubble over the main window, the compass or the points dialog.
void ShowHoldBubble(WindowHandle window);
// The bubble of a dialog control, drawn on the control's parent.
void ShowDialogHoldBubble(WindowHandle control);
// 1 while a bubble is shown.
int IsHoldBubbleShown();
