// A table for hand-test, scoring and settlement tests: fresh lists, default
// rules, seats East..North from player 1 (player 0 South), the ENG module's
// limit-hand patterns, and helpers that fill hands and exposed sets from
// tile-code strings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/limit_hands.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/resource_module.h"
#include "tests/fakes/fake_log.h"

// Replaces whatever the list held. Each code is two characters, so "B1B4" adds B1 and then B4; a
// leftover odd character at the end is dropped, and an empty string just empties the list.
inline void SetTiles(TileList* list, std::u16string_view codes) {
  ListReset(0, list);
  for (size_t i = 0; i + 1 < codes.size(); i += 2) ListAdd(0, list, codes.substr(i, 2));
}

inline void SetHand(int player, std::u16string_view codes) { SetTiles(FindTileList(HandListNames[player]), codes); }

// "pB1,kWE,KB5,cB1": exposed pung, claimed kong, concealed kong, chow from B1.
inline void SetExposed(int player, std::u16string_view sets) {
  TileList* open = FindTileList(ExposedListNames[player]);
  ListReset(0, open);
  size_t i = 0;
  // Each entry takes three characters plus one separator, hence the step of 4. The bound asks for
  // only three, so the last entry needs no trailing comma.
  while (i + 3 <= sets.size()) {
    char16_t kind = sets[i];
    std::u16string tile(sets.substr(i + 1, 2));
    int count = (kind == u'k' || kind == u'K') ? 4 : 3;
    // Any letter other than p, k or K falls through to a three-tile chow, so a mistyped kind is
    // not reported.
    int32_t marker = kind == u'p' ? SetMarkerPung : kind == u'k' ? SetMarkerClaimedKong
                   : kind == u'K' ? SetMarkerConcealedKong : SetMarkerChow;
    for (int k = 0; k < count; ++k) {
      std::u16string t = tile;
      // Counts up from the lowest tile: cB1 adds B1, B2, B3. The start must be 7 or lower, or the
      // digit runs past 9.
      if (kind == u'c') t[1] = static_cast<char16_t>(t[1] + k);
      int at = ListAdd(0, open, t);
      // The marker goes on every tile of the set, not just the first.
      ListSetData(0, open, at, marker);
    }
    i += 4;
  }
}

inline std::vector<std::u16string> KeptRows() {
  std::vector<std::u16string> rows;
  // The bound is inclusive: HandTestRowCount is itself read as a row index. Rows shorter than a
  // complete reading are skipped.
  for (int i = 0; i <= HandTestRows.HandTestRowCount; ++i) {
    std::u16string_view r = HandTestRowText(i);
    if (r.size() >= HandTestRowCompleteLength) rows.emplace_back(r);
  }
  return rows;
}

// Narrows unit by unit, which is correct only for ASCII text such as tile codes.
inline std::string Utf8(std::u16string_view s) { return std::string(s.begin(), s.end()); }

class HandTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateTileLists(), 1);
    ResetGameState();
    ResetHandTestOutputs();
    ResetHandTestScratch();
    SetDefaultSettings();
    ResetFakes();
    static const std::u16string_view seats[4] = {kSouthKey, kWestKey, kNorthKey, kEastKey};
    for (int p = 0; p < 4; ++p) {
      std::copy(seats[p].begin(), seats[p].end(), PlayerRecords[p].SeatWind);
      PlayerRecords[p].SeatWind[seats[p].size()] = 0;
      PlayerRecords[p].Skill = 2;
    }
    Game.TilesLeft = 50;
    Game.CurrentSeat = 0;
    // Static, so the module is loaded once and shared by all tests in the process.
    static ResourceModule* eng = LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll");
    ASSERT_NE(eng, nullptr);
    LanguageModule = eng;
    LoadCustomLimitPatterns();
    CurrentHandRecord = HandRecord{};
    for (int p = 0; p < 4; ++p) FinalTotals[p] = 0;
    // Something has been discarded, so no heavenly or earthly hand by default.
    ListAdd(0, FindTileList(u"ListAllDiscarded"), u"C9");
    ListAdd(0, FindTileList(DiscardListNames[0]), u"C9");
  }
  RuleSet& Rules() { return Settings.Rules; }
  void SetSwitches(std::u16string_view s) {
    std::copy(s.begin(), s.end(), Rules().LimitHandEnabled);
    Rules().LimitHandEnabled[s.size()] = 0;
  }
  // Changes one character in place and writes no terminator, so the index must lie inside the
  // existing string.
  void SetSwitch(int index, bool on) { Rules().LimitHandEnabled[index] = on ? u'1' : u'0'; }
  const PlayerScoreSheet& Sheet(int p = 0) { return CurrentHandRecord.Sheets[p]; }
  // Always tests player 0. The hand leaves out the tile being tested, and each exposed set takes
  // three tiles off it: ten codes go with "pD5". Rules and HandTest fields set by the caller are
  // not reset here.
  int Test(std::u16string_view hand, std::u16string_view tile, int claim = 0, int ready = 0,
           std::u16string_view exposed = u"") {
    SetHand(0, hand);
    SetExposed(0, exposed);
    ClearScoreSheet(0);
    return TestHandAndScore(0, tile, claim, ready);
  }
};
