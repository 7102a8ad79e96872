// The press-and-hold bubbles: shown while the pen is held, gone with the
// pen-up, and not shown when the pen moved or the compass takes the table.
#include <gtest/gtest.h>

#include "platform/timer.h"
#include "tests/view/view_fixture.h"
#include "view/compass.h"
#include "view/hold_bubbles.h"

namespace {

uint32_t SeenPixel = 0;
int SeenShown = 0;

// The pen goes up 100 ms into the hold: what the screen showed meanwhile is kept.
void PenUpLater(WindowHandle window, uint32_t id, uint32_t) {
  KillWindowTimer(window, id);
  ComposeScreen();
  SeenPixel = SurfacePixel(GetScreenSurface(), 138, kTopStripHeight + 138);
  SeenShown = IsHoldBubbleShown();
  View.HoldHelpText[0] = 0;
}

struct HoldBubble : ViewTest {
  void Hold(int x, int y, int nowX, int nowY) {
    TextCopy(View.HoldHelpText, u"A short help text");
    View.PenDownPoint = Point{x, y};
    View.PenPoint = Point{nowX, nowY};
    SeenPixel = 0;
    SeenShown = 0;
    ASSERT_TRUE(SetWindowTimer(Main, 77, 100, PenUpLater));
    ShowHoldBubble(Main);
    KillWindowTimer(Main, 77);
  }
};

TEST_F(HoldBubble, ShownUntilThePenGoesUpThenTheTableIsBack) {
  Settle();
  const uint32_t table = SurfacePixel(GetScreenSurface(), 138, kTopStripHeight + 138);
  Hold(150, 150, 151, 149);
  EXPECT_EQ(SeenShown, 1);
  EXPECT_EQ(SeenPixel, ColourToPixel(GetSystemColour(SysInfoBackground)));
  EXPECT_EQ(IsHoldBubbleShown(), 0);
  Settle();
  EXPECT_EQ(SurfacePixel(GetScreenSurface(), 138, kTopStripHeight + 138), table);
}

TEST_F(HoldBubble, NotShownWhenThePenMovedOrTheCompassIsOpen) {
  struct Case {
    int NowX, NowY;
    bool Compass;
  };
  for (const Case& c : {Case{157, 150, false}, Case{150, 143, false}, Case{150, 150, true}}) {
    if (c.Compass) ShowCompassWindow();
    TextCopy(View.HoldHelpText, u"A short help text");
    View.PenDownPoint = Point{150, 150};
    View.PenPoint = Point{c.NowX, c.NowY};
    ShowHoldBubble(Main);  // returns at once: nothing to wait for
    EXPECT_EQ(TextView(View.HoldHelpText), u"A short help text");
    HideCompassWindow();
  }
}

TEST_F(HoldBubble, CompassPenDragsTheWindow) {
  ShowCompassWindow();
  ASSERT_NE(View.CompassWindow, kNoWindow);
  SendWindowMessage(View.CompassWindow, MsgPenDown, PenTouching, MakePointParam(30, 10));
  SendWindowMessage(View.CompassWindow, MsgPenMove, PenTouching, MakePointParam(40, 12));
  SendWindowMessage(View.CompassWindow, MsgPenUp, 0, MakePointParam(40, 12));
  EXPECT_EQ(ViewFakes.DragCalls, 3);
}

}  // namespace
