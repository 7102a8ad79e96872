// A small table for the turn, claim and computer-player tests: fresh state
// and lists, seat winds, unseen counts at four, and helpers that lay out
// hands, exposed sets and discards from tile strings ("B1B2B3").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ai_common.h"
#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/text.h"
#include "tests/fakes/fake_log.h"

// Gives each test a fresh table and short ways to lay out tiles on it. SetUp resets the shared
// game state, lists, settings and fakes, then sets up a game in progress with 60 tiles left. The
// helpers write straight into the global lists of a seat, and the text helpers turn those lists
// back into one string for comparison. Laying out tiles does not lower the unseen counts, so a
// test that needs other counts calls SetUnseen.
class TurnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetHandTestOutputs();
    ResetHandTestScratch();
    CreateTileLists();
    ResetFakes();
    Settings = SettingsRecord{};
    // The default rules go in after Settings is replaced, since that assignment would wipe them.
    SetDefaultRules(Settings.Rules);
    static constexpr std::u16string_view kWinds[4] = {u"East", u"South", u"West", u"North"};
    for (int s = 0; s < 4; ++s) {
      TextCopy(PlayerRecords[s].SeatWind, kWinds[s]);
      // Each seat gets a different skill, equal to its number.
      PlayerRecords[s].Skill = s;
      PlayerRecords[s].Score = 2000;
    }
    Game.NoGameInProgress = 0;
    Game.GameInProgress = 1;
    Game.AutoPlay = 1;
    Game.TilesLeft = 60;
    Game.RoundNumber = 1;
    Game.DealNumber = 1;
    FillUnseen();
  }

  static void FillUnseen() {
    static constexpr std::u16string_view kKinds[] = {
        u"B1", u"B2", u"B3", u"B4", u"B5", u"B6", u"B7", u"B8", u"B9", u"C1", u"C2", u"C3",
        u"C4", u"C5", u"C6", u"C7", u"C8", u"C9", u"D1", u"D2", u"D3", u"D4", u"D5", u"D6",
        u"D7", u"D8", u"D9", u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ"};
    for (int s = 0; s < 4; ++s) {
      ListReset(0, UnseenCountLists[s]);
      for (auto k : kKinds) {
        // ListAdd returns where the tile was placed, and the count 4 has to go to that index.
        int at = ListAdd(0, UnseenCountLists[s], k);
        ListSetData(0, UnseenCountLists[s], at, 4);
      }
    }
  }

  static void SetUnseen(int seat, std::u16string_view tile, int count) {
    int at = ListFind(0, UnseenCountLists[seat], tile, 1);
    ListSetData(0, UnseenCountLists[seat], at, count);
  }

  // Tiles as concatenated two-character codes.
  static void SetHand(int seat, std::u16string_view tiles) {
    // SetHand replaces the hand, while AddOpen and AddDiscards add to what is there.
    ListReset(0, HandLists[seat]);
    // A single character left at the end is ignored: "B1B2B" gives B1 and B2.
    for (size_t i = 0; i + 1 < tiles.size(); i += 2) ListAdd(0, HandLists[seat], tiles.substr(i, 2));
  }
  static void AddOpen(int seat, std::u16string_view tiles, int32_t marker) {
    for (size_t i = 0; i + 1 < tiles.size(); i += 2) {
      // Index -1 appends, so the tiles of a set stay together in the order given.
      int at = ListInsert(0, ExposedLists[seat], tiles.substr(i, 2), -1);
      ListSetData(0, ExposedLists[seat], at, marker);
    }
  }
  // Each discard goes to the seat's list and to the common one, which keeps the two consistent.
  static void AddDiscards(int seat, std::u16string_view tiles) {
    for (size_t i = 0; i + 1 < tiles.size(); i += 2) {
      ListAdd(0, DiscardLists[seat], tiles.substr(i, 2));
      ListAdd(0, AllDiscardsList, tiles.substr(i, 2));
    }
  }
  static std::string HandText(int seat) { return ListText(HandLists[seat]); }
  static std::string OpenText(int seat) { return ListText(ExposedLists[seat]); }
  static std::string ListText(TileList* list) {
    std::u16string s;
    for (int i = 0; i < ListCount(0, list); ++i) s += ListItemText(0, list, i);
    return Utf16ToUtf8(s);
  }
  static int32_t HandValue(int seat, int index) { return ListGetData(0, HandLists[seat], index); }
  static std::string Str(std::u16string_view text) { return Utf16ToUtf8(text); }
};
