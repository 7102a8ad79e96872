// A dialog opened by a hardware button while the hand's results are hidden
// under the table: once it closes, the results bar is back, so the Hide
// button brings the results again and the game goes on. And hidden results
// are still a wait for the player's input, for zqtool drive too.
#include <functional>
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
#include "engine/seam_view.h"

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
  // The hand's results in view, with their self-closing timer stopped; 0
  // while they are not there.
  static WindowHandle ResultsInView() {
    const WindowHandle points = Shell.PointsDialogWindow;
    if (!IsPointsDialogOpen() || points == kNoWindow || !IsWindowVisible(points)) return kNoWindow;
    StopPointsAutoPlayTimer(points);
    return points;
  }
  // The results closed: the next hand is dealt, and the hook is done.
  static bool CloseResults(WindowHandle points, bool* done) {
    if (IsWindowAlive(points)) PostWindowMessage(points, MsgCommand, IDOK, 0);
    *done = true;
    return true;
  }
  // Auto-play from a new game, the hook acting in the program's nested loops
  // until it says it is done.
  void AutoPlayWithHook(std::function<bool()> hook, const bool& done) {
    Run("command 111\nkey Enter # the new-game dialog\ncommand " + std::to_string(CmdAutoPlay) + "\n");
    NestedIdle = std::move(hook);
    for (int i = 0; i < 200 && !done; ++i) Run("wait 2000\n");
    NestedIdle = nullptr;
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
    enum Stage { Waiting, Hidden, Pressed, Closed, Shown, Done };
    Stage stage = Waiting;
    bool done = false;
    WindowHandle points = kNoWindow;
    WindowHandle barAfter = kNoWindow;
    bool shownAgain = false;
    int taps = 0;
    AutoPlayWithHook([&] {
      switch (stage) {
        case Waiting:
          points = ResultsInView();
          if (points == kNoWindow) return false;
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
          stage = Done;
          return CloseResults(points, &done);
        case Done:
          return false;
      }
      return false;
    }, done);
    ASSERT_EQ(stage, Done);
    EXPECT_EQ(barAfter, Shell.Bars[BarResults]);
    EXPECT_TRUE(shownAgain) << "the Hide button does not bring the results back";
    End();
  }
}

// The results hidden under the table (with the compass over it or not)
// still wait for the player: a script that runs out there is a wait for
// input that never comes, as it is with the results in view, so the drive
// gives up instead of running on for ever.
TEST_F(DialogOverResultsTest, HiddenResultsStillWaitForInput) {
  Start();
  enum Stage { Waiting, Hidden, Compass, Done };
  Stage stage = Waiting;
  bool done = false;
  WindowHandle points = kNoWindow;
  bool inView = false, hidden = false, underCompass = false;
  AutoPlayWithHook([&] {
    switch (stage) {
      case Waiting:
        points = ResultsInView();
        if (points == kNoWindow) return false;
        inView = DriveNestedLoopWaitsForInput();
        EXPECT_TRUE(TapHide());
        stage = Hidden;
        return true;
      case Hidden:
        EXPECT_FALSE(IsWindowVisible(points));
        hidden = DriveNestedLoopWaitsForInput();
        PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(CmdCompassFromResults, 0), 0);
        stage = Compass;
        return true;
      case Compass:
        EXPECT_TRUE(IsCompassShown());
        underCompass = DriveNestedLoopWaitsForInput();
        stage = Done;
        return CloseResults(points, &done);
      case Done:
        return false;
    }
    return false;
  }, done);
  ASSERT_EQ(stage, Done);
  EXPECT_TRUE(inView);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(underCompass);
  Run("wait 2000\n");
  EXPECT_FALSE(DriveNestedLoopWaitsForInput());  // back at the table with the next hand
  End();
}

}  // namespace
