// Recording fake of storage/seam_dialogs.h.
#include "storage/seam_dialogs.h"
#include "tests/fakes/fake_log.h"

// Logs the preset combo calls; an insert answers with the index it was given, as if it landed
// there, unless a test queues another.
int InsertPresetComboItem(uint32_t page, int index, std::u16string_view name) {
  RecordFakeCall("InsertPresetComboItem", FakeArgs(page, index, name));
  return static_cast<int>(NextFakeResult("InsertPresetComboItem", index));
}

void SelectPresetComboItem(uint32_t page, int index) {
  RecordFakeCall("SelectPresetComboItem", FakeArgs(page, index));
}
