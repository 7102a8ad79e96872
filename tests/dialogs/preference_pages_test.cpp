// The game, players and theme pages: the preset popup's Save, Rename and
// Delete with the preset name dialog, the players' skills, the previews, the
// theme plug-ins found in the program folder and the sound rows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dialogs/list_views.h"
#include "dialogs/preset_name_dialog.h"
#include "dialogs/theme_page.h"
#include "platform/listview.h"
#include "platform/menu.h"
#include "storage/themes.h"
#include "tests/dialogs/preferences_fixture.h"

// Tests what the player can do on three pages of an open preferences sheet, with scripted dialog
// answers and queued message box results. Answers are put in place before the command that needs
// them, because a modal dialog runs inside that command. Page values reach Settings and
// PlayerRecords when a page is left, so several tests switch pages before they look. The preset
// tests check the combo, the table in memory and the file on disk separately. With eight built-in
// presets, the first user preset has index 8 and the custom entry follows the last preset.
void QueueFakeWavePath(std::u16string_view path);

namespace {

constexpr int kPresetCombo = 2202;

class PreferencePagesTest : public PreferencesTest {
 protected:
  // Sends the popup's item id to the game page as a command with code 0, so the menu need not be
  // opened. The handler has run, dialogs included, when this returns.
  void MenuItem(int item) { Command(Page(PageGame), item, 0); }
  bool ItemEnabled(int item) {
    // Items are looked up by command id and not by position; enabled here means only that the
    // greyed flag is absent.
    return !(GetMenuItemFlags(Prefs.PresetMenu, static_cast<uint32_t>(item), ByCommand) & MenuGreyed);
  }
  WindowHandle Combo() { return GetDialogItem(Page(PageGame), kPresetCombo); }
  void PutPlugin(const std::string& name) {
    // A copy of the built theme plug-in under another name.
    std::ifstream in(std::string(ZQ_BIN_DIR) + "/ZQPLUG01.DLL", std::ios::binary);
    // The module is copied byte for byte, so the copies differ in nothing but their file name.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // If the built DLL cannot be read the test fails here, and no empty plug-in reaches the
    // folder.
    ASSERT_FALSE(bytes.empty());
    Root.PutHostFile("Program Files/Zanquil/" + name, bytes);
  }
};

// --- the preset popup -------------------------------------------------------------------------

TEST_F(PreferencePagesTest, TheMenuStatesFollowTheSelection) {
  // One user preset makes nine records: the built-ins at 0 to 7 and Mine at 8. The custom entry is
  // then 9.
  WritePresetFile({u"Mine"});
  ASSERT_NE(Open(), kNoWindow);
  struct Case {
    int Item;
    bool Save, RenameDelete;
    uint32_t SaveText;
  };
  // Entry 3 is built in, so it can be neither saved, renamed nor deleted. Entry 8 is the user's
  // and can be renamed or deleted. Entry 9 is the custom rules, which can only be saved, and there
  // the Save item reads text 606 instead of 607.
  const Case cases[] = {{3, false, false, 607}, {8, false, true, 607}, {9, true, false, 606}};
  for (const Case& c : cases) {
    Choose(Page(PageGame), kPresetCombo, c.Item);
    EXPECT_EQ(ItemEnabled(PresetSaveItem), c.Save) << c.Item;
    EXPECT_EQ(ItemEnabled(PresetRenameItem), c.RenameDelete) << c.Item;
    EXPECT_EQ(ItemEnabled(PresetDeleteItem), c.RenameDelete) << c.Item;
    EXPECT_EQ(Utf16ToUtf8(GetMenuItemText(Prefs.PresetMenu, PresetSaveItem, ByCommand)), Text(c.SaveText));
  }
}

TEST_F(PreferencePagesTest, SavingCustomRulesAddsAPresetAndSelectsIt) {
  // 99 lies past the end of the preset file, so the sheet opens with custom rules and Save is
  // available.
  Settings.RulePreset = 99;
  ASSERT_NE(Open(), kNoWindow);
  AnswerName(u"Friday", true);
  MenuItem(PresetSaveItem);
  EXPECT_EQ(PresetRecordsOnDisk(), 9);
  // Nine presets plus the custom entry. The new preset takes index 8, where the custom entry
  // stood, and that entry moves to 9.
  EXPECT_EQ(ListCount(Combo()), 10);
  EXPECT_EQ(ListSelection(Combo()), 8);
  EXPECT_EQ(ListText(Combo(), 8), u"Friday");
  EXPECT_EQ(RulesAreCustom, 0);
  EXPECT_TRUE(ItemEnabled(PresetRenameItem));
  EXPECT_FALSE(ItemEnabled(PresetSaveItem));
}

TEST_F(PreferencePagesTest, TheNameDialogRefusesEmptyAndTakenNames) {
  WritePresetFile({u"Mine"});
  struct Case {
    const char16_t* Typed;
    uint32_t Message;  // 0: accepted
  };
  // Names are compared without regard to case, so MINE clashes with Mine. An empty name has a
  // message of its own, 338.
  const Case cases[] = {{u"", 338}, {u"zanquil STANDARD", 339}, {u"MINE", 339}, {u"Yours", 0}};
  for (const Case& c : cases) {
    LoadPresetTable();
    ResetFakes();
    // The dialog's buffer is global, so text left by the case before is cleared first.
    PresetNameInput[0] = 0;
    AnswerName(c.Typed);
    const int result = ShowPresetNameDialog(kNoWindow, PresetNameSaveNew);
    // A refused name keeps the dialog open and AnswerName then cancels it, which is why those
    // cases return 0.
    EXPECT_EQ(result, c.Message == 0 ? 1 : 0) << Utf16ToUtf8(c.Typed);
    if (c.Message) {
      EXPECT_TRUE(LastBoxSays(Text(c.Message).substr(0, 20))) << DumpFakeCalls();
      EXPECT_TRUE(LastBoxSays(Text(334))) << "the dialog's title is the caption";
    } else {
      EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
    }
  }
}

TEST_F(PreferencePagesTest, ALongNameIsCutTo34Characters) {
  PresetNameInput[0] = 0;
  // Two characters more than a name keeps: the dialog still accepts it, and the last two are
  // dropped.
  const std::u16string typed(36, u'n');
  AnswerName(typed);
  ASSERT_EQ(ShowPresetNameDialog(kNoWindow, PresetNameSaveNew), 1);
  EXPECT_EQ(TextView(PresetNameInput), std::u16string(34, u'n'));
}

TEST_F(PreferencePagesTest, RenamingInAnotherCaseWritesNothing) {
  WritePresetFile({u"Mine"});
  Settings.RulePreset = 8;
  ApplyPresetFromFile(8);
  ASSERT_NE(Open(), kNoWindow);
  // Records have a fixed size, so a rewritten name would not change this length. The size shows
  // that no record was added or lost; the write fault below is what catches a rewrite.
  const int64_t before = DeviceFileSizeOf(u"\\Program Files\\Zanquil\\ZANQUI.CFG");
  SetDeviceWriteFault(1);  // any write would fail and show
  AnswerName(u"MINE");
  MenuItem(PresetRenameItem);
  // Cleared before the real rename, which has to reach the file.
  SetDeviceWriteFault(0);
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0) << DumpFakeCalls();
  EXPECT_EQ(ListText(Combo(), 8), u"Mine");
  EXPECT_EQ(DeviceFileSizeOf(u"\\Program Files\\Zanquil\\ZANQUI.CFG"), before);
  // A real rename is written and shown.
  AnswerName(u"Ours");
  MenuItem(PresetRenameItem);
  EXPECT_EQ(ListText(Combo(), 8), u"Ours");
  EXPECT_EQ(ListSelection(Combo()), 8);
  // Reads the table back from disk, so the check does not merely see the name in memory.
  LoadPresetTable();
  EXPECT_EQ(TextView(PresetTable[8].Name), u"Ours");
}

TEST_F(PreferencePagesTest, ARenameThatCannotBeWrittenKeepsTheOldName) {
  WritePresetFile({u"Mine"});
  Settings.RulePreset = 8;
  ApplyPresetFromFile(8);
  ASSERT_NE(Open(), kNoWindow);
  AnswerName(u"Ours");
  // Armed after Open, so that the write that fails is the rename's.
  SetDeviceWriteFault(1);
  MenuItem(PresetRenameItem);
  SetDeviceWriteFault(0);
  EXPECT_TRUE(LastBoxSays(Text(1017)));
  EXPECT_EQ(ListText(Combo(), 8), u"Mine");
  // The table in memory must keep the old name too, or it would no longer match the file.
  EXPECT_EQ(TextView(PresetTable[8].Name), u"Mine");
}

TEST_F(PreferencePagesTest, DeletingAPreset) {
  struct Case {
    bool InGame;
    int Selected;
    int Custom;
  };
  // Without a game the selection moves from 8 to the preset before, 7, and its rules apply. During
  // a game the rules must stay, so the custom entry is selected; with eight presets left, its
  // index is 8.
  for (const Case c : {Case{false, 7, 0}, Case{true, 8, 1}}) {
    // Written again for each case, as the case before has deleted the preset.
    WritePresetFile({u"Mine"});
    Settings.RulePreset = 8;
    ApplyPresetFromFile(8);
    // A marker value: it survives only if no preset is decoded over the rules.
    Settings.Rules.InitialPoints = 1111;
    Game.NoGameInProgress = c.InGame ? 0 : 1;
    ResetFakes();
    ASSERT_NE(Open(), kNoWindow);
    QueueFakeResult("ShowSystemMessageBox", IDYES);
    MenuItem(PresetDeleteItem);
    EXPECT_TRUE(LastBoxSays("Mine"));
    EXPECT_EQ(PresetRecordsOnDisk(), 8);
    EXPECT_EQ(ListCount(Combo()), 9);
    EXPECT_EQ(SelectedPreset, c.Selected);
    EXPECT_EQ(ListSelection(Combo()), c.Selected);
    EXPECT_EQ(RulesAreCustom, c.Custom);
    // A game in progress keeps its rules (now custom); else the preset before is decoded.
    EXPECT_EQ(Settings.Rules.InitialPoints == 1111, c.InGame);
    EXPECT_EQ(StoredNumber(u"RulePreset"), 8);  // the deleted one's rules are custom now
    // Ends this sheet and then forgets its handle, so that the next case opens a new one and
    // TearDown does not finish the old one again.
    PressCancel();
    FinishPreferences();
    Sheet = kNoWindow;
  }
}

// --- players ----------------------------------------------------------------------------------------

TEST_F(PreferencePagesTest, SkillsSetTheChowThresholds) {
  ASSERT_NE(Open(), kNoWindow);
  ASSERT_TRUE(GoTo(PagePlayers));
  WindowHandle page = Page(PagePlayers);
  // Indexed by skill. The loop gives player p skill 3 - p, so player 0 gets skill 3 with threshold
  // 40, and player 3 gets skill 0 with threshold 100.
  const int thresholds[4] = {100, 30, 20, 40};
  for (int skill = 0; skill < 4; ++skill) ListSelect(GetDialogItem(page, 2245 + skill), 3 - skill);
  SetDialogItemText(page, 2242, u"A name much too long");
  ASSERT_TRUE(GoTo(PageGame));
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(PlayerRecords[p].Skill, 3 - p);
    EXPECT_EQ(PlayerRecords[p].Threshold, thresholds[3 - p]) << p;
    EXPECT_EQ(*PlayerSkillSetting(Settings, p), 3 - p);
  }
  // The 20 characters typed for player 1 are cut to 12.
  EXPECT_EQ(TextView(PlayerNameSetting(Settings, 1)).size(), 12u);
}

TEST_F(PreferencePagesTest, DuringAGameThePlayersPageStoresNothing) {
  Game.NoGameInProgress = 0;
  // 77 belongs to none of the four skills, so a recalculated threshold would show.
  PlayerRecords[2].Threshold = 77;
  ASSERT_NE(Open(), kNoWindow);
  ASSERT_TRUE(GoTo(PagePlayers));
  WindowHandle page = Page(PagePlayers);
  for (int id : {2241, 2246, 2253}) EXPECT_FALSE(Enabled(page, id)) << id;
  // The combo is changed from code although the page is locked, so leaving the page has a
  // difference it must ignore.
  ListSelect(GetDialogItem(page, 2247), 0);
  ASSERT_TRUE(GoTo(PageGame));
  EXPECT_EQ(PlayerRecords[2].Threshold, 77);
  EXPECT_EQ(*PlayerSkillSetting(Settings, 2), 2);
}

// --- the game page --------------------------------------------------------------------------------

TEST_F(PreferencePagesTest, TheThirdPreviewTurnsToItsBackAndToItsFace) {
  ASSERT_NE(Open(), kNoWindow);
  WindowHandle page = Page(PageGame);
  SetNumberField(page, 2217, u"0");  // no frames: the turn is immediate
  Command(page, 2214, ButtonClicked);
  EXPECT_EQ(TextView(Prefs.ThirdPreviewTile), u"BACK");
  Command(page, 2214, ButtonClicked);
  EXPECT_EQ(TextView(Prefs.ThirdPreviewTile), u"B3");
  EXPECT_EQ(Prefs.PreviewRunning, 0);
  EXPECT_EQ(Settings.RotateFrequency, 5);  // the page's values were only lent
}

TEST_F(PreferencePagesTest, TheDiscardsRadiosFollowTheirCheckBox) {
  // 2 stands for the second radio button, 2206, and 1 for the first, 2205.
  Settings.ShowDiscarded = 2;
  ASSERT_NE(Open(), kNoWindow);
  WindowHandle page = Page(PageGame);
  EXPECT_EQ(Checked(page, 2206), 1);
  Click(page, 2204);
  EXPECT_FALSE(Enabled(page, 2205));
  EXPECT_EQ(Checked(page, 2206), 0);
  Click(page, 2204);
  // Ticking the box again selects the first radio and does not bring back 2206, so 1 is stored
  // below instead of the 2 it began with.
  EXPECT_EQ(Checked(page, 2205), 1);
  ASSERT_TRUE(GoTo(PagePlayers));
  EXPECT_EQ(Settings.ShowDiscarded, 1);
}

// --- the theme page ----------------------------------------------------------------------------------

struct PluginName {
  const char16_t* Name;
  int Number;
};

TEST_F(PreferencePagesTest, PluginNumbersComeFromTheFileName) {
  // A number needs exactly two digits and the .dll ending, in either case of letters, and 00 does
  // not count. So zqplug12.dll gives 12, while zqplug7.dll and zqplug123.dll give -1.
  const PluginName cases[] = {{u"zqplug07.dll", 7}, {u"ZQPLUG01.DLL", 1}, {u"zqplug12.dll", 12},
                              {u"zqplug123.dll", -1}, {u"zqplug00.dll", -1}, {u"zqplugxy.dll", -1},
                              {u"zqplug7.dll", -1},  {u"zqplug07.txt", -1}};
  for (const PluginName& c : cases) EXPECT_EQ(PluginNumberOfFile(c.Name), c.Number) << Utf16ToUtf8(c.Name);
}

TEST_F(PreferencePagesTest, ThemePluginsAreListedAndABrokenOneIsReportedOnce) {
  PutPlugin("zqplug07.dll");
  Root.PutHostFile("Program Files/Zanquil/zqplug03.dll", "not a module");
  PutPlugin("zqplug09.dll");
  ASSERT_NE(Open(), kNoWindow);
  ASSERT_TRUE(GoTo(PageTheme));
  // The built-in theme, the two good copies and the installed plug-in 1, in
  // consecutive entries; the broken file is left out and reported once.
  std::vector<int> numbers;
  for (const ThemeRecord& t : ThemeTable) numbers.push_back(t.ResDll);
  EXPECT_EQ(numbers, (std::vector<int>{0, 7, 9, 1}));
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 1);
  EXPECT_TRUE(LastBoxSays("zqplug03.dll"));
  WindowHandle combo = GetDialogItem(Page(PageTheme), ThemeCombo);
  ASSERT_EQ(ListCount(combo), 4);
  EXPECT_EQ(ListText(combo, 0), u"Zanquil");
  // Each entry carries its own index as data, so the file left out makes no gap in the numbering.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ListItemData(combo, i), i);
}

TEST_F(PreferencePagesTest, SoundRowsTakeAFileOrTheThemesOwnSound) {
  Root.PutHostFile("My Documents/bell.wav", "RIFF");
  ASSERT_NE(Open(), kNoWindow);
  ASSERT_TRUE(GoTo(PageTheme));
  WindowHandle page = Page(PageTheme);
  WindowHandle list = GetDialogItem(page, SoundList);
  WindowHandle files = GetDialogItem(page, SoundFileCombo);
  // The file combo acts on the selected sound row and is disabled until there is one.
  EXPECT_FALSE(Enabled(page, SoundFileCombo));
  ASSERT_EQ(ListText(files, 1), u"bell.wav");
  // Nothing happens without a row.
  Choose(page, SoundFileCombo, 1);
  EXPECT_EQ(ThemeTable[0].SoundPaths[2][0], 0);
  ListViewSelectRow(list, 2);
  Choose(page, SoundFileCombo, 1);
  EXPECT_EQ(TextView(ThemeTable[0].SoundPaths[2]), u"\\My Documents\\bell.wav");
  // Image 1 marks a row with a file of its own, image 0 a row that uses the theme's sound.
  EXPECT_EQ(GetListItemImage(list, 2), 1);
  Choose(page, SoundFileCombo, 0);
  EXPECT_EQ(ThemeTable[0].SoundPaths[2][0], 0);
  EXPECT_EQ(GetListItemImage(list, 2), 0);
  // A file that went away is reported and the row keeps its sound.
  ListAdd(files, u"gone.wav");
  // gone.wav was added to the list only, with no such file in the folder. It has index 2, after
  // the theme's own sound and bell.wav.
  Choose(page, SoundFileCombo, 2);
  EXPECT_TRUE(LastBoxSays("gone.wav"));
  EXPECT_EQ(ThemeTable[0].SoundPaths[2][0], 0);
  // Browse puts the chosen file on the row.
  QueueFakeResult("ChooseWaveFile", 1);
  QueueFakeWavePath(u"\\My Documents\\bell.wav");
  Command(page, SoundBrowseButton, ButtonClicked);
  EXPECT_EQ(TextView(ThemeTable[0].SoundPaths[2]), u"\\My Documents\\bell.wav");
  EXPECT_EQ(ListText(files, ListSelection(files)), u"bell.wav");
  // OK keeps the chosen sounds for the theme in use.
  PressOk();
  EXPECT_EQ(TextView(ThemeSoundPaths[2]), u"\\My Documents\\bell.wav");
}

}  // namespace
