// The hand and game high-score tables of a rule preset: two files of exactly
// 50 entries each ("Hiscores\<base>.dat"), their field-by-field layouts, and
// the rules by which a hand or a game enters a table.
//
// Hand table entry, 588 bytes: 0 deal seed, 4 PayToWinnerOnly, 8 RoundToTen,
// 12 entry name (13 wide), 38 date (8 x 16 bit), 54 title (50 wide), 154 pad,
// 156 hand number, 160 always 1, 164 self-drawn, 168 seat wind (6 wide, empty
// = unused), 180 hand text (29 wide), 238 exposed sets (37 wide), 312 point
// items (32), 440 double counts (32), 568 limit-hand code, 572 base, 576
// doubled, 580 rounded points, 584 hand total (the ordering score).
//
// Game table entry, 1324 bytes: 0 entry name (20 wide), 40 game id (0 =
// unused), 44 date, 60-72 wins (East self-drawn, other self-drawn, East on a
// discard, other on a discard), 76 received, 80 paid, 84-96 the settlement
// sums of those wins, 100 dealt in, 104 final score (the ordering score), 108
// sum of hand totals, 112 highest hand total, 116 highest settlement, 120
// hands, 124 per hand 1-100: score after, change, was East (3 x 32).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "storage/byte_io.h"
#include "storage/stats_layout.h"

constexpr int kScoreTableEntries = 50;
constexpr size_t kHandHiScoreEntrySize = 588;
constexpr size_t kGameHiScoreEntrySize = 1324;
constexpr size_t kHandHiScoreFileSize = kScoreTableEntries * kHandHiScoreEntrySize;  // 29400
constexpr size_t kGameHiScoreFileSize = kScoreTableEntries * kGameHiScoreEntrySize;  // 66200
constexpr int kGameEntryHandSlots = 100;
constexpr size_t kHandEntryNameCap = 13;   // wide characters, NUL included
constexpr size_t kGameEntryNameCap = 20;
constexpr std::u16string_view kAiNameSuffix = u" [AI]";

struct HandHiScoreEntry {
  int32_t DealSeed;
  int32_t PayToWinnerOnly;
  int32_t RoundToTen;
  char16_t Name[kHandEntryNameCap];
  LocalTime Date;
  char16_t Title[50];
  int32_t HandNumber;
  int32_t AlwaysOne;
  int32_t SelfDrawn;
  char16_t SeatWind[6];  // empty: the entry is unused
  char16_t HandText[29];
  char16_t MeldText[37];
  int32_t PointItems[32];
  int32_t DoubleCounts[32];
  int32_t LimitHandCode;
  int32_t BasePoints;
  int32_t DoubledPoints;
  int32_t RoundedPoints;
  int32_t HandTotal;
};

struct GameEntryHand {
  int32_t ScoreAfter;
  int32_t Change;
  int32_t WasEast;
};

struct GameHiScoreEntry {
  char16_t Name[kGameEntryNameCap];
  int32_t GameId;  // 0: the entry is unused
  LocalTime Date;
  int32_t Wins[4];            // WinKind
  int32_t Received;
  int32_t Paid;
  int32_t WinSettlements[4];  // sums of the settlement amounts of those wins
  int32_t DealtIn;
  int32_t FinalScore;
  int32_t HandTotalSum;
  int32_t HighestHandTotal;
  int32_t HighestSettlement;
  int32_t HandCount;
  GameEntryHand Hands[kGameEntryHandSlots];
};

struct HandHiScoreTable {
  HandHiScoreEntry Entries[kScoreTableEntries];
};
struct GameHiScoreTable {
  GameHiScoreEntry Entries[kScoreTableEntries];
};

// --- layouts ----------------------------------------------------------------------
void EncodeHandHiScoreEntry(const HandHiScoreEntry& entry, ByteSpan bytes, size_t offset);
void DecodeHandHiScoreEntry(ConstByteSpan bytes, size_t offset, HandHiScoreEntry* entry);
void EncodeGameHiScoreEntry(const GameHiScoreEntry& entry, ByteSpan bytes, size_t offset);
void DecodeGameHiScoreEntry(ConstByteSpan bytes, size_t offset, GameHiScoreEntry* entry);
void PutDate(ByteSpan bytes, size_t offset, const LocalTime& date);
LocalTime GetDate(ConstByteSpan bytes, size_t offset);
// Every entry cleared (unused).
void ClearHandHiScoreTable(HandHiScoreTable* table);
void ClearGameHiScoreTable(GameHiScoreTable* table);
// Whole tables: the file image has exactly 50 entries.
void EncodeHandHiScoreTable(const HandHiScoreTable& table, ByteSpan bytes);
void EncodeGameHiScoreTable(const GameHiScoreTable& table, ByteSpan bytes);
// Reads the entries that lie whole in the bytes (the rest stay cleared);
// returns the number of whole entries read (at most 50).
int DecodeHandHiScoreTable(ConstByteSpan bytes, HandHiScoreTable* table);
int DecodeGameHiScoreTable(ConstByteSpan bytes, GameHiScoreTable* table);

bool IsHandEntryUsed(const HandHiScoreEntry& entry);
bool IsGameEntryUsed(const GameHiScoreEntry& entry);

// --- ordering ---------------------------------------------------------------------
// Where a candidate goes in a table of 50 ordered scores. sameIndex is the
// entry of the same deal (or game) by the same player, -1 when none. Returns
// the index to write, or -1 when the candidate does not enter; *shift tells
// whether the entries from that index down move one place first (the 50th
// falls out). A replayed deal replaces its entry in place only when strictly
// higher; otherwise the candidate goes above the first lower entry, below
// every equal one, or into the first unused entry.
int PlaceInScoreTable(const int32_t (&scores)[kScoreTableEntries], const bool (&used)[kScoreTableEntries],
                      int32_t candidate, int sameIndex, bool* shift);
// The same for the two tables; fills *shift as above.
int PlaceHandHiScore(const HandHiScoreTable& table, int32_t dealSeed, std::u16string_view name, int32_t score,
                     bool* shift);
int PlaceGameHiScore(const GameHiScoreTable& table, int32_t gameId, std::u16string_view name, int32_t score,
                     bool* shift);
// Moves entries index .. 48 down one place (entry 49 falls out).
void ShiftHandHiScores(HandHiScoreTable* table, int index);
void ShiftGameHiScores(GameHiScoreTable* table, int index);

// An entry name: the player's name, with " [AI]" for a computer player; the
// name is cut so that the suffix always fits in cap - 1 characters.
void MakeEntryName(std::u16string_view playerName, bool computer, char16_t* out, size_t cap);
