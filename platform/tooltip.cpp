// Tooltips (platform/tooltip.h): the one tip, its place and its drawing.
#include "platform/tooltip.h"

#include <algorithm>

#include "platform/control_draw.h"
#include "platform/draw.h"
#include "platform/screen.h"

namespace {

constexpr int kPadX = 4;         // text to the box's left and right edges
constexpr int kPadY = 2;         // text to its top and bottom edges
constexpr int kGapAboveAnchor = 2;

struct TooltipState {
  WindowHandle Owner = kNoWindow;
  std::u16string Text;
  Rect Place;
};
TooltipState Tip;

// A tip whose owner went out of sight is forgotten: it does not come back
// with its owner.
bool OwnerShows() {
  if (Tip.Owner != kNoWindow && !IsWindowVisible(Tip.Owner)) Tip = TooltipState{};
  return Tip.Owner != kNoWindow && !Tip.Text.empty();
}

Rect MeasureText(std::u16string_view text, int maxWidth) {
  Rect r{0, 0, maxWidth, 0};
  ContextPtr dc(CreateMemoryContext());
  if (!dc) return r;
  Font* old = SelectFont(dc.get(), DefaultControlFont());
  DrawTextInRect(dc.get(), text, &r, TextLeft | TextWordBreak | TextNoPrefix | TextCalcRect);
  SelectFont(dc.get(), old);
  return r;
}

}  // namespace

Rect PlaceTooltip(std::u16string_view text, const Rect& anchor) {
  const Rect t = MeasureText(text, kScreenWidth - 2 * kPadX - 2);
  const int w = std::min(RectWidth(t) + 2 * kPadX + 2, kScreenWidth);
  const int bottom = std::max(anchor.Top - kGapAboveAnchor, kTopStripHeight + 1);
  const int h = std::min(RectHeight(t) + 2 * kPadY + 2, bottom - kTopStripHeight);
  const int left = std::clamp(anchor.Left, 0, kScreenWidth - w);
  return MakeRect(left, bottom - h, w, h);
}

void ShowTooltip(WindowHandle owner, std::u16string_view text, const Rect& anchor) {
  if (text.empty() || owner == kNoWindow) {
    HideTooltip();
    return;
  }
  Tip.Owner = owner;
  Tip.Text.assign(text.substr(0, kMaxTooltipText));
  Tip.Place = PlaceTooltip(Tip.Text, anchor);
  MarkScreenChanged();
}

void HideTooltip(WindowHandle owner) {
  if (Tip.Owner == kNoWindow || (owner != kNoWindow && owner != Tip.Owner)) return;
  Tip = TooltipState{};
  MarkScreenChanged();
}

bool IsTooltipShown() { return OwnerShows(); }

std::u16string ShownTooltipText() { return OwnerShows() ? Tip.Text : std::u16string(); }

Rect ShownTooltipRect() { return OwnerShows() ? Tip.Place : Rect{}; }

void DrawTooltipOnScreen(Surface* screen) {
  if (!screen || !OwnerShows()) return;
  ContextPtr dc(CreateAreaContext(screen, MakeRect(0, 0, screen->Width, screen->Height)));
  if (!dc) return;
  const Rect box = Tip.Place;
  FillRectangleColour(dc.get(), box, GetSystemColour(SysInfoBackground));
  FrameRectangle(dc.get(), box, GetSystemColourBrush(SysInfoText));
  Rect text = InflateRect(box, -(kPadX + 1), -(kPadY + 1));
  DrawControlText(dc.get(), DefaultControlFont(), Tip.Text, text, TextLeft | TextWordBreak | TextNoPrefix,
                  GetSystemColour(SysInfoText));
}
