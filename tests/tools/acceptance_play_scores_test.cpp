// zqtool play --save-dir, then zqtool scores: the tables the played games
// leave behind keep their order, and every player of a game has his own
// entry and statistics record.
#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/run_zqtool.h"

namespace {

TEST(AcceptancePlayScores, PlayedGamesLeaveOrderedTablesWithEveryPlayer) {
  char tmpl[] = "/tmp/zqplayscores-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string root = tmpl;
  const char* before = getenv("ZANQUIL_ROOT");
  const std::string saved = before ? before : "";
  setenv("ZANQUIL_ROOT", root.c_str(), 1);  // never the user's home
  const ZqtoolRun played = RunZqtoolCommand("play --games 3 --seed 7 --save-dir '" + root + "'");
  const ZqtoolRun listed = RunZqtoolCommand("scores --preset 3");
  if (before) setenv("ZANQUIL_ROOT", saved.c_str(), 1);
  else unsetenv("ZANQUIL_ROOT");
  ASSERT_EQ(played.Status, 0) << played.Out;
  ASSERT_EQ(listed.Status, 0) << listed.Out;
  const std::string& scores = listed.Out;

  // "  K. SCORE NAME [AI] hands H game G" lines of the game table.
  std::istringstream lines(scores);
  std::string line;
  bool inGameTable = false, inStats = false;
  long previous = -1;
  int entries = 0, statsRecords = 0;
  std::set<std::string> names;
  const std::regex gameEntry(R"(\s+\d+\. (-?\d+) (.*) hands \d+ game \d+)");
  while (std::getline(lines, line)) {
    if (line.rfind("game table", 0) == 0) inGameTable = true;
    if (line.rfind("statistics", 0) == 0) {
      inGameTable = false;
      inStats = true;
    }
    std::smatch m;
    if (inGameTable && std::regex_match(line, m, gameEntry)) {
      const long score = std::stol(m[1]);
      if (previous >= 0) {
        EXPECT_LE(score, previous) << line;
      }
      previous = score;
      names.insert(m[2]);
      ++entries;
    }
    if (inStats && line.find(": games 3 ") != std::string::npos) ++statsRecords;
  }
  EXPECT_EQ(entries, 12) << scores;  // four players in each of three games
  EXPECT_EQ(names.size(), 4u) << scores;
  EXPECT_EQ(statsRecords, 4) << scores;
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
