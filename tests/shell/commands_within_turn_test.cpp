// Commands that end the game and start or open another, given while a
// computer player's turn plays out (inside one of its waits): the turn that
// resumes afterwards must not play on in the new game's deal.
#include <string>

#include "dialogs/claim_dialog.h"
#include "engine/game_state.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "shell/input.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/table_check.h"

namespace {

class CommandsWithinTurnTest : public ShellTest {
 protected:
  static bool Post(int id) { return PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(id, 0), 0); }
  static void ExpectTableHolds() {
    std::string violation;
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
    EXPECT_TRUE(CheckWallFront(&violation)) << violation;
    EXPECT_TRUE(CheckHandSizes(&violation)) << violation;
  }
};

// End game is answered OK inside a computer's turn, and New game chosen (its
// dialog answered with Enter) before that turn has ended.
TEST_F(CommandsWithinTurnTest, ANewGameChosenBeforeTheEndedTurnIsOverStartsClean) {
  Start({}, 5);
  NewGameToHumanTurn();
  int stage = 0;
  NestedIdle = [&] {
    switch (stage) {
      case 0:
        if (!Shell.GameStepRunning || Game.CurrentSeat == 0 || IsClaimDialogOpen()) return false;
        stage = 1;
        return Post(CmdEndGame);
      case 1:
        if (CurrentMessageBox() == kNoWindow) return false;
        stage = 2;
        return PostWindowMessage(CurrentMessageBox(), MsgCommand, MakeParam(IDOK, 0), 0);
      case 2:
        if (!Game.NoGameInProgress || !Shell.GameStepRunning) return false;
        stage = 3;
        return Post(CmdNewGame);
      case 3:
        if (DriveFrontDialog() == kNoWindow) return false;
        stage = 4;
        InputKeyPress(KeyEnter);
        return true;
      default:
        return false;
    }
  };
  DiscardFirstTileToHumanTurn();
  ASSERT_GE(stage, 3) << "the turn ended before New game could be chosen within it";
  NestedIdle = nullptr;
  Run("until-human-turn\n");
  ASSERT_EQ(Game.NoGameInProgress, 0);
  ASSERT_EQ(Game.HandNumber, 1);
  ExpectTableHolds();
  // The new game plays on as dealt.
  DiscardFirstTileToHumanTurn();
  ExpectTableHolds();
  End();
}

}  // namespace
