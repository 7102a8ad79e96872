// Storage's calls into the application shell: the device owner's name, the
// main window that owns storage's notices, and the system message box.
//
// Storage declares them here; the shell implements them, and storage tests
// link the recording fakes (tests/fakes/storage_fake_shell.cpp). The menu
// check marks that SaveSessionState reads come through the engine's shell
// seam (IsMenuItemChecked).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/seam_shell.h"

// Copies the device owner's name, at most maxChars characters, into buffer
// (which holds maxChars + 1) and returns its length; 0 (and an empty buffer)
// when the device has no owner name.
int GetDeviceOwnerName(char16_t* buffer, int maxChars);

// The main window, owner of storage's notices; 0 before it exists.
uint32_t GetMainWindowHandle();

// Styles of the system message box.
enum SystemMessageStyle : uint32_t {
  SystemMessageOk = 0x00,
  SystemMessageIconStop = 0x10,  // the stop (error) icon
  SystemMessageIconQuestion = 0x20,
  SystemMessageIconExclamation = 0x30,
  SystemMessageIconInformation = 0x40,
};
// Shows the system message box (owner 0: none) and returns the button chosen.
int ShowSystemMessageBox(uint32_t owner, std::u16string_view text, std::u16string_view caption, uint32_t style);

// The rule-dependent menu items (Ready, Hint, Restart hand ...) set from the
// current rules, after a saved game brought its own.
void UpdateRuleMenuItems();
