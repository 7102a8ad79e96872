// The figures of the statistics dialog: cell texts, the sort comparisons of
// both lists, the column widths kept in the registry, and the score chart of
// the current game with its bar arithmetic.
#include <cstdlib>

#include "dialogs/statistics_dialog.h"
#include "dialogs/game_entry_page.h"
#include "engine/game_state.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/hand_record.h"
#include "storage/high_scores.h"
#include "storage/session_totals.h"
#include "storage/settings.h"
#include "storage/statistics_file.h"
#include "storage/storage_state.h"

// Turns records held in memory into the texts, orders and bars the dialog displays. A row is an
// index: a seat into SessionTotals and PlayerRecords, or a position in ShownStatsRecords. The
// functions the dialog calls check that index, so a row that does not exist gives empty text or
// zero. Cell texts and comparisons draw on the same value functions, with GameSortValue making the
// exceptions. BuildScoreChart has to run for a player before ScoreChartMaximum has figures to
// scale, as the two meet only in the shared ScoreChart.
ScoreChartRecord ScoreChart;

namespace {

constexpr int kMaxColumnWidth = 1000;

// Two comparisons instead of a subtraction, which could overflow for values far apart: Sign(3, 7)
// is 0 - 1 = -1.
int Sign(int64_t a, int64_t b) { return (a > b) - (a < b); }

// The pointer leads into ShownStatsRecords itself, so it must be used before that table changes.
const StatsRecord* RecordAt(int r) {
  if (r < 0 || static_cast<size_t>(r) >= ShownStatsRecords.size()) return nullptr;
  return &ShownStatsRecords[static_cast<size_t>(r)];
}

bool IsPlayer(int p) { return p >= 0 && p < kSeatCount; }

void PlayerName(int p, char16_t* out, size_t cap) {
  if (!IsPlayer(p)) {
    if (cap > 0) out[0] = 0;
    return;
  }
  PlayerEntryName(p, out, cap);
}

// The number shown in column c of the game list, and the one it sorts by.
int64_t GameShownValue(int p, int c) {
  const SessionTotalsRecord& t = SessionTotals[p];
  switch (c) {
    // HandNumber includes the hand being played: at 5, four hands are over.
    case 1: return Game.HandNumber - 1;
    case 2: return PlayerRecords[p].Score;
    case 3: return t.Received;
    case 4: return t.Paid;
    case 5: return GameWins(p);
    case 6: return t.DealtIn;
    // The cast comes before the addition, so the sum is formed in 64 bits and cannot overflow.
    case 7: return static_cast<int64_t>(t.GameClaimsMade) + t.HandClaimsMade;
    case 8: return static_cast<int64_t>(t.GameDiscardsClaimed) + t.HandDiscardsClaimed;
    default: return 0;
  }
}
// With the seat as the key of column 1 no two rows tie, so that column orders by seat and the name
// never decides. Columns 7 and 8 use the game counters without the hand counters that the cell
// adds.
int64_t GameSortValue(int p, int c) {
  const SessionTotalsRecord& t = SessionTotals[p];
  switch (c) {
    case 1: return p;  // every player has played the same hands
    case 7: return t.GameClaimsMade;
    case 8: return t.GameDiscardsClaimed;
    default: return GameShownValue(p, c);
  }
}

int64_t RecordValue(const StatsRecord& r, int c) {
  switch (c) {
    case 1: return r.GamesFinished;
    case 2: return r.TopScoreGames;
    case 3: return r.HandsPlayed;
    case 4: return r.SettlementSum;
    case 5: return r.Received;
    case 6: return r.Paid;
    case 7: return static_cast<int64_t>(r.Wins[0]) + r.Wins[1] + r.Wins[2] + r.Wins[3];
    case 8: return r.DealtIn;
    case 9: return r.ClaimsMade;
    case 10: return r.DiscardsClaimed;
    default: return 0;
  }
}

int CompareGameNames(int p1, int p2) {
  char16_t a[kGameEntryNameCap], b[kGameEntryNameCap];
  PlayerName(p1, a, kGameEntryNameCap);
  PlayerName(p2, b, kGameEntryNameCap);
  int c = TextCompareNoCase(TextView(a), TextView(b));
  return (c > 0) - (c < 0);
}

int CompareRecordNames(int r1, int r2) {
  const StatsRecord* a = RecordAt(r1);
  const StatsRecord* b = RecordAt(r2);
  // A missing record comes before an existing one, and two missing ones are equal.
  if (!a || !b) return Sign(a != nullptr, b != nullptr);
  int c = TextCompareNoCase(TextView(a->Name), TextView(b->Name));
  return (c > 0) - (c < 0);
}

int SortColumn(intptr_t sortParam) { return static_cast<int>(sortParam >> 1); }
int SortDirection(intptr_t sortParam) { return (sortParam & 1) ? -1 : 1; }

}  // namespace

// --- figures -----------------------------------------------------------------------------

int GameWins(int p) {
  if (!IsPlayer(p)) return 0;
  const SessionTotalsRecord& t = SessionTotals[p];
  return AddClamped(AddClamped(AddClamped(t.Wins[0], t.Wins[1]), t.Wins[2]), t.Wins[3]);
}

int RecordWins(int r) {
  const StatsRecord* rec = RecordAt(r);
  if (!rec) return 0;
  return AddClamped(AddClamped(AddClamped(rec->Wins[0], rec->Wins[1]), rec->Wins[2]), rec->Wins[3]);
}

int GameFiguresShown() {
  // HandNumber 1 means that the first hand is still running, so there is nothing to show before 2.
  return !Game.NoGameInProgress && Storage.GameStatsValid && Game.HandNumber >= 2 ? 1 : 0;
}

void GameCellText(int p, int column, char16_t* out, size_t cap) {
  // Even the terminator written next needs room, so a zero capacity has to leave first.
  if (cap == 0) return;
  out[0] = 0;
  if (!IsPlayer(p) || column < 0 || column >= kGameStatsColumns) return;
  // Tested ahead of GameFiguresShown, so the names stay visible while the other columns read N/A.
  if (column == 0) {
    PlayerName(p, out, cap);
  } else if (!GameFiguresShown()) {
    TextCopy(out, cap, u"N/A");
  } else {
    FormatText(out, cap, u"%li", static_cast<long>(GameShownValue(p, column)));
  }
}

void RecordCellText(int r, int column, char16_t* out, size_t cap) {
  if (cap == 0) return;
  out[0] = 0;
  const StatsRecord* rec = RecordAt(r);
  if (!rec || column < 0 || column >= kSavedStatsColumns) return;
  if (column == 0) {
    TextCopy(out, cap, TextView(rec->Name));
  } else {
    FormatText(out, cap, u"%li", static_cast<long>(RecordValue(*rec, column)));
  }
}

// --- sorting -------------------------------------------------------------------------------

int CompareGamePlayers(int p1, int p2, int column) {
  if (!IsPlayer(p1) || !IsPlayer(p2)) return Sign(IsPlayer(p1), IsPlayer(p2));
  if (column == 0) return CompareGameNames(p1, p2);
  return Sign(GameSortValue(p1, column), GameSortValue(p2, column));
}

int CompareStatsRecords(int r1, int r2, int column) {
  const StatsRecord* a = RecordAt(r1);
  const StatsRecord* b = RecordAt(r2);
  if (!a || !b) return Sign(a != nullptr, b != nullptr);
  if (column == 0) return CompareRecordNames(r1, r2);
  return Sign(RecordValue(*a, column), RecordValue(*b, column));
}

// The low bit holds the direction and the bits above it the column: column 4 descending gives 4 *
// 2 + 1 = 9, from which SortColumn gets back 4 and SortDirection -1.
intptr_t SortParam(int column, int direction) {
  return (static_cast<intptr_t>(column) << 1) | (direction < 0 ? 1 : 0);
}

int CompareGameRows(intptr_t p1, intptr_t p2, intptr_t sortParam) {
  const int a = static_cast<int>(p1), b = static_cast<int>(p2);
  // The direction is applied before the tie-break, not after it, so two players with equal scores
  // keep the same order by name whichever way the column is sorted.
  int c = CompareGamePlayers(a, b, SortColumn(sortParam)) * SortDirection(sortParam);
  return c != 0 ? c : CompareGameNames(a, b);
}

int CompareSavedRows(intptr_t r1, intptr_t r2, intptr_t sortParam) {
  const int a = static_cast<int>(r1), b = static_cast<int>(r2);
  int c = CompareStatsRecords(a, b, SortColumn(sortParam)) * SortDirection(sortParam);
  return c != 0 ? c : CompareRecordNames(a, b);
}

// --- column widths -------------------------------------------------------------------------

bool ReadStoredColumnWidths(const char16_t* valueName, int count, int* widths) {
  // The limit is the size of the two local buffers below; a larger count would run past them.
  if (count <= 0 || count > kSavedStatsColumns) return false;
  RegistryKey key = RegistryNoKey;
  if (RegistryOpenKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), &key) != RegistryOk) return false;
  uint8_t data[4 * kSavedStatsColumns] = {};
  const uint32_t expected = static_cast<uint32_t>(4 * count);
  uint32_t size = 0;
  RegistryResult r = RegistryReadBinary(key, TextView(valueName), data, expected, &size);
  RegistryCloseKey(key);
  // The size must match exactly, 36 bytes for nine columns and 44 for eleven, so widths saved for
  // another number of columns are refused.
  if (r != RegistryOk || size != expected) return false;
  int read[kSavedStatsColumns] = {};
  for (int i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(4 * i);
    // Low byte first, the order StoreColumnWidths writes: the bytes 2C 01 00 00 give 300.
    const uint32_t v = static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8) |
                       (static_cast<uint32_t>(data[at + 2]) << 16) | (static_cast<uint32_t>(data[at + 3]) << 24);
    const int32_t width = static_cast<int32_t>(v);
    if (width < 0 || width > kMaxColumnWidth) return false;
    read[i] = width;
  }
  // Copied only once every width has passed, because a bad value late in the data must not leave
  // the caller with half a set.
  for (int i = 0; i < count; ++i) widths[i] = read[i];
  return true;
}

void StoreColumnWidths(const char16_t* valueName, int count, const int* widths) {
  if (count <= 0 || count > kSavedStatsColumns) return;
  RegistryKey key = RegistryNoKey;
  // Failure is not reported to the caller; the widths are then simply not kept.
  if (RegistryCreateKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), TextView(kUserKeyClass), &key) !=
      RegistryOk) {
    return;
  }
  uint8_t data[4 * kSavedStatsColumns] = {};
  for (int i = 0; i < count; ++i) {
    const uint32_t v = static_cast<uint32_t>(widths[i]);
    for (int k = 0; k < 4; ++k) data[4 * i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  RegistrySetValue(key, TextView(valueName), RegistryTypeBinary, data, static_cast<uint32_t>(4 * count));
  RegistryCloseKey(key);
}

// --- the score chart -------------------------------------------------------------------------

void BuildScoreChart(int p) {
  // Cleared before the seat is checked, so an invalid player leaves an empty chart and not the
  // previous player's.
  ScoreChart = ScoreChartRecord();
  if (!IsPlayer(p)) return;
  // Copied out here and put back at the end, so that reading old records does not disturb the hand
  // being played.
  const HandRecord kept = CurrentHandRecord;
  int32_t hands = Game.HandNumber - 1;
  // Hands are read from 1 upward, so in a game longer than the slots the first hands are charted
  // and the later ones left out.
  if (hands > kGameEntryHandSlots) hands = kGameEntryHandSlots;
  if (hands < 0) hands = 0;
  ScoreChart.StatsHandCount = hands;
  GameHiScoreEntry& e = ScoreChart.Entry;
  char16_t history[kGamePathCap];
  GetHandHistoryPath(history, kGamePathCap);
  int32_t previous = Settings.Rules.InitialPoints;
  for (int32_t h = 1; h <= hands; ++h) {
    HandRecord record;
    // An unreadable record leaves its slot as created and does not move previous on. Starting at
    // 1000, with hand 1 unreadable and hand 2 ending at 900, the second slot gets a change of -100
    // that covers both hands.
    if (!LoadHandRecordFrom(TextView(history), h, &record)) continue;
    const PlayerScoreSheet& s = record.Sheets[p];
    e.HandTotalSum = AddClamped(e.HandTotalSum, s.HandTotal);
    GameEntryHand& slot = e.Hands[h - 1];
    slot.ScoreAfter = s.ScoreAfter;
    // Widened before the minus sign, since the smallest 32-bit number has no positive counterpart.
    slot.Change = AddClamped(s.ScoreAfter, -static_cast<int64_t>(previous));
    slot.WasEast = TextView(s.SeatWind) == u"East" ? 1 : 0;
    previous = s.ScoreAfter;
    if (s.HandTotal > e.HighestHandTotal) e.HighestHandTotal = s.HandTotal;
    if (s.NetPayment > e.HighestSettlement) e.HighestSettlement = s.NetPayment;
    const int winner = HandRecordWinner(record);
    if (winner == p) {
      // One kind indexes both arrays, so each count stays paired with the sum of its settlements.
      const int kind = HandRecordWinKind(record, winner);
      e.Wins[kind] = AddClamped(e.Wins[kind], 1);
      e.WinSettlements[kind] = AddClamped(e.WinSettlements[kind], s.NetPayment);
    }
    // The discarder counts only in a hand that has a winner.
    if (winner >= 0 && record.DiscarderSeat == p) e.DealtIn = AddClamped(e.DealtIn, 1);
  }
  // Counts the hands covered, including those whose record could not be read.
  e.HandCount = hands;
  CurrentHandRecord = kept;
}

int ScoreChartMaximum(int changes) { return ChartScale(ScoreChart.Entry, changes ? 1 : 0); }

int ChartBarWidth(int hands) {
  if (hands <= 0) return 0;
  // Whole-number division: 100 hands give 2, while 20 hands give 11, which is cut to 7.
  const int w = 230 / hands;
  return w > 7 ? 7 : w;
}
