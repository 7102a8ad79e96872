// The drawing-surface slots: the slot table, loading and releasing, the tile
// mask and its use in composing a tile, the back buffer, a theme switch that
// keeps the dissolve masks, and the display colour count.
#include "view/dc_slots.h"

#include <gtest/gtest.h>

#include "resources/program_resources.h"
#include "tests/view/png_fixture.h"
#include "view/png_loader.h"

namespace {

// Takes the shared DcSlots table through its life: contexts first, then bitmaps and palettes, then
// release. A small theme module of plain one-colour PNGs stands in for real art, so a single pixel
// tells which picture a slot holds. The slots and the theme palette are global, so the fixture
// empties the slots before each test and clears both after it. Calls made before the contexts
// exist are expected to return 0. The last test loads the program's own art instead.
struct SlotsFixture : testing::Test {
  ResourceModulePtr Theme;
  void SetUp() override {
    ReleaseAllSlots();
    // Each picture has its own size and colour. The green of the table picture, 0, 100, 0, reads
    // back as 0x006400.
    Theme = ModuleWithPngs({{1, WritePng(SolidRgb(144, 100, 1, 2, 3))},
                            {kTablePictureImage, WritePng(SolidRgb(240, 268, 0, 100, 0))},
                            {125, WritePng(SolidRgb(112, 33, 9, 9, 9))},
                            {126, WritePng(SolidRgb(108, 28, 7, 7, 7))}});
  }
  void TearDown() override {
    ReleaseAllSlots();
    // Deleted after the slots are released, while no slot context has it selected any more, and
    // then set to null so that the next test does not find a dead pointer.
    DeletePalette(Palettes.ThemePalette);
    Palettes.ThemePalette = nullptr;
  }
};

TEST(SlotTable, SizesAndSources) {
  EXPECT_EQ(kDcSlotTable.size(), 61u);
  struct Row {
    int Slot, W, H;
    uint32_t Png;
  };
  // A PngId of 0 marks a slot without a picture of its own, such as BoardLayer, whose surface is
  // made at run time.
  for (const Row& r : {Row{TileSheet, 144, 100, 1}, Row{BoardLayer, 240, 268, 0}, Row{DiscardsPanel, 240, 247, 0},
                       Row{5, 112, 33, 125}, Row{7, 16, 25, 0}, Row{DialogArt, 251, 297, 114},
                       Row{StatusArt, 195, 14, 150}, Row{51, 64, 16, 121}, Row{CompassArt, 188, 207, 107},
                       Row{SeatColumn, 28, 268, 0}, Row{60, 84, 20, 173}}) {
    SCOPED_TRACE(r.Slot);
    EXPECT_EQ(kDcSlotTable[r.Slot].Width, r.W);
    EXPECT_EQ(kDcSlotTable[r.Slot].Height, r.H);
    EXPECT_EQ(kDcSlotTable[r.Slot].PngId, r.Png);
  }
  for (int m = FirstDissolveMask; m <= LastDissolveMask; ++m) EXPECT_TRUE(kDcSlotTable[m].Mono);
  // Both ends belong to the range, hence the + 1.
  EXPECT_EQ(LastDissolveMask - FirstDissolveMask + 1, 24);
  EXPECT_TRUE(kDcSlotTable[TileMask].Mono);
}

TEST_F(SlotsFixture, TileMaskIsBlackWithWhiteCorners) {
  EXPECT_EQ(CreateTileMask(), 0);  // no context yet
  ASSERT_EQ(CreateSlotContexts(0), 1);
  ASSERT_EQ(CreateTileMask(), 1);
  const Surface* m = DcSlots[TileMask].Bitmap;
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Kind, SurfaceMono);
  ASSERT_EQ(m->Width, 16);
  ASSERT_EQ(m->Height, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 16; ++x) {
      // Only the four corner pixels are white; the rest of the edge is black like the middle.
      bool corner = (x == 0 || x == 15) && (y == 0 || y == 19);
      EXPECT_EQ(SurfacePixel(m, x, y), corner ? kPixelWhite : kPixelBlack) << x << "," << y;
    }
  // Read through the context this time, which shows that the mask is selected there and not only
  // stored in the slot. (15, 15) lies on the right edge but is no corner, so it is black.
  EXPECT_EQ(GetPixelColour(DcSlots[TileMask].Context, 15, 15), 0u);
}

TEST_F(SlotsFixture, MaskedTileCompositionKeepsTheBackgroundInTheCorners) {
  // The tile composition: background AND mask, face AND inverted mask, OR.
  ASSERT_EQ(CreateSlotContexts(0), 1);
  ASSERT_EQ(CreateTileMask(), 1);
  SurfacePtr face(CreateSurface(16, 20, SurfaceColour)), back(CreateSurface(16, 20, SurfaceColour)),
      inv(CreateSurface(16, 20, SurfaceMono));
  FillSurface(face.get(), 0xC08040);
  FillSurface(back.get(), 0x102030);
  // Declared after the surfaces, so the contexts are destroyed first, while the surfaces selected
  // into them still exist.
  ContextPtr f(CreateMemoryContext()), b(CreateMemoryContext()), i(CreateMemoryContext());
  SelectSurface(f.get(), face.get());
  SelectSurface(b.get(), back.get());
  SelectSurface(i.get(), inv.get());
  DrawContext* mask = DcSlots[TileMask].Context;
  // The inverted mask is black in the corners and white elsewhere.
  BlockTransfer(i.get(), 0, 0, 16, 20, mask, 0, 0, RopNotSourceCopy);
  // White keeps and black clears: the background stays 0x102030 in the corners and becomes 0 where
  // the face will go.
  BlockTransfer(b.get(), 0, 0, 16, 20, mask, 0, 0, RopSourceAnd);
  // The opposite cut: the face becomes 0 in the corners and stays 0xC08040 elsewhere.
  BlockTransfer(f.get(), 0, 0, 16, 20, i.get(), 0, 0, RopSourceAnd);
  // At every pixel one side is now 0, so OR joins the two without mixing colours. Without both
  // cuts, 0x102030 and 0xC08040 would blend into a third colour.
  BlockTransfer(b.get(), 0, 0, 16, 20, f.get(), 0, 0, RopSourcePaint);
  EXPECT_EQ(SurfacePixel(back.get(), 0, 0), 0x102030u);
  EXPECT_EQ(SurfacePixel(back.get(), 15, 19), 0x102030u);
  EXPECT_EQ(SurfacePixel(back.get(), 1, 0), 0xC08040u);
  EXPECT_EQ(SurfacePixel(back.get(), 8, 10), 0xC08040u);
}

TEST_F(SlotsFixture, LoadingASlotTwiceReleasesTheFirstBitmap) {
  EXPECT_EQ(LoadSlotBitmap(Theme.get(), 5, 125), 0);  // no context
  ASSERT_EQ(CreateSlotContexts(0), 1);
  ASSERT_EQ(LoadSlotBitmap(Theme.get(), 5, 125), 1);
  DcSlot& s = DcSlots[5];
  // The rule for a loaded slot: the surface selected in its context is the one in Bitmap. Drawing
  // goes through the context and release through the slot, so the two must agree.
  EXPECT_EQ(SelectedSurface(s.Context), s.Bitmap);
  EXPECT_EQ(s.SavedBitmap, nullptr);  // the context held nothing before
  EXPECT_EQ(s.Bitmap->Width, 112);
  EXPECT_EQ(SurfacePixel(s.Bitmap, 0, 0), 0x090909u);
  ASSERT_EQ(LoadSlotBitmap(Theme.get(), 5, 126), 1);
  EXPECT_EQ(SelectedSurface(s.Context), s.Bitmap);
  EXPECT_EQ(s.Bitmap->Width, 108);  // the second picture; the first is gone (no leak under the sanitizer)
  EXPECT_EQ(s.SavedBitmap, nullptr);
  // A picture that cannot be loaded leaves the slot without a bitmap.
  EXPECT_EQ(LoadSlotBitmap(Theme.get(), 5, 999), 0);
  // The failed load has still let go of the 108-wide picture: the slot ends up empty, not with its
  // old contents.
  EXPECT_EQ(s.Bitmap, nullptr);
  EXPECT_EQ(SelectedSurface(s.Context), nullptr);
  // The slots run from 0 to 60, so 61 and -1 are the nearest numbers outside the table and must be
  // refused without touching it.
  EXPECT_EQ(LoadSlotBitmap(Theme.get(), 61, 125), 0);
  EXPECT_EQ(LoadSlotBitmap(Theme.get(), -1, 125), 0);
}

TEST_F(SlotsFixture, BackgroundBuffersAndBackBuffer) {
  EXPECT_EQ(CreateBackgroundBuffers(Theme.get()), 0);  // no contexts
  ASSERT_EQ(CreateSlotContexts(0), 1);
  ASSERT_TRUE(LoadThemePalette(Theme.get()));
  ASSERT_EQ(LoadSlotBitmap(Theme.get(), TileSheet, 1), 1);
  ASSERT_EQ(CreateBackgroundBuffers(Theme.get()), 1);
  for (int slot : {BoardLayer, CleanBackground}) {
    const Surface* b = DcSlots[slot].Bitmap;
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Width, 240);
    EXPECT_EQ(b->Height, 268);
    EXPECT_EQ(b->Kind, SurfaceColour);
    // The last pixel of the surface, so the table picture must reach the far corner.
    EXPECT_EQ(SurfacePixel(b, 239, 267), 0x006400u);
    EXPECT_EQ(DcSlots[slot].Context->SelectedPalette, Palettes.ThemePalette);
  }
  // The two must be separate surfaces, or drawing on the board would spoil the clean copy.
  EXPECT_NE(DcSlots[BoardLayer].Bitmap, DcSlots[CleanBackground].Bitmap);
  ASSERT_EQ(CreateBackBuffer(240, 268), 1);
  EXPECT_EQ(DcSlots[BackBuffer].Bitmap->Pixels, std::vector<uint32_t>(240 * 268, kPixelWhite));
  ASSERT_EQ(CreateWorkSurface(), 1);
  EXPECT_EQ(DcSlots[WorkSurfaceSlot].Bitmap->Height, 25);
  // Without the picture the buffers fail.
  ResourceModulePtr empty = ModuleWithPngs({});
  EXPECT_EQ(CreateBackgroundBuffers(empty.get()), 0);
}

TEST_F(SlotsFixture, ThemeSwitchLeavesTheDissolveMasks) {
  ASSERT_EQ(CreateSlotContexts(0), 1);
  ASSERT_TRUE(LoadThemePalette(Theme.get()));
  ASSERT_EQ(LoadSlotBitmap(Theme.get(), TileSheet, 1), 1);
  // Masks as the fade builds them at start-up.
  std::array<DrawContext*, 24> contexts{};
  std::array<Surface*, 24> bitmaps{};
  for (int m = 0; m < 24; ++m) {
    Surface* mask = CreateSurface(16, 20, SurfaceMono);
    FillSurface(mask, kPixelWhite);
    // Every mask gets its black pixel in a different place, so a mix-up would show: mask 0 at (0,
    // 0), mask 17 at (1, 1).
    SetSurfacePixel(mask, m % 16, m / 16, kPixelBlack);
    DcSlot& s = DcSlots[FirstDissolveMask + m];
    s.SavedBitmap = SelectSurface(s.Context, mask);
    s.Bitmap = mask;
    contexts[m] = s.Context;
    bitmaps[m] = mask;
  }

  // The switch: release all but the masks, drop the palette, make again.
  RestoreSlotPalettes(1);
  DeleteSlotBitmaps(1);
  DeleteSlotContexts(1);
  DeletePalette(Palettes.ThemePalette);
  Palettes.ThemePalette = nullptr;
  EXPECT_EQ(DcSlots[TileSheet].Context, nullptr);
  // Again with 1: the masks still have their contexts, and new ones would cut them off from their
  // bitmaps.
  ASSERT_EQ(CreateSlotContexts(1), 1);
  ASSERT_TRUE(LoadThemePalette(Theme.get()));
  ASSERT_EQ(LoadSlotBitmap(Theme.get(), TileSheet, 1), 1);
  EXPECT_NE(DcSlots[TileSheet].Context, nullptr);

  for (int m = 0; m < 24; ++m) {
    SCOPED_TRACE(m);
    const DcSlot& s = DcSlots[FirstDissolveMask + m];
    // The same pointers show that nothing was made again, and the pixels below show that the
    // contents survived too. (15, 19) is black in none of the masks.
    EXPECT_EQ(s.Context, contexts[m]);
    EXPECT_EQ(s.Bitmap, bitmaps[m]);
    EXPECT_EQ(SelectedSurface(s.Context), bitmaps[m]);
    EXPECT_EQ(SurfacePixel(s.Bitmap, m % 16, m / 16), kPixelBlack);
    EXPECT_EQ(SurfacePixel(s.Bitmap, 15, 19), kPixelWhite);
  }
}

TEST_F(SlotsFixture, PaletteBracketAndRestore) {
  ASSERT_EQ(CreateSlotContexts(0), 1);
  Palette* theme = LoadThemePalette(Theme.get());
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->Entries.size(), 256u);
  DrawContext* dc = DcSlots[BackBuffer].Context;
  // Selecting returns the palette that was there before, here none; restoring returns the one it
  // takes out.
  EXPECT_EQ(SelectPaletteRealize(dc, theme), nullptr);
  EXPECT_EQ(RestorePalette(dc, nullptr), theme);
  // A slot loaded twice keeps the context's own palette to restore.
  PalettePtr own(CreateDefaultPalette(2));
  SelectPalette(DcSlots[6].Context, own.get());
  ASSERT_EQ(LoadSlotBitmap(Theme.get(), 6, 126), 1);
  ASSERT_EQ(LoadSlotBitmap(Theme.get(), 6, 126), 1);
  // At the second load the context already holds the theme palette. Saving that one would lose the
  // palette that has to be put back at release.
  EXPECT_EQ(DcSlots[6].SavedPalette, own.get());
  EXPECT_EQ(DcSlots[6].Context->SelectedPalette, theme);
  RestoreSlotPalettes(0);
  EXPECT_EQ(DcSlots[6].Context->SelectedPalette, own.get());
  EXPECT_EQ(DcSlots[6].SavedPalette, nullptr);
}

TEST(Display, ColourCount) {
  DisplayFormat saved = GetDisplayFormat();
  struct Case {
    int Planes, Bits;
    double Colours;
  };
  // One plane of n bits gives 2 to the power n colours: 8 bits make 256 and 24 bits make 16777216.
  for (const Case& c : {Case{1, 16, 65536.0}, Case{1, 4, 16.0}, Case{1, 8, 256.0}, Case{1, 24, 16777216.0}}) {
    SetDisplayFormat(DisplayFormat{c.Planes, c.Bits});
    EXPECT_EQ(DisplayColourCount(), c.Colours);
  }
  // The format is global, so the real one goes back before the final check and for later tests.
  SetDisplayFormat(saved);
  EXPECT_GE(DisplayColourCount(), 256.0);  // the screen passes the start-up check
}

}  // namespace

namespace {

// The program's own art: every slot picture loads into its slot at the
// slot's size, and so do the table picture and the other two tile sets.
TEST(ProgramArt, EverySlotPictureLoadsAtItsSize) {
  const ResourceModule* program = ProgramResources();
  ASSERT_TRUE(program);
  ASSERT_EQ(CreateSlotContexts(0), 1);
  for (int slot = 0; slot < kDcSlotCount; ++slot) {
    const DcSlotInfo& info = kDcSlotTable[slot];
    // Slots without a picture have nothing to load; their surfaces are created elsewhere.
    if (!info.PngId) continue;
    SCOPED_TRACE(testing::Message() << "slot " << slot << ", PNG " << info.PngId);
    ASSERT_EQ(LoadSlotBitmap(program, slot, info.PngId), 1);
    EXPECT_EQ(DcSlots[slot].Bitmap->Width, info.Width);
    EXPECT_EQ(DcSlots[slot].Bitmap->Height, info.Height);
  }
  // These sheets must match the TileSheet slot's 144 by 100, so that tiles are cut from the same
  // places in each set.
  for (uint32_t id : {111u, 147u}) {
    SurfacePtr sheet(LoadPngBitmap(program, id));
    ASSERT_TRUE(sheet) << id;
    EXPECT_EQ(sheet->Width, 144);
    EXPECT_EQ(sheet->Height, 100);
  }
  EXPECT_EQ(CreateBackgroundBuffers(program), 1);
  // This test has no fixture, so it releases the slots and the palette itself, in the same order
  // as TearDown above.
  ReleaseAllSlots();
  DeletePalette(Palettes.ThemePalette);
  Palettes.ThemePalette = nullptr;
}

}  // namespace
