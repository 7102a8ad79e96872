// Fuzz target: the preset-file reader and the rule decoding. Any bytes give
// whole records only, every record decodes to rules without fault, and a
// record written back reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/settings_record.h"
#include "platform/text.h"
#include "storage/presets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadPresetTableFromBytes(data, size);
  if (PresetCount != static_cast<int>(size / kPresetRecordSize)) abort();
  for (int k = 0; k < PresetCount; ++k) {
    SetDefaultRules(Settings.Rules);
    ApplyPreset(k);
    SelectedPreset = k;
    RulesAreCustom = 0;
    IsPresetModified();
    uint8_t once[kPresetRecordSize], twice[kPresetRecordSize];
    EncodePresetRecord(PresetTable[static_cast<size_t>(k)], once);
    PresetRecord back;
    DecodePresetRecord(once, &back);
    EncodePresetRecord(back, twice);
    if (std::memcmp(once, twice, kPresetRecordSize) != 0) abort();
  }
  return 0;
}
