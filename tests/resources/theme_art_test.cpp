// The built-in theme (the program's own resources) and the theme plug-in carry
// every picture the view loads, at its size, opaque and decodable; the tile
// sheets hold their cells in the sheet's order; the compass picture holds the
// pieces that the wall stamps and the seat rotation cut out of it.
#include <gtest/gtest.h>

#include <array>

#include "tests/resources/art_files.h"

namespace {

struct PictureSize {
  uint32_t Id;
  int Width, Height;
};

constexpr PictureSize kThemePictures[] = {
    {1, 144, 100},  {111, 144, 100}, {147, 144, 100}, {105, 240, 268}, {107, 188, 207}, {114, 251, 297},
    {115, 16, 9},   {116, 16, 9},    {117, 64, 16},   {121, 64, 16},   {122, 80, 26},   {123, 80, 26},
    {125, 112, 33}, {148, 112, 33},  {126, 108, 28},  {150, 195, 14},  {15, 80, 26},    {16, 80, 26},
    {17, 80, 26},   {127, 17, 16},   {129, 17, 16},   {173, 84, 20},
};
constexpr uint32_t kTileSets[] = {1, 111, 147};

struct ThemeSource {
  const char* Name;
  const ResourceModule* (*Module)();
};
const ResourceModule* Plugin() { return BuiltModule("ZQPLUG01.DLL"); }
constexpr ThemeSource kThemes[] = {{"built-in theme", ProgramModule}, {"theme plug-in", Plugin}};

Picture Decoded(const ResourceModule* m, uint32_t id) {
  Picture p;
  EXPECT_TRUE(DecodePng(m, id, &p)) << "PNG " << id;
  return p;
}

// Pixel counts of the three suit colours in a rectangle.
struct Hues {
  int Green = 0, Red = 0, Blue = 0;
};
Hues CountHues(const Picture& p, int x0, int y0, int w, int h) {
  Hues c;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      Rgb v = p.At(x, y);
      if (v.G > v.R + 40 && v.G > v.B + 20) ++c.Green;
      if (v.R > v.G + 60 && v.R > v.B + 60) ++c.Red;
      if (v.B > v.R + 40 && v.B > v.G + 10) ++c.Blue;
    }
  return c;
}

int Luminance(Rgb v) { return (299 * v.R + 587 * v.G + 114 * v.B) / 1000; }

}  // namespace

TEST(ThemeArt, EveryPictureHasItsSizeAndIsOpaque) {
  for (const ThemeSource& theme : kThemes) {
    SCOPED_TRACE(theme.Name);
    const ResourceModule* m = theme.Module();
    ASSERT_NE(m, nullptr);
    for (const PictureSize& s : kThemePictures) {
      SCOPED_TRACE(testing::Message() << "PNG " << s.Id);
      Picture p;
      ASSERT_TRUE(DecodePng(m, s.Id, &p));
      EXPECT_EQ(p.Width, s.Width);
      EXPECT_EQ(p.Height, s.Height);
      PngFacts f;
      ASSERT_TRUE(ReadPngFacts(m, s.Id, &f));
      EXPECT_FALSE(f.HasAlphaOrTransparency);
      EXPECT_FALSE(f.HasGammaOrBackground);
    }
  }
}

TEST(ThemeArt, TileSheetCellsAreInOrder) {
  for (const ThemeSource& theme : kThemes) {
    const ResourceModule* m = theme.Module();
    Picture table = Decoded(m, 105);
    ASSERT_EQ(table.Width, 240);
    for (uint32_t id : kTileSets) {
      SCOPED_TRACE(testing::Message() << theme.Name << ", PNG " << id);
      Picture s = Decoded(m, id);
      ASSERT_EQ(s.Width, 144);
      ASSERT_EQ(s.Height, 100);
      // Every one of the 45 cells is a picture of its own.
      for (int a = 0; a < 45; ++a)
        for (int b = a + 1; b < 45; ++b)
          EXPECT_FALSE(SameArea(s, 16 * (a % 9), 20 * (a / 9), s, 16 * (b % 9), 20 * (b / 9), 16, 20))
              << "cells " << a << " and " << b;
      // Textures are plain, and texture 1 is the colour of the human's meld
      // band of the table, so erasing a meld place leaves no patch.
      EXPECT_TRUE(IsPlain(s, 128, 60, 16, 20));
      EXPECT_TRUE(IsPlain(s, 128, 80, 16, 20));
      EXPECT_TRUE(IsPlain(table, 0, 183, 210, 35));
      EXPECT_EQ(s.At(128, 60), table.At(10, 197));
      // Rows 0 to 2: bamboo is the greenest suit row, characters the
      // reddest, dots the bluest.
      Hues rows[3];
      for (int r = 0; r < 3; ++r) rows[r] = CountHues(s, 0, 20 * r, 144, 20);
      EXPECT_GT(rows[0].Green, rows[1].Green);
      EXPECT_GT(rows[0].Green, rows[2].Green);
      EXPECT_GT(rows[1].Red, rows[0].Red);
      EXPECT_GT(rows[1].Red, rows[2].Red);
      EXPECT_GT(rows[2].Blue, rows[0].Blue);
      EXPECT_GT(rows[2].Blue, rows[1].Blue);
      // Row 3 starts with the green, red and white dragon.
      Hues lg = CountHues(s, 0, 60, 16, 20), lr = CountHues(s, 16, 60, 16, 20), lw = CountHues(s, 32, 60, 16, 20);
      EXPECT_GT(lg.Green, lr.Green);
      EXPECT_GT(lg.Green, lw.Green);
      EXPECT_GT(lr.Red, lg.Red);
      EXPECT_GT(lr.Red, lw.Red);
      EXPECT_GT(lw.Blue, lg.Blue);
      EXPECT_GT(lw.Blue, lr.Blue);
      // Every tile (faces and the back) has a dark left and right edge, so
      // tiles in a row stand apart.
      for (int cell = 0; cell < 45; ++cell) {
        if (cell % 9 == 8 && cell / 9 >= 3) continue;  // the textures
        int x = 16 * (cell % 9), y = 20 * (cell / 9);
        for (int j = 2; j < 18; ++j) {
          EXPECT_LT(Luminance(s.At(x, y + j)), 90) << "cell " << cell;
          EXPECT_LT(Luminance(s.At(x + 15, y + j)), 90) << "cell " << cell;
        }
      }
    }
  }
}

TEST(ThemeArt, CompassPiecesSitWhereTheWallIsStamped) {
  for (const ThemeSource& theme : kThemes) {
    SCOPED_TRACE(theme.Name);
    const ResourceModule* m = theme.Module();
    Picture c = Decoded(m, 107);
    ASSERT_EQ(c.Width, 188);
    ASSERT_EQ(c.Height, 207);
    // The table texture and the empty stack piece are plain table.
    ASSERT_TRUE(IsPlain(c, 30, 155, 25, 25));
    Rgb table = c.At(30, 155);
    EXPECT_TRUE(IsPlain(c, 46, 158, 8, 11));
    EXPECT_TRUE(IsPlain(c, 46, 158, 11, 8));
    EXPECT_EQ(c.At(46, 158), table);
    // The whole wall: 18 stacks a side, all alike and not empty.
    for (int k = 0; k < 18; ++k) {
      EXPECT_TRUE(SameArea(c, 22 + 8 * k, 29, c, 22, 29, 8, 11));
      EXPECT_TRUE(SameArea(c, 22 + 8 * k, 186, c, 22, 29, 8, 11));
      EXPECT_TRUE(SameArea(c, 11, 41 + 8 * k, c, 11, 41, 11, 8));
      EXPECT_TRUE(SameArea(c, 167, 41 + 8 * k, c, 11, 41, 11, 8));
    }
    EXPECT_FALSE(IsPlain(c, 22, 29, 8, 11));
    EXPECT_FALSE(IsPlain(c, 11, 41, 11, 8));
    // The stamped pieces differ from a whole stack and from the empty place.
    struct Piece {
      int X, Y, W, H;
    };
    constexpr Piece kPieces[] = {{24, 43, 8, 11}, {24, 56, 8, 11}, {24, 69, 8, 11}, {34, 46, 11, 8},
                                 {34, 59, 11, 8}, {34, 71, 11, 8}, {34, 76, 11, 8}};
    for (const Piece& p : kPieces) {
      SCOPED_TRACE(testing::Message() << "piece at " << p.X << ", " << p.Y);
      EXPECT_FALSE(IsPlain(c, p.X, p.Y, p.W, p.H));
      EXPECT_FALSE(c.At(p.X, p.Y) == table);  // the piece starts at its corner
      int wholeX = p.W == 8 ? 22 : 11, wholeY = p.W == 8 ? 29 : 41;
      EXPECT_FALSE(SameArea(c, p.X, p.Y, c, wholeX, wholeY, p.W, p.H));
    }
    EXPECT_FALSE(SameArea(c, 24, 43, c, 24, 56, 8, 11));  // one tile left, dead-wall boundary
    // Seat discs: four different discs whose corners are table, and whose
    // outside (white in the rotation mask, bitmap 20) is table too.
    BitmapFacts mask;
    ASSERT_TRUE(ReadBitmap(ProgramModule(), 20, &mask));
    ASSERT_EQ(mask.Width, 26);
    ASSERT_EQ(mask.Height, 26);
    ASSERT_EQ(mask.BitsPerPixel, 1);
    constexpr std::array<std::array<int, 2>, 4> kDiscs = {{{37, 96}, {77, 136}, {117, 96}, {77, 56}}};
    for (size_t i = 0; i < kDiscs.size(); ++i) {
      auto [x, y] = kDiscs[i];
      EXPECT_FALSE(IsPlain(c, x, y, 26, 26));
      for (int j = 0; j < 26; ++j)
        for (int k = 0; k < 26; ++k)
          if (mask.White[j * 26 + k]) {
            EXPECT_EQ(c.At(x + k, y + j), table) << "disc " << i;
          }
      for (size_t o = i + 1; o < kDiscs.size(); ++o)
        EXPECT_FALSE(SameArea(c, x, y, c, kDiscs[o][0], kDiscs[o][1], 26, 26));
    }
    // The centre piece; the prevailing-wind disc copied into it (29 x 29 at
    // (75, 94)) brings its own background, which must be the centre's.
    EXPECT_FALSE(IsPlain(c, 71, 90, 37, 37));
    Picture discs = Decoded(m, 126);
    ASSERT_EQ(discs.Width, 108);
    EXPECT_EQ(discs.At(0, 0), c.At(75, 94));
    EXPECT_EQ(discs.At(0, 27), c.At(75, 121));
    for (int n = 0; n < 4; ++n) {
      EXPECT_FALSE(IsPlain(discs, 27 * n, 0, 27, 28));
      for (int o = n + 1; o < 4; ++o) EXPECT_FALSE(SameArea(discs, 27 * n, 0, discs, 27 * o, 0, 27, 28));
    }
  }
}

TEST(ThemeArt, PlatesButtonsAndBitmaps) {
  for (const ThemeSource& theme : kThemes) {
    SCOPED_TRACE(theme.Name);
    const ResourceModule* m = theme.Module();
    Picture plates = Decoded(m, 125), ready = Decoded(m, 148);
    ASSERT_EQ(plates.Width, 112);
    ASSERT_EQ(ready.Width, 112);
    for (int n = 0; n < 4; ++n) {
      EXPECT_FALSE(SameArea(plates, 28 * n, 0, ready, 28 * n, 0, 28, 33)) << "plate " << n;
      for (int o = n + 1; o < 4; ++o) EXPECT_FALSE(SameArea(plates, 28 * n, 0, plates, 28 * o, 0, 28, 33));
    }
    // Normal, pressed and disabled faces are told apart.
    EXPECT_FALSE(SameArea(Decoded(m, 117), 0, 0, Decoded(m, 121), 0, 0, 64, 16));
    EXPECT_FALSE(SameArea(Decoded(m, 122), 0, 0, Decoded(m, 123), 0, 0, 80, 26));
    // A dialog button of another size takes the picture's bottom six rows
    // over its full width: they must be alike in every column, or the
    // button's right end would break.
    for (uint32_t id : {122u, 123u}) {
      Picture b = Decoded(m, id);
      for (int y = 20; y < 26; ++y) EXPECT_TRUE(IsPlain(b, 0, y, 80, 1)) << "PNG " << id << " row " << y;
    }
    EXPECT_FALSE(SameArea(Decoded(m, 127), 0, 0, Decoded(m, 129), 0, 0, 17, 16));
    Picture bar = Decoded(m, 15), barOff = Decoded(m, 16), barDown = Decoded(m, 17);
    for (int k = 0; k < 4; ++k) {  // the navigation cells at (6 + 17k, 5)
      EXPECT_FALSE(IsPlain(bar, 6 + 17 * k, 5, 17, 16));
      EXPECT_FALSE(SameArea(bar, 6 + 17 * k, 5, barOff, 6 + 17 * k, 5, 17, 16));
      EXPECT_FALSE(SameArea(bar, 6 + 17 * k, 5, barDown, 6 + 17 * k, 5, 17, 16));
    }
    Picture arrows = Decoded(m, 173);
    for (int a = 0; a < 6; ++a)
      for (int b = a + 1; b < 6; ++b) EXPECT_FALSE(SameArea(arrows, 14 * a, 0, arrows, 14 * b, 0, 14, 20));
    // The compass close button, up and pressed, and the theme's picture
    // on the preferences' theme page.
    for (const PictureSize& s : {PictureSize{47, 16, 16}, PictureSize{48, 16, 16}, PictureSize{128, 133, 100}}) {
      BitmapFacts b;
      ASSERT_TRUE(ReadBitmap(m, s.Id, &b)) << "bitmap " << s.Id;
      EXPECT_EQ(b.Width, s.Width);
      EXPECT_EQ(b.Height, s.Height);
      EXPECT_EQ(b.BitsPerPixel, 24);
    }
  }
}
