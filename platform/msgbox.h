// The system message box: a modal box centred on the screen with a caption,
// an icon, the text and its buttons. Works with no owner. Enter presses the
// default button, Escape the Cancel button (or OK when it is the only one);
// a box with Yes and No but no Cancel ignores Escape.
#pragma once

#include <cstdint>
#include <string>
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

// --- scripted answers ---------------------------------------------------------------------
// On the headless backend a box can be answered from a script instead of by
// input, so that programs run by tests (the setup tools) can be driven from
// outside. While a script is active every box returns at once, without being
// shown: it takes the script's next answer when that is one of its buttons,
// else (and once the script has run out) the answer it gives when it cannot
// be shown. Each scripted box is appended to the script's log, when there is
// one, as one line: answer, flags in hexadecimal, caption and text, separated
// by tabs, with "\" written "\\", a line break "\n" and a tab "\t".
//
// A script is set here, or read on the first headless box from the
// environment: ZQ_MSGBOX_ANSWERS (answers "ok", "cancel", "yes", "no"
// separated by commas; set and empty means every box takes its fallback) and
// ZQ_MSGBOX_LOG (a host file the log is appended to). A script from the
// environment leaves the answers it has not used there, so a program this one
// starts goes on with them.
void SetMessageBoxScript(std::string_view answers, const std::string& logHostPath);
void ClearMessageBoxScript();
bool MessageBoxScriptActive();
// Used by ShowMessageBox: true with *answer set when a script answered the box.
bool AnswerScriptedMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags, int* answer);
// IDNO for a Yes/No box, IDOK for an OK box, else IDCANCEL.
int MessageBoxFallbackAnswer(uint32_t flags);
