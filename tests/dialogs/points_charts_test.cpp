// The statistics page's pies, ranking and explanations, and the score chart
// of a game high-score entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/game_entry_page.h"
#include "dialogs/player_stats_page.h"
#include "dialogs/sheet_drawing.h"
#include "platform/format.h"
#include "points_fixture.h"
#include "view/dc_slots.h"

namespace {

// Draws the statistics charts into an off-screen surface and checks single pixels, and tests the
// layout, sorting, formatting and hold-text functions around them by their results. SetUp selects
// the surface into a memory context and puts a plain grey picture into the shared
// dialog-background slot, which the pie shows at its corners. The drawing functions leave the two
// series colours they read back in Points.StatsChartSample; the hold-text functions later compare
// the colour under the pen with these samples to tell the series apart. Tests of the explanations
// set the samples by hand and need no drawing.
class PointsCharts : public PointsTest {
 protected:
  void SetUp() override {
    PointsTest::SetUp();
    Screen.reset(CreateSurface(240, 268, SurfaceColour));
    Dc.reset(CreateMemoryContext());
    SelectSurface(Dc.get(), Screen.get());
    // An unusual colour that marks pixels the charts have not touched.
    FillSurface(Screen.get(), 0x123456);
    // The dialog background: a plain grey picture.
    DcSlots[DialogBackground].Context = CreateMemoryContext();
    Surface* bg = CreateSurface(240, 268, SurfaceColour);
    FillSurface(bg, 0x808080);
    // A fatal failure in SetUp makes gtest skip the test body, so nothing is drawn without a
    // background.
    ASSERT_TRUE(SetSlotBitmap(DialogBackground, bg));
  }
  void TearDown() override {
    // The bitmap is released before the context it belongs to, and the slot is then cleared
    // because DcSlots is shared with later tests.
    ReleaseSlotBitmap(DialogBackground);
    DeleteContext(DcSlots[DialogBackground].Context);
    DcSlots[DialogBackground] = DcSlot{};
    PointsTest::TearDown();
  }
  ColourRef At(int x, int y) const { return GetPixelColour(Dc.get(), x, y); }
  // How many pixels of the d x d square at (x, y) have the colour.
  int Count(int x, int y, int d, ColourRef c) const {
    int n = 0;
    for (int j = 0; j < d; ++j)
      for (int i = 0; i < d; ++i) n += At(x + i, y + j) == c;
    // The comparison in the loop adds 1 for a match and 0 otherwise.
    return n;
  }
  SurfacePtr Screen;
  // Declared after Screen so that it is destroyed first, while the surface selected into it still
  // exists.
  ContextPtr Dc;
};

TEST_F(PointsCharts, PieSharesAndTheirSamples) {
  const PointsColourSet& c = Points.Colours;
  // Surface pixels and ColourRef values are different forms, so the grey has to be converted
  // before it is compared with At.
  const ColourRef grey = PixelToColour(0x808080);
  struct Case {
    int32_t a, b;
    bool allFirst, allSecond;
  } cases[] = {
      {5, 0, true, false},   // wins in every hand: a full first-series disc
      {0, 5, false, true},   // no wins: a full second-series disc
      {0, 0, false, true},   // nothing to share
      {-3, 4, false, true},  // a negative part counts as 0
      {1, 1, false, false},
  };
  for (const Case& k : cases) {
    DrawPieChart(Dc.get(), 120, 174, kPieDiameter, k.a, k.b);
    const int first = Count(120, 174, kPieDiameter, c.ChartA);
    const int second = Count(120, 174, kPieDiameter, c.ChartB);
    // Radius 19 gives 3.14 x 19 x 19, about 1134; the lower limit leaves room for how the edge is
    // drawn.
    EXPECT_GT(first + second, 1000) << k.a << "/" << k.b;  // a disc of about 1134 pixels
    if (k.allFirst) {
      EXPECT_EQ(second, 0) << k.a << "/" << k.b;
    }
    if (k.allSecond) {
      EXPECT_EQ(first, 0) << k.a << "/" << k.b;
    }
    if (!k.allFirst && !k.allSecond) {
      // The halves can't match exactly, as the dividing line and the rim fall on whole pixels.
      EXPECT_NEAR(first, second, 60);
    }
    // The corners show the dialog background.
    EXPECT_EQ(At(120, 174), grey);
    // The opposite corner of the 38-pixel square: 120 + 37 and 174 + 37.
    EXPECT_EQ(At(157, 211), grey);
  }
  // Half and half: the right half is the first series, the samples read back.
  DrawPieChart(Dc.get(), 120, 174, kPieDiameter, 1, 1);
  // The centre lies near x 139, so 150 is in the right half and 126 in the left.
  EXPECT_EQ(At(150, 192), c.ChartA);
  EXPECT_EQ(At(126, 192), c.ChartB);
  EXPECT_EQ(Points.StatsChartSample[0], c.ChartA);
  EXPECT_EQ(Points.StatsChartSample[1], c.ChartB);
}

TEST_F(PointsCharts, PieOutlinePassesTheCorners) {
  // Room for the longest outline, which has 7 points.
  Point p[8];
  struct Case {
    double s;
    int count;
    Point end;
  } cases[] = {
      {0, 3, {19, 0}},  {45, 3, {32, 0}},   {90, 4, {38, 19}}, {180, 5, {19, 38}},
      {270, 6, {0, 19}}, {359, 7, {18, 0}}, {360, 7, {19, 0}},
  };
  for (const Case& c : cases) {
    // The count is the start, the corners passed, the end and the centre: 90 degrees passes one
    // corner and gives 4, a full turn passes four and gives 7.
    ASSERT_EQ(PiePolygon(c.s, 19, p), c.count) << c.s;
    EXPECT_EQ(p[0].X, 19);
    // The point before the last is where the share ends; the last one is the centre.
    EXPECT_EQ(p[c.count - 2].X, c.end.X) << c.s;
    EXPECT_EQ(p[c.count - 2].Y, c.end.Y) << c.s;
    EXPECT_EQ(p[c.count - 1].X, 19);  // closed through the centre
    EXPECT_EQ(p[c.count - 1].Y, 19);
  }
}

TEST_F(PointsCharts, EqualScoresAreListedByName) {
  TextCopy(PlayerRecords[0].Name, u"dora");
  TextCopy(PlayerRecords[1].Name, u"Ben");
  TextCopy(PlayerRecords[2].Name, u"anton");
  TextCopy(PlayerRecords[3].Name, u"Carl");
  // With all scores equal, the names alone decide the order.
  for (auto& t : ShownHandTotals) t.Score = 2000;
  int rows[4] = {0, 1, 2, 3};
  // Testing for less than 0 makes equal rows compare false, which std::sort requires.
  std::sort(rows, rows + 4, [](int a, int b) { return CompareStatsRows(a, b, 2) < 0; });
  // anton, Ben, Carl, dora: case is ignored, otherwise the capitals would come before anton.
  EXPECT_EQ((std::vector<int>(rows, rows + 4)), (std::vector<int>{2, 1, 3, 0}));
  // Best score first.
  ShownHandTotals[3].Score = 2600;
  ShownHandTotals[0].Score = 1500;
  std::sort(rows, rows + 4, [](int a, int b) { return CompareStatsRows(a, b, 2) < 0; });
  // Player 3 leads with 2600 and player 0 is last with 1500; 2 and 1 still tie at 2000 and go by
  // name.
  EXPECT_EQ((std::vector<int>(rows, rows + 4)), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(CompareStatsRows(0, 7, 2), 0);  // a player number from nowhere compares equal
}

TEST_F(PointsCharts, ListCellsAndRates) {
  char16_t cell[64];
  Game.NoGameInProgress = 0;
  Storage.GameStatsValid = 1;
  PlayerRecords[1].Score = 2150;
  // The arguments are row, column and player: column 0 shows the rank, 1 the name and 2 the score.
  GetStatsListCell(0, 2, 1, cell, 64);
  EXPECT_EQ(TextView(cell), u"2150");
  GetStatsListCell(2, 1, 1, cell, 64);
  EXPECT_EQ(TextView(cell), u"Bertil [AI]");
  GetStatsListCell(3, 0, 1, cell, 64);
  // The rank is the row plus one and doesn't depend on the player.
  EXPECT_EQ(TextView(cell), u"4");
  GetStatsListCell(0, 1, 0, cell, 64);
  EXPECT_EQ(TextView(cell), u"Anna");
  Storage.GameStatsValid = 0;
  GetStatsListCell(0, 2, 1, cell, 64);
  EXPECT_EQ(TextView(cell), u"N/A");
  Storage.GameStatsValid = 1;
  // Player 9 has no record, so the cell says N/A even though the statistics are valid.
  GetStatsListCell(0, 2, 9, cell, 64);
  EXPECT_EQ(TextView(cell), u"N/A");

  struct Rate {
    int64_t part, whole;
    const char16_t* text;
  } rates[] = {{1, 3, u"33.3"}, {2, 3, u"66.7"}, {5, 5, u"100.0"}, {0, 7, u"0.0"}, {3, 0, u"0.0"}};
  for (const Rate& r : rates) {
    FormatPercent(cell, 64, r.part, r.whole);
    EXPECT_EQ(TextView(cell), r.text);
  }
}

TEST_F(PointsCharts, StatsPageExplainsItsFigures) {
  char16_t text[1000];
  // Set by hand in place of a drawn pie, so the cases can name the colours exactly.
  Points.StatsChartSample[0] = 0x111111;
  Points.StatsChartSample[1] = 0x222222;
  struct Case {
    int x, y;
    ColourRef colour;
    uint32_t number;
  } cases[] = {
      {50, 91, 0, 10101},      {50, 104, 0, 10102},     {50, 117, 0, 10115},  {50, 156, 0, 10105},
      {150, 91, 0, 10109},     {150, 156, 0, 10114},    {130, 180, 0x111111, 256},
      {130, 180, 0x222222, 257}, {200, 180, 0x111111, 258}, {200, 180, 0x222222, 259},
      {130, 180, 0x333333, 0}, {50, 190, 0, 10107},     {50, 220, 0, 10108},  {50, 60, 0, 0},
      {150, 215, 0, 0},
  };
  for (const Case& c : cases) {
    // On the pies the same point gives different texts by colour: (130, 180) gives 256 or 257, and
    // 0 for a colour that matches neither sample.
    EXPECT_EQ(StatsPageHoldText(c.x, c.y, c.colour, text, 1000), c.number) << c.x << "," << c.y;
    if (c.number) {
      EXPECT_EQ(TextView(text), Text(c.number));
    }
  }
}

GameHiScoreEntry EntryOfHands(int n) {
  GameHiScoreEntry e{};
  e.GameId = 7;
  e.FinalScore = 2300;
  // Keeps n as given, even when it is negative or above the number of slots, so the layout code
  // has to limit it.
  e.HandCount = n;
  // Stays within the Hands array; a negative n fills nothing.
  for (int i = 0; i < std::min(n, kGameEntryHandSlots); ++i) {
    e.Hands[i].ScoreAfter = 2000 + 3 * i;
    e.Hands[i].Change = i % 2 ? 30 : -20;
    e.Hands[i].WasEast = i % 4 == 0;
  }
  return e;
}

TEST_F(PointsCharts, ChartLayoutAndBars) {
  struct Case {
    int hands, count, step, first;
  } cases[] = {{100, 100, 2, 20}, {150, 100, 2, 20}, {16, 16, 14, 8}, {1, 1, 230, 5}, {0, 0, 0, 0}, {-4, 0, 0, 0}};
  for (const Case& c : cases) {
    // For 16 hands the step is 230 / 16 = 14, and the bars start at (240 - 16 x 14) / 2 = 8; 150
    // hands are held to 100.
    ScoreChartLayout l = ChartLayoutOf(EntryOfHands(c.hands));
    EXPECT_EQ(l.HandCount, c.count) << c.hands;
    EXPECT_EQ(l.BarStep, c.step) << c.hands;
    EXPECT_EQ(l.FirstX, c.first) << c.hands;
  }
  ScoreChartLayout l = ChartLayoutOf(EntryOfHands(16));
  EXPECT_EQ(ChartBarAt(l, 8), 0);
  EXPECT_EQ(ChartBarAt(l, 8 + 14 * 4 + 3), 4);
  // One pixel left of the first bar; a bare (7 - 8) / 14 would round to 0 and name the first hand.
  EXPECT_EQ(ChartBarAt(l, 7), -1);
  EXPECT_EQ(ChartBarAt(l, 8 + 14 * 16), -1);
  // Without hands the step is 0, so the function must answer before it divides.
  EXPECT_EQ(ChartBarAt(ChartLayoutOf(EntryOfHands(0)), 100), -1);

  // 50 of 100 in a band of 38 pixels gives 19; negative values give negative heights.
  EXPECT_EQ(ChartBarHeight(50, 100, 38), 19);
  EXPECT_EQ(ChartBarHeight(-100, 100, 18), -18);
  EXPECT_EQ(ChartBarHeight(500, 100, 38), 38);  // held to the band
  EXPECT_EQ(ChartBarHeight(5, 0, 38), 38);      // no division by zero
  GameHiScoreEntry flat = EntryOfHands(3);
  for (auto& h : flat.Hands) h = GameEntryHand{};
  // All values are 0, yet the scale is 1, so it can serve as a divisor.
  EXPECT_EQ(ChartScale(flat, 0), 1);
  EXPECT_EQ(MaxHandValue(flat, 1), 0);
  // With no hands to compare, the result is the starting value -1000.
  EXPECT_EQ(MaxHandValue(EntryOfHands(0), 0), -1000);
  // The fifth hand has the highest score: 2000 + 3 x 4.
  EXPECT_EQ(MaxHandValue(EntryOfHands(5), 0), 2012);
}

TEST_F(PointsCharts, AHundredHandsDrawOnePixelBarsTwoApart) {
  GameHiScoreEntry e = EntryOfHands(100);
  DrawScoreChart(Dc.get(), e);
  const PointsColourSet& c = Points.Colours;
  // Bar i covers column 20 + 2i only.
  for (int i : {0, 1, 50, 99}) {
    const int x = 20 + 2 * i;
    const ColourRef bar = At(x, 209);
    // Either series is accepted, because just above the baseline the colour depends on the hand's
    // values.
    EXPECT_TRUE(bar == c.ChartA || bar == c.ChartB) << i;
    // The gap column keeps the colour from SetUp, which shows that a bar is one pixel wide.
    EXPECT_EQ(At(x + 1, 200), PixelToColour(0x123456)) << i;
  }
  // The baseline and the legend squares.
  EXPECT_EQ(At(100, 210), c.ListText);
  EXPECT_EQ(At(10, 232), c.ChartA);
  EXPECT_EQ(At(122, 232), c.ChartB);
  // The samples were read from the bars themselves.
  EXPECT_EQ(Points.StatsChartSample[0], c.ChartA);
  EXPECT_EQ(Points.StatsChartSample[1], c.ChartB);
  // East's mark is white above the baseline.
  EXPECT_EQ(At(19, 206), MakeColour(255, 255, 255));
}

TEST_F(PointsCharts, HoldingTheChartNamesTheHand) {
  GameHiScoreEntry e = EntryOfHands(16);
  Points.StatsChartSample[0] = 0xAAAAAA;
  Points.StatsChartSample[1] = 0xBBBBBB;
  char16_t text[1000];
  // Hand 5 lies at x 8 + 4 x 14.
  EXPECT_EQ(GameEntryHoldText(e, 8 + 4 * 14 + 2, 190, 0xAAAAAA, text, 1000), 260u);
  char16_t expect[200];
  // The text counts hands from 1 while the array counts from 0: hand 5 is Hands[4], with a score
  // of 2012.
  FormatText(expect, TextView(Text(260).c_str()), 5, e.Hands[4].ScoreAfter);
  EXPECT_EQ(TextView(text), TextView(expect));
  EXPECT_EQ(GameEntryHoldText(e, 8 + 14 + 2, 200, 0xBBBBBB, text, 1000), 261u);
  // Colour alone isn't enough: the same sample gives 261 at y 200 but 262 at y 215, below the
  // baseline.
  EXPECT_EQ(GameEntryHoldText(e, 8 + 2, 215, 0xBBBBBB, text, 1000), 262u);
  // White just above the baseline is East's mark, and the first hand has WasEast set.
  EXPECT_EQ(GameEntryHoldText(e, 8 + 2, 207, MakeColour(255, 255, 255), text, 1000), 263u);
  EXPECT_EQ(GameEntryHoldText(e, 6, 190, 0xAAAAAA, text, 1000), 0u);  // left of the first bar
  EXPECT_EQ(GameEntryHoldText(e, 100, 190, 0x010203, text, 1000), 0u);
  struct Case {
    int x, y;
    uint32_t number;
  } figures[] = {{90, 91, 10122}, {120, 91, 10123}, {150, 104, 10128}, {210, 104, 10129}, {90, 117, 10130},
                 {210, 143, 10135}, {90, 156, 10107}, {210, 156, 10108}, {60, 91, 0}, {90, 40, 0}};
  // The figures are found by position, so colour 0, which matches neither sample, is passed.
  for (const Case& c : figures) EXPECT_EQ(GameEntryHoldText(e, c.x, c.y, 0, text, 1000), c.number) << c.x;
}

}  // namespace
