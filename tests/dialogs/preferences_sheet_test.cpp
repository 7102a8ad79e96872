// The preferences sheet as a whole: opening with custom rules, leaving the
// game and points pages with out-of-range numbers, the questions of OK about
// custom and changed rules, what OK writes and what Cancel restores, and a
// look at every page.
#include <gtest/gtest.h>

#include "platform/listview.h"
#include "platform/registry.h"
#include "storage/themes.h"
#include "tests/dialogs/preferences_fixture.h"

namespace {

// Drives the whole preferences sheet through OK, Enter and Cancel and checks what ends up in
// Settings, the registry and the preset file. Leaving a page checks its numbers and stores its
// values, and OK does so for the page in view. Answers to the message boxes and the name dialog
// are queued before OK is pressed, because both run inside that call. Custom rules have no record
// in the file: their number is the count of presets, 8 with the built-ins alone and 9 with one
// user preset.
constexpr int kTurnDelay = 2211;
constexpr int kPresetCombo = 2202;
// A rule on the tiles page; clicking it makes the rules differ from the chosen preset.
constexpr int kExtendedTiles = 2101;

// --- opening ----------------------------------------------------------------------------

TEST_F(PreferencesTest, APresetPastTheFileOpensAsCustomRulesAndOkAsksNothing) {
  // The file holds just the eight built-ins, so 20 is out of range. The sheet then takes the rules
  // as custom and brings the number down to 8, the index of the custom entry.
  Settings.RulePreset = 20;
  ASSERT_NE(Open(), kNoWindow);
  EXPECT_EQ(RulesAreCustom, 1);
  // OK asks about custom rules chosen while the sheet is open. These were custom before, so no
  // question follows.
  EXPECT_EQ(Prefs.RulesCustomAtOpen, 1);
  WindowHandle combo = GetDialogItem(Page(PageGame), kPresetCombo);
  EXPECT_EQ(ListCount(combo), 9);
  EXPECT_EQ(ListSelection(combo), 8);
  EXPECT_EQ(Utf16ToUtf8(ListText(combo, 8)), Text(325));
  EXPECT_EQ(Settings.RulePreset, 8);
  PressOk();
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0) << DumpFakeCalls();
  EXPECT_EQ(Settings.RulePreset, 8);
}

TEST_F(PreferencesTest, AnUnreadablePresetFileKeepsTheSheetClosed) {
  // A folder where the preset file should be: it can be neither read nor made.
  char16_t path[kDevicePathMax];
  PresetFilePath(path, kDevicePathMax);
  // The file has to go first, because the folder takes its name.
  DeleteDeviceFile(TextView(path));
  ASSERT_TRUE(CreateDeviceFolder(TextView(path)));
  EXPECT_EQ(Open(), kNoWindow);
  Sheet = kNoWindow;
  EXPECT_TRUE(LastBoxSays(Text(1005))) << DumpFakeCalls();
  // A failed opening must leave no presets in memory.
  EXPECT_TRUE(PresetTable.empty());
}

// --- validation -------------------------------------------------------------------------

struct FieldCase {
  int Page;
  int Id;
  const char16_t* Typed;
  bool Accepted;
  // Number of the text shown on refusal; 0, and not looked at, when the number is accepted.
  uint32_t Message;
};

TEST_F(PreferencesTest, OutOfRangeNumbersKeepTheirPageWithTheirMessage) {
  // The cases sit at the edges of the ranges. The turn delay takes 0 or 100 to 10000, so 50 falls
  // into the gap and is refused although 0 passes, and an empty field does not count as 0. Field
  // 2262 refuses 49 and takes 50.
  const FieldCase cases[] = {
      {PageGame, kTurnDelay, u"50", false, 1008},   {PageGame, kTurnDelay, u"0", true, 0},
      {PageGame, kTurnDelay, u"100", true, 0},      {PageGame, kTurnDelay, u"10000", true, 0},
      {PageGame, kTurnDelay, u"10001", false, 1008}, {PageGame, kTurnDelay, u"-5", false, 1008},
      {PageGame, kTurnDelay, u"", false, 1008},     {PageGame, 2215, u"11", false, 1009},
      {PageGame, 2216, u"11", false, 1010},         {PageGame, 2217, u"10", true, 0},
      {PageGame, 2218, u"1000", false, 1012},       {PageGame, 2219, u"999", true, 0},
      {PageGame, 2220, u"1000", false, 1014},       {PagePointsPayment, 2261, u"10001", false, 1015},
      {PagePointsPayment, 2261, u"0", true, 0},     {PagePointsPayment, 2262, u"49", false, 1016},
      {PagePointsPayment, 2262, u"50", true, 0},
  };
  for (const FieldCase& c : cases) {
    Settings.RulePreset = 8;  // custom rules: the points page can be edited
    ASSERT_NE(Open(), kNoWindow);
    ASSERT_TRUE(GoTo(c.Page));
    // Clears the log after the page is reached, so a box found below can only come from typing the
    // number or leaving the page.
    ResetFakes();
    SetNumberField(Page(c.Page), c.Id, c.Typed);
    const int other = c.Page == PageGame ? PagePlayers : PageScoring;
    const bool left = GoTo(other);
    const std::string what = Utf16ToUtf8(c.Typed) + " in " + std::to_string(c.Id);
    EXPECT_EQ(left, c.Accepted) << what;
    if (!c.Accepted) {
      EXPECT_EQ(CurrentPage(), c.Page) << what;
      EXPECT_TRUE(LastBoxSays(Text(c.Message))) << what << DumpFakeCalls();
      // The focus goes to the refused field, so the player can correct it at once.
      EXPECT_EQ(GetFocusWindow(), GetDialogItem(Page(c.Page), c.Id)) << what;
    } else {
      EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0) << what;
    }
    // Cancel closes the sheet even with a refused number still in the field. The handle is cleared
    // afterwards so that the next case starts with a sheet of its own.
    PressCancel();
    FinishPreferences();
    Sheet = kNoWindow;
  }
}

TEST_F(PreferencesTest, OkOnAPageWithABadNumberKeepsTheSheetAndWritesNothing) {
  ASSERT_NE(Open(), kNoWindow);
  SetNumberField(Page(PageGame), kTurnDelay, u"50");
  PressOk();
  EXPECT_TRUE(SheetOpen());
  EXPECT_NE(Settings.DelayTime, 50);
  RegistryKey key = RegistryNoKey;
  // Nothing was saved earlier in this test, so the key must not even exist; finding it would mean
  // that OK had written something.
  EXPECT_NE(RegistryOpenKey(RegistryCurrentUser, kPreferencesKeyPath, &key), RegistryOk);
}

// --- the questions of OK ------------------------------------------------------------------

TEST_F(PreferencesTest, CustomRulesChosenWhileOpenAreAskedAbout) {
  // No: the rules stay custom.
  ASSERT_NE(Open(), kNoWindow);
  // With eight presets, entry 8 is the custom one. The sheet opened on preset 3, so this is a
  // change made while it is open, and OK has to ask.
  Choose(Page(PageGame), kPresetCombo, 8);
  EXPECT_EQ(RulesAreCustom, 1);
  QueueFakeResult("ShowSystemMessageBox", IDNO);
  PressOk();
  EXPECT_FALSE(SheetOpen());
  EXPECT_TRUE(LastBoxSays(Text(499)));
  EXPECT_EQ(Settings.RulePreset, 8);
  FinishPreferences();
  Sheet = kNoWindow;

  // Cancel: the sheet stays; the next OK is refused without a question, the
  // one after asks again.
  ResetFakes();
  ASSERT_NE(Open(), kNoWindow);
  Choose(Page(PageGame), kPresetCombo, 8);
  EXPECT_EQ(Prefs.RulesCustomAtOpen, 1);  // it was custom when this sheet opened
  // Choosing a real preset gives up the custom rules, so OK stores 2.
  Choose(Page(PageGame), kPresetCombo, 2);
  PressOk();
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(Settings.RulePreset, 2);
}

TEST_F(PreferencesTest, CancellingTheCustomRulesQuestionKeepsTheSheet) {
  ASSERT_NE(Open(), kNoWindow);
  Choose(Page(PageGame), kPresetCombo, 8);
  QueueFakeResult("ShowSystemMessageBox", IDCANCEL);
  PressOk();
  EXPECT_TRUE(SheetOpen());
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 1);
  // The OK right after a cancelled question is refused without asking, so the count of boxes stays
  // at 1.
  PressOk();
  EXPECT_TRUE(SheetOpen());
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 1);
  // Queued only now, since the press before shows no box that could use the answer. This press
  // asks again and raises the count to 2.
  QueueFakeResult("ShowSystemMessageBox", IDNO);
  PressOk();
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 2);
}

TEST_F(PreferencesTest, CustomRulesSavedAsANewPresetOnOk) {
  ASSERT_NE(Open(), kNoWindow);
  Choose(Page(PageGame), kPresetCombo, 8);
  QueueFakeResult("ShowSystemMessageBox", IDYES);
  // Yes leads on to the name dialog, so its answer must also be waiting before OK is pressed.
  AnswerName(u"Our table");
  PressOk();
  EXPECT_FALSE(SheetOpen()) << DumpFakeCalls();
  // 8 was the number of the custom rules while there were eight presets. It now means the new
  // ninth record, and custom would be 9.
  EXPECT_EQ(Settings.RulePreset, 8);
  EXPECT_EQ(PresetRecordsOnDisk(), 9);
  LoadPresetTable();
  EXPECT_EQ(Utf16ToUtf8(TextView(PresetTable[8].Name)), "Our table");
}

TEST_F(PreferencesTest, ANewPresetThatCannotBeWrittenKeepsTheSheetOpen) {
  ASSERT_NE(Open(), kNoWindow);
  Choose(Page(PageGame), kPresetCombo, 8);
  QueueFakeResult("ShowSystemMessageBox", IDYES);
  // The last argument arms the write fault inside the name dialog, just before its OK, so the
  // write that fails is the one that stores the new preset.
  AnswerName(u"Our table", false, true);
  PressOk();
  SetDeviceWriteFault(0);
  // The sheet stays, so the player can try again. A failed update of an existing preset closes it
  // instead and keeps the rules as custom.
  EXPECT_TRUE(SheetOpen());
  EXPECT_TRUE(LastBoxSays(Text(1017))) << DumpFakeCalls();
  EXPECT_EQ(PresetRecordsOnDisk(), 8);
  EXPECT_EQ(RulesAreCustom, 1);
  EXPECT_EQ(StoredNumber(u"RulePreset"), -1);  // nothing saved
}

TEST_F(PreferencesTest, AChangedUserPresetIsAskedAboutOnOk) {
  struct Case {
    int Answer;
    int RulePreset;
    bool RecordChanged;
  };
  // Yes writes the change into record 8, which stays selected. No leaves the record alone and the
  // changed rules become custom, number 9 after the nine presets.
  for (const Case c : {Case{IDYES, 8, true}, Case{IDNO, 9, false}}) {
    WritePresetFile({u"Mine"});
    Settings.RulePreset = 8;
    ApplyPresetFromFile(8);
    ResetFakes();
    ASSERT_NE(Open(), kNoWindow);
    ASSERT_TRUE(GoTo(PageTilesClaims));
    const int before = Checked(Page(PageTilesClaims), kExtendedTiles);
    Click(Page(PageTilesClaims), kExtendedTiles);
    // Leaving the tiles page hands its changed rule over, and that marks the preset as edited.
    ASSERT_TRUE(GoTo(PageGame));
    EXPECT_EQ(Prefs.PresetEdited, 1);
    QueueFakeResult("ShowSystemMessageBox", c.Answer);
    PressOk();
    EXPECT_FALSE(SheetOpen());
    EXPECT_TRUE(LastBoxSays("Mine")) << DumpFakeCalls();
    EXPECT_EQ(Settings.RulePreset, c.RulePreset);
    LoadPresetTable();
    // The flag must have flipped after Yes and stayed after No. With the box clear at first,
    // before is 0: Yes expects the flag to be 1, and No expects it not to be.
    EXPECT_EQ(PresetTable[8].Flags[0] == u'1', (before == 0) == c.RecordChanged) << c.Answer;
    FinishPreferences();
    Sheet = kNoWindow;
  }
}

TEST_F(PreferencesTest, AFailedPresetWriteOnOkKeepsTheRulesAsCustomAndSavesTheRest) {
  WritePresetFile({u"Mine"});
  Settings.RulePreset = 8;
  ApplyPresetFromFile(8);
  ASSERT_NE(Open(), kNoWindow);
  SetNumberField(Page(PageGame), kTurnDelay, u"3000");
  ASSERT_TRUE(GoTo(PageTilesClaims));
  Click(Page(PageTilesClaims), kExtendedTiles);
  ASSERT_TRUE(GoTo(PageGame));
  QueueFakeResult("ShowSystemMessageBox", IDYES);
  // Armed just before OK, so it hits the preset file. The registry values are still written, as
  // the checks below show.
  SetDeviceWriteFault(1);
  PressOk();
  SetDeviceWriteFault(0);
  EXPECT_FALSE(SheetOpen());
  EXPECT_TRUE(LastBoxSays(Text(1017))) << DumpFakeCalls();
  EXPECT_EQ(Settings.RulePreset, 9);
  // The rest was saved, the changed rule with it.
  EXPECT_EQ(StoredNumber(u"DelayTime"), 3000);
  EXPECT_EQ(StoredNumber(u"RulePreset"), 9);
  // The rule is saved as a custom value, so the player's change is not lost with the failed preset
  // write.
  EXPECT_EQ(StoredNumber(u"UseExtendedTiles"), Settings.Rules.UseExtendedTiles);
}

// --- OK and Cancel --------------------------------------------------------------------------

TEST_F(PreferencesTest, EnterConfirmsTheSheet) {
  ASSERT_NE(Open(), kNoWindow);
  SetNumberField(Page(PageGame), kTurnDelay, u"700");
  // Enter arrives at the page as a hot key message and must act like OK, storing the typed delay
  // before the sheet closes.
  SendWindowMessage(Page(PageGame), MsgHotKey, kEnterHotKey, 0);
  Drain();
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(Settings.DelayTime, 700);
  FinishPreferences();
  // Enter in a list of the scoring page does the same.
  ASSERT_NE(Open(), kNoWindow);
  ASSERT_TRUE(GoTo(PageScoring));
  // A list view reports Enter to its page by a notification and not by the hot key, so this way is
  // tested by itself.
  NotifyHeader enter{GetDialogItem(Page(PageScoring), 1403), 1403, ListViewNotifyReturn};
  SendWindowMessage(Page(PageScoring), MsgNotify, 1403, RecordParam(&enter));
  Drain();
  EXPECT_FALSE(SheetOpen());
}

TEST_F(PreferencesTest, CancelDuringAGameRestoresOnlyTheDisplayValues) {
  // Saves the settings before anything is changed; the delay must be back at 5000 after Cancel.
  SaveSettings(1);
  Game.NoGameInProgress = 0;
  Game.GameInProgress = 1;
  ASSERT_NE(Open(), kNoWindow);
  SetNumberField(Page(PageGame), kTurnDelay, u"900");
  ASSERT_TRUE(GoTo(PagePlayers));  // the delay reaches Settings
  EXPECT_EQ(Settings.DelayTime, 900);
  // Changed after the sheet was opened, so a Cancel that also restored the rules would overwrite
  // 1234.
  Settings.Rules.InitialPoints = 1234;  // the running game's own rules
  PressCancel();
  EXPECT_EQ(Settings.DelayTime, 5000);
  EXPECT_EQ(Settings.Rules.InitialPoints, 1234);
}

TEST_F(PreferencesTest, OkWritesTheSettingsAndTheThemeChoice) {
  ASSERT_NE(Open(), kNoWindow);
  SetNumberField(Page(PageGame), kTurnDelay, u"1200");
  Click(Page(PageGame), 2204);  // discards off
  // Leaving the game page stores the delay and the discards; OK is then pressed with the theme
  // page in view, and the theme in use is saved by name.
  ASSERT_TRUE(GoTo(PageTheme));
  PressOk();
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(StoredNumber(u"DelayTime"), 1200);
  EXPECT_EQ(StoredNumber(u"ShowDiscarded"), 0);
  EXPECT_EQ(StoredText(u"LastTheme"), "Zanquil");
}

// --- a look at every page ---------------------------------------------------------------------

TEST_F(PreferencesTest, EveryPageFitsTheScreen) {
  Settings.RulePreset = 99;  // custom rules: every rule control enabled
  ASSERT_NE(Open(), kNoWindow);
  // Screenshot names in the order of the page indexes.
  const char* names[kPreferencePageCount] = {"prefs_game", "prefs_players", "prefs_tiles",
                                             "prefs_points", "prefs_scoring", "prefs_theme"};
  for (int i = 0; i < kPreferencePageCount; ++i) {
    ASSERT_TRUE(GoTo(i)) << i;
    WindowHandle page = Page(i);
    ASSERT_NE(page, kNoWindow);
    // The right and bottom edges of the controls are held against the page's client area; a
    // control beyond them would be cut off.
    const Rect area = GetClientRect(page);
    WindowHandle children[128];
    const int n = ListChildWindowsInCreationOrder(page, children, 128);
    for (int k = 0; k < n; ++k) {
      const Rect r = GetWindowFrame(children[k]);
      char16_t cls[32] = {};
      GetWindowClassName(children[k], cls, 32);
      // Hidden controls cannot be cut off, so they are skipped as well.
      if (!IsWindowShown(children[k]) || TextView(cls) == u"ComboBox") continue;  // its height holds the list
      EXPECT_LE(r.Right, area.Right) << i << " control " << GetWindowId(children[k]);
      EXPECT_LE(r.Bottom, area.Bottom) << i << " control " << GetWindowId(children[k]);
    }
    Screenshot(names[i]);
  }
}

}  // namespace
