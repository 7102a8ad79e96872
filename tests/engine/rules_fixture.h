// A table for the claim-rule, bonus-tile, kong and human-move tests: the
// hand-test table with seats East, South, West, North from player 0, a game
// in progress, every unseen count at four, and a wall whose end tiles a test
// lays out.
#pragma once

#include <string>
#include <vector>

#include "engine/deal.h"
#include "engine/game_state.h"
#include "platform/text.h"
#include "tests/engine/hand_fixture.h"

class RulesTableTest : public HandTableTest {
 protected:
  void SetUp() override {
    HandTableTest::SetUp();
    for (int p = 0; p < 4; ++p) {
      TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[p]);
      SetHand(p, u"");
      SetExposed(p, u"");
      ListReset(0, DiscardLists[p]);
      ListReset(0, BonusTileLists[p]);
      PlayerRecords[p].Score = 2000;
    }
    ListReset(0, AllDiscardsList);
    Game.NoGameInProgress = 0;
    Game.GameInProgress = 1;
    FillUnseenCounts();
  }

  static void FillUnseenCounts() {
    static constexpr std::u16string_view kKinds[34] = {
        u"B1", u"B2", u"B3", u"B4", u"B5", u"B6", u"B7", u"B8", u"B9", u"C1", u"C2", u"C3",
        u"C4", u"C5", u"C6", u"C7", u"C8", u"C9", u"D1", u"D2", u"D3", u"D4", u"D5", u"D6",
        u"D7", u"D8", u"D9", u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ"};
    for (int p = 0; p < 4; ++p) {
      ListReset(0, UnseenCountLists[p]);
      for (auto k : kKinds) ListSetData(0, UnseenCountLists[p], ListAdd(0, UnseenCountLists[p], k), 4);
    }
  }
  static int32_t Unseen(int p, std::u16string_view tile) {
    return ListGetData(0, UnseenCountLists[p], ListFind(0, UnseenCountLists[p], tile, 1));
  }

  // A wall whose end (the replacement tiles, first taken first) is `ends`,
  // with `left` tiles still to draw.
  static void SetWallEnd(std::u16string_view ends, int left) {
    ListReset(0, WallList);
    const int n = static_cast<int>(ends.size() / 2);
    for (int k = 0; k < n; ++k) {
      // Slot k+1 is taken k-th: the wall end counts down from the last index.
      TextCopy(TileTable[k + 1].Code, ends.substr(2 * static_cast<size_t>(n - 1 - k), 2));
      char16_t key[4] = {static_cast<char16_t>(u'0' + k / 100), static_cast<char16_t>(u'0' + k / 10 % 10),
                         static_cast<char16_t>(u'0' + k % 10), 0};
      ListSetData(0, WallList, ListAdd(0, WallList, TextView(key)), k + 1);
    }
    Game.WallEndIndex = n - 1;
    Game.TilesLeft = left;
  }

  static std::string Text(TileList* list) {
    std::u16string s;
    for (int i = 0; i < ListCount(0, list); ++i) s += ListItemText(0, list, i);
    return Utf16ToUtf8(s);
  }
  static void SetDiscards(int p, std::u16string_view tiles) {
    for (size_t i = 0; i + 1 < tiles.size(); i += 2) {
      ListInsert(0, DiscardLists[p], tiles.substr(i, 2), -1);
      ListInsert(0, AllDiscardsList, tiles.substr(i, 2), -1);
    }
  }
  static int Messages(std::string_view part) {
    int n = 0;
    for (const std::string& a : FakeCallArgs("ShowMessageBox")) n += a.find(part) != std::string::npos;
    return n;
  }
};
