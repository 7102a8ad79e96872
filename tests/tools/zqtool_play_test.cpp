// zqtool play: one line per game and the summary line in the exact forms
// that checks outside the tests rely on, the same games for the same seed,
// and exit status 2 with usage for bad arguments.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_zqtool.h"

namespace {

// Runs zqtool play through RunZqtoolCommand and judges it by its exit status, its printed lines
// and the CSV file it writes. Lines cuts the captured text at newlines, so the tests can take game
// lines by index and find the summary last. The tests share no state: each starts its own run, and
// the CSV test alone makes a folder, which it removes at its end.
std::vector<std::string> Lines(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(ZqtoolPlay, GameLinesAndSummary) {
  ZqtoolRun r = RunZqtoolCommand("play --games 3 --seed 1 --skills 3,2,1,0 --scatter 0,0,3,0");
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::vector<std::string> lines = Lines(r.Out);
  ASSERT_EQ(lines.size(), 4u) << r.Out;
  // regex_match must cover the whole line, so extra text at either end fails. The scores allow a
  // minus sign; the hand count does not.
  const std::regex game(R"(game (\d+): hands=(\d+) scores=-?\d+,-?\d+,-?\d+,-?\d+)");
  int hands = 0;
  for (int k = 0; k < 3; ++k) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[static_cast<size_t>(k)], m, game)) << lines[static_cast<size_t>(k)];
    EXPECT_EQ(std::stoi(m[1]), k + 1);
    // Summed over the three games, to be compared with the hands figure of the summary.
    hands += std::stoi(m[2]);
  }
  const std::regex summary(
      R"(summary: games=3 hands=(\d+) draws=(\d+) wins=(\d+),(\d+),(\d+),(\d+) avgwin=[0-9.]+ ms_per_game=[0-9.]+)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[3], m, summary)) << lines[3];
  EXPECT_EQ(std::stoi(m[1]), hands);
  int ended = std::stoi(m[2]);
  // Groups 3 to 6 are the four win counts. A hand ends as a draw or as one seat's win, so draws
  // plus wins must come to the hands played, with none lost or counted twice.
  for (int s = 3; s <= 6; ++s) ended += std::stoi(m[static_cast<size_t>(s)]);
  EXPECT_EQ(ended, hands);
}

TEST(ZqtoolPlay, SameSeedSameGames) {
  auto games = [](const std::string& args) {
    std::vector<std::string> lines = Lines(RunZqtoolCommand(args).Out);
    if (!lines.empty()) lines.pop_back();  // the summary holds the time taken
    return lines;
  };
  EXPECT_EQ(games("play --games 2 --seed 7 --preset 4"), games("play --games 2 --seed 7 --preset 4"));
  EXPECT_NE(games("play --games 2 --seed 7"), games("play --games 2 --seed 8"));
}

TEST(ZqtoolPlay, CsvHasOneRowPerGame) {
  char dir[] = "/tmp/zqplay-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/games.csv";
  ASSERT_EQ(RunZqtoolCommand("play --games 2 --seed 3 --csv " + path).Status, 0);
  std::ifstream in(path);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  // The heading and one row for each of the two games.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "game,hands,draws,score0,score1,score2,score3,kongs,bonus");
  // rfind with position 0 can only match at the start, so this asks whether the row begins with
  // game number 1.
  EXPECT_EQ(rows[1].rfind("1,", 0), 0u);
  std::filesystem::remove_all(dir);
}

// Whole games under every built-in preset end without an invariant broken.
TEST(ZqtoolPlay, EveryBuiltInPresetPlaysClean) {
  for (int preset = 0; preset < 8; ++preset) {
    ZqtoolRun r = RunZqtoolCommand("play --games 3 --seed 5 --scatter 0,3,0,1 --preset " + std::to_string(preset), true);
    EXPECT_EQ(r.Status, 0) << "preset " << preset << ": " << r.Err;
    EXPECT_NE(r.Out.find("summary: games=3 "), std::string::npos) << r.Out;
  }
}

TEST(ZqtoolPlay, BadArgumentsExitTwo) {
  // Several entries sit just past a limit: presets run from 0 to 7, so 8 is refused, and a skill
  // of 4 is refused where the first test's 3,2,1,0 passes.
  const char* bad[] = {"play",
                       "play --games 2",
                       "play --seed 1",
                       "play --games 0 --seed 1",
                       "play --games x --seed 1",
                       "play --games 1 --seed 1 --preset 8",
                       "play --games 1 --seed 1 --skills 1,2,3",
                       "play --games 1 --seed 1 --skills 1,2,3,4",
                       "play --games 1 --seed 1 --scatter a,b,c,d",
                       "play --games 1 --seed 1 --csv",
                       "play --games 1 --seed 1 --what"};
  for (const char* args : bad) {
    ZqtoolRun r = RunZqtoolCommand(args);
    EXPECT_EQ(r.Status, 2) << args;
    // A refused command must leave Out empty, so a reader of the results never takes usage text
    // for a game line.
    EXPECT_EQ(r.Out, "") << args;
  }
}

}  // namespace
