// Recording fake of storage/seam_shell.h.
#include <optional>
#include <string>

#include "platform/text.h"
#include "storage/seam_shell.h"
#include "tests/fakes/fake_log.h"
#include "tests/fakes/storage_fakes.h"

namespace {
// With no name set, GetDeviceOwnerName copies an empty text, just as it does for a name that is
// set but empty.
std::optional<std::u16string> FakeOwnerName;
}

void SetFakeDeviceOwnerName(std::optional<std::u16string> name) { FakeOwnerName = std::move(name); }

void ResetStorageFakes() {
  FakeOwnerName.reset();
  ResetFakes();
}

int GetDeviceOwnerName(char16_t* buffer, int maxChars) {
  RecordFakeCall("GetDeviceOwnerName", FakeArgs(maxChars));
  // Negative counts must be refused before the cast below, and a refusal is still logged.
  if (!buffer || maxChars < 0) return 0;
  std::u16string_view name = FakeOwnerName ? std::u16string_view(*FakeOwnerName) : std::u16string_view();
  // maxChars leaves out the terminator, so the copy gets one place more: a limit of 8 needs a
  // buffer of 9.
  return static_cast<int>(TextCopy(buffer, static_cast<size_t>(maxChars) + 1, name));
}

// The handle is not logged, so asking for it adds no entry between the calls a test compares.
uint32_t GetMainWindowHandle() { return static_cast<uint32_t>(NextFakeResult("GetMainWindowHandle", 100)); }

int ShowSystemMessageBox(uint32_t owner, std::u16string_view text, std::u16string_view caption, uint32_t style) {
  RecordFakeCall("ShowSystemMessageBox", FakeArgs(owner, text, caption, style));
  return static_cast<int>(NextFakeResult("ShowSystemMessageBox", 1));
}

void UpdateRuleMenuItems() { RecordFakeCall("UpdateRuleMenuItems", FakeArgs()); }
