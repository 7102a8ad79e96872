// The new-game dialog on the headless screen: its lists, OK, Cancel and
// Enter, and what a start leaves in the settings.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/new_game_dialog.h"
#include "engine/settings_record.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/registry.h"
#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/stats_layout.h"
#include "tests/dialogs/english_dialogs.h"
#include "tests/fakes/fake_log.h"

namespace {

// Drives the new-game dialog through window messages and typed keys, then reads back what a start
// leaves in Settings and in the registry. SetUp puts a player name into the shared Settings record
// and writes one statistics file, because the dialog takes its name list from both when it opens.
// A test opens the dialog, changes its controls, ends it with OK, Cancel or Enter, and then calls
// CloseNewGameDialog, whose result tells a start (1) from a cancel (0). Anything that should shape
// the lists must therefore be set before Open.
class NewGameDialogTest : public EnglishDialogsTest {
 protected:
  void SetUp() override {
    EnglishDialogsTest::SetUp();
    TextCopy(Settings.Player0Name, u"Anna");
    std::vector<uint8_t> bytes(3 * kStatsRecordSize, 0);
    // The order is deliberately unsorted, and one name carries the [AI] mark that must keep it out
    // of the dialog's list.
    const char16_t* names[3] = {u"Carl", u"Bob [AI]", u"Beatrice"};
    for (int i = 0; i < 3; ++i) {
      StatsRecord r{};
      TextCopy(r.Name, names[i]);
      EncodeStatsRecord(r, ByteSpan(bytes.data(), bytes.size()), static_cast<size_t>(i) * kStatsRecordSize);
    }
    const std::u16string stats = std::u16string(TextView(AppPath)) + u"\\Stats";
    CreateDirectoryPath(stats);
    WriteWholeDeviceFile(stats + u"\\ZQSS03.DAT", bytes.data(), bytes.size());
  }
  WindowHandle Open() {
    WindowHandle dialog = OpenNewGameDialog();
    // EXPECT is used because a fatal ASSERT can't be used in a function that returns a value.
    EXPECT_NE(dialog, kNoWindow);
    Pump();
    return dialog;
  }
  static std::u16string Item(WindowHandle dialog, int id, int i) { return ListText(GetDialogItem(dialog, id), i); }
};

TEST_F(NewGameDialogTest, OffersTheNamesAndPresetsAndLooksRight) {
  WindowHandle dialog = Open();
  WindowHandle names = GetDialogItem(dialog, NewGameNameCombo);
  // Three names remain from four: Anna from Settings plus Carl and Beatrice from the file, sorted.
  ASSERT_EQ(ListCount(names), 3);
  EXPECT_EQ(Item(dialog, NewGameNameCombo, 0), u"Anna");
  EXPECT_EQ(Item(dialog, NewGameNameCombo, 1), u"Beatrice");
  EXPECT_EQ(Item(dialog, NewGameNameCombo, 2), u"Carl");
  EXPECT_EQ(DialogItemText(dialog, NewGameNameCombo), u"Anna");
  WindowHandle presets = GetDialogItem(dialog, NewGamePresetList);
  EXPECT_EQ(ListCount(presets), 8);
  EXPECT_EQ(ListSelection(presets), 3);
  // The item data holds the preset number, which for a built-in preset equals its list position.
  EXPECT_EQ(ListItemData(presets, 7), 7);
  EXPECT_FALSE(IsWindowShown(GetDialogItem(dialog, NewGameNotStoredNote)));
  EXPECT_EQ(FakeCallArgs("ShowDialogMenuBar"), std::vector<std::string>{"1"});
  Screenshot("new_game");
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDCANCEL, 0), 0);
  EXPECT_FALSE(IsWindowAlive(dialog));
}

TEST_F(NewGameDialogTest, OkAppliesTheChosenPresetAndTheTypedName) {
  WindowHandle dialog = Open();
  WindowHandle presets = GetDialogItem(dialog, NewGamePresetList);
  ListSelect(presets, 7);
  // The test sends the selection notification itself, so the dialog hears of the new choice as it
  // would from a user.
  SendWindowMessage(dialog, MsgCommand, MakeParam(NewGamePresetList, ComboSelEndOk), static_cast<intptr_t>(presets));
  SetDialogItemText(dialog, NewGameNameCombo, u"Beatrice");
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDOK, 0), 0);
  EXPECT_FALSE(IsWindowAlive(dialog));
  // The window is already gone here; the call still reports how the dialog ended, and the settings
  // are checked after it.
  EXPECT_EQ(CloseNewGameDialog(kNoWindow), 1);
  EXPECT_EQ(Settings.RulePreset, 7);
  EXPECT_EQ(Settings.Rules.PayToWinnerOnly, 2);
  EXPECT_EQ(std::u16string(TextView(Settings.Player0Name)), u"Beatrice");
}

TEST_F(NewGameDialogTest, CancelChangesNothing) {
  WindowHandle dialog = Open();
  ListSelect(GetDialogItem(dialog, NewGamePresetList), 1);
  SetDialogItemText(dialog, NewGameNameCombo, u"Zed");
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDCANCEL, 0), 0);
  EXPECT_EQ(CloseNewGameDialog(kNoWindow), 0);
  // Preset 3 was current before the dialog opened, so the choice of entry 1 must have been
  // dropped.
  EXPECT_EQ(Settings.RulePreset, 3);
  EXPECT_EQ(std::u16string(TextView(Settings.Player0Name)), u"Anna");
  RegistryKey key = RegistryNoKey;
  // The preferences key must not exist at all: neither opening nor cancelling may store anything.
  EXPECT_NE(RegistryOpenKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), &key), RegistryOk);
}

TEST_F(NewGameDialogTest, EnterInTheNameFieldStartsAndNamesAreCutToTwelve) {
  WindowHandle dialog = Open();
  WindowHandle edit = FindChildById(GetDialogItem(dialog, NewGameNameCombo), 1001);
  ASSERT_NE(edit, kNoWindow);
  SetFocusWindow(edit);
  // Empties the field first, since it opens with Anna in it.
  SetDialogItemText(dialog, NewGameNameCombo, u"");
  // Sixteen characters are typed; the first twelve, up to the space, are kept.
  Type(u"Maximilianus Rex");
  Key(KeyEnter);
  EXPECT_FALSE(IsWindowAlive(dialog));
  EXPECT_EQ(CloseNewGameDialog(kNoWindow), 1);
  EXPECT_EQ(std::u16string(TextView(Settings.Player0Name)), u"Maximilianus");
  // The new name is stored for the next start.
  RegistryKey key = RegistryNoKey;
  ASSERT_EQ(RegistryOpenKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), &key), RegistryOk);
  // Twelve characters and the terminator; the size is passed in bytes, not characters.
  char16_t stored[13] = {};
  EXPECT_EQ(RegistryReadString(key, u"Player0Name", stored, sizeof stored), RegistryOk);
  EXPECT_EQ(std::u16string(TextView(stored)), u"Maximilianus");
  RegistryCloseKey(key);
}

TEST_F(NewGameDialogTest, CustomRulesShowTheNoteWhenAPresetIsChosen) {
  // Number 20 lies beyond the eight presets, so the list gets a ninth entry at index 8 for the
  // current rules.
  Settings.RulePreset = 20;
  WindowHandle dialog = Open();
  WindowHandle presets = GetDialogItem(dialog, NewGamePresetList);
  ASSERT_EQ(ListCount(presets), 9);
  EXPECT_EQ(ListSelection(presets), 8);
  EXPECT_EQ(Item(dialog, NewGamePresetList, 8), u"Custom rules");
  EXPECT_FALSE(IsWindowShown(GetDialogItem(dialog, NewGameNotStoredNote)));
  ListSelect(presets, 2);
  SendWindowMessage(dialog, MsgCommand, MakeParam(NewGamePresetList, ComboSelEndOk), static_cast<intptr_t>(presets));
  EXPECT_TRUE(IsWindowShown(GetDialogItem(dialog, NewGameNotStoredNote)));
  Pump();
  Screenshot("new_game_custom_rules");
  // Back on the custom entry the rules stay as they are.
  ListSelect(presets, 8);
  SendWindowMessage(dialog, MsgCommand, MakeParam(NewGamePresetList, ComboSelEndOk), static_cast<intptr_t>(presets));
  // Changed while the dialog is open: if OK reloaded rules for the custom entry, this value would
  // be lost.
  const int initial = Settings.Rules.InitialPoints = 1234;
  SendWindowMessage(dialog, MsgCommand, MakeParam(IDOK, 0), 0);
  EXPECT_EQ(CloseNewGameDialog(kNoWindow), 1);
  EXPECT_EQ(Settings.RulePreset, 20);
  EXPECT_EQ(Settings.Rules.InitialPoints, initial);
}

}  // namespace
