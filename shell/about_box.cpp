// The About box (shell/splash.h): a full-screen box with two pages. The
// first shows the About picture with the caption and version, and plays the
// logo animation over it; the second holds the maker's text and web
// address, which a tap opens. Turning to the text page during the animation
// ends it with the last frame in the picture, so the first page shows it
// when the player turns back.
#include <algorithm>

#include "dialogs/dialog_helpers.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/ui_text.h"
#include "platform/dialog.h"
#include "platform/font.h"
#include "platform/launch.h"
#include "platform/message.h"
#include "platform/resource_module.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "resources/program_resources.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "shell/splash.h"
#include "view/view_state.h"

namespace {

constexpr uint32_t kAboutPicture = 75;
constexpr uint32_t kAboutSound = 113;
// OnTick draws while TickCount is 0 to 29, which makes thirty frames on the window; the tick after
// that ends the animation.
constexpr int kAboutTicks = 30;
// The first nine draws repeat the starting frame. The ninth brings TickCount to 9, so the tenth
// draw is the first to show another one.
constexpr int kAboutStillTicks = 9;
constexpr int kCaptionY = 156;
constexpr int kVersionY = 193;
constexpr uint32_t kMakerText = 2032;
constexpr uint32_t kWebAddressText = 2034;
constexpr uint32_t kThanksText = 2031;
constexpr int kParagraphGap = 5;
constexpr ColourRef kLinkColour = MakeColour(0, 0, 191);

LogoBox& Box() { return Splash.AboutBox; }

// The rectangle starts at x 0, so width must be the full picture width for the text to come out
// centred.
void DrawCentredLine(DrawContext* dc, std::u16string_view text, int y, int width) {
  Rect line{0, y, width, y + 40};
  DrawTextInRect(dc, text, &line, TextCentre | TextNoPrefix);
}

// Reads Splash.PopupCaption and Splash.PopupText, so ShowAboutBox must fill both before it creates
// the dialog. When the picture can't be built, OnPaint fills page 0 with white and no timer
// starts.
void BuildAboutPicture() {
  if (!BuildLogoPicture(&Box(), kAboutWidth, kAboutHeight, kAboutPicture)) return;
  DrawContext* dc = Box().PictureDc;
  FontPtr font(CreateFont(FontSpec{u"Tahoma", -11, 400}));
  Font* old = SelectFont(dc, font.get());
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, MakeColour(0, 0, 0));
  DrawCentredLine(dc, TextView(Splash.PopupCaption), kCaptionY, kAboutWidth);
  DrawCentredLine(dc, TextView(Splash.PopupText), kVersionY, kAboutWidth);
  // The old font goes back before FontPtr frees the new one, since a context must not keep a
  // deleted font selected.
  SelectFont(dc, old);
}

// The animation is over: the last frame stays in the picture.
void FinishAnimation(WindowHandle dialog) {
  LogoBox& box = Box();
  // Finished makes a second call harmless: the timer is stopped and the window context released
  // just once here.
  if (box.Finished) return;
  box.Finished = 1;
  box.FrameOffset = 0;
  // Drawn into the picture, not the window: the text page may be showing, and later repaints of
  // page 0 copy from the picture.
  DrawLogoFrame(box, box.PictureDc, kAboutLogoX, kAboutLogoY);
  KillWindowTimer(dialog, kLogoTimer);
  if (box.WindowDc) ReleaseWindowContext(dialog, box.WindowDc);
  box.WindowDc = nullptr;
}

// One animation step. Frames go straight to the window, so the page test must come before any
// drawing or a frame would land on top of the text page.
void OnTick(WindowHandle dialog) {
  LogoBox& box = Box();
  if (box.Finished) return;
  if (box.TickCount >= kAboutTicks || Splash.AboutPage != 0) {
    FinishAnimation(dialog);
    return;
  }
  if (box.TickCount == 1 && IsMenuItemChecked(CmdSound) && View.WaveModule) {
    ResourceData wave;
    if (FindModuleResource(View.WaveModule, ResWave, kAboutSound, &wave)) PlayWaveMemory(wave.Data, wave.Size, SoundAsync);
  }
  if (!box.WindowDc) box.WindowDc = GetWindowContext(dialog);
  DrawLogoFrame(box, box.WindowDc, kAboutLogoX, kAboutLogoY);
  ++box.TickCount;
  // The strip is walked from a higher offset down to 0, one logo height per tick. Offset 0 is the
  // last frame, and max holds it there for the remaining ticks.
  if (box.TickCount >= kAboutStillTicks) box.FrameOffset = std::max(0, box.FrameOffset - kLogoHeight);
}

// The text page: the maker's text, the web address underlined in blue, and
// the thanks, centred with word wrap. Remembers where the address went.
void PaintTextPage(DrawContext* dc) {
  FillRectangleColour(dc, Rect{0, 0, kAboutWidth, kAboutHeight}, MakeColour(255, 255, 255));
  FontPtr plain(CreateFont(FontSpec{u"Tahoma", -11, 400}));
  FontSpec linkSpec{u"Tahoma", -11, 400};
  linkSpec.Underline = true;
  FontPtr link(CreateFont(linkSpec));
  Font* old = SelectFont(dc, plain.get());
  SetBackMode(dc, BackTransparent);
  const unsigned format = TextCentre | TextWordBreak | TextNoPrefix;
  char16_t text[kUiTextCap] = {};
  int y = 5;
  // Lays out one paragraph at y in two passes: the first only measures the wrapped text, the
  // second draws it with the bottom cut at 263. It then moves y below the measured text, so the
  // paragraphs must be drawn from top to bottom.
  auto paragraph = [&](uint32_t number, ColourRef colour, Rect* where) {
    LoadUiString(number, text);
    Rect measure{5, y, 235, 263};
    DrawTextInRect(dc, TextView(text), &measure, format | TextCalcRect);
    Rect area{5, y, 235, std::min(263, measure.Bottom)};
    SetTextColour(dc, colour);
    DrawTextInRect(dc, TextView(text), &area, format);
    if (where) *where = Rect{std::max(5, (240 - (measure.Right - measure.Left)) / 2), y,
                             std::min(235, (240 + (measure.Right - measure.Left)) / 2), measure.Bottom};
    y = measure.Bottom + kParagraphGap;
  };
  paragraph(kMakerText, MakeColour(0, 0, 0), nullptr);
  SelectFont(dc, link.get());
  paragraph(kWebAddressText, kLinkColour, &Splash.AboutLinkRect);
  SelectFont(dc, plain.get());
  paragraph(kThanksText, MakeColour(0, 0, 0), nullptr);
  SelectFont(dc, old);
}

void OnPaint(WindowHandle dialog) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(dialog, &paint);
  if (!dc) return;
  if (Splash.AboutPage == 0) {
    const Rect& r = paint.PaintRect;
    // Copies just the damaged part. During the animation the picture holds no logo frame yet, so a
    // repaint shows it without one until the next tick draws again.
    if (Box().PictureDc)
      BlockTransfer(dc, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, Box().PictureDc, r.Left, r.Top,
                    RopSourceCopy);
    else
      FillRectangleColour(dc, r, MakeColour(255, 255, 255));
  } else {
    PaintTextPage(dc);
  }
  EndWindowPaint(dialog, &paint);
}

void CloseAbout(WindowHandle dialog) {
  if (IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
}

void OnDestroy(WindowHandle dialog) {
  LogoBox& box = Box();
  ReleaseLogoBox(dialog, &box);
  // Must follow ReleaseLogoBox only in the sense that both happen here; ShowAboutBox's loop tests
  // this field after each message.
  box.Window = kNoWindow;  // ends the opener's loop
  if (View.WaveModule) StopSound();
}

void OnKey(WindowHandle dialog, uintptr_t key) {
  if (key == KeyEnter) {
    CloseAbout(dialog);
  } else if (key == KeyRight || (key == KeyLeft && Splash.AboutPage == 1)) {
    ToggleAboutPage();
  }
}

intptr_t AboutProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      // Set here because this message arrives while the dialog is still being created, before
      // ShowAboutBox has the handle.
      Box().Window = dialog;
      InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
      SetDialogStyleBit(dialog);
      BuildAboutPicture();
      // Without both the strip and the picture there is no timer, and the box simply stays still.
      if (LoadLogoStrip(&Box()) && Box().PictureDc) SetWindowTimer(dialog, kLogoTimer, kLogoTickMs);
      return 1;
    case MsgTimer:
      if (wParam == kLogoTimer) OnTick(dialog);
      return 1;
    case MsgPaint:
      OnPaint(dialog);
      return 1;
    case MsgEraseBackground:
      // Claims the erase as done: OnPaint covers the whole damaged area itself, so erasing first
      // would only flicker.
      return 1;
    case MsgDialogCode:
      // Asks for every key, so that Enter and the arrows reach OnKey instead of being used for
      // dialog navigation.
      SetDialogResult(dialog, DialogWantsAllKeys);
      return 1;
    case MsgKeyDown:
      OnKey(dialog, wParam);
      return 1;
    case MsgCommand:
      if (LowHalf(wParam) == IDOK || LowHalf(wParam) == IDCANCEL) CloseAbout(dialog);
      return 1;
    case MsgPenUp: {
      const Rect& link = Splash.AboutLinkRect;
      const int x = ParamX(lParam), y = ParamY(lParam);
      // PaintTextPage sets the link rectangle, and ToggleAboutPage paints at once, so it is filled
      // in before a tap on page 1 is tested. The edges count as hits.
      if (Splash.AboutPage == 1 && x >= link.Left && x <= link.Right && y >= link.Top && y <= link.Bottom)
        OpenAboutWebAddress();
      return 1;
    }
    case MsgHelp:
      StartDeviceProgram(u"peghelp.exe", u"file:Help\\Zanqui\\zanquice.htm#dlgabout");
      return 1;
    case MsgDestroy:
      OnDestroy(dialog);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// Runs the box as if modal: it returns only after the box is gone, pumping messages meanwhile.
// That pumping can lead back here, hence the check for a live box.
void ShowAboutBox(std::u16string_view text, std::u16string_view caption) {
  if (Box().Window != kNoWindow && IsWindowAlive(Box().Window)) return;  // one box at a time
  // The reset and the text copies come before creation, because MsgInitDialog already builds the
  // picture from them.
  Box() = LogoBox{};
  Splash.AboutPage = 0;
  Splash.AboutLinkRect = Rect{};
  TextCopy(Splash.PopupText, text);
  TextCopy(Splash.PopupCaption, caption);
  if (Shell.Bars[BarMain] != kNoWindow) ShowMenuBar(Shell.Bars[BarMain], false);
  ShowBar(BarAbout);
  const WindowHandle dialog = CreateDialogFromModule(ProgramResources(), kLogoBoxTemplate, Shell.MainWindow, AboutProc);
  if (dialog != kNoWindow) {
    Box().Window = dialog;
    Shell.CurrentDialog = dialog;
    ShowWindowRecord(dialog, true);
    SetActiveWindow(dialog);
    SetFocusWindow(dialog);
    while (Box().Window == dialog && IsWindowAlive(dialog) && !Game.StopRequested) PumpOneMessage();
    // Still alive here when the loop ended through Game.StopRequested rather than by the player
    // closing the box.
    if (IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
  }
  Box().Window = kNoWindow;
  Shell.CurrentDialog = Shell.MainWindow;
  if (Shell.Bars[BarAbout] != kNoWindow) ShowMenuBar(Shell.Bars[BarAbout], false);
  ShowBarAfterDialog();
}

void ToggleAboutPage() {
  const WindowHandle dialog = Box().Window;
  if (dialog == kNoWindow || !IsWindowAlive(dialog)) return;
  Splash.AboutPage = 1 - Splash.AboutPage;
  // The whole window is marked and painted immediately. If the animation is running, the next tick
  // sees page 1 and finishes it.
  InvalidateWindowRect(dialog, nullptr, false);
  UpdateWindowNow(dialog);
}

void OpenAboutWebAddress() {
  char16_t address[kUiTextCap] = {};
  LoadUiString(kWebAddressText, address);
  // The address is the same string the text page shows; one that fails the check is ignored
  // silently.
  if (IsWebAddress(TextView(address))) OpenWebAddress(TextView(address));
}
