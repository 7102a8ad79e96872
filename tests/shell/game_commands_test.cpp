// The game commands, the play-assist commands and the game's file dialogs,
// driven through the program as a person uses them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/message_box.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/message.h"
#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/game_commands.h"
#include "shell/game_file_dialogs.h"
#include "shell/menus.h"
#include "storage/file_helpers.h"
#include "storage/storage_state.h"
#include "tests/shell/shell_fixture.h"
#include "tools/zqtool/drive/drive_script.h"
#include "tools/zqtool/table_check.h"
#include "view/compass.h"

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
  // The screen's pixels.
  std::vector<uint32_t> ScreenPixels() {
    ComposeScreen();
    return GetScreenSurface()->Pixels;
  }
  // Sets the human's hand and drawn tile (codes of two characters each).
  void SetHumanHand(std::u16string_view codes, std::u16string_view drawn) {
    ListReset(0, HandLists[0]);
    for (size_t i = 0; i + 1 < codes.size(); i += 2) ListAdd(0, HandLists[0], codes.substr(i, 2));
    TextCopy(Game.HumanDrawnTile, drawn);
    Game.SelectedHandIndex = -1;
  }
  // A dialog of the program's own (the message box) is confirmed with Enter
  // whenever one waits; a tenth of a second passes before each press, so the
  // box's own timers (its OK guard, the seat draw's pause) run.
  void ConfirmDialogs() {
    NestedIdle = [this] {
      const WindowHandle active = GetActiveWindow();
      if (active == kNoWindow || !IsDialogWindow(active) || CurrentFileDialog() != kNoWindow) return false;
      if (IsMessageBoxOpen()) BoxTexts.emplace_back(TextView(MessageBox.PopupText));
      AdvanceVirtualClock(100);
      InputKeyPress(KeyEnter);
      return true;
    };
  }
  // The texts of the message boxes that ConfirmDialogs confirmed, in order.
  std::vector<std::u16string> BoxTexts;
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
  const std::vector<uint32_t> pixels = ScreenPixels();
  End();

  Start({}, 9);
  // The last saved game opens at start; it is opened again from the dialog,
  // without saving it first.
  AnswerBoxes("no");
  Run("command 101\ntype Zanquil Games\\Game 00001.zq\nkey Enter\n");
  EXPECT_NE(BoxLog().find("Save it"), std::string::npos) << BoxLog();
  EXPECT_EQ(StateNow(), before);
  EXPECT_EQ(TextView(Storage.CurrentGamePath), kFirstGame);
  EXPECT_TRUE(ScreenPixels() == pixels) << "the reopened table looks different";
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

TEST_F(GameCommandsTest, OpenAndSaveOnAComputersTurnDoNothing) {
  bool armed = false, dialogSeen = false;
  NestedIdle = [&] {
    if (armed && (CurrentFileDialog() != kNoWindow || CurrentMessageBox() != kNoWindow)) dialogSeen = true;
    return false;
  };
  Start({}, 5);
  NewGameToHumanTurn();
  armed = true;
  // The discard passes the turn to seat 1; the commands come before its move.
  Run("key Action\ncommand 101\ncommand 102\ncommand 103\n");
  EXPECT_NE(Game.CurrentSeat, 0);
  EXPECT_FALSE(dialogSeen);
  EXPECT_EQ(Game.NoGameInProgress, 0);
  EXPECT_EQ(Storage.CurrentGamePath[0], 0);
}
TEST_F(GameCommandsTest, SaveAsDuringTheDealSavesNothing) {
  // The dealer's fourteenth tile is kept apart until his first turn and has
  // no place in a saved game: a save waits for the human's turn.
  bool dialogSeen = false;
  NestedIdle = [&] {
    if (CurrentFileDialog() != kNoWindow) dialogSeen = true;
    return false;
  };
  Start({}, 5);
  Run("command 111\nkey Enter\ncommand 103\ncommand 102\n");
  EXPECT_FALSE(dialogSeen);
  EXPECT_EQ(Storage.CurrentGamePath[0], 0);
  EXPECT_FALSE(DevicePathExists(kFirstGame));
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

TEST_F(GameCommandsTest, ShowAllHandsTwiceShowsTileBacksAgain) {
  Start({}, 5);
  PlayToSecondHumanTurn();
  const std::vector<uint32_t> backs = ScreenPixels();
  // Each toggle turns the hands over tile by tile; the waits let it finish.
  Run("command 122\nwait 20000\n");
  EXPECT_EQ(IsMenuItemChecked(122), 1);
  EXPECT_TRUE(ScreenPixels() != backs);
  Run("command 122\nwait 20000\n");
  EXPECT_EQ(IsMenuItemChecked(122), 0);
  EXPECT_TRUE(ScreenPixels() == backs);
}

TEST_F(GameCommandsTest, ShowAllHandsIgnoresASecondRequestWhileTheHandsTurn) {
  Start({}, 5);
  PlayToSecondHumanTurn();
  Run("command 122\ncommand 122\nwait 20000\n");
  EXPECT_EQ(IsMenuItemChecked(122), 1);
  EXPECT_EQ(IsMenuItemEnabled(122), 1);
}

TEST_F(GameCommandsTest, TheCompassCommandShowsAndClosesTheCompass) {
  Start({}, 5);
  NewGameToHumanTurn();
  Run("command 162\n");
  EXPECT_EQ(IsMenuItemChecked(162), 1);
  Run("command 162\n");
  EXPECT_EQ(IsMenuItemChecked(162), 0);
}

// The compass dragged by its title up over the screen's title strip and let
// go there: it stops below the strip, and the pen is free again.
TEST_F(GameCommandsTest, TheCompassDraggedOverTheTitleStripIsLetGo) {
  Start({}, 5);
  NewGameToHumanTurn();
  Run("command 162\nwait 500\n");
  const WindowHandle compass = GetCompassWindowHandle();
  ASSERT_NE(compass, kNoWindow);
  const Rect before = GetWindowScreenRect(compass);
  ASSERT_GT(before.Top, 40);
  const int x = before.Left + 20, y = before.Top + 5;
  Run("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " 5\nwait 300\n");
  EXPECT_EQ(GetWindowScreenRect(compass).Top, 26);
  EXPECT_EQ(GetPenCapture(), kNoWindow);
}

TEST_F(GameCommandsTest, BadNamesInTheSaveDialogAreRefusedAndNothingIsWritten) {
  struct Case {
    std::string Typed;
    const char* Answers;  // the refusal; for the folder first the replace question
    const char* Message;
  };
  const Case cases[] = {
      {std::string(300, 'x'), "ok", "too long"},
      {"Bad:Name", "ok", "not a valid file name"},
      {"Stats", "yes,ok", "is a folder"},
  };
  for (const Case& c : cases) {
    Start({}, 5);
    NewGameToHumanTurn();
    ASSERT_TRUE(CreateDirectoryPath(u"\\My Documents\\Zanquil Games\\Stats.zq"));
    AnswerBoxes(c.Answers);
    Run("command 103\ntype " + std::string(10, '\x08') + c.Typed + "\nkey Enter\nkey Escape\n");
    EXPECT_NE(BoxLog().find(c.Message), std::string::npos) << c.Typed << "\n" << BoxLog();
    EXPECT_EQ(Storage.CurrentGamePath[0], 0) << c.Typed;
    EXPECT_EQ(Game.NoGameInProgress, 0);
    EXPECT_FALSE(DevicePathExists(u"\\My Documents\\Zanquil Games\\Game 00001.zq"));
    End();
    ClearMessageBoxScript();
    std::remove((Root + "/boxes.log").c_str());
  }
}

TEST_F(GameCommandsTest, AWaveFileThatIsNotAWaveIsRefusedAndTheOldChoiceKept) {
  int step = 0;
  NestedIdle = [&] {
    if (CurrentFileDialog() == kNoWindow) return false;
    if (step == 0) {
      InputText(u"\\My Documents\\noise.wav");
      InputKeyPress(KeyEnter);
    } else if (step == 1) {
      InputKeyPress(KeyEscape);
    } else {
      return false;
    }
    ++step;
    return true;
  };
  Start({}, 5);
  std::ofstream(HostFile(u"\\My Documents") + "/noise.wav") << "not a wave at all";
  AnswerBoxes("ok");
  char16_t chosen[kGamePathCap] = u"\\Windows\\old.wav";
  EXPECT_EQ(ChooseWaveFile(chosen, u"Pung"), 0);
  EXPECT_EQ(TextView(chosen), u"\\Windows\\old.wav");
  EXPECT_NE(BoxLog().find("not a wave"), std::string::npos) << BoxLog();
}

TEST_F(GameCommandsTest, HintOnACompleteHandRaisesNothingAndTheDrawnTileGetsTheHandsCount) {
  Start({}, 5);
  NewGameToHumanTurn();
  Settings.AllowHints = 1;
  struct Case {
    const char16_t* Hand;
    const char16_t* Drawn;
    int Selected;
  };
  const Case cases[] = {
      {u"B1B2B3B4B5B6B7B8B9C1C1D5D6", u"D7", -1},  // complete: he can go out
      {u"B1B2B3B4B5B6B7B8B9C1C1D5D6", u"LR", 13},  // a lone dragon beside a ready hand
  };
  for (const Case& c : cases) {
    SetHumanHand(c.Hand, c.Drawn);
    Run("command 127\n");
    EXPECT_EQ(Game.SelectedHandIndex, c.Selected) << Utf16ToUtf8(TextView(c.Drawn));
    Run("command 127\n");  // asked again: the same
    EXPECT_EQ(Game.SelectedHandIndex, c.Selected) << Utf16ToUtf8(TextView(c.Drawn));
    EXPECT_EQ(ListCount(0, HandLists[0]), 13);
  }
}

TEST_F(GameCommandsTest, ReadyUnderTheStakesRuleIsRefusedWithAnExposedPung) {
  struct Case {
    int32_t Marker;
    int Declared;
  };
  const Case cases[] = {{41, 0}, {55, 1}};
  for (const Case& c : cases) {
    BoxTexts.clear();
    ConfirmDialogs();
    Start({}, 5);
    NewGameToHumanTurn();
    Settings.Rules.ReadyHand = 2;
    PlayerRecords[0].DeclaredReady = 0;
    Game.ReadyDeclarationPending = 0;
    for (int i = 0; i < (c.Marker == 55 ? 4 : 3); ++i)
      ListSetData(0, ExposedLists[0], ListAdd(0, ExposedLists[0], u"WW"), c.Marker);
    BoxTexts.clear();
    Run("command 117\n");
    EXPECT_EQ(Game.ReadyDeclarationPending, c.Declared) << c.Marker;
    // The refusal says why; a declaration that is taken asks nothing.
    char16_t refused[kUiTextCap];
    LoadUiString(552, refused);
    const bool toldRefused = std::find(BoxTexts.begin(), BoxTexts.end(), TextView(refused)) != BoxTexts.end();
    EXPECT_EQ(toldRefused, c.Declared == 0) << c.Marker;
    End();
  }
}

TEST_F(GameCommandsTest, AFinishedGameShowsItsResultAndLeavesNoGame) {
  Start({}, 5);
  NewGameToHumanTurn();
  Run("command 103\nkey Enter\n");
  std::string bytes = Bytes(kFirstGame);
  ASSERT_GT(bytes.size(), 3000u);
  bytes[2996] = 5;  // RoundNumber, little-endian
  bytes[2997] = bytes[2998] = bytes[2999] = 0;
  std::ofstream(HostFile(kFirstGame), std::ios::binary) << bytes;
  AnswerBoxes("yes");  // open the current game again from its file
  OpenGame(u"\\My Documents\\Zanquil Games\\Game 00001.ZQ");
  EXPECT_NE(BoxLog().find("already open"), std::string::npos) << BoxLog();
  EXPECT_EQ(Game.NoGameInProgress, 1);
  EXPECT_EQ(Storage.CurrentGamePath[0], 0);
  EXPECT_EQ(Game.GameInProgress, 0);
}

TEST_F(GameCommandsTest, GoToSnapshotReturnsToTheHumansPreviousTurn) {
  Start({}, 5);
  NewGameToHumanTurn();
  const std::string first = StateNow();
  Run("key Action\nuntil-human-turn\n");
  ASSERT_TRUE(DevicePathExists(u"\\Program Files\\Zanquil\\ZQTEMP.BAK"));
  ASSERT_NE(StateNow(), first);
  Run("command 118\n");
  EXPECT_EQ(StateNow(), first);
  EXPECT_EQ(Game.NoGameInProgress, 0);
}

// Back to the snapshot from the points dialog's menu, opened on a computer's
// turn and left up until his turn is due: the snapshot's human turn is played
// as it was saved, his drawn tile kept (the due turn does not draw again).
TEST_F(GameCommandsTest, TheSnapshotChosenWhileATurnIsDueKeepsTheDrawnTile) {
  Start({}, 5);
  PlayToSecondHumanTurn();
  const std::string saved = StateNow();
  Run("key Action\nuntil-human-turn\n");
  ASSERT_TRUE(DevicePathExists(u"\\Program Files\\Zanquil\\ZQTEMP.BAK"));
  Run("key Action\ncommand 104\nwait 5000\ncommand " + std::to_string(PopupSnapshot) + "\nwait 3000\n");
  EXPECT_EQ(StateNow(), saved);
  std::string violation;
  EXPECT_TRUE(CheckTableTiles(&violation)) << violation;
  EXPECT_TRUE(CheckWallFront(&violation)) << violation;
}

TEST_F(GameCommandsTest, GoToSnapshotWithoutABackupDoesNothing) {
  Start({}, 5);
  NewGameToHumanTurn();
  ASSERT_FALSE(DevicePathExists(u"\\Program Files\\Zanquil\\ZQTEMP.BAK"));
  const std::string first = StateNow();
  Run("command 118\n");
  EXPECT_EQ(Shell.SnapshotRestoreRequested, 0);
  EXPECT_EQ(StateNow(), first);
}

TEST_F(GameCommandsTest, SavingInAnotherFolderOffersItAsTheDefault) {
  struct Case {
    const char* Answer;
    const char16_t* Folder;  // the default afterwards
  };
  const Case cases[] = {{"yes", u"\\My Documents\\Other"}, {"no", u"\\My Documents\\Zanquil Games"}};
  for (const Case& c : cases) {
    Start({}, 5);
    NewGameToHumanTurn();
    ASSERT_TRUE(CreateDirectoryPath(u"\\My Documents\\Other"));
    AnswerBoxes(c.Answer);
    const std::string name = std::string("game-") + c.Answer;
    Run("command 103\ntype " + std::string(10, '\x08') + "\\My Documents\\Other\\" + name + "\nkey Enter\n");
    const std::u16string saved = u"\\My Documents\\Other\\" + Utf8ToUtf16(name) + u".zq";
    EXPECT_EQ(TextView(Storage.CurrentGamePath), saved);
    EXPECT_TRUE(DevicePathExists(saved));
    EXPECT_NE(BoxLog().find("Keep saving games in \\\\My Documents\\\\Other"), std::string::npos) << BoxLog();
    EXPECT_EQ(TextView(Settings.SaveGamePath), c.Folder);
    End();
    ClearMessageBoxScript();
    std::remove((Root + "/boxes.log").c_str());
    // The next start neither reopens this game nor keeps the folder.
    std::filesystem::remove_all(Root + "/.registry");
    RegistryReset();
  }
}

TEST_F(GameCommandsTest, AGameSavedWithItsHandOverGoesOnWithTheNextDeal) {
  Start({}, 5);
  NewGameToHumanTurn();
  Run("command 103\nkey Enter\n");
  std::string bytes = Bytes(kFirstGame);
  ASSERT_GT(bytes.size(), 3424u);
  bytes[3420] = 1;  // a game action was pending when it was saved: the hand was over
  std::ofstream(HostFile(kFirstGame), std::ios::binary) << bytes;
  End();
  std::filesystem::remove_all(Root + "/.registry");  // no reopening at start
  RegistryReset();

  Start({}, 9);
  OpenGame(kFirstGame);
  EXPECT_EQ(Game.NoGameInProgress, 0);
  EXPECT_EQ(Game.PendingGameAction, 3);
  Run("until-human-turn\n");
  EXPECT_EQ(Game.HandNumber, 2);
  EXPECT_EQ(Game.PendingGameAction, 0);
}

}  // namespace
