// The quit question asked while a turn is being played out (the human's draw
// still on its way to his hand): whatever the answer, the game's file is not
// written with a tile in flight, so the game opens again with every tile.
#include <string>

#include "dialogs/claim_dialog.h"
#include "dialogs/message_box.h"
#include "engine/game_state.h"
#include "engine/tile_lists.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/input.h"
#include "storage/saved_game.h"
#include "storage/storage_state.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/table_check.h"

namespace {

class QuitWithinTurnTest : public ShellTest {};

constexpr std::u16string_view kGameFile = u"\\My Documents\\Within.zq";

TEST_F(QuitWithinTurnTest, TheGameFileIsNeverWrittenWithATileInFlight) {
  for (uint32_t answer : {KeyEnter, KeyEscape}) {
    SCOPED_TRACE(answer);
    Start({}, 11);
    NewGameToHumanTurn();
    ASSERT_EQ(SaveGame(kGameFile), 1);
    TextCopy(Storage.CurrentGamePath, kGameFile);
    // The human discards; when the play comes round to him again and his
    // drawn tile is still on its way (and no notice of the game is up), he
    // taps the title strip's ok and answers the quit question.
    bool asked = false;
    bool answered = false;
    NestedIdle = [&] {
      if (!asked && Game.CurrentSeat == 0 && Game.HumanDrawnTile[0] == 0 && !Game.NoGameInProgress &&
          !IsMessageBoxOpen() && !IsClaimDialogOpen()) {
        asked = true;
        InputTap(229, 5);  // the title strip's ok
        return true;
      }
      if (asked && !answered && CurrentMessageBox() != kNoWindow) {
        answered = true;
        InputKeyPress(answer);
        return true;
      }
      return false;
    };
    const int x = kHandRowX + kTileWidth / 2;
    Run("double " + std::to_string(x) + " " + std::to_string(26 + kHandRowY + kTileHeight / 2) +
        "\nuntil-human-turn\n");
    NestedIdle = nullptr;
    End();
    if (!asked) GTEST_SKIP() << "no drawn tile was on its way";
    EXPECT_TRUE(answered);
    ASSERT_EQ(LoadGame(kGameFile), 1);
    std::string violation;
    EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
  }
}

}  // namespace
