// The table view's calls into the shell and the dialogs: the press-and-hold
// timers, the compass toggles of the play-assist commands, the splash screen,
// whether the points or claim dialog is open, and the dialog style bit.
//
// The view declares them here; the shell and the dialogs implement them, and
// view tests link recording fakes. (The message pump, menu states and sounds
// come through engine/seam_shell.h, the system message box and the main
// window through storage/seam_shell.h.)
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window.h"

// The press-and-hold timer that the window selects (500 ms).
int StartHoldTimer(WindowHandle window);
void StopHoldTimer(WindowHandle window);

// The compass command (162) and the compass button of the results bar (180).
void ToggleCompassPanel();
void ToggleCompassFromResults();

// The splash screen: opened by the view's start-up; its PopupMode is 2 while
// the animated splash runs.
void ShowSplash(std::u16string_view text, std::u16string_view caption, int mode);
int GetPopupMode();

// 1 while the points dialog, or the claim dialog, is open.
int IsPointsDialogOpen();
int IsClaimDialogOpen();

// Sets the dialog style bit on a window (the device shell shows no close box).
void SetDialogStyleBit(WindowHandle window);

// Dragging a popup by its top strip (client coordinates of the window).
void BeginDialogDrag(int x, int y, uint32_t keys, WindowHandle window);
void TrackDialogDrag(int x, int y, WindowHandle window);
void EndDialogDrag(int x, int y, WindowHandle window);
