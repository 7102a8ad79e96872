// The discard choice: ranking keys and their order, the ready keep, and the
// target picks.
#include "engine/ai_discard.h"

#include "engine/ai_state.h"
#include "engine/ai_valuation.h"
#include "platform/random.h"
#include "tests/engine/turns_fixture.h"

namespace {

class DiscardTest : public TurnsTest {};

TEST_F(DiscardTest, RankingKeysOfValues) {
  struct Case {
    int32_t Value;
    const char16_t* Key;
  };
  const Case cases[] = {{-1, u"*01"}, {-5, u"*05"}, {-42, u"*42"}, {-150, u"*99"},
                        {0, u"000"},  {7, u"007"},  {45, u"045"},  {123, u"123"}};
  for (const Case& c : cases) {
    char16_t key[4];
    RankingKey(c.Value, key);
    EXPECT_EQ(Str(TextView(key)), Str(c.Key)) << c.Value;
  }
}

TEST_F(DiscardTest, ForcedEntriesGoFirstAndTheNewestLeads) {
  RankingReset();
  RankingAdd(u"123", 0);
  RankingAdd(u"*05", 1);
  RankingAdd(u"000", 2);
  RankingAdd(u"*01", 3);
  RankingInsertFirst(u"----", 4);
  RankingInsertFirst(u"---", 5);
  const char16_t* order[] = {u"---", u"----", u"*01", u"*05", u"000", u"123"};
  const int values[] = {5, 4, 3, 1, 2, 0};
  ASSERT_EQ(ListCount(0, DiscardRankList), 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Str(ListItemText(0, DiscardRankList, k)), Str(order[k])) << k;
    EXPECT_EQ(ListGetData(0, DiscardRankList, k), values[k]) << k;
  }
}

// A ready skill-0 seat keeps its wait: it throws the drawn tile even when
// another tile ranks lower.
TEST_F(DiscardTest, ReadySkillZeroThrowsTheDrawnTile) {
  for (int ready = 0; ready <= 1; ++ready) {
    SetUp();
    PlayerRecords[1].Skill = 0;
    PlayerRecords[1].Ready = ready;
    SetHand(1, u"B1B2B3B5B6B7C2C3C4D7D8D9LG");
    Tile2 thrown = ComputerDiscard(1, MakeTile(u"LG"), false);
    if (ready) EXPECT_EQ(Str(thrown.Text()), "LG");
    else EXPECT_NE(Str(thrown.Text()), "LG");
    EXPECT_EQ(ListCount(0, HandLists[1]), 13);
    EXPECT_EQ(ListCount(0, DiscardLists[1]), 1);
    EXPECT_EQ(Str(TextView(Game.PendingDiscard)), Str(thrown.Text()));
  }
}

// A seat that declared Ready under the optional declarations throws every
// drawn tile: its ranking holds the drawn tile alone, so even a tile that
// would promote its exposed pung goes (a declared seat makes no kongs).
TEST_F(DiscardTest, DeclaredReadyThrowsEveryDrawnTile) {
  Settings.Rules.ReadyHand = 2;
  PlayerRecords[1].Ready = 1;
  PlayerRecords[1].DeclaredReady = 1;
  SetHand(1, u"B1B2B3C7C8D4D5D6WEWE");
  AddOpen(1, u"C5C5C5", 41);
  EXPECT_EQ(Str(ComputerDiscard(1, MakeTile(u"LR"), false).Text()), "LR");
  EXPECT_EQ(Str(ComputerDiscard(1, MakeTile(u"C5"), false).Text()), "C5");
  EXPECT_EQ(ListCount(0, HandLists[1]), 10);
}

TEST_F(DiscardTest, TheHumanSeatWithoutAutoPlayOnlyCountsTheDrawnTile) {
  Game.AutoPlay = 0;
  SetHand(0, u"B1B2B3B5B6B7C2C3C4D7D8D9LG");
  Tile2 thrown = ComputerDiscard(0, MakeTile(u"C9"), false);
  EXPECT_TRUE(thrown.Empty());
  EXPECT_EQ(ListCount(0, HandLists[0]), 13);
  EXPECT_EQ(UnseenCopies(0, MakeTile(u"C9")), 3);
}

// Seven pairs: a single whose other copies are all seen goes first, even
// when a live single ranks lower.
TEST_F(DiscardTest, SevenPairsThrowsTheDeadSingle) {
  PlayerRecords[2].Skill = 2;
  PlayerRecords[2].TargetHand = 15;
  SetHand(2, u"B1B1C2C2D3D3LGLGWEWEB9B9C7WW");
  SetUnseen(2, u"WW", 0);
  SetUnseen(2, u"C7", 2);
  Tile2 hint = ComputerDiscard(2, Tile2{}, true);
  EXPECT_EQ(Str(hint.Text()), "WW");
  EXPECT_EQ(ListCount(0, HandLists[2]), 14);  // the hint moves nothing
}

TEST_F(DiscardTest, HonoursTargetNeverPicksAnHonour) {
  PlayerRecords[3].Skill = 3;
  PlayerRecords[3].TargetHand = 10;
  SetHand(3, u"LGLGLGLRLRWEWEWSB5C7D3D6WW");
  SetUnseen(3, u"WS", 0);
  Tile2 hint = ComputerDiscard(3, Tile2{}, true);
  EXPECT_FALSE(IsHonourTile(hint));
}

TEST_F(DiscardTest, TerminalsAndHonoursTargetPicksOnlySimples) {
  PlayerRecords[3].Skill = 3;
  PlayerRecords[3].TargetHand = 4;
  SetHand(3, u"B1B9C1C9D1D9LGLGLRWEWEB5C5");
  SetUnseen(3, u"B1", 0);
  SetUnseen(3, u"D9", 0);
  Tile2 hint = ComputerDiscard(3, Tile2{}, true);
  EXPECT_TRUE(IsSimpleTile(hint)) << Str(hint.Text());
}

// Scatter 0 draws nothing from the generator; a scatter value draws.
TEST_F(DiscardTest, ScatterZeroDrawsNothing) {
  SeedRandom(77);
  const uint32_t before = RandomState();
  PlayerRecords[1].Scatter = 0;
  EXPECT_FALSE(ScatterSkips(1, 2));
  EXPECT_EQ(RandomState(), before);
  SetHand(1, u"B1B2B3B5B6B7C2C3C4D7D8D9LG");
  ComputerDiscard(1, MakeTile(u"C9"), false);
  EXPECT_EQ(RandomState(), before);
  PlayerRecords[1].Scatter = 5;
  ScatterSkips(1, 2);
  EXPECT_NE(RandomState(), before);
}

}  // namespace
