// The tile table, the shuffle, the deal layout, restarts, the seat draw, the
// wall-break markers and the draws from both ends of the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "tests/fakes/fake_log.h"

namespace {

std::vector<std::u16string> Texts(const TileList* list) {
  std::vector<std::u16string> out;
  for (int i = 0; i < ListCount(0, list); ++i) out.emplace_back(ListItemText(0, list, i));
  return out;
}

std::vector<std::u16string> WallCodes() {
  std::vector<std::u16string> out;
  for (int i = 0; i < ListCount(0, WallList); ++i) out.emplace_back(WallTileAt(i));
  return out;
}

void SetSeatWinds(int east) {
  for (int k = 0; k < kSeatCount; ++k) TextCopy(PlayerRecords[(east + k) % kSeatCount].SeatWind, SeatWindKeys[k]);
}

class DealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFakes();
    ResetGameState();
    SetDefaultSettings();
    ASSERT_EQ(CreateTileLists(), 1);
    SetSeatWinds(0);
  }
  void TearDown() override {
    ResetFakes();
    UseRealClock();
  }
};

// Seed 12345 dealt with both tile sets: the wall's front (the 53 tiles the
// deal takes), its last eight tiles (the replacements), and what each wind
// holds. East gets wall tiles 0-3, 16-19, 32-35 and 48, with 49 as his
// fourteenth; South, West and North the next fours and 50, 51, 52.
struct DealLayout {
  int Extended;
  const char16_t* Front;
  const char16_t* End;
  const char16_t* Hands[4];  // East, South, West, North
  const char16_t* Bonus[4];
  const char16_t* Fourteenth;
  int WallEnd;
  int TilesLeft;
};
constexpr DealLayout kSeed12345[] = {
    {0,
     u"C1WEC4C4LGC6B9B1C8B2B3B6C5C9B3B6D2D4WSWZB6B5B2D9WZLRB8C8C7C4D4C9D5B7C7C2D3C3C3C1C7WWC6B2C9LWC1C2C6B5WWLGWZ",
     u"D1B9C9D1B3B4C8WE",
     {u"B7C1C2C4C4C6C7D2D4D5WEWSWZ", u"B1B2B5B6B9C1C3C3C6D3D9LGWW", u"B2B2B3B6B8C6C7C8C8LGLRWWWZ",
      u"B3B6C1C2C4C5C7C9C9C9D4LWWZ"},
     {u"", u"", u"", u""},
     u"B5",
     135,
     69},
    // One flower in East's first four: set aside, replaced by the last tile.
    {1,
     u"C1WEC4X3C4LGC6B9B1C8B2B3B6C5C9B3B6D2D4WSWZB6B5B2D9WZLRB8C8C7C4D4C9D5B7C7C2D3C3C3C1C7WWC6B2C9LWC1C2C6B5WWLG",
     u"D1B9C9D1B3B4C8WE",
     {u"B6B7C1C2C4C7C9D2D4D5WEWEWS", u"B2B5B5B6B9C2C3C3C4C6D3LGWZ", u"B1B2B3B8C1C6C7C8D9LRWWWWWZ",
      u"B2B3B6C1C4C5C7C8C9C9D4LGLW"},
     {u"X3", u"", u"", u""},
     u"C6",
     142,
     76},
};

std::u16string Joined(const std::vector<std::u16string>& tiles) {
  std::u16string s;
  for (const std::u16string& t : tiles) s += t;
  return s;
}

TEST_F(DealTest, LayoutOfTheDealForBothTileSets) {
  for (const DealLayout& c : kSeed12345) {
    for (int east : {0, 2}) {
      SCOPED_TRACE("extended " + std::to_string(c.Extended) + " east " + std::to_string(east));
      Settings.Rules.UseExtendedTiles = c.Extended;
      SetSeatWinds(east);
      DealHandWithSeed(12345);
      const int count = c.Extended ? 144 : 136;
      EXPECT_EQ(Game.TileCount, count);
      ASSERT_EQ(ListCount(0, WallList), count);
      EXPECT_EQ(ListGetSelection(0, WallList), 52);
      EXPECT_EQ(Game.DrawnTileSlot, 13);
      EXPECT_EQ(Game.NoGameInProgress, 0);
      std::u16string front, end;
      for (int i = 0; i < 53; ++i) front += WallTileAt(i);
      for (int i = count - 8; i < count; ++i) end += WallTileAt(i);
      EXPECT_EQ(front, c.Front);
      EXPECT_EQ(end, c.End);
      for (int k = 0; k < kSeatCount; ++k) {
        const int seat = (east + k) % kSeatCount;
        EXPECT_EQ(Joined(Texts(HandLists[seat])), c.Hands[k]) << "wind " << k;
        EXPECT_EQ(Joined(Texts(BonusTileLists[seat])), c.Bonus[k]) << "wind " << k;
        EXPECT_EQ(Game.BonusTileCounts[seat], static_cast<int>(TextView(c.Bonus[k]).size() / 2));
      }
      EXPECT_EQ(TextView(Game.DealerFourteenth), c.Fourteenth);
      EXPECT_EQ(Game.WallEndIndex, c.WallEnd);
      EXPECT_EQ(Game.TilesLeft, c.TilesLeft);
    }
  }
}

TEST_F(DealTest, TileSetAndKeys) {
  Settings.Rules.UseExtendedTiles = 1;
  DealHandWithSeed(7);
  std::map<std::u16string, int> copies;
  for (int s = 1; s <= 144; ++s) {
    ++copies[std::u16string(TextView(TileTable[s].Code))];
    EXPECT_GE(TileTable[s].Key, 1);
    EXPECT_LE(TileTable[s].Key, 144);
  }
  EXPECT_EQ(copies.size(), 34u + 8u);
  for (const auto& [code, n] : copies) EXPECT_EQ(n, IsBonusTile(code) ? 1 : 4) << Utf16ToUtf8(code);
  EXPECT_EQ(TextView(TileTable[1].Code), u"B1");
  EXPECT_EQ(TextView(TileTable[10].Code), u"B1");
  EXPECT_EQ(TextView(TileTable[37].Code), u"C1");
  EXPECT_EQ(TextView(TileTable[109].Code), u"LG");
  EXPECT_EQ(TextView(TileTable[136].Code), u"WZ");
  EXPECT_EQ(TextView(TileTable[144].Code), u"Y4");
  EXPECT_EQ(TextView(TileTable[0].Code), u"");
  // The wall is in key order; equal keys keep slot order.
  for (int i = 0; i < 144; ++i) {
    int32_t slot = ListGetData(0, WallList, i);
    char16_t key[4];
    EXPECT_EQ(ListItemText(0, WallList, i), TextView(ListGetText(0, WallList, i, key)));
    EXPECT_EQ(TextToInt(ListItemText(0, WallList, i)), TileTable[slot].Key);
    if (i > 0) {
      int32_t prev = ListGetData(0, WallList, i - 1);
      EXPECT_TRUE(TileTable[prev].Key < TileTable[slot].Key ||
                  (TileTable[prev].Key == TileTable[slot].Key && prev < slot));
    }
  }
}

TEST_F(DealTest, KeysComeFromAllOf144With136Tiles) {
  // Over a few seeds some key of the 136-tile set lies above 136.
  bool above = false;
  for (uint32_t seed = 1; seed <= 5 && !above; ++seed) {
    DealHandWithSeed(seed);
    for (int s = 1; s <= 136; ++s) above = above || TileTable[s].Key > 136;
    EXPECT_EQ(TextView(TileTable[137].Code), u"");
  }
  EXPECT_TRUE(above);
}

TEST_F(DealTest, SameSeedSameWallAndDealSeedIsKept) {
  DealHandWithSeed(99);
  std::vector<std::u16string> first = WallCodes();
  EXPECT_EQ(Game.DealSeed, 99u);
  DealHandWithSeed(100);
  EXPECT_NE(WallCodes(), first);
  DealHandWithSeed(99);
  EXPECT_EQ(WallCodes(), first);

  // A new hand takes a fresh seed and deals from it.
  DealHand(0);
  std::vector<std::u16string> fresh = WallCodes();
  uint32_t seed = Game.DealSeed;
  DealHandWithSeed(seed);
  EXPECT_EQ(WallCodes(), fresh);
}

TEST_F(DealTest, RestartDealsTheSameWallHandsAndMarkers) {
  for (int emptiedWall : {0, 1}) {
    SCOPED_TRACE(emptiedWall);
    DealHandWithSeed(2024);
    std::vector<std::u16string> wall = WallCodes();
    std::vector<std::vector<std::u16string>> hands;
    for (int s = 0; s < kSeatCount; ++s) hands.push_back(Texts(HandLists[s]));
    std::u16string fourteenth(TextView(Game.DealerFourteenth));
    MarkerPoint start[3];
    for (int k = 0; k < 3; ++k) start[k] = Game.SideMarkerPos[k];
    int hand = Game.HandNumber;

    // Play a little: tiles taken, a discard, markers moved.
    char16_t tile[kTileCodeCap];
    TakeWallEndTile(tile, kTileCodeCap);
    ListAdd(0, DiscardLists[0], u"B1");
    ListDelete(0, HandLists[2], 0);
    Game.SideMarkerPos[0] = {1, 1};
    Game.SideMarkerPos[2] = {2, 2};
    if (emptiedWall) ListReset(0, WallList);

    DealHand(1);
    EXPECT_EQ(Game.DealSeed, 2024u);
    EXPECT_EQ(Game.HandNumber, hand);
    EXPECT_EQ(WallCodes(), wall);
    for (int s = 0; s < kSeatCount; ++s) EXPECT_EQ(Texts(HandLists[s]), hands[s]);
    EXPECT_EQ(TextView(Game.DealerFourteenth), fourteenth);
    EXPECT_EQ(ListCount(0, DiscardLists[0]), 0);
    EXPECT_EQ(Game.TilesLeft, 69);
    EXPECT_EQ(Game.WallEndIndex, 135);
    EXPECT_EQ(ListGetSelection(0, WallList), 52);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Game.SideMarkerPos[k].X, start[k].X);
      EXPECT_EQ(Game.SideMarkerPos[k].Y, start[k].Y);
    }
    EXPECT_EQ(CountFakeCalls("RedrawCompassFrame") >= 1, true);
  }
}

TEST_F(DealTest, UnseenCountsLessOwnTiles) {
  DealHandWithSeed(5);
  for (int p = 0; p < kSeatCount; ++p) {
    TileList* unseen = UnseenCountLists[p];
    ASSERT_EQ(ListCount(0, unseen), 34);
    int total = 0;
    for (int i = 0; i < 34; ++i) {
      std::u16string_view kind = ListItemText(0, unseen, i);
      int own = 0;
      for (const auto& t : Texts(HandLists[p])) own += t == kind;
      EXPECT_EQ(ListGetData(0, unseen, i), 4 - own);
      total += ListGetData(0, unseen, i);
    }
    EXPECT_EQ(total, 136 - 13);  // the dealer's fourteenth is not subtracted
  }
}

TEST_F(DealTest, TurnClockAndCommandsAfterTheDeal) {
  DealHandWithSeed(1);  // the human is East
  EXPECT_EQ(FakeCallArgs("StartTurnTimer"), std::vector<std::string>{"50"});
  ResetFakes();
  SetSeatWinds(1);
  DealHandWithSeed(1);
  EXPECT_EQ(FakeCallArgs("StartTurnTimer"), std::vector<std::string>{"20000"});
  EXPECT_TRUE(FakeMenuItemEnabled(CmdPause));
  EXPECT_FALSE(FakeMenuItemEnabled(CmdLastPoints));  // not with a computer East
  EXPECT_TRUE(FakeMenuItemEnabled(CmdRestartHand));
  EXPECT_GE(CountFakeCalls("StopTurnTimer"), 1);
  EXPECT_EQ(CountFakeCalls("ClearHandRecord"), 1);
  EXPECT_EQ(FakeCallArgs("SetDiscardCursor"), std::vector<std::string>{"10, 5"});
}

TEST_F(DealTest, AnimatedDealClicksPerGroupAndTapEndsPauses) {
  SetFakeMenuItemChecked(CmdAnimatedDeal, true);
  DealHandWithSeed(3);
  EXPECT_EQ(CountFakeCalls("WaitWithMessages"), 16);  // 12 groups of four, then four single tiles
  EXPECT_EQ(CountFakeCalls("PlayEventSound"), 16);
  EXPECT_EQ(CountFakeCalls("DrawTile"), 14 + 13);  // the human's tiles face up, then his row sorted
  EXPECT_EQ(CountFakeCalls("DrawTileBack"), 39);   // the others as backs
  EXPECT_EQ(Game.TilesLeft, 69);

  // A tap during the deal (CurrentTileAnimation set to 0) ends the
  // remaining pauses and clicks; every tile is still dealt and shown.
  ResetFakes();
  SetFakeMenuItemChecked(CmdAnimatedDeal, true);
  int waits = 0;
  SetFakeCallHook([&](const FakeCall& call) {
    if (call.Function == "WaitWithMessages" && ++waits == 3) Game.CurrentTileAnimation = 0;
  });
  DealHandWithSeed(3);
  EXPECT_EQ(CountFakeCalls("WaitWithMessages"), 3);
  EXPECT_EQ(CountFakeCalls("PlayEventSound"), 3);
  EXPECT_EQ(CountFakeCalls("DrawTile") + CountFakeCalls("DrawTileBack"), 53 + 13);
  EXPECT_EQ(Game.TilesLeft, 69);
}

// The compass turns the seats only when East changed; an East who stays keeps
// his seat and the discs are redrawn where they stand.
TEST_F(DealTest, SeatRotationOnlyWhenEastChanges) {
  struct Case {
    int Repeat;
    int Rotations;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{3, 0}}) {
    ResetFakes();
    SetFakeCompassShown(true);
    Game.RepeatCount = c.Repeat;
    DealHandWithSeed(3);
    EXPECT_EQ(CountFakeCalls("AnimateSeatRotation"), c.Rotations) << "repeat " << c.Repeat;
    EXPECT_EQ(CountFakeCalls("DrawCompassWinds"), 1) << "repeat " << c.Repeat;
  }
}

// After the deal the tiles-left box shows the wall's figure at once, also when
// no bonus tile was replaced (East's first turn draws nothing), and the status
// line's deal text is built for this deal (not only when a game is loaded).
TEST_F(DealTest, TilesLeftFigureAndDealTextAreDrawnAfterTheDeal) {
  int drawnAt = -1, captionDeal = -1;
  SetFakeCallHook([&](const FakeCall& call) {
    if (call.Function == "DrawTilesLeft") drawnAt = Game.TilesLeft;
    if (call.Function == "BuildStatusText" && Game.DealInProgress == 0) captionDeal = Game.DealNumber;
  });
  Game.DealNumber = 3;
  DealHandWithSeed(3);
  EXPECT_GE(CountFakeCalls("DrawTilesLeft"), 1);
  EXPECT_EQ(drawnAt, Game.TilesLeft);
  EXPECT_EQ(captionDeal, 3);
}

// The tiles come face up in the order dealt; once all are dealt, the human's
// row reads in the hand's sorted order, place by place, and the dealer's
// fourteenth tile keeps its place.
TEST_F(DealTest, AnimatedDealEndsWithTheHumansRowSorted) {
  SetFakeMenuItemChecked(CmdAnimatedDeal, true);
  DealHandWithSeed(3);
  std::map<int, std::string> lastAt;  // place: the last tile drawn there
  for (const FakeCall& call : FakeCalls())
    if (call.Function == "DrawTile") {
      const std::string& a = call.Args;  // "\"code\", player, place, placement, animation"
      const size_t c1 = a.find(", "), c2 = a.find(", ", c1 + 2), c3 = a.find(", ", c2 + 2);
      if (a.substr(c1 + 2, c2 - c1 - 2) != "0") continue;
      lastAt[std::stoi(a.substr(c2 + 2, c3 - c2 - 2))] = a.substr(1, c1 - 2);
    }
  std::string row, sorted;
  for (int i = 0; i < ListCount(0, HandLists[0]); ++i) {
    row += lastAt[i];
    sorted += Utf16ToUtf8(ListItemText(0, HandLists[0], i));
  }
  EXPECT_EQ(row, sorted);
}

// The compass at a deal: shown while the wall is dealt when the player wants
// it (hidden again after), and opened to stay when the results of the last
// hand closed it.
TEST_F(DealTest, TheCompassAtADeal) {
  struct Case {
    bool Shown, ClosedByResults, ShowWallOnDeal;
    int Toggles, Shows, HidesLater;
  };
  const Case cases[] = {
      {false, true, false, 1, 0, 0}, {false, true, true, 1, 0, 0}, {false, false, true, 0, 1, 1},
      {false, false, false, 0, 0, 0}, {true, false, false, 0, 0, 0}, {true, true, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ResetFakes();
    SetFakeCompassShown(c.Shown);
    if (c.ClosedByResults) QueueFakeResult("IsCompassClosedByResults", 1);
    Settings.ShowWallOnDeal = c.ShowWallOnDeal ? 1 : 0;
    DealHandWithSeed(5);
    SCOPED_TRACE(testing::Message() << c.Shown << c.ClosedByResults << c.ShowWallOnDeal);
    EXPECT_EQ(CountFakeCalls("ToggleCompassPanel"), c.Toggles);
    EXPECT_EQ(CountFakeCalls("ShowCompassWindow"), c.Shows);
    EXPECT_EQ(CountFakeCalls("HideCompassLater"), c.HidesLater);
  }
}

TEST_F(DealTest, StopRequestEndsTheDealEarly) {
  Game.StopRequested = 1;
  DealHandWithSeed(3);
  for (int s = 0; s < kSeatCount; ++s) EXPECT_EQ(ListCount(0, HandLists[s]), 0);
  EXPECT_EQ(Game.DealInProgress, 0);
}

TEST_F(DealTest, WallEndAndFrontDraws) {
  DealHandWithSeed(11);
  const int figuresAfterDeal = CountFakeCalls("DrawTilesLeft");
  std::u16string last(WallTileAt(135)), before(WallTileAt(134));
  char16_t tile[kTileCodeCap];
  EXPECT_EQ(TextView(TakeWallEndTile(tile, kTileCodeCap)), last);
  EXPECT_EQ(TextView(TakeWallEndTile(tile, kTileCodeCap)), before);
  EXPECT_EQ(Game.WallEndIndex, 133);
  EXPECT_EQ(Game.TilesLeft, 67);
  EXPECT_EQ(CountFakeCalls("StepSideMarkersOnReplacement"), 2);
  EXPECT_EQ(CountFakeCalls("DrawTilesLeft") - figuresAfterDeal, 2);

  AdvanceFrontPointer();  // end of East's first turn
  EXPECT_EQ(TextView(TakeWallFrontTile(tile, kTileCodeCap)), WallTileAt(53));
  EXPECT_EQ(Game.TilesLeft, 66);

  Game.TilesLeft = 1;
  EXPECT_EQ(TextView(TakeWallEndTile(tile, kTileCodeCap)), WallTileAt(133));
  EXPECT_EQ(Game.TilesLeft, 0);
  EXPECT_EQ(TextView(TakeWallEndTile(tile, kTileCodeCap)), u"");
  EXPECT_EQ(Game.TilesLeft, -1);
  EXPECT_EQ(Game.WallEndIndex, 132);

  // A damaged wall end index yields nothing instead of reading outside.
  Game.TilesLeft = 5;
  Game.WallEndIndex = 400;
  EXPECT_EQ(TextView(TakeWallEndTile(tile, kTileCodeCap)), u"");
  EXPECT_EQ(Game.TilesLeft, 5);
}

TEST_F(DealTest, WallBreakMarkers) {
  struct Case {
    int tileCount;
    uint32_t k, v;
    MarkerPoint m1, m2, m3;
    int state, state3;
  };
  const Case cases[] = {
      // K mod 4 = 0: right edge, marker 3 turns onto the top edge.
      {144, 0, 0, {167, 57}, {167, 49}, {118, 29}, 1, 2},
      // K mod 4 = 1: top edge.
      {144, 5, 3, {62, 29}, {54, 29}, {11, 57}, 2, 3},
      // K mod 4 = 2: left edge, no turn.
      {144, 2, 10, {11, 81}, {11, 89}, {11, 145}, 3, 3},
      // K mod 4 = 3, small panel: bottom edge turning onto the right edge.
      {136, 3, 0, {134, 178}, {142, 178}, {159, 129}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    Game.TileCount = static_cast<uint16_t>(c.tileCount);
    Game.WallBreakK = c.k;
    Game.WallBreakV = c.v;
    PlaceWallBreakMarkers();
    const MarkerPoint want[3] = {c.m1, c.m2, c.m3};
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(Game.SideMarkerPos[m].X, want[m].X) << "marker " << m + 1;
      EXPECT_EQ(Game.SideMarkerPos[m].Y, want[m].Y) << "marker " << m + 1;
      EXPECT_EQ(Game.SideMarkerStartPos[m].X, want[m].X);
    }
    EXPECT_EQ(Game.SideMarkerState[0], c.state);
    EXPECT_EQ(Game.SideMarkerState[1], c.state);
    EXPECT_EQ(Game.SideMarkerState[2], c.state3);
  }
}

TEST_F(DealTest, SeatDrawGivesOneEastAndWindsInSeatOrder) {
  Game.AutoPlay = 1;
  std::map<int, int> eastSeen;
  for (uint32_t ms = 0; ms < 40; ++ms) {
    LocalTime base{2026, 12, 5, 18, 10, 30, 12, 0};
    UseVirtualClock(1000, base);
    AdvanceVirtualClock(ms * 37);
    DrawSeats();
    int east = -1;
    for (int p = 0; p < kSeatCount; ++p) {
      if (TextView(PlayerRecords[p].SeatWind) == u"East") {
        EXPECT_EQ(east, -1);
        east = p;
      }
    }
    ASSERT_GE(east, 0);
    EXPECT_EQ(Game.CurrentSeat, east);
    for (int k = 0; k < kSeatCount; ++k) {
      EXPECT_EQ(TextView(PlayerRecords[(east + k) % kSeatCount].SeatWind), SeatWindKeys[k]);
    }
    EXPECT_EQ(TextView(Game.RoundWindName), u"East");
    ++eastSeen[east];
  }
  EXPECT_GT(eastSeen.size(), 1u);
  // In auto-play only the self-closing announcement is shown.
  for (const std::string& args : FakeCallArgs("ShowMessageBox")) EXPECT_EQ(args.substr(args.size() - 1), "1");
}

TEST_F(DealTest, HumanSeatDrawTakesThePickedWind) {
  // The box seats player 0 with the picked wind and the others after it.
  SetFakeMessageBoxHook([](std::u16string_view, std::u16string_view, int mode) {
    if (mode == MessageBoxSeatDraw) {
      for (int p = 0; p < kSeatCount; ++p) TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[(2 + p) % 4]);
    }
    return 0;
  });
  DrawSeats();
  EXPECT_EQ(TextView(PlayerRecords[0].SeatWind), u"West");
  EXPECT_EQ(FindEastSeat(), 2);
  EXPECT_EQ(Game.CurrentSeat, 2);
  std::vector<std::string> boxes = FakeCallArgs("ShowMessageBox");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].substr(boxes[0].size() - 2), "-1");
  EXPECT_EQ(boxes[1].substr(boxes[1].size() - 1), "0");
  EXPECT_NE(boxes[1].find("Zanquil Mah Jong"), std::string::npos);
}

TEST_F(DealTest, NewHandResetEmptiesListsAndFields) {
  DealHandWithSeed(8);
  PlayerRecords[1].Penalty = 100;
  PlayerRecords[2].LiableSeat = 3;
  Game.WinnerSeat = 2;
  ListAdd(0, AllDiscardsList, u"C3");
  ResetHandState();
  for (int p = 0; p < kSeatCount; ++p) {
    EXPECT_EQ(ListCount(0, HandLists[p]), 0);
    EXPECT_EQ(ListCount(0, UnseenCountLists[p]), 0);
    EXPECT_EQ(PlayerRecords[p].Penalty, 0);
    EXPECT_EQ(PlayerRecords[p].LiableSeat, -1);
  }
  EXPECT_EQ(ListCount(0, AllDiscardsList), 0);
  EXPECT_EQ(ListCount(0, WallList), 0);
  EXPECT_EQ(Game.WinnerSeat, -1);
  EXPECT_EQ(Game.DiscarderSeat, -1);
  EXPECT_EQ(HandTest.ThirteenOrphansWaiter, -1);
}

}  // namespace

// A drawn tile of the human's left from the hand before (a new game started
// on his turn, a restarted hand) is not his in the new deal: kept, it could
// be discarded as a second copy of a dealt tile.
TEST_F(DealTest, ANewDealForgetsTheHumansDrawnTile) {
  for (int restart : {0, 1}) {
    SCOPED_TRACE(restart);
    DealHandWithSeed(31);
    TextCopy(Game.HumanDrawnTile, u"LW");
    DealHand(restart);
    EXPECT_EQ(Game.HumanDrawnTile[0], 0);
  }
}
