// Worked cases of the computer's discard that the other discard tests leave
// out: the other seats count a discard as seen only while the discards are
// on show.
#include "engine/ai_common.h"
#include "engine/ai_discard.h"
#include "tests/engine/turns_fixture.h"

namespace {

class AcceptanceTurnsTest : public TurnsTest {};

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
