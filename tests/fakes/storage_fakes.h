// State of the recording fakes of storage's seams (storage/seam_shell.h,
// storage/seam_dialogs.h). Calls go to the shared call log (fake_log.h);
// these set what the fakes answer.
#pragma once

#include <optional>
#include <string>

// The device owner's name the fake GetDeviceOwnerName gives (none: nullopt).
void SetFakeDeviceOwnerName(std::optional<std::u16string> name);
// Clears the owner name and the shared log (ResetFakes).
void ResetStorageFakes();
