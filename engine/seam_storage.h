// The engine's calls into the storage layer: the hand record and the session
// totals of the running game.
//
// The engine declares them here; storage implements them, and engine tests
// link the recording fakes (tests/fakes/fake_storage.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Empties the current hand record at the start of a hand.
void ClearHandRecord();
// Zeroes the two per-hand claim counters of each session-totals record.
void ResetSessionHandCounters();

// --- the end of a hand (settlement) -------------------------------------------
// Completes CurrentHandRecord (title, hands, sets, bonus tiles) and updates the
// high-score tables and session totals.
void BuildHandRecord();
// Stores CurrentHandRecord as record n (1-based) of the hand-history file.
void WriteHandRecord(std::u16string_view path, int n);
// The path of the game's hand-history file (cap at least 260 characters).
char16_t* GetHandHistoryPath(char16_t* buffer, size_t cap);
// Adds to a player's session totals of points received and paid (penalties
// and Ready stakes, which the payment table does not hold).
void AddToSessionTotals(int player, int32_t received, int32_t paid);

// --- the end of a hand and the game files ---------------------------------------------
void DeleteHandHistoryFile();
// Deletes "ZQTEMP.ABK" and "ZQTEMP.BAK".
void DeleteBackupFiles();
// Empties CurrentGamePath, the snapshot text and LastSavedGame.
void ForgetCurrentGame();
// Saves the game to CurrentGamePath when one is set.
void SaveCurrentGame();
// 1 when a game file is current (CurrentGamePath is set).
int GameFileIsCurrent();
// Ends the game keeping CurrentGamePath and loads the backup snapshot: 1;
// 0 when it cannot be read (said to the player, the game left as it was).
int LoadBackupSnapshot();
// The backup of the previous turn becomes the snapshot: "ZQTEMP.ABK" copied
// over "ZQTEMP.BAK" and deleted, Go to snapshot enabled (else greyed).
void RotateBackupFile();
// The automatic backup at the human's turn (SaveGame with no path).
void WriteAutomaticBackup();
// The claimer's and the discarder's per-hand claim counters grow by one.
void CountClaimInSession(int claimer, int discarder);
