// The program's pictures outside the theme (logo strip, wind-disc mask,
// menu-bar image lists, icons) and the English module's splash and About
// pictures.
#include <gtest/gtest.h>

#include "tests/resources/art_files.h"

namespace {

struct BitmapSize {
  uint32_t Id;
  int Width, Height, Bits;
};

// Image lists of the menu bars: three images of the main bar (and their
// disabled forms), one of the results bar; each with its 1-bit mask.
constexpr BitmapSize kBitmaps[] = {
    {20, 26, 26, 1},  {138, 48, 16, 24}, {143, 48, 16, 1}, {142, 48, 16, 24}, {146, 48, 16, 1},
    {167, 16, 16, 24}, {169, 16, 16, 1}, {168, 16, 16, 24}, {170, 16, 16, 1},
};
constexpr uint32_t kMasks[] = {143, 146, 169, 170};

const ResourceModule* English() { return BuiltModule("zqlangceENG.dll"); }

}  // namespace

TEST(ProgramArt, LogoStripHoldsTwentyTwoFrames) {
  Picture logo;
  ASSERT_TRUE(DecodePng(ProgramModule(), 161, &logo));
  EXPECT_EQ(logo.Width, 138);
  ASSERT_EQ(logo.Height, 22 * 74);
  PngFacts f;
  ASSERT_TRUE(ReadPngFacts(ProgramModule(), 161, &f));
  EXPECT_FALSE(f.HasAlphaOrTransparency);
  // The animation moves: the first frame shown (the lowest) and the last
  // (the top one) differ, and the last is no blank.
  EXPECT_FALSE(SameArea(logo, 0, 21 * 74, logo, 0, 0, 138, 74));
  EXPECT_FALSE(IsPlain(logo, 0, 0, 138, 74));
  int changes = 0;
  for (int k = 0; k < 21; ++k) changes += !SameArea(logo, 0, 74 * k, logo, 0, 74 * (k + 1), 138, 74);
  EXPECT_GE(changes, 15);
}

TEST(ProgramArt, BitmapsAndMasksHaveTheirSizes) {
  for (const BitmapSize& s : kBitmaps) {
    SCOPED_TRACE(testing::Message() << "bitmap " << s.Id);
    BitmapFacts b;
    ASSERT_TRUE(ReadBitmap(ProgramModule(), s.Id, &b));
    EXPECT_EQ(b.Width, s.Width);
    EXPECT_EQ(b.Height, s.Height);
    EXPECT_EQ(b.BitsPerPixel, s.Bits);
  }
  // The disc mask is black (opaque) in the middle and white in the corners.
  BitmapFacts disc;
  ASSERT_TRUE(ReadBitmap(ProgramModule(), 20, &disc));
  EXPECT_FALSE(disc.White[13 * 26 + 13]);
  EXPECT_TRUE(disc.White[0]);
  EXPECT_TRUE(disc.White[25 * 26 + 25]);
  // Every 16 x 16 image of a list shows something and leaves something out.
  for (uint32_t id : kMasks) {
    BitmapFacts m;
    ASSERT_TRUE(ReadBitmap(ProgramModule(), id, &m));
    for (int image = 0; image < m.Width / 16; ++image) {
      int opaque = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) opaque += !m.White[y * m.Width + 16 * image + x];
      EXPECT_GT(opaque, 30) << "mask " << id << " image " << image;
      EXPECT_LT(opaque, 256) << "mask " << id << " image " << image;
    }
  }
}

TEST(ProgramArt, IconsCarryTheirSizes) {
  struct IconSizes {
    uint32_t Id;
    bool Large;
  };
  constexpr IconSizes kIcons[] = {{70, true}, {71, true}, {72, false}, {73, false},
                                  {75, false}, {76, false}, {172, false}, {173, false}};
  for (const IconSizes& i : kIcons) {
    SCOPED_TRACE(testing::Message() << "icon " << i.Id);
    std::vector<IconEntry> entries;
    ASSERT_TRUE(ReadIcon(ProgramModule(), i.Id, &entries));
    bool small = false, large = false;
    for (const IconEntry& e : entries) {
      small |= e.Width == 16 && e.Height == 16;
      large |= e.Width == 32 && e.Height == 32;
    }
    EXPECT_TRUE(small);
    EXPECT_EQ(large, i.Large);
  }
}

TEST(LanguagePictures, SplashAndAboutKeepTheirTextAreasPlain) {
  const ResourceModule* eng = English();
  ASSERT_NE(eng, nullptr);
  Picture title, title16, about;
  ASSERT_TRUE(DecodePng(eng, 73, &title));
  ASSERT_TRUE(DecodePng(eng, 74, &title16));
  ASSERT_TRUE(DecodePng(eng, 75, &about));
  EXPECT_EQ(title.Width, 138);
  EXPECT_EQ(title.Height, 74);
  EXPECT_EQ(title16.Width, 138);
  EXPECT_EQ(title16.Height, 74);
  EXPECT_EQ(about.Width, 240);
  EXPECT_EQ(about.Height, 268);
  for (uint32_t id : {73u, 74u, 75u}) {
    PngFacts f;
    ASSERT_TRUE(ReadPngFacts(eng, id, &f));
    EXPECT_FALSE(f.HasAlphaOrTransparency) << "PNG " << id;
    EXPECT_FALSE(f.HasGammaOrBackground) << "PNG " << id;
  }
  // The 4-bit display's title fits its 16 colours.
  PngFacts f16;
  ASSERT_TRUE(ReadPngFacts(eng, 74, &f16));
  EXPECT_EQ(f16.ColourType, 3);
  EXPECT_LE(f16.PaletteEntries, 16);
  // The caption is written from y 44 on the splash title, the caption and
  // version at y 156 and 193 on the About picture, in black.
  EXPECT_TRUE(IsPlain(title, 0, 43, 138, 16));
  EXPECT_TRUE(IsPlain(title16, 0, 43, 138, 16));
  EXPECT_TRUE(IsPlain(about, 10, 147, 220, 31));
  EXPECT_TRUE(IsPlain(about, 10, 183, 220, 30));
  EXPECT_GT(about.At(120, 156).R + about.At(120, 156).G + about.At(120, 156).B, 600);
  // The logo animation ends on the About picture at (50, 7): it lands on
  // the same finished logo.
  Picture logo;
  ASSERT_TRUE(DecodePng(ProgramModule(), 161, &logo));
  EXPECT_TRUE(SameArea(about, 50, 7, logo, 0, 0, 138, 74));
}
