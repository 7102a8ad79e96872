// Layouts of the per-player statistics record (100 bytes, "Stats\<base>.DAT")
// and of the 64-byte session-totals block that travels inside saved games.
//
// Statistics record: 0 name (20 wide), 40 games finished, 44 games with the
// top score, 48 hands played, 52 sum of settlement amounts, 56 sum of hand
// totals, 60 received, 64 paid, 68 reserved (0), 72-84 wins (East
// self-drawn, other self-drawn, East on a discard, other on a discard), 88
// dealt in, 92 discards claimed by the player, 96 the player's discards
// claimed by others.
//
// Session-totals block (8-bit text): 0 hand claims made, 4 game claims made,
// 8 hand discards claimed, 12 game discards claimed (one signed byte per
// player each), 16 received, 40 paid (six characters per player each: the
// decimal text written over "XXXXXX", no terminator).
#pragma once

#include <cstddef>
#include <cstdint>

#include "storage/byte_io.h"

// Win counters in the order of the game entry, the statistics record and the
// session totals.
enum WinKind : int { WinEastSelfDrawn = 0, WinOtherSelfDrawn = 1, WinEastOnDiscard = 2, WinOtherOnDiscard = 3 };

constexpr size_t kStatsRecordSize = 100;
constexpr size_t kStatsNameCap = 20;
constexpr size_t kSessionTotalsBlockSize = 64;

struct StatsRecord {
  char16_t Name[kStatsNameCap];
  int32_t GamesFinished;
  int32_t TopScoreGames;
  int32_t HandsPlayed;
  int32_t SettlementSum;
  int32_t HandTotalSum;
  int32_t Received;
  int32_t Paid;
  int32_t Reserved;
  int32_t Wins[4];  // WinKind
  int32_t DealtIn;
  int32_t ClaimsMade;
  int32_t DiscardsClaimed;
};

// Running totals of one player in the current game (reset when a game
// starts; the two hand counters with every hand).
struct SessionTotalsRecord {
  int32_t Wins[4];  // WinKind
  int32_t DealtIn;
  int32_t Received;
  int32_t Paid;
  int32_t Total;  // sum of the player's hand totals
  int32_t GameClaimsMade;
  int32_t GameDiscardsClaimed;
  int32_t HandClaimsMade;
  int32_t HandDiscardsClaimed;
};

void EncodeStatsRecord(const StatsRecord& record, ByteSpan bytes, size_t offset);
void DecodeStatsRecord(ConstByteSpan bytes, size_t offset, StatsRecord* record);

// The range a six-character number field keeps exactly; packing clamps to it.
constexpr int32_t kSessionFieldMin = -99999;
constexpr int32_t kSessionFieldMax = 999999;
// Writes the block (kSessionTotalsBlockSize bytes at offset) from the four
// players' totals: counters clamped to a signed byte, amounts to the field.
void PackSessionTotalsBlock(const SessionTotalsRecord (&totals)[4], ByteSpan bytes, size_t offset);
// Zeroes the four records and reads back the four counter groups and the
// received and paid amounts.
void UnpackSessionTotalsBlock(ConstByteSpan bytes, size_t offset, SessionTotalsRecord (&totals)[4]);
