// The program's message box keeps Enter and Escape while it is up, and stays
// in front, whatever the player tapped meanwhile.
#include <string>

#include "dialogs/box_art.h"
#include "dialogs/message_box.h"
#include "engine/seam_dialogs.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/screen.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/shell/shell_fixture.h"
#include "view/action_buttons.h"
#include "engine/seam_view.h"
#include "view/view_state.h"

namespace {

struct BoxCheck {
  bool Tapped = false;
  bool ActiveAfterTap = false;  // the box was still the active window
  bool FrontAfterTap = false;   // and the window seen at its centre
  bool KeyPressed = false;
  bool Stuck = false;
};

class BoxKeysTest : public ShellTest {
 protected:
  // Shows a modal notice; inside its loop `tap` is tapped once (a menu it
  // opens is closed with Escape, as the player would), then `key` pressed
  // once the box takes it.
  BoxCheck TapThenKey(Point tap, uint32_t key) {
    BoxCheck c;
    int idleAfterKey = 0;
    NestedIdle = [&] {
      if (!IsMessageBoxOpen() || MessageBox.Window == kNoWindow || MessageBox.Ended) return false;
      if (!c.Tapped) {
        c.Tapped = true;
        InputTap(tap.X, tap.Y);
        return true;
      }
      if (TrackedPopupWindow() != kNoWindow) {
        InputKeyPress(KeyEscape);
        return true;
      }
      if (!c.KeyPressed) {
        if (MessageBox.OkGuard || !MessageBox.FirstPaintDone) return false;
        const Rect r = GetWindowScreenRect(MessageBox.Window);
        c.ActiveAfterTap = GetActiveWindow() == MessageBox.Window;
        const WindowHandle seen = WindowAtScreenPoint(Point{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        c.FrontAfterTap = seen != kNoWindow && GetTopLevelWindow(seen) == MessageBox.Window;
        c.KeyPressed = true;
        InputKeyPress(key);
        return true;
      }
      if (++idleAfterKey > 200) {
        // Still up: the test answers it so that the program goes on.
        c.Stuck = true;
        return PostWindowMessage(MessageBox.Window, MsgCommand, MakeParam(kMessageBoxOkButton, 0), 0);
      }
      return false;
    };
    ShowMessageBox(u"North claims a tile for a Pung", u"Claim", MessageBoxModal);
    NestedIdle = nullptr;
    return c;
  }
  // The box was still active and in front after the tap, and the key closed it.
  static void ExpectKeptInFrontAndAnswered(const BoxCheck& c) {
    EXPECT_TRUE(c.KeyPressed);
    EXPECT_TRUE(c.ActiveAfterTap);
    EXPECT_TRUE(c.FrontAfterTap);
    EXPECT_FALSE(c.Stuck);
    EXPECT_FALSE(IsMessageBoxOpen());
  }
};

TEST_F(BoxKeysTest, ANoticeStaysInFrontAndKeepsTheKeysAfterATapOnTheMenuBar) {
  Start();
  NewGameToHumanTurn();
  // The menu bar's compass button (the compass shown and hidden in turn) and
  // the one beside it, and a tap on the table beside the box.
  const Point taps[] = {{211, 310}, {226, 310}, {120, 60}};
  for (const Point& tap : taps) {
    for (uint32_t key : {KeyEnter, KeyEscape, KeyEnter, KeyEscape}) {
      SCOPED_TRACE(std::to_string(tap.X) + "," + std::to_string(tap.Y) + " key " + std::to_string(key));
      ExpectKeptInFrontAndAnswered(TapThenKey(tap, key));
    }
  }
}

}  // namespace

namespace {

TEST_F(BoxKeysTest, TheSeatDrawClosesWhenEnterIsPressedWhileTheWindIsShown) {
  Start();
  NewGameToHumanTurn();
  for (int byKeys : {0, 1})
  for (uint32_t key : {KeyEnter, KeyEscape, KeyAction}) {
    SCOPED_TRACE(std::to_string(byKeys) + " key " + std::to_string(key));
    bool picked = false, pressed = false, stuck = false;
    int enters = 0;
    int idleAfterKey = 0;
    NestedIdle = [&] {
      if (!IsMessageBoxOpen() || MessageBox.Window == kNoWindow || MessageBox.Ended) return false;
      if (!picked) {
        if (!MessageBox.FirstPaintDone) return false;
        if (byKeys) {
          // Enter once arms the pick, once more picks a tile at random.
          if (++enters == 2) picked = true;
          InputKeyPress(KeyEnter);
          return true;
        }
        picked = true;  // the second tile is turned over
        return PostWindowMessage(MessageBox.Window, MsgPenDown, PenTouching,
                                 MakePointParam(MessageBox.SeatTilesX + BoxTileWidth() + 1, MessageBox.SeatTilesY + 1));
      }
      if (!pressed) {
        if (MessageBox.PopupMode == MessageBoxSeatDraw) return false;  // not turned over yet
        pressed = true;
        InputKeyPress(key);
        return true;
      }
      if (++idleAfterKey > 400) {
        stuck = true;
        return PostWindowMessage(MessageBox.Window, MsgCommand, MakeParam(kMessageBoxOkButton, 0), 0);
      }
      return false;
    };
    ShowMessageBox(u"Turn over a tile", u"Seat draw", MessageBoxSeatDraw);
    NestedIdle = nullptr;
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(stuck);
    EXPECT_FALSE(IsMessageBoxOpen());
  }
}

}  // namespace

namespace {

// A notice that comes up while the player holds an action button (a
// computer's kong during his press): the button's press-and-hold timer runs
// out under the box, yet no bubble takes the pen from the box, and when the
// pen is lifted Enter closes the box.
TEST_F(BoxKeysTest, ANoticeThatOpensWhileAnActionButtonIsHeldClosesOnEnter) {
  Start();
  NewGameToHumanTurn();
  const WindowHandle button = ActionButtonWindow(10000);
  ASSERT_NE(button, kNoWindow);
  ASSERT_TRUE(IsWindowVisible(button));
  const Rect r = GetWindowScreenRect(button);
  const Point p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  InputPenDown(p.X, p.Y);
  Run("wait 50\n");  // the button has the pen; its hold timer runs
  int phase = 0, idleAfterKey = 0;
  bool stuck = false;
  NestedIdle = [&] {
    if (!IsMessageBoxOpen() || MessageBox.Window == kNoWindow) return false;
    switch (phase) {
      case 0:  // the hold period passes under the box
        ++phase;
        AdvanceVirtualClock(700);
        return true;
      case 1:
        ++phase;
        InputPenUp(p.X, p.Y);
        return true;
      case 2:
        if (MessageBox.OkGuard) {
          AdvanceVirtualClock(100);
          return true;
        }
        ++phase;
        InputKeyPress(KeyEnter);
        return true;
      default:
        if (++idleAfterKey < 200) {
          AdvanceVirtualClock(10);
          return true;
        }
        // Still up: the test lets go of the bubble and answers the box.
        stuck = true;
        View.HoldHelpText[0] = 0;
        if (!MessageBox.Ended) PostWindowMessage(MessageBox.Window, MsgCommand, MakeParam(kMessageBoxOkButton, 0), 0);
        return true;
    }
  };
  ShowMessageBox(u"West declares a concealed kong.", u"Concealed kong", MessageBoxModal);
  NestedIdle = nullptr;
  EXPECT_EQ(phase, 3);
  EXPECT_FALSE(stuck);
  EXPECT_FALSE(IsMessageBoxOpen());
  EXPECT_EQ(GetPenCapture(), kNoWindow);
}

}  // namespace

namespace {

// While a notice is up, the menu bar's buttons do nothing: no drop-down
// opens over the box, no command (a file dialog, the compass) runs under
// it; once the box is gone the bar works again.
TEST_F(BoxKeysTest, TheMenuBarTakesNoTapsWhileANoticeIsUp) {
  Start();
  NewGameToHumanTurn();
  const int compassShown = IsCompassShown();
  for (int x = 4; x < 240; x += 12) {
    SCOPED_TRACE("bar tap at x " + std::to_string(x));
    bool tapped = false, popup = false, other = false, pressed = false;
    int idle = 0;
    NestedIdle = [&] {
      if (!IsMessageBoxOpen() || MessageBox.Window == kNoWindow || MessageBox.Ended) return false;
      if (!tapped) {
        tapped = true;
        InputTap(x, 310);
        return true;
      }
      if (TrackedPopupWindow() != kNoWindow) {
        popup = true;
        InputKeyPress(KeyEscape);
        return true;
      }
      const WindowHandle front = DriveFrontDialog();
      if (front != kNoWindow && front != MessageBox.Window) {
        other = true;
        return false;  // the drive answers the dialog in front
      }
      if (!pressed) {
        if (MessageBox.OkGuard) return false;
        pressed = true;
        InputKeyPress(KeyEnter);
        return true;
      }
      if (++idle > 200) return PostWindowMessage(MessageBox.Window, MsgCommand, MakeParam(kMessageBoxOkButton, 0), 0);
      return false;
    };
    ShowMessageBox(u"North claims a tile for a Pung", u"Claim", MessageBoxModal);
    NestedIdle = nullptr;
    EXPECT_FALSE(popup);
    EXPECT_FALSE(other);
    EXPECT_FALSE(IsMessageBoxOpen());
    EXPECT_EQ(IsCompassShown(), compassShown);
  }
  // The bar answers again: its compass button shows the compass.
  Run("tap 211 310\nwait 50\n");
  EXPECT_NE(IsCompassShown(), compassShown);
}

}  // namespace

namespace {

// The compass stays up beside a notice; a tap on it (where the box does not
// cover it) gives the activation back to the box, not to the table under
// the box, so the keys still reach the box.
TEST_F(BoxKeysTest, ATapOnTheCompassBesideANoticeLeavesTheBoxTheKeys) {
  Start();
  NewGameToHumanTurn();
  Run("tap 211 310\nwait 50\n");  // the compass button
  ASSERT_NE(IsCompassShown(), 0);
  const Point taps[] = {{120, 60}, {120, 235}};  // above and below the box, on the compass
  for (const Point& tap : taps) {
    for (uint32_t key : {KeyEnter, KeyEscape}) {
      SCOPED_TRACE(std::to_string(tap.Y) + " key " + std::to_string(key));
      ExpectKeptInFrontAndAnswered(TapThenKey(tap, key));
    }
  }
  EXPECT_NE(IsCompassShown(), 0);
}

}  // namespace
