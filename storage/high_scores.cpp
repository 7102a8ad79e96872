// Loading, saving and filling the hand and game high-score tables.
#include "storage/high_scores.h"

#include <vector>

#include "engine/game_state.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/hand_record.h"
#include "storage/score_files.h"
#include "storage/session_totals.h"
#include "storage/storage_messages.h"
#include "storage/storage_state.h"

// Keeps the hand and game high-score tables in memory and on disk, and turns finished hands and
// games into entries. Both tables go through one load and one save template, which are given the
// file name, size and codec. An insert works on the table in memory: it asks for a place, shifts
// entries when told to, rebuilds the entry from CurrentHandRecord and the game state, then saves
// the table whole. So the table has to be loaded and CurrentHandRecord complete before an insert.
HandHiScoreTable HandHiScores;
GameHiScoreTable GameHiScores;

namespace {

// Reads a table file into its image; 1 whole, 0 otherwise (see the header).
template <class Table, class Decode>
int LoadTable(std::u16string_view base, size_t fileSize, uint32_t owner, Table* table, Decode decode) {
  std::vector<uint8_t> bytes;
  // Done before any check, so an early return ahead of the real decode leaves an empty table and
  // not the scores loaded before.
  decode(ConstByteSpan(), table);  // cleared
  if (!IsValidScoreBaseName(base)) return 0;
  const std::u16string path = ScoreTablePath(base);
  if (!DevicePathExists(path)) return 0;
  // The table's size is read from the start of the file; a longer file
  // counts as read whole.
  DeviceFile file;
  if (!OpenDeviceFile(path, FileRead, FileOpenMode::OpenExisting, &file)) {
    ShowStorageMessage(MsgScoreFileUnreadable, path, owner);
    return 0;
  }
  bytes.resize(fileSize);
  size_t got = 0;
  // One read may deliver less than asked, so the loop goes on from got until the size is reached,
  // the file ends (0) or a read fails (negative).
  while (got < fileSize) {
    const int64_t n = ReadDeviceFile(&file, bytes.data() + got, fileSize - got);
    if (n < 0) {
      ShowStorageMessage(MsgScoreFileUnreadable, path, owner);
      return 0;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  // Closed before the short-file branch, which deletes the same file by its path.
  CloseDeviceFile(&file);
  bytes.resize(got);
  // The buffer was cut to got, so the zeros that resize put behind the data are not decoded as
  // entries.
  decode(bytes, table);
  if (got < fileSize) {
    ShowStorageMessage(MsgScoreFileUnreadable, path, owner);
    DeleteDeviceFile(path);
    return 0;
  }
  return 1;
}

// Returns 0 without a message for an invalid base name, but with one when the folder or the file
// cannot be written.
template <class Table, class Encode>
int SaveTable(std::u16string_view base, size_t fileSize, const Table& table, Encode encode) {
  const std::u16string path = ScoreTablePath(base);
  if (!IsValidScoreBaseName(base)) return 0;
  std::vector<uint8_t> bytes(fileSize);
  encode(table, bytes);
  if (!CreateDirectoryPath(HiScoreFolder()) || !WriteWholeDeviceFile(path, bytes.data(), bytes.size())) {
    ShowStorageMessage(MsgScoreFileNotWritten, path);
    return 0;
  }
  return 1;
}

bool IsComputerPlayer(int player) { return player != 0 || Game.AutoPlay; }

}  // namespace

int LoadHandHiScores(uint32_t owner) {
  return LoadTable(TextView(Settings.HiScoreFile), kHandHiScoreFileSize, owner, &HandHiScores,
                   [](ConstByteSpan b, HandHiScoreTable* t) { DecodeHandHiScoreTable(b, t); });
}

int LoadGameHiScores(uint32_t owner) {
  return LoadTable(TextView(Storage.GameHiScoreFile), kGameHiScoreFileSize, owner, &GameHiScores,
                   [](ConstByteSpan b, GameHiScoreTable* t) { DecodeGameHiScoreTable(b, t); });
}

int SaveHandHiScores() {
  return SaveTable(TextView(Settings.HiScoreFile), kHandHiScoreFileSize, HandHiScores, EncodeHandHiScoreTable);
}

int SaveGameHiScores() {
  return SaveTable(TextView(Storage.GameHiScoreFile), kGameHiScoreFileSize, GameHiScores, EncodeGameHiScoreTable);
}

void PlayerEntryName(int player, char16_t* out, size_t cap) {
  if (player < 0 || player > 3) {
    if (out && cap) out[0] = 0;
    return;
  }
  MakeEntryName(TextView(PlayerRecords[player].Name), IsComputerPlayer(player), out, cap);
}

// A tie counts for everyone in it: with 9000, 9000, 7000 and 7000, players 0 and 1 both get 1.
int IsTopScorer(int player) {
  if (player < 0 || player > 3) return 0;
  int32_t top = CurrentHandRecord.Sheets[0].ScoreAfter;
  for (int p = 1; p < 4; ++p)
    if (CurrentHandRecord.Sheets[p].ScoreAfter > top) top = CurrentHandRecord.Sheets[p].ScoreAfter;
  return CurrentHandRecord.Sheets[player].ScoreAfter == top ? 1 : 0;
}

int InsertHandHiScore() {
  if (!IsValidScoreBaseName(TextView(Settings.HiScoreFile))) return 0;
  const HandRecord& r = CurrentHandRecord;
  const int winner = HandRecordWinner(r);
  if (winner < 0) return 0;
  const PlayerScoreSheet& s = r.Sheets[winner];
  char16_t name[kHandEntryNameCap];
  PlayerEntryName(winner, name, kHandEntryNameCap);
  const int32_t seed = static_cast<int32_t>(Game.DealSeed);
  bool shift = false;
  // Gets the seed and the name exactly as the entry will store them; a negative place means the
  // hand does not enter the table.
  const int place = PlaceHandHiScore(HandHiScores, seed, TextView(name), s.HandTotal, &shift);
  if (place < 0) return 0;
  // Has to happen before the slot is overwritten, or the entry standing there would be lost.
  if (shift) ShiftHandHiScores(&HandHiScores, place);
  HandHiScoreEntry& e = HandHiScores.Entries[place];
  e = HandHiScoreEntry{};
  e.DealSeed = seed;
  e.PayToWinnerOnly = Settings.Rules.PayToWinnerOnly;
  e.RoundToTen = Settings.Rules.RoundToTen;
  TextCopy(e.Name, TextView(name));
  e.Date = GetLocalTimeNow();
  TextCopy(e.Title, TextView(r.Title));
  e.HandNumber = r.HandNumber;
  e.AlwaysOne = 1;
  // In a hand with a winner, a discarder seat of -1 means that nobody discarded the winning tile.
  e.SelfDrawn = r.DiscarderSeat == -1 ? 1 : 0;
  TextCopy(e.SeatWind, TextView(s.SeatWind));
  if (!e.SeatWind[0]) TextCopy(e.SeatWind, u"East");  // an empty wind would mark the entry unused
  TextCopy(e.HandText, TextView(s.HandString));
  TextCopy(e.MeldText, TextView(s.MeldString));
  for (int i = 0; i < 32; ++i) {
    e.PointItems[i] = s.PointItems[i];
    e.DoubleCounts[i] = s.DoubleCounts[i];
  }
  e.LimitHandCode = s.LimitHandCode;
  e.BasePoints = s.BasePoints;
  e.DoubledPoints = s.DoubledPoints;
  e.RoundedPoints = s.RoundedPoints;
  e.HandTotal = s.HandTotal;
  // Ranks count from 1, so place 0 becomes rank 1.
  if (winner == 0 && !Game.AutoPlay) Storage.HandHiScoreRank = place + 1;
  SaveHandHiScores();
  return 1;
}

// Adds to the sums already in the entry, so the entry must be freshly reset. The hands are walked
// in order because each change is measured against the score after the hand before.
void FillGameHiScoreHands(GameHiScoreEntry* entry, int player) {
  if (player < 0 || player > 3) return;
  char16_t history[kGamePathCap];
  GetHandHistoryPath(history, kGamePathCap);
  // The first hand is compared with the starting points: 2000 at the start and 2300 after hand 1
  // give a change of 300.
  int32_t previous = Settings.Rules.InitialPoints;
  // The sums take the hands read, up to the 101st; only the first 100 have
  // a place of their own in the entry.
  const int32_t last = Game.HandNumber < kGameEntryHandSlots + 1 ? Game.HandNumber : kGameEntryHandSlots + 1;
  for (int32_t h = 1; h <= last; ++h) {
    HandRecord record;
    // The current hand comes from memory, so it counts whether or not its record is in the file
    // yet. An unreadable hand is skipped and previous stays, so the next change spans both hands.
    if (h == Game.HandNumber) record = CurrentHandRecord;
    else if (!LoadHandRecordFrom(TextView(history), h, &record)) continue;
    const PlayerScoreSheet& s = record.Sheets[player];
    entry->HandTotalSum = AddClamped(entry->HandTotalSum, s.HandTotal);
    if (s.HandTotal > entry->HighestHandTotal) entry->HighestHandTotal = s.HandTotal;
    if (h <= kGameEntryHandSlots) {
      GameEntryHand& slot = entry->Hands[h - 1];
      slot.ScoreAfter = s.ScoreAfter;
      // Negated in 64 bits, because the smallest 32-bit score has no positive counterpart in 32
      // bits.
      slot.Change = AddClamped(s.ScoreAfter, -static_cast<int64_t>(previous));
      slot.WasEast = TextView(s.SeatWind) == u"East" ? 1 : 0;
    }
    previous = s.ScoreAfter;
    const int winner = HandRecordWinner(record);
    if (winner == player) {
      const int kind = HandRecordWinKind(record, winner);
      ++entry->Wins[kind];
      entry->WinSettlements[kind] = AddClamped(entry->WinSettlements[kind], s.NetPayment);
    }
    // A drawn hand has no winner and never counts as dealt in, whatever the discarder seat holds.
    if (winner >= 0 && record.DiscarderSeat == player) ++entry->DealtIn;
    if (s.NetPayment > entry->HighestSettlement) entry->HighestSettlement = s.NetPayment;
  }
}

// Each player is placed and saved before the next is looked at, so later ones are ranked against a
// table that holds the earlier ones. Player 0 goes last, so the rank stored for the human is not
// moved by the other three.
void InsertGameHiScores() {
  if (!IsValidScoreBaseName(TextView(Storage.GameHiScoreFile))) return;
  for (int p = 3; p >= 0; --p) {
    char16_t name[kGameEntryNameCap];
    PlayerEntryName(p, name, kGameEntryNameCap);
    bool shift = false;
    const int32_t candidate = CurrentHandRecord.Sheets[p].ScoreAfter;
    const int place = PlaceGameHiScore(GameHiScores, Storage.GameId, TextView(name), candidate, &shift);
    if (place < 0) continue;
    if (shift) ShiftGameHiScores(&GameHiScores, place);
    GameHiScoreEntry& e = GameHiScores.Entries[place];
    e = GameHiScoreEntry{};
    FillGameHiScoreHands(&e, p);
    e.HandCount = Game.HandNumber;
    TextCopy(e.Name, TextView(name));
    e.Date = GetLocalTimeNow();
    e.FinalScore = PlayerRecords[p].Score;
    e.Received = SessionTotals[p].Received;
    e.Paid = SessionTotals[p].Paid;
    e.GameId = Storage.GameId;
    if (p == 0 && !Game.AutoPlay) Storage.GameHiScoreRank = place + 1;
    SaveGameHiScores();
  }
}
