// Fuzz target: the statistics file reader and the session-totals block.
#include <cstdint>
#include <vector>

#include "storage/statistics_file.h"
#include "storage/stats_layout.h"

// Reads the same bytes twice, as a list of statistics records and as a session-totals block at
// offset 0, then encodes both again. Nothing is compared; the run only looks for faults in the
// readers and writers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ConstByteSpan bytes(data, size);
  const std::vector<StatsRecord> records = DecodeStatsFile(bytes);
  std::vector<uint8_t> out(records.size() * kStatsRecordSize);
  for (size_t i = 0; i < records.size(); ++i) EncodeStatsRecord(records[i], out, i * kStatsRecordSize);
  SessionTotalsRecord totals[4];
  UnpackSessionTotalsBlock(bytes, 0, totals);
  std::vector<uint8_t> block(kSessionTotalsBlockSize);
  PackSessionTotalsBlock(totals, block, 0);
  return 0;
}
