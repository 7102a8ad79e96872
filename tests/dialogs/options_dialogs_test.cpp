// The hardware-buttons, language and description dialogs on the headless
// screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/buttons_dialog.h"
#include "dialogs/description_dialog.h"
#include "dialogs/language_dialog.h"
#include "engine/settings_record.h"
#include "platform/control.h"
#include "platform/device_files.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "tests/dialogs/english_dialogs.h"
#include "tests/fakes/fake_log.h"

namespace {

// Opens the hardware-buttons, language and description dialogs, works them with messages, taps and
// keys, and checks the settings, texts and message boxes that result. Tests on this plain fixture
// share the English texts; the language tests use a second fixture that first builds a program
// folder with known language modules. The dialogs treat Enter differently: in a button list it
// stores the choices, in the language list it closes and drops the choice, and in the description
// it just closes. For the language, the notice about the next start comes from
// CloseLanguageDialog, which has to be called after the dialog has ended.
class OptionsDialogsTest : public EnglishDialogsTest {};

// --- hardware buttons --------------------------------------------------------------------------

TEST_F(OptionsDialogsTest, ButtonListsShowTheStoredActions) {
  // Covers both ends of the 18 actions, 0 and 17, with different values so that swapped lists
  // would be noticed.
  const int32_t stored[4] = {0, 8, 17, 3};
  for (int i = 0; i < 4; ++i) Settings.AppButtons[i] = stored[i];
  WindowHandle dialog = OpenButtonsDialog(kNoWindow);
  ASSERT_NE(dialog, kNoWindow);
  Pump();
  for (int i = 0; i < 4; ++i) {
    // The four lists have consecutive control numbers, in the order of Settings.AppButtons.
    WindowHandle list = GetDialogItem(dialog, ButtonsFirstList + i);
    EXPECT_EQ(ListCount(list), 18) << i;
    EXPECT_EQ(ListSelection(list), stored[i]) << i;
  }
  EXPECT_EQ(ListText(GetDialogItem(dialog, ButtonsFirstList), 17), u"Save game");
  Screenshot("buttons");
  // Cancel keeps the stored actions.
  ListSelect(GetDialogItem(dialog, ButtonsFirstList), 5);
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDCANCEL, 0), 0);
  EXPECT_FALSE(IsWindowAlive(dialog));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Settings.AppButtons[i], stored[i]);
}

TEST_F(OptionsDialogsTest, EnterInAButtonListAcceptsLikeOk) {
  Settings.AppButtons[2] = 99;  // outside the actions: shown as the first
  WindowHandle dialog = OpenButtonsDialog(kNoWindow);
  ASSERT_NE(dialog, kNoWindow);
  EXPECT_EQ(ListSelection(GetDialogItem(dialog, ButtonsFirstList + 2)), 0);
  WindowHandle fourth = GetDialogItem(dialog, ButtonsFirstList + 3);
  ListSelect(fourth, 12);
  SetFocusWindow(fourth);
  Key(KeyEnter);
  EXPECT_FALSE(IsWindowAlive(dialog));
  // The 99 is replaced by what its list showed: accepting stores all lists, including those the
  // user didn't touch.
  EXPECT_EQ(Settings.AppButtons[2], 0);
  EXPECT_EQ(Settings.AppButtons[3], 12);
}

// --- language ------------------------------------------------------------------------------------

class LanguageDialogTest : public EnglishDialogsTest {
 protected:
  void SetUp() override {
    EnglishDialogsTest::SetUp();
    // The built English module and the test-only Finnish one, in a program
    // folder of their own.
    const std::string installed = DeviceRootFolder() + "/installed";
    // The folder must exist before the copies; copy_file creates no folders and throws if the
    // target file is already there.
    std::filesystem::create_directories(installed);
    std::filesystem::copy_file(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll", installed + "/zqlangceENG.dll");
    std::filesystem::copy_file(std::string(ZQ_TEST_MODULE_DIR) + "/zqlangceFIN.dll", installed + "/zqlangceFIN.dll");
    // A genuine module under a name that doesn't fit: it must be left out by its file name, so the
    // list has two entries and not three.
    std::filesystem::copy_file(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll", installed + "/readme.dll");
    // Set after the copies and before a dialog opens, since the dialog lists the modules of this
    // folder.
    SetInstalledFolder(installed);
  }
  WindowHandle Open() {
    WindowHandle dialog = OpenLanguageDialog();
    EXPECT_NE(dialog, kNoWindow);
    Pump();
    return dialog;
  }
};

TEST_F(LanguageDialogTest, ListsTheInstalledModulesAndSelectsTheCurrentOne) {
  WindowHandle dialog = Open();
  WindowHandle list = GetDialogItem(dialog, LanguageList);
  ASSERT_EQ(ListCount(list), 2);
  EXPECT_EQ(ListText(list, 0), u"English");
  EXPECT_EQ(ListText(list, 1), u"Finnish");
  EXPECT_EQ(ListSelection(list), 0);
  Screenshot("language");
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDCANCEL, 0), 0);
  // The second argument is the language in use; the stored one is still the same, so no notice may
  // appear.
  CloseLanguageDialog(kNoWindow, u"ENG");
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
}

TEST_F(LanguageDialogTest, OkStoresTheChoiceAndSaysItTakesEffectAtTheNextStart) {
  WindowHandle dialog = Open();
  ListSelect(GetDialogItem(dialog, LanguageList), 1);
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDOK, 0), 0);
  EXPECT_FALSE(IsWindowAlive(dialog));
  // OK stores the module's three-letter code, not the name shown in the list.
  EXPECT_EQ(std::u16string(TextView(Settings.LastLang)), u"FIN");
  CloseLanguageDialog(kNoWindow, u"ENG");
  std::vector<std::string> shown = FakeCallArgs("ShowSystemMessageBox");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("next time you start Zanquil"), std::string::npos);
}

TEST_F(LanguageDialogTest, OkOnTheLanguageInUseSaysNothing) {
  WindowHandle dialog = Open();
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDOK, 0), 0);
  EXPECT_EQ(std::u16string(TextView(Settings.LastLang)), u"ENG");
  // Lower case on purpose: the stored ENG must still count as the language in use.
  CloseLanguageDialog(kNoWindow, u"eng");
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
}

TEST_F(LanguageDialogTest, EnterInTheListClosesWithoutChanging) {
  WindowHandle dialog = Open();
  WindowHandle list = GetDialogItem(dialog, LanguageList);
  ListSelect(list, 1);
  SetFocusWindow(list);
  Key(KeyEnter);
  EXPECT_FALSE(IsWindowAlive(dialog));
  // Finnish was selected, but Enter acts like Cancel here; OK is needed to store it.
  EXPECT_EQ(std::u16string(TextView(Settings.LastLang)), u"ENG");
}

TEST_F(LanguageDialogTest, TheTestModuleNamesItsOwnLanguage) {
  ResourceModulePtr fin(LoadResourceModuleFile(std::string(ZQ_TEST_MODULE_DIR) + "/zqlangceFIN.dll"));
  ASSERT_NE(fin, nullptr);
  // Borrows the pointer from fin for the next check, which makes the name come from the Finnish
  // module itself: "Suomi", not "Finnish".
  LanguageModule = fin.get();
  EXPECT_EQ(std::u16string(LanguageName(u"FIN")), u"Suomi");
  // Must be put back before fin goes out of scope, or the global would point to a released module.
  LanguageModule = Language.get();
}

// --- description ------------------------------------------------------------------------------------

TEST_F(OptionsDialogsTest, TheProgramsDescriptionHasThreeParts) {
  DescriptionText d = ProgramDescription();
  EXPECT_EQ(d.Name, u"Zanquil");
  size_t first = d.Text.find(u"\r\n\r\n");
  ASSERT_NE(first, std::u16string::npos);
  // The search goes on after the four characters of the first blank line; two such breaks separate
  // three parts.
  EXPECT_NE(d.Text.find(u"\r\n\r\n", first + 4), std::u16string::npos);
  WindowHandle dialog = OpenDescriptionDialog(kNoWindow, 0);
  ASSERT_NE(dialog, kNoWindow);
  Pump();
  EXPECT_EQ(DialogItemText(dialog, kDescriptionText), d.Text);
  EXPECT_EQ(std::u16string(WindowTextView(dialog)), u"About Zanquil");
  Screenshot("description");
  WindowHandle field = GetDialogItem(dialog, kDescriptionText);
  TapAt(field, 20, 20);  // no caret, no selection
  // A result of 0 means that start and end of the selection are both at 0, so the tap moved
  // nothing.
  EXPECT_EQ(SendWindowMessage(field, EditGetSelection, 0, 0), 0);
  SetFocusWindow(field);
  // A short window over the text scrolls it line by line.
  MoveWindowRecord(field, 0, 0, 240, 40);
  Key(KeyDown);
  Key(KeyDown);
  // Two presses of Down scroll the first visible line from 0 to 2; Up then takes it back to 1.
  EXPECT_EQ(SendWindowMessage(field, EditGetFirstLine, 0, 0), 2);
  Key(KeyUp);
  EXPECT_EQ(SendWindowMessage(field, EditGetFirstLine, 0, 0), 1);
  Key(KeyEnter);
  EXPECT_FALSE(IsWindowAlive(dialog));
}

TEST_F(OptionsDialogsTest, APluginDescriptionFollowsTheLanguageCode) {
  ResourceModulePtr plugin(LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/ZQPLUG01.DLL"));
  ASSERT_NE(plugin, nullptr);
  DescriptionText english = PluginDescription(plugin.get());
  EXPECT_FALSE(english.Name.empty());
  // Four line breaks alone make 8 characters, so a longer text proves that some part has words.
  EXPECT_GT(english.Text.size(), 8u);
  // Text 100 holds the language code. The plugin has no texts for DAN, so the line breaks between
  // its parts are all that is left.
  UseLanguageTexts({{100, u"DAN"}});
  DescriptionText other = PluginDescription(plugin.get());
  EXPECT_EQ(other.Text, u"\r\n\r\n\r\n\r\n");
  // No module at all gives a placeholder name and a message, not an empty description.
  DescriptionText missing = PluginDescription(nullptr);
  EXPECT_EQ(missing.Name, u"???");
  EXPECT_EQ(missing.Text, u"Description not available");
}

}  // namespace
