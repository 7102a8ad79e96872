// The top strip of the screen: the active window's title on the left and the
// OK button on the right (a tap on it sends command 1, platform/screen_input.cpp).
#include <string_view>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace {

Font* StripFont() {
  static FontPtr font;
  if (!font) {
    FontSpec spec;
    spec.Height = -12;
    spec.Weight = 700;
    font.reset(CreateFont(spec));
  }
  return font.get();
}

}  // namespace

void DrawTopStripText(DrawContext* dc, std::u16string_view title) {
  Font* old = SelectFont(dc, StripFont());
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, GetSystemColour(SysCaptionText));
  Rect titleRect{6, 0, kTopStripOkRect.Left - 4, kTopStripHeight};
  DrawTextInRect(dc, title, &titleRect, TextLeft | TextVCentre | TextSingleLine | TextNoPrefix | TextEndEllipsis);
  FrameRectangle(dc, kTopStripOkRect, GetSystemColourBrush(SysCaptionText));
  Rect ok = kTopStripOkRect;
  DrawTextInRect(dc, u"ok", &ok, TextCentre | TextVCentre | TextSingleLine | TextNoPrefix);
  SelectFont(dc, old);
}
