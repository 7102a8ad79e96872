// The dialogs' calls into the shell for the dialog in front: which window
// the menu bar's OK and Cancel reach and help requests go to, the menu bar
// shown under a dialog and the state of its buttons, the game dialogs the
// shell asks about, and the start of a new game.
//
// The dialogs declare them here; the shell implements them
// (shell/dialog_windows.cpp), and dialog tests link the recording fakes
// (tests/fakes/dialogs_fake_windows.cpp).
#pragma once

#include "platform/window.h"

// The window in front (the main window when no dialog is open).
WindowHandle GetCurrentDialog();
void SetCurrentDialog(WindowHandle window);
// The window whose help topic the help command opens (0: the main window's).
void SetHelpTargetWindow(WindowHandle window);

// The menu bars a dialog runs over.
enum DialogMenuBar : int {
  DialogBarMain = 0,      // the main window's own
  DialogBarOkCancel,      // OK and Cancel
  DialogBarRules,         // OK, Rules (40062) and Scoring (40064)
  DialogBarStatistics,    // OK and Tools (40066)
  DialogBarOk,            // OK alone
};
// Shows the bar in place of the one in view.
void ShowDialogMenuBar(int bar);
// A check button of the bar in view pressed (1) or released (0).
void SetDialogBarButtonChecked(int buttonId, int checked);
// The items of the statistics Tools menu that change the file: reset (40065),
// delete all (40068) and delete selected (40069), greyed (0) or enabled (1).
void SetStatisticsToolsEnabled(int enabled);

// The game dialogs the shell asks about while they are open (0 when closed).
enum GameDialogKind : int {
  GameDialogNewGame = 0,
  GameDialogLanguage,
  GameDialogRules,
  GameDialogStatistics,
};
void SetGameDialogWindow(int kind, WindowHandle window);

// Begins a game with the current rules and players.
void StartNewGame();
