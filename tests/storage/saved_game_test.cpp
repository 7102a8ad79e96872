// Saving and reopening games: the file's layout, the round trip of the whole
// table, the older ".19" form, refusals of bad files and failed saves.
#include <cstring>
#include <functional>

#include "storage/byte_io.h"
#include "storage/language_module.h"
#include "storage/presets.h"
#include "tests/storage/game_fixture.h"

namespace {

// SaveGame writes this path directly, while tests that need an altered file encode a snapshot and
// write its bytes here. After a load the hand history is expected beside it under the same base
// name, as G1.TMP.
constexpr std::u16string_view kGamePath = u"\\My Documents\\G1.ZQ";

// The fixture creates the folder for the saves and offers one ready-made saved game. The game
// lives in globals (Game, Settings, Storage, PlayerRecords) and in the tile lists, so a test has
// to change or reset them between save and load to prove that a value came from the file.
class SavedGameTest : public StorageGameTest {
 protected:
  void SetUp() override {
    StorageGameTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without the
    // folder its saves need.
    ASSERT_TRUE(CreateDeviceFolder(u"\\My Documents"));
  }
  // Saves the mid-hand game with three history records to kGamePath.
  void SaveSampleGame() {
    StartGameMidHand();
    // WriteHistory takes no path, so the game's path is put into the shared storage state before
    // the records are written.
    TextCopy(Storage.CurrentGamePath, kGamePath);
    WriteHistory(3);
    // A failed ASSERT leaves this helper only; the calling test goes on, and its own size or load
    // assertion has to stop it.
    ASSERT_EQ(SaveGame(kGamePath), 1);
  }
};

// Takes exactly n bytes, zeros included, so a field can be compared together with its terminator.
// There is no bounds check: the caller must know that o + n lies within b.
std::string Text(const std::vector<uint8_t>& b, size_t o, size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data() + o), n);
}

}  // namespace

TEST_F(SavedGameTest, MidHandGameWithThreeRecordsHasItsFieldsAtTheirOffsets) {
  SaveSampleGame();
  const std::vector<uint8_t> b = DeviceBytes(kGamePath);
  // The fixed part is 4476 bytes and each history record adds 1596, so three records give 9264.
  // This is an ASSERT because the checks below index into the bytes without looking at the size
  // again.
  ASSERT_EQ(b.size(), 4476u + 3 * 1596u);
  // The expected text is built with an explicit length of 14, because a plain literal would stop
  // at the zero and leave the terminator unchecked.
  EXPECT_EQ(Text(b, 0, 14), std::string("@&ZANQUI00.20\0", 14));
  EXPECT_EQ(Text(b, 3456, 7), std::string("ZQCEV1\0", 7));
  EXPECT_EQ(GetInt32LE(b, 148), 136);
  // The players' blocks start at 2708 and are 72 bytes apart, with the seat wind at 0 and the name
  // at 6. Player 3's name is therefore at 2708 + 216 + 6 = 2930.
  EXPECT_EQ(Text(b, 2708 + 6, 5), std::string("Anna\0", 5));
  EXPECT_EQ(Text(b, 2708 + 72 * 3 + 6, 9), std::string("Dagobert\0", 9));
  EXPECT_EQ(Text(b, 2708 + 72 * 1, 6), std::string("South\0", 6));
  EXPECT_EQ(GetInt32LE(b, 3452), 777);
  EXPECT_EQ(Text(b, 3016, 3), std::string("C7\0", 3));
  EXPECT_EQ(Text(b, 1344 + 55, 7), std::string("LRLRLR\0", 7));
  EXPECT_EQ(GetInt32LE(b, 1564 + 64), 41);
  // The unseen counts are one digit character per entry, in rows of 35 for each player. Row 3,
  // entry 5 is byte 2565 + 105 + 5 = 2675.
  EXPECT_EQ(b[2565 + 35 * 3 + 5], '5');  // an unseen count of 7 is stored as 5
  EXPECT_EQ(Text(b, 3711, 7), std::string("ZQHS03\0", 7));
  // The records follow in hand order.
  for (int h = 1; h <= 3; ++h) EXPECT_EQ(GetInt32LE(b, 4476 + (h - 1) * 1596 + 56), h);
  // A successful save also changes the running state: the game no longer counts as in progress,
  // and its path is remembered as the last saved game.
  EXPECT_EQ(Game.GameInProgress, 0);
  EXPECT_EQ(TextView(Settings.LastSavedGame), kGamePath);
}

TEST_F(SavedGameTest, LoadReproducesTheWholeTable) {
  SaveSampleGame();
  // Taken after the save, so that whatever SaveGame itself changed is already part of the bytes
  // compared at the end.
  const std::vector<uint8_t> saved = CurrentSnapshotBytes();
  std::vector<std::u16string> wall;
  // The tiles are copied into strings of their own, because the lists are about to be rebuilt and
  // dealt from another seed.
  for (int i = 0; i < ListCount(0, WallList); ++i) wall.emplace_back(WallTileAt(i));
  // The selected index of the wall list is the front of the wall, so it has to survive the load
  // just as the tiles do.
  const int front = ListGetSelection(0, WallList);

  // Another game on the table, then the load.
  ResetGameState();
  // Rules, lists and deal are all replaced before the load. Without this the checks below could
  // pass on values left over from the saved game.
  SetDefaultSettings();
  CreateTileLists();
  DealHandWithSeed(1);
  ASSERT_EQ(LoadGame(kGamePath), 1) << LastStorageMessage;

  EXPECT_EQ(ListGetSelection(0, WallList), front);
  ASSERT_EQ(ListCount(0, WallList), 136);
  for (int i = 0; i < 136; ++i) ASSERT_EQ(WallTileAt(i), wall[i]) << i;
  EXPECT_EQ(TextView(PlayerRecords[3].Name), u"Dagobert");
  EXPECT_EQ(PlayerRecords[3].LiableSeat, 2);
  // The negative threshold and penalty show that these fields keep their sign on the way through
  // the file.
  EXPECT_EQ(PlayerRecords[3].Threshold, -12);
  EXPECT_EQ(PlayerRecords[2].Penalty, -30);
  EXPECT_EQ(Settings.Rules.MinPoints, 8);
  EXPECT_EQ(Settings.Rules.LimitHandEnabled[3], u'0');
  EXPECT_EQ(Game.SideMarkerPos[0].X, 17);
  EXPECT_EQ(Game.SideMarkerState[1], 3);
  // The count was 7 before the save and comes back as 5. The byte comparison below still holds,
  // since 5 is stored as 5 again.
  EXPECT_EQ(ListGetData(0, UnseenCountLists[3], 5), 5);
  EXPECT_EQ(ListGetData(0, ExposedLists[1], 2), SetMarkerPung);
  EXPECT_EQ(SessionTotals[2].Received, 4560);
  EXPECT_EQ(SessionTotals[1].GameClaimsMade, 3);
  // Everything the snapshot holds comes back: saving again gives the same bytes.
  std::vector<uint8_t> again = CurrentSnapshotBytes();
  // The sizes must agree before the loop indexes both arrays with one counter.
  ASSERT_EQ(again.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(again[i], saved[i]) << "snapshot byte " << i;
  // The history was restored beside the game.
  char16_t history[kGamePathCap];
  GetHandHistoryPath(history, kGamePathCap);
  EXPECT_EQ(TextView(history), u"\\My Documents\\G1.TMP");
  // Reading by hand number fills CurrentHandRecord, so the next check proves that the record found
  // is the one asked for.
  EXPECT_EQ(ReadHandRecord(TextView(history), 3), 1);
  EXPECT_EQ(CurrentHandRecord.HandNumber, 3);
}

TEST_F(SavedGameTest, OlderFormLoadsWithItsDefaults) {
  StartGameMidHand();
  SavedGameSnapshot snap;
  CaptureSnapshot(&snap);
  // The version is changed before encoding, so EncodeSnapshot itself writes the older form. The
  // buffer holds the snapshot alone, without history records.
  snap.Version = 19;
  std::vector<uint8_t> b(kSnapshotSize);
  EncodeSnapshot(snap, b);
  ASSERT_TRUE(WriteWholeDeviceFile(kGamePath, b.data(), b.size()));
  ResetGameState();
  CreateTileLists();
  ASSERT_EQ(LoadGame(kGamePath), 1);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(PlayerRecords[p].Penalty, 0);
    EXPECT_EQ(PlayerRecords[p].FreshTileFlag, 0);
    // Seat 0 is a real player, so "nobody is liable" needs -1 and not the zero used for the other
    // two fields.
    EXPECT_EQ(PlayerRecords[p].LiableSeat, -1);
  }
  // The older form yields no common discard list, while the discards of the single seats still
  // load: seat 0 has its one tile.
  EXPECT_EQ(ListCount(0, AllDiscardsList), 0);
  EXPECT_EQ(ListCount(0, DiscardLists[0]), 1);
}

TEST_F(SavedGameTest, BadFilesAreRefusedAndChangeNothing) {
  StartGameMidHand();
  SavedGameSnapshot good;
  CaptureSnapshot(&good);
  std::vector<uint8_t> image(kSnapshotSize);
  EncodeSnapshot(good, image);
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing. Each
    // one gets its own copy of a good image and spoils one thing in it.
    void (*mend)(std::vector<uint8_t>&);
    int message;
  };
  // Several cases sit right at a limit: 4475 bytes is one short of the snapshot, wall front 136 is
  // one past the last of 136 tiles, and discarder 4 is one past seat 3. The 13 letters fill the
  // name field and leave no room for its terminator. A wrong header has its own message, 1030; the
  // other damage gives 1029.
  const Case cases[] = {
      {"truncated", [](std::vector<uint8_t>& b) { b.resize(4475); }, 1029},
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, 1029},
      {"wrong magic", [](std::vector<uint8_t>& b) { b[12] = '1'; }, 1030},
      {"tile count", [](std::vector<uint8_t>& b) { PutInt32LE(b, 148, 140); }, 1029},
      {"tile count too large", [](std::vector<uint8_t>& b) { PutInt32LE(b, 148, 1000); }, 1029},
      {"round", [](std::vector<uint8_t>& b) { PutInt32LE(b, 2996, 6); }, 1029},
      {"deal", [](std::vector<uint8_t>& b) { PutInt32LE(b, 3012, 9); }, 1029},
      {"wall front", [](std::vector<uint8_t>& b) { PutInt32LE(b, 3024, 136); }, 1029},
      {"tile set", [](std::vector<uint8_t>& b) { PutInt32LE(b, 3372, 3); }, 1029},
      {"preset", [](std::vector<uint8_t>& b) { PutInt32LE(b, 3188, -1); }, 1029},
      {"discarder", [](std::vector<uint8_t>& b) { PutInt32LE(b, 3200, 4); }, 1029},
      {"tile code", [](std::vector<uint8_t>& b) { b[162] = 'Q'; }, 1029},
      {"hand text", [](std::vector<uint8_t>& b) { b[1026] = 'Z'; }, 1029},
      {"unterminated name", [](std::vector<uint8_t>& b) { std::memset(b.data() + 2708 + 6, 'A', 13); }, 1029},
      {"unseen digit", [](std::vector<uint8_t>& b) { b[2565] = '9'; }, 1029},
      {"rule", [](std::vector<uint8_t>& b) { PutInt32LE(b, 3060, 7); }, 1029},
      {"limit hands", [](std::vector<uint8_t>& b) { b[3124] = 'x'; }, 1029},
      {"skill", [](std::vector<uint8_t>& b) { PutInt32LE(b, 2708 + 36, 9); }, 1029},
      {"seat wind", [](std::vector<uint8_t>& b) { b[2708] = 'X'; }, 1029},
  };
  // Taken once for the whole table: a refused load may change nothing, so the same bytes must
  // still be there after the last case.
  const std::vector<uint8_t> before = CurrentSnapshotBytes();
  for (const Case& c : cases) {
    std::vector<uint8_t> b = image;
    c.mend(b);
    ASSERT_TRUE(WriteWholeDeviceFile(kGamePath, b.data(), b.size()));
    // Cleared for each case, so that the code left by the case before cannot satisfy the check.
    LastStorageMessage = 0;
    EXPECT_EQ(LoadGame(kGamePath), 0) << c.what;
    EXPECT_EQ(LastStorageMessage, c.message) << c.what;
    EXPECT_EQ(CurrentSnapshotBytes(), before) << c.what;
  }
  EXPECT_EQ(LoadGame(u"\\My Documents\\missing.ZQ"), 0);
  EXPECT_EQ(LastStorageMessage, 1029);
  // An empty path asks for the snapshot backup instead of a file, and its absence has a message of
  // its own.
  EXPECT_EQ(LoadGame(u""), 0);  // no snapshot backup
  EXPECT_EQ(LastStorageMessage, 1055);
}

TEST_F(SavedGameTest, ACraftedScoreFileNameIsDerivedFromThePreset) {
  StartGameMidHand();
  SavedGameSnapshot snap;
  CaptureSnapshot(&snap);
  // The stored name becomes part of a path in the score folder, so one with separators is not
  // taken over. The load puts the name belonging to preset 3 in its place.
  TextCopy(snap.HiScoreFile, u"..\\..\\x");
  std::vector<uint8_t> b(kSnapshotSize);
  EncodeSnapshot(snap, b);
  ASSERT_TRUE(WriteWholeDeviceFile(kGamePath, b.data(), b.size()));
  ASSERT_EQ(LoadGame(kGamePath), 1);
  EXPECT_EQ(TextView(Settings.HiScoreFile), u"ZQHS03");
}

TEST_F(SavedGameTest, AFailedSaveLeavesThePreviousFileAndSaysSo) {
  SaveSampleGame();
  const std::vector<uint8_t> first = DeviceBytes(kGamePath);
  // With a changed score a completed save would produce different bytes, so the comparison at the
  // end can tell the old file from a new one.
  PlayerRecords[0].Score = 9999;
  SetDeviceWriteFault(1);
  EXPECT_EQ(SaveGame(kGamePath), 0);
  SetDeviceWriteFault(0);
  EXPECT_EQ(LastStorageMessage, 1034);
  EXPECT_EQ(DeviceBytes(kGamePath), first);
}

TEST_F(SavedGameTest, FinishedGameShowsItsNoticeAndGreysSaving) {
  StartGameMidHand();
  // Round 5 is still accepted by the load and means that the game is over, whereas round 6 is
  // refused as damage.
  Game.RoundNumber = 5;
  Game.PendingGameAction = 1;
  ASSERT_EQ(SaveGame(kGamePath), 1);
  // Forgets the calls made while saving, so the single message box counted below belongs to the
  // load.
  ResetFakes();
  ASSERT_EQ(LoadGame(kGamePath), 1);
  EXPECT_EQ(CountFakeCalls("ShowMessageBox"), 1);
  EXPECT_EQ(Game.GameOver, 1);
  EXPECT_EQ(Game.PendingGameAction, 3);
  EXPECT_FALSE(FakeMenuItemEnabled(CmdSave));
  EXPECT_FALSE(FakeMenuItemEnabled(CmdSaveAs));
}

TEST_F(SavedGameTest, UnknownPlatformTagSwitchesOffTheSessionStatistics) {
  StartGameMidHand();
  SavedGameSnapshot snap;
  CaptureSnapshot(&snap);
  TextCopy(snap.PlatformTag, u"OTHER");
  std::vector<uint8_t> b(kSnapshotSize);
  EncodeSnapshot(snap, b);
  ASSERT_TRUE(WriteWholeDeviceFile(kGamePath, b.data(), b.size()));
  ASSERT_EQ(LoadGame(kGamePath), 1);
  EXPECT_EQ(Storage.GameStatsValid, 0);
  // The desktop tag keeps them, and the load writes the automatic backup.
  TextCopy(snap.PlatformTag, u"ZQPC14");
  // The same snapshot and buffer are encoded again with only the tag changed, so the tag alone
  // accounts for the different result.
  EncodeSnapshot(snap, b);
  ASSERT_TRUE(WriteWholeDeviceFile(kGamePath, b.data(), b.size()));
  ASSERT_EQ(LoadGame(kGamePath), 1);
  EXPECT_EQ(Storage.GameStatsValid, 1);
  EXPECT_TRUE(DevicePathExists(AutomaticBackupPath()));
}

TEST_F(SavedGameTest, AHumanClaimOnTheTableIsScoredAgainAndPutBack) {
  StartGameMidHand();
  // Player 0 claimed the B5 of seat 2 into a pung and has not discarded yet.
  ListReset(0, HandLists[0]);
  // Eleven tiles in the hand and the pung of B5 make 14: three chows, the pung and a pair of WE, a
  // complete hand.
  for (std::u16string_view t : {u"B1", u"B2", u"B3", u"C4", u"C5", u"C6", u"D7", u"D8", u"D9", u"WE", u"WE"})
    ListAdd(0, HandLists[0], t);
  ListReset(0, ExposedLists[0]);
  for (int i = 0; i < 3; ++i) ListSetData(0, ExposedLists[0], ListAdd(0, ExposedLists[0], u"B5"), SetMarkerPung);
  // No drawn tile: the player's last tile came from the claim, so the load has to find it through
  // the discard log.
  Game.HumanDrawnTile[0] = 0;
  // A log entry is a tile code followed by the seat digit: C1 from seat 3, then B5 from seat 2.
  // The last entry gives the pending discard and agrees with DiscarderSeat below.
  TextCopy(Game.DiscardLog, u"C13B52");
  Game.DiscarderSeat = 2;
  ASSERT_EQ(SaveGame(kGamePath), 1);
  ASSERT_EQ(LoadGame(kGamePath), 1) << LastStorageMessage;
  EXPECT_EQ(TextView(Game.PendingDiscard), u"B5");
  EXPECT_EQ(Game.CurrentSeat, 0);
  // Scoring must leave no trace on the table: the pung is whole again with its markers, and the
  // hand still has its eleven tiles.
  ASSERT_EQ(ListCount(0, ExposedLists[0]), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ListItemText(0, ExposedLists[0], i), u"B5");
    EXPECT_EQ(ListGetData(0, ExposedLists[0], i), SetMarkerPung);
  }
  EXPECT_EQ(ListCount(0, HandLists[0]), 11);
  EXPECT_EQ(TextView(HandTest.ClaimGroupKind), u"P");
  EXPECT_EQ(CurrentHandRecord.Sheets[0].PointItems[ItemMahjong], 20);  // scored with the claimed tile
  EXPECT_GT(FinalTotals[0], 0);
  EXPECT_EQ(CountFakeCalls("UpdateRuleMenuItems"), 1);
}

TEST_F(SavedGameTest, TheOrdinalOfTheDealCaptionComesFromTheLanguageModule) {
  ASSERT_EQ(LoadDefaultLanguageModule(), 1);
  struct Case {
    const char16_t* Caption;
    int Ordinal;
  };
  // The streak is read from the part about East wins, not from the deal number before it, and as a
  // whole number.
  const Case cases[] = {
      {u"2nd deal", 0},  // the deal text alone names no streak
      {u"3rd deal, 1st repeat", 0},
      {u"1st deal, 2 East wins", 2},  // not the 1st of the deal text
      {u"3rd deal, 1 East win", 1},
      {u"2nd deal, 3 East wins", 3},
      {u"2nd deal, 14 East wins", 14},  // not 4
      {u"East 2", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(OrdinalFromDealCaption(c.Caption), c.Ordinal) << Utf16ToUtf8(c.Caption);
  Settings.Rules.DealerBonus = 1;
  StartGameMidHand();
  SetFakeDealCaption(u"3rd deal, 3 East wins");
  TextCopy(Game.RoundWindName, u"South");
  Game.DealNumber = 3;
  BuildHandRecord();
  // The title joins the round wind, the deal number and, after the D, the ordinal taken from the
  // caption. With an empty caption it is the wind alone.
  EXPECT_EQ(TextView(CurrentHandRecord.Title), u"@South/3/D3");
  SetFakeDealCaption(u"");
  BuildHandRecord();
  EXPECT_EQ(TextView(CurrentHandRecord.Title), u"South");
  SetFakeDealCaption({});
  FreeLanguageModule();
}

TEST_F(SavedGameTest, TheLastHandsDrawFlagComesFromTheFile) {
  StartGameMidHand();
  Game.LastHandDrawn = 1;  // the saved game's last hand was drawn
  ASSERT_EQ(SaveGame(kGamePath), 1);
  Game.LastHandDrawn = 0;  // the running game's was not
  ASSERT_EQ(LoadGame(kGamePath), 1);
  EXPECT_EQ(Game.LastHandDrawn, 1);
}

TEST_F(SavedGameTest, AFullDiscardLogKeepsItsNewestEntries) {
  StartGameMidHand();
  Game.DiscardLog[0] = 0;
  // Appends 20 entries of three characters, 60 in all. The last has i = 19, which gives tile 1 +
  // 19 % 9 = 2 and seat 19 % 4 = 3, so "B23".
  for (int i = 0; i < 20; ++i) {
    const char16_t entry[4] = {u'B', static_cast<char16_t>(u'1' + i % 9), static_cast<char16_t>(u'0' + i % 4), 0};
    TextAppend(Game.DiscardLog, entry);
  }
  const std::u16string full(TextView(Game.DiscardLog));
  Game.HumanDrawnTile[0] = 0;
  ASSERT_EQ(SaveGame(kGamePath), 1);
  ASSERT_EQ(LoadGame(kGamePath), 1) << LastStorageMessage;
  // The file keeps 39 characters, which is 13 whole entries. The cut falls between two entries, so
  // the oldest one kept still starts with its tile code.
  EXPECT_EQ(TextView(Game.DiscardLog), std::u16string_view(full).substr(full.size() - 39));
  EXPECT_EQ(TextView(Game.PendingDiscard), u"B2");  // the last entry's tile, before its seat digit
}

TEST_F(SavedGameTest, AClaimedEdgeChowIsScoredWithItsWait) {
  StartGameMidHand();
  ListReset(0, HandLists[0]);
  for (std::u16string_view t : {u"B1", u"B2", u"B3", u"D4", u"D5", u"D6", u"WE", u"WE", u"WE", u"LG", u"LG"})
    ListAdd(0, HandLists[0], t);
  ListReset(0, ExposedLists[0]);
  for (std::u16string_view t : {u"C1", u"C2", u"C3"}) ListSetData(0, ExposedLists[0], ListInsert(0, ExposedLists[0], t, -1), 13);
  Game.HumanDrawnTile[0] = 0;
  // One entry, C3 from seat 3. It completes C1-C2, which can be finished by C3 alone, hence the
  // points for the wait.
  TextCopy(Game.DiscardLog, u"C33");
  Game.DiscarderSeat = 3;
  ASSERT_EQ(SaveGame(kGamePath), 1);
  ASSERT_EQ(LoadGame(kGamePath), 1) << LastStorageMessage;
  EXPECT_EQ(TextView(HandTest.ClaimGroupKind), u"C");
  EXPECT_EQ(CurrentHandRecord.Sheets[0].PointItems[ItemWaitWin], 2);  // the edge wait C1-C2 for C3
  // All three tiles must be back in order and with their marker value of 13, including the claimed
  // C3.
  ASSERT_EQ(ListCount(0, ExposedLists[0]), 3);
  const std::u16string_view chow[3] = {u"C1", u"C2", u"C3"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ListItemText(0, ExposedLists[0], i), chow[i]);
    EXPECT_EQ(ListGetData(0, ExposedLists[0], i), 13);
  }
  EXPECT_EQ(ListCount(0, HandLists[0]), 11);
}

namespace {

// The running game saved with a changed snapshot, as another edition or a
// damaged file would hold it.
void WriteSnapshotFile(const std::function<void(SavedGameSnapshot&)>& change) {
  // Needs a running game, since the snapshot is captured from it. The change is made before
  // encoding and so goes through the normal encoder; the result replaces the file at kGamePath and
  // has no history records.
  SavedGameSnapshot snap;
  CaptureSnapshot(&snap);
  change(snap);
  std::vector<uint8_t> b(kSnapshotSize);
  EncodeSnapshot(snap, b);
  ASSERT_TRUE(WriteWholeDeviceFile(kGamePath, b.data(), b.size()));
}

}  // namespace

// Only this edition's files carry a game action, and it comes back as "the
// hand was over" (3); every other file's hand goes on.
TEST_F(SavedGameTest, OnlyThisEditionsFilesRestoreAGameAction) {
  struct Case {
    const char16_t* Tag;
    int32_t Stored;
    int32_t Loaded;
  };
  const Case cases[] = {
      {u"ZQCEV1", 0, 0}, {u"ZQCEV1", 1, 3}, {u"ZQCEV1", 10, 3}, {u"ZQPC14", 1, 0},
      {u"ZQPC14", 2, 0}, {u"ZQPC14", 10, 0}, {u"OTHER", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.Tag) << " " << c.Stored);
    StartGameMidHand();
    WriteSnapshotFile([&](SavedGameSnapshot& snap) {
      TextCopy(snap.PlatformTag, c.Tag);
      snap.PendingGameAction = c.Stored;
    });
    // Set to 0 so that an expected 3 can only have come from the load.
    Game.PendingGameAction = 0;
    ASSERT_EQ(LoadGame(kGamePath), 1) << LastStorageMessage;
    EXPECT_EQ(Game.PendingGameAction, c.Loaded);
  }
}

// A user preset's stored score-file name that fails the check is derived
// from the preset's record, as for a built-in preset.
TEST_F(SavedGameTest, ABadScoreFileNameOfAUserPresetIsDerivedFromItsRecord) {
  ASSERT_EQ(LoadPresetTable(), 1);
  TextCopy(PresetNameInput, u"My table");
  ASSERT_EQ(SaveRulesAsNewPreset(0), 1);
  const std::u16string own(TextView(PresetTable[8].HiScoreFile));
  // An empty name here would make the comparisons below meaningless, as one of the stored names is
  // empty too.
  ASSERT_FALSE(own.empty());
  for (std::u16string_view stored : {std::u16string_view(own), std::u16string_view(u"..\\x"),
                                     std::u16string_view(u"")}) {
    SCOPED_TRACE(Utf16ToUtf8(stored));
    StartGameMidHand();
    WriteSnapshotFile([&](SavedGameSnapshot& snap) {
      // The new preset is found at index 8 of the table, and the snapshot refers to it by that
      // index.
      snap.RulePreset = 8;
      TextCopy(snap.HiScoreFile, stored);
    });
    // The running game uses a different preset and file name, so a load that kept them or fell
    // back to preset 3 would fail.
    Settings.RulePreset = 3;
    TextCopy(Settings.HiScoreFile, u"ZQHS03");
    ASSERT_EQ(LoadGame(kGamePath), 1) << LastStorageMessage;
    EXPECT_EQ(Settings.RulePreset, 8);
    EXPECT_EQ(TextView(Settings.HiScoreFile), own);
  }
}

// Deal 0 exists only before a game's first deal; anywhere else the file is
// refused as unreadable and the running game stays.
TEST_F(SavedGameTest, DealZeroOnlyBeforeTheFirstDeal) {
  struct Case {
    int32_t Round, Hand;
    int Loaded;
  };
  // Both round and hand must be 0 for deal 0 to be accepted. Round 0 with hand 3 and round 2 with
  // hand 0 each break one half of the rule.
  const Case cases[] = {{0, 0, 1}, {1, 4, 0}, {2, 0, 0}, {0, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "round " << c.Round << ", hand " << c.Hand);
    StartGameMidHand();
    WriteSnapshotFile([&](SavedGameSnapshot& snap) {
      snap.DealNumber = 0;
      snap.RoundNumber = c.Round;
      snap.HandNumber = c.Hand;
    });
    // Taken anew in each pass, because StartGameMidHand has just set up the game again.
    const std::vector<uint8_t> before = CurrentSnapshotBytes();
    LastStorageMessage = 0;
    EXPECT_EQ(LoadGame(kGamePath), c.Loaded);
    if (!c.Loaded) {
      EXPECT_EQ(LastStorageMessage, 1029);
      EXPECT_EQ(CurrentSnapshotBytes(), before);
    }
  }
}
