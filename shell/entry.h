// The program's entry, start-up and its one top-level message loop.
//
// ZanquilMain is the whole program (the zanquil executable calls it once the
// screen runs). A driver that feeds the program its input (zqtool drive) runs
// the same pieces itself: StartProgram, then HandleLoopMessage for every
// message it takes, and EndProgram.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/message.h"

// The whole program: start-up, the loop, the end. Returns the exit code.
int ZanquilMain(std::u16string_view commandLine);

// Entry steps 1-3: the command line kept, the program folder set, the
// instance started (InitInstance), the accelerators loaded. 1 when the
// program runs; 0 when it must end (the exit code is then 0).
int StartProgram(std::u16string_view commandLine);
// The main window's accelerators (Ctrl+Q), else translation and dispatch, for
// one message taken from the queue; the top-level loop and every nested wait
// use it.
void DispatchWithAccelerators(const Message& m);
// One turn of the top-level loop for a message taken from the queue: the
// accelerators, translation and dispatch, then the after-message steps.
void HandleLoopMessage(const Message& m);
// The after-message steps, in their order.
void RunAfterMessageSteps();
// The top-level loop until the quit message; returns its exit code.
int RunMessageLoop();
// After the loop: the window system and the modules are let go.
void EndProgram();

int InitInstance();
bool RegisterMainWindowClass();
void QuitApp();
// Start-up completion of the loop's first turn: the splash wait, then the
// game named on the command line or the last autosave.
void CompleteStartUp();
// The splash wait alone: pumps messages until 2000 ms have passed (longer
// while the animated splash runs) or a stop is requested.
void WaitForSplash();
// The command-line path without its enclosing double quotes.
void UnquoteCommandLinePath(const char16_t* in, char16_t* out, size_t cap);
