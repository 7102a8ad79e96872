// Reading, updating and rewriting the statistics file.
#include "storage/statistics_file.h"

#include "engine/game_state.h"
#include "engine/score_sheet.h"
#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/high_scores.h"
#include "storage/score_files.h"
#include "storage/session_totals.h"
#include "storage/storage_messages.h"

// Keeps a preset's statistics file by reading it whole into memory, changing the records there and
// writing it back whole. UpdateStatsFile loads StatsRecordBuffer, adds the current hand for the
// four players and hands over to WriteStatsFile, which also serves callers that edit the buffer
// themselves. LoadStatsFile fills the separate ShownStatsRecords, so an update does not disturb
// what is on display.
std::vector<StatsRecord> StatsRecordBuffer;
std::vector<StatsRecord> ShownStatsRecords;

namespace {

// A statistics file holds one record per name ever seen; far below this.
constexpr size_t kMaxStatsFileBytes = 16u << 20;

// Reads the file into *records: true when it is missing (no records) or read.
bool ReadStatsRecords(const std::u16string& path, std::vector<StatsRecord>* records) {
  // Cleared first, so that a failed read leaves no records of an earlier file behind.
  records->clear();
  if (!DevicePathExists(path)) return true;
  std::vector<uint8_t> bytes;
  if (!ReadWholeDeviceFile(path, &bytes, kMaxStatsFileBytes)) return false;
  *records = DecodeStatsFile(bytes);
  return true;
}

// The hand's results for one player, added to a record.
void AddHandToRecord(StatsRecord* r, int player, bool newRecord) {
  const HandRecord& hand = CurrentHandRecord;
  const PlayerScoreSheet& s = hand.Sheets[player];
  r->HandsPlayed = AddClamped(r->HandsPlayed, 1);
  if (!newRecord && Game.GameOver) {
    r->GamesFinished = AddClamped(r->GamesFinished, 1);
    if (IsTopScorer(player)) r->TopScoreGames = AddClamped(r->TopScoreGames, 1);
  }
  r->SettlementSum = AddClamped(r->SettlementSum, s.NetPayment);
  r->HandTotalSum = AddClamped(r->HandTotalSum, s.HandTotal);
  const int winner = HandRecordWinner(hand);
  if (winner == player) {
    // The win kind is worked out only once the winner is known to be this player, since a drawn
    // hand gives -1.
    int32_t& wins = r->Wins[HandRecordWinKind(hand, winner)];
    wins = AddClamped(wins, 1);
  }
  // The test for a winner keeps a drawn hand from counting as dealt in. In a self-drawn win the
  // discarder is -1 and matches no player.
  if (winner >= 0 && hand.DiscarderSeat == player) r->DealtIn = AddClamped(r->DealtIn, 1);
  r->ClaimsMade = AddClamped(r->ClaimsMade, SessionTotals[player].HandClaimsMade);
  r->DiscardsClaimed = AddClamped(r->DiscardsClaimed, SessionTotals[player].HandDiscardsClaimed);
  if (newRecord) {
    // A new record takes over the session's sums instead of this hand's payments, so the session
    // totals must already include the current hand.
    r->Received = SessionTotals[player].Received;
    r->Paid = SessionTotals[player].Paid;
  } else {
    r->Received = AddClamped(r->Received, PaymentsReceived(hand, player));
    r->Paid = AddClamped(r->Paid, PaymentsMade(hand, player));
  }
}

}  // namespace

std::vector<StatsRecord> DecodeStatsFile(ConstByteSpan bytes) {
  std::vector<StatsRecord> records(bytes.size() / kStatsRecordSize);
  for (size_t i = 0; i < records.size(); ++i) DecodeStatsRecord(bytes, i * kStatsRecordSize, &records[i]);
  return records;
}

void UpdateStatsFile(std::u16string_view base) {
  CreateDirectoryPath(StatsFolder());
  if (!IsValidScoreBaseName(base)) return;
  const std::u16string path = StatsFilePath(base);
  // Stopping here protects the old file: going on would replace it with just the four current
  // players.
  if (!ReadStatsRecords(path, &StatsRecordBuffer)) {
    ShowStorageMessage(MsgScoreFileNotWritten, path);
    return;
  }
  for (int p = 0; p < 4; ++p) {
    char16_t name[kStatsNameCap];
    PlayerEntryName(p, name, kStatsNameCap);
    StatsRecord* found = nullptr;
    // Letter case is ignored, so "ANNA" and "Anna" share a record. Two players of the same new
    // name share one as well, because the first is appended before the second is looked up.
    for (StatsRecord& r : StatsRecordBuffer)
      if (TextEqualNoCase(TextView(r.Name), TextView(name))) {
        found = &r;
        break;
      }
    if (found) {
      AddHandToRecord(found, p, false);
    } else {
      StatsRecord fresh{};
      TextCopy(fresh.Name, TextView(name));
      AddHandToRecord(&fresh, p, true);
      StatsRecordBuffer.push_back(fresh);
    }
  }
  WriteStatsFile(static_cast<int>(StatsRecordBuffer.size()), base);
}

int WriteStatsFile(int count, std::u16string_view base) {
  if (!IsValidScoreBaseName(base)) return 0;
  const std::u16string path = StatsFilePath(base);
  if (count < 0) count = 0;
  // A count beyond the buffer is cut to its size, so 10 with 7 records writes 7. A negative count
  // becomes 0 and writes an empty file.
  if (static_cast<size_t>(count) > StatsRecordBuffer.size()) count = static_cast<int>(StatsRecordBuffer.size());
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * kStatsRecordSize);
  for (int i = 0; i < count; ++i) EncodeStatsRecord(StatsRecordBuffer[i], bytes, i * kStatsRecordSize);
  if (!CreateDirectoryPath(StatsFolder()) || !WriteWholeDeviceFile(path, bytes.data(), bytes.size())) {
    ShowStorageMessage(MsgScoreFileNotWritten, path);
    return 0;
  }
  return 1;
}

int LoadStatsFile(std::u16string_view base) {
  // Comes before the name check, so an invalid base also leaves the display list empty.
  ShownStatsRecords.clear();
  if (!IsValidScoreBaseName(base)) return 0;
  const std::u16string path = StatsFilePath(base);
  if (!ReadStatsRecords(path, &ShownStatsRecords)) {
    ShowStorageMessage(MsgScoreFileUnreadable, path);
    return 0;
  }
  return static_cast<int>(ShownStatsRecords.size());
}
