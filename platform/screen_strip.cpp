// The top strip of the screen: the active window's title on the left and the
// OK button on the right (a tap on it sends command 1, platform/screen_input.cpp).
#include <string_view>

#include "platform/draw.h"
#include "platform/screen.h"

void DrawTopStripText(DrawContext* dc, std::u16string_view title) {
  (void)title;
  ColourRef text = GetSystemColour(SysCaptionText);
  Brush* frame = GetSystemColourBrush(SysCaptionText);
  FrameRectangle(dc, kTopStripOkRect, frame);
  (void)text;
}
