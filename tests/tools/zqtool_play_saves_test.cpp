// zqtool play --save-dir: every game saved after each hand and loaded back
// after the game; the files and score tables it leaves behind.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The bytes of the file named `name` anywhere below root (empty when none).
std::vector<uint8_t> FindFileBytes(const std::string& root, const std::string& name) {
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
    if (e.path().filename() != name) continue;
    std::ifstream in(e.path(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return {};
}

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

// The UTF-16 text at the given offset, as ASCII.
std::string WideAt(const std::vector<uint8_t>& b, size_t at, size_t chars) {
  std::string s;
  for (size_t i = 0; i < chars && b[at + 2 * i] != 0; ++i) s += static_cast<char>(b[at + 2 * i]);
  return s;
}

}  // namespace

// Each game starts its session totals afresh, as the New command does: a
// game entry's received and paid are that game's own, so they make up the
// player's final score. The hands' titles come from the language module.
TEST(ZqtoolPlaySaves, GameEntriesHoldEachGamesOwnTotals) {
  char tmpl[] = "/tmp/zqplaytotals-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  std::string out;
  ASSERT_EQ(RunTool("play --games 3 --seed 7 --save-dir '" + dir + "'", &out, dir), 0) << out;
  const std::vector<uint8_t> games = FindFileBytes(dir, "ZQGS03.dat");
  ASSERT_EQ(games.size(), 50u * 1324u);
  int entries = 0;
  for (size_t i = 0; i < 50; ++i) {
    const size_t e = i * 1324;
    if (Int32At(games, e + 40) == 0) continue;  // unused
    ++entries;
    SCOPED_TRACE(WideAt(games, e, 20) + " of game " + std::to_string(Int32At(games, e + 40)));
    const int32_t received = Int32At(games, e + 76), paid = Int32At(games, e + 80), score = Int32At(games, e + 104);
    EXPECT_EQ(score - 2000, received - paid);
  }
  EXPECT_EQ(entries, 12);
  const std::vector<uint8_t> hands = FindFileBytes(dir, "ZQHS03.dat");
  ASSERT_EQ(hands.size(), 50u * 588u);
  for (size_t i = 0; i < 50; ++i) {
    const size_t e = i * 588;
    if (WideAt(hands, e + 168, 6).empty()) continue;  // unused
    EXPECT_FALSE(WideAt(hands, e + 54, 50).empty()) << "hand entry " << i + 1 << " has no title";
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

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
