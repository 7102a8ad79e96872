// The splash screen and the About box in the running program: the animated
// splash and its wipe, the still splash and the start-up wait, a stop in the
// middle; the About box's two pages, its last frame after the text page, and
// its web address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/settings_record.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/launch.h"
#include "platform/message.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "shell/splash.h"
#include "storage/settings.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Screenshots for a look go to $ZQ_SHOT_DIR when it is set.
void Shot(const char* name) {
  if (const char* dir = std::getenv("ZQ_SHOT_DIR")) SaveScreenPng(std::string(dir) + "/" + name);
}

uint32_t PictureAt(const LogoBox& box, int x, int y) { return SurfacePixel(box.Picture, x, y); }
uint32_t StripAt(const LogoBox& box, int x, int y) { return SurfacePixel(box.Strip, x, y); }

class SplashTest : public ShellTest {
 protected:
  // Starts the program once with the splash setting stored, and again.
  void StartWithSplash(int on) {
    Start();
    Settings.ShowSplashScreen = on;
    SaveSettings(1);
    End();
    Start();
  }
};

TEST_F(SplashTest, TheAnimatedSplashPlaysEveryFrameThenWipesInTheTitle) {
  int lastTick = -1, ticksSeen = 0, modeTwoSeen = 0;
  uint32_t first = 0, over = 0;
  NestedIdle = [&] {
    const LogoBox& box = Splash.SplashBox;
    if (Splash.PopupMode == SplashAnimated && modeTwoSeen++ == 0) first = GetTickCount32();
    if (Splash.PopupMode == SplashOver && over == 0) over = GetTickCount32();
    if (box.TickCount != lastTick) {
      lastTick = box.TickCount;
      ++ticksSeen;
      if (lastTick == 3) Shot("splash_frame_first.png");
      if (lastTick == 18) Shot("splash_frame_middle.png");
    }
    return false;
  };
  Start();
  Shot("splash_title.png");
  EXPECT_GT(modeTwoSeen, 0);
  EXPECT_EQ(GetPopupMode(), SplashOver);
  EXPECT_EQ(Splash.SplashBox.TickCount, 27);
  EXPECT_GE(ticksSeen, 20);  // the frames were there to be seen, one a tick
  // 27 ticks of 45 ms, the 800 ms pause and 75 wipe steps of 15 ms.
  if (over == 0) over = GetTickCount32();
  const uint32_t took = over - first;
  EXPECT_GE(took, 26u * 45u + 800u + 75u * 15u);
  EXPECT_LT(took, 5000u);
  // The box now shows the title picture: white where the picture has no art.
  ASSERT_NE(Splash.SplashBox.Window, kNoWindow);
  Run("wait 100\n");
  EXPECT_EQ(Splash.SplashBox.Window, kNoWindow);  // the first turn of the loop destroyed it
}

TEST_F(SplashTest, WithTheSplashOffTheTitleShowsAtOnceAndStartUpTakesTwoSeconds) {
  StartWithSplash(0);
  EXPECT_EQ(GetPopupMode(), SplashStill);
  EXPECT_EQ(Splash.SplashBox.TickCount, 0);
  ASSERT_NE(Splash.SplashBox.Window, kNoWindow);
  const uint32_t start = GetTickCount32();
  Run("state\n");
  const uint32_t took = GetTickCount32() - start;
  EXPECT_GE(took, 2000u);
  EXPECT_LT(took, 2200u);
  EXPECT_EQ(Splash.SplashBox.Window, kNoWindow);
}

// The timing tools' markers: with ZQ_FRAME_MARKERS=1 the first frame (the
// splash) and the first frame after the start-up wait (the table) are told
// once each, in that order; without it nothing is written.
TEST_F(SplashTest, FrameMarkersTellTheFirstFrameAndTheTableOnlyWhenAsked) {
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked);
    if (asked) setenv("ZQ_FRAME_MARKERS", "1", 1);
    testing::internal::CaptureStderr();
    Start();
    Run("state\n");
    // The drive's top level presents nothing of its own: present as the
    // real loop does whenever it waits.
    PresentScreen();
    Run("wait 500\n");
    PresentScreen();
    End();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("ZQ_FRAME_MARKERS");
    const size_t first = err.find("zanquil: first frame presented\n");
    const size_t table = err.find("zanquil: table frame presented\n");
    if (!asked) {
      EXPECT_EQ(err.find("frame presented"), std::string::npos) << err;
      continue;
    }
    ASSERT_NE(first, std::string::npos) << err;
    ASSERT_NE(table, std::string::npos) << err;
    EXPECT_LT(first, table);
    EXPECT_EQ(err.find("zanquil: first frame", first + 1), std::string::npos) << err;
    EXPECT_EQ(err.find("zanquil: table frame", table + 1), std::string::npos) << err;
  }
}

TEST_F(SplashTest, AStopRequestEndsTheSplash) {
  NestedIdle = [&] {
    if (Splash.SplashBox.TickCount == 5) Game.StopRequested = 1;
    return false;
  };
  Start();
  EXPECT_LT(Splash.SplashBox.TickCount, 8);  // no frame after the stop
  Run("state\n");
  EXPECT_NE(GetPopupMode(), SplashAnimated);
  EXPECT_EQ(Splash.SplashBox.Window, kNoWindow);
}

class AboutTest : public ShellTest {};

TEST_F(AboutTest, TheTextPageEndsTheAnimationWithTheLastFrameInPlace) {
  int step = 0;
  bool lastFrameShown = false, sameAsStrip = true;
  NestedIdle = [&] {
    const LogoBox& box = Splash.AboutBox;
    if (box.Window == kNoWindow) return false;
    switch (step) {
      case 0:
        if (box.TickCount < 12) return false;
        Shot("about_animating.png");
        ToggleAboutPage();  // to the text page in the middle of the animation
        ++step;
        return true;
      case 1:
        if (!box.Finished) return false;
        Shot("about_text_page.png");
        ToggleAboutPage();  // back
        ++step;
        return true;
      case 2:
        // The picture now holds the top frame of the strip at (50, 7).
        for (int y = 0; y < kLogoHeight; y += 7)
          for (int x = 0; x < kLogoWidth; x += 9)
            if (PictureAt(box, kAboutLogoX + x, kAboutLogoY + y) != StripAt(box, x, y)) sameAsStrip = false;
        lastFrameShown = true;
        Shot("about_first_page.png");
        PostWindowMessage(box.Window, MsgCommand, IDOK, 0);
        ++step;
        return true;
      default:
        return false;
    }
  };
  Start();
  Run("command 132\n");
  EXPECT_TRUE(lastFrameShown);
  EXPECT_TRUE(sameAsStrip);
  EXPECT_LT(Splash.AboutBox.TickCount, 30);  // cut short
  EXPECT_EQ(Splash.AboutBox.Window, kNoWindow);
  EXPECT_EQ(Shell.CurrentDialog, Shell.MainWindow);
}

TEST_F(AboutTest, OnlyATapOnTheWebAddressOpensIt) {
  int step = 0;
  size_t outside = 99, inside = 99;
  NestedIdle = [&] {
    const WindowHandle about = Splash.AboutBox.Window;
    if (about == kNoWindow) return false;
    if (step == 0) {
      ToggleAboutPage();
      ++step;
      return true;
    }
    if (step == 1) {
      const Rect link = Splash.AboutLinkRect;
      ClearRecordedLaunches();
      // Above, below and beside the address, and on the first page's spot.
      for (Point p : {Point{link.Left + 2, link.Top - 3}, Point{link.Left + 2, link.Bottom + 3},
                      Point{link.Left - 2, link.Top + 2}, Point{link.Right + 2, link.Top + 2}})
        SendWindowMessage(about, MsgPenUp, 0, MakePointParam(p.X, p.Y));
      outside = RecordedLaunches().size();
      SendWindowMessage(about, MsgPenUp, 0, MakePointParam((link.Left + link.Right) / 2, (link.Top + link.Bottom) / 2));
      inside = RecordedLaunches().size();
      SendWindowMessage(about, MsgKeyDown, KeyEnter, 0);
      ++step;
      return true;
    }
    return false;
  };
  Start();
  Run("command 132\n");
  EXPECT_EQ(outside, 0u);
  EXPECT_EQ(inside, 1u);
}

TEST(WebAddress, OnlyHttpAndHttpsCount) {
  struct Case {
    const char16_t* Address;
    int Want;
  } const cases[] = {
      {u"https://zanquil.example.org/", 1}, {u"http://example.org", 1}, {u"HTTPS://EXAMPLE.ORG", 1},
      {u"https://", 0},  {u"file:///etc/passwd", 0}, {u"javascript:alert(1)", 0},
      {u"", 0},          {u"ftp://example.org", 0},  {u"www.example.org", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.Address), c.Want);
}

}  // namespace
