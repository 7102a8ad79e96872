// The engine's uses of the game files during play.
#include "storage/game_files.h"

#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/hand_record.h"
#include "storage/saved_game.h"
#include "storage/storage_state.h"

// Connects the engine's parameterless calls to the storage functions that need a path.
// Storage.CurrentGamePath is the shared state: it selects the hand-history file and decides
// whether SaveCurrentGame does anything.
int WriteHandRecord(int handNumber) {
  char16_t path[kGamePathCap];
  GetHandHistoryPath(path, kGamePathCap);
  return StoreHandRecord(TextView(path), handNumber) ? 1 : 0;
}

void DeleteHandHistoryFile() { DeleteHandHistory(); }

void ForgetCurrentGame() {
  Storage.CurrentGamePath[0] = 0;
  Storage.SnapshotText[0] = 0;
  Settings.LastSavedGame[0] = 0;
}

void SaveCurrentGame() {
  if (Storage.CurrentGamePath[0]) SaveGame(TextView(Storage.CurrentGamePath));
}

int GameFileIsCurrent() { return Storage.CurrentGamePath[0] != 0 ? 1 : 0; }

int LoadBackupSnapshot() { return LoadGame(u""); }

void RotateBackupFile() {
  const std::u16string current = AutomaticBackupPath();
  const std::u16string snapshot = SnapshotBackupPath();
  // The backup is deleted only after a successful copy, so a failed copy leaves it in place. The
  // menu item then follows whether a snapshot file exists, which may be an older one.
  if (DevicePathExists(current) && CopyDeviceFile(current, snapshot, false)) DeleteDeviceFile(current);
  SetMenuItemEnabled(CmdGoToSnapshot, DevicePathExists(snapshot) ? 1 : 0);
}

void WriteAutomaticBackup() { SaveGame(u""); }
