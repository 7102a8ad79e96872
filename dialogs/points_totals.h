// Each player's figures up to the hand the points dialog shows: set from the
// game's running totals when the dialog opens, and taken back and forth hand
// by hand as the player steps through the game's history. The statistics
// page shows them.
#pragma once

#include <cstdint>

#include "engine/score_sheet.h"

struct ShownTotalsRecord {
  int32_t Score;             // score after the shown hand
  int32_t HandTotalSum;      // sum of the player's hand totals
  int32_t Received;          // sum of positive payments
  int32_t Paid;              // sum of the absolute values of the other payments
  int32_t SelfDrawnWinsEast;
  int32_t SelfDrawnWinsOther;
  int32_t DiscardWinsEast;
  int32_t DiscardWinsOther;
  int32_t DealtIn;           // hands in which the player discarded the winning tile
  int32_t ClaimsMade;        // discards the player claimed
  int32_t DiscardsClaimed;   // the player's discards that others claimed
};

extern ShownTotalsRecord ShownHandTotals[4];

// The navigation buttons of the points dialog, which step the totals too.
enum PointsNavId : int { NavFirst = 2308, NavPrevious = 2309, NavNext = 2310, NavLast = 2311 };

// The hand's claim counters of player i (kept negated in spare double slots
// 27/24 and 28/25 of the sheet); 0 for a player outside 0-3.
int32_t ClaimsMadeInHand(const HandRecord& record, int i);
int32_t DiscardsClaimedInHand(const HandRecord& record, int i);
inline int32_t ClaimsMadeInHand(int i) { return ClaimsMadeInHand(CurrentHandRecord, i); }
inline int32_t DiscardsClaimedInHand(int i) { return DiscardsClaimedInHand(CurrentHandRecord, i); }
// True when the player won the hand (point item 0 is 20 or a limit hand).
bool PlayerWonHand(const HandRecord& record, int i);

// Adds (sign 1) or takes away (sign -1) what the hand brought player i: the
// hand total, the win or the dealt-in hand, the payments and the claims.
void ApplyHandContribution(ShownTotalsRecord* totals, const HandRecord& record, int i, int sign);
// The totals of the whole game so far: scores from the player records, the
// rest from the session totals; all 0 without statistics since the game's
// start (GameStatsValid 0).
void SetShownTotalsFromGame();

// Reads hand n of the game into CurrentHandRecord; 1 on success.
using ShownHandReader = int (*)(int32_t n);
// Reads hand n of the game's hand-history file.
int ReadShownHandFromHistory(int32_t n);

// One step of the results view: first, previous, next or last hand. Moves
// *shownHand, reads the new hand into CurrentHandRecord and brings the totals
// along. Returns 1 after a step, 0 when there was nowhere to go, -1 when the
// hand could not be read: then the shown hand, CurrentHandRecord and every
// total are as they were.
int StepShownHand(int id, int32_t* shownHand, int32_t handCount, ShownHandReader read);
