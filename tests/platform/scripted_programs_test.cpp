// What the setup tools need of the platform: message boxes answered from a
// script on the headless backend, and host programs started and waited on
// for real whatever the backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dialog.h"
#include "platform/launch.h"
#include "platform/msgbox.h"
#include "tests/platform/window_fixture.h"

namespace {

// Gives each test a log path of its own and clears the message box script afterwards, since the
// script outlives the test that set it.
class ScriptedBoxTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The process id keeps test processes running side by side out of each other's log.
    Log = testing::TempDir() + "/msgbox_log_" + std::to_string(getpid()) + ".txt";
    std::remove(Log.c_str());
  }
  void TearDown() override {
    ClearMessageBoxScript();
    std::remove(Log.c_str());
    WindowTest::TearDown();
  }
  // Reads the whole log; a file that was never written gives an empty string.
  std::string LogText() const {
    std::ifstream in(Log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Log;
};

}  // namespace

TEST_F(ScriptedBoxTest, AnswersInTurnAndFallsBackForButtonsTheBoxLacks) {
  SetMessageBoxScript("yes,ok,no,cancel", Log);
  ASSERT_TRUE(MessageBoxScriptActive());
  struct Case {
    uint32_t Flags;
    int Answer;
  };
  // The order of the rows matters, as each box uses up one word of the script even when it has no
  // such button: "ok" is spent on the second box, so the third gets "no".
  const Case cases[] = {
      {MbYesNo | MbIconQuestion, IDYES},  // "yes"
      {MbYesNo, IDNO},                    // "ok" is no button of a Yes/No box
      {MbYesNoCancel, IDNO},              // "no"
      {MbOk, IDOK},                       // "cancel" is not offered: OK
      {MbOkCancel, IDCANCEL},             // the script has run out
      {MbYesNo, IDNO},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowMessageBox(kNoWindow, u"Text", u"Caption", c.Flags), c.Answer) << c.Flags;
    // A scripted answer leaves no box open behind it.
    EXPECT_EQ(CurrentMessageBox(), kNoWindow);
  }
  EXPECT_EQ(CountLiveWindows(), 0);
}

TEST_F(ScriptedBoxTest, LogsEachBoxOnOneLine) {
  SetMessageBoxScript("yes", Log);
  ShowMessageBox(kNoWindow, u"Line one\nLine\ttwo \\ three", u"The caption", MbYesNo | MbIconQuestion);
  ShowMessageBox(kNoWindow, u"Done.", u"Other", MbOk);
  // Tabs separate answer, flags, caption and text. Newlines, tabs and backslashes in the text are
  // escaped, so one box stays one line with four fields.
  EXPECT_EQ(LogText(),
            "yes\t24\tThe caption\tLine one\\nLine\\ttwo \\\\ three\n"
            "ok\t0\tOther\tDone.\n");
}

TEST_F(ScriptedBoxTest, NoScriptMeansNoScriptedAnswer) {
  ClearMessageBoxScript();
  EXPECT_FALSE(MessageBoxScriptActive());
  int answer = 0;
  EXPECT_FALSE(AnswerScriptedMessageBox(u"Text", u"Caption", MbOk, &answer));
}

TEST(HostProgramTest, StartsWaitsAndReportsTheExitCode) {
  const std::string out = testing::TempDir() + "/launch_out_" + std::to_string(getpid()) + ".txt";
  int process = 0;
  // After -c and its script, sh takes the next words as $0, $1 and $2. "a b" arriving as one word
  // shows that arguments are passed on without being split at spaces.
  ASSERT_TRUE(LaunchHostProgram("/bin/sh", {"-c", "printf '%s|' \"$0\" \"$1\" > \"$2\"; exit 3", "a b", "c", out},
                                &process));
  int status = 0;
  // The shell writes the file before it exits, so the output is complete only once this wait
  // returns.
  ASSERT_TRUE(WaitForHostProgram(process, &status));
  EXPECT_EQ(status, 3);
  std::ifstream in(out);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a b|c|");
  std::remove(out.c_str());
  EXPECT_FALSE(WaitForHostProgram(process, &status));  // already reaped
}

TEST(HostProgramTest, RefusesWhatCannotBeStarted) {
  // Starts non-zero to show that a failed launch resets it to 0.
  int process = 7;
  EXPECT_FALSE(LaunchHostProgram("sh", {}, &process));  // not a path: no PATH search
  EXPECT_EQ(process, 0);
  EXPECT_FALSE(LaunchHostProgram("/no/such/program", {}, &process));
  EXPECT_FALSE(LaunchHostProgram("", {}, &process));
  int status = 0;
  // 0 is what a failed launch leaves behind. It must be refused here, because waitpid takes 0 to
  // mean any child in the caller's process group.
  EXPECT_FALSE(WaitForHostProgram(0, &status));
}
