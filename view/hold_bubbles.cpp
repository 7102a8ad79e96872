// The press-and-hold bubbles of the table, the compass, the points dialog and
// the dialog controls. A bubble stays while messages are dispatched and ends
// when the pen-up handler empties the hold text.
#include "view/hold_bubbles.h"

#include <algorithm>
#include <cstdlib>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/tile_lists.h"
#include "platform/font.h"
#include "platform/text.h"
#include "view/dc_slots.h"
#include "view/dialog_art.h"
#include "view/seam_shell.h"
#include "view/table_drawing.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

namespace {

// Shows a box with the hold text, or a row of bonus tiles, and keeps it up by running a message
// loop of its own. Both show functions test whether a bubble may appear, measure the text, place
// the box, capture the pen and paint directly on the window, then release the drawing context
// before HoldUntilPenUp. Nothing here empties View.HoldHelpText; a handler run by the dispatched
// messages has to do it, or the loop goes on. BubbleShown is set while the loop runs, which keeps
// those messages from opening a second bubble.
int BubbleShown = 0;

bool PenMovedAway() {
  // A distance of exactly 5 still counts as holding: from 100 to 105 is held, to 106 is moved.
  return std::abs(View.PenPoint.X - View.PenDownPoint.X) > 5 || std::abs(View.PenPoint.Y - View.PenDownPoint.Y) > 5;
}

// Measures the hold text from (5, 5) to `right`.
Rect MeasureHoldText(DrawContext* dc, int right, bool oneLine) {
  // The text is only measured, not drawn, and r takes its size. With word wrapping, right 115
  // allows lines of 110 pixels.
  Rect r{5, 5, right, 5};
  const unsigned format = TextCalcRect | TextNoPrefix | (oneLine ? TextSingleLine : TextWordBreak);
  DrawTextInRect(dc, TextView(View.HoldHelpText), &r, format);
  return r;
}

void DrawBox(DrawContext* dc, const Rect& box) {
  Brush* old = SelectBrush(dc, GetSystemColourBrush(SysInfoBackground));
  Pen* oldPen = SelectPen(dc, GetStockPen(StockBlackPen));
  DrawRectangle(dc, box.Left, box.Top, box.Right, box.Bottom);
  SelectPen(dc, oldPen);
  SelectBrush(dc, old);
}

// Dispatches messages until the pen goes up (or the program stops), then
// has the window repaint the box's place.
void HoldUntilPenUp(WindowHandle window, const Rect& box) {
  BubbleShown = 1;
  while (View.HoldHelpText[0] && !Game.StopRequested) {
    // A pump result of 0 alone does not end the wait; the window must be gone as well.
    if (!PumpOneMessage() && !IsWindowAlive(window)) break;
  }
  BubbleShown = 0;
  // A dispatched message may have destroyed the window, so it is tested again. The box was painted
  // over the window's own picture, and only a repaint removes it.
  if (IsWindowAlive(window)) {
    InvalidateWindowRect(window, &box, true);
    UpdateWindowNow(window);
  }
}

std::u16string_view BonusWindLetter(std::u16string_view code) {
  static constexpr std::u16string_view kLetters[4] = {u"E", u"S", u"W", u"N"};
  // Only the second character decides: '3' gives index 2, "W". Other codes give an empty letter.
  if (code.size() != 2 || code[1] < u'1' || code[1] > u'4') return {};
  return kLetters[code[1] - u'1'];
}

}  // namespace

int IsHoldBubbleShown() { return BubbleShown; }

// A window that takes no input now (a modal box came over it while the pen
// was held) shows no bubble: the bubble would hold the pen until it is
// lifted, and the lifting can no longer reach the window.
void ShowHoldBubble(WindowHandle window) {
  if (!View.HoldHelpText[0] || IsClaimDialogOpen() || !IsWindowAlive(window) || !IsWindowEnabled(window) ||
      BubbleShown)
    return;
  const bool compassOpen = IsCompassShown() != 0;
  const bool onCompass = window == View.CompassWindow;
  // While the compass is open, a hold on another window counts only from y 251 down.
  if (compassOpen && !onCompass && View.PenDownPoint.Y < 251) return;
  if (PenMovedAway()) return;
  DrawContext* dc = GetWindowContext(window);
  if (!dc) return;
  Font* normal = ViewFont(-10, 400);
  Font* bold = ViewFont(-10, 700);
  Font* old = SelectFont(dc, normal);
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, GetSystemColour(SysInfoText));
  const bool points = IsPointsDialogOpen() != 0 && !onCompass && window != View.MainWindow;
  const Rect measured = MeasureHoldText(dc, points ? 195 : 115, compassOpen && !onCompass);
  const int textW = RectWidth(measured), textH = measured.Bottom - measured.Top;
  const Rect client = GetClientRect(window);

  const bool tiles = View.HoldHelpHasTiles != 0;
  int player = 0, count = 0, w = 0, h = 0, x = 0;
  if (tiles) {
    // Rows 0 to 2 belong to players 1 to 3 and anything lower to player 0: with RowHeight 60, y
    // 130 gives 3, and y 190 gives 4 and so 0. The max prevents a division by zero.
    player = View.PenDownPoint.Y / std::max(View.Layout.RowHeight, 1) + 1;
    if (player > 3) player = 0;
    count = ListCount(0, BonusTileLists[player]);
    // 16 pixels a tile and a border pixel at each side; the height holds a line of letters above
    // the tiles.
    w = 16 * count + 2;
    h = textH + View.Layout.TileHeight + 6;
    x = 10;
  } else {
    w = textW + 20;
    h = textH + 10;
    x = View.PenDownPoint.X - w - 10;
  }
  // The max comes last, so a box wider than 240 starts at 0. Pen x 50 with w 80 gives -40 and so
  // 0.
  x = std::max(std::min(x, 240 - w), 0);
  int y = View.PenDownPoint.Y - h - 10;
  // With the points dialog open, a box that would start above y 91 goes below the pen instead.
  if (IsPointsDialogOpen() && y < 91) y = View.PenDownPoint.Y + 10;
  y = std::max(std::min(y, client.Bottom - h), 0);
  const Rect box{x, y, x + w, y + h};

  // Capture brings the pen-up to this window even if the pen is lifted outside it.
  SetPenCapture(window);
  DrawBox(dc, box);
  if (tiles) {
    const std::u16string_view seat = TextView(PlayerRecords[player].SeatWind);
    for (int i = 0; i < count; ++i) {
      const std::u16string_view code = ListItemText(0, BonusTileLists[player], i);
      const std::u16string_view letter = BonusWindLetter(code);
      // Bold marks the tiles whose letter matches the player's seat wind.
      SelectFont(dc, !letter.empty() && !seat.empty() && letter[0] == seat[0] ? bold : normal);
      Rect cell{x + 16 * i + 1, y + 3, x + 16 * i + 17, y + 3 + textH};
      DrawTextInRect(dc, letter, &cell, TextCentre | TextTop | TextSingleLine | TextNoPrefix);
      int column = 0, row = 0;
      if (TileCellOf(code, &column, &row))
        BlitTile(dc, DcSlots[TileSheet].Context, column * 16, row * 20, x + 16 * i + 1,
                 box.Bottom - View.Layout.TileHeight - 1, 16, 20, DcSlots[CleanBackground].Context, 10, 224,
                 BlitPlain, AnimateNone);
    }
  } else {
    Rect text{x + 10, y + 5, x + w - 5, y + h};
    DrawTextInRect(dc, TextView(View.HoldHelpText), &text, TextWordBreak | TextNoPrefix);
  }
  SelectFont(dc, old);
  // Released before the loop, which can run for long and may see the window destroyed.
  ReleaseWindowContext(window, dc);
  HoldUntilPenUp(window, box);
}

void ShowDialogHoldBubble(WindowHandle control) {
  if (!View.HoldHelpText[0] || PenMovedAway() || !IsWindowAlive(control) || !IsWindowEnabled(control) || BubbleShown)
    return;
  WindowHandle parent = GetParentWindow(control);
  // A control without a parent carries its own bubble.
  if (parent == kNoWindow) parent = control;
  DrawContext* dc = GetWindowContext(parent);
  if (!dc) return;
  Font* old = SelectFont(dc, ViewFont(-10, 400));
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, GetSystemColour(SysInfoText));
  const Rect measured = MeasureHoldText(dc, 115, false);
  const int w = RectWidth(measured) + 20, textH = measured.Bottom - measured.Top, h = textH + 10;
  const Rect screen = GetWindowScreenRect(control);
  const Point origin = ClientToScreen(parent, Point{0, 0});
  const Rect r{screen.Left - origin.X, screen.Top - origin.Y, screen.Right - origin.X, screen.Bottom - origin.Y};
  const int x = std::max(r.Left - w - 10, 0);
  // A control whose top is below 261 gets a box that ends at 235 - textH + textH + 10 = 245,
  // whatever the text. Otherwise the box ends 10 pixels above the control.
  const int y = std::max(r.Top - 10 > 251 ? 235 - textH : r.Top - textH - 20, 0);
  const Rect box{x, y, x + w, y + h};
  // The control gets the pen, while the box is drawn on the parent and repainted there.
  SetPenCapture(control);
  DrawBox(dc, box);
  Rect text{x + 10, y + 5, x + w - 5, y + h};
  DrawTextInRect(dc, TextView(View.HoldHelpText), &text, TextWordBreak | TextNoPrefix);
  SelectFont(dc, old);
  ReleaseWindowContext(parent, dc);
  HoldUntilPenUp(parent, box);
}
