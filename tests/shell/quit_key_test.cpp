// Ctrl+Q asks the quit question wherever the program waits: at the top level
// and inside the loops of the table's animations and timed waits.
#include <string>

#include "dialogs/claim_dialog.h"
#include "dialogs/message_box.h"
#include "engine/game_state.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "shell/input.h"
#include "tests/shell/shell_fixture.h"
#include "view/view_state.h"

namespace {

class QuitKeyTest : public ShellTest {};

TEST_F(QuitKeyTest, CtrlQInsideATurnsWaitAsksTheQuitQuestion) {
  Start({}, 5);
  NewGameToHumanTurn();
  // The human discards; while the turns play out (inside their animations
  // and waits) Ctrl+Q is pressed once, and the question is answered Cancel.
  bool pressed = false, asked = false;
  NestedIdle = [&] {
    if (!pressed && Shell.GameStepRunning && !IsMessageBoxOpen() && !IsClaimDialogOpen() &&
        CurrentMessageBox() == kNoWindow) {
      pressed = true;
      InputKeyPress(KeyQ, ModControl);
      return true;
    }
    if (pressed && !asked && CurrentMessageBox() != kNoWindow) {
      asked = true;
      InputKeyPress(KeyEscape);
      return true;
    }
    return false;
  };
  DiscardFirstTileToHumanTurn();
  NestedIdle = nullptr;
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(asked);
  EXPECT_EQ(Game.NoGameInProgress, 0);  // Cancel: the game goes on
  End();
}

}  // namespace
