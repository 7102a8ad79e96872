// The system message box: a modal box centred on the screen with a caption,
// an icon, the text and its buttons. Works with no owner. Enter presses the
// default button, Escape the Cancel button (or OK when it is the only one);
// a box with Yes and No but no Cancel ignores Escape.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window.h"

enum MessageBoxFlags : uint32_t {
  MbOk = 0x0, MbOkCancel = 0x1, MbYesNoCancel = 0x3, MbYesNo = 0x4, MbButtonMask = 0xF,
  MbIconStop = 0x10, MbIconQuestion = 0x20, MbIconExclamation = 0x30, MbIconInformation = 0x40, MbIconMask = 0xF0,
  MbDefaultButton1 = 0x0, MbDefaultButton2 = 0x100, MbDefaultButton3 = 0x200, MbDefaultMask = 0xF00,
  MbApplicationModal = 0x0, MbSetForeground = 0x10000, MbTopMost = 0x40000,
};

// Returns the button pressed: IDOK, IDCANCEL, IDYES or IDNO (platform/dialog.h);
// IDCANCEL (IDNO for a Yes/No box) when the box could not be shown or the
// program is quitting.
int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption, uint32_t flags);

// The box being shown (0 when none): for tests and tools.
WindowHandle CurrentMessageBox();
