// The sdl backend: a window whose own pixels get the screen scaled up; SDL
// events turned into the screen's input calls; waiting in SDL's event wait.
#include "platform/backend_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/message.h"
#include "platform/screen_backend.h"
#include "platform/sound.h"
#include "platform/text.h"

namespace {

struct SdlState {
  SDL_Window* Window = nullptr;
  int Scale = kDefaultScreenScale;
  bool CanWait = false;  // the video driver blocks in its event wait
  bool Open = false;
  std::vector<uint32_t> Scaled;  // for window surfaces of another pixel format
};
SdlState Sdl;

// Window pixels to screen points.
int ToScreen(int v) { return v / std::max(Sdl.Scale, 1); }

uint32_t Modifiers(uint16_t mod) {
  uint32_t m = 0;
  if (mod & KMOD_CTRL) m |= ModControl;
  if (mod & KMOD_SHIFT) m |= ModShift;
  if (mod & KMOD_ALT) m |= ModAlt;
  return m;
}

// The device key for an SDL key, or 0 for keys the device does not have.
uint32_t DeviceKey(SDL_Keycode k, uint32_t* scanCode) {
  *scanCode = 0;
  switch (k) {
    case SDLK_UP: return KeyUp;
    case SDLK_DOWN: return KeyDown;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_HOME: return KeyHome;
    case SDLK_END: return KeyEnd;
    case SDLK_PAGEUP: return KeyPageUp;
    case SDLK_PAGEDOWN: return KeyPageDown;
    case SDLK_RETURN: return KeyEnter;
    case SDLK_ESCAPE: return KeyEscape;
    case SDLK_TAB: return KeyTab;
    case SDLK_BACKSPACE: return KeyBackspace;
    case SDLK_DELETE: return KeyDelete;
    case SDLK_F1: return KeyF1;
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
      *scanCode = kActionScanCode;
      return KeyAction;
    default:
      break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return KeyA + static_cast<uint32_t>(k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return Key0 + static_cast<uint32_t>(k - SDLK_0);
  return 0;
}

void HandleKey(const SDL_KeyboardEvent& e, bool down) {
  SDL_Keycode k = e.keysym.sym;
  if (k >= SDLK_F9 && k <= SDLK_F12) {
    if (!e.repeat) InputHardwareButton(static_cast<int>(k - SDLK_F9), down);
    return;
  }
  uint32_t scan = 0;
  uint32_t key = DeviceKey(k, &scan);
  if (key != 0) InputKey(key, down, e.repeat != 0, scan, Modifiers(e.keysym.mod));
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:  // only from a signal: closing the window is handled below
      InputCloseRequest();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: InputCloseRequest(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: InputApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: InputApplicationFocus(false); break;
        case SDL_WINDOWEVENT_LEAVE: InputHoverEnd(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: MarkScreenChanged(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) InputPenDown(ToScreen(e.button.x), ToScreen(e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) InputPenUp(ToScreen(e.button.x), ToScreen(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.state & SDL_BUTTON_LMASK) InputPenMove(ToScreen(e.motion.x), ToScreen(e.motion.y));
      else InputHover(ToScreen(e.motion.x), ToScreen(e.motion.y));
      break;
    case SDL_KEYDOWN: HandleKey(e.key, true); break;
    case SDL_KEYUP: HandleKey(e.key, false); break;
    case SDL_TEXTINPUT: InputText(Utf8ToUtf16(e.text.text)); break;
    default: break;
  }
}

void SdlClose() {
  SdlCloseSound();
  if (Sdl.Window) SDL_DestroyWindow(Sdl.Window);
  if (Sdl.Open) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  Sdl = SdlState{};
}

bool Fail(std::string* error, const char* what) {
  if (error) {
    *error = std::string(what) + ": " + SDL_GetError() +
             " (no display? run with --headless or ZQ_HEADLESS=1)";
  }
  SdlClose();
  return false;
}

bool SdlOpen(int scale, std::string* error) {
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's own framebuffer (X11 shared memory and the like): a
  // renderer standing in for it costs more than the copy it saves here.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(error, "cannot start SDL video");
  Sdl.Open = true;
  Sdl.Scale = scale;
  Sdl.Window = SDL_CreateWindow("Zanquil Mah Jong", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenWidth * scale, kScreenHeight * scale, 0);
  if (!Sdl.Window) return Fail(error, "cannot open the window");
  if (!SDL_GetWindowSurface(Sdl.Window)) return Fail(error, "cannot reach the window's pixels");
  const char* driver = SDL_GetCurrentVideoDriver();
  Sdl.CanWait = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
  if (Sdl.CanWait) SDL_StartTextInput();  // text input talks to the input method over D-Bus
  return true;
}

// Nearest-neighbour scaling by a whole factor: each screen row is widened
// once and then copied into the rows below it.
void ScaleRows(const Surface& screen, uint8_t* pixels, int pitch, int scale) {
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * scale * pitch);
    const uint32_t* src = SurfaceRow(&screen, y);
    for (int x = 0; x < kScreenWidth; ++x) {
      for (int k = 0; k < scale; ++k) row[x * scale + k] = src[x];
    }
    for (int k = 1; k < scale; ++k) {
      std::memcpy(pixels + (static_cast<size_t>(y) * scale + k) * pitch, row,
                  static_cast<size_t>(kScreenWidth) * scale * 4);
    }
  }
}

void SdlPresent(const Surface& screen) {
  if (!Sdl.Window || screen.Width != kScreenWidth || screen.Height != kScreenHeight) return;
  SDL_Surface* s = SDL_GetWindowSurface(Sdl.Window);
  if (!s || s->w < kScreenWidth * Sdl.Scale || s->h < kScreenHeight * Sdl.Scale) return;
  uint32_t format = s->format->format;
  bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (direct) {
    ScaleRows(screen, static_cast<uint8_t*>(s->pixels), s->pitch, Sdl.Scale);
  } else {
    int width = kScreenWidth * Sdl.Scale, height = kScreenHeight * Sdl.Scale;
    Sdl.Scaled.resize(static_cast<size_t>(width) * height);
    ScaleRows(screen, reinterpret_cast<uint8_t*>(Sdl.Scaled.data()), width * 4, Sdl.Scale);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, Sdl.Scaled.data(), width * 4, format, s->pixels,
                      s->pitch);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UpdateWindowSurface(Sdl.Window);
}

void SdlPoll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

// The longest single wait of the top-level loop: it wakes now and then to
// notice what arrives outside SDL (the single-instance raise request).
constexpr uint32_t kLongestWaitMs = 1000;

bool SdlWait(bool haveTimer, uint32_t deadline, bool nested) {
  uint32_t now = GetTickCount32();
  uint32_t ms = kLongestWaitMs;
  if (haveTimer) ms = TickReached(deadline, now) ? 0 : std::min(deadline - now, kLongestWaitMs);
  if (nested) ms = std::min(ms, kIdleWaitMaxMs);
  if (ms == 0) return true;
  if (Sdl.CanWait) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  } else {
    // Drivers without a blocking wait (offscreen, dummy) get no input that
    // could end the sleep early, so sleeping costs nothing and misses nothing.
    SDL_Delay(ms);
  }
  return true;
}

void SdlRaise() {
  if (Sdl.Window) SDL_RaiseWindow(Sdl.Window);
}

bool SdlSetScale(int scale) {
  if (!Sdl.Window) return false;
  SDL_SetWindowSize(Sdl.Window, kScreenWidth * scale, kScreenHeight * scale);
  Sdl.Scale = scale;
  return SDL_GetWindowSurface(Sdl.Window) != nullptr;
}

}  // namespace

const char* SdlVideoDriverName() {
  const char* d = Sdl.Window ? SDL_GetCurrentVideoDriver() : nullptr;
  return d ? d : "";
}

const ScreenBackendOps* SdlBackendOps() {
  static const ScreenBackendOps ops = {
      BackendSdl, SdlOpen, SdlClose, SdlPresent, SdlPoll, SdlWait, SdlRaise, SdlSetScale,
  };
  return &ops;
}
