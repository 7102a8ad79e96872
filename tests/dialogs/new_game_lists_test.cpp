// The new-game dialog's lists: the human's names from the statistics files,
// the presets of the preset file (with its repairs), and applying a preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/new_game_dialog.h"
#include "engine/settings_record.h"
#include "platform/device_files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/settings.h"
#include "storage/stats_layout.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/fakes/fake_log.h"

namespace {

// Checks the code behind the new-game dialog's two lists without opening a window: collecting
// player names, reading and repairing the preset file, and making a preset the current rules. The
// fixture's helpers write statistics and preset files byte by byte into the program folder, so a
// test can give them odd lengths or damaged records. The functions under test then read those
// files together with the shared Settings record, and the tests compare the returned lists, the
// file sizes afterwards, the registry and the recorded message boxes. These texts supply the names
// of the built-in presets, the custom entry and the error message that the tests look for.
const std::vector<UiText> kTexts = {
    {325, u"Custom rules"},  {620, u"Full table"}, {621, u"Beginner"}, {622, u"Classic"},
    {623, u"Standard"},      {624, u"Winner"},     {625, u"Long game"}, {626, u"Strict"},
    {627, u"Fan count"},     {1046, u"The preset cannot be read."},
};

class NewGameListsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    UseLanguageTexts(kTexts);
    ResetFakes();
    // The program folder must exist before a test puts a preset file or the Stats folder into it.
    CreateDirectoryPath(TextView(AppPath));
  }
  static std::u16string App(std::u16string_view rest) { return std::u16string(TextView(AppPath)) + u"\\" + std::u16string(rest); }

  // A statistics file of whole records with these names (and `tail` extra bytes).
  static void PutStatsFile(std::u16string_view name, std::vector<std::u16string> players, size_t tail = 0) {
    // The tail stays zero, as the loop below fills whole records and nothing after them.
    std::vector<uint8_t> bytes(players.size() * kStatsRecordSize + tail, 0);
    for (size_t i = 0; i < players.size(); ++i) {
      StatsRecord r{};
      TextCopy(r.Name, players[i]);
      EncodeStatsRecord(r, ByteSpan(bytes.data(), bytes.size()), i * kStatsRecordSize);
    }
    CreateDeviceFolder(App(u"Stats"));
    // A failed ASSERT leaves this helper but not the calling test, which would go on without the
    // file.
    ASSERT_TRUE(WriteWholeDeviceFile(App(u"Stats\\") + std::u16string(name), bytes.data(), bytes.size()));
  }
  static std::vector<uint8_t> PresetFileBytes() {
    std::vector<uint8_t> bytes;
    ReadWholeDeviceFile(App(u"ZANQUI.CFG"), &bytes);
    return bytes;
  }
  // A preset file of `records` records: the built-ins, then user presets named "Mine 8" ...
  static void PutPresetFile(int records, size_t tail = 0) {
    // The 0x41 filling remains visible in the tail alone, because the loop overwrites the whole
    // records.
    std::vector<uint8_t> bytes(static_cast<size_t>(records) * kPresetRecordSize + tail, 0x41);
    for (int i = 0; i < records; ++i) {
      // User presets start as copies of built-in 3 and then get their own name and high-score
      // file.
      PresetRecord r = BuiltInPreset(i < kBuiltInPresetCount ? i : 3);
      if (i >= kBuiltInPresetCount) {
        // The remainder keeps the number to one digit: record 8 becomes "Mine 8", record 10 would
        // become "Mine 0".
        TextCopy(r.Name, u"Mine " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
        TextCopy(r.HiScoreFile, u"ZQ1234");
      }
      EncodePresetRecord(r, bytes.data() + static_cast<size_t>(i) * kPresetRecordSize);
    }
    ASSERT_TRUE(WriteWholeDeviceFile(App(u"ZANQUI.CFG"), bytes.data(), bytes.size()));
  }
  static std::vector<std::u16string> Names(const PresetChoiceList& list) {
    std::vector<std::u16string> names;
    for (const PresetChoice& c : list.Items) names.emplace_back(TextView(c.Name));
    return names;
  }
};

// --- names -------------------------------------------------------------------------------

TEST_F(NewGameListsTest, WithoutStatisticsOnlyPlayerZerosNameIsOffered) {
  // Starts at -1, which is no list index, so a function that never sets it is noticed.
  int selected = -1;
  std::vector<std::u16string> names = PlayerNameChoices(u"Zoe", &selected);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Zoe"});
  EXPECT_EQ(selected, 0);
}

TEST_F(NewGameListsTest, ComputerNamesAreLeftOutAndEachNameComesOnce) {
  PutStatsFile(u"ZQSS03.DAT", {u"Anna", u"Bob [AI]", u"Anna"});
  PutStatsFile(u"ZQSS05.DAT", {u"Carl", u"anna", u"Mary [AI]"});
  PutStatsFile(u"OTHER.DAT", {u"Otto"});  // not a statistics file of the game
  // "anna" in the second file counts as the "Anna" already found, so names are compared without
  // regard to case.
  EXPECT_EQ(CollectStatisticsNames(), (std::vector<std::u16string>{u"Anna", u"Carl"}));

  int selected = -1;
  std::vector<std::u16string> names = PlayerNameChoices(u"Bea", &selected);
  // Bea is in no file; the current name is added in sorted position, and the selection follows it
  // to index 1.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Anna", u"Bea", u"Carl"}));
  EXPECT_EQ(selected, 1);
  names = PlayerNameChoices(u"Carl", &selected);
  // Carl is already among the collected names, so he is selected there and not added a second
  // time.
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(selected, 1);
}

TEST_F(NewGameListsTest, DamagedStatisticsFilesGiveOnlyTheirWholeNames) {
  // A name filling its field without a terminator is cut, a trailing part
  // record adds nothing, and a folder with the pattern's name is skipped.
  StatsRecord full{};
  // One whole record and 60 bytes of a second one.
  std::vector<uint8_t> bytes(kStatsRecordSize + 60, 0);
  EncodeStatsRecord(full, ByteSpan(bytes.data(), bytes.size()), 0);
  // The name field begins the record as two-byte characters, low byte first; filling all of it
  // leaves no room for a terminator.
  for (size_t i = 0; i < kStatsNameCap; ++i) {
    bytes[2 * i] = 'X';
    bytes[2 * i + 1] = 0;
  }
  // Would show up as a second name if the part record were read.
  bytes[kStatsRecordSize] = 'Y';
  CreateDeviceFolder(App(u"Stats"));
  ASSERT_TRUE(WriteWholeDeviceFile(App(u"Stats\\ZQSS01.DAT"), bytes.data(), bytes.size()));
  CreateDeviceFolder(App(u"Stats\\ZQSS02.DAT"));
  std::vector<std::u16string> names = CollectStatisticsNames();
  ASSERT_EQ(names.size(), 1u);
  // One character is given up for the terminator.
  EXPECT_EQ(names[0], std::u16string(kStatsNameCap - 1, u'X'));
}

// --- presets -----------------------------------------------------------------------------

TEST_F(NewGameListsTest, AMissingPresetFileIsWrittenWithTheBuiltIns) {
  PresetChoiceList list = ReadPresetChoices();
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"Full table", u"Beginner", u"Classic", u"Standard",
                                                      u"Winner", u"Long game", u"Strict", u"Fan count"}));
  // Selected is an index into Items; the current preset 3 is "Standard", the fourth entry.
  EXPECT_EQ(list.Selected, 3);
  EXPECT_EQ(list.NotStored, 0);
  // Reading the choices has also created the file, with one record for each built-in.
  EXPECT_EQ(PresetFileBytes().size(), 8 * kPresetRecordSize);
}

TEST_F(NewGameListsTest, PresetFileRepairs) {
  struct Case {
    const char* Name;
    int Records;
    size_t Tail;
    // The file's length after reading, which tells a rewritten file from one left alone.
    size_t SizeAfter;
    size_t Items;
  };
  const Case cases[] = {
      // A remainder is ignored: the user's preset 8 stays and the file is not touched.
      {"nine records and 100 bytes", 9, 100, 9 * kPresetRecordSize + 100, 9},
      {"three records", 3, 0, 8 * kPresetRecordSize, 8},
      {"part of one record", 0, 200, 8 * kPresetRecordSize, 8},
      {"ten records", 10, 0, 10 * kPresetRecordSize, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Replaces the file of the case before, so the cases don't build on each other.
    PutPresetFile(c.Records, c.Tail);
    PresetChoiceList list = ReadPresetChoices();
    // With fewer than eight records the file is written anew with the built-ins; from eight up it
    // keeps its length, remainder included.
    EXPECT_EQ(PresetFileBytes().size(), c.SizeAfter);
    EXPECT_EQ(list.Items.size(), c.Items);
    EXPECT_EQ(std::u16string(TextView(list.Items[0].Name)), u"Full table");
    if (c.Items > 8) {
      // A user preset must survive the reading; a reset to the built-ins would have removed it.
      EXPECT_EQ(std::u16string(TextView(list.Items[8].Name)), u"Mine 8");
    }
  }
}

TEST_F(NewGameListsTest, RulesBeyondThePresetsGetTheCustomEntry) {
  PutPresetFile(9);
  // The nine records are numbered 0 to 8, so 12 matches none of them.
  Settings.RulePreset = 12;
  PresetChoiceList list = ReadPresetChoices();
  ASSERT_EQ(list.Items.size(), 10u);
  EXPECT_EQ(list.NotStored, 1);
  EXPECT_EQ(std::u16string(TextView(list.Items[9].Name)), u"Custom rules");
  // The custom entry keeps the real preset number 12, although it stands at index 9.
  EXPECT_EQ(list.Items[9].Preset, 12);
  EXPECT_EQ(list.Selected, 9);
}

TEST_F(NewGameListsTest, AnUnreadablePresetFileLeavesOnlyTheCurrentRules) {
  ASSERT_TRUE(CreateDeviceFolder(App(u"ZANQUI.CFG")));  // cannot be read, cannot be deleted
  PresetChoiceList list = ReadPresetChoices();
  ASSERT_EQ(list.Items.size(), 1u);
  EXPECT_EQ(std::u16string(TextView(list.Items[0].Name)), u"Custom rules");
  // Without a readable file even a built-in number is offered as the custom entry, so the player
  // can still start with the current rules.
  EXPECT_EQ(list.Items[0].Preset, Settings.RulePreset);
  EXPECT_EQ(list.Selected, 0);
}

// --- applying ------------------------------------------------------------------------------

TEST_F(NewGameListsTest, TheCurrentPresetRewritesNothing) {
  PutPresetFile(8);
  int tiles = -1;
  // Choosing the preset already in use counts as success but stores nothing, as the missing
  // registry key shows below.
  EXPECT_EQ(ApplyPresetChoice(Settings.RulePreset, &tiles), 1);
  EXPECT_EQ(tiles, 0);
  RegistryKey key = RegistryNoKey;
  EXPECT_NE(RegistryOpenKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), &key), RegistryOk);
}

TEST_F(NewGameListsTest, AnotherPresetBecomesTheRulesAndIsStored) {
  PutPresetFile(8);
  int tiles = -1;
  ASSERT_EQ(ApplyPresetChoice(7, &tiles), 1);
  EXPECT_EQ(Settings.RulePreset, 7);
  EXPECT_EQ(Settings.Rules.PayToWinnerOnly, 2);
  EXPECT_EQ(Settings.Rules.UseExtendedTiles, 1);
  // The high-score file changes along with the rules.
  EXPECT_EQ(std::u16string(TextView(Settings.HiScoreFile)), u"ZQHS07");
  // The flag is 1 here, where the extended-tiles rule ends up on, and 0 when the current preset is
  // chosen again.
  EXPECT_EQ(tiles, 1);
  RegistryKey key = RegistryNoKey;
  ASSERT_EQ(RegistryOpenKey(RegistryCurrentUser, TextView(kPreferencesKeyPath), &key), RegistryOk);
  uint32_t stored = 0;
  EXPECT_EQ(RegistryReadDword(key, u"RulePreset", &stored), RegistryOk);
  EXPECT_EQ(stored, 7u);
  RegistryCloseKey(key);
}

TEST_F(NewGameListsTest, APresetThatCannotBeReadChangesNothing) {
  PutPresetFile(8);
  // A copy, not a reference, so later changes to Settings can't alter what is compared.
  const RuleSet before = Settings.Rules;
  int tiles = -1;
  // Eight records end at number 7, so there is no record 9 to read; the result 0 reports the
  // failure.
  EXPECT_EQ(ApplyPresetChoice(9, &tiles), 0);
  EXPECT_EQ(Settings.RulePreset, 3);
  EXPECT_EQ(Settings.Rules.PayToWinnerOnly, before.PayToWinnerOnly);
  EXPECT_EQ(std::u16string(TextView(Settings.Rules.LimitHandEnabled)), TextView(before.LimitHandEnabled));
  std::vector<std::string> shown = FakeCallArgs("ShowSystemMessageBox");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("The preset cannot be read."), std::string::npos);
}

}  // namespace
