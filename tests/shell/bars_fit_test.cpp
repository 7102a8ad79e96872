// Every menu bar of the running program shows all its buttons whole on the
// screen, the main bar's Pause button too: a button past the screen's edge
// cannot be tapped.
#include <gtest/gtest.h>

#include "platform/menubar.h"
#include "platform/screen.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

namespace {

class BarsFitTest : public ShellTest {};

TEST_F(BarsFitTest, EveryButtonOfEveryBarIsWholeOnTheScreen) {
  Start();
  Run("wait 3000\n");
  for (int bar = 0; bar < kMenuBarCount; ++bar) {
    const WindowHandle w = Shell.Bars[bar];
    ASSERT_NE(w, kNoWindow) << "bar " << bar;
    const int count = MenuBarButtonCount(w);
    ASSERT_GT(count, 0) << "bar " << bar;
    for (int i = 0; i < count; ++i) {
      Rect r;
      ASSERT_TRUE(GetMenuBarButtonRect(w, GetMenuBarButtonId(w, i), &r)) << "bar " << bar << " button " << i;
      EXPECT_GE(r.Left, 0) << "bar " << bar << " button " << i;
      EXPECT_LE(r.Right, kScreenWidth) << "bar " << bar << " button " << i;
      // An image of 16 pixels and its frame, or a caption with room.
      EXPECT_GE(RectWidth(r), 20) << "bar " << bar << " button " << i;
    }
  }
  EXPECT_EQ(End(), 0);
}

}  // namespace
