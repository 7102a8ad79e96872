// A running game for the storage tests: a fresh device root, the tile lists,
// default settings and a hand dealt from a fixed seed, with some play on the
// table (discards, an exposed pung, bonus tiles, markers, names).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/score_sheet.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/hand_record.h"
#include "storage/hand_record_layout.h"
#include "storage/saved_game.h"
#include "storage/session_totals.h"
#include "storage/settings.h"
#include "storage/storage_messages.h"
#include "storage/storage_state.h"
#include "tests/fakes/fake_log.h"
#include "tests/fakes/storage_fake_view.h"
#include "tests/fakes/storage_fakes.h"
#include "tests/support/temp_root.h"

class StorageGameTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    ResetStorageFakes();
    TextCopy(AppPath, DeviceAppFolder());
    ResetGameState();
    ResetHandTestOutputs();
    ResetHandTestScratch();
    ResetStorageState();
    ResetSessionTotals();
    SetDefaultSettings();
    ASSERT_EQ(CreateTileLists(), 1);
    ASSERT_TRUE(CreateDeviceFolder(u"\\Program Files") || DevicePathExists(u"\\Program Files"));
    ASSERT_TRUE(CreateDeviceFolder(DeviceAppFolder()) || DevicePathExists(DeviceAppFolder()));
    LastStorageMessage = 0;
  }
  void TearDown() override {
    ResetStorageFakes();
    TempRootTest::TearDown();
  }

  // A hand in progress: seat 0 East, some discards, player 1 with an exposed
  // pung, bonus tiles, compass markers and the human's drawn tile.
  void StartGameMidHand(uint32_t seed = 4242) {
    const char16_t* names[4] = {u"Anna", u"Bertil", u"Cecilia", u"Dagobert"};
    for (int k = 0; k < 4; ++k) {
      TextCopy(PlayerRecords[k].SeatWind, SeatWindKeys[k]);
      TextCopy(PlayerRecords[k].Name, names[k]);
      PlayerRecords[k].Score = 2000 + 10 * k;
      PlayerRecords[k].Skill = k;
    }
    Game.RoundNumber = 1;
    Game.DealNumber = 2;
    Game.RepeatCount = 1;
    Game.NoGameInProgress = 0;
    DealHandWithSeed(seed);
    Game.HandNumber = 4;
    for (int p = 0; p < 4; ++p) {
      const std::u16string tile(ListItemText(0, HandLists[p], 0));
      ListDelete(0, HandLists[p], 0);
      ListAdd(0, DiscardLists[p], tile);
      ListAdd(0, AllDiscardsList, tile);
      TextAppend(Game.DiscardLog, tile);
      TextAppend(Game.DiscardLog, std::u16string(1, static_cast<char16_t>(u'0' + p)));
    }
    for (int i = 0; i < 3; ++i) ListSetData(0, ExposedLists[1], ListAdd(0, ExposedLists[1], u"LR"), SetMarkerPung);
    ListAdd(0, BonusTileLists[2], u"X1");
    ListAdd(0, BonusTileLists[2], u"Y3");
    ListSetData(0, UnseenCountLists[3], 5, 7);  // shown as "5"
    PlayerRecords[1].DeclaredReady = 1;
    PlayerRecords[2].Penalty = -30;
    PlayerRecords[3].LiableSeat = 2;
    PlayerRecords[3].Threshold = -12;
    PlayerRecords[3].HandValue = 321;
    Game.SideMarkerPos[0] = {17, 40};
    Game.SideMarkerState[1] = 3;
    Game.SideMarkerStartPos[2] = {5, 9};
    TextCopy(Game.HumanDrawnTile, u"C7");
    Game.DiscarderSeat = 3;
    Storage.GameId = 777;
    Storage.GameStatsValid = 1;
    SessionTotals[2].Received = 4560;
    SessionTotals[1].GameClaimsMade = 3;
    TextCopy(Storage.SnapshotText, u"note");
    Settings.Rules.MinPoints = 8;
    Settings.Rules.LimitHandEnabled[3] = u'0';
  }

  // The running game as snapshot bytes.
  static std::vector<uint8_t> CurrentSnapshotBytes() {
    SavedGameSnapshot snap;
    CaptureSnapshot(&snap);
    std::vector<uint8_t> bytes(kSnapshotSize);
    EncodeSnapshot(snap, bytes);
    return bytes;
  }

  // n hand records in the history file of the running game.
  static void WriteHistory(int n) {
    char16_t path[kGamePathCap];
    GetHandHistoryPath(path, kGamePathCap);
    for (int h = 1; h <= n; ++h) {
      ClearHandRecord();
      TextCopy(CurrentHandRecord.Tag, kHandRecordTag);
      CurrentHandRecord.HandNumber = h;
      CurrentHandRecord.Sheets[0].HandTotal = 100 * h;
      WriteHandRecord(TextView(path), h);
    }
  }

  static std::vector<uint8_t> DeviceBytes(std::u16string_view path) {
    std::vector<uint8_t> bytes;
    ReadWholeDeviceFile(path, &bytes);
    return bytes;
  }
};
