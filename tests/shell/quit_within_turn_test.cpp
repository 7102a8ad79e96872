// The quit question asked while a turn is being played out (the human's draw
// still on its way to his hand): whatever the answer, the game's file is not
// written with a tile in flight, so the game opens again with every tile.
#include <functional>
#include <string>

#include "dialogs/claim_dialog.h"
#include "dialogs/message_box.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/tile_lists.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/input.h"
#include "shell/shell_state.h"
#include "shell/timers.h"
#include "storage/saved_game.h"
#include "storage/storage_state.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/table_check.h"

namespace {

constexpr std::u16string_view kGameFile = u"\\My Documents\\Within.zq";

class QuitWithinTurnTest : public ShellTest {
 protected:
  void ExpectNoSaveWithATileInFlight(const std::function<void()>& ask, bool asksFirst = true);
};

// The human discards; when the play comes round to him again and his drawn
// tile has left the wall and is still on its way (and no notice of the game is up), `ask` puts a
// question that may save the game (or saves it at once), answered with each key in turn; the game
// file then opens with every tile.
void QuitWithinTurnTest::ExpectNoSaveWithATileInFlight(const std::function<void()>& ask, bool asksFirst) {
  for (uint32_t answer : {KeyEnter, KeyEscape}) {
    SCOPED_TRACE(answer);
    Start({}, 11);
    NewGameToHumanTurn();
    ASSERT_EQ(SaveGame(kGameFile), 1);
    TextCopy(Storage.CurrentGamePath, kGameFile);
    bool asked = false;
    bool answered = false;
    NestedIdle = [&] {
      if (!asked && Game.CurrentSeat == 0 && Game.HumanDrawnTile[0] == 0 && !Game.NoGameInProgress &&
          !IsMessageBoxOpen() && !IsClaimDialogOpen() && !CheckTableTiles(nullptr)) {
        asked = true;
        ask();
        return true;
      }
      if (asked && !answered && CurrentMessageBox() != kNoWindow) {
        answered = true;
        InputKeyPress(answer);
        return true;
      }
      return false;
    };
      DiscardFirstTileToHumanTurn();
    NestedIdle = nullptr;
    End();
    if (!asked) GTEST_SKIP() << "no drawn tile was on its way";
    EXPECT_EQ(answered, asksFirst);
    ASSERT_EQ(LoadGame(kGameFile), 1);
    std::string violation;
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
  }
}

TEST_F(QuitWithinTurnTest, TheGameFileIsNeverWrittenWithATileInFlight) {
  ExpectNoSaveWithATileInFlight([] { InputTap(229, 5); });  // the title strip's ok
}

// A draw hurried by a tap plays out with the turn clock stopped.
TEST_F(QuitWithinTurnTest, EndGameNeverWritesTheGameFileWithATileInFlight) {
  ExpectNoSaveWithATileInFlight([] {
    StopTurnTimer();
    PostWindowMessage(Shell.MainWindow, MsgCommand, CmdEndGame, 0);
  });
}

TEST_F(QuitWithinTurnTest, SaveNeverWritesTheGameFileWithATileInFlight) {
  ExpectNoSaveWithATileInFlight(
      [] {
        StopTurnTimer();
        PostWindowMessage(Shell.MainWindow, MsgCommand, CmdSave, 0);
      },
      false);
}

}  // namespace
