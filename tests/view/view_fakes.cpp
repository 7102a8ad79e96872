// Stand-ins of what the view calls above itself (the shell and the dialogs),
// for the view tests: the message pump is the platform's own, so waits and
// animations run on the headless screen's virtual clock; menu checks, the
// compass toggle and the message boxes are recorded.
#include "tests/view/view_fakes.h"

#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "platform/message.h"
#include "platform/text.h"
#include "storage/seam_dialogs.h"
#include "storage/seam_shell.h"
#include "engine/seam_view.h"
#include "view/compass.h"
#include "view/seam_shell.h"
#include "view/view_state.h"

// Gives the view fixed answers or recorded state in place of the shell and the dialogs. Calls that
// tests look at leave their traces in this one object, and some answers, such as the menu checks,
// are read back from it. The fixture resets it and then stores the main window before
// InitResources, because start-up may already call in here. Message pumping and the compass window
// are passed on to the real code.
ViewFakeState ViewFakes;

void ResetViewFakes() { ViewFakes = ViewFakeState{}; }

// --- engine/seam_shell.h ---------------------------------------------------------------
int StartTurnTimer(uint32_t) { return 1; }
void StopTurnTimer() {}
int PumpOneMessage() { return PumpNextMessage(); }
int IsMenuItemChecked(int commandId) { return ViewFakes.Checked.count(commandId) ? 1 : 0; }
int IsMenuItemPresent(int) { return 1; }
void SetMenuItemEnabled(int commandId, int enabled) { ViewFakes.Enabled[commandId] = enabled; }
// Being in the set means checked, so setting or clearing the same state twice changes nothing.
void SetMenuItemChecked(int commandId, int checked) {
  if (checked)
    ViewFakes.Checked.insert(commandId);
  else
    ViewFakes.Checked.erase(commandId);
}
void SetToolbarButtonState(int, int) {}
int PlayEventSound(int soundId, int, int) {
  ViewFakes.Sounds.push_back(soundId);
  return 1;
}
void RevealHands(int) {}
int IsCompassClosedByResults() { return 0; }
int TurnTimerIsRunning() { return 0; }
void WakeMainLoop() {}
void EndCurrentGame() {}
void ProductTitle(char16_t* buffer, int capacity) {
  if (buffer && capacity > 0) TextCopy(buffer, static_cast<size_t>(capacity), u"Zanquil Mah Jong");
}

// --- engine/seam_dialogs.h -------------------------------------------------------------
int ShowMessageBox(std::u16string_view, std::u16string_view, int) { return 0; }
void ShowPointsDialog(int) {}
void ShowClaimDialog(int) {}
void SetEndOfHandPrompt(int) {}

// --- storage/seam_shell.h and seam_dialogs.h --------------------------------------------
int GetDeviceOwnerName(char16_t* buffer, int maxChars) {
  // A maxChars of 0 still writes the terminator, so the buffer needs room for one character even
  // then.
  if (buffer && maxChars >= 0) buffer[0] = 0;
  return 0;
}
uint32_t GetMainWindowHandle() { return ViewFakes.MainWindow; }
int ShowSystemMessageBox(uint32_t, std::u16string_view text, std::u16string_view, uint32_t) {
  // Stores an own copy of the text, as the caller's view may not outlive the call.
  ViewFakes.Messages.emplace_back(text);
  return 1;
}
void UpdateRuleMenuItems() {}
int InsertPresetComboItem(uint32_t, int, std::u16string_view) { return 0; }
void SelectPresetComboItem(uint32_t, int) {}

// --- view/seam_shell.h -----------------------------------------------------------------
int StartHoldTimer(WindowHandle) { return 1; }
void StopHoldTimer(WindowHandle) {}
// The menu check is the panel's state here. It changes before the window is shown or hidden, so
// code run by those calls already sees the new value.
void ToggleCompassPanel() {
  ++ViewFakes.CompassToggles;
  if (IsMenuItemChecked(CmdCompass)) {
    SetMenuItemChecked(CmdCompass, 0);
    HideCompassWindow();
  } else {
    SetMenuItemChecked(CmdCompass, 1);
    ShowCompassWindow();
  }
}
void ToggleCompassFromResults() {}
// Keeps just the latest mode; the start-up test expects 2.
void ShowSplash(std::u16string_view, std::u16string_view, int mode) { ViewFakes.SplashMode = mode; }
int GetPopupMode() { return -1; }
int IsPointsDialogOpen() { return 0; }
int IsClaimDialogOpen() { return ViewFakes.ClaimDialogOpen; }
void SetDialogStyleBit(WindowHandle) {}
// The three drag calls share one counter, so it gives their total and not which of them ran.
void BeginDialogDrag(int, int, uint32_t, WindowHandle) { ++ViewFakes.DragCalls; }
void TrackDialogDrag(int, int, WindowHandle) { ++ViewFakes.DragCalls; }
void EndDialogDrag(int, int, WindowHandle) { ++ViewFakes.DragCalls; }
