// Running totals of each player in the current game: wins by kind, dealt-in
// hands, payments received and made, the sum of hand totals and the claim
// counters. They feed the statistics dialog and the statistics file, and
// travel inside saved games as a 64-byte block (stats_layout.h).
#pragma once

#include <cstdint>

#include "engine/score_sheet.h"
#include "storage/byte_io.h"
#include "storage/stats_layout.h"

extern SessionTotalsRecord SessionTotals[4];

// a + b, held to the 32-bit range: totals summed from files never overflow.
int32_t AddClamped(int32_t a, int64_t b);

// --- hand results ---------------------------------------------------------------------
// The winner of a recorded hand: the first player whose sheet has point item 0
// equal to 20 or a limit-hand code above 0; -1 for a drawn hand.
int HandRecordWinner(const HandRecord& record);
// The WinKind of the winner's win (East by the sheet's seat wind, self-drawn
// when the record's discarder is -1).
int HandRecordWinKind(const HandRecord& record, int winner);
// Sums of the positive entries and of the absolute negative entries of the
// player's row of the payment matrix.
int32_t PaymentsReceived(const HandRecord& record, int player);
int32_t PaymentsMade(const HandRecord& record, int player);

// --- totals -----------------------------------------------------------------------------
void ResetSessionTotals();  // every field of the four records (a new game)
// ResetSessionHandCounters (engine/seam_storage.h) zeroes the hand counters.
// A claim: 1 to the claimer's claims made and the discarder's discards
// claimed (this hand). Seats outside 0-3 count nothing.
void CountClaimInSession(int claimer, int discarder);
// Adds the hand of CurrentHandRecord (only while GameStatsValid is set).
void AddHandToSessionTotals();
// Points received and paid outside the payment table (penalties, Ready
// stakes), added by the settlement while GameStatsValid is set.
void AddToSessionTotals(int player, int32_t received, int32_t paid);
// Folds the per-hand claim counters into the game's counters.
void AddHandClaimsToGameTotals();

// --- saved games ------------------------------------------------------------------------
// Writes the block into the snapshot (kSessionTotalsBlockSize bytes at offset).
void PackSessionTotals(ByteSpan snapshot, size_t offset);
// Rebuilds SessionTotals from the block and, when handNumber > 1, recounts the
// wins, dealt-in hands and totals from hand records 1 .. handNumber of the
// history file (unreadable records are skipped).
void UnpackSessionTotals(ConstByteSpan block, size_t offset, int32_t handNumber, std::u16string_view historyPath);
