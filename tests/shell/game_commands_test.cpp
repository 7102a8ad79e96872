// The game commands, the play-assist commands and the game's file dialogs,
// driven through the program as a person uses them.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/game_commands.h"
#include "shell/game_file_dialogs.h"
#include "storage/storage_state.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/drive/drive_script.h"

namespace {

constexpr char16_t kFirstGame[] = u"\\My Documents\\Zanquil Games\\Game 00001.zq";

class GameCommandsTest : public ShellTest {
 protected:
  void TearDown() override {
    ClearMessageBoxScript();
    ShellTest::TearDown();
  }
  std::string HostFile(std::u16string_view device) {
    std::string host;
    EXPECT_TRUE(DeviceToHostPath(device, &host));
    return host;
  }
  std::string Bytes(std::u16string_view device) {
    std::ifstream in(HostFile(device), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The message boxes answered from a script, each logged as a line.
  void AnswerBoxes(const std::string& answers) { SetMessageBoxScript(answers, Root + "/boxes.log"); }
  std::string BoxLog() {
    std::ifstream in(Root + "/boxes.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string StateNow() {
    Output.clear();
    Run("state\n");
    return Output;
  }
  // The human's turn after one discard (the hand row is then drawn in order).
  void PlayToSecondHumanTurn() {
    NewGameToHumanTurn();
    Run("key Action\nuntil-human-turn\n");
    ASSERT_EQ(Game.CurrentSeat, 0);
  }
};

TEST(GameIdTest, SumsTheClockFieldsWithoutMinuteAndWeekday) {
  struct Case {
    LocalTime Time;
    int32_t Id;
  };
  const Case cases[] = {
      {{2003, 5, 6, 17, 14, 22, 33, 456}, 2528},
      {{2003, 5, 0, 17, 14, 59, 33, 456}, 2528},  // another minute and weekday: the same id
      {{2026, 12, 6, 31, 23, 0, 59, 999}, 2026 + 12 + 31 + 23 + 59 + 999},
  };
  for (const Case& c : cases) EXPECT_EQ(GameIdFromTime(c.Time), c.Id) << c.Time.Year;
}

TEST(FreshNameTest, NumbersHaveFiveDigitsThenSix) {
  struct Case {
    int N;
    const char16_t* Text;
  };
  const Case cases[] = {{1, u"00001"},       {9, u"00009"},       {10, u"00010"},   {999, u"00999"},
                        {1000, u"001000"},   {9999, u"009999"},   {10000, u"010000"}, {100000, u"100000"}};
  for (const Case& c : cases) EXPECT_EQ(FreshNameNumber(c.N), c.Text) << c.N;
}

TEST(FreshNameTest, PathCharactersAreDroppedFromLanguageTexts) {
  EXPECT_EQ(FileNameSafeText(u"..\\x/y:Game* %s?"), u"..xyGame %s");
}

TEST_F(GameCommandsTest, SaveAsThenOpenInAFreshProgramRestoresTheGame) {
  Start({}, 5);
  PlayToSecondHumanTurn();
  Run("command 103\nkey Enter\n");  // the proposed name
  ASSERT_EQ(TextView(Storage.CurrentGamePath), kFirstGame);
  const std::string before = StateNow();
  End();

  Start({}, 9);
  // The last saved game opens at start; it is opened again from the dialog,
  // without saving it first.
  AnswerBoxes("no");
  Run("command 101\ntype Zanquil Games\\Game 00001.zq\nkey Enter\n");
  EXPECT_NE(BoxLog().find("Save it"), std::string::npos) << BoxLog();
  EXPECT_EQ(StateNow(), before);
  EXPECT_EQ(TextView(Storage.CurrentGamePath), kFirstGame);
}

TEST_F(GameCommandsTest, SaveProposesTheNextFreeNumber) {
  Start({}, 5);
  NewGameToHumanTurn();
  Run("command 103\nkey Enter\n");
  EXPECT_EQ(TextView(Storage.CurrentGamePath), kFirstGame);
  Run("key Action\nuntil-human-turn\ncommand 103\nkey Enter\n");
  EXPECT_EQ(TextView(Storage.CurrentGamePath), u"\\My Documents\\Zanquil Games\\Game 00002.zq");
  EXPECT_FALSE(Bytes(kFirstGame).empty());
}

TEST_F(GameCommandsTest, AFailedSaveKeepsTheOldFileAndTheGameGoesOn) {
  Start({}, 5);
  NewGameToHumanTurn();
  Run("command 103\nkey Enter\n");
  const std::string saved = Bytes(kFirstGame);
  ASSERT_FALSE(saved.empty());
  Run("key Action\nuntil-human-turn\n");
  AnswerBoxes("ok");
  SetDeviceWriteFault(1);
  Run("command 102\n");
  SetDeviceWriteFault(0);
  EXPECT_NE(BoxLog().find("could not be saved"), std::string::npos) << BoxLog();
  EXPECT_EQ(Bytes(kFirstGame), saved);
  EXPECT_EQ(Game.NoGameInProgress, 0);
  EXPECT_EQ(TextView(Storage.CurrentGamePath), kFirstGame);
}

TEST_F(GameCommandsTest, OpenOnAComputersTurnDoesNothing) {
  Start({}, 5);
  bool dialogSeen = false;
  NestedIdle = [&] {
    if (CurrentFileDialog() != kNoWindow || CurrentMessageBox() != kNoWindow) dialogSeen = true;
    return false;
  };
  Options.NestedIdle = NestedIdle;
  Run("command 111\nkey Enter\nkey Action\n");  // to seat 1 if the human is East; else still a computer's turn
  Run("until-human-turn 1\n");
  if (Game.CurrentSeat == 0) GTEST_SKIP() << "the human plays at once in this deal";
  Run("command 101\n");
  EXPECT_FALSE(dialogSeen);
  EXPECT_EQ(Game.NoGameInProgress, 0);
}

TEST_F(GameCommandsTest, OpenAnsweredNoThenCancelledKeepsTheGameAndItsBackups) {
  Start({}, 5);
  PlayToSecondHumanTurn();
  const std::string backup = Bytes(u"\\Program Files\\Zanquil\\ZQTEMP.ABK");
  ASSERT_FALSE(backup.empty());
  const std::string before = StateNow();
  AnswerBoxes("no");
  Run("command 101\nkey Escape\n");
  EXPECT_NE(BoxLog().find("Save it"), std::string::npos) << BoxLog();
  EXPECT_EQ(StateNow(), before);
  EXPECT_EQ(Bytes(u"\\Program Files\\Zanquil\\ZQTEMP.ABK"), backup);
}

TEST_F(GameCommandsTest, ReopeningTheCurrentGameAsksFirst) {
  Start({}, 5);
  NewGameToHumanTurn();
  Run("command 103\nkey Enter\n");
  Run("key Action\nuntil-human-turn\n");
  const std::string before = StateNow();
  AnswerBoxes("no");
  OpenGame(kFirstGame);
  EXPECT_NE(BoxLog().find("already open"), std::string::npos) << BoxLog();
  EXPECT_EQ(StateNow(), before);
}

TEST_F(GameCommandsTest, EndGameCancelledGoesOnAndConfirmedEmptiesTheTable) {
  Start({}, 5);
  NewGameToHumanTurn();
  AnswerBoxes("cancel,no");
  Run("command 113\n");
  EXPECT_EQ(Game.NoGameInProgress, 0);
  EXPECT_EQ(Game.GameInProgress, 1);
  Run("command 113\n");
  EXPECT_EQ(Game.NoGameInProgress, 1);
  EXPECT_EQ(Game.GameInProgress, 0);
}

TEST_F(GameCommandsTest, RestartDealsTheSameWall) {
  Start({}, 5);
  NewGameToHumanTurn();
  const std::string first = StateNow();
  Run("key Action\nuntil-human-turn\ncommand 115\nwait 100\n");
  auto handOf = [](const std::string& line) {
    const size_t at = line.find(" human=");
    return line.substr(at, line.find(' ', at + 1) - at);
  };
  Run("until-human-turn\n");
  EXPECT_EQ(handOf(StateNow()), handOf(first));
  EXPECT_EQ(Game.HandNumber, 1);
}

TEST_F(GameCommandsTest, AutoPlaySwitchedOnDuringTheHumansTurnPlaysAtOnce) {
  Start({}, 5);
  NewGameToHumanTurn();
  ASSERT_NE(Game.HumanDrawnTile[0], 0);
  Run("command 126\n");
  EXPECT_EQ(Game.AutoPlay, 1);
  EXPECT_NE(Game.CurrentSeat, 0);
}

TEST_F(GameCommandsTest, ShowAllHandsTurnsTheHandsOverAndBack) {
  Start({}, 5);
  PlayToSecondHumanTurn();
  Run("shot " + Root + "/a.png\ncommand 122\nshot " + Root + "/b.png\ncommand 122\nshot " + Root + "/c.png\n");
  std::ifstream a(Root + "/a.png", std::ios::binary), b(Root + "/b.png", std::ios::binary),
      c(Root + "/c.png", std::ios::binary);
  const std::string pa(std::istreambuf_iterator<char>(a), {}), pb(std::istreambuf_iterator<char>(b), {}),
      pc(std::istreambuf_iterator<char>(c), {});
  EXPECT_NE(pa, pb);
  EXPECT_NE(pb, pc);
  EXPECT_EQ(IsMenuItemChecked(122), 0);
}

TEST_F(GameCommandsTest, TheCompassCommandShowsAndClosesTheCompass) {
  Start({}, 5);
  NewGameToHumanTurn();
  Run("command 162\n");
  EXPECT_EQ(IsMenuItemChecked(162), 1);
  Run("command 162\n");
  EXPECT_EQ(IsMenuItemChecked(162), 0);
}

}  // namespace
