// Session totals of the running game and their packed block.
#include "storage/session_totals.h"

#include <cstdint>

#include "engine/game_state.h"
#include "engine/seam_storage.h"
#include "platform/text.h"
#include "storage/hand_record.h"
#include "storage/storage_state.h"

// Keeps the running totals of the four players: payments, wins by kind, hands dealt in, claims and
// hand totals. A played hand is added from CurrentHandRecord, while claims are counted as they
// happen and added to the game counts separately. After a saved game is unpacked, the recorded
// hands are run through the same result counting. ResetSessionHandCounters must run between two
// calls of AddHandClaimsToGameTotals, which leaves the per-hand counts standing and would add them
// again.
SessionTotalsRecord SessionTotals[4];

// b is 64-bit so that PaymentsMade can pass the negation of INT32_MIN, which does not fit in 32
// bits. A sum beyond the range stops at its nearer end.
int32_t AddClamped(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

int HandRecordWinner(const HandRecord& record) {
  for (int p = 0; p < 4; ++p) {
    const PlayerScoreSheet& s = record.Sheets[p];
    // Either sign of a win is enough, and the lowest seat that shows one is returned.
    if (s.PointItems[ItemMahjong] == 20 || s.LimitHandCode > 0) return p;
  }
  return -1;
}

int HandRecordWinKind(const HandRecord& record, int winner) {
  if (winner < 0 || winner > 3) return -1;
  const bool east = TextView(record.Sheets[winner].SeatWind) == u"East";
  const bool selfDrawn = record.DiscarderSeat == -1;
  if (selfDrawn) return east ? WinEastSelfDrawn : WinOtherSelfDrawn;
  return east ? WinEastOnDiscard : WinOtherOnDiscard;
}

int32_t PaymentsReceived(const HandRecord& record, int player) {
  int32_t sum = 0;
  if (player < 0 || player > 3) return 0;
  for (int b = 0; b < 4; ++b)
    if (record.Payments[player][b] > 0) sum = AddClamped(sum, record.Payments[player][b]);
  return sum;
}

int32_t PaymentsMade(const HandRecord& record, int player) {
  int32_t sum = 0;
  if (player < 0 || player > 3) return 0;
  for (int b = 0; b < 4; ++b)
    if (record.Payments[player][b] < 0) sum = AddClamped(sum, -static_cast<int64_t>(record.Payments[player][b]));
  return sum;
}

void ResetSessionTotals() {
  for (SessionTotalsRecord& t : SessionTotals) t = SessionTotalsRecord{};
}

void ResetSessionHandCounters() {
  for (SessionTotalsRecord& t : SessionTotals) {
    t.HandClaimsMade = 0;
    t.HandDiscardsClaimed = 0;
  }
}

void CountClaimInSession(int claimer, int discarder) {
  if (claimer < 0 || claimer > 3 || discarder < 0 || discarder > 3) return;
  ++SessionTotals[claimer].HandClaimsMade;
  ++SessionTotals[discarder].HandDiscardsClaimed;
}

namespace {

// The win, dealt-in and total counters of one recorded hand. East is judged
// by the players' seat winds for the running hand, by the record's sheets for
// a hand of the history.
void CountHandResults(const HandRecord& record, bool runningHand) {
  const int winner = HandRecordWinner(record);
  int kind = HandRecordWinKind(record, winner);
  if (runningHand && kind >= 0) {
    // kind >= 0 implies a winner from 0 to 3, so the index is valid. Only the East half of the
    // kind is judged anew; self-drawn or not is kept.
    const bool east = TextView(PlayerRecords[winner].SeatWind) == u"East";
    const bool selfDrawn = kind == WinEastSelfDrawn || kind == WinOtherSelfDrawn;
    kind = selfDrawn ? (east ? WinEastSelfDrawn : WinOtherSelfDrawn) : (east ? WinEastOnDiscard : WinOtherOnDiscard);
  }
  if (kind >= 0) ++SessionTotals[winner].Wins[kind];
  // A self-drawn win has DiscarderSeat -1 and so charges nobody.
  if (winner >= 0 && record.DiscarderSeat >= 0 && record.DiscarderSeat <= 3)
    ++SessionTotals[record.DiscarderSeat].DealtIn;
  for (int p = 0; p < 4; ++p) SessionTotals[p].Total = AddClamped(SessionTotals[p].Total, record.Sheets[p].HandTotal);
}

}  // namespace

void AddHandToSessionTotals() {
  if (!Storage.GameStatsValid) return;
  for (int p = 0; p < 4; ++p) {
    SessionTotals[p].Received = AddClamped(SessionTotals[p].Received, PaymentsReceived(CurrentHandRecord, p));
    SessionTotals[p].Paid = AddClamped(SessionTotals[p].Paid, PaymentsMade(CurrentHandRecord, p));
  }
  CountHandResults(CurrentHandRecord, true);
}

void AddToSessionTotals(int player, int32_t received, int32_t paid) {
  if (!Storage.GameStatsValid || player < 0 || player > 3) return;
  SessionTotals[player].Received = AddClamped(SessionTotals[player].Received, received);
  SessionTotals[player].Paid = AddClamped(SessionTotals[player].Paid, paid);
}

void AddHandClaimsToGameTotals() {
  for (SessionTotalsRecord& t : SessionTotals) {
    t.GameClaimsMade += t.HandClaimsMade;
    t.GameDiscardsClaimed += t.HandDiscardsClaimed;
  }
}

void PackSessionTotals(ByteSpan snapshot, size_t offset) { PackSessionTotalsBlock(SessionTotals, snapshot, offset); }

void UnpackSessionTotals(ConstByteSpan block, size_t offset, int32_t handNumber, std::u16string_view historyPath) {
  UnpackSessionTotalsBlock(block, offset, SessionTotals);
  // For the first hand the unpacked values stand as they are and no history is read.
  if (handNumber <= 1) return;
  // Set aside and put back after the loop, so the running hand's record is unchanged whatever
  // loading the history does to it.
  const HandRecord kept = CurrentHandRecord;
  for (int32_t n = 1; n <= handNumber && n <= kMaxHistoryHands; ++n) {
    HandRecord record;
    // A hand that cannot be loaded is passed over. CountHandResults does not touch Received and
    // Paid, so those keep their unpacked values.
    if (LoadHandRecordFrom(historyPath, n, &record)) CountHandResults(record, false);
  }
  CurrentHandRecord = kept;
}
