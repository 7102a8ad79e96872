// zqtool play --save-dir: every game saved after each hand and loaded back
// after the game; the files and score tables it leaves behind.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Runs zqtool with the device root at root (a fresh folder, never the user's).
int RunTool(const std::string& args, std::string* out, const std::string& root) {
  const std::string cmd = "ZANQUIL_ROOT='" + root + "' " + std::string(ZQ_BIN_DIR) + "/zqtool " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(ZqtoolPlaySaves, EveryGameRoundTripsItsSave) {
  char tmpl[] = "/tmp/zqplaysaves-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  std::string out;
  ASSERT_EQ(RunTool("play --games 2 --seed 7 --save-dir '" + dir + "'", &out, dir), 0) << out;
  for (const char* name : {"game-0001.ZQ", "game-0002.ZQ"}) {
    const auto path = std::filesystem::path(dir) / name;
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    const auto size = std::filesystem::file_size(path);
    EXPECT_GT(size, 4476u);
    EXPECT_EQ((size - 4476) % 1596, 0u) << name;
  }
  // The games' score tables lie in the same root.
  std::string mine;
  ASSERT_EQ(RunTool("scores --preset 3", &mine, dir), 0);
  EXPECT_NE(mine.find("hand table ZQHS03\n  1. "), std::string::npos) << mine;
  EXPECT_NE(mine.find("game table ZQGS03\n  1. "), std::string::npos) << mine;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
