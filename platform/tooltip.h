// Tooltips: a short text in a small box floating over the screen, naming the
// control the stylus is held on (or a desktop mouse rests over). The box is
// drawn over every window as the screen is composed; it is no window, so it
// takes no input and a tap goes through it to what lies below.
//
// One tip shows at a time. It belongs to a window: while that window is not
// visible (hidden, or destroyed) the tip does not show.
//
// The box is placed above the anchor rectangle (the control it names, in
// screen coordinates), its left edge at the anchor's and moved left as far
// as the screen's right edge needs; a text wider than the screen wraps at
// spaces. It never reaches into the anchor or above the top strip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw_geometry.h"
#include "platform/surface.h"
#include "platform/window.h"

// How long the stylus is held (or the mouse rests) before a tip shows.
constexpr uint32_t kTooltipDelayMs = 500;
// The longest text a tip keeps.
constexpr size_t kMaxTooltipText = 100;

// Shows the tip (replacing one that shows); an empty text hides it.
void ShowTooltip(WindowHandle owner, std::u16string_view text, const Rect& anchor);
// Hides the tip of that window (kNoWindow: whatever tip shows).
void HideTooltip(WindowHandle owner = kNoWindow);
// A tip shows (its owner is visible).
bool IsTooltipShown();
// The text and screen rectangle of the tip that shows (empty when none).
std::u16string ShownTooltipText();
Rect ShownTooltipRect();
// Where a tip of that text goes above the anchor.
Rect PlaceTooltip(std::u16string_view text, const Rect& anchor);

// The screen's composing draws the tip last, over the windows and the strip.
void DrawTooltipOnScreen(Surface* screen);
