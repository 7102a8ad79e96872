// Restart hand on the human's turn: the hand is dealt again from its wall,
// and nothing of the abandoned hand stays behind to be played. Chosen while a
// computer player's turn plays out (inside its animations), or while the End
// game question is up, it is refused.
#include <string>

#include "engine/game_state.h"
#include "engine/human_moves.h"
#include "engine/tile_lists.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/shell_state.h"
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
    if (Game.CurrentSeat != 0 || Game.DealerFourteenth[0] != 0) {
      EXPECT_FALSE(HumanMayMove());
    }
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
    Run("until-human-turn\n");
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
    End();
  }
}

// The restart reaches the main window while a computer player's turn is
// inside one of its waits (his draw, his discard shown, a claim's pause): the
// turn that resumes afterwards must not play on in a new deal (its discard
// and its step of the wall's front would be the new hand's).
TEST_F(RestartHandTest, ARestartWithinAComputerTurnIsRefused) {
  for (int wait : {1, 2}) {
    SCOPED_TRACE(wait);
    Start({}, 5);
    Settings.AllowRestart = 1;
    NewGameToHumanTurn();
    const int hand = Game.HandNumber;
    int waits = 0;
    bool posted = false;
    NestedIdle = [&] {
      if (posted || !Shell.GameStepRunning || Game.CurrentSeat == 0 || !IsWindowEnabled(Shell.MainWindow) ||
          ++waits < wait)
        return false;
      posted = true;
      return PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(CmdRestartHand, 0), 0);
    };
    DiscardFirstTileToHumanTurn();
    NestedIdle = nullptr;
    EXPECT_TRUE(posted);
    EXPECT_EQ(Game.HandNumber, hand);
    std::string violation;
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
    EXPECT_TRUE(CheckWallFront(&violation)) << violation;
    // The hand plays on as dealt: every turn draws from where the last one left.
    DiscardFirstTileToHumanTurn();
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
    EXPECT_TRUE(CheckWallFront(&violation)) << violation;
    End();
  }
}

// The End game question stops the play while it is up (a deal begun then
// would stop at its first tile): a restart chosen from the menu under it is
// refused, and Cancel goes on with the hand as it stood.
TEST_F(RestartHandTest, ARestartUnderTheEndGameQuestionIsRefused) {
  Start({}, 5);
  Settings.AllowRestart = 1;
  NewGameToHumanTurn();
  const std::u16string drawn(TextView(Game.HumanDrawnTile));
  const int tilesLeft = Game.TilesLeft;
  int stage = 0;
  NestedIdle = [&] {
    if (CurrentMessageBox() == kNoWindow || stage >= 2) return false;
    if (stage++ == 0) return PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(CmdRestartHand, 0), 0);
    return PostWindowMessage(CurrentMessageBox(), MsgCommand, MakeParam(IDCANCEL, 0), 0);
  };
  Run("command 113\n");
  NestedIdle = nullptr;
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(Game.NoGameInProgress, 0);
  EXPECT_EQ(Game.TilesLeft, tilesLeft);
  EXPECT_EQ(std::u16string(TextView(Game.HumanDrawnTile)), drawn);
  std::string violation;
  EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
  EXPECT_TRUE(CheckWallFront(&violation)) << violation;
  EXPECT_TRUE(CheckHandSizes(&violation)) << violation;
  End();
}

}  // namespace
