// The figures of the shown hand, taken back and forth with the navigation.
#include "dialogs/points_totals.h"

#include <cstdlib>

#include "engine/game_state.h"
#include "platform/text.h"
#include "storage/hand_record.h"
#include "storage/session_totals.h"
#include "storage/storage_state.h"

// Keeps the figures of four players in step with the hand that the dialog shows.
// SetShownTotalsFromGame loads them for the whole game so far, and StepShownHand then moves the
// hand number, CurrentHandRecord and these totals together, adding or taking away a single hand
// through ApplyHandContribution. That only works while the three agree, so code that replaces one
// of them must bring the others along. Without valid game statistics the hands can still be
// stepped through, while the totals stay untouched.
ShownTotalsRecord ShownHandTotals[4];

namespace {

// The absolute value of INT32_MIN does not fit an int32_t, so it becomes INT32_MAX.
int32_t AbsClamped(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

// The counter kept in slot `first`, or in `second` when `first` was in use.
int32_t SpareSlotCounter(const HandRecord& record, int i, int first, int second) {
  if (i < 0 || i > 3) return 0;
  const int32_t* d = record.Sheets[i].DoubleCounts;
  // A positive first slot is in use for a double, so the counter is taken from the second: -3 and
  // 0 give 3, while 1 and -2 give 2.
  return d[first] <= 0 ? AbsClamped(d[first]) : AbsClamped(d[second]);
}

}  // namespace

int32_t ClaimsMadeInHand(const HandRecord& record, int i) {
  return SpareSlotCounter(record, i, DoubleFanBigDragons, DoubleAllSimples);
}
int32_t DiscardsClaimedInHand(const HandRecord& record, int i) {
  return SpareSlotCounter(record, i, DoubleFanAllHonours, DoubleTerminalOrHonourEverySet);
}

bool PlayerWonHand(const HandRecord& record, int i) {
  if (i < 0 || i > 3) return false;
  return record.Sheets[i].PointItems[ItemMahjong] == 20 || record.Sheets[i].LimitHandCode > 0;
}

void ApplyHandContribution(ShownTotalsRecord* t, const HandRecord& record, int i, int sign) {
  if (!t || i < 0 || i > 3) return;
  // The product is formed in 64 bits, so taking away INT32_MIN does not overflow.
  auto add = [sign](int32_t* field, int64_t v) { *field = AddClamped(*field, sign * v); };
  const PlayerScoreSheet& s = record.Sheets[i];
  add(&t->HandTotalSum, s.HandTotal);
  if (PlayerWonHand(record, i)) {
    const bool east = TextView(s.SeatWind) == u"East";
    const bool selfDrawn = record.DiscarderSeat == -1;
    if (east) add(selfDrawn ? &t->SelfDrawnWinsEast : &t->DiscardWinsEast, 1);
    else add(selfDrawn ? &t->SelfDrawnWinsOther : &t->DiscardWinsOther, 1);
  } else if (record.DiscarderSeat == i) {
    add(&t->DealtIn, 1);
  }
  add(&t->Received, PaymentsReceived(record, i));
  add(&t->Paid, PaymentsMade(record, i));
  add(&t->ClaimsMade, ClaimsMadeInHand(record, i));
  add(&t->DiscardsClaimed, DiscardsClaimedInHand(record, i));
}

void SetShownTotalsFromGame() {
  for (int i = 0; i < 4; ++i) {
    ShownTotalsRecord& t = ShownHandTotals[i];
    t = ShownTotalsRecord{};
    if (!Storage.GameStatsValid) continue;
    const SessionTotalsRecord& g = SessionTotals[i];
    t.Score = PlayerRecords[i].Score;
    t.HandTotalSum = g.Total;
    t.Received = g.Received;
    t.Paid = g.Paid;
    t.SelfDrawnWinsEast = g.Wins[WinEastSelfDrawn];
    t.SelfDrawnWinsOther = g.Wins[WinOtherSelfDrawn];
    t.DiscardWinsEast = g.Wins[WinEastOnDiscard];
    t.DiscardWinsOther = g.Wins[WinOtherOnDiscard];
    t.DealtIn = g.DealtIn;
    t.ClaimsMade = g.GameClaimsMade;
    t.DiscardsClaimed = g.GameDiscardsClaimed;
  }
}

int ReadShownHandFromHistory(int32_t n) {
  char16_t path[kGamePathCap] = {};
  GetHandHistoryPath(path, kGamePathCap);
  return ReadHandRecord(TextView(path), n);
}

int StepShownHand(int id, int32_t* shownHand, int32_t handCount, ShownHandReader read) {
  if (!shownHand || !read) return 0;
  const int32_t old = *shownHand;
  int32_t next = old;
  switch (id) {
    case NavFirst: next = 1; break;
    case NavPrevious: next = old - 1; break;
    case NavNext: next = old + 1; break;
    case NavLast: next = handCount; break;
    default: return 0;
  }
  // Stepping before hand 1, past handCount or to the hand already shown ends here, before anything
  // is touched.
  if (next == old || next < 1 || next > handCount) return 0;

  // Kept so that a failed read changes nothing.
  const HandRecord oldRecord = CurrentHandRecord;
  ShownTotalsRecord oldTotals[4];
  for (int i = 0; i < 4; ++i) oldTotals[i] = ShownHandTotals[i];

  const bool counting = Storage.GameStatsValid != 0;
  // Going back takes the present hand out now, because the read below replaces the record that
  // tells what it added. From hand 5 to hand 4, hand 5 is subtracted.
  if (id == NavPrevious && counting) {
    for (int i = 0; i < 4; ++i) ApplyHandContribution(&ShownHandTotals[i], CurrentHandRecord, i, -1);
  }
  *shownHand = next;
  if (!read(next)) {
    *shownHand = old;
    CurrentHandRecord = oldRecord;
    for (int i = 0; i < 4; ++i) ShownHandTotals[i] = oldTotals[i];
    return -1;
  }
  if (!counting) return 1;
  for (int i = 0; i < 4; ++i) {
    ShownTotalsRecord& t = ShownHandTotals[i];
    const int32_t score = CurrentHandRecord.Sheets[i].ScoreAfter;
    switch (id) {
      case NavFirst:
        // The totals after hand 1 are that hand alone, so they start again from zero.
        t = ShownTotalsRecord{};
        ApplyHandContribution(&t, CurrentHandRecord, i, 1);
        t.Score = score;
        break;
      case NavPrevious:
        // Only the score is left to set: the hand stepped away from was subtracted before the
        // read.
        t.Score = score;
        break;
      case NavNext:
        ApplyHandContribution(&t, CurrentHandRecord, i, 1);
        t.Score = score;
        break;
      default:
        break;
    }
  }
  if (id == NavLast) SetShownTotalsFromGame();
  return 1;
}
