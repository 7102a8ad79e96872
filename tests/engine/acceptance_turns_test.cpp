// Worked cases of the computer players that the other tests leave out: the
// all-simples target refused for a pung of terminals, and the other seats
// counting a discard as seen only while the discards are on show.
#include "engine/ai_common.h"
#include "engine/ai_discard.h"
#include "engine/ai_target.h"
#include "engine/ai_valuation.h"
#include "tests/engine/turns_fixture.h"

namespace {

class AcceptanceTurnsTest : public TurnsTest {};

// Three terminals in the hand: as singles they allow the all-simples
// target, as a pung they do not.
TEST_F(AcceptanceTurnsTest, APungOfTerminalsRefusesTheAllSimplesTarget) {
  struct Case {
    const char16_t* Hand;
    bool AllSimples;
  };
  const Case cases[] = {
      {u"B1C9D9C3C4C6D2D4D5D7B5B6B8", true},
      {u"B1B1B1C3C4C6D2D4D5D7B5B6B8", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.Hand));
    SetUp();
    Settings.Rules.AcceptSimples = 1;
    PlayerRecords[2].Skill = 0;
    SetHand(2, c.Hand);
    ValueHandTiles(2);
    ChooseTargetHand(2);
    EXPECT_EQ(PlayerRecords[2].TargetHand == 3, c.AllSimples) << PlayerRecords[2].TargetHand;
  }
}

TEST_F(AcceptanceTurnsTest, OtherSeatsCountADiscardOnlyWhileDiscardsAreShown) {
  for (int shown = 0; shown <= 1; ++shown) {
    SCOPED_TRACE(shown);
    SetUp();
    Settings.ShowDiscarded = shown;
    for (int s = 0; s < 4; ++s) PlayerRecords[s].Scatter = 0;
    SetHand(1, u"B1B2B3B5B6B7C2C3C4D7D8D9LG");
    const Tile2 thrown = ComputerDiscard(1, MakeTile(u"WZ"), false);
    ASSERT_NE(thrown.Letter, 0);
    for (int other : {0, 2, 3}) EXPECT_EQ(UnseenCopies(other, thrown), shown ? 3 : 4) << "seat " << other;
  }
}

}  // namespace
