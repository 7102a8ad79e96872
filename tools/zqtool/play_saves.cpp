// zqtool play --save-dir: saving after every hand and the round trip check.
#include "tools/zqtool/play_saves.h"

#include <stdlib.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/hand_record.h"
#include "storage/hand_record_layout.h"
#include "storage/language_module.h"
#include "storage/saved_game.h"
#include "storage/session_totals.h"
#include "storage/settings.h"
#include "storage/storage_messages.h"
#include "storage/storage_state.h"

namespace {

struct SavedGameRun {
  std::string TemporaryRoot;
  bool Saving = false;
  char16_t Path[kGamePathCap] = {};
  bool Saved = false;
  std::vector<uint8_t> Snapshot;  // the running game's snapshot at the last save
  std::vector<uint8_t> History;   // its history file then
};
SavedGameRun Run;

std::vector<uint8_t> CurrentSnapshot() {
  SavedGameSnapshot snap;
  CaptureSnapshot(&snap);
  std::vector<uint8_t> bytes(kSnapshotSize);
  EncodeSnapshot(snap, bytes);
  return bytes;
}

std::vector<uint8_t> HistoryBytes() {
  char16_t history[kGamePathCap];
  GetHandHistoryPath(history, kGamePathCap);
  std::vector<uint8_t> bytes;
  ReadWholeDeviceFile(TextView(history), &bytes);
  return bytes;
}

}  // namespace

bool PrepareDeviceRoot(const std::string& dir) {
  std::error_code ec;
  if (!dir.empty()) {
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) return false;
    setenv("ZANQUIL_ROOT", std::filesystem::absolute(dir).c_str(), 1);
    Run.Saving = true;
  } else if (!getenv("ZANQUIL_ROOT")) {
    char tmpl[] = "/tmp/zqtool-play-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    Run.TemporaryRoot = tmpl;
    setenv("ZANQUIL_ROOT", tmpl, 1);
  }
  TextCopy(AppPath, DeviceAppFolder());
  return CreateDirectoryPath(TextView(AppPath)) == 1;
}

void RemoveTemporaryRoot() {
  if (Run.TemporaryRoot.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(Run.TemporaryRoot, ec);
  unsetenv("ZANQUIL_ROOT");
  Run.TemporaryRoot.clear();
}

void BeginSavedGame(int game) {
  ResetStorageState();
  Storage.GameId = game + 1;
  Run.Saved = false;
  if (!Run.Saving) {
    // Without saves the score files stay out of the way (and out of the time).
    Settings.HiScoreFile[0] = 0;
    return;
  }
  // A new game as the New command begins it: valid statistics, zeroed
  // session totals (the game entries hold each game's own), and the language
  // module the program plays with (hand titles, wind names).
  Storage.GameStatsValid = 1;
  ResetSessionTotals();
  if (!LanguageModule) LoadDefaultLanguageModule();
  // Four names, as the program's settings give them: the score tables tell
  // the players of one game apart by name.
  static constexpr std::u16string_view kNames[4] = {u"Player", u"John", u"Mary", u"Peter"};
  for (int k = 0; k < 4; ++k)
    if (PlayerNameSetting(Settings, k)[0] == 0) TextCopy(PlayerNameSetting(Settings, k), kPlayerNameCap, kNames[k]);
  FormatText(Run.Path, u"\\game-%04i.ZQ", game + 1);
  TextCopy(Storage.CurrentGamePath, TextView(Run.Path));
}

bool SaveAfterHand(std::string* problem) {
  if (!Run.Saving) return true;
  TextCopy(Storage.CurrentGamePath, TextView(Run.Path));
  Run.Snapshot = CurrentSnapshot();
  Run.History = HistoryBytes();
  LastStorageMessage = 0;
  if (SaveGame(TextView(Run.Path)) != 1) {
    *problem = "the game could not be saved (message " + std::to_string(LastStorageMessage) + ")";
    return false;
  }
  Run.Saved = true;
  // The file as written: the snapshot, sound by the loader's checks, then the
  // history's records.
  std::vector<uint8_t> file;
  ReadWholeDeviceFile(TextView(Run.Path), &file);
  const size_t records = Run.History.size() / kHandRecordSize * kHandRecordSize;
  if (file.size() != kSnapshotSize + records || !std::equal(Run.Snapshot.begin(), Run.Snapshot.end(), file.begin()) ||
      !std::equal(Run.History.begin(), Run.History.begin() + static_cast<std::ptrdiff_t>(records),
                  file.begin() + kSnapshotSize)) {
    *problem = "the saved file does not hold the snapshot and the history";
    return false;
  }
  SavedGameSnapshot snap;
  if (DecodeSnapshot(file, &snap) != SnapshotOk) {
    *problem = "the saved snapshot does not decode";
    return false;
  }
  if (const char* why = ValidateSnapshot(snap)) {
    *problem = std::string("the saved snapshot fails the loader's check: ") + why;
    return false;
  }
  return true;
}

HandRecord SettledHandRecord(bool newDealBegun, int32_t handNumber) {
  if (!newDealBegun) return CurrentHandRecord;
  char16_t history[kGamePathCap];
  GetHandHistoryPath(history, kGamePathCap);
  HandRecord record;
  return LoadHandRecordFrom(TextView(history), handNumber, &record) ? record : CurrentHandRecord;
}

bool CheckSavedGame(std::string* problem) {
  if (!Run.Saving || !Run.Saved) return true;
  // The open command makes the file the current game before it loads it.
  TextCopy(Storage.CurrentGamePath, TextView(Run.Path));
  LastStorageMessage = 0;
  if (LoadGame(TextView(Run.Path)) != 1) {
    *problem = "the saved game was refused (message " + std::to_string(LastStorageMessage) + ")";
    return false;
  }
  const std::vector<uint8_t> loaded = CurrentSnapshot();
  for (size_t i = 0; i < kSnapshotSize; ++i) {
    if (loaded[i] != Run.Snapshot[i]) {
      *problem = "the loaded game differs from the saved one at snapshot byte " + std::to_string(i);
      return false;
    }
  }
  const size_t records = Run.History.size() / kHandRecordSize * kHandRecordSize;
  std::vector<uint8_t> history = HistoryBytes();
  if (Run.History.size() / kHandRecordSize > 1 || Game.PendingGameAction) {
    history.resize(std::min(history.size(), records));
    if (history != std::vector<uint8_t>(Run.History.begin(), Run.History.begin() + records)) {
      *problem = "the loaded hand history differs from the saved one";
      return false;
    }
  }
  return true;
}
