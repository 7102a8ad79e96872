// The hardware-buttons dialog (template 215 of the language module): one
// drop-down list per application button with the names of the 18 game
// actions (texts 280-297; an item's index is its action code). OK stores the
// four choices in Settings.AppButtons; Cancel leaves them.
#pragma once

#include <cstdint>

#include "platform/window.h"

enum ButtonsControl : int {
  ButtonsHeading = 1437,  // bold, in the highlight colour
  ButtonsFirstList = 1438, // 1438-1441: buttons 1 to 4
};
constexpr int kButtonsTemplate = 215;
constexpr int kButtonActionCount = 18;
constexpr uint32_t kButtonActionText = 280;

// The list item shown for a stored action code: the code itself, or 0 for
// a code outside 0-17.
int ButtonActionItem(int32_t code);

void ShowButtonsDialog(WindowHandle parent);
// The dialog made over its parent (0 when the template is missing), as
// ShowButtonsDialog makes it before its message loop.
WindowHandle OpenButtonsDialog(WindowHandle parent);
intptr_t ButtonsDlgProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
