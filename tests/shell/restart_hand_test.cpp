// Restart hand on the human's turn: the hand is dealt again from its wall,
// and nothing of the abandoned hand stays behind to be played.
#include <string>

#include "engine/game_state.h"
#include "engine/human_moves.h"
#include "engine/tile_lists.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/table_check.h"

namespace {

class RestartHandTest : public ShellTest {};

TEST_F(RestartHandTest, TheDrawnTileOfTheAbandonedHandIsNotKept) {
  for (uint32_t seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    Start({}, seed);
    Settings.AllowRestart = 1;
    NewGameToHumanTurn();
    ASSERT_NE(Game.HumanDrawnTile[0], 0);
    Run("command 115\n");
    std::string violation;
    // Before the human draws again he holds his thirteen tiles only.
    if (Game.CurrentSeat != 0 || Game.DealerFourteenth[0] != 0) EXPECT_FALSE(HumanMayMove());
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
    Run("until-human-turn\n");
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
    End();
  }
}

}  // namespace
