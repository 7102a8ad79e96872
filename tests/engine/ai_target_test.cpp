// The target hand and the chow-claim threshold of each skill.
#include "engine/ai_target.h"

#include "engine/ai_valuation.h"
#include "tests/engine/turns_fixture.h"

namespace {

// A hand that fits no target: no pairs, no chow shapes, four honours.
constexpr std::u16string_view kJunkHand = u"B1B4B7C2C5C8D3D6D9LGLRWEWS";

class TargetTest : public TurnsTest {
 protected:
  // Values the hand before choosing the target, as the other tests here do. The junk hand fits no
  // target, which leaves skill, seat and rules to decide the threshold.
  int ThresholdFor(int seat, int skill) {
    PlayerRecords[seat].Skill = skill;
    SetHand(seat, kJunkHand);
    ValueHandTiles(seat);
    ChooseTargetHand(seat);
    return static_cast<uint16_t>(PlayerRecords[seat].Threshold);
  }
};

TEST_F(TargetTest, ThresholdsBySkillAndRules) {
  struct Case {
    const char* Name;
    int PayToWinnerOnly, DealerBonus, EastWins, ChowAll, ChowOnMahjongOnly, Fan;
    // A higher threshold lets chow claims start with more tiles left in the wall: 100 opens them
    // far earlier than 40.
    int Expected[2][4];  // [East seat?][skill]
  };
  // Skill 0 gets 100 in every row. A dealer bonus alone raises only East at skills 1 and 2, but
  // once East has a win behind it every seat and skill goes to 100.
  const Case cases[] = {
      {"defaults", 0, 0, 0, 1, 1, 0, {{100, 40, 40, 40}, {100, 40, 40, 40}}},
      {"pay to winner only", 1, 0, 0, 1, 1, 0, {{100, 25, 30, 40}, {100, 100, 100, 40}}},
      {"dealer bonus", 0, 1, 0, 1, 1, 0, {{100, 40, 40, 40}, {100, 100, 100, 40}}},
      {"dealer streak", 0, 1, 1, 1, 1, 0, {{100, 100, 100, 100}, {100, 100, 100, 100}}},
      {"open chows", 0, 0, 0, 1, 0, 0, {{100, 55, 55, 55}, {100, 55, 55, 55}}},
      {"fan-count scoring", 2, 0, 0, 1, 1, 1, {{100, 100, 100, 100}, {100, 100, 100, 100}}},
  };
  for (const Case& c : cases) {
    for (int east = 0; east <= 1; ++east) {
      for (int skill = 0; skill < 4; ++skill) {
        SetUp();
        Settings.Rules.PayToWinnerOnly = c.PayToWinnerOnly;
        Settings.Rules.DealerBonus = c.DealerBonus;
        Settings.Rules.AllowChowAll = c.ChowAll;
        Settings.Rules.AllowChowOnMahjongOnly = c.ChowOnMahjongOnly;
        Game.EastWinCount = c.EastWins;
        Game.FanCountScoring = c.Fan;
        // Seat 0 is East in this fixture and seat 1 is South.
        const int seat = east ? 0 : 1;
        EXPECT_EQ(ThresholdFor(seat, skill), c.Expected[east][skill])
            << c.Name << (east ? " East" : " South") << " skill " << skill;
      }
    }
  }
}

TEST_F(TargetTest, DealerStreakGivesNoTarget) {
  Settings.Rules.DealerBonus = 1;
  Game.EastWinCount = 1;
  PlayerRecords[2].Skill = 3;
  // Eleven bamboo tiles exceed the nine that skill 3 needs for code 7, so the missing target comes
  // from the dealer streak and not from a weak hand.
  SetHand(2, u"B1B1B2B3B4B5B6B7B8B9B9C1C1");
  ValueHandTiles(2);
  ChooseTargetHand(2);
  EXPECT_EQ(PlayerRecords[2].TargetHand, 0);
  EXPECT_EQ(PlayerRecords[2].Threshold, 100);
}

TEST_F(TargetTest, SkillOneEastGetsNoTarget) {
  PlayerRecords[0].Skill = 1;
  // Twelve bamboo tiles would satisfy even the eleven asked of a skill-2 East, so the hand is not
  // what prevents a target.
  SetHand(0, u"B1B1B2B3B4B5B6B7B8B9B9B9C1");
  ValueHandTiles(0);
  ChooseTargetHand(0);
  EXPECT_EQ(PlayerRecords[0].TargetHand, 0);
}

// One-suit tiles needed for code 7: skill-2 East 11, other skill 2 10,
// skill 3 9 (two fewer with open chows).
TEST_F(TargetTest, OneSuitNeedsTheSkillsMargin) {
  struct Case {
    int Seat, Skill, SuitTiles;
    bool OpenChows, Expect7;
  };
  const Case cases[] = {
      {1, 2, 10, false, true}, {1, 2, 9, false, false}, {0, 2, 11, false, true}, {0, 2, 10, false, false},
      {2, 3, 9, false, true},  {2, 3, 8, false, false}, {1, 2, 8, true, true},   {1, 2, 7, true, false},
  };
  const std::u16string_view bamboo = u"B1B1B2B3B4B5B6B7B8B9B9";
  const std::u16string_view others = u"C2C5D8C9D4D1";
  for (const Case& c : cases) {
    SetUp();
    if (c.OpenChows) Settings.Rules.AllowChowOnMahjongOnly = 0;
    PlayerRecords[c.Seat].Skill = c.Skill;
    // Each tile takes two characters, hence the doubling. SuitTiles 9 takes B1 B1 B2 to B8 and
    // fills up with C2 C5 D8 C9. The count must stay between 7 and 11, or the two strings cannot
    // supply thirteen tiles.
    std::u16string hand(bamboo.substr(0, 2 * static_cast<size_t>(c.SuitTiles)));
    hand += others.substr(0, 2 * static_cast<size_t>(13 - c.SuitTiles));
    SetHand(c.Seat, hand);
    ValueHandTiles(c.Seat);
    ChooseTargetHand(c.Seat);
    // Rows that expect false only rule out code 7; some other target would still pass.
    EXPECT_EQ(PlayerRecords[c.Seat].TargetHand == 7, c.Expect7)
        << "seat " << c.Seat << " skill " << c.Skill << " tiles " << c.SuitTiles << " open " << c.OpenChows;
  }
}

TEST_F(TargetTest, PairOnMahjongLowersTheDragonsTarget) {
  for (int pairRule = 0; pairRule <= 1; ++pairRule) {
    SetUp();
    Settings.Rules.AllowPairOnMahjong = pairRule;
    PlayerRecords[2].Skill = 3;
    // Two dragon pungs with no third dragon pair: enough for target 13 only when the pair rule is
    // on.
    SetHand(2, u"LGLGLGLRLRLRB2B5B8C3C6D1D9");
    ValueHandTiles(2);
    ChooseTargetHand(2);
    EXPECT_EQ(PlayerRecords[2].TargetHand == 13, pairRule == 1) << pairRule;
  }
}

TEST_F(TargetTest, CountersOverHandAndExposedSets) {
  SetHand(1, u"B1B1LGLGLGWEC5");
  AddOpen(1, u"WSWSWS", 41);
  ValueHandTiles(1);
  // WE in the hand plus the three exposed WS make 4, and the three LG bring the honours to 7.
  EXPECT_EQ(CountWindTiles(1), 4);
  EXPECT_EQ(CountDragonTiles(1), 3);
  EXPECT_EQ(CountHonourTiles(1), 7);
  EXPECT_EQ(CountTerminalTiles(1), 2);
  // Only B1 B1 counts as a pair; the three LG do not add one.
  EXPECT_EQ(CountHandPairs(1), 1);
  // The concealed LG pung and the exposed WS pung both count.
  EXPECT_EQ(CountPungs(1, 0), 2);
  // Fan: the dragon pung 1, South's own wind pung 1.
  EXPECT_EQ(CountPungs(1, 1), 2);
  EXPECT_EQ(DominantSuit(1), u'B');  // exposed honours only: the concealed tiles decide
}

}  // namespace
