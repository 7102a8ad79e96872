// The language dialog's list: modules found by file name in the program
// folder, the current language, and the code stored for the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/language_dialog.h"
#include "engine/settings_record.h"
#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/settings.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Fixture for the tests on finding, selecting and storing a language. SetUp supplies the names and
// a program folder of the test's own, PutFile adds modules to that folder, and Names reduces the
// found choices to their names for comparison.
class LanguageChoicesTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    UseLanguageTexts({{3000, u"English"}, {3001, u"Finnish"}, {3002, u"Swedish"}, {3003, u"German"}});
    // Only what a test puts into the program folder counts.
    SetInstalledFolder(DeviceRootFolder() + "/installed");
    // The folder has to exist before PutFile writes into it, and the path must be made after the
    // redirect above so that it lands under the test's root.
    CreateDirectoryPath(TextView(AppPath));
  }
  // Each module is a single zero byte, so what the search finds can depend on the file name but
  // not on the contents.
  static void PutFile(std::u16string_view name) {
    const uint8_t byte = 0;
    // A failed ASSERT leaves this helper, not the test that called it; the test then fails but
    // runs on.
    ASSERT_TRUE(WriteWholeDeviceFile(std::u16string(TextView(AppPath)) + u"\\" + std::u16string(name), &byte, 1));
  }
  static std::vector<std::u16string> Names(const std::vector<LanguageChoice>& choices) {
    std::vector<std::u16string> names;
    for (const LanguageChoice& c : choices) names.push_back(c.Name);
    return names;
  }
};

TEST_F(LanguageChoicesTest, ModulesAreFoundByTheCodeInTheirFileNames) {
  PutFile(u"zqlangceENG.dll");
  PutFile(u"ZQLANGCEfin.DLL");
  PutFile(u"zqlangceXYZ.dll");  // a code the game does not know
  PutFile(u"zqlangce.dll");     // no code at all
  PutFile(u"readme.txt");
  // SWE has a name among the texts, so being a folder is what keeps Swedish out of the expected
  // list.
  CreateDeviceFolder(std::u16string(TextView(AppPath)) + u"\\zqlangceSWE.dll");  // a folder
  std::vector<LanguageChoice> choices = FindInstalledLanguages();
  EXPECT_EQ(Names(choices), (std::vector<std::u16string>{u"English", u"Finnish"}));
}

TEST_F(LanguageChoicesTest, TheCurrentLanguageIsSelected) {
  PutFile(u"zqlangceENG.dll");
  PutFile(u"zqlangceFIN.dll");
  std::vector<LanguageChoice> choices = FindInstalledLanguages();
  struct Case {
    std::u16string_view LastLang;
    int Selected;
    std::u16string_view After;
  };
  // Index 1 is Finnish. Matching ignores case and leaves a stored "fin" as it was written, an
  // empty code selects entry 0 and stores "eng", and GER, which has a name but no module here,
  // gives -1 and stays stored.
  const Case cases[] = {{u"FIN", 1, u"FIN"}, {u"fin", 1, u"fin"}, {u"", 0, u"eng"}, {u"GER", -1, u"GER"}};
  for (const Case& c : cases) {
    TextCopy(Settings.LastLang, c.LastLang);
    EXPECT_EQ(FindCurrentLanguageChoice(choices), c.Selected) << Utf16ToUtf8(c.LastLang);
    EXPECT_EQ(std::u16string(TextView(Settings.LastLang)), c.After);
  }
}

TEST_F(LanguageChoicesTest, TheChoiceStoresTheUpperCaseCode) {
  PutFile(u"zqlangceeng.dll");
  PutFile(u"zqlangcefin.dll");
  std::vector<LanguageChoice> choices = FindInstalledLanguages();
  // Entry 1 comes from the lower-case "fin" in the file name, yet the stored code is "FIN".
  ApplyLanguageChoice(choices, 1);
  EXPECT_EQ(std::u16string(TextView(Settings.LastLang)), u"FIN");
  ApplyLanguageChoice(choices, 2);   // no such entry
  ApplyLanguageChoice(choices, -1);
  EXPECT_EQ(std::u16string(TextView(Settings.LastLang)), u"FIN");
}

TEST_F(LanguageChoicesTest, WithoutModulesTheListIsEmptyAndNothingChanges) {
  std::vector<LanguageChoice> choices = FindInstalledLanguages();
  EXPECT_TRUE(choices.empty());
  EXPECT_EQ(FindCurrentLanguageChoice(choices), -1);
  ApplyLanguageChoice(choices, 0);
  // The test stores no code itself, so "ENG" is the value it started with, which applying entry 0
  // of an empty list must not alter.
  EXPECT_EQ(std::u16string(TextView(Settings.LastLang)), u"ENG");
}

TEST_F(LanguageChoicesTest, NamesComeFromTheLanguageInUse) {
  EXPECT_EQ(std::u16string(LanguageName(u"swe")), u"Swedish");
  // An unknown code falls back to the English name here, whereas FindInstalledLanguages leaves a
  // module with such a code out.
  EXPECT_EQ(std::u16string(LanguageName(u"XYZ")), u"English");
  // A module that lacks a language's name shows its code.
  UseLanguageTexts({{3000, u"English"}});
  PutFile(u"zqlangceENG.dll");
  PutFile(u"zqlangceFIN.dll");
  EXPECT_EQ(Names(FindInstalledLanguages()), (std::vector<std::u16string>{u"English", u"FIN"}));
}

}  // namespace
