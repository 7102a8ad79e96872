// The sdl backend under SDL's offscreen video driver (no display needed):
// it opens, draws, takes input from SDL's queue and closes.
#include <SDL.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend_sdl.h"
#include "platform/draw.h"
#include "platform/sound.h"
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
#if defined(__SANITIZE_ADDRESS__)
    // What the system libraries that SDL loads keep for the life of the
    // process is theirs, not ours (and unnamed once SDL unloads them); the
    // window system's own leaks are checked by the headless tests.
    __lsan_disable();
#endif
  }
  void TearDown() override {
    WindowTest::TearDown();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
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
  // Pump until a frame is presented (the paint, then an idle turn that
  // presents); the bound only keeps a broken backend from hanging the test.
  const uint32_t limit = GetTickCount32() + 10000;
  while (CountScreenPresents() == presents && !TickReached(limit, GetTickCount32())) PumpNextMessage();
  EXPECT_GT(CountScreenPresents(), presents);
  EXPECT_EQ(SurfacePixel(GetScreenSurface(), 100, 100), ColourToPixel(0x0000FF));

  // A mouse click in SDL's queue reaches the window as the pen.
  KeepOnly({MsgPenDown, MsgPenUp, MsgKeyDown, MsgHotKey});
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;  // window pixels: the screen point (50, 100) at scale 2
  e.button.y = 200;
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
  for (int i = 0; i < 10; ++i) PumpNextMessage();
  ASSERT_EQ(Recording.Messages.size(), 4u);
  EXPECT_EQ(Recording.Messages[0].Code, MsgPenDown);
  EXPECT_EQ(ParamY(Recording.Messages[0].LParam), 100 - 26);
  EXPECT_EQ(Recording.Messages[2].WParam, static_cast<uintptr_t>(KeyAction));
  EXPECT_EQ(Recording.Messages[3].Code, MsgHotKey);

  // SDL audio on the dummy driver: play, loop, stop, a short synchronous one;
  // sounds played for real are not recorded.
  ClearRecordedSounds();
  std::vector<uint8_t> wave = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                               1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a',
                               0xE8, 0x03, 0, 0};
  wave.resize(wave.size() + 1000, 0x80);  // 1000 frames of 8-bit silence at 22050 Hz
  EXPECT_TRUE(PlayWaveMemory(wave.data(), wave.size(), SoundLoop));
  EXPECT_TRUE(IsSoundPlaying());
  StopSound();
  EXPECT_FALSE(IsSoundPlaying());
  EXPECT_TRUE(PlayWaveMemory(wave.data(), wave.size(), SoundSync));
  EXPECT_FALSE(IsSoundPlaying());
  EXPECT_TRUE(RecordedSounds().empty());

  EXPECT_TRUE(SetScreenScale(3));
  PresentScreen();
  StopScreen();
  EXPECT_EQ(CurrentScreenBackend(), BackendNone);
}

}  // namespace
