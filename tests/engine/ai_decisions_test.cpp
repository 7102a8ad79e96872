// Claim wishes and the threat and defence tests.
#include "engine/ai_decisions.h"

#include "tests/engine/turns_fixture.h"

namespace {

class DecisionsTest : public TurnsTest {};

// A skill-2 seat weighs its lead: with everyone paying it defends against a
// declared opponent only up to a lead of 500; paying the winner only, from
// a lead of 800.
TEST_F(DecisionsTest, SkillTwoWeighsItsLead) {
  struct Case {
    int PayToWinnerOnly, Lead, Expected;
  };
  const Case cases[] = {{0, 400, 1}, {0, 500, 1}, {0, 600, 0}, {1, 600, 0}, {1, 800, 1}, {1, 0, 0}};
  for (const Case& c : cases) {
    // Running the fixture's set-up again for each row keeps one row's score and declaration out of
    // the next.
    SetUp();
    Settings.Rules.PayToWinnerOnly = c.PayToWinnerOnly;
    PlayerRecords[2].Skill = 2;
    // Lead is an offset from 2000: the row with 600 scores 2600 and stops defending when everyone
    // pays, while 500 still defends.
    PlayerRecords[2].Score = 2000 + c.Lead;
    PlayerRecords[1].DeclaredReady = 1;
    EXPECT_EQ(ShouldDefend(2), c.Expected) << c.PayToWinnerOnly << " lead " << c.Lead;
  }
  SetUp();
  PlayerRecords[3].Skill = 3;
  EXPECT_EQ(ShouldDefend(3), 0);
  PlayerRecords[1].DeclaredReady = 1;
  EXPECT_EQ(ShouldDefend(3), 1);
}

// Thirteen tiles in each hand keep a short hand from counting as a threat, so 20 tiles left is
// enough by itself. Seat 3's four-tile hand then tips the answer at 34 tiles left, but not at 35.
TEST_F(DecisionsTest, LateWallOrAThreat) {
  for (int seat = 0; seat < 4; ++seat) SetHand(seat, u"B2B3C5C8D1D4D7LGLRWEWSWWWZ");
  EXPECT_EQ(IsLateOrThreatened(1), 0);
  Game.TilesLeft = 20;
  EXPECT_EQ(IsLateOrThreatened(1), 1);
  Game.TilesLeft = 34;
  SetHand(3, u"B1B1B1B2");
  EXPECT_EQ(IsLateOrThreatened(1), 1);
  Game.TilesLeft = 35;
  EXPECT_EQ(IsLateOrThreatened(1), 0);
}

class ChowWishTest : public DecisionsTest {
 protected:
  void SetUp() override {
    DecisionsTest::SetUp();
    PlayerRecords[3].Skill = 3;
    PlayerRecords[3].Threshold = 40;
    for (int seat = 0; seat < 4; ++seat) SetHand(seat, u"B2B3C5C8D1D4D7LGLRWEWSWWWZ");
    // The values are written directly, without a valuation, so B2 and B3 stay free partners; a 15
    // would mark them as part of a chow.
    for (int i = 0; i < 13; ++i) ListSetData(0, HandLists[3], i, 5);
  }
  // 0 and 1 are the hand positions of B2 and B3, which complete a chow with B4.
  int Wish() { return WantsChowClaim(3, MakeTile(u"B4"), 0, 1); }
};

// The threshold is inclusive: with 40 set, 41 tiles left refuses and 40 accepts.
TEST_F(ChowWishTest, ThresholdDecidesWhenChowsStart) {
  Game.TilesLeft = 41;
  EXPECT_EQ(Wish(), 0);
  Game.TilesLeft = 40;
  EXPECT_EQ(Wish(), 1);
}

// With 30 tiles left the threshold of 40 is already met, so only the chow limit can change the
// answer.
TEST_F(ChowWishTest, MaxChowsStopsFurtherChows) {
  Game.TilesLeft = 30;
  Settings.Rules.MaxChows = 2;
  PlayerRecords[3].ChowsClaimed = 2;
  EXPECT_EQ(Wish(), 0);
  PlayerRecords[3].ChowsClaimed = 1;
  EXPECT_EQ(Wish(), 1);
}

TEST_F(ChowWishTest, AReadySeatClaimsOnlyAtSkillThree) {
  Game.TilesLeft = 30;
  PlayerRecords[3].Ready = 1;
  PlayerRecords[3].Skill = 2;
  EXPECT_EQ(Wish(), 0);
  PlayerRecords[3].Skill = 3;
  // The hand holds a single LG, so this asks only for the wish; whether the pung can be formed is
  // not checked here.
  EXPECT_EQ(WantsPungClaim(3, MakeTile(u"LG")), 1);
  PlayerRecords[3].Skill = 1;
  EXPECT_EQ(WantsPungClaim(3, MakeTile(u"LG")), 0);
}

// One-suit targets chow only in their suit and only with free partners.
TEST_F(DecisionsTest, OneSuitTargetChowsInItsSuit) {
  PlayerRecords[3].Skill = 3;
  PlayerRecords[3].TargetHand = 7;
  SetHand(3, u"B2B3B5B6B7B8B9C1LG");
  EXPECT_EQ(WantsChowClaim(3, MakeTile(u"B4"), 0, 1), 1);
  EXPECT_EQ(WantsChowClaim(3, MakeTile(u"C2"), 0, 1), 0);  // another suit
  ListSetData(0, HandLists[3], 1, 15);                      // B3 is in a chow
  EXPECT_EQ(WantsChowClaim(3, MakeTile(u"B4"), 0, 1), 0);
}

// An accepted pung also clears TargetHand, so the loop must set it again each time. A refused one,
// C5, leaves the target alone.
TEST_F(DecisionsTest, ChowTargetGivesUpForAValuedPung) {
  PlayerRecords[1].Skill = 2;
  for (int target : {1, 5, 16}) {
    PlayerRecords[1].TargetHand = target;
    EXPECT_EQ(WantsPungClaim(1, MakeTile(u"LR")), 1) << target;
    EXPECT_EQ(PlayerRecords[1].TargetHand, 0) << target;
  }
  PlayerRecords[1].TargetHand = 1;
  EXPECT_EQ(WantsPungClaim(1, MakeTile(u"C5")), 0);
  EXPECT_EQ(PlayerRecords[1].TargetHand, 1);
}

TEST_F(DecisionsTest, VisibleCopiesLeaveOutTheAsker) {
  AddOpen(1, u"C3C3C3", 41);
  AddOpen(2, u"C3", 99);
  AddDiscards(0, u"C3");
  // Seat 1's own three copies are left out: one exposed by seat 2 plus one discard make 2. Seat 3
  // gets 3 + 1 + 1 = 5, as the sum is not capped at four.
  EXPECT_EQ(CountVisibleCopies(1, MakeTile(u"C3")), 2);
  EXPECT_EQ(CountVisibleCopies(3, MakeTile(u"C3")), 5);
}

TEST_F(DecisionsTest, TheHumanDecidesForHimself) {
  Game.AutoPlay = 0;
  // No hand is dealt and the partners are -1, so the yes does not depend on tiles.
  EXPECT_EQ(WantsChowClaim(0, MakeTile(u"B4"), -1, -1), 1);
  EXPECT_EQ(WantsPungClaim(0, MakeTile(u"B4")), 1);
  EXPECT_EQ(WantsKong(0, MakeTile(u"B4")), 1);
  EXPECT_EQ(CanUseInChow(0, MakeTile(u"B4"), 1), 0);
}

}  // namespace
