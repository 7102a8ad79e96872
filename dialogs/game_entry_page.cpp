// The game high-score entry page of the points dialog.
#include "dialogs/game_entry_page.h"

#include <algorithm>
#include <cstdlib>

#include "dialogs/points_state.h"
#include "dialogs/sheet_drawing.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/session_totals.h"

namespace {

// Paints one game high-score record as rows of figures with a bar chart below, and finds the
// explanation for a tapped point. Painting leaves sampled bar colours in Points.StatsChartSample,
// and GameEntryHoldText compares the tapped colour with them, so the chart must be painted before
// a hold on a score or change bar can be explained. Both take the bar positions from
// ChartLayoutOf, which keeps drawing and hit test in step.
constexpr int kHeaderY = 75;

// Loops over Hands must use this count: HandCount may be negative or larger than the slots of the
// array.
int StoredHands(const GameHiScoreEntry& entry) { return std::clamp(entry.HandCount, 0, kGameEntryHandSlots); }

// The absolute value of INT32_MIN does not fit in 32 bits, so it becomes INT32_MAX.
int32_t AbsClamped(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

void FillBox(DrawContext* dc, int left, int top, int right, int bottom, ColourRef colour) {
  if (right > left && bottom > top) FillRectangleColour(dc, Rect{left, top, right, bottom}, colour);
}

void LoadFormatted(uint32_t number, char16_t* out, size_t cap, int a, int32_t b) {
  char16_t format[kUiTextCap] = {};
  LoadUiString(number, format);
  FormatText(out, cap, TextView(format), a, b);
}

}  // namespace

int32_t TotalGameWins(const GameHiScoreEntry& entry) {
  int32_t sum = 0;
  for (int32_t w : entry.Wins) sum = AddClamped(sum, w);
  return sum;
}

int32_t MaxHandValue(const GameHiScoreEntry& entry, int kind) {
  // This is also the result for an entry with no stored hands, and the floor for scores: if every
  // score is below -1000, -1000 is returned.
  int32_t best = -1000;
  for (int i = 0; i < StoredHands(entry); ++i) {
    const int32_t v = kind == 0 ? entry.Hands[i].ScoreAfter : AbsClamped(entry.Hands[i].Change);
    best = std::max(best, v);
  }
  return best;
}

int32_t ChartScale(const GameHiScoreEntry& entry, int kind) {
  // Starting at 1 keeps the scale usable as a divisor when all values are zero.
  int32_t scale = 1;
  for (int i = 0; i < StoredHands(entry); ++i) {
    scale = std::max(scale, AbsClamped(kind == 0 ? entry.Hands[i].ScoreAfter : entry.Hands[i].Change));
  }
  return scale;
}

ScoreChartLayout ChartLayoutOf(const GameHiScoreEntry& entry) {
  ScoreChartLayout layout;
  layout.HandCount = StoredHands(entry);
  if (layout.HandCount == 0) return layout;
  // The step is cut to whole pixels and the rest is shared by both margins: 8 hands give 28.75, so
  // 28, and a first x of (240 - 224) / 2 = 8.
  layout.BarStep = static_cast<int>(230.0 / layout.HandCount);
  layout.FirstX = (240 - layout.HandCount * layout.BarStep) / 2;
  return layout;
}

int ChartBarAt(const ScoreChartLayout& layout, int x) {
  // Points left of the first bar must be refused before the division, which truncates toward zero
  // and would count them as bar 0.
  if (layout.HandCount <= 0 || layout.BarStep <= 0 || x < layout.FirstX) return -1;
  const int i = (x - layout.FirstX) / layout.BarStep;
  return i < layout.HandCount ? i : -1;
}

int ChartBarHeight(int32_t value, int32_t scale, int band) {
  if (scale < 1) scale = 1;
  // Computed in double so that the fraction survives and no product overflows: -500 against a
  // scale of 1000 in a band of 38 gives -19.
  const int h = static_cast<int>(static_cast<double>(value) / scale * band);
  return std::clamp(h, -band, band);
}

void DrawScoreChart(DrawContext* dc, const GameHiScoreEntry& entry) {
  if (!dc) return;
  const PointsColourSet& c = Points.Colours;
  const ScoreChartLayout layout = ChartLayoutOf(entry);
  const int32_t scoreScale = ChartScale(entry, 0);
  const int32_t changeScale = ChartScale(entry, 1);
  bool firstSampled = false;
  for (int i = 0; i < layout.HandCount; ++i) {
    const GameEntryHand& hand = entry.Hands[i];
    const int x = layout.FirstX + i * layout.BarStep;
    const int right = x + layout.BarStep - 1;  // each bar spans w - 1 pixels
    const int middle = x + (layout.BarStep - 1) / 2;
    // The score bar; below the baseline it has the change band's room.
    const int up = ChartBarHeight(hand.ScoreAfter, scoreScale, kScoreBand);
    // A score at the negative end of the scale comes out as -38 and is held to -18 here.
    const int scoreHeight = up < 0 ? std::max(up, -kChangeBand) : up;
    if (scoreHeight > 0) FillBox(dc, x, kChartBaseline - scoreHeight, right, kChartBaseline, c.ChartA);
    // Bars going down start one row below the baseline, which leaves that row to the line drawn at
    // the end.
    if (scoreHeight < 0) FillBox(dc, x, kChartBaseline + 1, right, kChartBaseline + 1 - scoreHeight, c.ChartA);
    // Only the first score bar at least 2 pixels high is sampled, and it must be read before the
    // change bar covers the same pixel. The sample is the colour the surface really holds.
    if (!firstSampled && (scoreHeight >= 2 || scoreHeight <= -2)) {
      const int sampleY = scoreHeight > 0 ? kChartBaseline - scoreHeight + 1 : kChartBaseline + 1;
      Points.StatsChartSample[0] = GetPixelColour(dc, middle, sampleY);
      firstSampled = true;
    }
    // The change bar over it.
    const int change = ChartBarHeight(hand.Change, changeScale, kChangeBand);
    if (change > 0) {
      FillBox(dc, x, kChartBaseline - change, right, kChartBaseline, c.ChartB);
      // Each later change bar that is high enough replaces the sample, so the last one counts.
      if (change >= 2) Points.StatsChartSample[1] = GetPixelColour(dc, middle, kChartBaseline - change + 1);
    } else if (change < 0) {
      FillBox(dc, x, kChartBaseline + 1, right, kChartBaseline + 1 - change, c.ChartB);
      if (change <= -2) Points.StatsChartSample[1] = GetPixelColour(dc, middle, kChartBaseline - change - 1);
    }
    // Painted after both bars so that it stays visible; GameEntryHoldText recognises this mark by
    // its white colour.
    if (hand.WasEast) FillBox(dc, middle - 1, 206, middle + 1, 208, MakeColour(255, 255, 255));
  }
  PenPtr pen(CreatePen(PenSolid, 1, c.ListText));
  Pen* old = SelectPen(dc, pen.get());
  MoveTo(dc, 5, kChartBaseline);
  LineTo(dc, 235, kChartBaseline);
  SelectPen(dc, old);
  FillBox(dc, 8, 230, 17, 239, c.ChartA);
  FillBox(dc, 120, 230, 129, 239, c.ChartB);
}

void PaintGameHiScoreEntryOn(DrawContext* dc, const GameHiScoreEntry& e, std::u16string_view presetName) {
  if (!dc) return;
  char16_t text[kUiTextCap] = {};
  LoadUiString(967, text);
  FormatText(Points.TitleText, TextView(text), presetName);
  // A final score of 0 counts as an empty entry: the title is set but nothing is drawn.
  if (e.FinalScore == 0) return;
  SheetPaintKit kit;
  if (!OpenSheetPaintKit(&kit, dc, Points.Colours.ListText)) return;
  const int lh = kit.LineHeight;
  // Labels, headings and rates share the one text buffer, so each text must be drawn before the
  // next is loaded.
  auto label = [&](int x, int y, uint32_t number) {
    UseBoldFont(&kit);
    DrawTextAt(dc, x, y, TextView(LoadUiString(number, text)));
    UseNormalFont(&kit);
  };
  auto value = [&](int x, int y, int32_t v) { DrawNumberRightAt(dc, x, y, v); };

  UseBoldFont(&kit);
  DrawTextAt(dc, 5, kHeaderY, TextView(LoadUiString(476, text)));
  DrawSheetTextRight(dc, 110, kHeaderY, TextView(LoadUiString(477, text)));
  DrawSheetTextRight(dc, 136, kHeaderY, TextView(LoadUiString(478, text)));
  DrawSheetTextRight(dc, 180, kHeaderY, TextView(LoadUiString(479, text)));
  DrawSheetTextRight(dc, 235, kHeaderY, TextView(LoadUiString(480, text)));
  UseNormalFont(&kit);

  int y = kHeaderY + lh;
  label(5, y, 481);
  value(110, y, e.Wins[WinEastSelfDrawn]);
  value(136, y, e.Wins[WinOtherSelfDrawn]);
  value(180, y, e.WinSettlements[WinEastSelfDrawn]);
  value(235, y, e.WinSettlements[WinOtherSelfDrawn]);
  y += lh;
  label(5, y, 482);
  value(110, y, e.Wins[WinEastOnDiscard]);
  value(136, y, e.Wins[WinOtherOnDiscard]);
  value(180, y, e.WinSettlements[WinEastOnDiscard]);
  value(235, y, e.WinSettlements[WinOtherOnDiscard]);
  const uint32_t lowerLeft[3] = {483, 484, 485};
  const uint32_t lowerRight[3] = {486, 487, 488};
  const int32_t leftValues[3] = {e.DealtIn, e.Received, e.Paid};
  const int32_t rightValues[3] = {e.HandTotalSum, e.HighestHandTotal, e.HighestSettlement};
  for (int k = 0; k < 3; ++k) {
    y += lh;
    label(5, y, lowerLeft[k]);
    value(110, y, leftValues[k]);
    label(120, y, lowerRight[k]);
    value(235, y, rightValues[k]);
  }
  y += lh;
  // The rates divide by the full HandCount, not by the stored hands: with 120 played and 100
  // stored, the divisor is 120. Zero marks an entry without hands.
  const int hands = StoredHands(e) > 0 ? e.HandCount : 0;
  UseBoldFont(&kit);
  char16_t name[kUiTextCap] = {};
  FormatText(text, u"%s:", LoadUiString(663, name));
  DrawTextAt(dc, 5, y, TextView(text));
  FormatText(text, u"%s:", LoadUiString(666, name));
  DrawTextAt(dc, 120, y, TextView(text));
  UseNormalFont(&kit);
  FormatPercent(text, std::size(text), TotalGameWins(e), hands);
  DrawSheetTextRight(dc, 110, y, TextView(text));
  // Whole points per hand, cut by the integer division: 5000 over 12 hands shows 416.
  value(235, y, hands > 0 ? e.Received / hands : 0);

  // The heading and six rows of figures lie above, so the line goes 2 pixels below the seventh
  // row.
  DrawSheetLine(&kit, 5, kHeaderY + 7 * lh + 2, 235, kHeaderY + 7 * lh + 2);
  DrawScoreChart(dc, e);
  DrawTextAt(dc, 23, 227, TextView(LoadUiString(489, text)));
  DrawTextAt(dc, 136, 227, TextView(LoadUiString(490, text)));
  CloseSheetPaintKit(&kit);
}

uint32_t GameEntryHoldText(const GameHiScoreEntry& entry, int x, int y, ColourRef tapped, char16_t* out,
                           size_t cap) {
  if (!out || cap == 0) return 0;
  // Emptied first, so a point that explains nothing leaves an empty text along with the 0.
  out[0] = 0;
  if (x >= 5 && x <= 235 && y >= 172 && y <= 230) {
    const int i = ChartBarAt(ChartLayoutOf(entry), x);
    if (i < 0) return 0;
    const GameEntryHand& hand = entry.Hands[i];
    uint32_t number = 0;
    // x gives only the hand; as its bars and mark share the same columns, the tapped colour tells
    // which of them was meant. Any other colour, such as the background, gives 0.
    if (tapped == Points.StatsChartSample[0]) {
      number = 260;
      LoadFormatted(number, out, cap, i + 1, hand.ScoreAfter);
    } else if (tapped == Points.StatsChartSample[1]) {
      number = y < kChartBaseline ? 261 : 262;
      LoadFormatted(number, out, cap, i + 1, hand.Change);
    } else if (tapped == MakeColour(255, 255, 255)) {
      number = 263;
      LoadUiString(number, out, static_cast<int>(std::min<size_t>(cap, 0x7FFFFFFF)));
    }
    return number;
  }
  if (y - 91 <= -13) return 0;
  // Because of the truncation, y from 79 to 103 gives row 0, while row 1 is y 104 to 116. The test
  // above keeps out y up to 78, the heading's side.
  const int r = (y - 91) / 13;  // truncates toward zero
  uint32_t number = 0;
  auto in = [x](int a, int b) { return x >= a && x <= b; };
  if (r == 0 || r == 1) {
    const uint32_t base = r == 0 ? 10122 : 10126;
    if (in(88, 111)) number = base;
    else if (in(116, 139)) number = base + 1;
    else if (in(146, 179)) number = base + 2;
    else if (in(201, 234)) number = base + 3;
  } else if (r >= 2 && r <= 5) {
    // Indexed by r - 2: three rows of figures, then the row of rates at r 5.
    static const uint32_t kLeft[4] = {10130, 10131, 10132, 10107};
    static const uint32_t kRight[4] = {10133, 10134, 10135, 10108};
    if (in(80, 113)) number = kLeft[r - 2];
    else if (in(201, 234)) number = kRight[r - 2];
  }
  if (number) LoadUiString(number, out, static_cast<int>(std::min<size_t>(cap, 0x7FFFFFFF)));
  return number;
}
