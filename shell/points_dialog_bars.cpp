// The points dialog's calls into the shell (dialogs/seam_points_shell.h): the
// Resume drop-down's items, the compass button of the results bar and the
// open dialog the main window forwards its bar's commands to.
// ShowBar (menus.cpp) and TogglePointsDialogShown (main_window.cpp) serve the
// same seam.
#include "dialogs/seam_points_shell.h"
#include "engine/seam_shell.h"
#include "platform/menu.h"
#include "platform/menubar.h"
#include "shell/shell_state.h"

namespace {
// The results closed the compass panel: kept for the next deal, which may
// open it again.
int CompassClosedByResults = 0;
}  // namespace

void SetResumeItemEnabled(int id, int enabled) {
  if (Shell.ResumeMenu != kNoMenu) EnableMenuItem(Shell.ResumeMenu, static_cast<uint32_t>(id), ByCommand, enabled != 0);
}

void HideResultsCompassButton() {
  if (Shell.Bars[BarResults] != kNoWindow) SetMenuBarButtonState(Shell.Bars[BarResults], CmdCompassFromResults, MenuBarDisabled);
}

void SetPointsDialogWindow(WindowHandle window) { Shell.PointsDialogWindow = window; }

void SetCompassClosedByResults(int closed) { CompassClosedByResults = closed != 0 ? 1 : 0; }
int IsCompassClosedByResults() { return CompassClosedByResults; }
