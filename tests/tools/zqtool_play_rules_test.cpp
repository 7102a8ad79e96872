// zqtool play with the claim rules, kongs and bonus tiles on: under every
// built-in preset the games keep their invariants, kongs are made, and
// flowers and seasons are set aside exactly where the preset plays the
// 144-tile set.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_zqtool.h"

namespace {

// The kongs and bonus columns of the CSV, summed over its games.
bool ReadCsvTotals(const std::string& path, int* kongs, int* bonus) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || line != "game,hands,draws,score0,score1,score2,score3,kongs,bonus") return false;
  *kongs = *bonus = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream row(line);
    for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
    if (fields.size() != 9) return false;
    *kongs += std::stoi(fields[7]);
    *bonus += std::stoi(fields[8]);
  }
  return true;
}

TEST(ZqtoolPlayRules, EveryPresetPlaysWithKongsAndItsBonusTiles) {
  char tmpl[] = "/tmp/zqplay-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  // Presets 0, 2 and 7 play with flowers and seasons.
  const bool extended[8] = {true, false, true, false, false, false, false, true};
  for (int preset = 0; preset < 8; ++preset) {
    SCOPED_TRACE("preset " + std::to_string(preset));
    const std::string csv = dir + "/p" + std::to_string(preset) + ".csv";
    ASSERT_EQ(RunZqtoolCommand("play --games 3 --seed 1 --preset " + std::to_string(preset) + " --csv " + csv).Status, 0);
    int kongs = 0, bonus = 0;
    ASSERT_TRUE(ReadCsvTotals(csv, &kongs, &bonus));
    EXPECT_GT(kongs, 0);
    if (extended[preset]) EXPECT_GT(bonus, 0);
    else EXPECT_EQ(bonus, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
