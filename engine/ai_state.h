// The state the turn sequence, the claim code and the computer players read
// and write, gathered in short accessors over the shared game state, the
// rules, the settings and the hand test's outputs; and the list edits they
// share (hand items, the discard ranking, the discard piles).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ai_common.h"
#include "engine/game_state.h"
#include "engine/rules.h"
#include "engine/settings_record.h"
#include "engine/bonus_tiles.h"
#include "engine/claim_rules.h"
#include "engine/hand_test.h"

inline const RuleSet& CurrentRules() { return Settings.Rules; }
inline int TilesLeft() { return Game.TilesLeft; }
inline bool FanScoringOn() { return Game.FanCountScoring != 0; }
inline bool AutoPlayOn() { return Game.AutoPlay != 0; }
inline bool NoGameInProgress() { return Game.NoGameInProgress != 0; }
inline bool StopRequestedNow() { return Game.StopRequested != 0; }
inline int EastWinCount() { return Game.EastWinCount; }
inline bool ShowDiscardedOn() { return Settings.ShowDiscarded != 0; }
inline void AddReadyStake(int32_t points) { Game.ReadyStakePool += points; }

bool SeatIsEast(int seat);
int ThirteenOrphansWaiter();
bool BelowMinPoints(int seat);
bool OverChowLimit(int seat);

inline int PlannedChowCount(int seat) { return HandTest.PlannedChowCount[seat & 3]; }
inline void SetPlannedChowCount(int seat, int count) { HandTest.PlannedChowCount[seat & 3] = count; }
inline bool TargetReviewed(int seat) { return Game.TargetReviewed[seat & 3] != 0; }
inline void SetTargetReviewed(int seat) { Game.TargetReviewed[seat & 3] = 1; }
inline bool DangerReviewed(int seat) { return Game.DangerReviewed[seat & 3] != 0; }
inline void SetDangerReviewed(int seat) { Game.DangerReviewed[seat & 3] = 1; }
// A review drops the target: code and base value both 0.
void DropTarget(int seat);

// The hand test on a seat with its score sheet cleared first.
enum HandTestMode : int { HandTestSelfDrawn = 0, HandTestClaim = 1, HandTestReady = 2 };
int TestSeatHand(int seat, Tile2 tile, HandTestMode mode);

// --- hand edits ------------------------------------------------------------------
// Adds a tile to the seat's sorted hand (value 0); returns its index.
int AddHandTile(int seat, Tile2 tile);
void RemoveHandItem(int seat, int index);
// Puts a removed item back at its index with its value.
void RestoreHandItem(int seat, int index, Tile2 tile, int32_t value);

// --- the discard ranking ("ListPrefOut") -------------------------------------------
TileList* DiscardRankingList();
void RankingReset();
void RankingAdd(const char16_t* key, int handIndex);
void RankingInsertFirst(const char16_t* key, int handIndex);
void RankingDelete(int position);
void RankingText(int position, char16_t (&key)[8]);
bool RankingKeysEqual(const char16_t* a, const char16_t* b);

// --- the discard and its display -----------------------------------------------
void SetPendingDiscard(Tile2 tile);
Tile2 PendingDiscardTile();
// The tile goes to the seat's discard pile and the list of all discards.
void PutOnDiscards(int seat, Tile2 tile);
// Display of a computer discard: the tile leaving the row, the row redrawn,
// the discard shown on the table and its mark in the seat column.
void ShowTileLeavingHand(int seat, int handIndex, int drawnIndex);
void RedrawSeatAfterDiscard(int seat, bool fromHand);
void ShowDiscardOnTable(int seat, Tile2 tile);

