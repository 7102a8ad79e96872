// zqtool screen --widgets: writes the screenshot of every control as a PNG
// and says so; bad arguments are refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/run_zqtool.h"

TEST(ZqtoolWidgets, WritesTheScreenshot) {
  std::string out = testing::TempDir() + "/zq_widgets_" + std::to_string(getpid()) + ".png";
  ZqtoolRun r = RunZqtoolCommand("screen --widgets " + out);
  ASSERT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "wrote " + out + "\n");
  std::ifstream in(out, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::remove(out.c_str());
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // 240 x 320, in the header.
  EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 240);
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]), 320 >> 8);
  EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 320 & 0xFF);
}

TEST(ZqtoolWidgets, BadArgumentsAreRefused) {
  EXPECT_EQ(RunZqtoolCommand("screen --widgets").Status, 2);
  EXPECT_EQ(RunZqtoolCommand("screen --widgets a.png b.png").Status, 2);
  EXPECT_EQ(RunZqtoolCommand("screen --widgets /no/such/folder/x.png").Status, 1);
}
