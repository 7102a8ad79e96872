// Tile composition, the animations' frames and the tile places of the table.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tile_lists.h"
#include "tests/view/view_fixture.h"

namespace {

// Draws tiles through the view and reads the pixels back from its layers, from the composed screen
// or from small memory surfaces. Expected faces come from the tile sheet in DcSlots and expected
// corners from a copy of the layer taken before drawing, so that copy has to be made first. Screen
// pixels are valid only after ComposeScreen. The fade test collects its frames in this list
// through the animation hook, which the fixture removes in TearDown.
std::vector<int> FadeMasks;
// Frames of other kinds are ignored, so the list holds just the mask numbers, in the order they
// were shown.
void RecordFade(int kind, int arg) {
  if (kind == 1) FadeMasks.push_back(arg);
}

// A bitmap selected into its own context. Members are destroyed in reverse order of declaration,
// so the context goes before the bitmap it has selected; keep Bitmap declared first.
struct MemorySurface {
  SurfacePtr Bitmap;
  ContextPtr Context;
  MemorySurface(int w, int h, uint32_t fill) {
    Bitmap.reset(CreateSurface(w, h, SurfaceColour));
    FillSurface(Bitmap.get(), fill);
    Context.reset(CreateMemoryContext(nullptr));
    SelectSurface(Context.get(), Bitmap.get());
  }
  uint32_t At(int x, int y) const { return SurfacePixel(Bitmap.get(), x, y); }
};

// A tile is 16 by 20 pixels, and just its four extreme pixels, such as (15, 19), show the
// background.
bool IsCorner(int x, int y) { return (x == 0 || x == 15) && (y == 0 || y == 19); }

// The tile of a sheet cell as it must look at (x, y) of a layer whose
// background is `background`: the face with the background in its corners.
void ExpectTileAt(const Surface* layer, int x, int y, int cellX, int cellY, const Surface* background) {
  for (int ty = 0; ty < 20; ++ty)
    for (int tx = 0; tx < 16; ++tx) {
      // The background is read at the layer's own coordinates, so it must be as large as the
      // layer, not a single tile.
      const uint32_t want = IsCorner(tx, ty) ? SurfacePixel(background, x + tx, y + ty)
                                             : SurfacePixel(DcSlots[TileSheet].Bitmap, cellX + tx, cellY + ty);
      // The assertion leaves this helper at the first wrong pixel, which avoids up to 320 messages
      // for one tile; the calling test goes on.
      ASSERT_EQ(SurfacePixel(layer, x + tx, y + ty), want) << "tile pixel " << tx << "," << ty << " at " << x << ","
                                                           << y;
    }
}

using TileComposition = ViewTest;

TEST_F(TileComposition, IsTheSheetsFaceWithTheBackgroundInItsCorners) {
  // The two fills differ, so a corner pixel tells whether it came from the background or was left
  // over from the target.
  MemorySurface target(40, 40, 0x123456), background(16, 20, 0xABCDEF);
  for (int cell : {0, 3, 8}) {
    SCOPED_TRACE(cell);
    BlitTile(target.Context.get(), DcSlots[TileSheet].Context, 16 * cell, 20, 4, 6, 16, 20, background.Context.get(), 0,
             0, BlitPlain, AnimateNone);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(target.At(4 + x, 6 + y), IsCorner(x, y) ? 0xABCDEFu : SheetPixel(16 * cell, 20, x, y)) << x << "," << y;
    EXPECT_EQ(target.At(3, 6), 0x123456u);  // nothing outside the cell
  }
}

TEST_F(TileComposition, SilhouetteOnTheSeatColumnIsBlackOnScreenAndLeavesTheColumn) {
  Game.NoGameInProgress = 0;
  // Pending paints are handled first, so that they cannot change the column after the copy below
  // is taken.
  Settle();
  const Surface before = *DcSlots[SeatColumn].Bitmap;
  const int y = Game.LastDiscardMarks[2].Y;
  DrawTile(u"C5", 2, 0, PlaceLastDiscard, AnimateSilhouette);
  ComposeScreen();
  const Surface* screen = GetScreenSurface();
  for (int ty = 0; ty < 20; ++ty)
    for (int tx = 0; tx < 16; ++tx) {
      if (IsCorner(tx, ty)) continue;
      // Screen x 219 is x 3 of the column, which starts at 216; the top strip is added because the
      // main window lies below it.
      ASSERT_EQ(SurfacePixel(screen, 219 + tx, kTopStripHeight + y + ty), kPixelBlack) << tx << "," << ty;
    }
  EXPECT_EQ(DcSlots[SeatColumn].Bitmap->Pixels, before.Pixels);
  // Without the silhouette the tile goes into the column at x 3.
  DrawTile(u"C5", 2, 0, PlaceLastDiscard, AnimateNone);
  // C5 is the fifth cell of the row at y 20, hence x 4 * 16 = 64.
  ExpectTileAt(DcSlots[SeatColumn].Bitmap, 3, y, 4 * 16, 20, &before);
}

TEST_F(TileComposition, FadeShowsThePatternsMasksEachWay) {
  struct Case {
    int Frequency;
    std::vector<int> Appear, Vanish;
  };
  std::vector<int> all23, down23;
  // At frequency 10 the tile appears through masks 0 to 22 and vanishes through 23 to 1, 23 frames
  // each way. Frequency 1 takes every fourth mask, 2 to 22, for 6 frames.
  for (int k = 0; k <= 22; ++k) all23.push_back(k);
  for (int k = 23; k >= 1; --k) down23.push_back(k);
  const Case cases[] = {{1, {2, 6, 10, 14, 18, 22}, {22, 18, 14, 10, 6, 2}}, {10, all23, down23}};
  MemorySurface target(16, 20, 0), tile(16, 20, 0xFF0000), background(16, 20, 0x00FF00);
  SetAnimationFrameHook(RecordFade);
  Settings.FadeDelay = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Frequency);
    Settings.FadeFrequency = c.Frequency;
    FadeMasks.clear();
    // The last argument picks the direction: 1 brings the tile in, 0 takes it away. The second
    // fade starts from the whole tile that this one leaves.
    FadeTile(target.Context.get(), 0, 0, tile.Context.get(), background.Context.get(), 0, 0, 1);
    EXPECT_EQ(FadeMasks, c.Appear);
    EXPECT_EQ(target.At(8, 8), 0xFF0000u);  // ends with the whole tile
    FadeMasks.clear();
    FadeTile(target.Context.get(), 0, 0, tile.Context.get(), background.Context.get(), 0, 0, 0);
    EXPECT_EQ(FadeMasks, c.Vanish);
    EXPECT_EQ(target.At(8, 8), 0x00FF00u);  // ends with the background
  }
}

// Mask m has 13 * (m + 1) black pixels, from 13 in the first to 312 in the last. That leaves 320 -
// 312 = 8 pixels that no mask blackens, and they must be the last eight in the order of
// ListPixels.
TEST_F(TileComposition, DissolveMasksGrowByThirteenPixelsAndTheLastEightStayWhite) {
  const TileList* order = FindTileList(u"ListPixels");
  ASSERT_EQ(ListCount(0, order), 320);
  std::vector<bool> everBlack(320, false);
  for (int m = 0; m < 24; ++m) {
    const Surface* mask = DcSlots[FirstDissolveMask + m].Bitmap;
    ASSERT_NE(mask, nullptr);
    int black = 0;
    for (int i = 0; i < 320; ++i)
      if (mask->Pixels[i] == kPixelBlack) {
        ++black;
        // Collected over all masks, since the last eight must stay white in each of them.
        everBlack[i] = true;
      }
    EXPECT_EQ(black, 13 * (m + 1)) << m;
  }
  for (int k = 312; k < 320; ++k) EXPECT_FALSE(everBlack[ListGetData(0, order, k)]) << k;
}

using TilePlaces = ViewTest;

TEST_F(TilePlaces, FourExposedPungsPutTheFourthOnTheHandLineFromTheRight) {
  const char16_t* tiles[12] = {u"B1", u"B1", u"B1", u"C2", u"C2", u"C2", u"D3", u"D3", u"D3", u"WE", u"WE", u"WE"};
  ListReset(0, ExposedLists[1]);
  for (int i = 0; i < 12; ++i) {
    const int at = ListInsert(0, ExposedLists[1], tiles[i], i);
    // The first tile of a set carries the marker and the others 0; it is set at the position
    // ListInsert returns.
    ListSetData(0, ExposedLists[1], at, i % 3 == 0 ? SetMarkerPung : 0);
  }
  struct Case {
    int Index, Offset;
  };
  // The first three pungs run rightwards to index 8 at 128. The fourth starts at that same offset,
  // on the other line, and runs leftwards: 128, 112, 96.
  for (const Case& c : {Case{0, 0}, Case{8, 128}, Case{9, 128}, Case{10, 112}, Case{11, 96}}) {
    EXPECT_EQ(OpenTileX(1, c.Index), c.Offset) << c.Index;
  }
  // Two kongs among the first three sets: the fourth set wraps from index 11.
  ListReset(0, ExposedLists[2]);
  // The sets begin at 0, 4, 8 and 11, so the first three take 4 + 4 + 3 = 11 tiles. Just the first
  // 14 entries are used.
  const int markers[17] = {SetMarkerClaimedKong, 0, 0, 0, SetMarkerConcealedKong, 0, 0, 0, SetMarkerPung, 0, 0,
                           SetMarkerPung, 0, 0};
  for (int i = 0; i < 14; ++i) {
    // The tiles are all alike, so the sets can be told apart by their markers alone.
    const int at = ListInsert(0, ExposedLists[2], u"B5", i);
    ListSetData(0, ExposedLists[2], at, markers[i]);
  }
  EXPECT_EQ(OpenTileX(2, 10), 160);
  // With 10 as the last index of the third set, this is 16 * 10 = 160, the same offset as index
  // 10.
  EXPECT_EQ(OpenTileX(2, 11), 16 * (2 * 10 - 11 + 1));
}

TEST_F(TilePlaces, SingleStreamWrapsAfterTheTileAtX186) {
  Settings.ShowDiscarded = 2;
  ASSERT_EQ(CreateDiscardPanel(), 1);
  SetDiscardCursor(10, 5);
  // The seats take turns, yet share one line. The twelfth tile lies at 10 + 11 * 16 = 186, after
  // which the cursor returns to x 10 and moves down 25, from 5 to 30.
  for (int i = 0; i < 12; ++i) DrawTile(u"B2", i % 4, i, PlaceDiscard, AnimateNone);
  EXPECT_EQ(View.DiscardCursorX, 10);
  EXPECT_EQ(View.DiscardCursorY, 30);
  const Surface panelBefore = *DcSlots[DiscardsPanel].Bitmap;
  DrawTile(u"D7", 1, 12, PlaceDiscard, AnimateNone);
  ExpectTileAt(DcSlots[DiscardsPanel].Bitmap, 10, 30, 6 * 16, 40, &panelBefore);
  EXPECT_EQ(View.DiscardPanelStale, 1);
}

TEST_F(TilePlaces, ThirteenthDiscardOfAPlayerGoesToTheSecondLine) {
  Settings.ShowDiscarded = 1;
  ASSERT_EQ(CreateDiscardPanel(), 1);
  const Surface before = *DcSlots[DiscardsPanel].Bitmap;
  DrawTile(u"LR", 3, 12, PlaceDiscard, AnimateNone);
  // Index 12 is the thirteenth discard, placed at y 35 + 122 = 157. The first discard of seat 0
  // lies lower, at 193, so the two tiles do not overlap and one copy of the panel serves both
  // checks.
  ExpectTileAt(DcSlots[DiscardsPanel].Bitmap, 10, 35 + 61 * 2, 16, 60, &before);
  DrawTile(u"LR", 0, 0, PlaceDiscard, AnimateNone);
  ExpectTileAt(DcSlots[DiscardsPanel].Bitmap, 10, 193, 16, 60, &before);
}

TEST_F(TilePlaces, OutOfRangeSeatsPlacesAndCodesDrawNothing) {
  const Surface before = *DcSlots[BoardLayer].Bitmap;
  DrawTile(u"B1", 4, 0, PlaceHand, AnimateNone);
  DrawTile(u"B1", -1, 0, PlaceHand, AnimateNone);
  DrawTile(u"B1", 1, -1, PlaceHand, AnimateNone);
  DrawTile(u"B1", 1, 1000, PlaceHand, AnimateNone);
  DrawTile(u"Q9", 1, 0, PlaceHand, AnimateNone);
  DrawTile(u"B0", 1, 0, PlaceHand, AnimateNone);
  DrawTile(u"B1", 1, 0, 77, AnimateNone);
  EraseTile(9, 0, 0, 0);
  EXPECT_EQ(DcSlots[BoardLayer].Bitmap->Pixels, before.Pixels);
  // A valid call must change the layer; otherwise the comparison above would pass even if it
  // watched the wrong surface.
  DrawTile(u"B1", 1, 0, PlaceHand, AnimateNone);
  EXPECT_NE(DcSlots[BoardLayer].Bitmap->Pixels, before.Pixels);
}

TEST_F(TilePlaces, ClaimMarkersFillEightEntriesAndNoMore) {
  ClearTileMarkers();
  for (int i = 1; i <= 10; ++i) DrawTile(u"B3", 1, i, PlaceClaimMarker, AnimateNone);
  int used = 0;
  // An x of 0 marks a free entry. Ten markers are drawn, and the last two find no room.
  for (const TileMarker& m : View.TileMarkers) used += m.X != 0;
  EXPECT_EQ(used, 8);
  EXPECT_EQ(View.TileMarkers[0].X, 10);
  EXPECT_EQ(View.TileMarkers[0].Y, 2);
  EXPECT_EQ(TextView(View.TileMarkers[7].Code), u"B3");
  ClearTileMarkers();
  EXPECT_EQ(View.TileMarkers[0].X, 0);
}

TEST_F(TilePlaces, TileStringDrawsOneTilePerTwoCharacters) {
  WindowCreateInfo info;
  info.ClassName = u"ZanquilTestMain";
  info.Style = StyleVisible;
  info.X = 0;
  info.Y = 100;
  info.Width = 100;
  info.Height = 40;
  WindowHandle box = CreateWindowRecord(info);
  ASSERT_NE(box, kNoWindow);
  DrawContext* dc = GetWindowContext(box);
  // A plain fill lets the third tile place, from x 37, show that nothing was drawn there.
  FillRectangleColour(dc, GetClientRect(box), 0x0000FF);
  ReleaseWindowContext(box, dc);
  DrawTileString(box, u"C3WZ5");
  ComposeScreen();
  const Surface* screen = GetScreenSurface();
  // The tiles start 5 pixels inside the box at y 100 and follow each other by 16: x 5, 21 and 37.
  for (int tx = 1; tx < 15; ++tx) {
    EXPECT_EQ(SurfacePixel(screen, 5 + tx, 105 + 10), SheetPixel(2 * 16, 20, tx, 10)) << tx;
    EXPECT_EQ(SurfacePixel(screen, 21 + tx, 105 + 10), SheetPixel(6 * 16, 60, tx, 10)) << tx;
    EXPECT_EQ(SurfacePixel(screen, 37 + tx, 105 + 10), ColourToPixel(0x0000FF)) << tx;  // the "5" is ignored
  }
}

TEST(TileNames, LongAndShortNames) {
  ResourceModule* eng = LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll");
  ASSERT_NE(eng, nullptr);
  LanguageModule = eng;
  struct Case {
    const char16_t* Code;
    const char16_t* Long;
    const char16_t* Short;
  };
  for (const Case& c : {Case{u"B7", u"Bamboo 7", u"Bam 7"}, Case{u"LW", u"White dragon", u"White"},
                        Case{u"WZ", u"North wind", u"North"}, Case{u"Y2", u"Summer (season of South)", u""},
                        Case{u"Q1", u"", u""}, Case{u"", u"", u""}}) {
    // The old text proves that an unknown code empties the buffer. The short name is then written
    // over the long one, so Y2, which has no short name, must clear it too.
    char16_t text[41] = u"stale";
    TileLongName(c.Code, text, 41);
    EXPECT_EQ(TextView(text), std::u16string_view(c.Long));
    TileShortName(c.Code, text, 41);
    EXPECT_EQ(TextView(text), std::u16string_view(c.Short));
  }
  char16_t small[4];
  // The capacity includes the terminator, so 4 leaves room for three characters.
  TileLongName(u"D9", small, 4);
  EXPECT_EQ(TextView(small), u"Dot");
  // This test has no fixture, so it clears the shared pointer itself before freeing the module it
  // points to.
  LanguageModule = nullptr;
  FreeResourceModule(eng);
}

}  // namespace
