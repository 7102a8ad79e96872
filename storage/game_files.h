// The game files as the engine uses them during play (engine/seam_storage.h
// declares the same functions for the engine): the automatic backup at the
// human's turn and its rotation into the snapshot, the snapshot restore, the
// save to the current game file, and the hand history of the running game.
#pragma once

#include <cstdint>

// The hand record of the running game as record handNumber of its history
// file (GetHandHistoryPath); 1 when it was written.
int WriteHandRecord(int handNumber);
// Deletes the running game's hand-history file.
void DeleteHandHistoryFile();
// Deletes "ZQTEMP.ABK" and "ZQTEMP.BAK" (saved_game.h).
void DeleteBackupFiles();
// Empties CurrentGamePath, the snapshot text and LastSavedGame.
void ForgetCurrentGame();
// Saves the game to CurrentGamePath when one is set.
void SaveCurrentGame();
// Loads the snapshot backup "ZQTEMP.BAK", keeping CurrentGamePath: 1; 0 when
// it cannot be read (the message said so, the game is left as it was).
int LoadBackupSnapshot();
// The backup of the previous turn becomes the snapshot: "ZQTEMP.ABK" copied
// over "ZQTEMP.BAK" and deleted; Go to snapshot enabled when a snapshot
// exists afterwards, else greyed.
void RotateBackupFile();
// The automatic backup at the human's turn (SaveGame with no path).
void WriteAutomaticBackup();
// The claimer's and the discarder's per-hand claim counters grow by one.
void CountClaimInSession(int claimer, int discarder);
