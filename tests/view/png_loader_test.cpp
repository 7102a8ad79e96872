// The PNG loader: every colour type the art can use decodes to the right RGB,
// the bitmap rows have the right size, damaged images fail cleanly, and the
// view's palettes are made on the right loads.
#include "view/png_loader.h"

#include <gtest/gtest.h>

#include "tests/view/png_fixture.h"

namespace {

struct PaletteReset {
  ~PaletteReset() {
    DeletePalette(Palettes.ThemePalette);
    DeletePalette(Palettes.SplashPalette);
    DeletePalette(Palettes.AboutPalette);
    Palettes = ViewPalettes{};
  }
};

SurfacePtr Load(const std::vector<uint8_t>& png, uint32_t id = 5) {
  ResourceModulePtr m = ModuleWithPngs({{id, png}});
  return SurfacePtr(LoadPngBitmap(m.get(), id));
}

png_color_16 Grey16(uint16_t g) {
  png_color_16 c{};
  c.gray = g;
  return c;
}

TEST(PngLoader, RowSizeAndHeader) {
  EXPECT_EQ(DibRowBytes(3), 12u);
  EXPECT_EQ(DibRowBytes(1), 4u);
  EXPECT_EQ(DibRowBytes(4), 12u);
  EXPECT_EQ(DibRowBytes(16), 48u);

  PngSpec s = SolidRgb(3, 2, 10, 20, 30);
  s.Rows[1] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  SurfacePtr b = Load(WritePng(s));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Width, 3);
  EXPECT_EQ(b->Height, 2);
  EXPECT_EQ(b->Kind, SurfaceColour);
  // Top-down: the first PNG row is the top row.
  EXPECT_EQ(SurfacePixel(b.get(), 0, 0), 0x0A141Eu);
  EXPECT_EQ(SurfacePixel(b.get(), 2, 1), 0x070809u);

  // The description: 40-byte header, height negative, 24 bits, rows of 12.
  const std::vector<uint8_t>& d = PngLoader.BitmapDescription;
  ASSERT_EQ(d.size(), 40u + 12u * 2);
  EXPECT_EQ(d[0], 40);
  EXPECT_EQ(d[4], 3);
  EXPECT_EQ(d[8], 0xFE);
  EXPECT_EQ(d[11], 0xFF);  // -2
  EXPECT_EQ(d[12], 1);
  EXPECT_EQ(d[14], 24);
  EXPECT_EQ(d[16], 0);
  // Blue, green, red; the second row starts 12 bytes after the first.
  EXPECT_EQ(d[40 + 0], 30);
  EXPECT_EQ(d[40 + 2], 10);
  EXPECT_EQ(d[40 + 12 + 0], 3);
  EXPECT_EQ(d[40 + 12 + 2], 1);
}

struct DecodeCase {
  const char* Name;
  PngSpec Spec;
  std::vector<uint32_t> Expected;  // pixels, row by row
};

std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases;
  {
    // 2-colour palette at 1 bit per pixel.
    PngSpec s;
    s.Width = 3;
    s.BitDepth = 1;
    s.ColourType = PNG_COLOR_TYPE_PALETTE;
    s.PaletteColours = {{200, 0, 0}, {0, 0, 250}};
    s.Rows = {{0b10100000}};
    cases.push_back({"palette 2", s, {0x0000FA, 0xC80000, 0x0000FA}});
  }
  {
    // 16-colour palette at 4 bits.
    PngSpec s;
    s.Width = 2;
    s.BitDepth = 4;
    s.ColourType = PNG_COLOR_TYPE_PALETTE;
    for (int i = 0; i < 16; ++i)
      s.PaletteColours.push_back(png_color{static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i), 7});
    s.Rows = {{0xF3}};
    cases.push_back({"palette 16", s, {0xF0F007, 0x30FC07}});
  }
  {
    // 256-colour palette at 8 bits.
    PngSpec s;
    s.Width = 2;
    s.ColourType = PNG_COLOR_TYPE_PALETTE;
    for (int i = 0; i < 256; ++i)
      s.PaletteColours.push_back(
          png_color{static_cast<png_byte>(i), static_cast<png_byte>(i / 2), static_cast<png_byte>(255 - i)});
    s.Rows = {{255, 16}};
    cases.push_back({"palette 256", s, {0xFF7F00, 0x1008EF}});
  }
  {
    // A palette with transparency and no background: the alpha is dropped.
    PngSpec s;
    s.Width = 1;
    s.ColourType = PNG_COLOR_TYPE_PALETTE;
    s.PaletteColours = {{9, 8, 7}};
    s.PaletteAlpha = {0};
    s.Rows = {{0}};
    cases.push_back({"palette tRNS", s, {0x090807}});
  }
  {
    PngSpec s;
    s.Width = 3;
    s.ColourType = PNG_COLOR_TYPE_GRAY;
    s.Rows = {{0, 128, 255}};
    cases.push_back({"grey 8", s, {0x000000, 0x808080, 0xFFFFFF}});
  }
  {
    // Grey at 2 bits: levels 0, 85, 170, 255.
    PngSpec s;
    s.Width = 4;
    s.BitDepth = 2;
    s.ColourType = PNG_COLOR_TYPE_GRAY;
    s.Rows = {{0b00011011}};
    cases.push_back({"grey 2", s, {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}});
  }
  {
    // 16-bit grey: the high byte stays.
    PngSpec s;
    s.Width = 2;
    s.BitDepth = 16;
    s.ColourType = PNG_COLOR_TYPE_GRAY;
    s.Rows = {{0x12, 0x34, 0xAB, 0xFF}};
    cases.push_back({"grey 16", s, {0x121212, 0xABABAB}});
  }
  {
    PngSpec s;
    s.Width = 1;
    s.BitDepth = 16;
    s.ColourType = PNG_COLOR_TYPE_RGB;
    s.Rows = {{0x11, 0xFF, 0x22, 0x00, 0x33, 0x80}};
    cases.push_back({"rgb 16", s, {0x112233}});
  }
  {
    // Grey with alpha, no background: the alpha byte is skipped.
    PngSpec s;
    s.Width = 2;
    s.ColourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    s.Rows = {{100, 0, 200, 255}};
    cases.push_back({"grey alpha", s, {0x646464, 0xC8C8C8}});
  }
  {
    // Grey with alpha over its own background colour 50.
    PngSpec s;
    s.Width = 2;
    s.ColourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    s.Background = Grey16(50);
    s.Rows = {{100, 0, 200, 255}};
    cases.push_back({"grey alpha bKGD", s, {0x323232, 0xC8C8C8}});
  }
  {
    // RGBA over an RGB background.
    PngSpec s;
    s.Width = 2;
    s.ColourType = PNG_COLOR_TYPE_RGB_ALPHA;
    png_color_16 bg{};
    bg.red = 0;
    bg.green = 0;
    bg.blue = 255;
    s.Background = bg;
    s.Rows = {{255, 0, 0, 0, 10, 20, 30, 255}};
    cases.push_back({"rgba bKGD", s, {0x0000FF, 0x0A141E}});
  }
  {
    // A palette image with transparency over a background given as an index.
    PngSpec s;
    s.Width = 2;
    s.ColourType = PNG_COLOR_TYPE_PALETTE;
    s.PaletteColours = {{255, 255, 255}, {0, 128, 0}};
    s.PaletteAlpha = {0, 255};
    png_color_16 bg{};
    bg.index = 1;
    s.Background = bg;
    s.Rows = {{0, 1}};
    cases.push_back({"palette tRNS bKGD", s, {0x008000, 0x008000}});
  }
  {
    PngSpec s = SolidRgb(3, 3, 1, 2, 3);
    s.Interlaced = true;
    s.Rows[2] = {7, 7, 7, 8, 8, 8, 9, 9, 9};
    cases.push_back({"interlaced", s, {0x010203, 0x010203, 0x010203, 0x010203, 0x010203, 0x010203, 0x070707,
                                       0x080808, 0x090909}});
  }
  return cases;
}

TEST(PngLoader, ColourTypesDecodeToRgb) {
  for (const DecodeCase& c : DecodeCases()) {
    SCOPED_TRACE(c.Name);
    std::vector<uint8_t> png = WritePng(c.Spec);
    ASSERT_FALSE(png.empty());
    SurfacePtr b = Load(png);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Pixels, c.Expected);
  }
}

TEST(PngLoader, HalfAlphaBlendsWithTheBackground) {
  PngSpec s;
  s.Width = 1;
  s.ColourType = PNG_COLOR_TYPE_GRAY_ALPHA;
  s.Background = Grey16(0);
  s.Rows = {{200, 128}};
  SurfacePtr b = Load(WritePng(s));
  ASSERT_TRUE(b);
  int v = static_cast<int>(SurfacePixel(b.get(), 0, 0) & 0xFF);
  EXPECT_NEAR(v, 100, 2);
}

TEST(PngLoader, GammaImagesLoad) {
  PngSpec s = SolidRgb(2, 1, 0, 255, 128);
  s.Gamma = 1 / 2.2;
  SurfacePtr b = Load(WritePng(s));
  ASSERT_TRUE(b);
  EXPECT_EQ(SurfacePixel(b.get(), 0, 0) & 0xFFFF00, 0x00FF00u);  // the extremes stay put
}

TEST(PngLoader, DamagedImagesFailCleanly) {
  std::vector<uint8_t> good = WritePng(SolidRgb(16, 20, 40, 80, 120));
  ASSERT_TRUE(Load(good));
  // Truncated at every length: each fails, none leaks (the sanitizer run checks).
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(n));
    EXPECT_FALSE(Load(cut)) << n;
  }
  // A flipped byte inside the image data fails its check sum.
  std::vector<uint8_t> bad = good;
  bad[bad.size() - 20] ^= 0x55;
  EXPECT_FALSE(Load(bad));
  // Noise after a signature.
  std::vector<uint8_t> noise(good.begin(), good.begin() + 8);
  for (int i = 0; i < 200; ++i) noise.push_back(static_cast<uint8_t>(i * 37));
  EXPECT_FALSE(Load(noise));
  // Missing resource, null module.
  ResourceModulePtr m = ModuleWithPngs({{5, good}});
  EXPECT_FALSE(LoadPngBitmap(m.get(), 6));
  EXPECT_FALSE(LoadPngBitmap(nullptr, 5));
}

TEST(PngLoader, ImagesTooLargeForABitmapFail) {
  // A valid image wider than any surface may be: refused before allocating.
  PngSpec s;
  s.Width = kMaxPngSide + 1;
  s.Height = 1;
  s.ColourType = PNG_COLOR_TYPE_GRAY;
  s.BitDepth = 1;
  s.Rows = {std::vector<uint8_t>((s.Width + 7) / 8, 0)};
  EXPECT_FALSE(Load(WritePng(s)));
  // An image whose header claims a huge size but holds no data.
  std::vector<uint8_t> big = WritePng(SolidRgb(1, 1, 0, 0, 0));
  big[16] = 0x00;
  big[17] = 0x0F;  // width 0x000F0001 (the header check sum now fails too)
  EXPECT_FALSE(Load(big));
}

TEST(PngLoader, PalettesOnTheirImages) {
  PaletteReset reset;
  std::vector<uint8_t> png = WritePng(SolidRgb(2, 2, 1, 1, 1));
  ResourceModulePtr m = ModuleWithPngs({{1, png}, {73, png}, {161, png}, {5, png}});
  SurfacePtr other(LoadPngBitmap(m.get(), 5));
  EXPECT_EQ(Palettes.ThemePalette, nullptr);
  SurfacePtr first(LoadPngBitmap(m.get(), 1));
  ASSERT_NE(Palettes.ThemePalette, nullptr);
  EXPECT_EQ(Palettes.ThemePalette->Entries.size(), 256u);
  EXPECT_EQ(Palettes.ThemePalette->Version, 0x300);
  Palette* made = Palettes.ThemePalette;
  SurfacePtr again(LoadPngBitmap(m.get(), 1));
  EXPECT_EQ(Palettes.ThemePalette, made);  // later loads leave it alone
  // After a theme switch deleted it, the next load makes it again.
  DeletePalette(Palettes.ThemePalette);
  Palettes.ThemePalette = nullptr;
  SurfacePtr afterSwitch(LoadPngBitmap(m.get(), 1));
  EXPECT_NE(Palettes.ThemePalette, nullptr);
  SurfacePtr splash(LoadPngBitmap(m.get(), 73)), about(LoadPngBitmap(m.get(), 161));
  EXPECT_NE(Palettes.SplashPalette, nullptr);
  EXPECT_NE(Palettes.AboutPalette, nullptr);
}

TEST(PngLoader, BuiltInPalette) {
  PalettePtr p(CreateDefaultPalette(256));
  ASSERT_TRUE(p);
  const auto& e = p->Entries;
  auto rgb = [&](size_t i) { return (e[i].Red << 16) | (e[i].Green << 8) | e[i].Blue; };
  EXPECT_EQ(rgb(0), 0x000000);
  EXPECT_EQ(rgb(255), 0xFFFFFF);
  EXPECT_EQ(rgb(10), 0x000000);          // the cube starts at black
  EXPECT_EQ(rgb(10 + 215), 0xFFFFFF);    // and ends at white
  EXPECT_EQ(rgb(10 + 1), 0x00002C);      // blue level 44
  EXPECT_EQ(rgb(226), 0x111111);         // the first grey, 17
  EXPECT_EQ(rgb(245), 0xF2F2F2);         // the last grey, 242
  for (const auto& entry : e) EXPECT_EQ(entry.Flags, 0);
  PalettePtr sixteen(CreateDefaultPalette(16)), two(CreateDefaultPalette(2));
  ASSERT_TRUE(sixteen && two);
  EXPECT_EQ(sixteen->Entries.size(), 16u);
  EXPECT_EQ(sixteen->Entries[8].Red, e[248].Red);
  EXPECT_EQ(two->Entries[1].Blue, 255);
  EXPECT_EQ(CreateDefaultPalette(7), nullptr);
}

}  // namespace
