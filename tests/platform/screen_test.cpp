// Painting and the screen: update regions, begin and end paint, window
// layers composed in z-order, the top strip's OK button, presenting when
// idle, the PNG capture and the backend options.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/draw.h"
#include "tests/platform/window_fixture.h"

namespace {

class ScreenTest : public WindowTest {
 protected:
  // Each window paints itself in the colour kept in its user data.
  void PaintInColours() {
    Recording.Hook = [](WindowHandle h, uint32_t msg, uintptr_t, intptr_t, intptr_t*) {
      if (msg != MsgPaint) return false;
      PaintInfo paint;
      DrawContext* dc = BeginWindowPaint(h, &paint);
      FillRectangleColour(dc, GetClientRect(h), static_cast<ColourRef>(GetWindowUserData(h)));
      EndWindowPaint(h, &paint);
      return true;
    };
  }
  static uint32_t ScreenAt(int x, int y) { return SurfacePixel(GetScreenSurface(), x, y); }
};

constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kGreen = 0x00FF00;
constexpr ColourRef kBlue = 0xFF0000;

TEST_F(ScreenTest, PaintMessagesFollowTheUpdateRegion) {
  WindowHandle w = MakeWindow(0, 26, 100, 100);
  KeepOnly({MsgPaint, MsgEraseBackground});
  Drain();
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{MsgPaint, MsgEraseBackground}));  // shown: erase and paint
  EXPECT_TRUE(RectEmpty(GetUpdateRect(w)));
  ClearLog();
  Rect a = MakeRect(10, 10, 5, 5), b = MakeRect(50, 60, 10, 10);
  InvalidateWindowRect(w, &a, false);
  InvalidateWindowRect(w, &b, false);
  EXPECT_TRUE(RectEqual(GetUpdateRect(w), Rect{10, 10, 60, 70}));
  Rect seen;
  Recording.Hook = [&](WindowHandle h, uint32_t msg, uintptr_t, intptr_t, intptr_t*) {
    if (msg != MsgPaint) return false;
    PaintInfo paint;
    DrawContext* dc = BeginWindowPaint(h, &paint);
    seen = paint.PaintRect;
    EXPECT_TRUE(RectEqual(ContextClipBox(dc), paint.PaintRect));
    EndWindowPaint(h, &paint);
    return true;
  };
  Drain();
  EXPECT_EQ(Of(MsgPaint).size(), 1u);  // two invalidations, one paint
  EXPECT_TRUE(Of(MsgEraseBackground).empty());
  EXPECT_TRUE(RectEqual(seen, Rect{10, 10, 60, 70}));
  // Nothing on a hidden window until it shows.
  ClearLog();
  ShowWindowRecord(w, false);
  InvalidateWindowRect(w, nullptr, false);
  Drain();
  EXPECT_TRUE(Of(MsgPaint).empty());
  ShowWindowRecord(w, true);
  Drain();
  EXPECT_EQ(Of(MsgPaint).size(), 1u);
}

TEST_F(ScreenTest, APaintHandlerThatDoesNotValidateDoesNotSpinTheQueue) {
  WindowHandle w = MakeWindow(0, 26, 100, 100);
  KeepOnly({MsgPaint});
  Recording.Hook = [](WindowHandle, uint32_t msg, uintptr_t, intptr_t, intptr_t*) { return msg == MsgPaint; };
  EXPECT_EQ(Drain(), 1);
  EXPECT_FALSE(RectEmpty(GetUpdateRect(w)));  // still invalid, as it was left
  InvalidateWindowRect(w, nullptr, false);    // a new invalidation paints again
  EXPECT_EQ(Drain(), 1);
  UpdateWindowNow(w);  // and so does an explicit update
  EXPECT_EQ(Of(MsgPaint).size(), 3u);
}

TEST_F(ScreenTest, LayersComposeInZOrderWithChildrenOverParents) {
  PaintInColours();
  WindowHandle main = MakeWindow(0, 26, 240, 268, kNoWindow, false, 0, false);
  SetWindowUserData(main, kRed);
  WindowHandle child = MakeWindow(10, 10, 20, 20, main, true, 5, false);
  SetWindowUserData(child, kGreen);
  ShowWindowRecord(child, true);
  ShowWindowRecord(main, true);
  Drain();
  EXPECT_EQ(ScreenAt(5, 30), ColourToPixel(kRed));
  EXPECT_EQ(ScreenAt(15, 40), ColourToPixel(kGreen));  // the parent painted first
  WindowHandle popup = MakeWindow(100, 100, 50, 50, main, false, 0, false);
  SetWindowUserData(popup, kBlue);
  ShowWindowRecord(popup, true);
  Drain();
  EXPECT_EQ(ScreenAt(120, 120), ColourToPixel(kBlue));
  // Hiding the popup shows the main window's picture again without a paint.
  ClearLog();
  ShowWindowRecord(popup, false);
  Drain();
  EXPECT_TRUE(Of(MsgPaint).empty());
  EXPECT_EQ(ScreenAt(120, 120), ColourToPixel(kRed));
  // Hiding the child makes the parent paint its place.
  ShowWindowRecord(child, false);
  Drain();
  EXPECT_EQ(ScreenAt(15, 40), ColourToPixel(kRed));
  // A window context draws at once; a child's context is clipped to the child.
  ShowWindowRecord(child, true);
  Drain();
  DrawContext* dc = GetWindowContext(child);
  ASSERT_NE(dc, nullptr);
  FillRectangleColour(dc, MakeRect(-50, -50, 200, 200), kBlue);
  ReleaseWindowContext(child, dc);
  EXPECT_EQ(ScreenAt(15, 40), ColourToPixel(kBlue));
  EXPECT_EQ(ScreenAt(5, 30), ColourToPixel(kRed));
}

TEST_F(ScreenTest, ASiblingPaintedOverIsPaintedAgain) {
  PaintInColours();
  WindowHandle dialog = MakeWindow(0, 26, 240, 268);
  SetWindowUserData(dialog, kRed);
  WindowHandle group = MakeWindow(10, 10, 100, 100, dialog, true);  // a group box ...
  SetWindowUserData(group, kGreen);
  WindowHandle button = MakeWindow(20, 20, 30, 20, dialog, true);  // ... and a button inside it
  SetWindowUserData(button, kBlue);
  Drain();
  EXPECT_EQ(ScreenAt(35, 56), ColourToPixel(kBlue));
  InvalidateWindowRect(group, nullptr, true);  // the group box alone repaints
  Drain();
  EXPECT_EQ(ScreenAt(35, 56), ColourToPixel(kBlue));
  EXPECT_EQ(ScreenAt(15, 40), ColourToPixel(kGreen));
}

TEST_F(ScreenTest, ScrollingMovesPixelsAndInvalidatesWhatItUncovers) {
  WindowHandle w = MakeWindow(0, 26, 100, 100);
  Drain();
  DrawContext* dc = GetWindowContext(w);
  FillRectangleColour(dc, MakeRect(0, 0, 100, 100), kRed);
  FillRectangleColour(dc, MakeRect(0, 50, 100, 10), kBlue);
  ReleaseWindowContext(w, dc);
  ASSERT_TRUE(ScrollWindowArea(w, 0, -20, nullptr));
  EXPECT_EQ(ScreenAt(5, 26 + 35), ColourToPixel(kBlue));  // the band moved up 20
  EXPECT_EQ(ScreenAt(5, 26 + 55), ColourToPixel(kRed));
  EXPECT_TRUE(RectEqual(GetUpdateRect(w), Rect{0, 80, 100, 100}));
}

TEST_F(ScreenTest, ContextsOfADestroyedWindowDrawNothing) {
  PaintInColours();
  WindowHandle under = MakeWindow(0, 26, 100, 100);
  SetWindowUserData(under, kGreen);
  WindowHandle w = MakeWindow(0, 26, 100, 100);
  SetWindowUserData(w, kRed);
  Drain();
  ASSERT_EQ(ScreenAt(5, 26 + 5), ColourToPixel(kRed));
  DrawContext* dc = GetWindowContext(w);
  ASSERT_NE(dc, nullptr);
  DestroyWindowRecord(w);
  Drain();
  const uint32_t before = ScreenAt(5, 26 + 5);
  EXPECT_EQ(before, ColourToPixel(kGreen));  // the window below shows again
  FillRectangleColour(dc, MakeRect(0, 0, 10, 10), kBlue);  // no crash, nothing drawn
  ReleaseWindowContext(w, dc);
  Drain();
  EXPECT_EQ(ScreenAt(5, 26 + 5), before);
  EXPECT_NE(ScreenAt(5, 26 + 5), ColourToPixel(kBlue));
}

TEST_F(ScreenTest, TopStripOkSendsCommandOneToTheActiveWindow) {
  WindowHandle main = MakeWindow(0, 26, 240, 268);
  Drain();
  SetActiveWindow(main);
  KeepOnly({MsgCommand});
  int x = (kTopStripOkRect.Left + kTopStripOkRect.Right) / 2;
  int y = (kTopStripOkRect.Top + kTopStripOkRect.Bottom) / 2;
  InputTap(x, y);
  InputPenDown(x, y);
  InputPenUp(5, 100);  // lifted elsewhere: no command
  InputTap(5, 10);     // the title area does nothing
  Drain();
  ASSERT_EQ(Recording.Messages.size(), 1u);
  EXPECT_EQ(Recording.Messages[0].Window, main);
  EXPECT_EQ(LowHalf(Recording.Messages[0].WParam), 1u);
}

TEST_F(ScreenTest, IdlePumpPresentsOnlyWhenSomethingChanged) {
  PaintInColours();
  WindowHandle w = MakeWindow(0, 26, 100, 100);
  SetWindowUserData(w, kRed);
  PumpNextMessage();  // the paint
  int before = CountScreenPresents();
  PumpNextMessage();  // idle: the change is shown
  EXPECT_EQ(CountScreenPresents(), before + 1);
  PumpNextMessage();
  PumpNextMessage();
  EXPECT_EQ(CountScreenPresents(), before + 1);
  // An animation holding a context open is shown at every idle turn.
  DrawContext* dc = GetWindowContext(w);
  PumpNextMessage();
  PumpNextMessage();
  EXPECT_EQ(CountScreenPresents(), before + 3);
  ReleaseWindowContext(w, dc);
}

// The screen-wide context draws over every window: an XOR outline (a popup
// dragged over the table) inverts what lies under it, stays while the
// windows under it repaint, and drawing it again leaves the screen as it was.
TEST_F(ScreenTest, ScreenContextDrawsAnXorOutlineOverEveryWindow) {
  PaintInColours();
  WindowHandle main = MakeWindow(0, 26, 240, 268);
  WindowHandle popup = MakeWindow(40, 100, 160, 100, main);
  SetWindowUserData(main, kGreen);
  SetWindowUserData(popup, kBlue);
  Drain();
  const Surface* screen = GetScreenSurface();
  std::vector<uint32_t> before = screen->Pixels;
  // The outline the drag draws: a closed five-point line, 2-pixel grey pen.
  auto drawOutline = [] {
    DrawContext* dc = GetScreenContext();
    ASSERT_NE(dc, nullptr);
    PenPtr pen(CreatePen(PenSolid, 2, MakeColour(128, 128, 128)));
    SelectPen(dc, pen.get());
    SetBackMode(dc, BackTransparent);
    SetLineMode(dc, LineXor);
    const Point frame[] = {{20, 80}, {180, 80}, {180, 180}, {20, 180}, {20, 80}};
    DrawPolyline(dc, frame, 5);
    SelectPen(dc, nullptr);
    ReleaseScreenContext(dc);
  };
  drawOutline();
  struct Probe {
    const char* Name;
    int X, Y;
    bool Inverted;
  };
  const Probe probes[] = {
      {"top edge over the main window", 30, 80, true},
      {"left edge over the main window", 20, 90, true},
      {"the popup's top row, off the outline", 100, 100, false},
      {"bottom edge over the popup", 100, 180, true},
      {"right edge over the popup", 180, 150, true},
      {"inside, the popup", 100, 150, false},
      {"outside, the main window", 5, 250, false},
  };
  auto check = [&](const char* when) {
    screen = GetScreenSurface();
    for (const Probe& p : probes) {
      uint32_t was = before[static_cast<size_t>(p.Y) * kScreenWidth + p.X];
      uint32_t now = SurfacePixel(screen, p.X, p.Y);
      EXPECT_EQ(now, p.Inverted ? (was ^ 0x808080u) : was) << when << ": " << p.Name;
    }
  };
  check("drawn");
  // The windows under it repaint: the outline stays over them.
  InvalidateWindowRect(main, nullptr, true);
  InvalidateWindowRect(popup, nullptr, true);
  Drain();
  check("after a repaint");
  // The idle pump shows it.
  int presents = CountScreenPresents();
  drawOutline();
  PumpNextMessage();
  EXPECT_EQ(CountScreenPresents(), presents + 1);
  // Drawn twice, it is gone.
  EXPECT_EQ(GetScreenSurface()->Pixels, before);
  // Clearing takes away whatever was drawn.
  drawOutline();
  ClearScreenOverlay();
  EXPECT_EQ(GetScreenSurface()->Pixels, before);
}

TEST_F(ScreenTest, ScreenCaptureWritesAPng) {
  PaintInColours();
  WindowHandle w = MakeWindow(0, 26, 240, 294);
  SetWindowUserData(w, kGreen);
  Drain();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zq_screen_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(SaveScreenPng(path));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  // An unwritable place fails and leaves nothing.
  EXPECT_FALSE(SaveScreenPng((dir / "missing" / "shot.png").string()));
  std::filesystem::remove_all(dir);
}

TEST_F(ScreenTest, BackendOptionsFromFlagsAndEnvironment) {
  struct Case {
    std::vector<std::string> Args;
    const char* Env;
    bool Ok;
    ScreenBackendKind Backend;
    int Scale;
    int ArgsLeft;
  };
  const Case cases[] = {
      {{"zq"}, nullptr, true, BackendSdl, 2, 1},
      {{"zq", "--headless", "game.zq"}, nullptr, true, BackendHeadless, 2, 2},
      {{"zq"}, "1", true, BackendHeadless, 2, 1},
      {{"zq", "--sdl"}, "1", true, BackendSdl, 2, 1},
      {{"zq", "--scale", "3"}, nullptr, true, BackendSdl, 3, 1},
      {{"zq", "--scale=4", "x"}, nullptr, true, BackendSdl, 4, 2},
      {{"zq", "--scale", "0"}, nullptr, false, BackendSdl, 2, 1},
      {{"zq", "--scale"}, nullptr, false, BackendSdl, 2, 1},
      {{"zq", "--scale=9x"}, nullptr, false, BackendSdl, 2, 1},
  };
  for (const Case& c : cases) {
    if (c.Env) {
      setenv("ZQ_HEADLESS", c.Env, 1);
    } else {
      unsetenv("ZQ_HEADLESS");
    }
    std::vector<std::string> store = c.Args;
    std::vector<char*> argv;
    for (std::string& s : store) argv.push_back(s.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(store.size());
    ScreenOptions o;
    std::string error;
    EXPECT_EQ(ParseScreenOptions(&argc, argv.data(), &o, &error), c.Ok) << store.back();
    EXPECT_EQ(o.Backend, c.Backend) << store.back();
    EXPECT_EQ(o.Scale, c.Scale) << store.back();
    EXPECT_EQ(argc, c.ArgsLeft) << store.back();
    EXPECT_EQ(argv[argc], nullptr);
    if (!c.Ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  unsetenv("ZQ_HEADLESS");
}

}  // namespace
