// The preset name dialog (template 213 of the language module): the name of
// a new rule preset, or the new name of the selected user preset. The name
// goes in and out through PresetNameInput (storage/presets.h); a name that
// is empty or that any record of the preset table already has (letter case
// aside) is refused, and the dialog stays open.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/window.h"

enum PresetNameControl : int {
  PresetNameField = 2321,
  PresetNamePrompt = 2322,
  PresetNameHeading = 1429,
};
constexpr uint32_t kPresetNameTemplate = 213;
constexpr size_t kPresetNameTyped = 36;  // characters the field takes
constexpr size_t kPresetNameKept = 34;   // characters a name keeps

enum PresetNameMode : int { PresetNameSaveNew = 0, PresetNameRename = 1 };

// Runs the dialog modally over `parent`; 1 when a name was accepted that
// differs from the one it opened with (it is in PresetNameInput), else 0.
int ShowPresetNameDialog(WindowHandle parent, int mode);
intptr_t PresetNameDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t PresetNameEditProc(WindowHandle field, uint32_t message, uintptr_t wParam, intptr_t lParam);
// 1 when the name may be used; else shows why (owned by `dialog`) and gives 0.
int ValidatePresetName(WindowHandle dialog, const char16_t* name);
