// The screen: backend choice and start-up, composing the top-level windows'
// layers and the top strip, presenting.
#include "platform/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/draw.h"
#include "platform/screen_backend.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/tooltip.h"
#include "platform/window_internal.h"

// Builds each frame from the window layers and hands it to the backend opened at start-up. All
// calls share the one Screen state: changes only set its Changed flag, and PresentScreenIfChanged
// later turns that into one compose and one present. A compose repaints the whole surface in a
// fixed order: background, windows, strip, tooltip, overlay. Composing needs no backend, so the
// picture can be read before StartScreen; the input calls then skip the backend or wait without
// one.
void DrawTopStripText(DrawContext* dc, std::u16string_view title);  // screen_strip.cpp

namespace {

struct ScreenState {
  const ScreenBackendOps* Backend = nullptr;
  SurfacePtr Pixels;
  SurfacePtr Strip;          // the top strip as last drawn
  std::u16string StripTitle;  // the title it shows
  bool Changed = true;
  int Scale = kDefaultScreenScale;
  int Presents = 0;
  SurfacePtr Overlay;          // XORed over everything (GetScreenContext)
  bool OverlayUsed = false;    // drawn on since it was last cleared
  int OpenScreenContexts = 0;
  // Only the pointer is kept, so the name must stay valid until that present; a string literal
  // does.
  const char* PresentMarker = nullptr;  // MarkNextPresent's name, until the next present
};
ScreenState Screen;

// Made on first use and then reused for each frame. When no surface can be made the result is null
// and the next call tries again.
Surface* ScreenPixels() {
  if (!Screen.Pixels) Screen.Pixels.reset(CreateSurface(kScreenWidth, kScreenHeight, SurfaceColour));
  return Screen.Pixels.get();
}

// Copies a top-level window's layer to its place on the screen.
void BlitLayer(Surface* screen, const WindowRecord* w) {
  const Surface* layer = w->Layer.get();
  if (!layer) return;
  Rect place = MakeRect(w->Frame.Left, w->Frame.Top, layer->Width, layer->Height);
  Rect r = IntersectRect(place, MakeRect(0, 0, screen->Width, screen->Height));
  if (RectEmpty(r)) return;
  size_t bytes = static_cast<size_t>(RectWidth(r)) * sizeof(uint32_t);
  for (int y = r.Top; y < r.Bottom; ++y) {
    // Skips the part of the layer that is cut off by the screen's edge. A layer 100 wide at Left
    // -10 gives r.Left 0 and place.Left -10, so 90 pixels are copied from its column 10 on.
    const uint32_t* src = SurfaceRow(layer, y - place.Top) + (r.Left - place.Left);
    std::memcpy(SurfaceRow(screen, y) + r.Left, src, bytes);
  }
}

// The top strip is drawn again only when the title changes.
void DrawTopStrip(Surface* screen) {
  std::u16string_view title = WindowTextView(GetActiveWindow());
  if (!Screen.Strip || title != Screen.StripTitle) {
    if (!Screen.Strip) Screen.Strip.reset(CreateSurface(kScreenWidth, kTopStripHeight, SurfaceColour));
    if (!Screen.Strip) return;
    ContextPtr dc(CreateAreaContext(Screen.Strip.get(), MakeRect(0, 0, kScreenWidth, kTopStripHeight)));
    if (!dc) return;
    FillRectangleColour(dc.get(), MakeRect(0, 0, kScreenWidth, kTopStripHeight), GetSystemColour(SysActiveCaption));
    DrawTopStripText(dc.get(), title);
    // Stored after the drawing: when no context could be made, a title that differs from the
    // stored one still differs at the next compose, which tries again.
    Screen.StripTitle.assign(title);
  }
  for (int y = 0; y < kTopStripHeight; ++y) {
    std::memcpy(SurfaceRow(screen, y), SurfaceRow(Screen.Strip.get(), y), kScreenWidth * sizeof(uint32_t));
  }
}

// The overlay goes over the windows and the strip: its pixels invert the
// screen's bits where they are set.
void ApplyOverlay(Surface* screen) {
  if (!Screen.OverlayUsed || !Screen.Overlay) return;
  const Surface* overlay = Screen.Overlay.get();
  for (int y = 0; y < screen->Height && y < overlay->Height; ++y) {
    uint32_t* row = SurfaceRow(screen, y);
    const uint32_t* over = SurfaceRow(overlay, y);
    // The mask keeps the top byte of the screen's pixel as it is. An overlay pixel of 0xFFFFFF
    // over 0x123456 gives 0xEDCBA9; a zero pixel changes nothing.
    for (int x = 0; x < screen->Width && x < overlay->Width; ++x) row[x] ^= over[x] & 0x00FFFFFFu;
  }
}

bool ParseScale(const char* text, int* scale) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // Refuses empty text, anything after the digits ("3x") and values out of range; strtol answers
  // an overflowing number with the limit of long, which the range test catches. *scale is written
  // only on success.
  if (!text[0] || *end || v < 1 || v > kMaxScreenScale) return false;
  *scale = static_cast<int>(v);
  return true;
}

}  // namespace

// --- options and start-up -------------------------------------------------------------------

bool ParseScreenOptions(int* argc, char** argv, ScreenOptions* options, std::string* error) {
  // Read before the flags so that they can override it; among the flags the last one wins.
  const char* env = std::getenv("ZQ_HEADLESS");
  if (env && std::strcmp(env, "1") == 0) options->Backend = BackendHeadless;
  int out = 1;
  bool ok = true;
  for (int i = 1; i < *argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--headless") == 0) {
      options->Backend = BackendHeadless;
    } else if (std::strcmp(a, "--sdl") == 0) {
      options->Backend = BackendSdl;
    } else if (std::strcmp(a, "--scale") == 0 || std::strncmp(a, "--scale=", 8) == 0) {
      // For plain "--scale" a[7] is the terminating NUL, so the next argument is taken as the
      // value and skipped; when there is none, the empty text is refused by ParseScale. A bad
      // value does not end the loop, so the later options are still read and removed.
      const char* value = a[7] == '=' ? a + 8 : (i + 1 < *argc ? argv[++i] : "");
      if (!ParseScale(value, &options->Scale)) {
        if (error) *error = "--scale needs a whole number from 1 to " + std::to_string(kMaxScreenScale);
        ok = false;
      }
    } else {
      // Unknown arguments are kept in their order. They move down in place, as out never gets
      // ahead of i.
      argv[out++] = argv[i];
    }
  }
  *argc = out;
  argv[out] = nullptr;
  return ok;
}

bool StartScreen(const ScreenOptions& options, std::string* error) {
  // Closes a backend that is still running, so two are never open through this state.
  StopScreen();
  const ScreenBackendOps* ops = options.Backend == BackendHeadless ? HeadlessBackendOps() : SdlBackendOps();
  Screen.Scale = std::clamp(options.Scale, 1, kMaxScreenScale);
  if (!ops->Open(Screen.Scale, error)) return false;
  // Set only once Open has succeeded, so StopScreen does not close a backend that failed to open.
  Screen.Backend = ops;
  Screen.Changed = true;
  Screen.Presents = 0;
  // MarkNextPresent leaves the marker alone when the environment does not ask for it, so an old
  // one has to be dropped here.
  Screen.PresentMarker = nullptr;
  MarkNextPresent("first");
  ClearScreenOverlay();
  return true;
}

// Surfaces, scale and the present count stay as they are. A second call does nothing, since
// Backend is null by then.
void StopScreen() {
  if (Screen.Backend) Screen.Backend->Close();
  Screen.Backend = nullptr;
}

ScreenBackendKind CurrentScreenBackend() { return Screen.Backend ? Screen.Backend->Kind : BackendNone; }
bool IsHeadlessScreen() { return CurrentScreenBackend() == BackendHeadless; }

bool SetScreenScale(int scale) {
  // A scale out of range is refused here, while StartScreen clamps it.
  if (scale < 1 || scale > kMaxScreenScale) return false;
  Screen.Scale = scale;
  if (Screen.Backend && !Screen.Backend->SetScale(scale)) return false;
  MarkScreenChanged();
  return true;
}

int GetScreenScale() { return Screen.Scale; }

// --- composing and presenting ----------------------------------------------------------------

void ComposeScreen() {
  Surface* screen = ScreenPixels();
  if (!screen) return;
  // The whole surface is painted anew, which also removes the last frame's overlay; XORing it onto
  // an old frame again would cancel it.
  FillSurface(screen, ColourToPixel(GetSystemColour(SysAppWorkspace)));
  WindowRecord* tops[kMaxWindows];
  int n = 0;
  for (WindowRecord* w : WindowSystem.Slots) {
    if (w && !w->Dead && !(w->Style & StyleChild) && (w->Style & StyleVisible)) tops[n++] = w;
  }
  // Lowest ZOrder first, so that higher windows are copied over lower ones.
  std::sort(tops, tops + n, [](const WindowRecord* a, const WindowRecord* b) { return a->ZOrder < b->ZOrder; });
  for (int i = 0; i < n; ++i) {
    EnsureWindowLayer(tops[i]);
    BlitLayer(screen, tops[i]);
  }
  DrawTopStrip(screen);
  DrawTooltipOnScreen(screen);
  ApplyOverlay(screen);
}

// Composes at each call, whatever Changed says, and leaves the flag alone, so a present that is
// due still happens. The next compose overwrites the returned surface.
const Surface* GetScreenSurface() {
  ComposeScreen();
  return ScreenPixels();
}

void PresentScreen() {
  ComposeScreen();
  Surface* screen = ScreenPixels();
  if (Screen.Backend && screen) Screen.Backend->Present(*screen);
  Screen.Changed = false;
  ++Screen.Presents;
  if (Screen.PresentMarker) {
    std::fprintf(stderr, "zanquil: %s frame presented\n", Screen.PresentMarker);
    // Flushed at once, as tools time the start by the moment this line arrives.
    std::fflush(stderr);
    Screen.PresentMarker = nullptr;
  }
}

void PresentScreenIfChanged() {
  // A context held open on a window may be drawn on at any time (an
  // animation keeps one across frames), so it counts as a change.
  if (Screen.Changed || CountOpenWindowContexts() > 0 || Screen.OpenScreenContexts > 0) PresentScreen();
}

// --- the overlay -------------------------------------------------------------------------------

DrawContext* GetScreenContext() {
  if (!Screen.Overlay) {
    Screen.Overlay.reset(CreateSurface(kScreenWidth, kScreenHeight, SurfaceColour));
    if (!Screen.Overlay) return nullptr;
    // Black is the neutral value of the XOR, so a fresh overlay shows nothing.
    FillSurface(Screen.Overlay.get(), 0);
  }
  DrawContext* dc = CreateAreaContext(Screen.Overlay.get(), MakeRect(0, 0, kScreenWidth, kScreenHeight));
  if (!dc) return nullptr;
  // Stays set after the context is released: the drawing remains on the screen until
  // ClearScreenOverlay.
  Screen.OverlayUsed = true;
  ++Screen.OpenScreenContexts;
  MarkScreenChanged();
  return dc;
}

// Each context from GetScreenContext has to come back here; while one is open,
// PresentScreenIfChanged presents at each call.
void ReleaseScreenContext(DrawContext* dc) {
  if (!dc) return;
  DeleteContext(dc);
  if (Screen.OpenScreenContexts > 0) --Screen.OpenScreenContexts;
  MarkScreenChanged();
}

// The overlay surface is blanked, not freed, so a context still open on it keeps its target.
void ClearScreenOverlay() {
  if (Screen.Overlay) FillSurface(Screen.Overlay.get(), 0);
  Screen.OverlayUsed = false;
  MarkScreenChanged();
}

void MarkScreenChanged() { Screen.Changed = true; }

void MarkNextPresent(const char* name) {
  const char* markers = std::getenv("ZQ_FRAME_MARKERS");
  if (markers && std::strcmp(markers, "1") == 0) Screen.PresentMarker = name;
}
// Counts since the last StartScreen, including presents made with no backend.
int CountScreenPresents() { return Screen.Presents; }

// --- used by the queue ------------------------------------------------------------------------

void PollScreenInput() {
  if (Screen.Backend) Screen.Backend->Poll();
  if (TakeRaiseRequest()) {
    // Another instance was started: this one comes to the front instead.
    WindowHandle front = GetActiveWindow();
    // With no active window the program's main window is raised; if there is none either, the
    // request is used up without effect.
    if (front == kNoWindow) front = FindProgramMainWindow();
    if (front != kNoWindow) SetForegroundWindow(front);
  }
}

bool WaitForScreenInput(bool haveTimer, uint32_t deadline, bool nested) {
  if (Screen.Backend) return Screen.Backend->Wait(haveTimer, deadline, nested);
  return WaitWithoutBackend(haveTimer, deadline, nested);
}

void RaiseScreenWindow() {
  if (Screen.Backend) Screen.Backend->Raise();
}
