// zqppc run as a person would: installing the package beside a fake
// application manager (a script that logs its arguments and registers or
// unregisters the game as told), uninstalling in two stages, and the command
// lines, rights and registry values it must refuse.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/setup/setup_fixture.h"

namespace {

namespace fs = std::filesystem;

// Setup reads the manager's location from the unnamed default value of this key. The tests write
// that value to point at a manager, or leave it out to force the fallback folder.
constexpr std::u16string_view kAppPaths = u"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";
constexpr std::u16string_view kCurrentVersion = u"Software\\Microsoft\\Windows\\CurrentVersion";
constexpr std::u16string_view kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::u16string_view kUninstall =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zanquil Mah Jong 1.0 for Pocket PC 2002";
constexpr std::u16string_view kCeServices = u"Software\\Microsoft\\Windows CE Services";
constexpr std::u16string_view kApps = u"Software\\Microsoft\\Windows CE Services\\AppMgr\\Apps";
constexpr std::u16string_view kRegistration =
    u"Software\\Microsoft\\Windows CE Services\\AppMgr\\Apps\\Vostrel Zanquil Mah Jong";

// Paths in this form are relative to the host tree and use forward slashes. InstallManager spells
// the same place as a device path with backslashes, so the two spellings have to change together.
constexpr char kManagerFolder[] = "Program Files/Sync Center";
// The setup folder is expected inside the manager's own folder, with ZanquiPPC appended. Without a
// usable manager path the same sub folder name goes under the program files folder instead.
constexpr char kSetupFolder[] = "Program Files/Sync Center/ZanquiPPC";
// The part up to Programs mirrors the Programs value that SetUp writes to the Shell Folders key.
// The rest is what the setup adds, and its first added level, Zanqui, has to vanish on uninstall
// too.
constexpr char kGroup[] = "Windows/Start Menu/Programs/Zanqui/Zanquil Mah Jong for Pocket PC 2002";
constexpr char kCaptionSetup[] = "Zanquil Mah Jong for Pocket PC Setup";
constexpr char kCaption2002[] = "Zanquil Mah Jong for Pocket PC 2002 Setup";
constexpr char kCaptionUninstall[] = "Zanquil Mah Jong for Pocket PC 2002 Uninstallation";
constexpr char kRemoved[] = "The desktop files were successfully removed.";
constexpr char kAskDesktopOnly[] =
    "This will remove Zanquil Mah Jong for Pocket PC 2002 setup files\nfrom the desktop computer.\n\nDo you want to "
    "continue?";
constexpr char kAskWithManager[] =
    "This will launch ActiveSync so that you can uninstall Zanquil Mah Jong\neither from the desktop or your Pocket "
    "PC device, or both.\n\nDo you want to continue uninstallation?";

// These are the files that must lie beside the program for an install to start. zqppc is left out
// because SetUp copies the real built program, while these three can be stubs with recognisable
// text.
const char* const kPackage[] = {"zanquice.PPC2002_ARM.CAB", "zanquice.ini", "zanquice.ico"};
// This list is longer than the package: the program places itself as well, and the .url file is
// written by the setup, having no counterpart in the package folder.
const char* const kPlaced[] = {"zqppc", "zanquice.PPC2002_ARM.CAB", "zanquice.ini", "zanquice.ico",
                               "Zanquil for Pocket PC Web Site.url"};

// The application manager of the tests.
constexpr char kFakeManager[] = R"(#!/bin/sh
{ printf 'run'; for a in "$@"; do printf '\t%s' "$a"; done; printf '\n'; } >> "$ZQ_TEST_MANAGER_LOG"
key='key "Software\Microsoft\Windows CE Services\AppMgr\Apps\Vostrel Zanquil Mah Jong" class ""'
case "$ZQ_TEST_MANAGER_DOES" in
  register) grep -qF "$key" "$ZQ_TEST_HIVE" || printf '%s\n' "$key" >> "$ZQ_TEST_HIVE" ;;
  unregister) grep -vF "$key" "$ZQ_TEST_HIVE" > "$ZQ_TEST_HIVE.new"; mv "$ZQ_TEST_HIVE.new" "$ZQ_TEST_HIVE" ;;
esac
)";

// Gives each test a package folder, a private temporary folder and a seeded registry, then runs
// the real zqppc against them. The test steers the fake manager through environment variables,
// which the setup program and the script it starts inherit, and reads back what happened from the
// manager log, the message box log and the registry.
class DesktopSetupTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    Package = Root + "/.package";
    Temp = Root + "/.tmp";
    fs::create_directories(Package);
    fs::create_directories(Temp);
    // The program must sit in the same folder as the stub files, since the tests make it fail by
    // taking one of its neighbours away.
    fs::copy_file(std::string(ZQ_BIN_DIR) + "/zqppc", Package + "/zqppc");
    for (const char* f : kPackage) std::ofstream(Package + "/" + f) << "package file " << f;
    // Uninstalling works through a temporary copy of the program. Pointing TMPDIR at a folder of
    // the test's own lets ExpectRemoved prove that the copy was cleaned up.
    setenv("TMPDIR", Temp.c_str(), 1);
    setenv("ZQ_TEST_MANAGER_LOG", (Root + "/.manager.txt").c_str(), 1);
    // The script edits the text file behind the local machine keys directly, so the key line it
    // greps for and appends must match the stored form to the character.
    setenv("ZQ_TEST_HIVE", (RegistryFolder() + "/HKLM.txt").c_str(), 1);
    setenv("ZQ_TEST_MANAGER_DOES", "nothing", 1);
    SetString(RegistryCurrentUser, kShellFolders, u"Programs", u"\\Windows\\Start Menu\\Programs");
    SetString(RegistryLocalMachine, kCurrentVersion, u"ProgramFilesPath", u"\\Program Files");
    // The Apps key exists but holds no entry for the game, which is the unregistered state. A test
    // that wants the game registered has to call ManagerDoes first.
    MakeKey(RegistryLocalMachine, kApps);
  }
  void TearDown() override {
    // The variables belong to the whole test process, so leaving them set would carry this
    // fixture's paths into tests that run later.
    for (const char* v : {"TMPDIR", "ZQ_TEST_MANAGER_LOG", "ZQ_TEST_HIVE", "ZQ_TEST_MANAGER_DOES"}) unsetenv(v);
    SetupTest::TearDown();
  }
  // The manager script at its place, registered in the App Paths key.
  void InstallManager(uint32_t majorVersion = 3) {
    PutHostFile(std::string(kManagerFolder) + "/CEAppMgr.exe", kFakeManager);
    // The script is written as an ordinary file, and without the execute bit starting it would
    // fail, turning every test that uses it into the case of a manager that cannot be launched.
    fs::permissions(HostPath(std::string(kManagerFolder) + "/CEAppMgr.exe"), fs::perms::owner_all);
    SetString(RegistryLocalMachine, kAppPaths, u"", u"\\Program Files\\Sync Center\\CEAppMgr.exe");
    // The version decides how the manager is called: with 3 there is a separate /register run
    // before the normal one, with 2 or 0 there is just the normal run.
    SetDword(RegistryLocalMachine, kCeServices, u"MajorVersion", majorVersion);
  }
  // Takes effect for runs started afterwards and stays until the next call, so a test can let the
  // install register the game and then change the behaviour before uninstalling.
  void ManagerDoes(const char* what) { setenv("ZQ_TEST_MANAGER_DOES", what, 1); }
  // The manager's runs, each its argument vector.
  std::vector<std::vector<std::string>> ManagerRuns() {
    std::vector<std::vector<std::string>> runs;
    // If the manager was not started there is no log, the stream fails to open and the result is
    // an empty list, which the tests use to check that nothing was launched.
    std::ifstream in(Root + "/.manager.txt");
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> args;
      // The text before the first tab is the word run, and it is skipped. A line holding just that
      // word therefore gives an empty vector: the manager was started without arguments.
      size_t tab = line.find('\t');
      while (tab != std::string::npos) {
        size_t next = line.find('\t', tab + 1);
        // The last argument has no tab after it, so it takes the rest of the line. In a line of
        // run, a and bc parted by tabs, the tabs are at 3 and 5: the first argument is substr(4,
        // 1), a, and the second is substr(6), bc.
        args.push_back(line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1));
        tab = next;
      }
      runs.push_back(args);
    }
    return runs;
  }
  // Runs the copy in the package folder, as a first install does. The box log is not cleared
  // between runs, so a test that runs the program repeatedly either removes the log or counts the
  // earlier boxes too.
  int Setup(const std::vector<std::string>& args, const std::string& answers = "") {
    return Run(Package + "/zqppc", args, answers);
  }
  // Runs the copy that an earlier install placed under the manager's folder, so Setup must have
  // succeeded first. An uninstall started this way has to delete the very program it was started
  // from.
  int Installed(const std::vector<std::string>& args, const std::string& answers = "") {
    return Run(HostPath(std::string(kSetupFolder) + "/zqppc"), args, answers);
  }
  void ExpectInstalled(const std::string& folder) {
    // Presence is all that is checked here, so this also holds for a folder with additional files
    // in it. Contents and shortcuts are left to the tests that care about them.
    for (const char* f : kPlaced) EXPECT_TRUE(HostExists(folder + "/" + f)) << f;
    EXPECT_TRUE(KeyExists(RegistryLocalMachine, kUninstall));
  }
  // Checks at once, without waiting, so the second stage must be finished by the time the run
  // returns. The Programs folder has to survive although the group below it goes, because other
  // programs share it.
  void ExpectRemoved(const std::string& folder) {
    EXPECT_FALSE(HostExists(folder));
    EXPECT_FALSE(HostExists("Windows/Start Menu/Programs/Zanqui"));
    EXPECT_TRUE(HostExists("Windows/Start Menu/Programs"));
    EXPECT_FALSE(KeyExists(RegistryLocalMachine, kUninstall));
    EXPECT_TRUE(fs::is_empty(Temp)) << "the temporary copy is gone";
  }
  std::string Package, Temp;
};

// Converting to UTF-8 lets the expectations be written as plain literals and keeps failure
// messages readable.
std::string Text(const std::u16string& s) { return Utf16ToUtf8(s); }

}  // namespace

// --- install --------------------------------------------------------------------------------

TEST_F(DesktopSetupTest, InstallPlacesThePackageShortcutsAndEntryAndRegistersWithTheManager) {
  InstallManager(3);
  ASSERT_EQ(Setup({"-install"}), 0);
  EXPECT_TRUE(Boxes().empty());
  ExpectInstalled(kSetupFolder);
  std::string folder = HostPath(kSetupFolder);
  EXPECT_EQ(HostFileText(std::string(kSetupFolder) + "/zanquice.ini"), "package file zanquice.ini");
  // The mode is compared for equality, not for the presence of bits: the owner may do everything,
  // while group and others may read and execute but not write.
  EXPECT_TRUE(fs::status(folder + "/zqppc").permissions() == (fs::perms::owner_all | fs::perms::group_read |
                                                               fs::perms::group_exec | fs::perms::others_read |
                                                               fs::perms::others_exec));
  // The web shortcut needs carriage returns, unlike the .desktop files below, which end their
  // lines with a bare line feed.
  EXPECT_EQ(HostFileText(std::string(kSetupFolder) + "/Zanquil for Pocket PC Web Site.url"),
            "[InternetShortcut]\r\nURL=https://www.zanquil.example/ppc\r\n");
  // Both paths are quoted separately because they contain spaces, as in Program Files/Sync Center.
  // Unquoted, the command would split in the wrong places.
  EXPECT_EQ(HostFileText(std::string(kGroup) + "/Install or Remove.desktop"),
            "[Desktop Entry]\nType=Application\nName=Install or Remove\nExec=\"" + HostPath(kManagerFolder) +
                "/CEAppMgr.exe\" \"" + folder + "/zanquice.ini\"\nTerminal=false\n");
  EXPECT_EQ(HostFileText(std::string(kGroup) + "/Zanquil for Pocket PC Web Site.desktop"),
            "[Desktop Entry]\nType=Link\nName=Zanquil for Pocket PC Web Site\nURL=https://www.zanquil.example/ppc\n");
  EXPECT_EQ(Text(StringValue(RegistryLocalMachine, kUninstall, u"DisplayName")),
            "Zanquil Mah Jong 1.0 for Pocket PC 2002");
  // The quotes enclose the program path alone and the switch follows outside them, otherwise the
  // switch would be taken as part of the file name.
  EXPECT_EQ(Text(StringValue(RegistryLocalMachine, kUninstall, u"UninstallString")),
            "\"" + folder + "/zqppc\" -uninstall");
  // The class is a property of the key itself and not one of its values, so it has to be read
  // through an open handle.
  RegistryKey key = RegistryNoKey;
  ASSERT_EQ(RegistryOpenKey(RegistryLocalMachine, kUninstall, &key), RegistryOk);
  std::u16string cls;
  RegistryKeyClass(key, &cls);
  RegistryCloseKey(key);
  EXPECT_EQ(Text(cls), "Application Global Data");
  std::vector<std::vector<std::string>> runs = ManagerRuns();
  // The order matters: the package is registered first, and then the manager is started with the
  // same .ini file and no switch.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::vector<std::string>{"/register", folder + "/zanquice.ini"}));
  EXPECT_EQ(runs[1], (std::vector<std::string>{folder + "/zanquice.ini"}));
}

TEST_F(DesktopSetupTest, AnOlderManagerIsStartedOnceWithoutTheRegisterSwitch) {
  for (uint32_t version : {2u, 0u}) {
    SCOPED_TRACE(version);
    // The log is appended to, so without this the second version would see the run of the first as
    // well. The second pass also installs over the files of the first.
    fs::remove(Root + "/.manager.txt");
    InstallManager(version);
    ASSERT_EQ(Setup({"-install"}), 0);
    std::vector<std::vector<std::string>> runs = ManagerRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{HostPath(kSetupFolder) + "/zanquice.ini"}));
  }
}

TEST_F(DesktopSetupTest, AMissingPackageFileStopsBeforeAnythingIsCreated) {
  InstallManager();
  for (const char* missing : kPackage) {
    SCOPED_TRACE(missing);
    fs::rename(Package + "/" + missing, Package + "/away");
    fs::remove(BoxLog);
    // The exit status is 0 although the install was refused. Failure shows in the message box, so
    // checking the status alone would prove nothing.
    ASSERT_EQ(Setup({"-install"}), 0);
    ExpectOnlyBox(kCaptionSetup, "Could not find all files needed for the setup.");
    EXPECT_FALSE(HostExists(kSetupFolder));
    // SetUp writes the registry value naming this folder but not the folder, so its absence shows
    // that the check for the files comes before the shortcuts are begun.
    EXPECT_FALSE(HostExists("Windows/Start Menu/Programs"));
    EXPECT_FALSE(KeyExists(RegistryLocalMachine, kUninstall));
    EXPECT_TRUE(ManagerRuns().empty());
    // Putting the file back leaves exactly one file missing in the next round.
    fs::rename(Package + "/away", Package + "/" + missing);
  }
}

TEST_F(DesktopSetupTest, WithoutAManagerTheFilesGoUnderTheProgramFilesFolder) {
  // An empty string stands for a value that is not written at all, which is a different case from
  // a value that is present but unusable.
  struct Case {
    std::u16string AppPaths;          // empty: no value
    std::u16string ProgramFilesPath;  // empty: no value
    std::string Folder;
  };
  const Case cases[] = {
      {u"", u"\\Programs Here", "Programs Here/ZanquiPPC"},
      {u"", u"", "Program Files/ZanquiPPC"},
      {u"\\" + std::u16string(300, u'm'), u"\\Programs Here", "Programs Here/ZanquiPPC"},  // longer than the buffer
      {u"\\Sync\\" + std::u16string(240, u'm') + u"\\CEAppMgr.exe", u"\\Programs Here", "Programs Here/ZanquiPPC"},
      {u"CEAppMgr.exe", u"\\Programs Here", "Programs Here/ZanquiPPC"},            // not a path
      {u"\\..\\..\\CEAppMgr.exe", u"\\Programs Here", "Programs Here/ZanquiPPC"},  // leaves the tree
  };
  // The unusable manager paths all end in the fallback folder. The fourth is 6 + 240 + 13 = 259
  // characters long and still falls back, so a path may be rejected for its length before it
  // reaches the 301 characters of the third.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Folder + " " + Text(c.AppPaths).substr(0, 20));
    fs::remove(BoxLog);
    // Clears the values of the previous case together with its uninstall entry, so that
    // ExpectInstalled proves this run. The Programs value lives under the current user and
    // survives, which is why shortcuts are still made.
    RegistryDeleteKeyTree(RegistryLocalMachine, u"Software");
    if (!c.AppPaths.empty()) SetString(RegistryLocalMachine, kAppPaths, u"", c.AppPaths);
    // Created even when no value follows, so the case without ProgramFilesPath tests a missing
    // value in an existing key.
    MakeKey(RegistryLocalMachine, kCurrentVersion);
    if (!c.ProgramFilesPath.empty()) {
      SetString(RegistryLocalMachine, kCurrentVersion, u"ProgramFilesPath", c.ProgramFilesPath);
    }
    ASSERT_EQ(Setup({"-install"}), 0);
    ExpectInstalled(c.Folder);
    ExpectOnlyBox(kCaptionSetup,
              "Could not find ActiveSync.\n\nThe setup files for Zanquil for Pocket PC have been placed in\nthe "
              "ZanquiPPC sub folder under your system program folder.\n\nYou can install Zanquil manually by copying "
              "zanquice.PPC2002_ARM.CAB\non your Pocket PC and starting it with Pocket PC File Explorer.\n");
    EXPECT_EQ(HostFileText(std::string(kGroup) + "/Install or Remove.desktop"),
              "[Desktop Entry]\nType=Application\nName=Install or Remove\nExec=\"\" \"" + HostPath(c.Folder) +
                  "/zanquice.ini\"\nTerminal=false\n");
    // Several cases share the folder Programs Here/ZanquiPPC, and files left by one would let the
    // next pass without having installed anything.
    fs::remove_all(HostPath(c.Folder));
  }
}

TEST_F(DesktopSetupTest, AProgramFilesValueThatIsNoPathFailsThePreparation) {
  // The value is 300 characters with no leading backslash. A missing value falls back to Program
  // Files, but one that is present and unusable stops the install.
  SetString(RegistryLocalMachine, kCurrentVersion, u"ProgramFilesPath", std::u16string(300, u'p'));
  ASSERT_EQ(Setup({"-install"}), 0);
  std::vector<LoggedBox> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Preparation of the setup package failed.");
  EXPECT_FALSE(KeyExists(RegistryLocalMachine, kUninstall));
}

TEST_F(DesktopSetupTest, AManagerThatCannotBeStartedLeavesTheFilesAndSaysSo) {
  // InstallManager is not used here because it would also create the script. The registry names a
  // manager that does not exist on disk, and the setup folder is still derived from that path.
  SetString(RegistryLocalMachine, kAppPaths, u"", u"\\Program Files\\Sync Center\\CEAppMgr.exe");
  SetDword(RegistryLocalMachine, kCeServices, u"MajorVersion", 3);
  ASSERT_EQ(Setup({"-install"}), 0);
  ExpectInstalled(kSetupFolder);
  ExpectOnlyBox(kCaptionSetup,
            "Could not launch ActiveSync.\n\nThe setup files for Zanquil for Pocket PC have been placed in\nthe "
            "ZanquiPPC sub folder under ActiveSync program folder.\n\nInstead of using an application manager, you "
            "can install Zanquil\nalso manually by copying zanquice.PPC2002_ARM.CAB on your\nPocket PC and starting "
            "it with Pocket PC File Explorer.\n");
}

TEST_F(DesktopSetupTest, WithoutAProgramsFolderNoShortcutsAreMade) {
  InstallManager();
  // Removes the key that SetUp filled, so the setup has no base folder for its shortcuts. The rest
  // of the install must go on regardless.
  RegistryDeleteKeyTree(RegistryCurrentUser, kShellFolders);
  ASSERT_EQ(Setup({"-install"}), 0);
  ExpectInstalled(kSetupFolder);
  // An empty base folder could put the group at the top of the tree, so that place is checked as
  // well as the usual one.
  EXPECT_FALSE(HostExists("Zanqui"));
  EXPECT_FALSE(HostExists("Windows"));
}

TEST_F(DesktopSetupTest, InstallingFromTheSetupFolderItselfKeepsItsFiles) {
  InstallManager();
  ASSERT_EQ(Setup({"-install"}), 0);
  // Source and destination are now the same files. A copy that opened the destination for writing
  // first would empty the source before reading it.
  ASSERT_EQ(Installed({"-install"}), 0);
  ExpectInstalled(kSetupFolder);
  EXPECT_EQ(HostFileText(std::string(kSetupFolder) + "/zanquice.PPC2002_ARM.CAB"),
            "package file zanquice.PPC2002_ARM.CAB");
  // The program's bytes are not known to the test, so a size above 1000 stands in for the check
  // that it was not cut to nothing.
  EXPECT_GT(fs::file_size(HostPath(std::string(kSetupFolder) + "/zqppc")), 1000u);
}

// --- command line and rights ------------------------------------------------------------------

TEST_F(DesktopSetupTest, AnEmptyCommandLineSendsTheUserToTheManager) {
  ASSERT_EQ(Setup({}), 0);
  ExpectOnlyBox(kCaption2002,
            "Please use ActiveSync to control installation and installation of Zanquil Mah Jong for Pocket PC.");
}

TEST_F(DesktopSetupTest, ANonAdministratorIsRefused) {
  // Giving up rights takes root to begin with. Under an ordinary account the child could not
  // change its user, so the test is skipped instead of failing.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as an unprivileged user";
  InstallManager();
  // The unprivileged user reaches the program, the log and nothing else.
  fs::permissions(Root, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  // The unprivileged user can pass through the root folder but not create files there, so the log
  // must exist and be writable beforehand or the refusal would leave no trace.
  std::ofstream(BoxLog).flush();
  fs::permissions(BoxLog, fs::perms::all);
  fs::permissions(Package, fs::perms::owner_all | fs::perms::others_exec | fs::perms::others_read);
  // This test forks by itself instead of going through Run, so the registry has to be written out
  // here before the other process starts.
  RegistryFlush();
  // As every run of the fixture's: no display, answers from the script.
  setenv("ZQ_HEADLESS", "1", 1);
  setenv("ZQ_MSGBOX_ANSWERS", "", 1);
  setenv("ZQ_MSGBOX_LOG", BoxLog.c_str(), 1);
  std::string program = Package + "/zqppc";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The groups go first and the user last, because after setuid the process no longer has the
    // right to change its groups. Leaving out setgroups would let the child keep root's
    // supplementary groups.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    char* argv[] = {program.data(), const_cast<char*>("-install"), nullptr};
    execv(program.c_str(), argv);
    // Reached when execv fails, since it does not return on success. _exit ends the child without
    // running the test program's own cleanup, and 90 and 91 tell the two failures apart.
    _exit(91);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  // A status of 0 also rules out 90 and 91, so the program really ran as the other user.
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ExpectOnlyBox(kCaption2002,
            "You can install or uninstall Zanquil for Pocket PC only if you have administrative privileges.");
  EXPECT_FALSE(HostExists(kSetupFolder));
  EXPECT_TRUE(ManagerRuns().empty());
}

// --- uninstall -----------------------------------------------------------------------------------

TEST_F(DesktopSetupTest, UninstallYesRemovesEverythingAfterBothStages) {
  InstallManager();
  ASSERT_EQ(Setup({"-install"}), 0);
  // The install has already started the manager, so its runs are dropped to let the last check
  // speak for the uninstall alone.
  fs::remove(Root + "/.manager.txt");
  ASSERT_EQ(Installed({"-uninstall"}, "yes"), 0);
  std::vector<LoggedBox> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Caption, kCaptionUninstall);
  EXPECT_EQ(boxes[0].Text, kAskDesktopOnly);
  // The low four bits of the flags select the buttons, and 4 means Yes and No.
  EXPECT_EQ(boxes[0].Flags & 0xF, 4u);
  EXPECT_EQ(boxes[1].Caption, kCaptionUninstall);
  EXPECT_EQ(boxes[1].Text, kRemoved);
  ExpectRemoved(kSetupFolder);
  // The setup folder lies inside the manager's folder, so removal must stop at the level below it.
  EXPECT_TRUE(HostExists(std::string(kManagerFolder) + "/CEAppMgr.exe"));
  EXPECT_TRUE(ManagerRuns().empty());  // the game was not registered
}

TEST_F(DesktopSetupTest, UninstallShowsTheManagerWhileTheGameIsRegistered) {
  InstallManager();
  // The install starts the manager twice and both runs try to register the game. The script looks
  // for the key first, so it is added once.
  ManagerDoes("register");
  ASSERT_EQ(Setup({"-install"}), 0);
  ASSERT_TRUE(KeyExists(RegistryLocalMachine, kRegistration));
  fs::remove(Root + "/.manager.txt");
  // Must be switched before the uninstall: the files go once the manager has ended and the
  // registration has disappeared from the registry.
  ManagerDoes("unregister");
  ASSERT_EQ(Installed({"-uninstall"}, "yes"), 0);
  std::vector<LoggedBox> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Text, kAskWithManager);
  EXPECT_EQ(boxes[1].Text, kRemoved);
  std::vector<std::vector<std::string>> runs = ManagerRuns();
  ASSERT_EQ(runs.size(), 1u);
  // For uninstalling, the manager is opened with no arguments, leaving the choice of what to
  // remove to the user.
  EXPECT_TRUE(runs[0].empty());
  ExpectRemoved(kSetupFolder);
}

TEST_F(DesktopSetupTest, TheManagerClosedWithTheGameStillRegisteredLeavesEveryFile) {
  InstallManager();
  ManagerDoes("register");
  ASSERT_EQ(Setup({"-install"}), 0);
  // The manager now exits without touching the registry, as if the user had closed it. The earlier
  // yes is then not enough, and the closing message is absent from the single box.
  ManagerDoes("nothing");
  ASSERT_EQ(Installed({"-uninstall"}, "yes"), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  ExpectInstalled(kSetupFolder);
  EXPECT_TRUE(HostExists(std::string(kGroup) + "/Install or Remove.desktop"));
  EXPECT_TRUE(fs::is_empty(Temp));
}

TEST_F(DesktopSetupTest, UninstallNoRemovesNothing) {
  InstallManager();
  ASSERT_EQ(Setup({"-install"}), 0);
  ASSERT_EQ(Installed({"-uninstall"}, "no"), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  ExpectInstalled(kSetupFolder);
  // Declining must not leave a temporary copy of the program behind either.
  EXPECT_TRUE(fs::is_empty(Temp));
}

TEST_F(DesktopSetupTest, TheFinnishPackageGoesOnlyWhenTheUserSaysSo) {
  for (const char* answer : {"yes", "no"}) {
    SCOPED_TRACE(answer);
    fs::remove(BoxLog);
    InstallManager();
    ASSERT_EQ(Setup({"-install"}), 0);
    // These files are not part of the package, so they are added after the install, as another
    // setup would have left them.
    PutHostFile(std::string(kSetupFolder) + "/zanquicefin.PPC2002_ARM.CAB", "fin");
    PutHostFile(std::string(kSetupFolder) + "/zanquicefin.ini", "fin");
    // Answers are separated by commas and used in the order of the questions: the first confirms
    // the uninstall, the second decides about the Finnish files.
    ASSERT_EQ(Installed({"-uninstall"}, std::string("yes,") + answer), 0);
    std::vector<LoggedBox> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].Caption, kCaptionUninstall);
    EXPECT_EQ(boxes[1].Text,
              "You have Zanquil Mah Jong for Pocket PC\nFinnish language setup package still on your PC. Do you want "
              "to remove it, as well?");
    EXPECT_EQ(boxes[1].Answer, answer);
    EXPECT_EQ(boxes[2].Text, kRemoved);
    bool kept = std::string(answer) == "no";
    EXPECT_EQ(HostExists(std::string(kSetupFolder) + "/zanquicefin.PPC2002_ARM.CAB"), kept);
    EXPECT_EQ(HostExists(std::string(kSetupFolder) + "/zanquicefin.ini"), kept);
    EXPECT_EQ(HostExists(kSetupFolder), kept);  // the folder goes once it is empty
    // The main program goes with either answer, so a kept folder holds the Finnish files but no
    // longer the uninstaller.
    EXPECT_FALSE(HostExists(std::string(kSetupFolder) + "/zqppc"));
    fs::remove_all(HostPath(kSetupFolder));
  }
}

TEST_F(DesktopSetupTest, TheFallbackFolderIsFoundAndRemovedLater) {
  ASSERT_EQ(Setup({"-install"}), 0);
  ExpectInstalled("Program Files/ZanquiPPC");
  ASSERT_EQ(Run(HostPath("Program Files/ZanquiPPC/zqppc"), {"-uninstall"}, "yes"), 0);
  // One box comes from the install, which reported that no manager was found, and two from the
  // uninstall. The log runs across both, so the closing message is at index 2.
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[2].Text, kRemoved);
  ExpectRemoved("Program Files/ZanquiPPC");
}

TEST_F(DesktopSetupTest, OtherCommandLinesRemoveNothing) {
  InstallManager();
  ASSERT_EQ(Setup({"-install"}), 0);
  PutHostFile("decoy", "not the setup's");
  std::string own = HostPath(std::string(kSetupFolder) + "/zqppc");
  // A pipe whose writer has gone: waiting on it succeeds at once.
  int ended[2];
  // Descriptors from pipe are inherited across exec, so the number put on the command line means
  // the same open pipe in the program that is started.
  ASSERT_EQ(pipe(ended), 0);
  close(ended[1]);
  PutHostFile("empty", "");
  int file = open(HostPath("empty").c_str(), O_RDONLY);  // reads its end at once, as the pipe does
  // Numbers 0 to 2 are the standard streams, and this case is meant to be an ordinary file and
  // distinct from the standard input case.
  ASSERT_GE(file, 3);
  // The second stage is started with two fields that each begin with a dash: a handle number and
  // the program to remove. Descriptor 5 becomes -5.
  const std::string pipeHandle = "-" + std::to_string(ended[0]);
  const std::string fileHandle = "-" + std::to_string(file);
  const std::vector<std::vector<std::string>> lines = {
      {"-Install"},
      {"-UNINSTALL"},
      {"foo"},
      {"-install", "now"},
      {"-99", "-" + own},                              // no such handle
      {"-0", "-" + own},                               // standard input
      {fileHandle, "-" + own},                         // a file, not the first stage
      {pipeHandle},                                    // truncated
      {pipeHandle, own},                               // the second field without its dash
      {pipeHandle, "-" + HostPath("decoy")},           // names another file
      {pipeHandle, "-" + HostPath(kSetupFolder) + "/../ZanquiPPC/../../decoy"},
      {pipeHandle, "-" + own, "extra"},
      {"-1x", "-" + own},
  };
  // The first two lines show that the switches are matched with their case. A yes is ready in all
  // rounds, so a command line accepted by mistake would go through and show up as missing files or
  // a logged box.
  for (const std::vector<std::string>& line : lines) {
    SCOPED_TRACE(line[0] + (line.size() > 1 ? " " + line[1] : ""));
    ASSERT_EQ(Installed(line, "yes"), 0);
    ExpectInstalled(kSetupFolder);
    EXPECT_TRUE(HostExists("decoy"));
    EXPECT_TRUE(Boxes().empty());
  }
  // The same handle with the setup folder's own program is the first
  // stage's form: it removes the files.
  ASSERT_EQ(Installed({pipeHandle, "-" + own}, "yes"), 0);
  close(ended[0]);
  close(file);
  // The confirming question belongs to the first stage, so entering at the second shows the
  // closing message alone. This run also proves that the refusals above were not caused by a pipe
  // that failed to reach the program.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Text, kRemoved);
  ExpectRemoved(kSetupFolder);
  EXPECT_TRUE(HostExists("decoy"));
}
