// Layouts and ordering rules of the hand and game high-score tables.
#include "storage/score_tables.h"

#include <cstring>

#include "platform/text.h"

// Converts the hand and game score tables between structs and fixed byte images, and finds the
// place of a new result. Entries are cleared before they are filled, in both directions, so
// padding is zero and an entry that the bytes do not hold decodes as unused. To enter a result, a
// caller asks PlaceHandHiScore or PlaceGameHiScore for an index, moves the lower entries down when
// the shift flag is set, then writes its entry at that index. Placing alone changes nothing in the
// table.
void PutDate(ByteSpan bytes, size_t offset, const LocalTime& d) {
  const uint16_t f[8] = {d.Year, d.Month, d.DayOfWeek, d.Day, d.Hour, d.Minute, d.Second, d.Millisecond};
  for (int i = 0; i < 8; ++i) PutInt16LE(bytes, offset + 2 * i, static_cast<int16_t>(f[i]));
}

LocalTime GetDate(ConstByteSpan bytes, size_t offset) {
  uint16_t f[8];
  // The values follow PutDate's order, in which DayOfWeek stands between Month and Day. The cast
  // to uint16_t undoes the signed cast made when writing.
  for (int i = 0; i < 8; ++i) f[i] = static_cast<uint16_t>(GetInt16LE(bytes, offset + 2 * i));
  LocalTime d;
  d.Year = f[0];
  d.Month = f[1];
  d.DayOfWeek = f[2];
  d.Day = f[3];
  d.Hour = f[4];
  d.Minute = f[5];
  d.Second = f[6];
  d.Millisecond = f[7];
  return d;
}

// --- hand table entry -------------------------------------------------------------
void EncodeHandHiScoreEntry(const HandHiScoreEntry& e, ByteSpan bytes, size_t o) {
  // An entry that would not lie whole in the bytes is skipped, and the bytes stay untouched.
  if (!FieldFits(bytes.size(), o, kHandHiScoreEntrySize)) return;
  // No Put call below covers the two pad bytes: the title ends at 54 + 50 * 2 = 154 and the hand
  // number starts at 156. Zeroing first gives them a fixed value.
  std::memset(bytes.data() + o, 0, kHandHiScoreEntrySize);
  PutInt32LE(bytes, o + 0, e.DealSeed);
  PutInt32LE(bytes, o + 4, e.PayToWinnerOnly);
  PutInt32LE(bytes, o + 8, e.RoundToTen);
  PutFixedWideText(bytes, o + 12, 13, TextView(e.Name));
  PutDate(bytes, o + 38, e.Date);
  PutFixedWideText(bytes, o + 54, 50, TextView(e.Title));
  PutInt32LE(bytes, o + 156, e.HandNumber);
  PutInt32LE(bytes, o + 160, e.AlwaysOne);
  PutInt32LE(bytes, o + 164, e.SelfDrawn);
  PutFixedWideText(bytes, o + 168, 6, TextView(e.SeatWind));
  PutFixedWideText(bytes, o + 180, 29, TextView(e.HandText));
  PutFixedWideText(bytes, o + 238, 37, TextView(e.MeldText));
  PutInt32Array(bytes, o + 312, e.PointItems, 32);
  PutInt32Array(bytes, o + 440, e.DoubleCounts, 32);
  // The five totals lie side by side from 568 and end at 588, the entry size.
  // DecodeHandHiScoreEntry reads them back singly, so a change of order here must be made there
  // too.
  const int32_t totals[5] = {e.LimitHandCode, e.BasePoints, e.DoubledPoints, e.RoundedPoints, e.HandTotal};
  PutInt32Array(bytes, o + 568, totals, 5);
}

void DecodeHandHiScoreEntry(ConstByteSpan bytes, size_t o, HandHiScoreEntry* e) {
  *e = HandHiScoreEntry{};
  // The entry is already cleared at this point, so bytes that are too short yield an unused entry,
  // not stale values.
  if (!FieldFits(bytes.size(), o, kHandHiScoreEntrySize)) return;
  e->DealSeed = GetInt32LE(bytes, o + 0);
  e->PayToWinnerOnly = GetInt32LE(bytes, o + 4);
  e->RoundToTen = GetInt32LE(bytes, o + 8);
  GetFixedWideText(bytes, o + 12, 13, e->Name);
  e->Date = GetDate(bytes, o + 38);
  GetFixedWideText(bytes, o + 54, 50, e->Title);
  e->HandNumber = GetInt32LE(bytes, o + 156);
  e->AlwaysOne = GetInt32LE(bytes, o + 160);
  e->SelfDrawn = GetInt32LE(bytes, o + 164);
  GetFixedWideText(bytes, o + 168, 6, e->SeatWind);
  GetFixedWideText(bytes, o + 180, 29, e->HandText);
  GetFixedWideText(bytes, o + 238, 37, e->MeldText);
  GetInt32Array(bytes, o + 312, e->PointItems, 32);
  GetInt32Array(bytes, o + 440, e->DoubleCounts, 32);
  e->LimitHandCode = GetInt32LE(bytes, o + 568);
  e->BasePoints = GetInt32LE(bytes, o + 572);
  e->DoubledPoints = GetInt32LE(bytes, o + 576);
  e->RoundedPoints = GetInt32LE(bytes, o + 580);
  e->HandTotal = GetInt32LE(bytes, o + 584);
}

// --- game table entry -------------------------------------------------------------
void EncodeGameHiScoreEntry(const GameHiScoreEntry& e, ByteSpan bytes, size_t o) {
  if (!FieldFits(bytes.size(), o, kGameHiScoreEntrySize)) return;
  std::memset(bytes.data() + o, 0, kGameHiScoreEntrySize);
  PutFixedWideText(bytes, o + 0, kGameEntryNameCap, TextView(e.Name));
  PutInt32LE(bytes, o + 40, e.GameId);
  PutDate(bytes, o + 44, e.Date);
  PutInt32Array(bytes, o + 60, e.Wins, 4);
  PutInt32LE(bytes, o + 76, e.Received);
  PutInt32LE(bytes, o + 80, e.Paid);
  PutInt32Array(bytes, o + 84, e.WinSettlements, 4);
  const int32_t tail[6] = {e.DealtIn, e.FinalScore, e.HandTotalSum, e.HighestHandTotal, e.HighestSettlement,
                           e.HandCount};
  PutInt32Array(bytes, o + 100, tail, 6);
  for (int h = 0; h < kGameEntryHandSlots; ++h) {
    // Slot h starts at 124 + 12 * h; the last one, h = 99, starts at 1312 and ends at 1324, the
    // entry size. All slots are written, whatever HandCount says.
    const int32_t slot[3] = {e.Hands[h].ScoreAfter, e.Hands[h].Change, e.Hands[h].WasEast};
    PutInt32Array(bytes, o + 124 + 12 * h, slot, 3);
  }
}

void DecodeGameHiScoreEntry(ConstByteSpan bytes, size_t o, GameHiScoreEntry* e) {
  *e = GameHiScoreEntry{};
  if (!FieldFits(bytes.size(), o, kGameHiScoreEntrySize)) return;
  GetFixedWideText(bytes, o + 0, kGameEntryNameCap, e->Name);
  e->GameId = GetInt32LE(bytes, o + 40);
  e->Date = GetDate(bytes, o + 44);
  GetInt32Array(bytes, o + 60, e->Wins, 4);
  e->Received = GetInt32LE(bytes, o + 76);
  e->Paid = GetInt32LE(bytes, o + 80);
  GetInt32Array(bytes, o + 84, e->WinSettlements, 4);
  e->DealtIn = GetInt32LE(bytes, o + 100);
  e->FinalScore = GetInt32LE(bytes, o + 104);
  e->HandTotalSum = GetInt32LE(bytes, o + 108);
  e->HighestHandTotal = GetInt32LE(bytes, o + 112);
  e->HighestSettlement = GetInt32LE(bytes, o + 116);
  e->HandCount = GetInt32LE(bytes, o + 120);
  for (int h = 0; h < kGameEntryHandSlots; ++h) {
    e->Hands[h].ScoreAfter = GetInt32LE(bytes, o + 124 + 12 * h);
    e->Hands[h].Change = GetInt32LE(bytes, o + 128 + 12 * h);
    e->Hands[h].WasEast = GetInt32LE(bytes, o + 132 + 12 * h);
  }
}

// --- whole tables -----------------------------------------------------------------
void ClearHandHiScoreTable(HandHiScoreTable* table) {
  for (HandHiScoreEntry& e : table->Entries) e = HandHiScoreEntry{};
}
void ClearGameHiScoreTable(GameHiScoreTable* table) {
  for (GameHiScoreEntry& e : table->Entries) e = GameHiScoreEntry{};
}

void EncodeHandHiScoreTable(const HandHiScoreTable& table, ByteSpan bytes) {
  // The entry encoder skips what does not fit, so a span shorter than the whole table receives
  // only the leading entries.
  for (int i = 0; i < kScoreTableEntries; ++i) EncodeHandHiScoreEntry(table.Entries[i], bytes, i * kHandHiScoreEntrySize);
}

void EncodeGameHiScoreTable(const GameHiScoreTable& table, ByteSpan bytes) {
  for (int i = 0; i < kScoreTableEntries; ++i) EncodeGameHiScoreEntry(table.Entries[i], bytes, i * kGameHiScoreEntrySize);
}

int DecodeHandHiScoreTable(ConstByteSpan bytes, HandHiScoreTable* table) {
  ClearHandHiScoreTable(table);
  int n = 0;
  // Stops at the first entry that is not whole. For example, 1500 bytes give n = 2, because the
  // third entry would need the bytes up to 1764; the 324 left over are ignored.
  for (; n < kScoreTableEntries && FieldFits(bytes.size(), n * kHandHiScoreEntrySize, kHandHiScoreEntrySize); ++n)
    DecodeHandHiScoreEntry(bytes, n * kHandHiScoreEntrySize, &table->Entries[n]);
  return n;
}

int DecodeGameHiScoreTable(ConstByteSpan bytes, GameHiScoreTable* table) {
  ClearGameHiScoreTable(table);
  int n = 0;
  for (; n < kScoreTableEntries && FieldFits(bytes.size(), n * kGameHiScoreEntrySize, kGameHiScoreEntrySize); ++n)
    DecodeGameHiScoreEntry(bytes, n * kGameHiScoreEntrySize, &table->Entries[n]);
  return n;
}

// The seat wind alone marks use, so an entry stored without one counts as free and can be
// overwritten by a later candidate.
bool IsHandEntryUsed(const HandHiScoreEntry& entry) { return entry.SeatWind[0] != 0; }
bool IsGameEntryUsed(const GameHiScoreEntry& entry) { return entry.GameId != 0; }

// --- ordering ---------------------------------------------------------------------
int PlaceInScoreTable(const int32_t (&scores)[kScoreTableEntries], const bool (&used)[kScoreTableEntries],
                      int32_t candidate, int sameIndex, bool* shift) {
  *shift = false;
  // *shift stays false here, so the old entry is overwritten. Moving it down instead would leave
  // the same deal or game in the table twice.
  if (sameIndex >= 0 && sameIndex < kScoreTableEntries) return candidate > scores[sameIndex] ? sameIndex : -1;
  for (int i = 0; i < kScoreTableEntries; ++i) {
    // Tested before the score, because a cleared entry scores 0: a positive candidate would
    // otherwise ask for a needless shift, and one of 0 or less would pass over the free place. The
    // scan takes the first free entry, so used entries are expected to stand together at the top.
    if (!used[i]) return i;
    // With scores 900, 700, 700, 400 a candidate of 700 passes both equal entries and gets index 3
    // with a shift.
    if (scores[i] < candidate) {
      *shift = true;
      return i;
    }
  }
  return -1;
}

namespace {

// Scores, used flags and the entry of the same deal or game (same key and
// name) of a table, then its place.
template <class Entry, class Score, class Used, class SameKey>
int PlaceInTable(const Entry (&entries)[kScoreTableEntries], std::u16string_view name, int32_t candidate,
                 Score score, Used isUsed, SameKey sameKey, bool* shift) {
  // Copying scores and flags into plain arrays lets one ranking function serve both entry types.
  int32_t scores[kScoreTableEntries];
  bool used[kScoreTableEntries];
  int same = -1;
  for (int i = 0; i < kScoreTableEntries; ++i) {
    scores[i] = score(entries[i]);
    used[i] = isUsed(entries[i]);
    // Unused entries are left out because their cleared key of 0 could match a real seed of 0. The
    // name is compared with the stored one, so it must be cut and suffixed in the way
    // MakeEntryName did for the entry.
    if (same < 0 && used[i] && sameKey(entries[i]) && TextEqual(TextView(entries[i].Name), name)) same = i;
  }
  return PlaceInScoreTable(scores, used, candidate, same, shift);
}

template <class Entry>
void ShiftDown(Entry (&entries)[kScoreTableEntries], int index) {
  if (index < 0 || index >= kScoreTableEntries) return;
  // Goes from the bottom up so that each entry is copied before it is overwritten; the other
  // direction would repeat one entry down the table. The entry at index keeps its old contents
  // until the caller writes the new one.
  for (int i = kScoreTableEntries - 1; i > index; --i) entries[i] = entries[i - 1];
}

}  // namespace

int PlaceHandHiScore(const HandHiScoreTable& table, int32_t dealSeed, std::u16string_view name, int32_t score,
                     bool* shift) {
  return PlaceInTable(
      table.Entries, name, score, [](const HandHiScoreEntry& e) { return e.HandTotal; }, IsHandEntryUsed,
      [dealSeed](const HandHiScoreEntry& e) { return e.DealSeed == dealSeed; }, shift);
}

int PlaceGameHiScore(const GameHiScoreTable& table, int32_t gameId, std::u16string_view name, int32_t score,
                     bool* shift) {
  return PlaceInTable(
      table.Entries, name, score, [](const GameHiScoreEntry& e) { return e.FinalScore; }, IsGameEntryUsed,
      [gameId](const GameHiScoreEntry& e) { return e.GameId == gameId; }, shift);
}

void ShiftHandHiScores(HandHiScoreTable* table, int index) { ShiftDown(table->Entries, index); }
void ShiftGameHiScores(GameHiScoreTable* table, int index) { ShiftDown(table->Entries, index); }

void MakeEntryName(std::u16string_view playerName, bool computer, char16_t* out, size_t cap) {
  if (!out || cap == 0) return;
  out[0] = 0;
  const size_t room = cap - 1;
  size_t nameLen = TextLength(playerName.data(), playerName.size());
  if (computer) {
    // The suffix is given its room first. With a cap of 13 there is room for 12 characters, the
    // suffix takes 5 and the name keeps at most 7. Limiting suffix to room keeps the unsigned
    // subtraction below from wrapping in a very small buffer.
    const size_t suffix = kAiNameSuffix.size() < room ? kAiNameSuffix.size() : room;
    if (nameLen > room - suffix) nameLen = room - suffix;
    TextCopy(out, cap, playerName.substr(0, nameLen));
    TextAppend(out, cap, kAiNameSuffix);
  } else {
    TextCopy(out, cap, playerName.substr(0, nameLen));
  }
}
