// The program's own message box, drawn with the theme's dialog art, in three
// modes: a modal notice with OK (and a second button at the end of a hand or
// of the game), a notice that closes itself after five seconds or on a tap
// (auto-play), and the seat draw, where the human turns over one of four
// face-down wind tiles. Also the question whether to save the current game.
//
// ShowMessageBox, ShowClaimDialog and SetEndOfHandPrompt are the engine's
// dialog calls (engine/seam_dialogs.h). The box is made from template 202 of
// the program's resources and runs modally over the main window; it can be
// dragged by its top strip (dialogs/dialog_drag.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs/dialog_helpers.h"
#include "engine/seam_dialogs.h"
#include "platform/window.h"

constexpr uint32_t kMessageBoxTemplate = 202;
constexpr int kMessageBoxOkButton = 2023;
constexpr int kMessageBoxSecondButton = 1000;
constexpr int kMessageBoxCaptionStatic = 2021;
constexpr int kMessageBoxModeStatic = 2024;

constexpr uint32_t kOkGuardMs = 500;        // Enter and the action key wait this long
constexpr uint32_t kAutoCloseMs = 5000;     // the self-closing notice
constexpr uint32_t kSeatDrawPauseMs = 1000; // the turned wind stays in view

constexpr size_t kPopupCaptionCap = 256;
constexpr size_t kPopupTextCap = 1024;
constexpr size_t kMessageBoxButtonTextCap = 18;

// The open box (one at a time); every field is reset by ShowMessageBox. The
// caption, text and mode are shared with the splash and the About box.
struct MessageBoxState {
  char16_t PopupCaption[kPopupCaptionCap] = {};
  char16_t PopupText[kPopupTextCap] = {};
  int PopupMode = 0;
  int MessageBoxOpen = 0;
  int EndOfHandPrompt = 0;  // set by the engine around end-of-hand notices; cleared by OK
  // Key guards (the claim dialog keeps its own of the same kind).
  int OkGuard = 0;
  ActionKeyGuard Keys;
  // Flags of the open box.
  int CloseRequest = 0;
  int FirstPaintDone = 0;
  int EnterArmed = 0;
  int AutoCloseStarted = 0;
  int Ended = 0;
  // The row of four tiles of the seat draw.
  int SeatTilesX = 0;
  int SeatTilesY = 0;
  int TextTop = 0;  // the text's rows in the box
  int TextBottom = 0;
  char16_t MessageBoxButtonText[kMessageBoxButtonTextCap] = u"OK";
  char16_t MessageBoxSecondButtonText[kMessageBoxButtonTextCap] = {};
  WindowHandle Window = kNoWindow;
  WindowProcedure OkButtonProcedure = nullptr;
};
extern MessageBoxState MessageBox;

// 1 while the box runs (press-and-hold, What's This and the information
// popup wait for it).
int IsMessageBoxOpen();

// 0 cancel, 1 do not save (always in auto-play), 2 save (the current game
// has a path, or one was chosen).
int AskSaveCurrentGame();

// Makes the box's picture again and takes up its state (after a box or the
// claim dialog shown over it, which share its picture).
void RepaintMessageBox(const MessageBoxState& box);

// The seat draw's pick of tile n (0-3): player 0 takes the wind the tile
// shows (the one player n holds), the others the winds that follow; any
// other n changes nothing. Shows the wind, waits, and ends the box.
void RevealSeatWind(int n);
