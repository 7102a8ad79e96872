// The sdl backend under SDL's offscreen video driver (no display needed):
// it opens, draws, takes input from SDL's queue and closes.
#include <SDL.h>

#include <cstdlib>

#include "platform/backend_sdl.h"
#include "platform/draw.h"
#include "tests/platform/window_fixture.h"

namespace {

class SdlBackendTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    StopScreen();
    UseRealClock();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

TEST_F(SdlBackendTest, OpensDrawsAndCloses) {
  ScreenOptions options;
  options.Backend = BackendSdl;
  options.Scale = 2;
  std::string error;
  ASSERT_TRUE(StartScreen(options, &error)) << error;
  EXPECT_EQ(CurrentScreenBackend(), BackendSdl);
  EXPECT_STREQ(SdlVideoDriverName(), "offscreen");
  EXPECT_FALSE(IsVirtualClock());

  Recording.Hook = [](WindowHandle h, uint32_t msg, uintptr_t, intptr_t, intptr_t*) {
    if (msg != MsgPaint) return false;
    PaintInfo paint;
    DrawContext* dc = BeginWindowPaint(h, &paint);
    FillRectangleColour(dc, GetClientRect(h), 0x0000FF);
    EndWindowPaint(h, &paint);
    return true;
  };
  WindowHandle w = MakeWindow(0, 26, 240, 268);
  SetActiveWindow(w);
  int presents = CountScreenPresents();
  // Pump for real time: the paint, then an idle turn that presents.
  uint32_t until = GetTickCount32() + 30;
  while (!TickReached(until, GetTickCount32())) PumpOneMessage();
  EXPECT_GT(CountScreenPresents(), presents);
  EXPECT_EQ(SurfacePixel(GetScreenSurface(), 100, 100), ColourToPixel(0x0000FF));

  // A mouse click in SDL's queue reaches the window as the pen.
  KeepOnly({MsgPenDown, MsgPenUp, MsgKeyDown, MsgHotKey});
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 50;
  e.button.y = 100;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&k);
  ASSERT_TRUE(RegisterHotKeyBinding(w, 400, ModWindows, KeyAppButton1));
  k.key.keysym.sym = SDLK_F9;
  SDL_PushEvent(&k);
  for (int i = 0; i < 10; ++i) PumpOneMessage();
  ASSERT_EQ(Recording.Messages.size(), 4u);
  EXPECT_EQ(Recording.Messages[0].Code, MsgPenDown);
  EXPECT_EQ(ParamY(Recording.Messages[0].LParam), 100 - 26);
  EXPECT_EQ(Recording.Messages[2].WParam, static_cast<uintptr_t>(KeyAction));
  EXPECT_EQ(Recording.Messages[3].Code, MsgHotKey);

  EXPECT_TRUE(SetScreenScale(3));
  PresentScreen();
  StopScreen();
  EXPECT_EQ(CurrentScreenBackend(), BackendNone);
}

}  // namespace
