// The hand record on disk: 1596 bytes, one per hand, in the hand-history file
// and after the snapshot of a saved game.
//
// Layout (little-endian, 8-bit texts NUL-terminated within their fields):
//   0 tag (6), 6 title (50), 56 hand number, settled repeat count, discarder
//   seat, fresh-tile liable seat, nine-tile liable seat (5 x 32), 76 the
//   payments [a][b] (16 x 32), 140 four score sheets of 364 bytes each.
// Score sheet: +0 seat wind (6), +6 hand string (29), +35 meld string (37),
// +72 point items (32 x 32), +200 double counts (32 x 32), +328 limit-hand
// code, base, doubled, rounded points, hand total, penalty, stake pool, net
// payment, score after (9 x 32).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/score_sheet.h"
#include "storage/byte_io.h"

constexpr size_t kHandRecordSize = 1596;
constexpr size_t kScoreSheetDiskSize = 364;
constexpr size_t kScoreSheetsOffset = 140;
constexpr std::u16string_view kHandRecordTag = u"ZN1.0";

// Writes the record into the buffer (at least kHandRecordSize bytes), zeroed
// first; texts are cut to their fields. Nothing for a smaller buffer.
void EncodeHandRecord(const HandRecord& record, ByteSpan bytes);
// Fills the record from the buffer; the record is zeroed first and every text
// cut and terminated. Returns true when the buffer held kHandRecordSize bytes
// and its tag is "ZN1.0" (the record is filled anyway when the tag differs;
// a short buffer leaves the record zeroed).
bool DecodeHandRecord(ConstByteSpan bytes, HandRecord* record);

// One score sheet (kScoreSheetDiskSize bytes at offset).
void EncodeScoreSheet(const PlayerScoreSheet& sheet, ByteSpan bytes, size_t offset);
void DecodeScoreSheet(ConstByteSpan bytes, size_t offset, PlayerScoreSheet* sheet);
