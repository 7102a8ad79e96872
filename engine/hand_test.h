// The hand test: is a hand plus one tile complete, is it ready, and what
// does a winning hand score.
//
// TestHandAndScore is the one entry point. It copies the player's concealed
// tiles and the tested tile into a sorted test list, decomposes it into
// groups in every way it can (thirteen orphans, chows that are not adjacent
// in the sorted list, five position shapes, seven pairs), writes each
// decomposition as a string of three-character groups into HandTestRows,
// marks the group a claimed tile completes, appends the exposed sets, applies
// the rule filters, and hands the complete rows to the limit hands
// (limit_hands.h) and to the scoring (scoring.h).
//
// Group strings: a kind letter and a tile code. "T" pair, "P" pung, "K" kong,
// "C" chow named by its lowest tile ("CB3" is B3-B4-B5). Upper case is a set
// of concealed tiles, lower case an exposed set or the set that the claimed
// discard completes. A complete normal hand is 15 characters, seven pairs 21.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/score_sheet.h"

// --- decomposition rows -----------------------------------------------------
// A row holds at most 21 characters in a complete hand; the capacity leaves
// room so that no hand, however malformed, writes past a row.
constexpr int HandTestRowCapacity = 64;
constexpr int HandTestRowCompleteLength = 15;
constexpr int HandTestRowSevenPairsLength = 21;

struct HandTestRow {
  char16_t Text[HandTestRowCapacity];
  int Length;
};

// The scratch table of the last test. It grows as needed and keeps its
// capacity between tests. Rows 0 .. HandTestRowCount are in use (the row at
// HandTestRowCount is the one being written; empty rows are emptied readings).
struct HandTestRowTable {
  std::vector<HandTestRow> Rows;
  int HandTestRowCount;
};
extern HandTestRowTable HandTestRows;

// --- outputs of a test ------------------------------------------------------
// Read by the claim code, the turn sequence and the computer players.
struct HandTestState {
  int32_t OverChowLimit[4];        // complete, but every reading had too many chows
  int32_t BelowMinPoints[4];       // complete, but fan total below MinPoints
  int32_t ClaimSingleWait[4];      // thirteen orphans: the claimed tile occurs once
  int32_t ClaimedChowStart[4];     // lowest rank of the chow the claimed tile completes, -1
  char16_t ClaimedGroupCode[4][2]; // "c", "p", "t" or empty
  char16_t ClaimChowOptions[10];   // player 0: rank digits of the chows the claim can make
  char16_t ClaimGroupKind[2];      // set by the claim dialog: "P", "C", "T" or empty (any)
  int32_t ClaimCompletesPung;      // a winning reading of player 0 takes the claim into a pung
  int32_t ClaimCompletesPair;      // ... into a pair
  int32_t ThirteenOrphansWaiter;   // seat whose ready test matched thirteen orphans, -1
  int32_t PlannedChowCount[4];     // computer players' chow plan (raised by the test)
};
extern HandTestState HandTest;

// --- the test ----------------------------------------------------------------
// player 0-3; tile a tile code, "ZZ" (any tile, with readyTest) or empty (the
// hand already holds its last tile); claimMode 1 when the tile is a claimed
// discard or a kong tile being robbed; readyTest 1 for the ready test.
// Returns 1 complete (or ready), 0 not. With readyTest 0 a complete hand is
// scored into the player's sheet of CurrentHandRecord and FinalTotals.
int TestHandAndScore(int player, std::u16string_view tile, int claimMode, int readyTest);

// hand_test.cpp, parts of the test (exposed for tests and tools)
void ResetHandTestScratch();                 // every row empty, the count 0
int CountChows(std::u16string_view row);     // "C" or "c" groups
std::u16string_view HandTestRowText(int index);  // empty outside the table
// Rows that survived the test, in table order (empty ones skipped).
int CompleteHandTestRowCount();

// Clears the outputs of the hand test for a new hand (ThirteenOrphansWaiter
// -1, every per-player output cleared). Called by the new-hand reset.
void ResetHandTestOutputs();
