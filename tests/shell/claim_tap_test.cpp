// A tap on another seat's shown last discard claims it only before the human
// has drawn: with his drawn tile in hand, or while that tile is on its way to
// his hand, the tap (or Enter) must not play his turn again (a second draw
// would drop the first tile).
#include <string>

#include "engine/game_state.h"
#include "platform/text.h"
#include "platform/screen.h"
#include "shell/input.h"
#include "shell/shell_state.h"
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

// Enter on a shown mark while the human's drawn tile is still on its way (the
// step that plays his turn, inside the draw's animation).
TEST_F(ClaimTapTest, AShownDiscardClaimedDuringTheDrawKeepsEveryTile) {
  Start({}, 11);
  NewGameToHumanTurn();
  bool pressed = false;
  NestedIdle = [&] {
    if (pressed || !Shell.GameStepRunning || Game.EngineBusy || Game.CurrentSeat != 0 ||
        Game.HumanDrawnTile[0] != 0 || Game.PendingDiscard[0] == 0)
      return false;
    pressed = true;
    // The mark of seat 3's discard still shown, as a restored snapshot leaves it.
    Game.LastDiscardMarks[3].Shown = 1;
    InputKeyPress(KeyEnter);
    return true;
  };
  DiscardFirstTileToHumanTurn();
  NestedIdle = nullptr;
  ASSERT_TRUE(pressed);
  const std::u16string drawn(TextView(Game.HumanDrawnTile));
  const int tilesLeft = Game.TilesLeft;
  Run("wait 3000\n");
  EXPECT_EQ(Game.CurrentSeat, 0);
  EXPECT_EQ(Game.TilesLeft, tilesLeft);
  EXPECT_EQ(std::u16string(TextView(Game.HumanDrawnTile)), drawn);
  std::string violation;
  EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
  End();
}

}  // namespace
