// The seat compass: side markers on their track, the seat rotation's steps,
// the press-and-hold texts; the status line; the marker conversion of a
// restored table.
#include <gtest/gtest.h>

#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "platform/format.h"
#include "view/dialog_art.h"
#include "platform/font.h"
#include "storage/hand_record.h"
#include "tests/view/view_fixture.h"
#include "view/compass.h"

namespace {

// Drives the compass, the marker conversion and the status line by setting the shared Game,
// Settings and PlayerRecords, then reads back positions, texts and pixels. CountRotation is
// installed as the animation frame hook and counts into RotationSteps, which has to be zeroed
// before each animation that is measured. Drawing is checked on the panel's bitmap, the back
// buffer or the screen, mostly by comparing the pixels before and after a call.
int RotationSteps = 0;
// Frames of other kinds pass uncounted, so animations that run alongside do not change the figure.
void CountRotation(int kind, int) {
  if (kind == 6) ++RotationSteps;
}

using Compass = ViewTest;

TEST_F(Compass, MarkersStepRoundTheSquare) {
  struct Case {
    int Marker, State, X, Y;
    int WantState, WantX, WantY;
  };
  // States number the sides: 0 bottom, 1 right, 2 top, 3 left. A step is 8 pixels, and a marker
  // that would pass the end of its side turns onto the next one. Marker 0 goes clockwise: from x
  // 30 on the bottom it steps to 22, and from 22 it turns to (11, 169) on the left. Markers 1 and
  // 2 go the other way round.
  const Case cases[] = {
      {0, 0, 22, 178, 3, 11, 169},  {0, 0, 30, 178, 0, 22, 178},  {0, 3, 11, 57, 3, 11, 49},
      {0, 3, 11, 40, 2, 22, 29},    {0, 2, 142, 29, 2, 150, 29},  {0, 2, 158, 29, 1, 159, 41},
      {0, 1, 159, 169, 0, 150, 178}, {1, 0, 142, 178, 0, 150, 178}, {1, 0, 158, 178, 1, 159, 169},
      {1, 1, 159, 57, 1, 159, 49},  {1, 1, 159, 33, 2, 150, 29},  {2, 2, 22, 29, 3, 11, 41},
      {2, 3, 11, 161, 3, 11, 169},  {2, 3, 11, 177, 0, 22, 178},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Marker << " " << c.State << " " << c.X << "," << c.Y);
    Game.SideMarkerPos[c.Marker] = {c.X, c.Y};
    Game.SideMarkerState[c.Marker] = c.State;
    StepMarkerOnTrack(c.Marker);
    EXPECT_EQ(Game.SideMarkerState[c.Marker], c.WantState);
    EXPECT_EQ(Game.SideMarkerPos[c.Marker].X, c.WantX);
    EXPECT_EQ(Game.SideMarkerPos[c.Marker].Y, c.WantY);
  }
}

TEST_F(Compass, DrawsStampOrStepByTheWallsParity) {
  Game.SideMarkerPos[0] = {100, 178};
  Game.SideMarkerState[0] = 0;
  Game.WallEndIndex = 135;
  Game.TilesLeft = 20;  // parities differ: the one-tile piece, no step
  StepSideMarkersOnDraw();
  EXPECT_EQ(Game.SideMarkerPos[0].X, 100);
  // 135 and 19 are both odd, so this time the marker steps along the bottom side, from 100 to 92.
  Game.TilesLeft = 19;
  StepSideMarkersOnDraw();
  EXPECT_EQ(Game.SideMarkerPos[0].X, 92);
  // No markers: nothing moves.
  Game.SideMarkerPos[0] = {100, -1};
  // The parities still agree here, so only the Y of -1 holds the marker back.
  StepSideMarkersOnDraw();
  EXPECT_EQ(Game.SideMarkerPos[0].X, 100);
}

TEST_F(Compass, SeatRotationTakes78StepsAtTheFirstDealAnd18Later) {
  SetAnimationFrameHook(CountRotation);
  Game.NoGameInProgress = 0;
  Settings.ShowWallOnDeal = 0;
  struct Case {
    int Round, Deal, Repeat, Steps;
  };
  // Only round 1, deal 1 without a repeat gets the long turn. The last case shows that the first
  // deal of a later round already counts as a later one.
  for (const Case& c : {Case{1, 1, 0, 78}, Case{1, 2, 0, 18}, Case{2, 1, 0, 18}}) {
    Game.RoundNumber = c.Round;
    Game.DealNumber = c.Deal;
    Game.RepeatCount = c.Repeat;
    RotationSteps = 0;
    // The announced number and the frames actually played are checked separately, so the two
    // cannot drift apart.
    EXPECT_EQ(SeatRotationSteps(), c.Steps);
    AnimateSeatRotation();
    EXPECT_EQ(RotationSteps, c.Steps) << c.Round << "/" << c.Deal;
  }
}

TEST_F(Compass, RotationTurnsTheDiscsAQuarterCounterClockwise) {
  Game.NoGameInProgress = 0;
  Settings.ShowWallOnDeal = 0;
  Game.RoundNumber = 2;
  Game.DealNumber = 2;
  for (int p = 0; p < 4; ++p) TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[p]);
  DrawCompassWinds(1);
  // A copy of the pixels, not a pointer: the animation redraws this panel, and a pointer would
  // compare the new picture with itself.
  const Surface before = *DcSlots[CompassPanel].Bitmap;
  AnimateSeatRotation();
  const Surface* after = DcSlots[CompassPanel].Bitmap;
  // The disc at the right place (117, 96) now stands at the top (77, 56).
  for (int y = 3; y < 23; y += 5)
    for (int x = 3; x < 23; x += 5)
      EXPECT_EQ(SurfacePixel(after, 77 + x, 56 + y), SurfacePixel(&before, 117 + x, 96 + y)) << x << "," << y;
}

TEST_F(Compass, HoldTextsOfTheCentreAndTheSeats) {
  Game.NoGameInProgress = 0;
  TextCopy(Game.RoundWindName, u"South");
  for (int p = 0; p < 4; ++p) TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[p]);
  // The centre works out at (90, 109). The seats are probed 40 pixels from it: East below, South
  // to the right, North to the left. The centre's own text still shows 11 pixels to the right but
  // is gone at 12.
  const int c = 180 / 2, b = (199 + 19) / 2;
  struct Case {
    int X, Y;
    const char16_t* Text;
  };
  for (const Case& k : {Case{c + 11, b + 13, u"The prevailing wind: South."}, Case{c + 12, b, u""},
                        Case{c, b + 40, u"This seat's wind: East."}, Case{c + 40, b, u"This seat's wind: South."},
                        Case{c - 40, b, u"This seat's wind: North."}}) {
    // Cleared for each case; otherwise the centre's text could linger into the second case, which
    // expects none.
    View.HoldHelpText[0] = 0;
    CompassHoldText(k.X, k.Y);
    EXPECT_EQ(TextView(View.HoldHelpText), std::u16string_view(k.Text)) << k.X << "," << k.Y;
  }
}

TEST(MarkerConversion, OtherLayoutPositionsLandOnThisTrack) {
  Settings.Rules.UseExtendedTiles = 0;
  struct Case {
    int X, Y, WantX, WantY;
  };
  // A point near a side moves onto that side's line, and its other coordinate lands on one of the
  // 8-pixel stops: (20, 100) becomes (11, 73), and 73 is 169 less twelve steps. A point beyond the
  // end is held at the last stop, so 300 becomes 169. A point near no side, and the -1 of an
  // absent marker, stay as they are.
  for (const Case& c : {Case{20, 100, 11, 73}, Case{100, 230, 78, 178}, Case{200, 60, 159, 49},
                        Case{100, 40, 86, 29}, Case{100, 100, 100, 100}, Case{-1, -1, -1, -1}, Case{20, 300, 11, 169}}) {
    MarkerPoint p{c.X, c.Y};
    ConvertMarkerPosition(&p, 0);
    EXPECT_EQ(p.X, c.WantX) << c.X << "," << c.Y;
    EXPECT_EQ(p.Y, c.WantY) << c.X << "," << c.Y;
  }
}

using StatusLine = ViewTest;

TEST_F(StatusLine, DealCaptionAndTilesLeft) {
  Game.NoGameInProgress = 0;
  Game.HandNumber = 3;
  TextCopy(Game.RoundWindName, u"West");
  Game.DealNumber = 3;
  Game.RepeatCount = 2;
  Settings.Rules.DealerBonus = 0;
  BuildStatusText();
  char16_t deal[64], repeat[64], want[128];
  LoadUiString(544, deal);
  LoadUiString(539, repeat);
  // The expected caption is built from the language module's own strings, so the test does not
  // depend on their wording.
  FormatText(want, u"%s%s", TextView(deal), TextView(repeat));
  EXPECT_EQ(TextView(View.DealCaption), TextView(want));
  // The tiles-left box: a figure for 0, none for -1.
  const Surface* back = DcSlots[BackBuffer].Bitmap;
  auto boxPixels = [&] {
    std::vector<uint32_t> px;
    for (int y = 251; y < 263; ++y)
      for (int x = 5; x < 33; ++x) px.push_back(SurfacePixel(back, x, y));
    return px;
  };
  Game.TilesLeft = -1;
  DrawTilesLeft();
  const std::vector<uint32_t> empty = boxPixels();
  Game.TilesLeft = 0;
  DrawTilesLeft();
  EXPECT_NE(boxPixels(), empty);
  // Going back to -1 must also wipe the old figure, not merely draw nothing over it.
  Game.TilesLeft = -1;
  DrawTilesLeft();
  EXPECT_EQ(boxPixels(), empty);
}

// The status line shows while the compass is open; once it closes, the box is
// the status picture again on the screen too, also in the gaps between the
// action buttons.
TEST_F(StatusLine, ClosingTheCompassLeavesNoTextBetweenTheButtons) {
  Game.NoGameInProgress = 0;
  Game.HandNumber = 1;
  TextCopy(Game.RoundWindName, u"East");
  Game.DealNumber = 1;
  BuildStatusText();
  RepaintTable(0);
  Settle();
  auto boxOnScreen = [] {
    std::vector<uint32_t> px;
    for (int y = 251; y < 265; ++y)
      for (int x = 40; x < 235; ++x) px.push_back(SurfacePixel(GetScreenSurface(), x, kTopStripHeight + y));
    return px;
  };
  // The picture with the compass closed, taken before it first opens, is what closing must bring
  // back. The check that the text appeared in between keeps the final comparison from passing on a
  // line that was never drawn.
  const std::vector<uint32_t> closed = boxOnScreen();
  ShowCompassWindow();
  DrawStatusLine(1);
  Settle();
  ASSERT_NE(boxOnScreen(), closed);  // the text is there
  HideCompassWindow();
  DrawStatusLine(1);
  Settle();
  EXPECT_EQ(boxOnScreen(), closed);
}

// Under the dealer bonus the streak follows the deal text as words of its
// own; the hand record reads the streak back from the caption.
TEST_F(StatusLine, DealerStreakReadsAfterTheDealTextAndIsFoundAgain) {
  Game.NoGameInProgress = 0;
  Game.HandNumber = 5;
  TextCopy(Game.RoundWindName, u"East");
  Settings.Rules.DealerBonus = 1;
  struct Case {
    int Deal, Wins;
    const char16_t* Caption;
  };
  // The words follow the count: "win" for 1, "wins" above it, and nothing at all for 0, which must
  // then read back as 0.
  const Case cases[] = {
      {3, 1, u"3rd deal, 1 East win"}, {1, 2, u"1st deal, 2 East wins"}, {2, 3, u"2nd deal, 3 East wins"},
      {3, 8, u"3rd deal, 8 East wins"}, {3, 0, u"3rd deal"},
  };
  for (const Case& c : cases) {
    Game.DealNumber = c.Deal;
    Game.EastWinCount = c.Wins;
    Game.RepeatCount = c.Wins;
    BuildStatusText();
    EXPECT_EQ(TextView(View.DealCaption), TextView(c.Caption)) << c.Wins;
    EXPECT_EQ(OrdinalFromDealCaption(TextView(View.DealCaption)), c.Wins) << c.Wins;
    // The whole line fits the status box (longer hand numbers and winds may
    // end in an ellipsis, as the repeat texts do).
    char16_t line[256];
    FormatText(line, u"# %i / East, %s", Game.HandNumber, TextView(View.DealCaption));
    DrawContext* back = DcSlots[BackBuffer].Context;
    Font* old = SelectFont(back, ViewFont(-11, 400));
    EXPECT_LE(TextWidth(back, TextView(line)), 186) << c.Wins;
    // The back buffer's context is shared with the drawing code, so its former font goes back in
    // after each measurement.
    SelectFont(back, old);
  }
  // Settings outlives the test, so the rule is switched off again for whatever runs next.
  Settings.Rules.DealerBonus = 0;
}

}  // namespace
