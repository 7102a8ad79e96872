// A tap on another seat's shown last discard claims it only before the human
// has drawn: with his drawn tile in hand the tap must not play his turn again
// (a second draw would drop the first tile).
#include <string>

#include "engine/game_state.h"
#include "platform/text.h"
#include "shell/input.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/table_check.h"

namespace {

class ClaimTapTest : public ShellTest {};

TEST_F(ClaimTapTest, AShownDiscardTappedAfterTheDrawKeepsEveryTile) {
  Start({}, 11);
  NewGameToHumanTurn();
  ASSERT_NE(Game.HumanDrawnTile[0], 0);
  const std::u16string drawn(TextView(Game.HumanDrawnTile));
  const int tilesLeft = Game.TilesLeft;
  // The mark of seat 3's discard still shown, as a restored snapshot leaves it.
  LastDiscardMark& mark = Game.LastDiscardMarks[3];
  mark.Shown = 1;
  Run("tap " + std::to_string(kSeatColumnLeft + 2) + " " + std::to_string(26 + mark.Y + 2) + "\nwait 3000\n");
  End();
  EXPECT_EQ(Game.CurrentSeat, 0);
  EXPECT_EQ(Game.TilesLeft, tilesLeft);
  EXPECT_EQ(std::u16string(TextView(Game.HumanDrawnTile)), drawn);
  std::string violation;
  EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
}

}  // namespace
