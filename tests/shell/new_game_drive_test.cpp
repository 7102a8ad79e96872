// A new game started through the new-game dialog by zqtool drive: the preset
// chosen in the dialog is the one the game plays under and the one stored.
#include <fstream>
#include <string>

#include "tests/support/run_zqtool.h"
#include "tests/support/temp_root.h"

namespace {

class NewGameDriveTest : public TempRootTest {
 protected:
  std::string Script(const std::string& text) {
    const std::string path = Root + "/script.txt";
    std::ofstream(path) << text;
    return path;
  }
};

// The dialog's preset list opens at (120, 133); its last entry, built-in
// preset 7 (fan counting: no starting points, flowers and seasons), lies at
// (60, 266); the bar's OK at (18, 308).
TEST_F(NewGameDriveTest, TheChosenPresetIsPlayedAndStored) {
  const std::string path = Script(
      "command 111\nstate\ntap 120 133\ntap 60 266\ntap 18 308\nuntil-human-turn\nstate\nquit\n");
  ZqtoolRun r = RunZqtoolCommand("drive --root " + Root + "/tree --seed 5 " + path);
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Out.find("state: game=0 hand=0 round=East deal=0 tilesleft=0 turn=0 human= drawn=- "
                       "scores=0,0,0,0 dialog=76"),
            std::string::npos)
      << r.Out;
  // Preset 7 starts every player at 0 points.
  const size_t after = r.Out.find("state: game=1 hand=1 round=East deal=1");
  ASSERT_NE(after, std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("scores=0,0,0,0 dialog=0", after), std::string::npos) << r.Out;
  const std::string hive = HostFileText("tree/.registry/HKCU.txt");
  EXPECT_NE(hive.find("value \"RulePreset\" dword 7"), std::string::npos);
  EXPECT_NE(hive.find("value \"PayToWinnerOnly\" dword 2"), std::string::npos);
}

TEST_F(NewGameDriveTest, CancelStartsNoGame) {
  const std::string path = Script("command 111\ntap 120 133\ntap 60 266\ntap 60 308\nwait 2000\nstate\nquit\n");
  ZqtoolRun r = RunZqtoolCommand("drive --root " + Root + "/tree --seed 5 " + path);
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Out.find("state: game=0 hand=0"), std::string::npos) << r.Out;
  EXPECT_EQ(HostFileText("tree/.registry/HKCU.txt").find("value \"RulePreset\" dword 7"), std::string::npos);
}

}  // namespace
