// Completing, storing and reading the record of each hand, and the path of
// the game's hand-history file.
#include "storage/hand_record.h"

#include <vector>

#include "engine/game_state.h"
#include "engine/seam_storage.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/hand_record_layout.h"
#include "storage/high_scores.h"
#include "storage/score_files.h"
#include "storage/seam_view.h"
#include "storage/session_totals.h"
#include "storage/settings.h"
#include "storage/statistics_file.h"
#include "storage/storage_messages.h"
#include "storage/storage_state.h"

// Collects one hand's result in CurrentHandRecord and keeps it in a history file of fixed-size
// records. BuildHandRecord fills the record from the live game and updates the high scores and
// session totals. StoreHandRecord then adds the claim counters, writes the record at its hand
// number's place and updates the statistics. Reading goes the other way through
// LoadHandRecordFrom, which can also fill a record other than the current one.
void ClearHandRecord() {
  CurrentHandRecord = HandRecord{};
  CurrentHandRecord.DiscarderSeat = -1;
  CurrentHandRecord.FreshTileLiableSeat = -1;
  CurrentHandRecord.NineTileLiableSeat = -1;
}

// --- the history file ----------------------------------------------------------------
std::u16string UnsavedHistoryPath() { return std::u16string(TextView(AppPath)) + u"\\ZQTEMP.TMP"; }

char16_t* GetHandHistoryPath(char16_t* buffer, size_t cap) {
  if (!buffer || cap == 0) return buffer;
  const std::u16string_view game = TextView(Storage.CurrentGamePath);
  if (game.empty()) {
    TextCopy(buffer, cap, UnsavedHistoryPath());
    return buffer;
  }
  // Only a "." in the last component starts the extension: a dotted folder
  // name must not move the history out of the game's folder.
  const size_t slash = TextFindLast(game, u'\\');
  const size_t dot = TextFindLast(game, u'.');
  const bool hasExtension = dot != TextNotFound && (slash == TextNotFound || dot > slash);
  // The dot is kept and only what follows it is replaced: "\Games\one.sav" is cut to "\Games\one."
  // and becomes "\Games\one.TMP".
  TextCopy(buffer, cap, hasExtension ? game.substr(0, dot + 1) : game);
  TextAppend(buffer, cap, u"TMP");
  return buffer;
}

bool LoadHandRecordFrom(std::u16string_view path, int32_t n, HandRecord* record) {
  *record = HandRecord{};
  // Seat 0 is a real player, so -1 has to stand for no seat. The reset precedes the checks, so a
  // bad number, a missing file or a short read does not leave an earlier hand in the record.
  record->DiscarderSeat = -1;
  record->FreshTileLiableSeat = -1;
  record->NineTileLiableSeat = -1;
  if (n < 1 || n > kMaxHistoryHands) return false;
  DeviceFile file;
  if (!OpenDeviceFile(path, FileRead, FileOpenMode::OpenExisting, &file)) return false;
  // Hand numbers start at 1 and records lie back to back, so hand 3 begins at 2 * kHandRecordSize.
  const int64_t at = static_cast<int64_t>(n - 1) * static_cast<int64_t>(kHandRecordSize);
  uint8_t bytes[kHandRecordSize];
  if (SeekDeviceFile(&file, at, SeekFrom::Begin) != at) return false;
  if (ReadDeviceFile(&file, bytes, kHandRecordSize) != static_cast<int64_t>(kHandRecordSize)) return false;
  return DecodeHandRecord(bytes, record);
}

int ReadHandRecord(std::u16string_view path, int32_t n) {
  return LoadHandRecordFrom(path, n, &CurrentHandRecord) ? 1 : 0;
}

// Stores each player's claim counts as negative numbers in DoubleCounts, using slots 27 and 28
// when they are 0 and otherwise 24 and 25. Two claims made give -2 in slot 27, or in slot 24 if 27
// is taken. Run it once per record: a second call would find its own value in slot 27 and fill
// slot 24 as well.
void PutClaimCountersInSheets(HandRecord* record) {
  for (int p = 0; p < 4; ++p) {
    int32_t* d = record->Sheets[p].DoubleCounts;
    const int32_t made = -SessionTotals[p].HandClaimsMade;
    const int32_t claimed = -SessionTotals[p].HandDiscardsClaimed;
    if (d[27] == 0) d[27] = made;
    else d[24] = made;
    if (d[28] == 0) d[28] = claimed;
    else d[25] = claimed;
  }
}

void WriteHandRecord(std::u16string_view path, int n) { StoreHandRecord(path, n); }

bool StoreHandRecord(std::u16string_view path, int32_t n) {
  DeviceFile file;
  // The range test comes first, so a bad hand number never opens the file.
  const bool opened = n >= 1 && n <= kMaxHistoryHands &&
                      OpenDeviceFile(path, FileRead | FileWrite, FileOpenMode::OpenAlways, &file);
  if (!opened) ShowStorageMessage(MsgHandHistoryNotWritten, path);
  // This must precede EncodeHandRecord, or the stored bytes would lack the claim counts.
  PutClaimCountersInSheets(&CurrentHandRecord);
  bool written = false;
  if (opened) {
    uint8_t bytes[kHandRecordSize];
    EncodeHandRecord(CurrentHandRecord, bytes);
    const int64_t at = static_cast<int64_t>(n - 1) * static_cast<int64_t>(kHandRecordSize);
    written = SeekDeviceFile(&file, at, SeekFrom::Begin) == at &&
                         WriteDeviceFile(&file, bytes, kHandRecordSize) == static_cast<int64_t>(kHandRecordSize);
    CloseDeviceFile(&file);
    if (!written) ShowStorageMessage(MsgHandHistoryNotWritten, path);
  }
  // The totals and statistics are updated even when the history file could not be opened or
  // written; only the return value reports that failure.
  AddHandClaimsToGameTotals();
  if (Storage.GameStatsValid) {
    char16_t base[kScoreBaseNameCap];
    ScoreBaseName(Settings.RulePreset, ScoreFileStatistics, base);
    UpdateStatsFile(TextView(base));
  }
  return written;
}

// --- building ----------------------------------------------------------------------------
int OrdinalFromDealCaption(std::u16string_view caption) {
  if (caption.empty()) return 0;
  char16_t text[kUiTextCap];
  // The first three ordinals have texts of their own, and the numbers from 4 to 99 are made from
  // format text 537. A result of 0 means none was found, and BuildTitle then falls back to the
  // repeat count.
  const uint32_t firstThree[3] = {534, 535, 536};
  for (int i = 0; i < 3; ++i) {
    LoadUiString(firstThree[i], text);
    if (text[0] && TextFind(caption, TextView(text)) != TextNotFound) return i + 1;
  }
  // From the largest number down, so that "12th" is not taken for "2nd".
  char16_t format[kUiTextCap];
  LoadUiString(537, format);
  if (!format[0]) return 0;
  for (int n = 99; n >= 4; --n) {
    FormatText(text, TextView(format), n);
    if (text[0] && TextFind(caption, TextView(text)) != TextNotFound) return n;
  }
  return 0;
}

int32_t BonusTileBits(int player) {
  if (player < 0 || player > 3) return 0;
  int32_t bits = 0;
  const TileList* list = BonusTileLists[player];
  for (int i = 0; i < ListCount(0, list); ++i) {
    const std::u16string_view code = ListItemText(0, list, i);
    if (code.size() < 2 || code[1] < u'1' || code[1] > u'4') continue;
    // The digit picks the bit and the letter picks the half: "X3" gives 1 << 2 = 4 and "Y1" gives
    // 16, so a player with both gets 20.
    const int shift = code[1] - u'1';
    if (code[0] == u'X') bits |= 1 << shift;
    else if (code[0] == u'Y') bits |= 16 << shift;
  }
  return bits;
}

void BuildMeldString(int player, char16_t* out, size_t cap) {
  if (!out || cap == 0) return;
  out[0] = 0;
  if (player < 0 || player > 3) return;
  const TileList* list = ExposedLists[player];
  int kongTile = 0;  // position 1-4 of the current tile within a kong
  for (int i = 0; i < ListCount(0, list); ++i) {
    char16_t code[kTileCodeCap + 2] = {};
    TextCopy(code, ListItemText(0, list, i));
    const int32_t marker = ListGetData(0, list, i);
    if (IsKongMarker(marker)) {
      // Counts 1 to 4 and wraps, so a second kong right after the first starts again at 1.
      kongTile = kongTile % 4 + 1;
      // Lower case marks the kong tiles in the string: the first and fourth of a concealed kong,
      // only the first of other kongs. Tiles of other sets keep their case.
      const bool lower = kongTile == 1 || (marker == SetMarkerConcealedKong && kongTile == 4);
      if (lower) ToLowerInPlace(code);
    } else {
      kongTile = 0;
    }
    TextAppend(out, cap, TextView(code));
  }
}

namespace {

void BuildTitle(char16_t (&title)[50]) {
  const std::u16string_view caption = GetDealCaption();
  const std::u16string_view wind = TextView(Game.RoundWindName);
  if (caption.empty()) {
    char16_t name[16];
    LocalizedWindName(wind, name, 0);
    FormatText(title, u"%s", TextView(name));
    return;
  }
  // Deal 2 with ordinal 3 ends in "/2/D3". Without the DealerBonus rule or a recognised ordinal,
  // the title ends in R and the repeat count, such as "/2/R1".
  const int ordinal = Settings.Rules.DealerBonus ? OrdinalFromDealCaption(caption) : 0;
  if (ordinal > 0) FormatText(title, u"@%s/%i/D%i", wind, Game.DealNumber, ordinal);
  else FormatText(title, u"@%s/%i/R%i", wind, Game.DealNumber, Game.RepeatCount);
}

}  // namespace

void BuildHandRecord() {
  Storage.HandHiScoreRank = 0;
  Storage.GameHiScoreRank = 0;
  HandRecord& r = CurrentHandRecord;
  TextCopy(r.Tag, kHandRecordTag);
  BuildTitle(r.Title);
  r.HandNumber = Game.HandNumber;
  r.SettledRepeatCount = Game.SettledRepeatCount;
  // A discarder already entered in the record is kept; only the unset value -1 is filled from the
  // game.
  if (r.DiscarderSeat == -1) r.DiscarderSeat = Game.DiscarderSeat;

  // The human's drawn tile belongs to the hand for the record.
  const bool drawnTileAdded = Game.HumanDrawnTile[0] != 0;
  int drawnIndex = -1;
  // The tile is in the list only while the hand strings are built. The index from ListAdd is kept
  // so that exactly this entry is removed afterwards and the live hand is unchanged.
  if (drawnTileAdded) drawnIndex = ListAdd(0, HandLists[0], TextView(Game.HumanDrawnTile));
  for (int p = 0; p < 4; ++p) {
    PlayerScoreSheet& s = r.Sheets[p];
    TextCopy(s.SeatWind, TextView(PlayerRecords[p].SeatWind));
    s.HandString[0] = 0;
    for (int i = 0; i < ListCount(0, HandLists[p]); ++i) TextAppend(s.HandString, ListItemText(0, HandLists[p], i));
    BuildMeldString(p, s.MeldString, sizeof s.MeldString / sizeof s.MeldString[0]);
    // One field serves two purposes: a positive limit hand code stays, otherwise the bonus tile
    // bits go in negated. Bits of 20 are stored as -20, and 0 means neither.
    if (s.LimitHandCode <= 0) s.LimitHandCode = -BonusTileBits(p);
  }
  if (drawnTileAdded && drawnIndex >= 0) ListDelete(0, HandLists[0], drawnIndex);

  LoadHandHiScores(0);
  // The file name is set before LoadGameHiScores runs, so it belongs to the current rule preset.
  ScoreBaseName(Settings.RulePreset, ScoreFileGameTable, Storage.GameHiScoreFile);
  LoadGameHiScores(0);
  InsertHandHiScore();
  AddHandToSessionTotals();
  // This comes after AddHandToSessionTotals, so the last hand is already in the totals when the
  // game's scores are entered.
  if (Game.GameOver) InsertGameHiScores();
}
