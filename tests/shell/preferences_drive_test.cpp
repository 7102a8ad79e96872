// The preferences sheet driven by zqtool drive as a player drives it: what it
// wrote read back with zqtool settings and zqtool presets, and the table
// after the sheet.
#include <fstream>
#include <string>

#include "engine/seam_shell.h"
#include "platform/window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/run_zqtool.h"
#include "tests/support/temp_root.h"
#include "view/action_buttons.h"

namespace {

class PreferencesDriveTest : public TempRootTest {
 protected:
  std::string Script(const std::string& text) {
    const std::string path = Root + "/script.txt";
    std::ofstream(path) << text;
    return path;
  }
  // A line of `zqtool settings` (ZANQUIL_ROOT is the test's root).
  static std::string Line(const std::string& out, const std::string& name) {
    const size_t at = out.find("\n" + name + ": ");
    if (at == std::string::npos) return "";
    const size_t end = out.find('\n', at + 1);
    return out.substr(at + 1, end - at - 1);
  }
};

// The rules list opens at (110, 38) with "Custom rules" at (60, 185); the
// Preset button at (211, 38) opens the popup whose "Save as new preset" lies
// at (100, 41). The fade and rotation delays lie at (180, 186) and (180,
// 228); the players tab at (60, 284) and the first name at (90, 60). Enter
// confirms the name dialog and then the sheet.
TEST_F(PreferencesDriveTest, WhatTheSheetSetsIsWhatIsStored) {
  const std::string path = Script(
      "command 106\n"
      "tap 110 38\ntap 60 185\n"
      "tap 211 38\ntap 100 41\ntype Drive table\nkey Enter\n"
      "tap 180 186\nkey Home\ntype 1\n"
      "tap 180 228\ntype 5\n"
      "tap 60 284\ntap 90 60\ntype z\n"
      "key Enter\nstate\nquit\n");
  ZqtoolRun r = RunZqtoolCommand("drive --root " + Root + " --seed 5 " + path);
  ASSERT_EQ(r.Status, 0);
  EXPECT_NE(r.Out.find("dialog=0"), std::string::npos) << r.Out;  // the sheet is closed

  ZqtoolRun settings = RunZqtoolCommand("settings");
  ASSERT_EQ(settings.Status, 0);
  EXPECT_EQ(Line(settings.Out, "FadeDelay"), "FadeDelay: 150");
  EXPECT_EQ(Line(settings.Out, "RotateDelay"), "RotateDelay: 55");
  EXPECT_EQ(Line(settings.Out, "DelayTime"), "DelayTime: 5000");
  EXPECT_EQ(Line(settings.Out, "RulePreset"), "RulePreset: 8");
  const std::string name = Line(settings.Out, "Player0Name");
  EXPECT_EQ(name.back(), 'z') << name;

  ZqtoolRun presets = RunZqtoolCommand("presets");
  ASSERT_EQ(presets.Status, 0);
  EXPECT_NE(presets.Out.find("preset 8: Drive table\n"), std::string::npos) << presets.Out;
  EXPECT_EQ(presets.Out.find("preset 9:"), std::string::npos);
}

// Cancel on the menu bar (60, 308) writes nothing of what was typed.
TEST_F(PreferencesDriveTest, CancelStoresNothing) {
  const std::string path = Script("command 106\ntap 180 186\nkey Home\ntype 1\ntap 60 308\nstate\nquit\n");
  ZqtoolRun r = RunZqtoolCommand("drive --root " + Root + " --seed 5 " + path);
  ASSERT_EQ(r.Status, 0);
  ZqtoolRun settings = RunZqtoolCommand("settings");
  EXPECT_EQ(Line(settings.Out, "FadeDelay"), "FadeDelay: 50");
}

}  // namespace

// --- the table after the sheet -----------------------------------------------------------------


namespace {

class PreferencesTableTest : public ShellTest {};

// The discards check box lies at (15, 127); Enter confirms the sheet.
TEST_F(PreferencesTableTest, TheDiscardsButtonFollowsTheSettingAfterTheSheet) {
  Start();
  WindowHandle button = ActionButtonWindow(CmdDiscardsButton);
  ASSERT_NE(button, kNoWindow);
  ASSERT_EQ(Settings.ShowDiscarded, 1);
  Run("command 106\ntap 15 127\nkey Enter\n");
  EXPECT_EQ(Settings.ShowDiscarded, 0);
  EXPECT_FALSE(IsWindowShown(button));
  Run("command 106\ntap 15 127\nkey Enter\n");
  EXPECT_EQ(Settings.ShowDiscarded, 1);
  EXPECT_TRUE(IsWindowShown(button));
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_EQ(Shell.PreferencesSheetWindow, kNoWindow);
  EXPECT_EQ(Shell.CurrentDialog, Shell.MainWindow);
}

}  // namespace
