// Start-up and the ways out: a game named on the command line (quoted or
// not, missing or damaged), the exit autosave and its return at the next
// start, the splash wait, and the quit question.
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/entry.h"
#include "shell/menus.h"
#include "storage/storage_state.h"
#include "tests/shell/shell_fixture.h"

namespace {

constexpr char kAutosave[] = "Program Files/Zanquil/ZQAUTOBACK.BAK";

class StartupTest : public ShellTest {
 protected:
  // Plays to the human's turn and closes the window: the exit autosave.
  std::string MakeAutosave(uint32_t seed = 5) {
    Start({}, seed);
    NewGameToHumanTurn();
    const std::string state = DriveStateLine();
    EXPECT_EQ(End(), 0);
    EXPECT_TRUE(HostExists(kAutosave));
    return state;
  }
  // The saved game as a file of the documents folder.
  void CopyAutosaveTo(const std::string& relative) {
    std::filesystem::create_directories((std::filesystem::path(Root) / relative).parent_path());
    std::filesystem::copy_file(std::filesystem::path(Root) / kAutosave, std::filesystem::path(Root) / relative,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Answers the next message box by tapping its button `id`.
  void AnswerNextBoxWith(int id) {
    NestedIdle = [id, this]() {
      const WindowHandle box = CurrentMessageBox();
      if (box == kNoWindow || Answered) return false;
      WindowHandle controls[8];
      if (ListChildWindowsInCreationOrder(box, controls, 8) > 0) BoxText = std::u16string(WindowTextView(controls[0]));
      const Rect r = GetWindowScreenRect(GetDialogItem(box, id));
      Answered = true;
      InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
      return true;
    };
  }
  bool Answered = false;
  std::u16string BoxText;
};

std::string TableOf(const std::string& state) {
  // The part of the state line that a reopened game must give back.
  return state.substr(0, state.find(" dialog="));
}

}  // namespace

// The temporary files of writes killed half-way in an earlier run go at the
// start, from every folder the program writes in; a fresh one (a write
// under way elsewhere) and the files beside them stay.
TEST_F(StartupTest, TheStartRemovesWhatKilledWritesLeftInTheProgramsFolders) {
  namespace fs = std::filesystem;
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const char* const old[] = {"Program Files/Zanquil/.zqwrite-Ab12Cd", "Program Files/Zanquil/Hiscores/.zqwrite-Ab12Cd",
                             "Program Files/Zanquil/Stats/.zqwrite-Ab12Cd", "My Documents/.zqwrite-Ab12Cd",
                             ".registry/.zqwrite-Ab12Cd"};
  for (const char* name : old) {
    PutHostFile(name, "half");
    fs::last_write_time(fs::path(Root) / name, longAgo);
  }
  PutHostFile("Program Files/Zanquil/.zqwrite-Fresh1", "under way");
  PutHostFile("My Documents/Other/.zqwrite-Ab12Cd", "not the program's folder");
  fs::last_write_time(fs::path(Root) / "My Documents/Other/.zqwrite-Ab12Cd", longAgo);
  Start();
  for (const char* name : old) EXPECT_FALSE(HostExists(name)) << name;
  EXPECT_TRUE(HostExists("Program Files/Zanquil/.zqwrite-Fresh1"));
  EXPECT_TRUE(HostExists("My Documents/Other/.zqwrite-Ab12Cd"));
  EXPECT_EQ(End(), 0);
}

TEST_F(StartupTest, AGamePathOnTheCommandLineOpensWithOrWithoutQuotes) {
  const std::string saved = MakeAutosave();
  CopyAutosaveTo("My Documents/my game.zq");
  for (const char* arg : {"\"\\My Documents\\my game.zq\"", "\\My Documents\\my game.zq"}) {
    SCOPED_TRACE(arg);
    Start({arg});
    Run("state\n");
    EXPECT_EQ(Game.NoGameInProgress, 0);
    EXPECT_EQ(TableOf(DriveStateLine()), TableOf(saved));
    EXPECT_EQ(TextView(Storage.CurrentGamePath), u"\\My Documents\\my game.zq");
    End();
  }
}

TEST_F(StartupTest, ABadPathOnTheCommandLineOpensNothingAndOverwritesNothing) {
  PutHostFile("My Documents/broken.zq", "not a saved game at all");
  for (const char* arg : {"\\My Documents\\missing.zq", "\\My Documents\\broken.zq", "\"\""}) {
    SCOPED_TRACE(arg);
    Start({arg});
    Run("wait 3000\n");
    EXPECT_EQ(Game.NoGameInProgress, 1);
    EXPECT_EQ(Game.GameInProgress, 0);
    EXPECT_EQ(End(), 0);
    EXPECT_FALSE(HostExists(kAutosave));
  }
  EXPECT_EQ(HostFileText("My Documents/broken.zq"), "not a saved game at all");
}

TEST_F(StartupTest, TheAutosaveOnTheCommandLineIsAGameInProgressWithoutAFile) {
  const std::string saved = MakeAutosave();
  Start({"\\Program Files\\Zanquil\\ZQAUTOBACK.BAK"});
  Run("state\n");
  EXPECT_EQ(TableOf(DriveStateLine()), TableOf(saved));
  EXPECT_EQ(Game.GameInProgress, 1);
  EXPECT_EQ(Storage.CurrentGamePath[0], 0);  // saving asks for a name
  EXPECT_EQ(IsMenuItemEnabled(CmdSave), 0);
  EXPECT_EQ(IsMenuItemEnabled(CmdSaveAs), 1);
}

TEST_F(StartupTest, AnAutosavePathThatDoesNotOpenLeavesNoGame) {
  Start({"\\Program Files\\Zanquil\\ZQAUTOBACK.BAK"});
  Run("state\n");
  EXPECT_EQ(Game.GameInProgress, 0);
  EXPECT_EQ(Game.NoGameInProgress, 1);
  EXPECT_EQ(IsMenuItemEnabled(CmdSaveAs), 0);
}

TEST_F(StartupTest, TheNextStartOpensTheExitAutosave) {
  const std::string saved = MakeAutosave();
  Start();
  Run("state\n");
  EXPECT_EQ(TableOf(DriveStateLine()), TableOf(saved));
  EXPECT_EQ(Game.GameInProgress, 1);
  EXPECT_EQ(Settings.LastSavedGame[0], 0);  // emptied once used
  EXPECT_EQ(IsMenuItemEnabled(CmdSave), 0);
}

TEST_F(StartupTest, CtrlQOnTheHumansTurnAsksAndAfterNoStillLeavesTheAutosave) {
  const std::string saved = MakeAutosave();
  std::filesystem::remove(std::filesystem::path(Root) / kAutosave);
  // Back in the same game through the file the first run saved.
  Start();
  Run("state\n");
  ASSERT_EQ(Game.NoGameInProgress, 1);  // the autosave is gone
  NewGameToHumanTurn();
  const std::string playing = DriveStateLine();
  char16_t question[kUiTextCap];
  LoadUiString(385, question);
  AnswerNextBoxWith(IDNO);
  Run("key Ctrl+Q\n");
  EXPECT_TRUE(Answered);
  EXPECT_EQ(BoxText, TextView(question));
  EXPECT_FALSE(DriveRunning());  // the program ended by itself
  EXPECT_EQ(End(), 0);
  EXPECT_TRUE(HostExists(kAutosave));
  Answered = false;
  NestedIdle = nullptr;
  Start();
  Run("state\n");
  EXPECT_EQ(TableOf(DriveStateLine()), TableOf(playing));
  (void)saved;
}

TEST_F(StartupTest, CancelInTheQuitQuestionKeepsThePlayGoing) {
  Start();
  NewGameToHumanTurn();
  AnswerNextBoxWith(IDCANCEL);
  Run("key Ctrl+Q\n");
  EXPECT_TRUE(Answered);
  EXPECT_TRUE(DriveRunning());
  EXPECT_EQ(Game.StopRequested, 0);
  EXPECT_EQ(Shell.QuitRequested, 0);
}

TEST_F(StartupTest, ExitLeavesNoAutosaveBehind) {
  MakeAutosave();
  Start();
  Run("state\n");
  ASSERT_EQ(Game.GameInProgress, 1);
  AnswerNextBoxWith(IDNO);
  Run("command 107\n");
  EXPECT_FALSE(DriveRunning());
  End();
  EXPECT_FALSE(HostExists(kAutosave));
}

TEST_F(StartupTest, TheSplashWaitLastsTwoSecondsOrEndsOnAStop) {
  Start();
  const uint32_t t0 = GetTickCount32();
  WaitForSplash();
  EXPECT_GE(TickElapsed(t0, GetTickCount32()), 2000u);
  EXPECT_LT(TickElapsed(t0, GetTickCount32()), 2100u);
  Game.StopRequested = 1;
  const uint32_t t1 = GetTickCount32();
  WaitForSplash();
  EXPECT_EQ(GetTickCount32(), t1);
  Game.StopRequested = 0;
}

TEST_F(StartupTest, TheCommandLinePathLosesItsQuotes) {
  struct Case {
    const char16_t* In;
    const char16_t* Out;
  };
  const Case cases[] = {{u"\"\\a b.zq\"", u"\\a b.zq"}, {u"\\a b.zq", u"\\a b.zq"}, {u"\"\\a.zq", u"\\a.zq"},
                        {u"\"", u""}, {u"", u""}, {u"\"\"", u""}};
  for (const Case& c : cases) {
    char16_t out[260];
    UnquoteCommandLinePath(c.In, out, 260);
    EXPECT_EQ(TextView(out), std::u16string_view(c.Out));
  }
}
