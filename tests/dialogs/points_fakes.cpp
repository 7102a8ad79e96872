// Recording stand-ins of the points dialog's own calls into the shell
// (dialogs/seam_points_shell.h) for the dialog tests.
#include "tests/dialogs/points_fakes.h"

#include "dialogs/seam_points_shell.h"

PointsFakeState PointsFakes;

void ResetPointsFakes() { PointsFakes = PointsFakeState{}; }

void ShowBar(int index) { PointsFakes.Bar = index; }
void SetResumeItemEnabled(int id, int enabled) { PointsFakes.ResumeEnabled[id] = enabled; }
void HideResultsCompassButton() { ++PointsFakes.CompassButtonHidden; }
void TogglePointsDialogShown() { ++PointsFakes.HideToggles; }
void SetPointsDialogWindow(WindowHandle window) { PointsFakes.DialogWindow = window; }
void SetCompassClosedByResults(int closed) { PointsFakes.CompassClosed = closed; }

