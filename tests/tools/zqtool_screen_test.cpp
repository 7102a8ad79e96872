// zqtool screen --demo: the screenshot shows the top strip, text in both
// fonts, the decoded PNG and the masked tiles; bad arguments are refused.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Image {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
  uint32_t At(int x, int y) const {
    const uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
};

bool ReadPng(const std::string& path, Image* out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  out->Width = static_cast<int>(img.width);
  out->Height = static_cast<int>(img.height);
  out->Rgb.resize(PNG_IMAGE_SIZE(img));
  bool ok = png_image_finish_read(&img, nullptr, out->Rgb.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

int RunZqtool(const std::string& args) {
  std::string cmd = std::string(ZQ_BIN_DIR) + "/zqtool " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ZqtoolScreen, DemoScreenshotShowsTextAndArt) {
  std::string out = testing::TempDir() + "/zq_demo_" + std::to_string(getpid()) + ".png";
  ASSERT_EQ(RunZqtool("screen --demo " + out), 0);
  Image img;
  ASSERT_TRUE(ReadPng(out, &img));
  std::remove(out.c_str());
  ASSERT_EQ(img.Width, 240);
  ASSERT_EQ(img.Height, 320);
  // Text: white pixels on the green table in the two text lines.
  auto whiteIn = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < 240; ++x) n += img.At(x, y) == 0xFFFFFF ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(whiteIn(32, 45), 40);  // the -11 line
  EXPECT_GT(whiteIn(48, 61), 60);  // the bold line
  EXPECT_GT(whiteIn(0, 26), 20);   // the title in the top strip
  // The PNG: its ramp runs from green-grey on the left to red on the right.
  uint32_t left = img.At(8, 26 + 86), right = img.At(8 + 95, 26 + 86);
  EXPECT_LT(left >> 16, 8u);
  EXPECT_GT(right >> 16, 240u);
  EXPECT_EQ((left >> 8) & 0xFF, 96u);
  // The masked tiles: the corners show the table, the face does not.
  uint32_t table = img.At(2, 300);
  EXPECT_EQ(img.At(10, 26 + 200), table);
  EXPECT_NE(img.At(11, 26 + 201), table);
}

TEST(ZqtoolScreen, BadArgumentsAreRefused) {
  EXPECT_EQ(RunZqtool("screen"), 2);
  EXPECT_EQ(RunZqtool("screen --demo"), 2);
  EXPECT_EQ(RunZqtool("screen --look x.png"), 2);
  EXPECT_EQ(RunZqtool("screen --demo /no/such/folder/x.png"), 1);
}

}  // namespace
