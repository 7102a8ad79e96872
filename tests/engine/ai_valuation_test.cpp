// The keep values of the hand valuation.
#include "engine/ai_valuation.h"

#include "tests/engine/turns_fixture.h"

namespace {

class ValuationTest : public TurnsTest {};

TEST_F(ValuationTest, GroupsByUnseenCopies) {
  PlayerRecords[1].Skill = 1;
  SetHand(1, u"B2B2B8B8C5C5C5D7D7D7D7LGLG");
  SetUnseen(1, u"B2", 2);
  SetUnseen(1, u"B8", 0);
  SetUnseen(1, u"C5", 1);
  SetUnseen(1, u"LG", 2);
  ValueHandTiles(1);
  const int32_t expected[13] = {25, 25, 23, 23, 45, 45, 45, 55, 55, 55, 55, 26, 26};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(HandValue(1, i), expected[i]) << i;
  SetUnseen(1, u"C5", 0);
  ValueHandTiles(1);
  EXPECT_EQ(HandValue(1, 4), 42);
}

TEST_F(ValuationTest, ADeadValuedPairClearsTheOtherDeadPairs) {
  PlayerRecords[1].Skill = 0;
  Settings.Rules.AllowChows = 0;
  SetHand(1, u"B8B8LRLR");
  SetUnseen(1, u"B8", 0);
  SetUnseen(1, u"LR", 0);
  ValueHandTiles(1);
  EXPECT_EQ(HandValue(1, 0), 0);
  EXPECT_EQ(HandValue(1, 1), 0);
  EXPECT_EQ(HandValue(1, 2), 24);
  EXPECT_EQ(HandValue(1, 3), 24);
}

// For a West seat the white dragon counts as its own wind.
TEST_F(ValuationTest, WhiteDragonIsTheWestSeatsOwnWind) {
  Settings.Rules.AllowChows = 0;
  for (int seat : {1, 2}) {
    PlayerRecords[seat].Skill = 0;
    SetHand(seat, u"LW");
    SetUnseen(seat, u"LW", 3);
    ValueHandTiles(seat);
  }
  EXPECT_EQ(HandValue(2, 0), 7);  // own wind: unseen + 4
  EXPECT_EQ(HandValue(1, 0), 6);  // any other honour: unseen + 3
}

TEST_F(ValuationTest, ChowsAndPartials) {
  PlayerRecords[3].Skill = 3;
  SetHand(3, u"B3B4B5C4C5D2D4WZ");
  ValueHandTiles(3);
  // B3-B4-B5 complete, C4-C5 open partial, D2-D4 closed partial.
  const int32_t expected[8] = {15, 15, 15, 10, 10, 9, 9};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(HandValue(3, i), expected[i]) << i;
  EXPECT_GE(HandTest.PlannedChowCount[3], 1);
}

TEST_F(ValuationTest, SkillZeroStopsAfterSinglesWhenChowsAreOut) {
  PlayerRecords[1].Skill = 0;
  PlayerRecords[1].TargetHand = 2;  // pung hand: no chow passes
  SetHand(1, u"B3B4B5");
  ValueHandTiles(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HandValue(1, i), 4) << i;
  PlayerRecords[1].TargetHand = 0;
  ValueHandTiles(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HandValue(1, i), 15) << i;
}

// Defence of skills 1 and 2: a tile just discarded by another seat becomes
// -1 - age; the first dead honour ends the pass.
TEST_F(ValuationTest, DefenceMarksRecentDiscards) {
  PlayerRecords[2].Skill = 2;
  SetHand(2, u"B1B7C9D5WE");
  SetUnseen(2, u"B1", 1);
  SetUnseen(2, u"C9", 1);
  SetUnseen(2, u"D5", 1);
  AddDiscards(3, u"D5B2B3");  // D5 is three discards old
  AddDiscards(1, u"B1");      // B1 is the newest of seat 1
  ValueHandTiles(2);
  EXPECT_EQ(HandValue(2, 0), -1);  // B1
  EXPECT_EQ(HandValue(2, 1), 4);   // B7: above the pass's threshold
  EXPECT_EQ(HandValue(2, 3), -3);  // D5
}

// A chow hand keeps its chows and partial chows with the chow-hand values.
TEST_F(ValuationTest, ChowHandValues) {
  PlayerRecords[1].Skill = 2;
  PlayerRecords[1].TargetHand = 1;
  SetHand(1, u"B2B3C4C5C6WZ");
  ValueHandTiles(1);
  EXPECT_EQ(HandValue(1, 0), 27);  // B2-B3, open partial
  EXPECT_EQ(HandValue(1, 1), 27);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(HandValue(1, i), 28) << i;  // C4-C5-C6
}

}  // namespace
