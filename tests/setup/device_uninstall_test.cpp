// The device setup library run by zquninstall: the question about the
// player's data, what each answer deletes and keeps, the folders and keys
// that go, and the game's own temporary files among strangers'.
#include <string>
#include <vector>

#include "platform/resource_module.h"
#include "platform/text.h"
#include "tests/setup/setup_fixture.h"

namespace {

constexpr std::u16string_view kUserKey = u"Software\\Vostrel\\Zanquil\\1.0";
// Lies below the user key, so deleting that key has to take its whole tree.
constexpr std::u16string_view kPrefsKey = u"Software\\Vostrel\\Zanquil\\1.0\\Preferences";
// The host form of \Program Files\Zanquil, the device path that Uninstall passes on the command
// line. The two must stay in step.
constexpr char kInstall[] = "Program Files/Zanquil";
constexpr char kSaves[] = "My Documents/Zanquil Games";
constexpr char kCaption[] = "Zanquil Uninstaller";
constexpr char kQuestion[] =
    "Do you want to remove the saved games, customized rule presets, statistics\nand high scores?\n\nIf you want to "
    "retain any of this information, choose 'No' to skip this stage and remove the remaining files manually.";

// Builds the state a played game leaves in files and registry, runs zquninstall on it and looks at
// what is left. InstallGame comes first; PlayAndSave then adds the user's data, and without it
// there is nothing to ask about.
class DeviceUninstallTest : public SetupTest {
 protected:
  // The game as its first run and a little play leave it: program files,
  // its keys with the save folder, the file type, empty data folders.
  void InstallGame(std::u16string_view saveGamePath = u"\\My Documents\\Zanquil Games") {
    for (const char* f : {"zanquice.exe", "zqlangceENG.dll", "ZQPLUG01.DLL", "ZQWAVE.DLL"}) {
      PutHostFile(std::string(kInstall) + "/" + f, "program");
    }
    // Empty data folders do not count as user data, but they must be removed for the install
    // folder itself to go.
    MakeHostFolder(std::string(kInstall) + "/Hiscores");
    MakeHostFolder(std::string(kInstall) + "/Stats");
    MakeHostFolder(kSaves);
    SetString(RegistryCurrentUser, kUserKey, u"AppPath", u"\\Program Files\\Zanquil");
    // An empty argument leaves the value out altogether, so the uninstaller has to work out the
    // default save folder by itself.
    if (!saveGamePath.empty()) SetString(RegistryCurrentUser, kPrefsKey, u"SaveGamePath", saveGamePath);
    MakeKey(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\1.0\\Installation");
    // The extension names the type Zanqui, and that key holds the icon. They are two separate keys
    // under the classes root, so both have to be removed.
    SetString(RegistryClassesRoot, u".ZQ", u"", u"Zanqui");
    SetString(RegistryClassesRoot, u"Zanqui\\DefaultIcon", u"", u"\\Program Files\\Zanquil\\zanquice.exe,-101");
  }
  // Saved games with their histories, high scores, statistics, presets,
  // backups, and two files that belong to someone else.
  void PlayAndSave() {
    PutHostFile(std::string(kSaves) + "/G1.ZQ", "game");
    // The history shares its base name with the saved game G1.ZQ. Notes.tmp has the same extension
    // but no game beside it, which makes it a stranger's file.
    PutHostFile(std::string(kSaves) + "/G1.TMP", "history");
    PutHostFile(std::string(kSaves) + "/Notes.tmp", "not the game's");
    PutHostFile(std::string(kSaves) + "/letter.txt", "not the game's");
    PutHostFile(std::string(kInstall) + "/Hiscores/Default.dat", "scores");
    PutHostFile(std::string(kInstall) + "/Stats/Default.dat", "stats");
    PutHostFile(std::string(kInstall) + "/ZANQUI.CFG", "presets");
    PutHostFile(std::string(kInstall) + "/ZQTEMP.ABK", "backup");
    PutHostFile(std::string(kInstall) + "/ZQTEMP.BAK", "snapshot");
    PutHostFile(std::string(kInstall) + "/ZQAUTOBACK.BAK", "autosave");
    PutHostFile(std::string(kInstall) + "/ZQTEMP.TMP", "unsaved history");
  }
  int Uninstall(const std::string& answers = "") { return Run("zquninstall", {"\\Program Files\\Zanquil"}, answers); }
  void ExpectKeysGone() {
    // Checks the publisher's key and not just the game's, so parents left empty must be removed as
    // well.
    EXPECT_FALSE(KeyExists(RegistryCurrentUser, u"Software\\Vostrel"));
    EXPECT_FALSE(KeyExists(RegistryClassesRoot, u".ZQ"));
    EXPECT_FALSE(KeyExists(RegistryClassesRoot, u"Zanqui"));
  }
  void ExpectProgramFilesGone() {
    for (const char* f : {"zanquice.exe", "zqlangceENG.dll", "ZQPLUG01.DLL", "ZQWAVE.DLL"}) {
      EXPECT_FALSE(HostExists(std::string(kInstall) + "/" + f)) << f;
    }
  }
};

}  // namespace

TEST_F(DeviceUninstallTest, WithoutUserDataNothingIsAskedAndTheEmptyFoldersAndKeysGo) {
  InstallGame();
  // The yes is there in case a question appears; the empty box log then shows that none did.
  ASSERT_EQ(Uninstall("yes"), 0);
  EXPECT_TRUE(Boxes().empty());
  ExpectProgramFilesGone();
  EXPECT_FALSE(HostExists(kInstall));
  EXPECT_FALSE(HostExists(kSaves));
  // The folders above the game's own are shared with others and stay even when nothing is left in
  // them.
  EXPECT_TRUE(HostExists("My Documents"));
  EXPECT_TRUE(HostExists("Program Files"));
  ExpectKeysGone();
}

TEST_F(DeviceUninstallTest, YesDeletesTheGamesFilesAndKeepsStrangers) {
  InstallGame();
  PlayAndSave();
  ASSERT_EQ(Uninstall("yes"), 0);
  std::vector<LoggedBox> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, kCaption);
  EXPECT_EQ(boxes[0].Text, kQuestion);
  EXPECT_EQ(boxes[0].Flags & 0xF, 4u);  // Yes/No
  for (const char* f : {"G1.ZQ", "G1.TMP"}) EXPECT_FALSE(HostExists(std::string(kSaves) + "/" + f)) << f;
  // The save folder survives because these two files are still in it; a yes covers the game's
  // files, not the folder's whole contents.
  EXPECT_TRUE(HostExists(std::string(kSaves) + "/Notes.tmp"));
  EXPECT_TRUE(HostExists(std::string(kSaves) + "/letter.txt"));
  EXPECT_FALSE(HostExists(kInstall));  // every file in it was the game's
  ExpectProgramFilesGone();
  ExpectKeysGone();
}

TEST_F(DeviceUninstallTest, EachKindOfUserDataAloneAsksTheQuestion) {
  // The names differ from those in PlayAndSave, and the first and last are in lower case, so
  // detection cannot depend on one fixed spelling or on a file called Default.dat.
  const char* kinds[] = {"My Documents/Zanquil Games/Old.zq", "Program Files/Zanquil/Hiscores/Hand.dat",
                         "Program Files/Zanquil/Stats/Game.dat", "Program Files/Zanquil/zanqui.cfg"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    // Data left from the previous kind would trigger the question by itself and hide a kind that
    // is not detected.
    std::filesystem::remove_all(Root + "/Program Files");
    std::filesystem::remove_all(Root + "/My Documents");
    std::filesystem::remove(BoxLog);
    InstallGame();
    PutHostFile(kind, "data");
    ASSERT_EQ(Uninstall("no"), 0);
    // The question is followed by a second box, which appears after a no and tells where the data
    // was left.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].Text, kQuestion);
    EXPECT_TRUE(HostExists(kind));
  }
}

TEST_F(DeviceUninstallTest, NoKeepsEveryDataFileAndNamesBothFolders) {
  // The registry names a folder other than the one PlayAndSave fills. The message must name the
  // registered folder, while the games in the other one stay untouched.
  InstallGame(u"\\My Documents\\Games of Mine");
  PlayAndSave();
  PutHostFile("My Documents/Games of Mine/Mine.zq", "game");
  ASSERT_EQ(Uninstall("no"), 0);
  std::vector<LoggedBox> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Answer, "no");
  EXPECT_EQ(boxes[1].Caption, kCaption);
  EXPECT_EQ(boxes[1].Flags & 0xF, 0u);  // OK
  EXPECT_EQ(boxes[1].Text,
            "The saved games are located in \n\\My Documents\\Games of Mine and the other files under the "
            "\\Program Files\\Zanquil folder and its sub folders.");
  for (const char* f : {"Hiscores/Default.dat", "Stats/Default.dat", "ZANQUI.CFG", "ZQTEMP.ABK", "ZQTEMP.BAK",
                        "ZQAUTOBACK.BAK", "ZQTEMP.TMP"}) {
    EXPECT_TRUE(HostExists(std::string(kInstall) + "/" + f)) << f;
  }
  EXPECT_TRUE(HostExists("My Documents/Games of Mine/Mine.zq"));
  EXPECT_TRUE(HostExists(std::string(kSaves) + "/G1.ZQ"));
  EXPECT_TRUE(HostExists(std::string(kSaves) + "/G1.TMP"));
  ExpectProgramFilesGone();
  ExpectKeysGone();  // the keys go whatever the answer
}

TEST_F(DeviceUninstallTest, TheSaveFolderNamedIsTheCustomOneOnlyWhenItDiffersFromTheDefault) {
  // Pairs the registered save folder with the one the message should name. The third case differs
  // from the default in letter case alone and is reported in the default's spelling, so the
  // comparison ignores case.
  struct Case {
    std::u16string SaveGamePath;  // empty: no value
    std::string Named;
  };
  const Case cases[] = {
      {u"", "\\My Documents\\MJ GAMES"},
      {u"\\My Documents\\MJ GAMES", "\\My Documents\\MJ GAMES"},
      {u"\\my documents\\mj games", "\\My Documents\\MJ GAMES"},
      {u"\\Storage Card\\Games", "\\Storage Card\\Games"},
      {std::u16string(300, u'x'), "\\My Documents\\MJ GAMES"},  // longer than the buffer: not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.SaveGamePath));
    std::filesystem::remove_all(Root + "/Program Files");
    std::filesystem::remove(BoxLog);
    // Without this, the case with no value could pick up a SaveGamePath from an earlier round.
    RegistryDeleteKeyTree(RegistryCurrentUser, u"Software");
    InstallGame(c.SaveGamePath);
    // One data file is enough to bring up the question, and the no that follows brings up the
    // message under test.
    PutHostFile(std::string(kInstall) + "/zanqui.cfg", "presets");
    ASSERT_EQ(Uninstall("no"), 0);
    std::vector<LoggedBox> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].Text, "The saved games are located in \n" + c.Named +
                                 " and the other files under the \\Program Files\\Zanquil folder and its sub folders.");
  }
}

TEST_F(DeviceUninstallTest, TheFolderFormatComesFromTheInstallFoldersModule) {
  // No save folder is registered, so the default is used, and that is built from a format string
  // the module can replace.
  InstallGame(u"");
  std::u16string format = u"%s\\Spiele";
  std::vector<uint8_t> bytes;
  // The string is stored as UTF-16 with the low byte first: the letter S, 0x53, becomes the bytes
  // 53 00. The two zero bytes after the loop are its terminator.
  for (char16_t c : format) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  std::vector<uint8_t> image = BuildModuleImage({{ResString, 425, bytes}});
  PutHostFile(std::string(kInstall) + "/ZQLangCE.DLL", std::string(image.begin(), image.end()));
  // The %s stands for the documents folder, so the format gives \My Documents\Spiele. The game
  // there is found only if the module's string was used.
  PutHostFile("My Documents/Spiele/Alt.zq", "game");
  ASSERT_EQ(Uninstall("yes"), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  // One question was asked and the folder is gone, so both the search for data and the removal
  // used the folder from the module.
  EXPECT_FALSE(HostExists("My Documents/Spiele"));
}

TEST_F(DeviceUninstallTest, AnotherProgramsKeysAndTheDocumentsFolderStay) {
  // The save folder is now the documents folder itself, which an uninstaller that deletes an empty
  // save folder would take away.
  InstallGame(u"\\My Documents");
  SetString(RegistryCurrentUser, u"Software\\Vostrel\\Solitaire", u"Name", u"Other game");
  SetString(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\2.0", u"Name", u"Next version");
  // This call removes a folder only when it is empty, which it is here because PlayAndSave was not
  // run.
  std::filesystem::remove(Root + "/" + kSaves);  // the save folder is the documents folder, and empty
  ASSERT_EQ(Uninstall(), 0);
  EXPECT_FALSE(KeyExists(RegistryCurrentUser, kUserKey));
  // Deleting stops at version 1.0 when the parent still has another version below it, and likewise
  // at the publisher's key when another game is there.
  EXPECT_TRUE(KeyExists(RegistryCurrentUser, u"Software\\Vostrel\\Zanquil\\2.0"));
  EXPECT_TRUE(KeyExists(RegistryCurrentUser, u"Software\\Vostrel\\Solitaire"));
  EXPECT_TRUE(HostExists("My Documents"));
}

TEST_F(DeviceUninstallTest, TheGameKeysUnderTheLocalMachineGoToo) {
  InstallGame();
  SetString(RegistryLocalMachine, kUserKey, u"Installed", u"1");
  SetString(RegistryLocalMachine, u"Software\\Vostrel\\Other", u"Name", u"Other");
  ASSERT_EQ(Uninstall(), 0);
  // Here nothing but the deleted version was below the game's key, so that key goes too, while the
  // publisher's key stays for the sake of the other program.
  EXPECT_FALSE(KeyExists(RegistryLocalMachine, u"Software\\Vostrel\\Zanquil"));
  EXPECT_TRUE(KeyExists(RegistryLocalMachine, u"Software\\Vostrel\\Other"));
  ExpectKeysGone();
}

TEST_F(DeviceUninstallTest, ABadInstallFolderRemovesNothing) {
  InstallGame();
  PlayAndSave();
  // The first path has no leading backslash and the second climbs out of the tree. Both are turned
  // down with status 2, as is a missing argument.
  for (const std::string& folder : {std::string("Program Files\\Zanquil"), std::string("\\Program Files\\..\\..")}) {
    EXPECT_EQ(Run("zquninstall", {folder}, "yes"), 2) << folder;
  }
  EXPECT_EQ(Run("zquninstall", {}, "yes"), 2);
  // The folder is checked before the question, so the ready yes is not used and the data from
  // PlayAndSave stays.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(HostExists(std::string(kInstall) + "/zanquice.exe"));
  EXPECT_TRUE(HostExists(std::string(kSaves) + "/G1.ZQ"));
  EXPECT_TRUE(KeyExists(RegistryCurrentUser, kUserKey));
}
