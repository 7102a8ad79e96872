// The main window's procedure and the command table: every command of the
// menus, the menu-bar buttons, the toolbar and the action buttons reaches
// its handler here; OK and Cancel of a dialog's bar go to the dialog in
// front.
#pragma once

#include <cstdint>

#include "platform/window.h"

intptr_t MainWndProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Runs command `id` as a menu sends it; 1 when the table handled it.
int RunCommand(int id);

// OK (40078) and Cancel (40031) of a dialog's menu bar.
void ConfirmFrontDialog();
void CancelFrontDialog();
// The Hide button of the results bar (40034).
void TogglePointsDialogShown();
