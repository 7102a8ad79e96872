// The menus: the rule-dependent items of the Game and Options menus keep
// their order and separators for every combination of the settings, and
// the menu-state queries read the live check marks.
#include <string>

#include "engine/settings_record.h"
#include "platform/menu.h"
#include "shell/menus.h"
#include "storage/seam_shell.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The items of a menu as ids, "-" for a separator.
std::string Layout(MenuHandle menu) {
  std::string out;
  const int n = MenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    const uint32_t id = MenuItemId(menu, i);
    out += (i ? " " : "") + (id == 0xFFFFFFFFu ? std::string("-") : std::to_string(id));
  }
  return out;
}

class MenusTest : public ShellTest {};

}  // namespace

TEST_F(MenusTest, TheGameMenuKeepsItsGroupAndSeparatorsForEverySetting) {
  struct Case {
    int Undo, Restart, Hints, Ready;
    const char* Game;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "111 113 - 116"},
      {1, 0, 0, 0, "111 113 - 114 - 116"},
      {0, 0, 1, 0, "111 113 - 127 - 116"},
      {1, 0, 1, 0, "111 113 - 114 127 - 116"},
      {0, 1, 0, 0, "111 113 - 118 115 - 116"},
      {1, 1, 1, 0, "111 113 - 114 118 115 127 - 116"},
      {0, 0, 0, 1, "111 113 - 116 - 117"},
      {1, 0, 0, 2, "111 113 - 114 - 116 - 117"},
      {1, 1, 1, 1, "111 113 - 114 118 115 127 - 116 - 117"},
  };
  Start();
  // Every change goes through the same update, from any earlier state.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      Settings.AllowUndo = c.Undo;
      Settings.AllowRestart = c.Restart;
      Settings.AllowHints = c.Hints;
      Settings.Rules.ReadyHand = c.Ready;
      UpdateRuleMenuItems();
      EXPECT_EQ(Layout(Shell.GameMenu), c.Game)
          << "undo " << c.Undo << " restart " << c.Restart << " hints " << c.Hints << " ready " << c.Ready;
    }
  }
}

TEST_F(MenusTest, DiscardsOverOpponentsStandsBetweenTwoSeparators) {
  Start();
  Settings.ShowDiscarded = 1;
  UpdateRuleMenuItems();
  EXPECT_EQ(Layout(Shell.OptionsMenu), "121 122 162 123 - 163 164 169 - 128 - 124 - 126");
  Settings.ShowDiscarded = 2;
  UpdateRuleMenuItems();
  EXPECT_EQ(Layout(Shell.OptionsMenu), "121 122 162 123 - 163 164 169 - 124 - 126");
  UpdateRuleMenuItems();
  EXPECT_EQ(Layout(Shell.OptionsMenu), "121 122 162 123 - 163 164 169 - 124 - 126");
}

TEST_F(MenusTest, PresenceAndChecksAreReadFromTheMenus) {
  Start();
  Settings.Rules.ReadyHand = 0;
  UpdateRuleMenuItems();
  EXPECT_EQ(IsMenuItemPresent(CmdReady), 0);
  SetMenuItemChecked(CmdReady, 1);
  EXPECT_EQ(IsMenuItemChecked(CmdReady), 0);  // an absent item is never checked
  EXPECT_EQ(IsMenuItemPresent(CmdEndGame), 1);  // greyed but present
  EXPECT_EQ(IsMenuItemEnabled(CmdEndGame), 0);
  Run("command 124\n");
  const int sound = IsMenuItemChecked(CmdSound);
  Run("command 124\n");
  EXPECT_NE(IsMenuItemChecked(CmdSound), sound);
}

TEST_F(MenusTest, OkAndCancelWithNoDialogChangeNothing) {
  Start();
  NewGameToHumanTurn();
  const std::string before = DriveStateLine();
  const WindowHandle bar = VisibleMenuBar(Shell.MainWindow);
  Run("command 40078\ncommand 40031\n");
  EXPECT_EQ(DriveStateLine(), before);
  EXPECT_TRUE(IsWindowAlive(Shell.MainWindow));
  EXPECT_EQ(Shell.CurrentDialog, Shell.MainWindow);
  EXPECT_EQ(VisibleMenuBar(Shell.MainWindow), bar);
}
