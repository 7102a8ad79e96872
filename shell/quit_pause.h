// Quitting, the exit autosave, pause and activation: the four ways out
// (command 1, the close request, File > Exit, the system close command),
// the quit question, the autosave "ZQAUTOBACK.BAK", Pause, and what losing
// and regaining the focus do.
#pragma once

#include "platform/window.h"

// 1 to quit, 0 to stay.
int ConfirmQuit();
// Writes the exit autosave when a game is in progress.
void AutosaveOnClose();
// Command 116 and hardware action 16.
void TogglePause();

// Command 1: Ctrl+Q and the top strip's OK.
void QuitCommand();
// The window manager's close request.
void CloseRequest();
// Command 107: File > Exit.
void ExitCommand();
// The system close command.
void SystemCloseCommand();

// The activation handler of the main window.
void OnActivate(bool active, WindowHandle other);
