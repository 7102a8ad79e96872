// Saving and reopening games: the snapshot of the table (saved_game_layout.h)
// followed by the game's hand records, the automatic backups and the exit
// autosave, and the small delete helpers.
//
// A saved game is outside input: LoadGame reads the whole file, decodes the
// snapshot into a scratch record, validates every field and writes the
// restored history before it changes anything of the running game. A file
// that fails gets message 1029 (1030 for a wrong magic, 1055 for the
// backup) and leaves the game as it was. Every save writes the whole file
// atomically: a failed save leaves the previous file intact and says so
// (1034).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/saved_game_layout.h"

// AppPath + "\ZQTEMP.ABK" (the automatic backup), "\ZQTEMP.BAK" (the
// snapshot one step older, Go to snapshot) and "\ZQAUTOBACK.BAK" (the exit
// autosave).
std::u16string AutomaticBackupPath();
std::u16string SnapshotBackupPath();
std::u16string ExitAutosavePath();

// The running game into a snapshot record.
void CaptureSnapshot(SavedGameSnapshot* snap);
// The file image of the running game: the snapshot and the records of its
// history file. False (with message 1034 when reportHistory is set) when the
// history exists but cannot be read.
bool BuildSavedGameImage(std::vector<uint8_t>* image, bool reportHistory);

// Writes the running game to path, or the automatic backup when path is
// empty. Returns 1 when the file was written (the Part's callers ignore it).
int SaveGame(std::u16string_view path);
// Reopens a game from path, or the snapshot backup when path is empty:
// 1 restored, 0 refused (a message has been shown).
int LoadGame(std::u16string_view path);
// The validated snapshot into the running game (LoadGame's restore, exposed
// for tests and tools). fromPath: a path was given (not the backup).
void ApplySnapshot(const SavedGameSnapshot& snap, bool fromPath);

void DeleteHandHistory();
void DeleteBackupFiles();
void DeleteAutoBackup();
