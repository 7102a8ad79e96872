// zqtool deal: the output format that checks outside the tests rely on, the
// hands dealt from their wall indexes, the same output for the same seed, and
// exit status 2 with usage for bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_zqtool.h"

namespace {

using RunResult = ZqtoolRun;
RunResult RunZqtool(const std::string& args) { return RunZqtoolCommand(args); }

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(ZqtoolDeal, PrintsWallHandsFourteenthAndTilesLeft) {
  for (bool extended : {false, true}) {
    RunResult r = RunZqtool(std::string("deal --seed 1") + (extended ? " --extended" : ""));
    ASSERT_EQ(r.Status, 0);
    std::istringstream in(r.Out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << r.Out;
    const char* labels[] = {"wall: ", "hand0: ", "hand1: ", "hand2: ", "hand3: ", "dealer14: ", "tilesleft: "};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(lines[i].rfind(labels[i], 0), 0u) << lines[i];
    std::vector<std::string> wall = Words(lines[0].substr(6));
    EXPECT_EQ(wall.size(), extended ? 144u : 136u);
    for (const std::string& code : wall) EXPECT_EQ(code.size(), 2u);
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(Words(lines[h].substr(7)).size(), 13u);
    if (!extended) {
      EXPECT_EQ(lines[5].substr(10), wall[49]);
      EXPECT_EQ(lines[6], "tilesleft: 69");
      continue;
    }
    // Flowers and seasons are set aside at the deal, each replaced from the
    // wall end: no hand holds one, and each replacement is one tile less.
    int bonus = 0;
    for (int i = 0; i < 53; ++i) bonus += wall[static_cast<size_t>(i)][0] == 'X' || wall[static_cast<size_t>(i)][0] == 'Y';
    for (int h = 1; h <= 5; ++h)
      for (const std::string& code : Words(lines[h].substr(h == 5 ? 10 : 7)))
        EXPECT_TRUE(code[0] != 'X' && code[0] != 'Y') << lines[h];
    const int left = std::stoi(lines[6].substr(11));
    EXPECT_LE(left, 77 - bonus);
    EXPECT_GE(left, 69);
  }
  EXPECT_EQ(RunZqtool("deal --seed 1").Out, RunZqtool("deal --seed 1").Out);
  EXPECT_NE(RunZqtool("deal --seed 1").Out, RunZqtool("deal --seed 2").Out);
  EXPECT_EQ(RunZqtool("deal --extended --seed 4294967295").Status, 0);
}

TEST(ZqtoolDeal, BadArgumentsExitTwo) {
  const char* bad[] = {"", "nosuch", "deal", "deal --seed", "deal --seed x", "deal --seed -1",
                       "deal --seed 4294967296", "deal --seed 1 --extra", "deal 1"};
  for (const char* args : bad) {
    RunResult r = RunZqtool(args);
    EXPECT_EQ(r.Status, 2) << args;
    EXPECT_EQ(r.Out, "") << args;
  }
}

// Each printed hand is what the deal gives that seat from the printed wall:
// four tiles at a time, three rounds, then one each, the dealer's fourteenth
// at index 49.
TEST(ZqtoolDeal, HandsComeFromTheirWallIndexes) {
  for (const char* seed : {"1", "2", "77", "4294967295"}) {
    RunResult r = RunZqtool(std::string("deal --seed ") + seed);
    ASSERT_EQ(r.Status, 0) << seed;
    std::istringstream in(r.Out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << seed;
    const std::vector<std::string> wall = Words(lines[0].substr(std::string("wall: ").size()));
    ASSERT_EQ(wall.size(), 136u) << seed;
    for (size_t seat = 0; seat < 4; ++seat) {
      std::vector<std::string> expected;
      for (size_t round = 0; round < 3; ++round) {
        for (size_t t = 0; t < 4; ++t) expected.push_back(wall[16 * round + 4 * seat + t]);
      }
      expected.push_back(wall[seat == 0 ? 48 : 49 + seat]);
      std::sort(expected.begin(), expected.end());
      std::string line = "hand" + std::to_string(seat) + ": ";
      for (size_t i = 0; i < expected.size(); ++i) line += (i ? " " : "") + expected[i];
      EXPECT_EQ(lines[1 + seat], line) << "seed " << seed;
    }
    EXPECT_EQ(lines[5], "dealer14: " + wall[49]) << seed;
    EXPECT_EQ(lines[6], "tilesleft: 69") << seed;
  }
}

}  // namespace
