// zqtool play --save-dir, then zqtool scores: the tables the played games
// leave behind keep their order, and every player of a game has his own
// entry and statistics record.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

int RunTool(const std::string& root, const std::string& args, std::string* out) {
  const std::string cmd =
      "ZANQUIL_ROOT='" + root + "' " + std::string(ZQ_BIN_DIR) + "/zqtool " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AcceptancePlayScores, PlayedGamesLeaveOrderedTablesWithEveryPlayer) {
  char tmpl[] = "/tmp/zqplayscores-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string root = tmpl;
  std::string played, scores;
  ASSERT_EQ(RunTool(root, "play --games 3 --seed 7 --save-dir '" + root + "'", &played), 0) << played;
  ASSERT_EQ(RunTool(root, "scores --preset 3", &scores), 0) << scores;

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
