// A dialog opened by a hardware button while the hand's results are hidden
// under the table: once it closes, the results bar is back, so the Hide
// button brings the results again and the game goes on.
#include <string>

#include "dialogs/points_dialog.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "platform/dialog.h"
#include "platform/menubar.h"
#include "platform/message.h"
#include "platform/screen.h"
#include "shell/hardware_buttons.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

namespace {

class DialogOverResultsTest : public ShellTest {
 protected:
  // A tap on the Hide button of the bar in view; false when that bar has none.
  static bool TapHide() {
    Rect r;
    if (!GetMenuBarButtonRect(VisibleMenuBar(Shell.MainWindow), BarButtonHide, &r)) return false;
    InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    return true;
  }
};

TEST_F(DialogOverResultsTest, TheResultsBarComesBackWhenTheDialogCloses) {
  struct Case {
    const char* Name;
    int Action;                 // the hardware button's action
    WindowHandle* DialogWindow; // where the shell keeps the dialog it opens
  };
  const Case cases[] = {
      {"statistics", ActionStatistics, &Shell.StatisticsDialogWindow},
      {"rules", ActionRules, &Shell.RulesDialogWindow},
      {"preferences", ActionPreferences, &Shell.PreferencesSheetWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Start();
    Settings.AppButtons[1] = c.Action;
    ReRegisterHardwareButtons();
    // Auto-play plays the first hand to its results.
    Run("command 111\nkey Enter # the new-game dialog\ncommand " + std::to_string(CmdAutoPlay) + "\n");
    enum Stage { Waiting, Hidden, Pressed, Closed, Shown, Done };
    Stage stage = Waiting;
    WindowHandle points = kNoWindow;
    WindowHandle barAfter = kNoWindow;
    bool shownAgain = false;
    int taps = 0;
    NestedIdle = [&] {
      switch (stage) {
        case Waiting:
          if (!IsPointsDialogOpen() || Shell.PointsDialogWindow == kNoWindow ||
              !IsWindowVisible(Shell.PointsDialogWindow))
            return false;
          points = Shell.PointsDialogWindow;
          StopPointsAutoPlayTimer(points);
          // The player hides the results.
          EXPECT_TRUE(TapHide());
          stage = Hidden;
          return true;
        case Hidden:
          EXPECT_FALSE(IsWindowVisible(points));
          InputHardwareButton(1, true);
          InputHardwareButton(1, false);
          stage = Pressed;
          return true;
        case Pressed:
          // Within the dialog's own loop: the title strip's OK closes it (a few taps at most).
          if (*c.DialogWindow != kNoWindow && taps < 5) {
            ++taps;
            InputTap(229, 5);
            return true;
          }
          EXPECT_GT(taps, 0) << "the button opened nothing";
          EXPECT_EQ(*c.DialogWindow, kNoWindow) << "the strip's OK does not close the dialog";
          stage = Closed;
          [[fallthrough]];
        case Closed:
          barAfter = VisibleMenuBar(Shell.MainWindow);
          stage = Shown;
          if (TapHide()) return true;
          [[fallthrough]];
        case Shown:
          shownAgain = IsWindowAlive(points) && IsWindowVisible(points);
          // The results are closed: the next hand is dealt.
          if (IsWindowAlive(points)) PostWindowMessage(points, MsgCommand, IDOK, 0);
          stage = Done;
          return true;
        case Done:
          return false;
      }
      return false;
    };
    for (int i = 0; i < 200 && stage != Done; ++i) Run("wait 2000\n");
    NestedIdle = nullptr;
    ASSERT_EQ(stage, Done);
    EXPECT_EQ(barAfter, Shell.Bars[BarResults]);
    EXPECT_TRUE(shownAgain) << "the Hide button does not bring the results back";
    End();
  }
}

}  // namespace
