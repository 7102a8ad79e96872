// The status line (hand number, prevailing wind and the deal text) and the
// tiles-left figure below the table. The status line is hidden behind the
// action buttons until the compass window replaces them.
#include "engine/game_state.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/seam_view.h"
#include "view/dc_slots.h"
#include "view/dialog_art.h"
#include "view/view_state.h"

namespace {

constexpr Rect kStatusBox{40, 251, 235, 265};
constexpr Rect kStatusTextRect{40, 251, 226, 266};
constexpr Rect kTilesLeftBox{5, 251, 33, 263};

// A missing layer is skipped silently, so the other layers are still drawn.
void Copy(DrawContext* dst, int x, int y, int w, int h, const DrawContext* src, int sx, int sy) {
  if (dst && src) BlockTransfer(dst, x, y, w, h, src, sx, sy, RopSourceCopy);
}

// Updates the window at once instead of leaving the change for a later repaint. Without a main
// window the drawing stays in the layers.
void RepaintRect(const Rect& r) {
  if (View.MainWindow == kNoWindow) return;
  InvalidateWindowRect(View.MainWindow, &r, false);
  UpdateWindowNow(View.MainWindow);
}

}  // namespace

// Gives a view of the shared caption buffer, not a copy, so the next BuildStatusText changes what
// it shows.
std::u16string_view GetDealCaption() { return TextView(View.DealCaption); }

// Joins a deal part and a repeat part into the caption, then redraws the line. Either part stays
// empty when its number is outside the handled range.
void BuildStatusText() {
  char16_t repeat[kDealCaptionCap] = {}, deal[kDealCaptionCap] = {}, text[kDealCaptionCap];
  // East's wins count only with the dealer bonus on and at least one win; otherwise the repeat
  // count is used. Numbers 1 to 3 have strings of their own, larger ones go into a format: 2 wins
  // load string 535, 5 wins fill format 537.
  if (Settings.Rules.DealerBonus && Game.EastWinCount > 0) {
    const int n = Game.EastWinCount;
    if (n <= 3)
      LoadUiString(static_cast<uint32_t>(533 + n), repeat);
    else
      FormatText(repeat, TextView(LoadUiString(537, text)), n);
  } else {
    const int n = Game.RepeatCount;
    if (n >= 1 && n <= 3)
      LoadUiString(static_cast<uint32_t>(537 + n), repeat);
    else if (n > 3)
      FormatText(repeat, TextView(LoadUiString(541, text)), n);
  }
  const int d = Game.DealNumber;
  // Deals 1 to 3 load strings 542 to 544.
  if (d >= 1 && d <= 3)
    LoadUiString(static_cast<uint32_t>(541 + d), deal);
  else if (d == 4)
    FormatText(deal, TextView(LoadUiString(545, text)), d);
  FormatText(View.DealCaption, u"%s%s", TextView(deal), TextView(repeat));
  DrawStatusLine(1);
}

// Mode 2 puts the status art in the box, with no text, whether the compass is shown or not. The
// other modes do the same while the compass is hidden. With it shown, mode 3 writes the text even
// without a game, and other modes only during one.
void DrawStatusLine(int mode) {
  DrawContext* back = DcSlots[BackBuffer].Context;
  DrawContext* board = DcSlots[BoardLayer].Context;
  DrawContext* art = DcSlots[StatusArt].Context;
  const int w = RectWidth(kStatusBox), h = kStatusBox.Bottom - kStatusBox.Top;
  if (mode != 2 && !IsCompassShown()) {
    Copy(back, kStatusBox.Left, kStatusBox.Top, w, h, art, 0, 0);
    Copy(board, kStatusBox.Left, kStatusBox.Top, w, h, art, 0, 0);
    // The buttons cover the box but not the gaps between them.
    RepaintRect(kStatusBox);
    return;
  }
  if (mode == 2) {
    Copy(back, kStatusBox.Left, kStatusBox.Top, w, h, art, 0, 0);
    Copy(board, kStatusBox.Left, kStatusBox.Top, w, h, art, 0, 0);
  } else {
    // The text is drawn with a transparent background, so the old one must be wiped from both
    // layers first.
    DrawContext* clean = DcSlots[CleanBackground].Context;
    Copy(back, kStatusBox.Left, kStatusBox.Top, w, h, clean, kStatusBox.Left, kStatusBox.Top);
    Copy(board, kStatusBox.Left, kStatusBox.Top, w, h, clean, kStatusBox.Left, kStatusBox.Top);
  }
  if (mode == 3 || (Game.NoGameInProgress == 0 && mode != 2)) {
    char16_t wind[16], line[256];
    LocalizedWindName(TextView(Game.RoundWindName), wind, 1);
    FormatText(line, u"# %i / %s, %s", Game.HandNumber, TextView(wind), TextView(View.DealCaption));
    if (back) {
      Font* old = SelectFont(back, ViewFont(-11, 400));
      SetTextColour(back, ThemeColour(StatusTextColour));
      SetBackMode(back, BackTransparent);
      // The drawing call takes a pointer to a changeable rectangle, hence the copy of the
      // constant. A caption too long for its 186 pixels ends in an ellipsis.
      Rect r = kStatusTextRect;
      DrawTextInRect(back, TextView(line), &r, TextLeft | TextTop | TextSingleLine | TextNoPrefix | TextEndEllipsis);
      SelectFont(back, old);
    }
    // The text is drawn once, in the back buffer, and copied so that the board layer matches it.
    Copy(board, kStatusTextRect.Left, kStatusTextRect.Top, RectWidth(kStatusTextRect),
         kStatusTextRect.Bottom - kStatusTextRect.Top, back, kStatusTextRect.Left, kStatusTextRect.Top);
  }
  RepaintRect(kStatusTextRect);
}

// Redraws the figure from a clean background. A negative count leaves the box empty, and the
// cleared box is still copied to the board layer, so an old figure does not stay there.
void DrawTilesLeft() {
  if (Game.StopRequested) return;
  DrawContext* back = DcSlots[BackBuffer].Context;
  const int w = RectWidth(kTilesLeftBox), h = kTilesLeftBox.Bottom - kTilesLeftBox.Top;
  Copy(back, kTilesLeftBox.Left, kTilesLeftBox.Top, w, h, DcSlots[CleanBackground].Context, kTilesLeftBox.Left,
       kTilesLeftBox.Top);
  if (Game.TilesLeft >= 0 && back) {
    char16_t text[16];
    FormatText(text, u"%i", Game.TilesLeft);
    Font* old = SelectFont(back, ViewFont(-11, 400));
    SetTextColour(back, ThemeColour(StatusTextColour));
    SetBackMode(back, BackTransparent);
    // Right-aligned to x = 30: a figure 12 pixels wide starts at 18, and the last digit stays in
    // place as the count loses digits.
    DrawTextAt(back, 30 - TextWidth(back, TextView(text)), kTilesLeftBox.Top, TextView(text));
    SelectFont(back, old);
  }
  Copy(DcSlots[BoardLayer].Context, kTilesLeftBox.Left, kTilesLeftBox.Top, w, h, back, kTilesLeftBox.Left,
       kTilesLeftBox.Top);
  RepaintRect(kTilesLeftBox);
}
