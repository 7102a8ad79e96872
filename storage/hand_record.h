// The record of each hand and the game's hand-history file.
//
// BuildHandRecord completes CurrentHandRecord after the settlement (title,
// hands, sets, bonus tiles) and updates the high-score tables and session
// totals; WriteHandRecord stores it as record n of the history file and
// updates the statistics file. The history lives beside the saved game
// ("G1.ZQ" -> "G1.TMP"), or in "ZQTEMP.TMP" of the program folder while the
// game is unsaved; record n is at (n - 1) x 1596 (hand_record_layout.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/score_sheet.h"

// Records beyond this are never read or written (a game has far fewer hands).
constexpr int32_t kMaxHistoryHands = 9999;

// --- the history file ----------------------------------------------------------------
// The history path into the buffer (at least 260 characters) and the buffer:
// CurrentGamePath with its extension (the text after the last "." of its
// last component) replaced by "TMP", "TMP" appended when it has none; for an
// unsaved game AppPath + "\ZQTEMP.TMP".
char16_t* GetHandHistoryPath(char16_t* buffer, size_t cap);
// AppPath + "\ZQTEMP.TMP", the history of the unsaved game.
std::u16string UnsavedHistoryPath();

// Reads record n into *record; true when it was read and its tag is "ZN1.0".
// A record that cannot be read leaves *record cleared (seats -1).
bool LoadHandRecordFrom(std::u16string_view path, int32_t n, HandRecord* record);
// The same into CurrentHandRecord: 1 read with the right tag, else 0.
int ReadHandRecord(std::u16string_view path, int32_t n);
// Stores CurrentHandRecord (with the hand's claim counters) as record n of the
// file, then folds the claim counters into the game's and updates the
// statistics file while GameStatsValid is set. A file that cannot be opened or
// written: message 1035 (the totals are still updated).
void WriteHandRecord(std::u16string_view path, int n);
// The same, reporting whether the record reached the file.
bool StoreHandRecord(std::u16string_view path, int32_t n);

// --- building ----------------------------------------------------------------------------
// ClearHandRecord (engine/seam_storage.h) empties CurrentHandRecord.
void BuildHandRecord();
// Which deal the dealer is on as the deal caption names it: 1-99, 0 none.
int OrdinalFromDealCaption(std::u16string_view caption);
// The bonus-tile bits of the codes in a list ("X1" 1 ... "Y4" 128).
int32_t BonusTileBits(int player);
// The exposed-sets text of a player: the codes in list order, with the first
// and fourth tile of a concealed kong and the first tile of a claimed or
// promoted kong in lower case.
void BuildMeldString(int player, char16_t* out, size_t cap);
// Puts the claim counters of the hand into the sheets' double counts 27/24
// (claims made) and 28/25 (discards claimed) as negative numbers.
void PutClaimCountersInSheets(HandRecord* record);
