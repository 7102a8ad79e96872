// Saving, validating and restoring games, and the backup files.
#include "storage/saved_game.h"

#include <vector>

#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/hand_record.h"
#include "storage/hand_record_layout.h"
#include "storage/presets.h"
#include "storage/score_files.h"
#include "storage/seam_shell.h"
#include "storage/seam_view.h"
#include "storage/session_totals.h"
#include "storage/settings.h"
#include "storage/storage_messages.h"
#include "storage/storage_state.h"

// Turns the running game into a saved-game image and back. Saving captures the shared game,
// settings and player state into a snapshot, encodes it, appends the hand history records and
// writes the result as one file. Loading decodes and validates that image, puts the history file
// back, and then overwrites the shared state, the tile lists and the menus. An empty path selects
// a backup in the program folder, and not the same one both ways: saving writes ZQTEMP.ABK,
// loading reads ZQTEMP.BAK. Loading depends on its order, since later steps use the rules, lists
// and history that earlier steps restored.
std::u16string AutomaticBackupPath() { return std::u16string(TextView(AppPath)) + u"\\ZQTEMP.ABK"; }
// LoadGame reads this file when its path is empty, and SaveGame deletes it after a successful save
// to a named path.
std::u16string SnapshotBackupPath() { return std::u16string(TextView(AppPath)) + u"\\ZQTEMP.BAK"; }
std::u16string ExitAutosavePath() { return std::u16string(TextView(AppPath)) + u"\\ZQAUTOBACK.BAK"; }

namespace {

// The 34 kinds of the unseen-count lists, in their sorted order.
constexpr std::u16string_view kUnseenKindCodes[kUnseenKinds] = {
    u"B1", u"B2", u"B3", u"B4", u"B5", u"B6", u"B7", u"B8", u"B9", u"C1", u"C2", u"C3",
    u"C4", u"C5", u"C6", u"C7", u"C8", u"C9", u"D1", u"D2", u"D3", u"D4", u"D5", u"D6",
    u"D7", u"D8", u"D9", u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ",
};

// A list's texts joined, cut to the field; the values of the items that fit.
void ListToText(const TileList* list, char16_t* text, size_t cap, int32_t* values, size_t valueCap) {
  // An empty list must give an empty text, and the length test below needs a terminated string
  // from the first pass.
  text[0] = 0;
  for (int i = 0; i < ListCount(0, list); ++i) {
    const std::u16string_view item = ListItemText(0, list, i);
    // Stops at the first item that would not fit with its terminating NUL, so no tile code is
    // split. With a cap of 5, two codes fit (2 + 2 + 1 = 5) and a third (4 + 2 + 1 = 7) ends the
    // loop.
    if (TextLength(text, cap) + item.size() + 1 > cap) break;
    TextAppend(text, cap, item);
    // Item i and value i share an index; past valueCap the text goes on without values.
    if (values && static_cast<size_t>(i) < valueCap) values[i] = ListGetData(0, list, i);
  }
}

// For lists saved without item values; the cap is taken from the array type.
template <size_t N>
void ListToText(const TileList* list, char16_t (&text)[N]) {
  ListToText(list, text, N, nullptr, 0);
}

// Two characters per tile into the list, with the next value when given.
void TextToList(std::u16string_view text, TileList* list, const int32_t* values, size_t valueCap) {
  // Stops before an incomplete pair: a text of 5 characters gives the pairs at 0 and 2 and drops
  // the last character. Adding to i, not subtracting from the unsigned size, keeps an empty text
  // from wrapping around.
  for (size_t i = 0, k = 0; i + 1 < text.size() + 1 && i + 2 <= text.size(); i += 2, ++k) {
    const int at = ListAdd(0, list, text.substr(i, 2));
    // The value goes to the index that ListAdd returned, not to k, so it stays with its tile
    // wherever the list placed it.
    if (values && k < valueCap) ListSetData(0, list, at, values[k]);
  }
}

// The newest whole entries of the discard log that fit the field.
void NewestDiscardLog(std::u16string_view log, char16_t (&out)[kSnapDiscardLogCap]) {
  size_t start = 0;
  const size_t room = kSnapDiscardLogCap - 1;
  // An entry takes three characters, so the kept length is rounded down to a multiple of three. A
  // room of 100 would keep the last 99 characters, 33 entries, and the cut falls between entries.
  if (log.size() > room) start = log.size() - room / 3 * 3;
  TextCopy(out, log.substr(start));
}

// A player record and its snapshot copy hold the same fields (the snapshot
// keeps the hand value as a signed 16-bit number); one copy serves both ways.
template <class To, class From>
void CopyPlayerFields(To& to, const From& from) {
  // CaptureSnapshot calls this with the snapshot as target, ApplySnapshot with the player record
  // as target. A field added here must therefore exist under the same name in both types.
  TextCopy(to.SeatWind, TextView(from.SeatWind));
  TextCopy(to.Name, TextView(from.Name));
  to.Score = from.Score;
  to.Ready = from.Ready;
  to.DeclaredReady = from.DeclaredReady;
  to.Threshold = from.Threshold;
  to.Skill = from.Skill;
  to.Scatter = from.Scatter;
  to.TargetHand = from.TargetHand;
  // The cast takes the target's own type, so it narrows when saving and widens when loading;
  // values from -32768 to 32767 survive the round trip.
  to.HandValue = static_cast<decltype(to.HandValue)>(from.HandValue);
  to.BonusFan = from.BonusFan;
  to.ChowsClaimed = from.ChowsClaimed;
  to.Penalty = from.Penalty;
  to.FreshTileFlag = from.FreshTileFlag;
  to.LiableSeat = from.LiableSeat;
}

// Goes by the count, not by emptiness: a list with all 34 kinds is left alone, any other is
// cleared and rebuilt with four unseen tiles of each kind. ApplySnapshot needs the full lists
// because it then sets the counts by row number.
void FillUnseenListsIfEmpty() {
  for (int p = 0; p < 4; ++p) {
    TileList* list = UnseenCountLists[p];
    if (ListCount(0, list) == kUnseenKinds) continue;
    ListReset(0, list);
    for (std::u16string_view kind : kUnseenKindCodes) ListSetData(0, list, ListAdd(0, list, kind), 4);
  }
}

}  // namespace

// --- capture ----------------------------------------------------------------------------
void CaptureSnapshot(SavedGameSnapshot* snap) {
  SavedGameSnapshot& s = *snap;
  // Starts from a fresh snapshot, so slots, texts and values that the lists below do not fill hold
  // nothing from an earlier capture.
  s = SavedGameSnapshot{};
  // ApplySnapshot restores the list of all discards for this version number alone.
  s.Version = 20;
  TextCopy(s.SnapshotText, TextView(Storage.SnapshotText));
  s.DelayTime = Settings.DelayTime;
  s.TileCount = Game.TileCount;
  s.TilesLeft = Game.TilesLeft;
  // Tile slots count from 1; the second test keeps a large TileCount inside the table.
  for (int slot = 1; slot <= Game.TileCount && slot < kTileTableSize; ++slot) {
    TextCopy(s.TileCodes[slot], TextView(TileTable[slot].Code));
    // Stored as signed 16 bits; ApplySnapshot casts back to unsigned, which gives the same key
    // again.
    s.TileKeys[slot] = static_cast<int16_t>(TileTable[slot].Key);
  }
  for (int p = 0; p < 4; ++p) {
    // Hands and exposed sets keep a value per tile, which for exposed sets includes the set marker
    // that RetestPendingClaim reads. Discards and bonus tiles keep their codes alone.
    ListToText(HandLists[p], s.HandText[p], kSnapHandTextCap, s.HandValues[p], kSnapHandValues);
    ListToText(ExposedLists[p], s.OpenText[p], kSnapOpenTextCap, s.OpenValues[p], kSnapOpenValues);
    ListToText(DiscardLists[p], s.DiscardText[p]);
    ListToText(BonusTileLists[p], s.BonusText[p]);
    const TileList* unseen = UnseenCountLists[p];
    for (int i = 0; i < ListCount(0, unseen) && i < kUnseenKinds; ++i) {
      const int32_t count = ListGetData(0, unseen, i);
      // One character per kind, in list order: a count of 3 becomes '3', and a count outside 0 to
      // 4 becomes '5'.
      s.UnseenDigits[p][i] = count >= 0 && count <= 4 ? static_cast<char16_t>(u'0' + count) : u'5';
    }
    const PlayerRecord& r = PlayerRecords[p];
    SnapshotPlayer& sp = s.Players[p];
    CopyPlayerFields(sp, r);
  }
  ListToText(AllDiscardsList, s.AllDiscardText);
  s.RoundNumber = Game.RoundNumber;
  s.RepeatCount = Game.RepeatCount;
  TextCopy(s.RoundWindName, TextView(Game.RoundWindName));
  s.DealNumber = Game.DealNumber;
  TextCopy(s.HumanDrawnTile, TextView(Game.HumanDrawnTile));
  s.HandNumber = Game.HandNumber;
  // The front of the wall is the selected row of the wall list, so it is saved as a row number and
  // selected again on loading.
  s.WallFront = ListGetSelection(0, WallList);
  s.WallEndIndex = Game.WallEndIndex;
  s.Rules = Settings.Rules;
  s.ShowDiscarded = Settings.ShowDiscarded;
  s.EastWinCount = Game.EastWinCount;
  s.RulePreset = Settings.RulePreset;
  s.ThirteenOrphansWaiter = HandTest.ThirteenOrphansWaiter;
  s.DiscarderSeat = Game.DiscarderSeat;
  NewestDiscardLog(TextView(Game.DiscardLog), s.DiscardLog);
  for (int i = 0; i < 3; ++i) {
    s.SideMarkerPos[i] = Game.SideMarkerPos[i];
    s.SideMarkerStartPos[i] = Game.SideMarkerStartPos[i];
    s.SideMarkerStartState[i] = Game.SideMarkerStartState[i];
  }
  s.SideMarkerState[0] = Game.SideMarkerState[0];
  s.SideMarkerState[1] = Game.SideMarkerState[1];
  s.TileSetInUse = GetTileSetInUse();
  s.LayoutVariant = 0;
  s.DrewReplacementTile = Game.DrewReplacementTile;
  s.LastHandDrawn = Game.LastHandDrawn;
  s.PendingGameAction = Game.PendingGameAction;
  s.DealSeed = static_cast<int32_t>(Game.DealSeed);
  s.GameId = Storage.GameId;
  TextCopy(s.PlatformTag, kPlatformTagDevice);
  TextCopy(s.HiScoreFile, TextView(Settings.HiScoreFile));
  // The totals are packed when the running statistics are valid; otherwise the block keeps its
  // initial contents.
  s.HasSessionBlock = Storage.GameStatsValid ? 1 : 0;
  if (s.HasSessionBlock) PackSessionTotals(s.SessionBlock, 0);
  s.TextsTerminated = 1;
}

// --- saving -------------------------------------------------------------------------------
bool BuildSavedGameImage(std::vector<uint8_t>* image, bool reportHistory) {
  SavedGameSnapshot snap;
  CaptureSnapshot(&snap);
  // The image needs its full snapshot size before encoding; the history records are appended
  // behind it, and LoadGame looks for them at that offset.
  image->assign(kSnapshotSize, 0);
  EncodeSnapshot(snap, *image);
  char16_t history[kGamePathCap];
  GetHandHistoryPath(history, kGamePathCap);
  // Without a history file, the unsaved history is copied into its place and read from there. When
  // neither exists, the snapshot alone is a complete image.
  if (!DevicePathExists(TextView(history))) {
    const std::u16string unsaved = UnsavedHistoryPath();
    if (!DevicePathExists(unsaved)) return true;
    CopyDeviceFile(unsaved, TextView(history), false);
  }
  std::vector<uint8_t> records;
  const bool read = ReadWholeDeviceFile(TextView(history), &records, kMaxHistoryHands * kHandRecordSize);
  // With reportHistory, an unreadable history shows a message and fails the save. Without it, the
  // function still returns true and the image holds just the snapshot.
  if (!read) {
    if (reportHistory) ShowStorageMessage(MsgSavedGameNotWritten, TextView(history));
    return !reportHistory;
  }
  // Integer division drops an incomplete record at the end: two records and a few stray bytes give
  // exactly two records.
  const size_t whole = records.size() / kHandRecordSize * kHandRecordSize;
  image->insert(image->end(), records.begin(), records.begin() + static_cast<std::ptrdiff_t>(whole));
  return true;
}

int SaveGame(std::u16string_view path) {
  // The path decides more than the target: a named save reports history errors and updates the
  // menus and game state, while the automatic backup leaves those as they are.
  const bool toPath = !path.empty();
  const std::u16string target = toPath ? std::u16string(path) : AutomaticBackupPath();
  std::vector<uint8_t> image;
  // The image is complete in memory before the target is written, so a failure here leaves an
  // existing file at the target untouched.
  if (!BuildSavedGameImage(&image, toPath)) return 0;
  if (!WriteWholeDeviceFile(target, image.data(), image.size())) {
    ShowStorageMessage(MsgSavedGameNotWritten, target);
    return 0;
  }
  // Reached after the write succeeded, so a failed save keeps the Save command, the snapshot
  // backup and GameInProgress as they were.
  if (toPath) {
    SetMenuItemEnabled(CmdSave, 0);
    SetToolbarButtonState(CmdSave, ToolbarDisabled);
    SetMenuItemEnabled(CmdGoToSnapshot, 0);
    if (DevicePathExists(SnapshotBackupPath())) DeleteDeviceFile(SnapshotBackupPath());
    TextCopy(Settings.LastSavedGame, path);
    Game.GameInProgress = 0;
  }
  return 1;
}

// --- loading ------------------------------------------------------------------------------
namespace {

// Step 24 of the restore: the human's claim of the pending discard scored again.
void RetestPendingClaim() {
  // Takes the claimed set back out of the exposed list, returns its other two tiles to the hand,
  // scores the hand with the discard as winning tile, and then puts both lists back.
  const std::u16string_view d = TextView(Game.PendingDiscard);
  TileList* open = ExposedLists[0];
  TileList* hand = HandLists[0];
  const int s = ListFind(0, open, d, 1);
  // Applies when another seat discarded and that exact tile lies in the human's exposed sets; in
  // other cases nothing is touched.
  if (Game.DiscarderSeat <= 0 || d.empty() || s < 0 || ListItemText(0, open, s) != d) return;
  const int32_t marker = ListGetData(0, open, s);
  std::u16string set[3];
  std::u16string added[2];
  int addedCount = 0;
  const bool pung = marker == SetMarkerPung;
  int first = s;
  if (pung) {
    for (int i = 0; i < 3; ++i) set[i] = std::u16string(d);
    // Deletes index s three times because the following tiles move down after each deletion; the
    // three copies must lie side by side.
    for (int i = 0; i < 3; ++i) ListDelete(0, open, s);
    // Two of the three tiles return to the hand; the third is the discard itself, which
    // TestHandAndScore receives separately.
    for (int i = 0; i < 2; ++i) {
      ListAdd(0, hand, d);
      added[addedCount++] = std::u16string(d);
    }
    TextCopy(HandTest.ClaimGroupKind, u"P");
  } else {
    // A set that is not a pung is taken to be the last three exposed tiles. The count is checked
    // before any list changes, so this return needs no undoing.
    const int n = ListCount(0, open);
    if (n < 3) return;
    first = n - 3;
    // The codes are copied into strings first, as the deletions below remove the items they are
    // read from.
    for (int i = 0; i < 3; ++i) set[i] = std::u16string(ListItemText(0, open, first + i));
    for (int i = 0; i < 3; ++i) ListDelete(0, open, first);
    // For B4 B5 B6 claimed with B5, B4 and B6 go to the hand.
    for (int i = 0; i < 3; ++i)
      if (set[i] != d && addedCount < 2) {
        ListAdd(0, hand, set[i]);
        added[addedCount++] = set[i];
      }
    TextCopy(HandTest.ClaimGroupKind, u"C");
  }
  // The scoring runs with the discarder as current seat; it is set back to the human's seat 0 once
  // the totals are done.
  Game.CurrentSeat = static_cast<uint16_t>(Game.DiscarderSeat);
  ClearScoreSheet(Game.DiscarderSeat);
  TestHandAndScore(0, d, 1, 0);
  if (!pung) {
    const int r = TileRank(set[0]);
    const int t = TileRank(d);
    int32_t* items = CurrentHandRecord.Sheets[0].PointItems;
    int32_t* doubles = CurrentHandRecord.Sheets[0].DoubleCounts;
    const bool fan = Game.FanCountScoring != 0;
    const int32_t valueless = fan ? 1 : 10;
    // True for a wait that one tile kind completes: the middle tile (4-5-6 won on 5), the 3 of
    // 1-2-3, or the 7 of 7-8-9. It relies on set[0] being the lowest tile. 4-5-6 won on 4 or 6
    // falls to the outer else and gets no wait points.
    if (r + 1 == t || (r == 1 && t == 3) || (r == 7 && t == 7)) {
      // The valueless hand shows either as a point item, 1 in fan scoring and 10 otherwise, or as
      // one double.
      const bool isValueless = items[ItemValueless] == valueless || doubles[DoubleValueless] == 1;
      // With this rule a valueless hand stays valueless and gives up the 2 wait points. Without it
      // the hand loses the valueless award and takes the 2 points instead. Fan scoring gives 0 for
      // the wait in both cases.
      if (Settings.Rules.AllowEasyValueless) {
        items[ItemWaitWin] = isValueless ? 0 : (fan ? 0 : 2);
      } else {
        if (isValueless) {
          items[ItemValueless] = 0;
          doubles[DoubleValueless] = 0;
        }
        items[ItemWaitWin] = fan ? 0 : 2;
      }
    } else {
      items[ItemWaitWin] = 0;
    }
    // The items were changed after TestHandAndScore, so the total has to be computed again.
    ComputeHumanWinTotal();
  }
  Game.CurrentSeat = 0;
  // Puts the set back at its old position, so the exposed list has the same order as before the
  // test.
  for (int i = 0; i < 3; ++i) ListInsert(0, open, set[i], first + i);
  // Deleting the tiles lost their values, so the marker is written again on all three.
  for (int i = 0; i < 3; ++i) ListSetData(0, open, first + i, pung ? SetMarkerPung : marker);
  // The borrowed tiles are looked up by code, since the list may have placed them anywhere in the
  // hand.
  for (int i = 0; i < addedCount; ++i) ListDelete(0, hand, ListFind(0, hand, added[i], 1));
}

}  // namespace

void ApplySnapshot(const SavedGameSnapshot& s, bool fromPath) {
  if (fromPath) Storage.GameStatsValid = 1;
  const std::u16string_view tag = TextView(s.PlatformTag);
  const bool deviceFile = tag == kPlatformTagDevice;
  // LastHandDrawn comes from the file in every case: keeping the running
  // game's value would carry the previous game's last hand into this one.
  // Only this edition's files carry a game action, and only one kind: the
  // hand in the file was over. Any other file loads as a running hand.
  const int32_t pendingAction = deviceFile && s.PendingGameAction != 0 ? 3 : 0;
  // An unknown platform tag overrides the 1 set above, and LoadGame then skips the session totals
  // and the automatic backup.
  if (!deviceFile && tag != kPlatformTagDesktop) Storage.GameStatsValid = 0;
  Game.LastHandDrawn = s.LastHandDrawn;
  Game.PendingGameAction = pendingAction;

  ResetDiscardPanelState();
  char16_t caption[kUiTextCap];
  SetActionButtonText(CmdDiscardsButton, TextView(LoadUiString(400, caption)));

  // Rules and preset.
  Settings.Rules = s.Rules;
  Settings.ShowDiscarded = s.ShowDiscarded;
  Game.EastWinCount = s.EastWinCount;
  // Fan scoring is not stored but derived from the rules. It must be set before the ready stakes
  // are added up below and before RetestPendingClaim scores.
  Game.FanCountScoring = s.Rules.PayToWinnerOnly == 2 ? 1 : 0;
  const std::u16string_view storedBase = TextView(s.HiScoreFile);
  if (s.RulePreset < 8) {
    Settings.RulePreset = s.RulePreset;
    // The stored base name is used if it comes from a device file and passes the check; otherwise
    // the name is derived from the preset number.
    if (deviceFile && IsValidScoreBaseName(storedBase)) {
      TextCopy(Settings.HiScoreFile, storedBase);
    } else {
      char16_t base[kScoreBaseNameCap];
      ScoreBaseName(s.RulePreset, ScoreFileHandTable, base);
      TextCopy(Settings.HiScoreFile, TextView(base));
    }
  } else {
    // A user preset of this edition's file: found by its score-file name. A
    // stored name that fails the check is derived from the preset's own
    // record, as for the built-in presets; with neither (another edition's
    // file, a preset gone from the file) the rules are custom.
    char16_t name[kScoreBaseNameCap] = {};
    if (deviceFile && IsValidScoreBaseName(storedBase)) TextCopy(name, storedBase);
    else if (deviceFile && s.RulePreset < CountPresets()) ScoreBaseName(s.RulePreset, ScoreFileHandTable, name);
    if (name[0] != 0) {
      Settings.RulePreset = FindPresetByHiScoreFile(s.RulePreset, name);
    } else {
      // The preset count is one past the last valid index: with ten presets, 0 to 9, custom rules
      // get 10.
      Settings.RulePreset = CountPresets();
      Settings.HiScoreFile[0] = 0;
    }
  }

  SetTileSetInUse(s.TileSetInUse);
  // Must run before the fields below are filled in, so that the file's values replace whatever it
  // resets.
  ResetHandState();
  RepaintTable(0);

  Game.DiscarderSeat = s.DiscarderSeat;
  Game.TileCount = static_cast<uint16_t>(s.TileCount);
  Game.DealNumber = s.DealNumber;
  Game.HandNumber = s.HandNumber;
  Game.RepeatCount = s.RepeatCount;
  Game.TilesLeft = s.TilesLeft;
  Game.RoundNumber = s.RoundNumber;
  HandTest.ThirteenOrphansWaiter = s.ThirteenOrphansWaiter;
  Game.DrewReplacementTile = s.DrewReplacementTile;
  for (int i = 0; i < 3; ++i) {
    Game.SideMarkerPos[i] = s.SideMarkerPos[i];
    Game.SideMarkerStartPos[i] = s.SideMarkerStartPos[i];
    Game.SideMarkerStartState[i] = s.SideMarkerStartState[i];
  }
  Game.SideMarkerState[0] = s.SideMarkerState[0];
  Game.SideMarkerState[1] = s.SideMarkerState[1];
  Game.DealSeed = static_cast<uint32_t>(s.DealSeed);
  Storage.GameId = s.GameId;
  Game.DrawFromWallEnd = 0;
  // The pool is not read from the snapshot; the player loop below builds it up again from zero.
  Game.ReadyStakePool = 0;
  // Comes after the marker positions have been copied into Game, and is needed when the file was
  // saved under a different layout.
  if (s.LayoutVariant != GetLayoutVariant()) ConvertMarkerPositions(0);

  TextCopy(Game.DiscardLog, TextView(s.DiscardLog));
  Game.LastDiscardPhase = 0;
  Game.StopRequested = 0;
  // Round 5 means the four rounds are over: the player is told, and the game is marked as
  // finished.
  if (Game.RoundNumber == 5) {
    char16_t text[kUiTextCap];
    ShowMessageBox(TextView(LoadUiString(347, text)), TextView(LoadUiString(345, caption)), MessageBoxModal);
    Game.DealNumber = 4;
    Game.GameOver = 1;
  }
  TextCopy(Game.RoundWindName, TextView(s.RoundWindName));
  TextCopy(Storage.SnapshotText, TextView(s.SnapshotText));
  BuildStatusText();
  DrawTilesLeft();
  TextCopy(Game.HumanDrawnTile, TextView(s.HumanDrawnTile));
  ResetUnseenTiles();
  // Has to follow the reset and precede the player loop, which writes each count to an existing
  // row.
  FillUnseenListsIfEmpty();

  // The tile table and the wall in its shuffled order.
  ClearTileTable();
  ListReset(0, WallList);
  for (int slot = 1; slot <= s.TileCount; ++slot) {
    TextCopy(TileTable[slot].Code, TextView(s.TileCodes[slot]));
    TileTable[slot].Key = static_cast<uint16_t>(s.TileKeys[slot]);
    char16_t key[8];
    // Padding to three digits makes text order match number order: 7 becomes "007" and comes
    // before "012", while a plain "7" would come after "12". The row's value is the slot, which
    // leads back to the tile table.
    FormatText(key, u"%03i", static_cast<int>(s.TileKeys[slot]));
    ListSetData(0, WallList, ListAdd(0, WallList, TextView(key)), slot);
  }
  // The selection is a row number, so the wall list must be filled first.
  ListSetSelection(0, WallList, s.WallFront);
  Game.WallEndIndex = s.WallEndIndex;
  if (s.Version == 20) TextToList(TextView(s.AllDiscardText), AllDiscardsList, nullptr, 0);

  for (int p = 0; p < 4; ++p) {
    // TextToList appends without clearing, so these lists must be empty when the loop begins.
    TextToList(TextView(s.HandText[p]), HandLists[p], s.HandValues[p], kSnapHandValues);
    TextToList(TextView(s.OpenText[p]), ExposedLists[p], s.OpenValues[p], kSnapOpenValues);
    TextToList(TextView(s.DiscardText[p]), DiscardLists[p], nullptr, 0);
    TextToList(TextView(s.BonusText[p]), BonusTileLists[p], nullptr, 0);
    const std::u16string_view digits = TextView(s.UnseenDigits[p]);
    // Digit i belongs to row i, which holds as long as the lists keep the order they had when
    // saved. '3' gives 3, and the out-of-range mark '5' gives 5.
    for (size_t i = 0; i < digits.size(); ++i) ListSetData(0, UnseenCountLists[p], static_cast<int>(i), digits[i] - u'0');
    const SnapshotPlayer& sp = s.Players[p];
    PlayerRecord& r = PlayerRecords[p];
    CopyPlayerFields(r, sp);
    Game.DangerReviewed[p] = 0;
    Game.TargetReviewed[p] = 0;
    // Each declared player adds 100, so two give a pool of 200; this applies to point scoring with
    // ready-hand rule 2.
    if (!Game.FanCountScoring && r.DeclaredReady && Settings.Rules.ReadyHand == 2) Game.ReadyStakePool += 100;
  }
  static constexpr int kTileSheetPictures[3] = {1, 111, 147};
  // The tile set number indexes three entries, so it must be 0, 1 or 2.
  LoadSlotBitmap(TileSheet, kTileSheetPictures[s.TileSetInUse]);

  const int handTiles = ListCount(0, HandLists[0]);
  // The table is drawn here for a running hand; with a pending action the hand in the file was
  // already over.
  if (Game.PendingGameAction == 0) {
    DrawSeatPlates(1);
    RestoreTableLayout(1);
    // The drawn tile sits one past the last hand tile: with 13 tiles at 0 to 12 its index is 13.
    // -1 means no selection.
    Game.SelectedHandIndex = Game.HumanDrawnTile[0] ? handTiles : -1;
    RedrawTableTiles();
    Game.GameInProgress = 0;
  }
  UpdateRuleMenuItems();
  // An X of -1 marks a side marker without a position, and the compass command is then disabled.
  SetMenuItemEnabled(CmdCompass, Game.SideMarkerPos[0].X == -1 ? 0 : 1);
  const PlayerRecord& human = PlayerRecords[0];
  if (Game.RoundNumber >= 5) {
    if (Settings.AllowRestart) SetMenuItemEnabled(CmdRestartHand, 0);
    for (int id : {CmdEndGame, CmdSave, CmdSaveAs, CmdRules}) SetMenuItemEnabled(id, 0);
    SetToolbarButtonState(CmdSave, ToolbarDisabled);
  } else {
    if (Game.HumanDrawnTile[0]) {
      Game.SelectedHandIndex = handTiles;
      Game.DrawnTileSlot = handTiles;
    } else {
      Game.SelectedHandIndex = -1;
      Game.DrawnTileSlot = -1;
      const std::u16string_view log = TextView(Game.DiscardLog);
      // With no drawn tile, the pending discard is the tile of the newest log entry: the first two
      // of its three characters. RetestPendingClaim depends on it.
      if (log.size() >= 3) TextCopy(Game.PendingDiscard, log.substr(log.size() - 3, 2));
    }
    Game.CurrentSeat = 0;
    EnableActionButton(CmdDeclareButton, Settings.Rules.ReadyHand == 2 && human.DeclaredReady ? 0 : 1);
    const bool readyCaption = Settings.Rules.ReadyHand == 1 && !human.DeclaredReady;
    SetActionButtonText(CmdMahjongButton, TextView(LoadUiString(readyCaption ? 421 : 403, caption)));
    EnableActionButton(CmdMahjongButton, 1);
    EnableActionButton(CmdDiscardsButton, 1);
    for (int id : {CmdEndGame, CmdSaveAs, CmdRules}) SetMenuItemEnabled(id, 1);
    if (Settings.AllowRestart) SetMenuItemEnabled(CmdRestartHand, 1);
  }
  SetMenuItemEnabled(CmdNewGame, 0);
  SetMenuItemEnabled(CmdOpen, 1);
  if (Settings.AllowUndo) SetMenuItemEnabled(CmdUndo, 0);
  if (Settings.AllowRestart) SetMenuItemEnabled(CmdGoToSnapshot, 0);
  Settings.DelayTime = s.DelayTime;
  if (Settings.Rules.ReadyHand != 0 && !human.DeclaredReady && Game.RoundNumber < 5) SetMenuItemEnabled(CmdReady, 1);
}

int LoadGame(std::u16string_view path) {
  const bool fromPath = !path.empty();
  const std::u16string source = fromPath ? std::u16string(path) : SnapshotBackupPath();
  std::vector<uint8_t> bytes;
  // The largest image is one snapshot plus a full history, which limits how much is read.
  const size_t maxBytes = kSnapshotSize + static_cast<size_t>(kMaxHistoryHands) * kHandRecordSize;
  if (!ReadWholeDeviceFile(source, &bytes, maxBytes)) {
    ShowStorageMessage(fromPath ? MsgSavedGameUnreadable : MsgBackupUnreadable, source);
    return 0;
  }
  SavedGameSnapshot snap;
  const int decoded = DecodeSnapshot(bytes, &snap);
  if (decoded == SnapshotShort) {
    ShowStorageMessage(MsgSavedGameUnreadable, source);
    return 0;
  }
  if (decoded == SnapshotBadMagic) {
    ShowStorageMessage(fromPath ? MsgNotASavedGame : MsgBackupUnreadable, source);
    return 0;
  }
  // A non-null result rejects the file while the history and the running game are still unchanged.
  if (ValidateSnapshot(snap) != nullptr) {
    ShowStorageMessage(MsgSavedGameUnreadable, source);
    return 0;
  }

  // The history is restored before the game changes: a history that cannot
  // be written leaves everything as it was.
  const size_t records = (bytes.size() - kSnapshotSize) / kHandRecordSize;
  // A first hand still in play has no finished hand to restore, so the history file is then left
  // alone.
  if (snap.HandNumber > 1 || snap.PendingGameAction != 0) {
    char16_t history[kGamePathCap];
    GetHandHistoryPath(history, kGamePathCap);
    const uint8_t* first = bytes.data() + kSnapshotSize;
    if (!WriteWholeDeviceFile(TextView(history), first, records * kHandRecordSize)) {
      ShowStorageMessage(MsgSavedGameUnreadable, TextView(history));
      return 0;
    }
  }

  ApplySnapshot(snap, fromPath);
  // The record is cleared before the claim is tested, because RetestPendingClaim leaves its scores
  // in it.
  ClearHandRecord();
  RetestPendingClaim();
  if (Settings.ShowDiscarded == 1) {
    SetMenuItemChecked(CmdDiscardsOverOpponents, 0);
    SetMenuItemEnabled(CmdDiscardsOverOpponents, 1);
  }
  const int tileSetCommands[3] = {CmdTileSet0, CmdTileSet1, CmdTileSet2};
  for (int i = 0; i < 3; ++i) SetMenuItemChecked(tileSetCommands[i], i == snap.TileSetInUse ? 1 : 0);
  SetMenuItemChecked(CmdAutoPlay, 0);
  Game.AutoPlay = 0;
  if (Settings.AllowHints) SetMenuItemEnabled(CmdHint, 1);
  Settings.LastSavedGame[0] = 0;
  // The totals are rebuilt from the snapshot's block and the history file, so that file must
  // already be restored. The automatic backup is then renewed; a failure there does not change the
  // result of the load.
  if (Storage.GameStatsValid) {
    char16_t history[kGamePathCap];
    GetHandHistoryPath(history, kGamePathCap);
    UnpackSessionTotals(snap.SessionBlock, 0, snap.HandNumber, TextView(history));
    SaveGame(u"");
  }
  return 1;
}

// --- delete helpers -----------------------------------------------------------------------
namespace {
// Testing first makes a missing file a normal case, so the delete functions below can be called at
// any time.
void DeleteIfExists(std::u16string_view path) {
  if (FileExists(path)) DeleteDeviceFile(path);
}
}  // namespace

void DeleteHandHistory() {
  char16_t history[kGamePathCap];
  GetHandHistoryPath(history, kGamePathCap);
  DeleteIfExists(TextView(history));
}

// Leaves the exit autosave in place; DeleteAutoBackup removes that one.
void DeleteBackupFiles() {
  DeleteIfExists(AutomaticBackupPath());
  DeleteIfExists(SnapshotBackupPath());
}

void DeleteAutoBackup() { DeleteIfExists(ExitAutosavePath()); }
