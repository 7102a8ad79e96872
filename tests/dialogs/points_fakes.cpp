// Recording stand-ins of the points dialog's calls into the shell (its own
// seam, the view's and the save question) for the dialog tests.
#include "tests/dialogs/points_fakes.h"

#include "dialogs/seam_points_shell.h"
#include "view/seam_shell.h"

PointsFakeState PointsFakes;

void ResetPointsFakes() { PointsFakes = PointsFakeState{}; }

void ShowBar(int index) { PointsFakes.Bar = index; }
void SetResumeItemEnabled(int id, int enabled) { PointsFakes.ResumeEnabled[id] = enabled; }
void HideResultsCompassButton() { ++PointsFakes.CompassButtonHidden; }
void TogglePointsDialogShown() { ++PointsFakes.HideToggles; }
void SetHelpTargetWindow(WindowHandle window) { PointsFakes.HelpTarget = window; }
void SetPointsDialogWindow(WindowHandle window) { PointsFakes.DialogWindow = window; }
void SetCompassClosedByResults(int closed) { PointsFakes.CompassClosed = closed; }
void SetHelpTopic(std::u16string_view topic) { PointsFakes.HelpTopic = std::u16string(topic); }
void ShowHelpTopic() {}
int AskSaveCurrentGame() {
  ++PointsFakes.SaveQuestions;
  return PointsFakes.SaveAnswer;
}

int StartHoldTimer(WindowHandle) {
  ++PointsFakes.HoldTimerStarts;
  return 1;
}
void StopHoldTimer(WindowHandle) { ++PointsFakes.HoldTimerStops; }
void ToggleCompassPanel() { ++PointsFakes.CompassToggles; }
void ToggleCompassFromResults() {}
void ShowSplash(std::u16string_view, std::u16string_view, int) {}
int GetPopupMode() { return -1; }
int IsClaimDialogOpen() { return 0; }
