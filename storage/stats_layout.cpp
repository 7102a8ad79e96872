// Field-by-field writers and readers of the statistics record and the
// session-totals block.
#include "storage/stats_layout.h"

#include <cstdio>
#include <cstring>

#include "platform/text.h"

// Moves statistics and session totals between structs and fixed byte offsets, with the encoders
// and decoders kept as mirror images, so an offset changed on one side must change on the other.
// Each routine first checks that its whole block fits at the given offset; a writer that fails the
// check leaves the buffer untouched, while a reader leaves its output zeroed. Statistics are
// stored as wide text and 32-bit integers. Session totals are narrower: counters shrink to signed
// bytes and amounts to six text characters, so values beyond those ranges come back clamped.
void EncodeStatsRecord(const StatsRecord& r, ByteSpan bytes, size_t o) {
  if (!FieldFits(bytes.size(), o, kStatsRecordSize)) return;
  std::memset(bytes.data() + o, 0, kStatsRecordSize);
  PutFixedWideText(bytes, o, kStatsNameCap, TextView(r.Name));
  const int32_t head[8] = {r.GamesFinished, r.TopScoreGames, r.HandsPlayed, r.SettlementSum,
                           r.HandTotalSum,  r.Received,      r.Paid,        r.Reserved};
  PutInt32Array(bytes, o + 40, head, 8);
  PutInt32Array(bytes, o + 72, r.Wins, 4);
  PutInt32LE(bytes, o + 88, r.DealtIn);
  PutInt32LE(bytes, o + 92, r.ClaimsMade);
  PutInt32LE(bytes, o + 96, r.DiscardsClaimed);
}

void DecodeStatsRecord(ConstByteSpan bytes, size_t o, StatsRecord* r) {
  // Zeroing comes before the size check, so a caller whose buffer is too short gets an empty
  // record and not leftover data.
  std::memset(r, 0, sizeof(*r));
  if (!FieldFits(bytes.size(), o, kStatsRecordSize)) return;
  GetFixedWideText(bytes, o, kStatsNameCap, r->Name);
  r->GamesFinished = GetInt32LE(bytes, o + 40);
  r->TopScoreGames = GetInt32LE(bytes, o + 44);
  r->HandsPlayed = GetInt32LE(bytes, o + 48);
  r->SettlementSum = GetInt32LE(bytes, o + 52);
  r->HandTotalSum = GetInt32LE(bytes, o + 56);
  r->Received = GetInt32LE(bytes, o + 60);
  r->Paid = GetInt32LE(bytes, o + 64);
  r->Reserved = GetInt32LE(bytes, o + 68);
  GetInt32Array(bytes, o + 72, r->Wins, 4);
  r->DealtIn = GetInt32LE(bytes, o + 88);
  r->ClaimsMade = GetInt32LE(bytes, o + 92);
  r->DiscardsClaimed = GetInt32LE(bytes, o + 96);
}

namespace {

constexpr size_t kNumberFieldWidth = 6;

int8_t ClampToByte(int32_t v) { return static_cast<int8_t>(v < -128 ? -128 : (v > 127 ? 127 : v)); }

// Clamping comes first so that the text needs at most six characters: -42 is written as "-42XXX",
// and 1234567 becomes "999999" with no filler.
void PutNumberField(ByteSpan bytes, size_t o, int32_t value) {
  if (!FieldFits(bytes.size(), o, kNumberFieldWidth)) return;
  if (value < kSessionFieldMin) value = kSessionFieldMin;
  if (value > kSessionFieldMax) value = kSessionFieldMax;
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  for (size_t i = 0; i < kNumberFieldWidth; ++i)
    bytes[o + i] = static_cast<uint8_t>(static_cast<int>(i) < n ? text[i] : 'X');
}

// The leading decimal number of a field (an optional minus sign, digits).
int32_t GetNumberField(ConstByteSpan bytes, size_t o) {
  if (!FieldFits(bytes.size(), o, kNumberFieldWidth)) return 0;
  size_t i = 0;
  bool negative = false;
  if (bytes[o] == '-') {
    negative = true;
    i = 1;
  }
  int32_t v = 0;
  // Reading stops at the first character that is not a digit, so "-42XXX" gives -42 and a field of
  // six X gives 0. Six digits at most keep the sum below one million, so it cannot overflow.
  for (; i < kNumberFieldWidth && bytes[o + i] >= '0' && bytes[o + i] <= '9'; ++i) v = v * 10 + (bytes[o + i] - '0');
  return negative ? -v : v;
}

}  // namespace

void PackSessionTotalsBlock(const SessionTotalsRecord (&t)[4], ByteSpan bytes, size_t o) {
  if (!FieldFits(bytes.size(), o, kSessionTotalsBlockSize)) return;
  for (int p = 0; p < 4; ++p) {
    bytes[o + 0 + p] = static_cast<uint8_t>(ClampToByte(t[p].HandClaimsMade));
    bytes[o + 4 + p] = static_cast<uint8_t>(ClampToByte(t[p].GameClaimsMade));
    bytes[o + 8 + p] = static_cast<uint8_t>(ClampToByte(t[p].HandDiscardsClaimed));
    bytes[o + 12 + p] = static_cast<uint8_t>(ClampToByte(t[p].GameDiscardsClaimed));
    // The four received fields fill offsets 16 to 39 and the four paid fields 40 to 63, ending
    // exactly at the block size of 64.
    PutNumberField(bytes, o + 16 + kNumberFieldWidth * p, t[p].Received);
    PutNumberField(bytes, o + 40 + kNumberFieldWidth * p, t[p].Paid);
  }
}

void UnpackSessionTotalsBlock(ConstByteSpan bytes, size_t o, SessionTotalsRecord (&t)[4]) {
  // The parameter is a reference to an array, so sizeof covers all four records. Wins, DealtIn and
  // Total have no place in the block and stay zero after unpacking.
  std::memset(t, 0, sizeof(t));
  if (!FieldFits(bytes.size(), o, kSessionTotalsBlockSize)) return;
  for (int p = 0; p < 4; ++p) {
    t[p].HandClaimsMade = static_cast<int8_t>(bytes[o + 0 + p]);
    t[p].GameClaimsMade = static_cast<int8_t>(bytes[o + 4 + p]);
    t[p].HandDiscardsClaimed = static_cast<int8_t>(bytes[o + 8 + p]);
    t[p].GameDiscardsClaimed = static_cast<int8_t>(bytes[o + 12 + p]);
    t[p].Received = GetNumberField(bytes, o + 16 + kNumberFieldWidth * p);
    t[p].Paid = GetNumberField(bytes, o + 40 + kNumberFieldWidth * p);
  }
}
