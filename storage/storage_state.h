// The storage layer's own state: the game file now open, the id of the
// running game, whether its session totals are valid, and the places the
// last hand took in the high-score tables.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kGamePathCap = 260;
constexpr size_t kSnapshotTextCap = 128;
constexpr size_t kScoreBaseNameCap = 9;  // eight characters and NUL

struct StorageState {
  char16_t CurrentGamePath[kGamePathCap] = {};  // the saved game now open, empty when none
  int32_t GameId = 0;                           // id of the running game (new game)
  int32_t GameStatsValid = 0;                   // the session totals count for statistics
  char16_t SnapshotText[kSnapshotTextCap] = {}; // carried through saved games unchanged
  int32_t HandHiScoreRank = 0;                  // 1-based place of the human's last hand, 0 none
  int32_t GameHiScoreRank = 0;                  // 1-based place of the human's game, 0 none
  char16_t GameHiScoreFile[kScoreBaseNameCap] = {};  // base name of the game table in use
};

extern StorageState Storage;

// Every field to its start-up value.
void ResetStorageState();
