// Flowers and seasons: set aside at the deal and when drawn, replaced from
// the wall end again and again, the last wall tile, and the bonus fan.
#include "engine/bonus_tiles.h"

#include "engine/scoring.h"
#include "tests/engine/rules_fixture.h"

namespace {

class BonusTilesTest : public RulesTableTest {
 protected:
  void SetUp() override {
    RulesTableTest::SetUp();
    Rules().UseExtendedTiles = 1;
  }
};

TEST_F(BonusTilesTest, DrawnBonusTileIsReplacedUntilTheReplacementIsNone) {
  SetWallEnd(u"Y3B5C7", 20);
  TileCode drawn = {u'X', u'1', 0};
  SetAsideDrawnBonusTile(2, drawn);
  EXPECT_EQ(Utf16ToUtf8(TextView(drawn)), "B5");
  EXPECT_EQ(Text(BonusTileLists[2]), "X1Y3");
  EXPECT_EQ(Game.BonusTileCounts[2], 2);
  EXPECT_EQ(Game.TilesLeft, 18);
  EXPECT_EQ(Game.WallEndIndex, 0);
  EXPECT_EQ(Game.DrewReplacementTile, 1);
  EXPECT_EQ(CountFakeCalls("PlayEventSound"), 2);  // one FlowerSeason sound per tile
  EXPECT_EQ(Text(HandLists[2]), "");               // the replacement is the caller's drawn tile
  EXPECT_EQ(PlayerRecords[2].BonusFan, 0);         // no fan outside fan-count scoring
}

TEST_F(BonusTilesTest, BonusTileAsLastWallTileEndsWithoutATile) {
  SetWallEnd(u"B5", 0);
  TileCode drawn = {u'Y', u'2', 0};
  SetAsideDrawnBonusTile(1, drawn);
  EXPECT_EQ(drawn[0], 0);
  EXPECT_EQ(Text(BonusTileLists[1]), "Y2");
  EXPECT_EQ(Game.TilesLeft, -1);
}

TEST_F(BonusTilesTest, NothingWithoutTheExtendedSetOrForAnOrdinaryTile) {
  SetWallEnd(u"B5", 10);
  TileCode drawn = {u'C', u'4', 0};
  SetAsideDrawnBonusTile(1, drawn);
  EXPECT_EQ(Utf16ToUtf8(TextView(drawn)), "C4");
  Rules().UseExtendedTiles = 0;
  TileCode bonus = {u'X', u'2', 0};
  SetAsideDrawnBonusTile(1, bonus);
  SetHand(1, u"B1X3");
  SetAsideHandBonusTiles(1);
  EXPECT_EQ(Utf16ToUtf8(TextView(bonus)), "X2");
  EXPECT_EQ(Text(HandLists[1]), "B1X3");
  EXPECT_EQ(Game.TilesLeft, 10);
  SetAsideDrawnBonusTile(1, nullptr);  // no buffer: nothing
}

TEST_F(BonusTilesTest, DealtBonusTilesLeaveTheHandAndAReplacementBonusGoesToo) {
  SetWallEnd(u"X2C9B3", 30);
  SetHand(3, u"B1B2Y1X4D5");
  SetAsideDealtBonusTiles(3);
  // X4 first (sorted before Y1), replaced by X2, then X2 by C9, then Y1 by B3.
  EXPECT_EQ(Text(HandLists[3]), "B1B2B3C9D5");
  EXPECT_EQ(Text(BonusTileLists[3]), "X4X2Y1");
  EXPECT_EQ(Game.BonusTileCounts[3], 3);
  EXPECT_EQ(Game.TilesLeft, 27);
  EXPECT_EQ(Unseen(3, u"C9"), 3);  // each replacement counts as seen
  EXPECT_EQ(Unseen(3, u"B3"), 3);
  EXPECT_EQ(Unseen(2, u"C9"), 4);
}

TEST_F(BonusTilesTest, DealtBonusTilesStopWhenTheWallRunsOut) {
  SetWallEnd(u"B3", 0);
  SetHand(1, u"B1X1Y4");
  SetAsideDealtBonusTiles(1);
  EXPECT_EQ(Text(HandLists[1]), "B1Y4");
  EXPECT_EQ(Text(BonusTileLists[1]), "X1");
}

TEST_F(BonusTilesTest, BonusFanUnderFanCountScoringWithAMinimum) {
  Rules().PayToWinnerOnly = 2;
  Rules().MinPoints = 3;
  // Player 2 is West, seat number 3.
  struct Case {
    const char16_t* Aside;
    const char16_t* Tile;
    int Fan;
  } cases[] = {
      {u"", u"X3", 1}, {u"", u"Y3", 1}, {u"", u"X1", 0}, {u"X1X2X4", u"X3", 2},
      {u"X1X2Y4", u"X3", 1}, {u"X1X2X3", u"X4", 1}, {u"Y1Y2Y4", u"X1", 0},
  };
  for (const Case& c : cases) {
    SetTiles(BonusTileLists[2], c.Aside);
    EXPECT_EQ(BonusFanOf(2, c.Tile), c.Fan) << Utf16ToUtf8(c.Aside) << " + " << Utf16ToUtf8(c.Tile);
  }
  SetTiles(BonusTileLists[2], u"");
  Rules().MinPoints = 0;
  EXPECT_EQ(BonusFanOf(2, u"X3"), 0);
  Rules().MinPoints = 3;
  Rules().PayToWinnerOnly = 0;
  EXPECT_EQ(BonusFanOf(2, u"X3"), 0);
  EXPECT_EQ(BonusFanOf(7, u"X3"), 0);
}

TEST_F(BonusTilesTest, SetAsideCountsTheFan) {
  Rules().PayToWinnerOnly = 2;
  Rules().MinPoints = 1;
  SetWallEnd(u"B5", 10);
  TileCode drawn = {u'Y', u'1', 0};
  SetAsideDrawnBonusTile(0, drawn);  // East's own season
  EXPECT_EQ(PlayerRecords[0].BonusFan, 1);
}

TEST_F(BonusTilesTest, NoteTileSeenStopsAtZero) {
  ListSetData(0, UnseenCountLists[1], ListFind(0, UnseenCountLists[1], u"B2", 1), 1);
  NoteTileSeen(1, u"B2");
  NoteTileSeen(1, u"B2");
  NoteTileSeen(1, u"X1");  // bonus tiles have no count
  NoteTileSeen(9, u"B2");
  EXPECT_EQ(Unseen(1, u"B2"), 0);
}

}  // namespace
