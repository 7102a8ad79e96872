// Calls the shell makes into parts of the program that are not built yet:
// the game commands, the play-assist commands, the table view's splash,
// popups and bubbles, and the game's dialogs. shell/stand_ins.cpp
// holds a plain stand-in for each (listed in the README as not built yet);
// the code that builds the real function moves its declaration to its own
// header and deletes the stand-in.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw.h"
#include "platform/window.h"
#include "view/hold_bubbles.h"

// --- game commands ----------------------------------------------------------------------
// A new game with the current settings (the new-game dialog's OK).
void StartNewGame();
// Opens a saved game; an empty path asks for one with the open dialog.
void OpenGame(std::u16string_view path);
void SaveGameAsCommand();
void ShowLastHandPoints();
void PreferencesCommand();
void RestartHand();
void RequestSnapshotRestore();
// The End game command: 1 when the game ended (the player did not cancel).
int EndCurrentGameCommand();

// --- play-assist commands -----------------------------------------------------------------
void DeclareReady();
void ShowHint();
void ToggleShowAllHands();
void ToggleAutoPlay();
void SelectTileSet(int tileSet);
void ToggleDiscardsOverOpponents();

// --- dialogs --------------------------------------------------------------------------------
void ClosePointsDialog(WindowHandle dialog);
void ClearShownHiScores();
void RevertPreferences();

// --- the table view --------------------------------------------------------------------------
