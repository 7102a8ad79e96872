// The points dialog's calls into the shell: the main window's menu bars and
// the Resume drop-down, the Hide button, help, and the compass closed for
// the results.
//
// The dialogs declare them here; the shell implements them, and dialog tests
// link recording fakes (tests/dialogs/points_fakes.cpp).
#pragma once

#include "platform/window.h"

// The bars of the main window the points dialog shows.
enum PointsBarIndex : int { PointsBarMain = 0, PointsBarResults = 2, PointsBarTools = 3 };
// Shows bar `index` of the main window and hides the others.
void ShowBar(int index);
// Items of the Resume drop-down: Quit (40037) and Go To Snapshot (40051),
// greyed (0) or enabled (1).
void SetResumeItemEnabled(int id, int enabled);
// The compass button (180) of the results bar: hidden and unchecked.
void HideResultsCompassButton();
// The Hide button of the results bar (40034): hides the dialog, or shows it again.
void TogglePointsDialogShown();
// The open points dialog (0 when it closed): the main window forwards the
// results bar's commands to it (SetCurrentDialog, dialogs/seam_shell_windows.h,
// makes it the window in front).
void SetPointsDialogWindow(WindowHandle window);
// 1: the results closed the compass panel, and the next deal opens it again.
void SetCompassClosedByResults(int closed);
