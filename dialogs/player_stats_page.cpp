// The player statistics page of the points dialog.
#include "dialogs/player_stats_page.h"

#include <algorithm>
#include <cmath>

#include "dialogs/points_state.h"
#include "dialogs/points_totals.h"
#include "dialogs/score_sheet_text.h"
#include "dialogs/sheet_drawing.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/session_totals.h"
#include "storage/storage_state.h"
#include "view/dc_slots.h"

namespace {

// Ranks the players in a list and paints one player's figures, two pies and two rates. Player
// numbers are checked against 0 to 3 before a table is indexed with them. PaintStatsPageOn reads
// the shown totals and calls DrawPieChart, which gets the outline of a share from PiePolygon.
// DrawPieChart leaves two pixel colours in Points.StatsChartSample, and StatsPageHoldText compares
// a tapped pixel with them, so the page has to be painted before a tap on a pie can be explained.
bool IsPlayer(intptr_t p) { return p >= 0 && p <= 3; }

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// Ignores case. It indexes PlayerRecords unchecked, so callers must pass 0 to 3.
int CompareNames(intptr_t a, intptr_t b) {
  return Sign(TextCompareNoCase(TextView(PlayerRecords[a].Name), TextView(PlayerRecords[b].Name)));
}

// The band of the dialog background behind the page.
void CopyBackground(DrawContext* dc, int x, int y, int width, int height) {
  // Source and target use the same coordinates, so the band lines up with the background painted
  // from (0, 0). Without a background context the old pixels stay.
  const DrawContext* bg = DcSlots[DialogBackground].Context;
  if (bg) BlockTransfer(dc, x, y, width, height, bg, x, y, RopSourceCopy);
}

}  // namespace

int32_t TotalWins(int player) {
  if (!IsPlayer(player)) return 0;
  const ShownTotalsRecord& t = ShownHandTotals[player];
  int32_t sum = t.SelfDrawnWinsEast;
  sum = AddClamped(sum, t.SelfDrawnWinsOther);
  sum = AddClamped(sum, t.DiscardWinsEast);
  return AddClamped(sum, t.DiscardWinsOther);
}

int CompareStatsRows(intptr_t a, intptr_t b, intptr_t column) {
  if (!IsPlayer(a) || !IsPlayer(b) || column < 0 || column > 2) return 0;
  int result = 0;
  switch (column) {
    case 0: result = Sign(a - b); break;
    case 1: result = CompareNames(a, b); break;
    // Widened before subtracting: 2,000,000,000 minus -2,000,000,000 does not fit in 32 bits.
    default: result = Sign(int64_t{ShownHandTotals[a].Score} - ShownHandTotals[b].Score); break;
  }
  // InitPointsDialog sets the orders to -1, so scores start highest first: 500 against 300 gives
  // 1, then -1, and a comes first.
  result *= Points.StatsSortOrder[column] < 0 ? -1 : 1;
  // The tie-break comes after the multiplication, so equal scores stay in ascending name order
  // even when the column is sorted descending.
  return result != 0 ? result : CompareNames(a, b);
}

void StatsListName(int player, char16_t* out, size_t cap) {
  if (!out || cap == 0) return;
  out[0] = 0;
  if (!IsPlayer(player)) return;
  const bool computer = player != 0 || Game.AutoPlay;
  FormatText(out, cap, u"%s%s", PlayerRecords[player].Name, computer ? u" [AI]" : u"");
}

void GetStatsListCell(int row, int column, int player, char16_t* out, size_t cap) {
  if (!out || cap == 0) return;
  // Emptied first, so an unknown column returns an empty text.
  out[0] = 0;
  switch (column) {
    case 0:
      FormatText(out, cap, u"%i", row + 1);
      break;
    case 1:
      StatsListName(player, out, cap);
      break;
    case 2:
      if (!Storage.GameStatsValid || Game.NoGameInProgress || !IsPlayer(player)) {
        TextCopy(out, cap, u"N/A");
      } else {
        FormatText(out, cap, u"%i", PlayerRecords[player].Score);
      }
      break;
    default:
      break;
  }
}

void DrawStatsListRow(const OwnerDrawItem& item) {
  DrawContext* dc = item.Context;
  if (!dc) return;
  // ItemData carries the player number and ItemIndex the rank, so a row keeps its player when the
  // list is sorted.
  const int player = static_cast<int>(item.ItemData);
  const int top = BeginPointsListRow(item);
  char16_t text[64] = {};
  FormatText(text, u" %i.", item.ItemIndex + 1);
  DrawTextAt(dc, item.ItemRect.Left + 2, top, TextView(text));
  StatsListName(player, text, std::size(text));
  DrawTextAt(dc, item.ItemRect.Left + 23, top, TextView(text));
  if (IsPlayer(player)) {
    FormatText(text, u"%i  ", CurrentHandRecord.Sheets[player].ScoreAfter);
    DrawSheetTextRight(dc, item.ItemRect.Left + 230, top, TextView(text));
  }
}

// Walks the square's corners at 45, 135, 225 and 315 degrees and adds those already passed. With r
// = 19, s = 90 gives (19,0), (38,0), (38,19) and the centre (19,19). A full 360 gives 7 points,
// which fit the caller's array of 8. The limits in the corner tests and in the branches below must
// stay the same.
int PiePolygon(double s, int r, Point* out) {
  if (!out) return 0;
  s = std::clamp(s, 0.0, 360.0);
  const double k = 3.1415926535 / 180.0;
  const double rr = r;
  int n = 0;
  out[n++] = Point{r, 0};
  if (s > 45) out[n++] = Point{2 * r, 0};
  if (s > 135) out[n++] = Point{2 * r, 2 * r};
  if (s > 225) out[n++] = Point{0, 2 * r};
  if (s > 315) out[n++] = Point{0, 0};
  double x = 0, y = 0;
  if (s <= 45) {
    x = rr + std::sin(s * k) * rr;
  } else if (s <= 135) {
    x = 2 * rr;
    y = s < 90 ? rr - std::sin((90 - s) * k) * rr : rr + std::sin((s - 90) * k) * rr;
  } else if (s <= 225) {
    y = 2 * rr;
    x = s < 180 ? rr + std::sin((180 - s) * k) * rr : rr - std::sin((s - 180) * k) * rr;
  } else if (s <= 315) {
    y = s < 270 ? rr + std::sin((270 - s) * k) * rr : rr - std::sin((s - 270) * k) * rr;
  } else {
    x = rr - std::sin((360 - s) * k) * rr;
  }
  out[n++] = Point{static_cast<int>(x), static_cast<int>(y)};
  out[n++] = Point{r, r};
  return n;
}

// Paints the shares as a full square in work, then cuts out the disc with a mask and its inverse,
// so the polygon need not follow the circle.
void DrawPieChart(DrawContext* dc, int x, int y, int d, int32_t a, int32_t b) {
  if (!dc || d < 2) return;
  // 64 bits keep the sum of two large values from overflowing. Shares 3 and 9 give 3 / 12 * 360 =
  // 90 degrees; a sum of 0 skips the division.
  const int64_t first = std::max<int32_t>(a, 0);
  const int64_t second = std::max<int32_t>(b, 0);
  const double s = first + second > 0 ? static_cast<double>(first) / static_cast<double>(first + second) * 360.0 : 0.0;
  const int r = d / 2;
  const PointsColourSet& c = Points.Colours;

  SurfacePtr workBits(CreateSurface(d, d, SurfaceColour));
  SurfacePtr maskBits(CreateSurface(d, d, SurfaceMono));
  SurfacePtr inverseBits(CreateSurface(d, d, SurfaceMono));
  SurfacePtr resultBits(CreateSurface(d, d, SurfaceColour));
  ContextPtr work(CreateMemoryContext(dc)), mask(CreateMemoryContext(dc)), inverse(CreateMemoryContext(dc)),
      result(CreateMemoryContext(dc));
  // A failed allocation leaves dc and the two colour samples as they were.
  if (!workBits || !maskBits || !inverseBits || !resultBits || !work || !mask || !inverse || !result) return;
  SelectSurface(work.get(), workBits.get());
  SelectSurface(mask.get(), maskBits.get());
  SelectSurface(inverse.get(), inverseBits.get());
  SelectSurface(result.get(), resultBits.get());

  FillRectangleColour(work.get(), Rect{0, 0, d, d}, c.ChartB);
  // At 0 degrees the polygon shrinks to a line from the top to the centre, which the pen would
  // still draw, so it is skipped.
  if (s > 0) {
    BrushPtr brush(CreateSolidBrush(c.ChartA));
    PenPtr pen(CreatePen(PenSolid, 1, c.ChartA));
    Brush* oldBrush = SelectBrush(work.get(), brush.get());
    Pen* oldPen = SelectPen(work.get(), pen.get());
    Point points[8];
    DrawPolygon(work.get(), points, PiePolygon(s, r, points));
    // The old brush and pen go back before the new ones are destroyed at the end of this block.
    SelectBrush(work.get(), oldBrush);
    SelectPen(work.get(), oldPen);
  }
  // The disc black on white, and its inverse.
  FillSurface(maskBits.get(), kPixelWhite);
  SelectBrush(mask.get(), GetStockBrush(StockBlackBrush));
  SelectPen(mask.get(), GetStockPen(StockBlackPen));
  DrawEllipse(mask.get(), 0, 0, d, d);
  BlockTransfer(inverse.get(), 0, 0, d, d, mask.get(), 0, 0, RopNotSourceCopy);
  // Background where the mask is white, the pie where it is black.
  const DrawContext* bg = DcSlots[DialogBackground].Context;
  if (bg) BlockTransfer(result.get(), 0, 0, d, d, bg, x, y, RopSourceCopy);
  // AND with white keeps a pixel and with black clears it. The background loses the disc, the pie
  // loses its corners, and the OR joins the two without mixing colours.
  BlockTransfer(result.get(), 0, 0, d, d, mask.get(), 0, 0, RopSourceAnd);
  BlockTransfer(work.get(), 0, 0, d, d, inverse.get(), 0, 0, RopSourceAnd);
  BlockTransfer(result.get(), 0, 0, d, d, work.get(), 0, 0, RopSourcePaint);
  BlockTransfer(dc, x, y, d, d, result.get(), 0, 0, RopSourceCopy);

  // The x values are fixed at either side of the top centre of the pie at x = 120, so the call for
  // the second pie samples the first one again. Reading back gives the colours as dc holds them,
  // which can differ from the theme's.
  Points.StatsChartSample[0] = GetPixelColour(dc, 139, y + 2);
  Points.StatsChartSample[1] = GetPixelColour(dc, 137, y + 2);
}

void PaintStatsPageOn(DrawContext* dc, const Rect& client, int p) {
  // The flag turns away a nested paint. Each return after it is set must clear it, or later paints
  // would be refused.
  if (!dc || Points.StatsPagePainting) return;
  const int barTop = client.Bottom - 26;
  // Done before the player check, so that losing the selection also wipes the old figures.
  CopyBackground(dc, 0, kStatsPageTop, 240, barTop - kStatsPageTop);
  Points.TitleText[0] = 0;
  if (!IsPlayer(p) || !Storage.GameStatsValid) return;
  Points.StatsPagePainting = 1;
  SheetPaintKit kit;
  if (!OpenSheetPaintKit(&kit, dc, Points.Colours.ListText)) {
    Points.StatsPagePainting = 0;
    return;
  }
  const int lh = kit.LineHeight;
  const ShownTotalsRecord& t = ShownHandTotals[p];
  char16_t text[kUiTextCap] = {};

  struct Row {
    uint32_t Label;
    bool Bold;
  };
  // Labels and values are paired by row index. Moving a row means moving its value here and its
  // explanation in StatsPageHoldText.
  static const Row kLeft[6] = {{651, true}, {652, true}, {653, false}, {654, false}, {655, false}, {656, true}};
  static const Row kRight[6] = {{657, true}, {658, false}, {659, false}, {660, true}, {661, true}, {662, true}};
  const int32_t leftValues[6] = {Points.PointsShownHand, t.Score,   Settings.Rules.InitialPoints,
                                 t.Received,             t.Paid,    t.HandTotalSum};
  for (int k = 0; k < 6; ++k) {
    const int y = kStatsRowTop + k * lh;
    kLeft[k].Bold ? UseBoldFont(&kit) : UseNormalFont(&kit);
    DrawLabelAt(dc, 5, y, kLeft[k].Label);
    UseNormalFont(&kit);
    DrawNumberRightAt(dc, 102, y, leftValues[k]);

    kRight[k].Bold ? UseBoldFont(&kit) : UseNormalFont(&kit);
    DrawLabelAt(dc, 111, y, kRight[k].Label);
    UseNormalFont(&kit);
    switch (k) {
      case 0: FormatText(text, u"%i", TotalWins(p)); break;
      case 1: FormatText(text, u"%i/%i", t.SelfDrawnWinsEast, t.SelfDrawnWinsOther); break;
      case 2: FormatText(text, u"%i/%i", t.DiscardWinsEast, t.DiscardWinsOther); break;
      case 3: FormatText(text, u"%i", t.DealtIn); break;
      case 4: FormatText(text, u"%i/%i", ClaimsMadeInHand(p), t.ClaimsMade); break;
      default: FormatText(text, u"%i/%i", DiscardsClaimedInHand(p), t.DiscardsClaimed); break;
    }
    DrawSheetTextRight(dc, 235, y, TextView(text));
  }
  const int y6 = kStatsRowTop + 6 * lh;
  DrawSheetLine(&kit, 5, y6 + 2, 235, y6 + 2);
  // With a line height of 13 this is 91 + 78 + 5 = 174, the top of the pie areas that
  // StatsPageHoldText tests.
  const int top = y6 + 5;
  const int32_t wins = TotalWins(p);
  DrawPieChart(dc, 120, top, kPieDiameter, wins, Points.PointsShownHand - wins);
  DrawPieChart(dc, 185, top, kPieDiameter, t.Received, t.Paid);

  UseBoldFont(&kit);
  DrawTextAt(dc, 5, top, TextView(LoadUiString(663, text)));
  UseNormalFont(&kit);
  int y = top + lh;
  DrawLabelAt(dc, 5, y, 665);
  FormatPercent(text, std::size(text), wins, Game.HandNumber);
  DrawSheetTextRight(dc, 102, y, TextView(text));
  y += 2 * lh - 1;
  UseBoldFont(&kit);
  DrawLabelAt(dc, 5, y, 666);
  UseNormalFont(&kit);
  // Integer division drops the fraction: 1000 over 3 hands shows 333. Before the first hand it
  // shows 0.
  DrawNumberRightAt(dc, 102, y, Game.HandNumber > 0 ? SessionTotals[p].Received / Game.HandNumber : 0);
  DrawTextAt(dc, 114, y, TextView(LoadUiString(667, text)));
  DrawTextAt(dc, 175, y, TextView(LoadUiString(668, text)));

  DrawTextAt(dc, 5, client.Bottom - 3 * lh - 3, TextView(LoadUiString(2022, text)));
  char16_t format[kUiTextCap] = {};
  LoadUiString(1800, format);
  const char16_t* kind = HandTypeLine(TextView(CurrentHandRecord.Title));
  // The format comes from the language texts and must take the number first, then the hand type.
  FormatText(Points.TitleText, TextView(format), CurrentHandRecord.HandNumber, kind);

  CloseSheetPaintKit(&kit);
  Points.StatsPagePainting = 0;
}

uint32_t StatsPageHoldText(int x, int y, ColourRef tapped, char16_t* out, size_t cap) {
  if (!out || cap == 0) return 0;
  out[0] = 0;
  uint32_t number = 0;
  auto inside = [&](int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; };
  // The areas are fixed pixels matching the painted page. Inside a pie's square the colour
  // decides, so a corner showing the background normally gives 0.
  if (inside(120, 174, 156, 210) || inside(185, 174, 221, 210)) {
    const uint32_t base = x >= 185 ? 258 : 256;
    if (tapped == Points.StatsChartSample[0]) number = base;
    else if (tapped == Points.StatsChartSample[1]) number = base + 1;
  } else {
    const int r = (y - kStatsRowTop) / 13;  // truncates toward zero
    const bool rowOfFigures = y - kStatsRowTop > -13 && r >= 0 && r <= 5;
    static const uint32_t kLeftTexts[6] = {10101, 10102, 10115, 10103, 10104, 10105};
    // For y = 120, (120 - 91) / 13 gives row 2: text 10115 on the left, 10111 on the right.
    if (rowOfFigures) number = x >= 105 ? 10109 + static_cast<uint32_t>(r) : kLeftTexts[r];
    else if (x < 105 && y >= 187 && y <= 199) number = 10107;
    else if (x < 105 && y >= 214 && y <= 226) number = 10108;
  }
  if (number) LoadUiString(number, out, static_cast<int>(std::min<size_t>(cap, 0x7FFFFFFF)));
  return number;
}
