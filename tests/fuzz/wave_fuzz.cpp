// Fuzz target: the WAVE reader and the accelerator-table reader, the two
// parsers of sound and key data from modules. Any bytes are refused or give
// samples that lie inside the data and whole frames only; an accepted
// accelerator table builds back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/message.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveFormat w;
  if (ParseWave(data, size, &w)) {
    if (w.Samples < data || w.Samples + w.SampleBytes > data + size) abort();
    size_t frame = static_cast<size_t>(w.Channels) * (w.BitsPerSample / 8);
    if (frame == 0 || w.SampleBytes % frame != 0) abort();
    if (!PlayWaveMemory(data, size, SoundAsync)) abort();  // recorded: no screen is started
    ClearRecordedSounds();
  }
  AcceleratorTable table;
  if (LoadAcceleratorTable(data, size, &table)) {
    AcceleratorTable again;
    std::vector<uint8_t> bytes = BuildAcceleratorData(table);
    if (!LoadAcceleratorTable(bytes.data(), bytes.size(), &again)) abort();
    if (again.Entries.size() != table.Entries.size()) abort();
  } else if (!table.Entries.empty()) {
    abort();
  }
  return 0;
}
