// Worked cases of the game high-score entry that the other score-file tests
// leave out: a game longer than the entry's hundred hand slots.
#include <memory>

#include "storage/high_scores.h"
#include "tests/storage/game_fixture.h"

namespace {

class AcceptanceScoresTest : public StorageGameTest {};

// Hands past the hundredth are not stored (nor counted) in the entry.
TEST_F(AcceptanceScoresTest, AGameEntryHoldsAtMostAHundredHands) {
  StartGameMidHand();
  WriteHistory(104);  // player 0 scores 100 x h in hand h
  Game.HandNumber = 105;
  ClearHandRecord();
  CurrentHandRecord.Sheets[0].HandTotal = 99999;
  auto entry = std::make_unique<GameHiScoreEntry>();
  FillGameHiScoreHands(entry.get(), 0);
  EXPECT_EQ(entry->HandTotalSum, 100 * 5050);
  EXPECT_EQ(entry->HighestHandTotal, 10000);
}

}  // namespace
