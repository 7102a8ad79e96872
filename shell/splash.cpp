// The splash box of the start-up and the logo strip and pictures that it
// shares with the About box (shell/splash.h).
//
// The animation runs on the box's timer: the first frame stays for six ticks,
// the other 21 follow one a tick; then, after a pause, the title picture is
// wiped in five interleaved bands of rows, and PopupMode becomes -1, which
// ends the start-up's wait. The waits pump messages, so a stop request (or
// the shell destroying the box) can end the box in the middle: every step
// after a wait checks that the box and its picture are still there.
#include "shell/splash.h"

#include <algorithm>

#include "dialogs/dialog_helpers.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/device_module.h"
#include "platform/dialog.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/resource_module.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "resources/program_resources.h"
#include "shell/shell_state.h"
#include "storage/file_helpers.h"
#include "storage/settings.h"
#include "view/dc_slots.h"
#include "view/png_loader.h"

SplashState Splash;

namespace {

constexpr uint32_t kSplashSound = 113;
constexpr int kSplashStillTicks = 6;
constexpr int kSplashTicks = 27;
constexpr uint32_t kWipePauseMs = 800;
constexpr uint32_t kWipeRowMs = 15;
constexpr int kWipeBands = 5;
constexpr int kWipeBandHeight = 15;
constexpr int kCaptionTop = 44;
constexpr uint32_t kTitlePictureTrueColour = 73;
constexpr uint32_t kTitlePicture16 = 74;

void PlaySplashSound(const ResourceModule* module) {
  ResourceData wave;
  if (module && FindModuleResource(module, ResWave, kSplashSound, &wave)) PlayWaveMemory(wave.Data, wave.Size, SoundAsync);
}

// The title picture: the language module's picture with the version caption.
void BuildCaptionPicture(LogoBox* box) {
  const uint32_t picture = DisplayColourCount() > 256.0 ? kTitlePictureTrueColour : kTitlePicture16;
  if (!BuildLogoPicture(box, kLogoWidth, kLogoHeight, picture)) return;
  FontPtr font(CreateFont(FontSpec{u"Tahoma", -10, 400}));
  Font* old = SelectFont(box->PictureDc, font.get());
  SetBackMode(box->PictureDc, BackTransparent);
  SetTextColour(box->PictureDc, MakeColour(0, 0, 0));
  Rect line{0, kCaptionTop, kLogoWidth, kLogoHeight};
  DrawTextInRect(box->PictureDc, TextView(Splash.PopupCaption), &line, TextCentre | TextNoPrefix);
  SelectFont(box->PictureDc, old);
}

bool Animated() { return Splash.PopupMode == SplashAnimated && Splash.SplashBox.Strip != nullptr; }

// 1 while the box (and its picture) can still be drawn on after a wait.
bool BoxStillThere(WindowHandle dialog) {
  return !Game.StopRequested && IsWindowAlive(dialog) && Splash.SplashBox.Window == dialog &&
         Splash.SplashBox.PictureDc != nullptr;
}

// The title wiped in: rows i, i + 15, ... i + 60 for i = 0 ... 14.
void WipeInCaption(WindowHandle dialog) {
  for (int i = 0; i < kWipeBandHeight; ++i) {
    for (int band = 0; band < kWipeBands; ++band) {
      const int row = i + band * kWipeBandHeight;
      if (!BoxStillThere(dialog)) return;
      if (row < kLogoHeight) {
        DrawContext* dc = GetWindowContext(dialog);
        BlockTransfer(dc, 0, row, kLogoWidth, 1, Splash.SplashBox.PictureDc, 0, row, RopSourceCopy);
        ReleaseWindowContext(dialog, dc);
      }
      WaitWithMessages(kWipeRowMs);
    }
    WaitWithMessages(kWipeRowMs);
  }
}

void EndAnimation(WindowHandle dialog) {
  LogoBox& box = Splash.SplashBox;
  box.Finished = 1;
  KillWindowTimer(dialog, kLogoTimer);
  if (box.WindowDc) ReleaseWindowContext(dialog, box.WindowDc);
  box.WindowDc = nullptr;
  WaitWithMessages(kWipePauseMs);
  if (BoxStillThere(dialog)) WipeInCaption(dialog);
  Splash.PopupMode = SplashOver;
}

void OnTick(WindowHandle dialog) {
  LogoBox& box = Splash.SplashBox;
  if (box.Finished) return;
  if (Game.StopRequested) {
    // The program is closing: no more frames, nothing to wait for.
    box.Finished = 1;
    KillWindowTimer(dialog, kLogoTimer);
    Splash.PopupMode = SplashOver;
    return;
  }
  if (box.TickCount >= kSplashTicks) {
    EndAnimation(dialog);
    return;
  }
  if (box.TickCount == 1 && Settings.LastSound) PlaySplashSound(Splash.SplashSound);
  if (box.TickCount == 0) box.WindowDc = GetWindowContext(dialog);
  DrawLogoFrame(box, box.WindowDc, 0, 0);
  ++box.TickCount;
  if (box.TickCount >= kSplashStillTicks) box.FrameOffset = std::max(0, box.FrameOffset - kLogoHeight);
}

void OnCreate(WindowHandle dialog) {
  LogoBox& box = Splash.SplashBox;
  box.Window = dialog;
  char16_t path[kShellPathCap] = {};
  FormatText(path, u"%s\\ZQWAVE.DLL", TextView(AppPath));
  Splash.SplashSound = FileExists(TextView(path)) ? LoadDeviceResourceModule(TextView(path)) : nullptr;
  SetDialogStyleBit(dialog);
  MoveWindowRecord(dialog, kSplashX, kSplashY, kLogoWidth, kLogoHeight);
  BuildCaptionPicture(&box);
  if (Settings.ShowSplashScreen && Splash.PopupMode == SplashAnimated) {
    if (LoadLogoStrip(&box) && SetWindowTimer(dialog, kLogoTimer, kLogoTickMs)) return;
    // Without the logo there is nothing to wait for.
    FreeLogoBox(&box);
    BuildCaptionPicture(&box);
    Splash.PopupMode = SplashOver;
    return;
  }
  if (IsMenuItemChecked(CmdSound)) PlaySplashSound(Splash.SplashSound);
}

void OnPaint(WindowHandle dialog) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(dialog, &paint);
  if (!dc) return;
  const LogoBox& box = Splash.SplashBox;
  if (Animated() && !box.Finished) {
    if (box.TickCount < kSplashStillTicks) DrawLogoFrame(box, dc, 0, 0);
  } else if (box.PictureDc) {
    BlockTransfer(dc, 0, 0, kLogoWidth, kLogoHeight, box.PictureDc, 0, 0, RopSourceCopy);
  } else {
    FillRectangleColour(dc, GetClientRect(dialog), MakeColour(255, 255, 255));
  }
  EndWindowPaint(dialog, &paint);
}

void OnDestroy(WindowHandle dialog) {
  LogoBox& box = Splash.SplashBox;
  ReleaseLogoBox(dialog, &box);
  // The sound service plays its own copy of the samples: the module may go.
  FreeResourceModule(Splash.SplashSound);
  Splash.SplashSound = nullptr;
  if (box.Window == dialog) box.Window = kNoWindow;
  // A box that goes before its end leaves nothing to wait for.
  if (Splash.PopupMode == SplashAnimated) Splash.PopupMode = SplashOver;
}

intptr_t SplashProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case MsgInitDialog:
      OnCreate(dialog);
      return 1;
    case MsgTimer:
      if (wParam == kLogoTimer) OnTick(dialog);
      return 1;
    case MsgPaint:
      OnPaint(dialog);
      return 1;
    case MsgEraseBackground:
      return 1;
    case MsgDestroy:
      OnDestroy(dialog);
      return 1;
    case MsgCommand:
    case MsgPenDown:
    case MsgPenUp:
    case MsgPenMove:
      return 1;  // the box ignores commands and taps
    default:
      return 0;
  }
}

}  // namespace

// --- the logo strip and pictures ----------------------------------------------------------

bool LoadLogoStrip(LogoBox* box) {
  if (!box) return false;
  box->Strip = LoadPngBitmap(ProgramResources(), kLogoStripPicture);
  if (!box->Strip) return false;
  if (box->Strip->Width < kLogoWidth || box->Strip->Height < kFirstFrameOffset + kLogoHeight) {
    DeleteSurface(box->Strip);
    box->Strip = nullptr;
    return false;
  }
  box->StripDc = CreateMemoryContext(DcSlots[TileSheet].Context);
  SelectSurface(box->StripDc, box->Strip);
  return true;
}

void FreeLogoBox(LogoBox* box) {
  if (!box) return;
  DeleteContext(box->StripDc);
  DeleteSurface(box->Strip);
  DeleteContext(box->PictureDc);
  DeleteSurface(box->Picture);
  box->StripDc = box->PictureDc = nullptr;
  box->Strip = box->Picture = nullptr;
}

void ReleaseLogoBox(WindowHandle dialog, LogoBox* box) {
  if (!box) return;
  KillWindowTimer(dialog, kLogoTimer);
  if (box->WindowDc) ReleaseWindowContext(dialog, box->WindowDc);
  box->WindowDc = nullptr;
  FreeLogoBox(box);
}

void DrawLogoFrame(const LogoBox& box, DrawContext* dc, int x, int y) {
  if (!dc || !box.StripDc) return;
  const int offset = std::clamp(box.FrameOffset, 0, kFirstFrameOffset);
  BlockTransfer(dc, x, y, kLogoWidth, kLogoHeight, box.StripDc, 0, offset, RopSourceCopy);
}

bool BuildLogoPicture(LogoBox* box, int width, int height, uint32_t picture) {
  if (!box) return false;
  box->Picture = CreateSurface(width, height, SurfaceColour);
  if (!box->Picture) return false;
  box->PictureDc = CreateMemoryContext();
  SelectSurface(box->PictureDc, box->Picture);
  FillRectangleColour(box->PictureDc, Rect{0, 0, width, height}, MakeColour(255, 255, 255));
  if (Surface* png = LoadPngBitmap(LanguageModule, picture)) {
    ContextPtr source(CreateMemoryContext());
    SelectSurface(source.get(), png);
    BlockTransfer(box->PictureDc, 0, 0, width, height, source.get(), 0, 0, RopSourceCopy);
    SelectSurface(source.get(), nullptr);
    DeleteSurface(png);
  }
  return true;
}

int IsWebAddress(std::u16string_view address) {
  const bool scheme = TextStartsWithNoCase(address, u"http://") || TextStartsWithNoCase(address, u"https://");
  const size_t prefix = TextStartsWithNoCase(address, u"https://") ? 8 : 7;
  return scheme && address.size() > prefix ? 1 : 0;
}

// --- the splash -----------------------------------------------------------------------------

void ShowSplash(std::u16string_view text, std::u16string_view caption, int mode) {
  DestroySplashWindow();
  LogoBox& box = Splash.SplashBox;
  box = LogoBox{};
  TextCopy(Splash.PopupText, text);
  TextCopy(Splash.PopupCaption, caption);
  Splash.PopupMode = mode == SplashAnimated ? SplashAnimated : SplashStill;
  const WindowHandle dialog = CreateDialogFromModule(ProgramResources(), kLogoBoxTemplate, Shell.MainWindow, SplashProc);
  if (dialog == kNoWindow) {
    Splash.PopupMode = SplashOver;  // no box: nothing to wait for
    return;
  }
  box.Window = dialog;
  ShowWindowRecord(dialog, true);
  UpdateWindowNow(dialog);
}

int GetPopupMode() { return Splash.PopupMode; }

void DestroySplashWindow() {
  const WindowHandle dialog = Splash.SplashBox.Window;
  if (dialog != kNoWindow && IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
  Splash.SplashBox.Window = kNoWindow;
}
