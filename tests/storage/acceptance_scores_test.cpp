// Worked cases of the game high-score entry that the other score-file tests
// leave out: a game longer than the entry's hundred hand slots.
#include <memory>

#include "storage/high_scores.h"
#include "tests/storage/game_fixture.h"

namespace {

class AcceptanceScoresTest : public StorageGameTest {};

// The entry's sums take the hands up to the 101st read (the running hand is
// the last one); only the first hundred have slots of their own.
TEST_F(AcceptanceScoresTest, AGameEntryHoldsAtMostAHundredHands) {
  struct Case {
    int32_t Hands;  // HandNumber of the last hand, the kept record
    int32_t Sum;
    int32_t Highest;
  };
  const Case cases[] = {
      {100, 100 * 4950 + 99999, 99999},
      {101, 100 * 5050 + 99999, 99999},  // the 101st is counted
      {105, 100 * 5151, 10100},          // the loop stops after the 101st
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hands);
    SetUp();
    StartGameMidHand();
    WriteHistory(104);  // player 0 scores 100 x h in hand h
    Game.HandNumber = c.Hands;
    ClearHandRecord();
    CurrentHandRecord.Sheets[0].HandTotal = 99999;
    CurrentHandRecord.Sheets[0].ScoreAfter = 4321;
    auto entry = std::make_unique<GameHiScoreEntry>();
    FillGameHiScoreHands(entry.get(), 0);
    EXPECT_EQ(entry->HandTotalSum, c.Sum);
    EXPECT_EQ(entry->HighestHandTotal, c.Highest);
    EXPECT_EQ(entry->Hands[kGameEntryHandSlots - 1].ScoreAfter, c.Hands == 100 ? 4321 : 0);
  }
}

}  // namespace
