// System and launch services: documents folder, owner name, the
// single-instance lock, and starting programs with argument vectors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/device_files.h"
#include "platform/launch.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// Runs the system and launch services against a temporary device root that is exported as
// ZANQUIL_ROOT and removed after each test. The instance lock and the program start are checked
// with real child processes. Browser, folder and help requests are checked through the list of
// recorded launches, after StartHeadless has selected the headless backend. That list carries over
// between tests, so SetUp clears it, and a test that counts twice clears it in between.
class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = std::filesystem::temp_directory_path() / ("zq_system_" + std::to_string(getpid()));
    std::filesystem::create_directories(Root);
    setenv("ZANQUIL_ROOT", Root.c_str(), 1);
    StopScreen();
    ClearRecordedLaunches();
  }
  void TearDown() override {
    // The lock path lies below Root, so the lock is given up before the folder is deleted.
    ReleaseSingleInstanceLock();
    StopScreen();
    unsetenv("ZANQUIL_ROOT");
    std::filesystem::remove_all(Root);
  }
  void StartHeadless() {
    ScreenOptions o;
    o.Backend = BackendHeadless;
    ASSERT_TRUE(StartScreen(o, nullptr));
  }
  std::filesystem::path Root;
};

TEST_F(SystemTest, DocumentsFolderAndOwnerName) {
  char16_t buf[64];
  ASSERT_TRUE(GetDocumentsFolder(buf, 64));
  EXPECT_EQ(TextView(buf), u"\\My Documents");
  char16_t tiny[4];
  // The path needs 13 characters and a terminator; with room for 4 units the call fails instead of
  // returning a cut path.
  EXPECT_FALSE(GetDocumentsFolder(tiny, 4));
  char16_t name[3];
  // The owner name depends on the machine, so its absence is no failure; when there is one, 3
  // units leave room for 2 characters.
  if (GetSystemOwnerName(name, 3)) {
    EXPECT_LE(TextLength(name, 3), 2u);  // cut to the buffer
  }
}

TEST_F(SystemTest, SecondInstanceIsRefusedAndRaisesTheFirst) {
  // A backward search from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(SingleInstanceLockPath("zanquil").rfind(Root.string(), 0), 0u);
  ASSERT_EQ(AcquireSingleInstanceLock("zanquil"), InstanceLockHeld);
  EXPECT_FALSE(TakeRaiseRequest());
  // A child process stands for the second instance.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit status, because a failed expectation in its copy of the
  // process would not reach the parent. _exit also skips the exit handlers and buffered output
  // inherited from the parent.
  if (child == 0) _exit(AcquireSingleInstanceLock("zanquil") == InstanceAlreadyRunning ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  bool raised = false;
  // The request may show up some time after the child has ended, so it is polled, 2000 times 5 ms
  // or about ten seconds at most.
  for (int i = 0; i < 2000 && !raised; ++i) {
    raised = TakeRaiseRequest();
    if (!raised) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(raised);
  EXPECT_FALSE(TakeRaiseRequest());  // once
  ReleaseSingleInstanceLock();
  // Released: the next one gets it.
  child = fork();
  if (child == 0) _exit(AcquireSingleInstanceLock("zanquil") == InstanceLockHeld ? 0 : 1);
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SystemTest, ProgramsGetTheirArgumentsAsGivenNeverThroughAShell) {
  std::filesystem::path out = Root / "args.txt";
  std::filesystem::path part = Root / "args.part";
  // Arguments a shell would have taken apart, expanded or run. The child
  // writes them aside and renames the file as its last act, so the file is
  // whole once it appears.
  std::vector<std::string> args = {"-c",
                                   "printf '%s|' \"$@\" > '" + part.string() + "' && mv '" + part.string() + "' '" +
                                       out.string() + "'",
                                   "zq", "a b", "$(touch " + (Root / "pwned").string() + ")", "x;y", "*"};
  // The shell is itself the started program here. It takes the word after the script as $0, so
  // "zq" is not printed and "$@" begins with "a b". printf reuses its format for each argument,
  // which puts a bar after each one.
  ASSERT_TRUE(StartProgram("sh", args));
  // Bounded generously: the limit is only reached when the child never ends.
  for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(std::filesystem::exists(out));
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "a b|$(touch " + (Root / "pwned").string() + ")|x;y|*|");
  // This file would exist if the $(touch ...) argument had been expanded anywhere on the way.
  EXPECT_FALSE(std::filesystem::exists(Root / "pwned"));
  // A program that cannot be started must be reported to the caller, not just end a child process.
  EXPECT_FALSE(StartProgram("/no/such/program", {}));
}

TEST_F(SystemTest, WebAddressesAndFoldersAreCheckedBeforeXdgOpen) {
  StartHeadless();
  struct Case {
    std::u16string Address;
    bool Ok;
  };
  // Both web schemes pass in either letter case. A blank inside the address or a dash in front
  // refuses it; a leading dash could be read as an option by the program that gets the address.
  const Case cases[] = {
      {u"http://www.example.com/zanquil", true},
      {u"HTTPS://example.com/a?b=c", true},
      {u"file:///etc/passwd", false},
      {u"javascript:alert(1)", false},
      {u"ftp://example.com", false},
      {u"http://exa mple.com", false},
      {u"-http://x", false},
      {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenWebAddress(c.Address), c.Ok) << Utf16ToUtf8(c.Address);
  // Only the two accepted addresses leave a launch; the refused ones must not get as far as the
  // recorder.
  ASSERT_EQ(RecordedLaunches().size(), 2u);
  EXPECT_EQ(RecordedLaunches()[0].Program, "xdg-open");
  EXPECT_EQ(RecordedLaunches()[0].Args, std::vector<std::string>{"http://www.example.com/zanquil"});

  // Starts the count afresh for the folder half of the test.
  ClearRecordedLaunches();
  ASSERT_TRUE(CreateDeviceFolder(u"\\My Documents"));
  EXPECT_TRUE(OpenDeviceFolder(u"\\my documents"));
  EXPECT_FALSE(OpenDeviceFolder(u"\\No Such Folder"));
  ASSERT_EQ(RecordedLaunches().size(), 1u);
  // The argument is the host path below Root, not the device path that was passed in.
  EXPECT_EQ(RecordedLaunches()[0].Args[0].rfind(Root.string(), 0), 0u);
}

TEST_F(SystemTest, HelpViewerOpensThePageAtItsAnchor) {
  StartHeadless();
  ASSERT_TRUE(CreateDeviceFolder(u"\\Windows"));
  ASSERT_TRUE(CreateDeviceFolder(u"\\Windows\\Help"));
  ASSERT_TRUE(CreateDeviceFolder(u"\\Windows\\Help\\Zanqui"));
  const char page[] = "<html></html>";
  // The size leaves out the terminating zero of the literal, so the file holds just the markup.
  ASSERT_TRUE(WriteWholeDeviceFile(u"\\Windows\\Help\\Zanqui\\zanquice.htm",
                                   reinterpret_cast<const uint8_t*>(page), sizeof page - 1));
  // A file: address is taken relative to \Windows, its backslashes become slashes, and the anchor
  // stays attached.
  std::string address = HelpPageAddress(u"file:Help\\Zanqui\\zanquice.htm#Main_Contents");
  EXPECT_EQ(address.rfind("file://", 0), 0u);
  EXPECT_NE(address.find("/Windows/Help/Zanqui/zanquice.htm#Main_Contents"), std::string::npos);
  // A full device path in other letter case finds the page as well. Only the anchor is compared,
  // which leaves the spelling of the returned path open.
  EXPECT_NE(HelpPageAddress(u"\\windows\\help\\zanqui\\ZANQUICE.HTM#dlgabout").find("#dlgabout"), std::string::npos);
  EXPECT_EQ(HelpPageAddress(u"file:Help\\Zanqui\\zanquiceFIN.htm#x"), "");  // no such page
  EXPECT_EQ(HelpPageAddress(u"file:Help\\Zanqui\\zanquice.htm#a'b"), "");    // odd anchor
  EXPECT_EQ(HelpPageAddress(u"file:..\\..\\etc\\passwd"), "");
  EXPECT_TRUE(StartDeviceProgram(u"peghelp.exe", u"file:Help\\Zanqui\\zanquice.htm#dlgnewgame"));
  EXPECT_FALSE(StartDeviceProgram(u"cmd.exe", u"/c"));
  // Neither the address lookups above nor the refused cmd.exe add a launch.
  ASSERT_EQ(RecordedLaunches().size(), 1u);
  EXPECT_NE(RecordedLaunches()[0].Args[0].find("#dlgnewgame"), std::string::npos);
}

}  // namespace
