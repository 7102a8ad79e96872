// Commands that change the hand or replace the game, given while a computer
// player's turn plays out (inside one of its waits) or while the End game
// question is up: the turn that resumes afterwards must not play on in the
// new game's deal, nor the turn clock that Cancel starts again draw a second
// tile for the human.
#include <string>

#include "dialogs/claim_dialog.h"
#include "engine/game_state.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/input.h"
#include "shell/shell_state.h"
#include "storage/storage_state.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/table_check.h"

namespace {

class CommandsWithinTurnTest : public ShellTest {
 protected:
  static bool Post(int id) { return PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(id, 0), 0); }
  void TearDown() override {
    ClearMessageBoxScript();
    ShellTest::TearDown();
  }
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
        if (!Shell.GameStepRunning || Game.CurrentSeat == 0 || !IsWindowEnabled(Shell.MainWindow)) return false;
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

// Open is chosen inside a turn's wait (the human's own draw, or a computer's
// turn after End game was answered OK there), the save question answered No
// and a saved game named: it is refused, as on a computer's turn between
// moves; once the turn is over, Open loads the game whole.
TEST_F(CommandsWithinTurnTest, OpenWithinATurnIsRefused) {
  for (const bool endFirst : {false, true}) {
    SCOPED_TRACE(endFirst);
    Start({}, 5);
    NewGameToHumanTurn();
    Run("command 103\nkey Enter\n");  // saved as Game 00001
    ASSERT_NE(Storage.CurrentGamePath[0], 0);
    SetMessageBoxScript(endFirst ? "ok,no" : "no", Root + "/boxes.log");
    int stage = 0;
    bool fileDialogSeen = false;
    NestedIdle = [&] {
      if (CurrentFileDialog() != kNoWindow) fileDialogSeen = true;
      switch (stage) {
        case 0:
          if (!Shell.GameStepRunning || !IsWindowEnabled(Shell.MainWindow) || (Game.CurrentSeat == 0) == endFirst)
            return false;
          stage = endFirst ? 1 : 2;
          return Post(endFirst ? CmdEndGame : CmdOpen);
        case 1:
          if (!Game.NoGameInProgress || !Shell.GameStepRunning) return false;
          stage = 2;
          return Post(CmdOpen);
        case 2:
          if (CurrentFileDialog() == kNoWindow) return false;
          stage = 3;
          InputText(u"Zanquil Games\\Game 00001.zq");
          InputKeyPress(KeyEnter);
          return true;
        default:
          return false;
      }
    };
    DiscardFirstTileToHumanTurn();
    NestedIdle = nullptr;
    ASSERT_GE(stage, 2);
    EXPECT_FALSE(fileDialogSeen);
    if (!Game.NoGameInProgress) ExpectTableHolds();
    ClearMessageBoxScript();
    if (endFirst) {
      SetMessageBoxScript("no", Root + "/boxes.log");
      Run("command 101\ntype Zanquil Games\\Game 00001.zq\nkey Enter\n");
      ASSERT_EQ(Game.NoGameInProgress, 0);
      ExpectTableHolds();
      DiscardFirstTileToHumanTurn();
      ExpectTableHolds();
    }
    End();
  }
}

// The human has discarded; before the next player moves End game is chosen,
// and under its question (Undo is reachable from the menu bar) the discard is
// taken back; the question is answered Cancel. Undo is refused there: Cancel
// starts the computer's turn clock again, and the human's turn would draw a
// second tile over the one taken back.
TEST_F(CommandsWithinTurnTest, UndoUnderTheEndGameQuestionIsRefused) {
  Start({}, 5);
  Settings.AllowUndo = 1;
  NewGameToHumanTurn();
  Run("key Action\n");
  ASSERT_EQ(Game.CurrentSeat, 1);
  int stage = 0;
  NestedIdle = [&] {
    if (CurrentMessageBox() == kNoWindow || stage >= 2) return false;
    if (stage++ == 0) return Post(CmdUndo);
    return PostWindowMessage(CurrentMessageBox(), MsgCommand, MakeParam(IDCANCEL, 0), 0);
  };
  Run("command 113\n");
  NestedIdle = nullptr;
  EXPECT_EQ(stage, 2);
  Run("until-human-turn\n");
  ExpectTableHolds();
  DiscardFirstTileToHumanTurn();
  ExpectTableHolds();
  End();
}

// Open on the human's turn, its save question answered Yes: under the Save as
// dialog (the table's menu bar still in view) Auto play is chosen before the
// name is confirmed. The game does not move under the dialog, and the saved
// game reopens whole (a move played there would be saved as the human's turn
// with his drawn tile kept twice).
TEST_F(CommandsWithinTurnTest, AutoPlayUnderTheSaveDialogIsRefused) {
  Start({}, 5);
  NewGameToHumanTurn();
  const std::u16string drawn(TextView(Game.HumanDrawnTile));
  SetMessageBoxScript("yes", Root + "/boxes.log");
  int stage = 0;
  NestedIdle = [&] {
    if (CurrentFileDialog() == kNoWindow) return false;
    switch (stage++) {
      case 0: return Post(CmdAutoPlay);
      case 1:
        InputText(u"Zanquil Games\\Game 00001.zq");
        InputKeyPress(KeyEnter);
        return true;
      default:  // the dialog of the game to open
        InputKeyPress(KeyEscape);
        return true;
    }
  };
  Run("command 101\n");
  NestedIdle = nullptr;
  ClearMessageBoxScript();
  ASSERT_GE(stage, 2);
  EXPECT_EQ(Game.CurrentSeat, 0);
  EXPECT_EQ(std::u16string(TextView(Game.HumanDrawnTile)), drawn);
  End();
  Start({}, 9);
  SetMessageBoxScript("no", Root + "/boxes.log");
  Run("command 101\ntype Zanquil Games\\Game 00001.zq\nkey Enter\n");
  ClearMessageBoxScript();
  ASSERT_EQ(Game.NoGameInProgress, 0);
  EXPECT_EQ(std::u16string(TextView(Game.HumanDrawnTile)), drawn);
  ExpectTableHolds();
  End();
}

}  // namespace
