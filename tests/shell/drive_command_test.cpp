// zqtool drive as a command: its script errors, its state line and its exit
// status, which checks outside the tests rely on.
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/run_zqtool.h"
#include "tests/support/temp_root.h"

namespace {

// Runs zqtool drive as a child command on small scripts and judges it by exit status, output and
// error text. Each test writes its script into the temporary root, starts the command on that path
// and checks the result. The tests share no game state, so a repeatable game comes from the seed
// passed on the command line.
class DriveCommandTest : public TempRootTest {
 protected:
  std::string Script(const std::string& text) {
    const std::string path = Root + "/script.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command reads it.
    std::ofstream(path) << text;
    return path;
  }
};

}  // namespace

TEST_F(DriveCommandTest, ABadLineStopsWithItsFileAndLine) {
  struct Case {
    const char* Text;
    const char* Message;
  };
  // Comment and blank lines count: the tap on the third line is reported as :3:. Coordinates start
  // at 0, so x 240 and y 320 are already outside.
  const Case cases[] = {
      {"state\nfly 1 2\n", ":2: unknown command 'fly'"},
      {"# comment\n\ntap 240 10\n", ":3: the point lies off the 240x320 screen"},
      {"tap 10\n", ":1: tap takes 2 numbers"},
      {"hover 100 320\n", ":1: the point lies off the 240x320 screen"},
      {"hover 100\n", ":1: hover takes 2 numbers"},
      {"key Space\n", ":1: unknown key 'Space'"},
      {"wait -5\n", ":1: '-5' is not a number"},
      {"shot out.bmp\n", ":1: a shot is written to a .png file"},
      {"command 0\n", ":1: a command id is 1 to 65535"},
  };
  for (const Case& c : cases) {
    const std::string path = Script(c.Text);
    ZqtoolRun r = RunZqtoolCommand("drive --root " + Root + "/tree " + path, true);
    EXPECT_EQ(r.Status, 2) << c.Text;
    EXPECT_NE(r.Err.find(path + c.Message), std::string::npos) << r.Err;
    // The first case has a valid state line before the bad one, so empty output shows that nothing
    // ran before the script was refused.
    EXPECT_TRUE(r.Out.empty());
  }
}

TEST_F(DriveCommandTest, StateLinesHaveTheirFormatAndTheSameSeedPlaysTheSameGame) {
  const std::string path = Script("state\ncommand 111\nkey Enter # the new-game dialog\nuntil-human-turn\nstate # after the deal\nquit\n");
  ZqtoolRun a = RunZqtoolCommand("drive --seed 42 " + path);
  ZqtoolRun b = RunZqtoolCommand("drive --seed 42 " + path);
  EXPECT_EQ(a.Status, 0);
  EXPECT_EQ(a.Out, b.Out);
  const std::regex line(
      "state: game=[01] hand=\\d+ round=(East|South|West|North) deal=\\d+ tilesleft=-?\\d+ turn=[0-3] "
      "human=([A-Z][0-9A-Z])* drawn=([A-Z][0-9A-Z]|-) scores=-?\\d+,-?\\d+,-?\\d+,-?\\d+ dialog=\\d+ paused=[01]");
  std::string rest = a.Out;
  int lines = 0;
  // Each pass checks and removes one line; text without a final newline would not be counted.
  for (size_t nl; (nl = rest.find('\n')) != std::string::npos; rest.erase(0, nl + 1), ++lines)
    EXPECT_TRUE(std::regex_match(rest.substr(0, nl), line)) << rest.substr(0, nl);
  EXPECT_EQ(lines, 2);
  EXPECT_NE(a.Out.find("state: game=1 hand=1 round=East deal=1"), std::string::npos) << a.Out;
}

TEST_F(DriveCommandTest, AGivenRootIsKeptWithTheAutosave) {
  const std::string path = Script("command 111\nkey Enter # the new-game dialog\nuntil-human-turn\nquit\n");
  ZqtoolRun r = RunZqtoolCommand("drive --root " + Root + "/tree --seed 3 " + path);
  EXPECT_EQ(r.Status, 0);
  EXPECT_TRUE(HostExists("tree/Program Files/Zanquil/ZQAUTOBACK.BAK"));
}
