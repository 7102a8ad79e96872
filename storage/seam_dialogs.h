// Storage's calls into the dialogs: the preset combo box of the first
// preferences page (control 2202), which a new preset joins.
//
// Storage declares them here; the preferences sheet implements them, and
// storage tests link the recording fakes (tests/fakes/storage_fake_dialogs.cpp).
#pragma once

#include <cstdint>
#include <string_view>

// Inserts the name at the index of the preset combo of page `page`; returns
// the index, or a negative number when the item could not be added.
int InsertPresetComboItem(uint32_t page, int index, std::u16string_view name);
// Selects the combo item while the sheet ignores its own notifications
// (FillingControls set around the selection).
void SelectPresetComboItem(uint32_t page, int index);
