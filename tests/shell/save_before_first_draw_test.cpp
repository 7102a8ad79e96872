// The human is East and his first turn is due but held by the pause: the
// dealer's fourteenth is still apart from his row, and a game file keeps no
// such tile. Whatever may save the game now (Save; the quit, End game and
// Open questions, whatever the answer) must not write a hand of thirteen:
// the file, if any, opens with every tile.
#include <functional>
#include <string>

#include "dialogs/message_box.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "platform/device_files.h"
#include "platform/filedialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/shell_state.h"
#include "storage/storage_state.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/table_check.h"

namespace {

constexpr std::u16string_view kGameFile = u"\\My Documents\\Held.zq";
constexpr char kGameArg[] = "\\My Documents\\Held.zq";

class SaveBeforeFirstDrawTest : public ShellTest {
 protected:
  // A new game with the human as East, paused in the wait before his first
  // turn; Auto play on, Up hurries the turn (its clock stopped, the tick due),
  // and Auto play off again: the turn stays due under the pause.
  void HoldTheFirstTurn() {
    Start({}, 5);
    bool paused = false;
    NestedIdle = [&] {
      if (paused || Game.DealerFourteenth[0] == 0 || Game.DealInProgress) return false;
      paused = true;
      return PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(CmdPause, 0), 0);
    };
    Run("command 111\nkey Enter # the new-game dialog\n");
    NestedIdle = nullptr;
    Run("command 126\nkey Up\ncommand 126\n");
    ASSERT_EQ(Game.CurrentSeat, 0);
    ASSERT_NE(Game.DealerFourteenth[0], 0);
    ASSERT_TRUE(IsMenuItemChecked(CmdPause));
    ASSERT_TRUE(Game.TurnTickDue);
    ASSERT_FALSE(Shell.TurnTimerRunning);
    ASSERT_FALSE(Game.AutoPlay);
  }
};

TEST_F(SaveBeforeFirstDrawTest, NoSaveWritesTheHandWithoutTheDealersFourteenth) {
  struct Case {
    const char* Name;
    std::function<void()> Ask;
  };
  const Case cases[] = {
      {"save", [] { PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(CmdSave, 0), 0); }},
      {"end game", [] { PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(CmdEndGame, 0), 0); }},
      {"quit", [] { InputTap(229, 5); }},  // the title strip's ok
      {"open", [] { PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(CmdOpen, 0), 0); }},
  };
  for (const Case& c : cases) {
    for (uint32_t answer : {KeyEnter, KeyEscape}) {
      SCOPED_TRACE(std::string(c.Name) + (answer == KeyEnter ? " enter" : " escape"));
      HoldTheFirstTurn();
      if (HasFatalFailure()) return;
      if (DevicePathExists(kGameFile)) DeleteDeviceFile(kGameFile);
      TextCopy(Storage.CurrentGamePath, kGameFile);
      bool answered = false;
      NestedIdle = [&] {
        if (CurrentFileDialog() != kNoWindow) {  // the game to open: none
          InputKeyPress(KeyEscape);
          return true;
        }
        if (answered || CurrentMessageBox() == kNoWindow) return false;
        answered = true;
        InputKeyPress(answer);
        return true;
      };
      c.Ask();
      Run("wait 200\n");
      NestedIdle = nullptr;
      End();
      if (!DevicePathExists(kGameFile)) continue;
      // The file opened in a fresh run of the program.
      Start({std::string(kGameArg)});
      Run("wait 10\n");
      ASSERT_EQ(Game.NoGameInProgress, 0);
      std::string violation;
      EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
      End();
    }
  }
}

}  // namespace
