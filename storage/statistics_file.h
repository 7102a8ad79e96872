// The per-player statistics file of a preset ("Stats\<base>.DAT"): one
// 100-byte record per player name in the order players first appeared,
// updated after every hand while the session totals are valid.
#pragma once

#include <string_view>
#include <vector>

#include "storage/stats_layout.h"

// The records being updated or rewritten (also the statistics dialog's, when
// it resets or deletes rows), and the records last loaded for display.
extern std::vector<StatsRecord> StatsRecordBuffer;
extern std::vector<StatsRecord> ShownStatsRecords;

// Adds the current hand to the file of the base name (nothing for an empty or
// invalid one). An unreadable file: message 1051 and nothing changes.
void UpdateStatsFile(std::u16string_view base);
// Rewrites the file whole from the first count records of StatsRecordBuffer;
// 1 on success, else message 1051 with the old file intact.
int WriteStatsFile(int count, std::u16string_view base);
// Reads the file into ShownStatsRecords; the record count, 0 for a missing
// file (no message) or an unreadable one (message 1050).
int LoadStatsFile(std::u16string_view base);

// Records of a file image: size div 100 (a remainder is ignored).
std::vector<StatsRecord> DecodeStatsFile(ConstByteSpan bytes);
