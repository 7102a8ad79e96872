// The device screen: 240 x 320 logical pixels with the 26-pixel top strip
// (the active window's title and the OK button that sends command 1),
// composed from the top-level windows' layers in z-order and presented by
// the backend chosen at start-up:
//   sdl       a real window scaled by a whole factor (nearest neighbour),
//             mouse as stylus, the keyboard mapped to the device's keys;
//   headless  no display: the screen is memory, the clock is virtual and
//             jumps to the next timer when a loop would wait, input is
//             injected by tests and tools.
//
// Keys of the sdl backend: arrows, Home, End, Enter; Space and keypad Enter
// are the action key; F9-F12 the four hardware application buttons; Ctrl+Q
// reaches the accelerators as Ctrl + Q; F1 asks for help. Closing the window
// is the close request to the program's main window; focus in and out of the
// window activate and deactivate the active window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw_geometry.h"
#include "platform/surface.h"
#include "platform/window.h"

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kTopStripHeight = 26;
// The OK button at the right end of the top strip.
constexpr Rect kTopStripOkRect = Rect{kScreenWidth - 36, 3, kScreenWidth - 3, kTopStripHeight - 3};
constexpr int kTopStripOkCommand = 1;
constexpr int kDefaultScreenScale = 2;
constexpr int kMaxScreenScale = 8;

enum ScreenBackendKind { BackendNone = 0, BackendSdl = 1, BackendHeadless = 2 };

struct ScreenOptions {
  ScreenBackendKind Backend = BackendSdl;
  int Scale = kDefaultScreenScale;
};
// Reads "--headless", "--sdl", "--scale N" / "--scale=N" from the command
// line (taking them out of argv and argc) and ZQ_HEADLESS=1 from the
// environment (the flags win). False with a message for a bad scale.
bool ParseScreenOptions(int* argc, char** argv, ScreenOptions* options, std::string* error);

// Starts the backend. The sdl backend fails (with a message naming
// --headless) when no display can be opened; it never falls back by itself.
// The headless backend switches the clock to virtual time.
bool StartScreen(const ScreenOptions& options, std::string* error);
void StopScreen();
ScreenBackendKind CurrentScreenBackend();
bool IsHeadlessScreen();

// The scale factor of the sdl window (1 to kMaxScreenScale).
bool SetScreenScale(int scale);
int GetScreenScale();

// --- composing and presenting ------------------------------------------------------------
// The composed screen (composed on demand when it changed).
const Surface* GetScreenSurface();
// Composes the visible top-level windows bottom to top and the top strip.
void ComposeScreen();
// Composes and shows the screen now.
void PresentScreen();
void PresentScreenIfChanged();
// Something on the screen changed: the next idle moment presents it.
void MarkScreenChanged();
int CountScreenPresents();
// With ZQ_FRAME_MARKERS=1 in the environment, the next present writes
// "zanquil: NAME frame presented" to standard error once it is shown, for
// the tools that time the start (StartScreen marks the first frame "first").
void MarkNextPresent(const char* name);
// Writes the composed screen to a PNG file (8-bit RGB); false with the file
// left absent or untouched when it cannot be written.
bool SaveScreenPng(const std::string& hostPath);
bool SaveSurfacePng(const Surface& surface, const std::string& hostPath);

// --- drawing over every window -----------------------------------------------------------------
// A drawing context on the whole screen ((0, 0) is the screen's top-left
// corner), for drawing over every window, such as the outline of a popup
// being dragged. It draws on an overlay that is XORed over the composed
// screen: a pixel drawn there in colour C turns the screen's colour S under
// it into S ^ C, whatever window is shown or repainted there. So drawing
// with the XOR line mode (LineXor), DrawFocusRect or RopDestInvert inverts
// what lies under the drawing, and drawing the same again takes it away, as
// on a screen of its own; a copy in black leaves the screen as it is. Reads
// (GetPixelColour) see the overlay, not the windows. Give the context back
// with ReleaseScreenContext; null when no surface can be made.
DrawContext* GetScreenContext();
void ReleaseScreenContext(DrawContext* dc);
// Takes everything drawn on the overlay away (starting the screen clears it).
void ClearScreenOverlay();

// --- input ---------------------------------------------------------------------------------
// The backends turn their events into these calls; tests and tools inject
// input the same way. Points are screen points.
void InputPenDown(int x, int y);
void InputPenMove(int x, int y);
void InputPenUp(int x, int y);
void InputTap(int x, int y);  // down and up at one point
// A desktop mouse moved with no button down (a stylus never hovers): the
// menu bar under it hears of it (MsgPenHover) to show its tips, and so does
// the bar it left. Nothing while the pen is down or a window holds the pen.
void InputHover(int x, int y);
// The mouse left the screen.
void InputHoverEnd();
void InputKey(uint32_t key, bool down, bool repeat = false, uint32_t scanCode = 0, uint32_t modifiers = 0);
void InputKeyPress(uint32_t key, uint32_t modifiers = 0);  // down and up
void InputActionKey();                                     // the device's action key, down and up
void InputCharacter(char16_t c, uint32_t modifiers = 0);
void InputText(std::u16string_view text);
// Hardware application button 0-3 (key 0xC1 + button with the Windows modifier).
void InputHardwareButton(int button, bool down);
// The window manager's close request: MsgClose to the program's first
// unowned top-level window.
void InputCloseRequest();
// The program's window gained or lost the system focus.
void InputApplicationFocus(bool focused);
Point LastPenPoint();
uint32_t CurrentKeyModifiers();

// --- used by the queue -----------------------------------------------------------------------
// Turns the backend's pending events into input messages.
void PollScreenInput();
// Waits for input until `deadline` (when haveTimer) or for ever; a nested
// pump waits kIdleWaitMaxMs at most. The headless backend moves its virtual
// clock to the deadline instead. False when nothing can ever arrive.
bool WaitForScreenInput(bool haveTimer, uint32_t deadline, bool nested);
// Asks the backend to bring the program's window to the front.
void RaiseScreenWindow();
