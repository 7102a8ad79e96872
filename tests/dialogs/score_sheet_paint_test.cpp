// The score sheet: the summary of a hand, one player's sheet with its tiles,
// items and doubles, the marks of new high scores, and the paging of a long
// sheet. Painted on a memory surface over a plain background, with the
// program's own tile pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "dialogs/points_state.h"
#include "dialogs/score_sheet_paint.h"
#include "dialogs/score_sheet_text.h"
#include "platform/screen.h"
#include "points_fixture.h"
#include "resources/program_resources.h"
#include "view/dc_slots.h"

namespace {

class ScoreSheetPaint : public PointsTest {
 protected:
  void SetUp() override {
    PointsTest::SetUp();
    ASSERT_EQ(CreateSlotContexts(0), 1);
    ASSERT_EQ(LoadSlotBitmap(ProgramResources(), TileSheet, 1), 1);
    ASSERT_EQ(CreateTileMask(), 1);
    Surface* bg = CreateSurface(240, 268, SurfaceColour);
    FillSurface(bg, 0xF0F0E0);
    ASSERT_TRUE(SetSlotBitmap(DialogBackground, bg));
    Screen.reset(CreateSurface(240, 268, SurfaceColour));
    Dc.reset(CreateMemoryContext());
    SelectSurface(Dc.get(), Screen.get());
    Clear();
    Settings.Rules.DealerBonus = 1;
    Game.HandNumber = 3;
    Points.PointsShownHand = 3;
    for (int i = 0; i < 4; ++i) PlayerRecords[i].Score = 2000;
    Blank = CurrentHandRecord;
  }
  void TearDown() override {
    ReleaseAllSlots();
    PointsTest::TearDown();
  }
  void Clear() { BlockTransfer(Dc.get(), 0, 0, 240, 268, DcSlots[DialogBackground].Context, 0, 0, RopSourceCopy); }
  void Paint(int player, int final = 0, int review = 0) {
    Clear();
    PaintScoreSheet(Dc.get(), Rect{0, 0, 240, 268}, player, final, review, 0, 0);
  }
  void Save(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(ZQ_BIN_DIR).parent_path() / "screenshots" / "dialogs";
    std::filesystem::create_directories(dir);
    SaveSurfacePng(*Screen, (dir / (name + ".png")).string());
  }
  int CountColour(const Rect& r, ColourRef c) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += GetPixelColour(Dc.get(), x, y) == c;
    return n;
  }
  // South wins on West's discard: pungs of dragons (claimed) and a concealed
  // kong of B5, doubles, a flower; the payments of the default rules.
  void WonHand() {
    CurrentHandRecord = Blank;
    HandRecord& r = CurrentHandRecord;
    TextCopy(r.Title, u"@East/2/R1");
    r.HandNumber = 3;
    r.DiscarderSeat = 2;
    r.SettledRepeatCount = 0;
    PlayerScoreSheet& s = r.Sheets[1];
    TextCopy(s.MeldString, u"LRLRLRb5B5B5b5");
    TextCopy(s.HandString, u"C1C2C3D7D7D7WWWW");
    s.PointItems[0] = 20;
    s.PointItems[ItemExposedDragonPung] = 4;
    s.PointItems[ItemConcealedSimpleKong] = 16;
    s.PointItems[ItemConcealedSimplePung] = 4;
    s.PointItems[ItemBonusX] = 4;
    s.DoubleCounts[DoubleDragonPungs] = 1;
    s.DoubleCounts[DoubleOwnBonusX] = 1;
    s.DoubleCounts[27] = -2;  // the claim counters never show
    s.LimitHandCode = -2;     // X2: South's own flower
    s.BasePoints = 48;
    s.DoubledPoints = 192;
    s.RoundedPoints = 190;
    s.HandTotal = 190;
    const int32_t pay[4][4] = {{0, -380, 20, 40}, {380, 0, 190, 190}, {-20, -190, 0, 10}, {-40, -190, -10, 0}};
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b) r.Payments[a][b] = pay[a][b];
    const int32_t net[4] = {-320, 760, -200, -240};
    const int32_t totals[4] = {20, 190, 10, 0};
    for (int i = 0; i < 4; ++i) {
      r.Sheets[i].NetPayment = net[i];
      r.Sheets[i].ScoreAfter = 2000 + net[i];
      if (i != 1) r.Sheets[i].HandTotal = totals[i];
    }
  }
  SurfacePtr Screen;
  ContextPtr Dc;
  HandRecord Blank{};
};

TEST_F(ScoreSheetPaint, WinnerAndDiscarderMarksNeverShareAColumn) {
  WonHand();
  ASSERT_EQ(ShownHandWinner(0), 1);
  Paint(-1);
  Save("points_summary");
  const ColourRef mark = Points.Colours.ScoreMark;
  const ColourRef square = Points.Colours.ScoreHighlight;
  // The discarder's square in West's column, the winner's bullet in South's.
  EXPECT_EQ(CountColour(Rect{48 * 2 + 78, 35, 48 * 2 + 86, 43}, square), 64);
  EXPECT_EQ(CountColour(Rect{48 + 70, 20, 48 + 87, 45}, square), 0);
  EXPECT_GT(CountColour(Rect{48 + 70, 20, 48 + 87, 45}, mark), 0);
  EXPECT_EQ(CountColour(Rect{48 * 2 + 70, 20, 48 * 2 + 87, 45}, mark), 0);
  EXPECT_EQ(TextView(Points.TitleText), u"Hand 3: East wind/2nd deal, 1st repeat");
}

TEST_F(ScoreSheetPaint, HighScoreMarksStandLeftOfTheBullet) {
  WonHand();
  // Player 0 wins this time, the hand and the game enter the tables.
  std::swap(CurrentHandRecord.Sheets[0], CurrentHandRecord.Sheets[1]);
  TextCopy(CurrentHandRecord.Sheets[0].SeatWind, u"East");
  TextCopy(CurrentHandRecord.Sheets[1].SeatWind, u"South");
  Storage.HandHiScoreRank = 2;
  Storage.GameHiScoreRank = 1;
  struct Case {
    int handRank;
    int discarder;
    int gameMarkX;  // right end of the game mark
  } cases[] = {{2, 2, 62}, {0, 2, 76}};
  for (const Case& c : cases) {
    Storage.HandHiScoreRank = c.handRank;
    CurrentHandRecord.DiscarderSeat = c.discarder;
    Paint(-1, 1);
    EXPECT_EQ(Points.GameHiScoreMarkRect.Right, c.gameMarkX) << c.handRank;
    if (c.handRank) {
      EXPECT_EQ(Points.HandHiScoreMarkRect.Right, 72);
    }
  }
  Save("points_summary_final_marks");
  // Player 0 neither won nor discarded: the game mark stands at 86.
  WonHand();
  Storage.HandHiScoreRank = 0;
  Points.GameHiScoreMarkRect = Rect{};
  Paint(-1, 1);
  EXPECT_EQ(Points.GameHiScoreMarkRect.Right, 86);
}

TEST_F(ScoreSheetPaint, DrawnAndPenaltyHandsShowNoMarks) {
  WonHand();
  CurrentHandRecord.Sheets[1].PointItems[0] = 0;
  CurrentHandRecord.DiscarderSeat = -1;
  ASSERT_EQ(ShownHandOutcome(0), HandDrawn);
  const ColourRef mark = Points.Colours.ScoreMark;
  const ColourRef square = Points.Colours.ScoreHighlight;
  for (int payAfterDraw : {0, 1}) {
    Settings.Rules.PayAfterDraw = payAfterDraw;
    Paint(-1);
    EXPECT_EQ(CountColour(Rect{0, 20, 240, 48}, mark), 0);
    EXPECT_EQ(CountColour(Rect{0, 20, 240, 48}, square), 0);
  }
  Save("points_summary_drawn");
  CurrentHandRecord.Sheets[2].PenaltyPoints = -100;
  ASSERT_EQ(ShownHandOutcome(0), HandEndedByPenalty);
  Paint(-1);
  EXPECT_EQ(CountColour(Rect{0, 20, 240, 48}, mark), 0);
  Save("points_summary_penalty");
}

TEST_F(ScoreSheetPaint, APlayersSheetListsItemsAndDoubles) {
  WonHand();
  Paint(1);
  Save("points_sheet_won");
  EXPECT_EQ(Points.SheetPageCount, 0);
  // The concealed kong shows tile backs at both ends: the back's cell
  // (column 7, row 3) at the first and fourth tile of the kong.
  const int y = 38 + 13 + 10;
  auto sameAsCell = [&](int x, int cellX, int cellY) {
    int same = 0;
    for (int j = 3; j < 17; ++j)
      for (int i = 3; i < 13; ++i)
        same += PixelToColour(SurfacePixel(DcSlots[TileSheet].Bitmap, cellX + i, cellY + j)) ==
                GetPixelColour(Dc.get(), x + i, y + j);
    return same;
  };
  EXPECT_EQ(sameAsCell(8 + 3 * 16, 7 * 16, 3 * 20), 140);   // b5: back
  EXPECT_EQ(sameAsCell(8 + 4 * 16, 4 * 16, 0), 140);        // B5: face
  EXPECT_EQ(sameAsCell(8 + 6 * 16, 7 * 16, 3 * 20), 140);   // b5: back
  EXPECT_EQ(sameAsCell(8 + 0 * 16, 1 * 16, 3 * 20), 140);   // LR
}

TEST_F(ScoreSheetPaint, WideTotalsStayWithinTheSheetAndClearOfTheirNames) {
  struct Case {
    int32_t Limit;
    const char* Shot;
  };
  const Case cases[] = {{500, "points_sheet_limit_500"}, {1000, "points_sheet_limit_1000"},
                        {10000, "points_sheet_limit_10000"}, {-123456, "points_sheet_limit_negative"}};
  const ColourRef paper = GetPixelColour(Dc.get(), 2, 100);
  for (const Case& c : cases) {
    WonHand();
    Settings.Rules.LimitPoints = c.Limit;
    PlayerScoreSheet& s = CurrentHandRecord.Sheets[1];
    s.LimitHandCode = 1;
    s.HandTotal = c.Limit;
    Paint(1);
    Save(c.Shot);
    // Nothing is drawn left of the sheet's margin (a cut figure would be).
    EXPECT_EQ(CountColour(Rect{0, 0, 5, 268}, paper), 5 * 268) << c.Limit;
    // Each text line below the tiles: its figure ends in a gap of paper at
    // least four columns wide before its name begins.
    int lines = 0;
    for (int top = 108; top < 200;) {
      // A row of text (the rule above the total is no text).
      auto inkInRow = [&](int y) {
        const int ink = 115 - CountColour(Rect{5, y, 120, y + 1}, paper);
        return ink > 0 && ink < 100;
      };
      if (!inkInRow(top)) {
        ++top;
        continue;
      }
      int bottom = top;
      while (bottom < 200 && inkInRow(bottom)) ++bottom;
      int x = 5;
      while (x < 120 && CountColour(Rect{x, top, x + 1, bottom}, paper) == bottom - top) ++x;  // to the figure
      int gap = 0, widest = 0;
      for (; x < 120 && widest < 4; ++x) {
        gap = CountColour(Rect{x, top, x + 1, bottom}, paper) == bottom - top ? gap + 1 : 0;
        widest = std::max(widest, gap);
      }
      EXPECT_GE(widest, 4) << c.Limit << " line at " << top;
      ++lines;
      top = bottom;
    }
    EXPECT_GE(lines, 2) << c.Limit;
  }
  Settings.Rules.LimitPoints = 1000;
}

TEST_F(ScoreSheetPaint, ALongSheetPagesAndWrapsToItsFirstPage) {
  WonHand();
  PlayerScoreSheet& s = CurrentHandRecord.Sheets[1];
  for (int k = 1; k < 24; ++k) s.PointItems[k] = 2;
  for (int k = 0; k < 20; ++k) s.DoubleCounts[k] = 1;
  Paint(1);
  Save("points_sheet_page1");
  ASSERT_GE(Points.SheetPageCount, 1);
  // Each tap shows the next page; after the last page the first again.
  std::vector<uint32_t> first(Screen->Pixels);
  int taps = 0;
  do {
    ++Points.SheetPageIndex;
    Paint(1);
    ++taps;
    if (taps == 1) Save("points_sheet_page2");
    if (Points.SheetPageIndex != 0) {
      EXPECT_NE(Screen->Pixels, first) << taps;
    }
  } while (Points.SheetPageIndex != 0 && taps < 10);
  EXPECT_GE(taps, 2);
  EXPECT_LT(taps, 10);
  EXPECT_EQ(Screen->Pixels, first);
}

TEST_F(ScoreSheetPaint, DamagedSheetsPaintWithoutReadingPastTheirFields) {
  WonHand();
  PlayerScoreSheet& s = CurrentHandRecord.Sheets[3];
  // Fields filled to the brim with no terminator, codes out of every table.
  for (char16_t& c : s.MeldString) c = u'Q';
  for (char16_t& c : s.HandString) c = u'b';
  for (char16_t& c : s.SeatWind) c = u'x';
  s.LimitHandCode = 77;
  s.DoubleCounts[3] = 40;
  CurrentHandRecord.NineTileLiableSeat = 9;
  CurrentHandRecord.FreshTileLiableSeat = -7;
  CurrentHandRecord.DiscarderSeat = 44;
  Paint(3);
  Paint(-1);
  s.LimitHandCode = -1000;
  Paint(3);
  Paint(7);
  SUCCEED();
}

}  // namespace
