// The splash screen and the About box. Both show the logo animation (22
// frames of PNG 161 of the program) in a box made from template 134:
//   - the splash, a small box in the middle of the screen at start-up, plays
//     the animation and then wipes in the title picture with the version
//     caption; the start-up waits for it while PopupMode is 2;
//   - the About box fills the screen: the About picture of the language
//     module with the caption and version, the same animation over it, and a
//     second page of text with the maker's web address, which a tap opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/draw.h"
#include "platform/window.h"

struct ResourceModule;

constexpr uint32_t kLogoBoxTemplate = 134;
constexpr uint32_t kLogoStripPicture = 161;
constexpr int kLogoWidth = 138, kLogoHeight = 74, kLogoFrames = 22;
constexpr int kFirstFrameOffset = kLogoHeight * (kLogoFrames - 1);  // 1554: the lowest frame comes first
constexpr uint32_t kLogoTimer = 1;
constexpr uint32_t kLogoTickMs = 45;
constexpr int kSplashX = 51, kSplashY = 123;
constexpr int kAboutLogoX = 50, kAboutLogoY = 7;
constexpr int kAboutWidth = 240, kAboutHeight = 268;
constexpr size_t kPopupTextCap = 1024;
constexpr size_t kPopupCaptionCap = 256;

// PopupMode of the splash: 1 shown without animation, 2 animated (start-up
// waits), -1 the animation and the wipe are over.
enum SplashMode : int { SplashStill = 1, SplashAnimated = 2, SplashOver = -1 };

// One box with the logo animation: its window, the strip, the picture under
// it and the frame shown.
struct LogoBox {
  WindowHandle Window = kNoWindow;
  int FrameOffset = kFirstFrameOffset;
  int TickCount = 0;
  int Finished = 0;
  DrawContext* WindowDc = nullptr;  // kept from the first tick to the end
  Surface* Strip = nullptr;
  DrawContext* StripDc = nullptr;
  Surface* Picture = nullptr;  // the splash's caption picture, the About picture
  DrawContext* PictureDc = nullptr;
};

struct SplashState {
  char16_t PopupText[kPopupTextCap] = {};
  char16_t PopupCaption[kPopupCaptionCap] = {};
  int PopupMode = 0;
  LogoBox SplashBox;
  ResourceModule* SplashSound = nullptr;  // the splash's own sound module
  LogoBox AboutBox;
  int AboutPage = 0;  // 0 the picture, 1 the text page
  Rect AboutLinkRect;  // where the web address is drawn on the text page
};
extern SplashState Splash;

// --- the logo strip and pictures (splash.cpp) ----------------------------------------------
// Loads PNG 161 into the box's strip; false when it cannot be loaded.
bool LoadLogoStrip(LogoBox* box);
// Frees the strip and the picture.
void FreeLogoBox(LogoBox* box);
// The box's end: its timer stopped, its kept context released, the strip and
// picture freed.
void ReleaseLogoBox(WindowHandle dialog, LogoBox* box);
// Copies the frame at the box's offset to (x, y) of dc.
void DrawLogoFrame(const LogoBox& box, DrawContext* dc, int x, int y);
// A picture of the size filled white with PNG `picture` of the language module
// copied in; false when it cannot be made.
bool BuildLogoPicture(LogoBox* box, int width, int height, uint32_t picture);
// 1 when the address is an http or https web address.
int IsWebAddress(std::u16string_view address);

// --- the splash (splash.cpp) ---------------------------------------------------------------
// Opens the splash box over the main window (modeless) with the version text
// and caption; mode SplashStill or SplashAnimated.
void ShowSplash(std::u16string_view text, std::u16string_view caption, int mode);
int GetPopupMode();
// The end of the start-up wait: the splash goes.
void DestroySplashWindow();

// --- the About box (about_box.cpp) ---------------------------------------------------------
// Command 132: runs the About box until it is closed or the program stops.
void ShowAboutBox(std::u16string_view text, std::u16string_view caption);
// Command 40042 (More) and the arrow keys: turns to the other page.
void ToggleAboutPage();
// The web address of the text page (text 2034) opened when it is http or https.
void OpenAboutWebAddress();
