// A whole game under auto-play through zqtool drive: after each hand the
// points dialog shows the results and closes by itself, and the game goes on.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_zqtool.h"
#include "tests/support/temp_root.h"

namespace {

class PointsDriveTest : public TempRootTest {};

TEST_F(PointsDriveTest, AutoPlayShowsThePointsAfterEachHandAndGoesOn) {
  std::string script = "command 111\nkey Enter # the new-game dialog\ncommand 126\n";
  for (int i = 0; i < 3000; ++i) script += "wait 5000\nstate\n";
  const std::string path = Root + "/script.txt";
  std::ofstream(path) << script;
  ZqtoolRun r = RunZqtoolCommand("drive --root " + Root + "/tree --seed 11 " + path);
  EXPECT_EQ(r.Status, 0);
  // Walk the state lines: every run of "dialog=205" ends within 25 s (five
  // lines), and the next hands are dealt.
  std::istringstream lines(r.Out);
  std::string line;
  int shown = 0, run = 0, longestRun = 0, lastHand = 0, handsAfterDialog = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("state: ", 0) != 0) continue;
    // The hand's self-closing notices may stand between the points and the deal.
    if (line.find("dialog=202") != std::string::npos) continue;
    const size_t h = line.find(" hand=");
    const int hand = h == std::string::npos ? 0 : std::stoi(line.substr(h + 6));
    if (line.find("dialog=205") != std::string::npos) {
      if (run == 0) ++shown;
      longestRun = std::max(longestRun, ++run);
    } else {
      if (run > 0 && hand > lastHand) ++handsAfterDialog;
      run = 0;
    }
    lastHand = std::max(lastHand, hand);
  }
  EXPECT_GE(shown, 4) << r.Out.substr(0, 2000);
  EXPECT_LE(longestRun, 5);  // closed by itself within 25 s, every time
  EXPECT_GE(handsAfterDialog, 3);
  EXPECT_GE(lastHand, 10) << "the game stopped going on";
}

}  // namespace
