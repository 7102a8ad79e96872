// Recording fake of engine/seam_storage.h.
#include "engine/seam_storage.h"
#include "tests/fakes/fake_log.h"

// Answers the engine's storage calls without touching a file. Each call goes to the shared log
// with its arguments, and most do no more than that. The two that report success or presence take
// a queued result first and fall back to a fixed default. The history path is the one output
// written to a caller's buffer, and its log entry carries no arguments.
void ClearHandRecord() { RecordFakeCall("ClearHandRecord", FakeArgs()); }
void ResetSessionHandCounters() { RecordFakeCall("ResetSessionHandCounters", FakeArgs()); }

void BuildHandRecord() { RecordFakeCall("BuildHandRecord", FakeArgs()); }
void WriteHandRecord(std::u16string_view path, int n) { RecordFakeCall("WriteHandRecord", FakeArgs(path, n)); }
char16_t* GetHandHistoryPath(char16_t* buffer, size_t cap) {
  RecordFakeCall("GetHandHistoryPath", FakeArgs());
  static constexpr std::u16string_view kPath = u"\\ZQTEMP.TMP";
  if (buffer && cap > 0) {
    // One place is kept for the terminator: the path has 11 characters, so a cap of 5 copies 4 of
    // them and puts the zero at index 4. The test for cap > 0 keeps cap - 1 from wrapping round.
    size_t n = kPath.size() < cap - 1 ? kPath.size() : cap - 1;
    for (size_t i = 0; i < n; ++i) buffer[i] = kPath[i];
    buffer[n] = 0;
  }
  // The caller's own pointer comes back, null included.
  return buffer;
}
void AddToSessionTotals(int player, int32_t received, int32_t paid) {
  RecordFakeCall("AddToSessionTotals", FakeArgs(player, received, paid));
}

void DeleteHandHistoryFile() { RecordFakeCall("DeleteHandHistoryFile", FakeArgs()); }
void DeleteBackupFiles() { RecordFakeCall("DeleteBackupFiles", FakeArgs()); }
void ForgetCurrentGame() { RecordFakeCall("ForgetCurrentGame", FakeArgs()); }
void SaveCurrentGame() { RecordFakeCall("SaveCurrentGame", FakeArgs()); }
// No game file unless a test queues 1.
int GameFileIsCurrent() {
  RecordFakeCall("GameFileIsCurrent", FakeArgs());
  return static_cast<int>(NextFakeResult("GameFileIsCurrent", 0));
}
// The snapshot loads unless a test queues 0.
int LoadBackupSnapshot() {
  RecordFakeCall("LoadBackupSnapshot", FakeArgs());
  return static_cast<int>(NextFakeResult("LoadBackupSnapshot", 1));
}
void RotateBackupFile() { RecordFakeCall("RotateBackupFile", FakeArgs()); }
void WriteAutomaticBackup() { RecordFakeCall("WriteAutomaticBackup", FakeArgs()); }
void CountClaimInSession(int claimer, int discarder) {
  RecordFakeCall("CountClaimInSession", FakeArgs(claimer, discarder));
}
