// Press and hold on the compass: the bubble of what was held shows while the
// pen is down and goes with the pen-up; a hold on what describes nothing (the
// strip that drags the compass) shows none, whatever was tapped before.
#include <optional>
#include <string>

#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "shell/input.h"
#include "tests/shell/shell_fixture.h"
#include "view/compass.h"
#include "view/hold_bubbles.h"
#include "view/view_state.h"

namespace {

class CompassHoldTest : public ShellTest {};

TEST_F(CompassHoldTest, TheBubbleGoesWithThePenUpAndTheStripShowsNone) {
  enum Place { TopSeat, Centre, Strip };
  struct Case {
    const char* Name;
    std::optional<Place> TappedBefore;
    Place Held;
    bool Bubble;
  };
  for (const Case& c : {Case{"the top seat's disc", std::nullopt, TopSeat, true},
                        Case{"the centre", std::nullopt, Centre, true},
                        Case{"the strip after a tap on a disc", TopSeat, Strip, false},
                        Case{"the strip after a tap on the centre", Centre, Strip, false}}) {
    SCOPED_TRACE(c.Name);
    Start();
    NewGameToHumanTurn();
    if (!IsCompassShown()) Run("command " + std::to_string(CmdCompass) + "\n");
    const WindowHandle compass = GetCompassWindowHandle();
    ASSERT_NE(compass, kNoWindow);
    ASSERT_TRUE(IsWindowVisible(compass));
    // The discs stand round the middle of the client area, below the strip.
    const Rect client = GetClientRect(compass);
    const int centreX = RectWidth(client) / 2, centreY = (client.Bottom - client.Top + 19) / 2;
    auto screenPoint = [&](Place p) {
      const int y = p == TopSeat ? centreY - 40 : p == Centre ? centreY : 8;
      return ClientToScreen(compass, Point{centreX, y});
    };
    if (c.TappedBefore) {
      const Point t = screenPoint(*c.TappedBefore);
      Run("tap " + std::to_string(t.X) + " " + std::to_string(t.Y) + "\n");
    }

    // The pen goes down and the hold's time passes; once a bubble shows, the
    // pen goes up, and the next idle moment must find the bubble gone.
    const Point at = screenPoint(c.Held);
    bool shown = false;
    bool lifted = false;
    bool stuck = false;
    NestedIdle = [&] {
      if (!IsHoldBubbleShown()) return false;
      if (!lifted) {
        shown = View.HoldHelpText[0] != 0;
        lifted = true;
        InputPenUp(at.X, at.Y);
        return true;
      }
      // Still up after the pen-up: it would wait for ever.
      stuck = true;
      View.HoldHelpText[0] = 0;
      return true;
    };
    InputPenDown(at.X, at.Y);
    Run("wait 2000\n");
    NestedIdle = nullptr;
    if (!lifted) {
      InputPenUp(at.X, at.Y);
      Run("wait 10\n");
    }
    EXPECT_EQ(shown, c.Bubble);
    EXPECT_FALSE(stuck) << "the bubble stays after the pen-up";
    EXPECT_EQ(IsHoldBubbleShown(), 0);
    EXPECT_EQ(View.HoldHelpText[0], 0);
    End();
  }
}

}  // namespace
