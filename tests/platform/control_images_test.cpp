// Image lists: strips cut into images with their masks, icons read from
// icon files, drawing with transparency, and bad icon data refused.
#include <gtest/gtest.h>

#include "platform/control_images.h"
#include "platform/draw.h"

namespace {

void Put(std::vector<uint8_t>& v, uint32_t x, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// A 16 x 16 32-bit icon: red with its left half transparent through the AND
// mask and its bottom row through alpha.
std::vector<uint8_t> Icon16() {
  std::vector<uint8_t> dib;
  Put(dib, 40, 4); Put(dib, 16, 4); Put(dib, 32, 4); Put(dib, 1, 2); Put(dib, 32, 2);
  for (int i = 0; i < 6; ++i) Put(dib, 0, 4);
  for (int y = 0; y < 16; ++y)  // bottom-up: row 0 is the bottom row
    for (int x = 0; x < 16; ++x) {
      dib.push_back(0); dib.push_back(0); dib.push_back(255);
      dib.push_back(y == 0 ? 0 : 255);
    }
  for (int y = 0; y < 16; ++y) {
    dib.push_back(0xFF); dib.push_back(0x00); dib.push_back(0); dib.push_back(0);
  }
  std::vector<uint8_t> ico;
  Put(ico, 0, 2); Put(ico, 1, 2); Put(ico, 1, 2);
  ico.push_back(16); ico.push_back(16); ico.push_back(0); ico.push_back(0);
  Put(ico, 1, 2); Put(ico, 32, 2); Put(ico, static_cast<uint32_t>(dib.size()), 4); Put(ico, 22, 4);
  ico.insert(ico.end(), dib.begin(), dib.end());
  return ico;
}

}  // namespace

TEST(ImageList, IconsKeepTheirTransparency) {
  ImageListPtr list(CreateImageList(16, 16));
  std::vector<uint8_t> ico = Icon16();
  ASSERT_EQ(AddImageListIcon(list.get(), ico.data(), ico.size()), 0);
  SurfacePtr target(CreateSurface(16, 16, SurfaceColour));
  ContextPtr dc(CreateMemoryContext());
  SelectSurface(dc.get(), target.get());
  FillRectangleColour(dc.get(), Rect{0, 0, 16, 16}, MakeColour(0, 0, 255));
  ASSERT_TRUE(DrawImageListImage(list.get(), 0, dc.get(), 0, 0));
  EXPECT_EQ(GetPixelColour(dc.get(), 2, 2), MakeColour(0, 0, 255));    // the AND mask
  EXPECT_EQ(GetPixelColour(dc.get(), 12, 2), MakeColour(255, 0, 0));   // the picture
  EXPECT_EQ(GetPixelColour(dc.get(), 12, 15), MakeColour(0, 0, 255));  // alpha
  EXPECT_FALSE(DrawImageListImage(list.get(), 1, dc.get(), 0, 0));
}

TEST(ImageList, BadIconsAreRefused) {
  ImageListPtr list(CreateImageList(16, 16));
  std::vector<uint8_t> ico = Icon16();
  for (size_t n = 0; n < 62; ++n) EXPECT_EQ(AddImageListIcon(list.get(), ico.data(), n), -1) << n;
  std::vector<uint8_t> bad = ico;
  bad[6 + 12] = 0xFF;  // the entry's offset past the end
  bad[6 + 13] = 0xFF;
  EXPECT_EQ(AddImageListIcon(list.get(), bad.data(), bad.size()), -1);
  bad = ico;
  bad[22 + 14] = 7;  // 7 bits per pixel
  EXPECT_EQ(AddImageListIcon(list.get(), bad.data(), bad.size()), -1);
  EXPECT_EQ(ImageListCount(list.get()), 0);
}

TEST(ImageList, StripsAreCutIntoImages) {
  SurfacePtr strip(CreateSurface(48, 16, SurfaceColour));
  for (int x = 0; x < 48; ++x)
    for (int y = 0; y < 16; ++y) strip->Pixels[static_cast<size_t>(y) * 48 + x] = ColourToPixel(MakeColour(x, 0, 0));
  ImageListPtr list(CreateImageList(16, 16));
  EXPECT_EQ(AddImageListStrip(list.get(), strip.get(), nullptr), 0);
  EXPECT_EQ(ImageListCount(list.get()), 3);
  EXPECT_EQ(PixelToColour(list->Images[2]->Pixels[0]), MakeColour(32, 0, 0));
  EXPECT_EQ(CreateImageList(0, 16), nullptr);
}
