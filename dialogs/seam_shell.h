// The dialogs' calls into the shell: the What's This timer, the information
// popup, help, and the save-as dialog.
//
// The dialogs declare them here; the shell implements them, and dialog tests
// link the recording fakes (tests/fakes/dialogs_fake_shell.cpp). The main
// window and the system message box come through storage/seam_shell.h, the
// turn clock through engine/seam_shell.h, the hold timers through
// view/seam_shell.h.
#pragma once

#include <string_view>

#include "platform/window.h"

void StopWhatsThisTimer();
// Closes the information popup of What's This when it is open.
void CloseInfoTip();
// The help anchor of the window in front, and the help page opened at it.
void SetHelpTopic(std::u16string_view topic);
void ShowHelpTopic();
// The save dialog for a game: 1 when a path was chosen and stored in `path`
// (a buffer of kGamePathCap characters, storage/storage_state.h), 0 when
// cancelled. proposeFromCurrent 1 proposes a name from the current game.
int SaveGameAs(char16_t* path, int proposeFromCurrent, WindowHandle owner);
// While a box of the game (a notice, the claim dialog) is up, the menu bars
// take no taps: their commands and drop-downs would run under the box.
// 1 when a box opens, 0 when it has gone; boxes may be shown over boxes.
void HoldMenuBarsForBox(int boxUp);
