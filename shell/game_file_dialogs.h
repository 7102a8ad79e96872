// The game's file dialogs on the platform's open and save dialogs: where to
// save a game (with a proposed, numbered name), which saved game to open, and
// which wave file a theme sound plays.
//
// SaveGameAs saves the game itself once a name is chosen: the hand history
// moves along with the game and an existing file of that name is replaced
// only when the new save succeeded; a failed save puts everything back as it
// was (the old file, its history and CurrentGamePath) and reports 0, as a
// cancel does. SaveGameAs is also the dialogs' call (dialogs/seam_shell.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window.h"

constexpr size_t kGameNameCap = 512;     // a proposed name (string 424 filled)
constexpr int kFreshNameTries = 99999;   // the search for an unused name ends here

// The number text of the n-th proposed name: five digits up to 999, six from
// 1000 ("00" before four digits), the plain number from 100000.
std::u16string FreshNameNumber(int n);
// A language text made fit for a file name: path and device-refused
// characters are dropped.
std::u16string FileNameSafeText(std::u16string_view text);
// The first name "string 424 with the number" for which SaveGamePath\name.ZQ
// does not exist; the number alone when the names repeat or run out.
std::u16string ProposeFreshGameName();

int SaveGameAs(char16_t* path, int proposeFromCurrent, WindowHandle owner);
// 1 when the last SaveGameAs saved the game: under the new name, or in place
// when the player chose the game's own file.
int LastSaveAsSaved();
// 1 with the path of an existing file in `path` (kGamePathCap characters).
int ChooseGameToOpen(char16_t* path);
// 1 with the path of an existing wave file in `path` (kGamePathCap characters);
// `argument` fills the title (string 2008). A chosen file that is not a wave
// is refused with a message and the dialog shows again.
int ChooseWaveFile(char16_t* path, std::u16string_view argument);
