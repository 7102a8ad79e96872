// The preferences sheet's calls into the shell: which window is the sheet
// (the shell's Cancel and OK reach it), the event sounds of the theme page
// and the open dialog for a wave file. The help target and the dialog in
// front are dialogs/seam_shell_windows.h.
//
// The dialogs declare them here; the shell implements them, and dialog tests
// link the recording fakes (tests/fakes/dialogs_fake_preferences.cpp).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/window.h"

// The open sheet (0: closed). While it is open it is the dialog in front;
// once closed the main window is in front again.
void SetPreferencesSheetWindow(WindowHandle sheet);
// Stops a playing event sound.
void StopSounds();
// The sound id of row 0-11 of the sound list; -1 otherwise.
int SoundIdForRow(int row);
// The open dialog for a wave file (shell/game_file_dialogs.cpp): 1 with the
// path of an existing wave file in `path` (kGamePathCap characters), 0 when
// cancelled; `argument` fills its title.
int ChooseWaveFile(char16_t* path, std::u16string_view argument);
