// Field-by-field writer and reader of the 1596-byte hand record.
#include "storage/hand_record_layout.h"

#include <cstring>

#include "platform/text.h"

namespace {

// Moves a hand record between its in-memory form and a fixed 1596-byte image, field by field at
// set offsets, so the image does not depend on how the compiler lays out the structs. The record
// functions handle the tag, title, header numbers and payments and call the sheet functions once
// for each of the four seats. Encoder and decoder mirror each other: an offset, width or order
// changed in one must change in the other, or files already written are misread.
constexpr size_t kSheetSeatWind = 0;
constexpr size_t kSheetHandString = 6;
constexpr size_t kSheetMeldString = 35;
constexpr size_t kSheetPointItems = 72;
constexpr size_t kSheetDoubleCounts = 200;
// The totals follow the double counts directly: 200 + 32 x 4 = 328, and 328 + 9 x 4 = 364 ends the
// sheet.
constexpr size_t kSheetTotals = 328;

constexpr size_t kSheetTotalCount = 9;

}  // namespace

void EncodeScoreSheet(const PlayerScoreSheet& sheet, ByteSpan bytes, size_t offset) {
  if (!FieldFits(bytes.size(), offset, kScoreSheetDiskSize)) return;
  PutFixedText(bytes, offset + kSheetSeatWind, 6, TextView(sheet.SeatWind));
  PutFixedText(bytes, offset + kSheetHandString, 29, TextView(sheet.HandString));
  PutFixedText(bytes, offset + kSheetMeldString, 37, TextView(sheet.MeldString));
  PutInt32Array(bytes, offset + kSheetPointItems, sheet.PointItems, PointItemCount);
  PutInt32Array(bytes, offset + kSheetDoubleCounts, sheet.DoubleCounts, DoubleCountCount);
  // The order here is the order on disk; DecodeScoreSheet takes the values back by the same index.
  const int32_t totals[kSheetTotalCount] = {sheet.LimitHandCode, sheet.BasePoints,   sheet.DoubledPoints,
                                            sheet.RoundedPoints, sheet.HandTotal,    sheet.PenaltyPoints,
                                            sheet.StakePool,     sheet.NetPayment,   sheet.ScoreAfter};
  PutInt32Array(bytes, offset + kSheetTotals, totals, kSheetTotalCount);
}

void DecodeScoreSheet(ConstByteSpan bytes, size_t offset, PlayerScoreSheet* sheet) {
  // Cleared before the size check, so too few bytes give a zeroed sheet and not the old values.
  std::memset(sheet, 0, sizeof(*sheet));
  if (!FieldFits(bytes.size(), offset, kScoreSheetDiskSize)) return;
  GetFixedText(bytes, offset + kSheetSeatWind, 6, sheet->SeatWind);
  GetFixedText(bytes, offset + kSheetHandString, 29, sheet->HandString);
  GetFixedText(bytes, offset + kSheetMeldString, 37, sheet->MeldString);
  GetInt32Array(bytes, offset + kSheetPointItems, sheet->PointItems, PointItemCount);
  GetInt32Array(bytes, offset + kSheetDoubleCounts, sheet->DoubleCounts, DoubleCountCount);
  int32_t totals[kSheetTotalCount];
  GetInt32Array(bytes, offset + kSheetTotals, totals, kSheetTotalCount);
  sheet->LimitHandCode = totals[0];
  sheet->BasePoints = totals[1];
  sheet->DoubledPoints = totals[2];
  sheet->RoundedPoints = totals[3];
  sheet->HandTotal = totals[4];
  sheet->PenaltyPoints = totals[5];
  sheet->StakePool = totals[6];
  sheet->NetPayment = totals[7];
  sheet->ScoreAfter = totals[8];
}

void EncodeHandRecord(const HandRecord& record, ByteSpan bytes) {
  if (bytes.size() < kHandRecordSize) return;
  // Keeps earlier buffer content out of any byte the field writers leave alone.
  std::memset(bytes.data(), 0, kHandRecordSize);
  PutFixedText(bytes, 0, 6, TextView(record.Tag));
  PutFixedText(bytes, 6, 50, TextView(record.Title));
  const int32_t head[5] = {record.HandNumber, record.SettledRepeatCount, record.DiscarderSeat,
                           record.FreshTileLiableSeat, record.NineTileLiableSeat};
  PutInt32Array(bytes, 56, head, 5);
  // Each row takes 16 bytes: row 3 starts at 76 + 48 = 124 and ends at 140, where the sheets
  // begin.
  for (int a = 0; a < 4; ++a) PutInt32Array(bytes, 76 + 16 * a, record.Payments[a], 4);
  // Sheet 3 starts at 140 + 3 x 364 = 1232 and ends at 1596, the end of the record.
  for (int p = 0; p < 4; ++p) EncodeScoreSheet(record.Sheets[p], bytes, kScoreSheetsOffset + kScoreSheetDiskSize * p);
}

bool DecodeHandRecord(ConstByteSpan bytes, HandRecord* record) {
  std::memset(record, 0, sizeof(*record));
  if (bytes.size() < kHandRecordSize) return false;
  GetFixedText(bytes, 0, 6, record->Tag);
  GetFixedText(bytes, 6, 50, record->Title);
  record->HandNumber = GetInt32LE(bytes, 56);
  record->SettledRepeatCount = GetInt32LE(bytes, 60);
  record->DiscarderSeat = GetInt32LE(bytes, 64);
  record->FreshTileLiableSeat = GetInt32LE(bytes, 68);
  record->NineTileLiableSeat = GetInt32LE(bytes, 72);
  for (int a = 0; a < 4; ++a) GetInt32Array(bytes, 76 + 16 * a, record->Payments[a], 4);
  for (int p = 0; p < 4; ++p)
    DecodeScoreSheet(bytes, kScoreSheetsOffset + kScoreSheetDiskSize * p, &record->Sheets[p]);
  return TextView(record->Tag) == kHandRecordTag;
}
