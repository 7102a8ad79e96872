// The preset file: the built-in records byte for byte, their decoded rules,
// the encoding round trip, odd-sized and truncated files, atomic rewrites,
// fresh base names, and the lookups by high-score name, count and index.
#include <gtest/gtest.h>

#include <set>

#include "platform/device_files.h"
#include "storage/file_helpers.h"
#include "tests/storage/storage_fixture.h"

namespace {

// The built-in presets as the game defines them.
struct ExpectedRecord {
  // Holds the base name that ties a preset to its high-score files; every built-in has a different
  // one.
  const char16_t* HiScoreFile;
  // In order: initial points, limit points, minimum points and the chow limit, each stored as 16
  // bits in the record.
  uint16_t Numbers[4];
  // In order: flags (22 digits), modes (9), accepts (7), doubles (5) and limit hands (20). Several
  // loops below address these by index, so the order must match the record's layout.
  const char16_t* Strings[5];
};
// The position in this table is the preset number, which also selects the name text 620 + i and
// the column of the decoded rules further down.
const ExpectedRecord kExpected[8] = {
    {u"ZQHS00", {8000, 2000, 20, 4}, {u"1101000011110100101000", u"010010001", u"1111111", u"11111", u"11111111111111111111"}},
    {u"ZQHS01", {2000, 500, 20, 4}, {u"0111001001100100100000", u"011010001", u"1000001", u"10000", u"00000000000000000000"}},
    {u"ZQHS02", {4000, 1000, 20, 4}, {u"1111000011110111100000", u"010010001", u"1000001", u"00001", u"11011111111111100000"}},
    {u"ZQHS03", {2000, 500, 20, 4}, {u"0111000011100111100000", u"010010001", u"1000001", u"11100", u"11011111110000000000"}},
    {u"ZQHS04", {2000, 500, 20, 4}, {u"0111100110000011100000", u"010001001", u"1111111", u"11100", u"11111111110000000000"}},
    {u"ZQHS05", {8000, 1500, 20, 4}, {u"0111101110000011100000", u"010101001", u"1111111", u"11100", u"11111111110000000000"}},
    {u"ZQHS06", {2000, 500, 20, 4}, {u"0100000011100111011000", u"100010000", u"1000001", u"11100", u"11111111111111101111"}},
    {u"ZQHS07", {0, 64, 0, 4}, {u"1111000010000110000011", u"010000100", u"0000000", u"11100", u"10010101000000011110"}},
};

// Writes UTF-16 with the low byte first and adds no terminator: the caller passes a zero-filled
// buffer, so the rest of the field is already right. The size check counts the terminator, so six
// characters such as "ZQHS03" need 14 of the 18 bytes. An ASSERT needs a void function, and when
// it fails it leaves only this helper, not the calling test.
void PutWide(std::vector<uint8_t>& b, size_t at, size_t bytes, std::u16string_view text) {
  for (size_t k = 0; k < text.size(); ++k) {
    b[at + 2 * k] = static_cast<uint8_t>(text[k] & 0xFF);
    b[at + 2 * k + 1] = static_cast<uint8_t>(text[k] >> 8);
  }
  ASSERT_LE((text.size() + 1) * 2, bytes);
}

class Presets : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // Loading comes before the reset, so that calls recorded while the settings load do not show
    // up in the call lists that the tests compare.
    ASSERT_EQ(LoadSettings(1), SettingsLoaded);  // the language module and the folders
    ResetStorageFakes();
  }
  std::u16string CfgPath() { return std::u16string(TextView(AppPath)) + u"\\ZANQUI.CFG"; }
  std::vector<uint8_t> FileBytes() {
    std::vector<uint8_t> b;
    ReadWholeDeviceFile(CfgPath(), &b);
    return b;
  }
  void WriteFileBytes(const std::vector<uint8_t>& b) { ASSERT_TRUE(WriteWholeDeviceFile(CfgPath(), b.data(), b.size())); }
  // A user record with the given name and base name, appended to the file.
  void AppendUserRecord(const char16_t* name, const char16_t* hiScore) {
    std::vector<uint8_t> b = FileBytes();
    // Built-in 3 lends its numbers and rule strings, so a user record differs from it only in the
    // two names. Only the file grows here: PresetTable and PresetCount stay as they are until
    // LoadPresetTable runs again.
    PresetRecord r = BuiltInPreset(3);
    TextCopy(r.Name, name);
    TextCopy(r.HiScoreFile, hiScore);
    // Grow first and take the pointer afterwards, because resize may move the buffer.
    b.resize(b.size() + kPresetRecordSize);
    EncodePresetRecord(r, b.data() + b.size() - kPresetRecordSize);
    WriteFileBytes(b);
  }
};

TEST_F(Presets, AFreshRootGetsTheEightBuiltInsByteForByte) {
  ASSERT_EQ(LoadPresetTable(), 1);
  std::vector<uint8_t> file = FileBytes();
  // Eight records of 254 bytes, with no header before them and nothing after them.
  ASSERT_EQ(file.size(), 2032u);
  EXPECT_EQ(PresetCount, 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Starting from zeros makes the comparison cover terminators and unused field space too. The
    // fields add up as 72 + 18 + 8 + 46 + 20 + 16 + 12 + 42 = 234, and the last 20 bytes stay
    // zero.
    std::vector<uint8_t> want(254, 0);
    std::u16string name = UiText(620 + i);
    ASSERT_FALSE(name.empty());
    PutWide(want, 0, 72, name);
    PutWide(want, 72, 18, kExpected[i].HiScoreFile);
    // The four numbers take offsets 90 to 97, low byte first: 2000 is 0x07D0 and is stored as D0
    // 07.
    for (int n = 0; n < 4; ++n) {
      want[90 + 2 * n] = static_cast<uint8_t>(kExpected[i].Numbers[n] & 0xFF);
      want[91 + 2 * n] = static_cast<uint8_t>(kExpected[i].Numbers[n] >> 8);
    }
    // Each size is twice the digit count plus one for the terminator: 22 digits need 46 bytes, 9
    // need 20, 7 need 16, 5 need 12 and 20 need 42. Each offset is the previous offset plus its
    // size, for example 98 + 46 = 144.
    const size_t at[5] = {98, 144, 164, 180, 192}, size[5] = {46, 20, 16, 12, 42};
    for (int s = 0; s < 5; ++s) PutWide(want, at[s], size[s], kExpected[i].Strings[s]);
    std::vector<uint8_t> got(file.begin() + i * 254, file.begin() + (i + 1) * 254);
    EXPECT_EQ(got, want);
  }
  // Record 3 spelled out: the base name at offset 72 in UTF-16 and the numbers.
  const uint8_t* r3 = file.data() + 3 * 254;
  EXPECT_EQ(std::vector<uint8_t>(r3 + 72, r3 + 86),
            (std::vector<uint8_t>{'Z', 0, 'Q', 0, 'H', 0, 'S', 0, '0', 0, '3', 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(r3 + 90, r3 + 98), (std::vector<uint8_t>{0xD0, 0x07, 0xF4, 0x01, 20, 0, 4, 0}));
  // The limit-hand string ends at 192 + 42 = 234, so these are the unused bytes that close the
  // record.
  EXPECT_EQ(std::vector<uint8_t>(r3 + 234, r3 + 254), std::vector<uint8_t>(20, 0));
}

TEST_F(Presets, EachBuiltInDecodesToItsRules) {
  // Rows: the rules in this order; -1 = left as it was.
  const char16_t* names[] = {u"UseExtendedTiles", u"AllowChows", u"AllowChowAll", u"AllowChowOnMahjongOnly",
                             u"AllowPairOnMahjong", u"SacredDiscarded", u"ReadyHand", u"PassDealOnDraw",
                             u"AllowLimitHands", u"PayToWinnerOnly", u"CountPairForLosers",
                             u"Count3DragonsForLosers", u"CountExtraDoubleForLosers", u"PayAfterDraw",
                             u"DiscarderPaysAll", u"AllowEasyValueless", u"AllowMJPenalty", u"AllowClaimPenalty",
                             u"RoundToTen", u"MissedDiscarded", u"DealerBonus", u"Allow5Penalty", u"Allow9Penalty",
                             u"InitialPoints", u"LimitPoints", u"MinPoints", u"MaxChows"};
  // One row per name above and one column per preset. The two rows with -1 show conditional rules:
  // PayAfterDraw is set just for presets 4 and 5, where PayToWinnerOnly is 1, and DiscarderPaysAll
  // just for preset 7, where it is 2.
  const int32_t decoded[27][8] = {
      {1, 0, 1, 0, 0, 0, 0, 1},           {1, 1, 1, 1, 1, 1, 1, 1},
      {1, 1, 1, 1, 1, 1, 0, 1},           {0, 1, 1, 1, 1, 1, 0, 1},
      {1, 1, 1, 1, 1, 1, 0, 1},           {0, 0, 0, 0, 1, 1, 0, 0},
      {0, 1, 0, 0, 0, 2, 0, 0},           {0, 0, 0, 0, 1, 1, 0, 0},
      {1, 0, 1, 1, 1, 1, 1, 1},           {0, 0, 0, 0, 1, 1, 0, 2},
      {1, 1, 1, 1, 0, 0, 1, 0},           {1, 1, 1, 1, 0, 0, 1, 0},
      {1, 0, 1, 0, 0, 0, 0, 0},           {-1, -1, -1, -1, 0, 0, -1, -1},
      {-1, -1, -1, -1, -1, -1, -1, 0},    {1, 1, 1, 1, 0, 0, 1, 1},
      {0, 0, 1, 1, 1, 1, 1, 1},           {0, 0, 1, 1, 1, 1, 1, 0},
      {1, 1, 1, 1, 1, 1, 0, 0},           {0, 0, 0, 0, 0, 0, 1, 0},
      {1, 0, 0, 0, 0, 0, 1, 0},           {0, 0, 0, 0, 0, 0, 0, 1},
      {0, 0, 0, 0, 0, 0, 0, 1},           {8000, 2000, 4000, 2000, 2000, 8000, 2000, 0},
      {2000, 500, 1000, 500, 500, 1500, 500, 64}, {20, 20, 20, 20, 20, 20, 20, 0},
      {4, 4, 4, 4, 4, 4, 4, 4},
  };
  ASSERT_EQ(LoadPresetTable(), 1);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Going back to the defaults for each preset keeps a value applied by the previous one from
    // passing as this one's result.
    SetDefaultRules(Settings.Rules);
    Settings.Rules.PayAfterDraw = 7;  // marks what the preset leaves alone
    Settings.Rules.DiscarderPaysAll = 7;
    ApplyPreset(i);
    for (int row = 0; row < 27; ++row) {
      // The lookup by name goes through the settings table, and Field gives the address of that
      // value inside the record it is handed, so one loop can check rules of different meaning.
      const SettingValue* v = FindSettingValue(names[row]);
      ASSERT_NE(v, nullptr);
      int32_t want = decoded[row][i] < 0 ? 7 : decoded[row][i];
      EXPECT_EQ(*static_cast<int32_t*>(v->Field(Settings)), want) << Utf16ToUtf8(names[row]);
    }
    // The limit-hand digits are kept as text rather than decoded into numbers, and applying a
    // preset also switches the current high-score base name.
    EXPECT_EQ(TextView(Settings.Rules.LimitHandEnabled), kExpected[i].Strings[4]);
    EXPECT_EQ(TextView(Settings.HiScoreFile), kExpected[i].HiScoreFile);
    // The accepts and doubles are the strings' digits.
    const RuleSet& r = Settings.Rules;
    // The order must follow the digits: the first seven come from the accepts string and the last
    // five from the doubles string. For preset 4 the joined text is 111111111100, so just the last
    // two doubles are 0.
    int32_t got[12] = {r.AcceptConcealed, r.AcceptSimples, r.AcceptTerminalHonor, r.Accept4Triplets3Concealed,
                       r.Accept3ConcealedTriplets, r.Accept1Thru9, r.AcceptNoSimples, r.WaysOutDouble,
                       r.ValuelessDouble, r.NoChowsDouble, r.OneSuit4Double, r.AllFlowers3Double};
    std::u16string digits = std::u16string(kExpected[i].Strings[2]) + kExpected[i].Strings[3];
    for (int k = 0; k < 12; ++k) EXPECT_EQ(got[k], digits[k] - u'0') << k;
  }
}

TEST_F(Presets, RulesEncodeToTheirStringsAndBack) {
  SetDefaultRules(Settings.Rules);
  // Reads Settings.Rules and leaves its result in the shared EncodedRuleStrings, so each call
  // replaces the strings of the one before.
  EncodeRuleStrings();
  EXPECT_EQ(TextView(EncodedRuleStrings.Flags), u"0111000011100111100000");
  EXPECT_EQ(TextView(EncodedRuleStrings.Modes), u"010010001");
  EXPECT_EQ(TextView(EncodedRuleStrings.Accepts), u"1000001");
  // The defaults match built-in 3 in the other four strings and differ here in the last digit,
  // AllFlowers3Double, which is 0 in that preset.
  EXPECT_EQ(TextView(EncodedRuleStrings.Doubles), u"11101");
  EXPECT_EQ(TextView(EncodedRuleStrings.LimitHands), u"11011111110000000000");

  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each one changes a
    // fresh set of default rules.
    void (*change)(RuleSet&);
  } cases[] = {
      {"defaults", [](RuleSet&) {}},
      {"sacred 2, ready 2, round 2", [](RuleSet& r) { r.SacredDiscarded = 2; r.ReadyHand = 2; r.RoundToTen = 2; }},
      {"sacred 1, ready 1, no rounding", [](RuleSet& r) { r.SacredDiscarded = 1; r.ReadyHand = 1; r.RoundToTen = 0; }},
      {"pay to winner with pay after draw", [](RuleSet& r) {
         // The built-in presets have both loser counts at 0 wherever PayToWinnerOnly is not 0, and
         // this case keeps to that combination.
         r.PayToWinnerOnly = 1; r.PayAfterDraw = 1;
         r.CountPairForLosers = 0; r.Count3DragonsForLosers = 0; r.MaxChows = 2;
       }},
      {"fan counting with its minimum", [](RuleSet& r) {
         // A minimum of 30 survives the round trip because PayToWinnerOnly is 2; the end of this
         // test shows that the minimum is otherwise replaced by 20.
         r.PayToWinnerOnly = 2; r.DiscarderPaysAll = 1; r.MinPoints = 30;
         r.CountPairForLosers = 0; r.Count3DragonsForLosers = 0;
       }},
      {"no chow on any discard", [](RuleSet& r) { r.AllowChowAll = 0; r.AllowChowOnMahjongOnly = 0; }},
      {"every switch", [](RuleSet& r) {
         r.UseExtendedTiles = 1; r.MissedDiscarded = 1; r.DealerBonus = 1; r.PassDealOnDraw = 1;
         r.CountExtraDoubleForLosers = 1; r.Allow5Penalty = 1; r.Allow9Penalty = 1; r.Accept1Thru9 = 1;
         // 65535 is the largest value a 16-bit field holds, so it would come back negative if the
         // number were read as signed.
         r.OneSuit4Double = 1; r.InitialPoints = 65535; TextCopy(r.LimitHandEnabled, u"10101010101010101010");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RuleSet want;
    SetDefaultRules(want);
    c.change(want);
    Settings.Rules = want;
    EncodeRuleStrings();
    // A one-record table in memory is all ApplyPreset(0) needs, so the cases run without writing a
    // preset file.
    PresetTable.assign(1, PresetRecord());
    PresetRecord& p = PresetTable[0];
    // The four numbers are not part of the encoded strings and have to be carried over separately,
    // cut to the 16 bits of the record.
    p.InitialPoints = static_cast<uint16_t>(want.InitialPoints);
    p.LimitPoints = static_cast<uint16_t>(want.LimitPoints);
    p.MinPoints = static_cast<uint16_t>(want.MinPoints);
    p.MaxChows = static_cast<uint16_t>(want.MaxChows);
    TextCopy(p.Flags, TextView(EncodedRuleStrings.Flags));
    TextCopy(p.Modes, TextView(EncodedRuleStrings.Modes));
    TextCopy(p.Accepts, TextView(EncodedRuleStrings.Accepts));
    TextCopy(p.Doubles, TextView(EncodedRuleStrings.Doubles));
    TextCopy(p.LimitHands, TextView(EncodedRuleStrings.LimitHands));
    // Wipes the wanted rules from the settings, so that a match below must come from the preset.
    // The two conditional rules are then put back by hand, since a preset may leave them
    // untouched.
    SetDefaultRules(Settings.Rules);
    Settings.Rules.PayAfterDraw = want.PayAfterDraw;
    Settings.Rules.DiscarderPaysAll = want.DiscarderPaysAll;
    ApplyPreset(0);
    // Walking the settings table instead of a fixed list means a numeric game setting added later
    // is compared as well, unless it is named in the exceptions below. Those are settings that a
    // preset does not carry.
    for (const SettingValue& v : SettingValues) {
      if (v.Kind != SettingKind::Number || v.Group != SettingGroup::Game) continue;
      const char16_t* n = v.Name;
      if (TextStartsWith(n, u"Player") || TextEqual(n, u"ShowDiscarded") || TextEqual(n, u"AutoLoadLast") ||
          TextEqual(n, u"RulePreset")) {
        continue;
      }
      // Field needs a complete settings record, so the wanted rules are placed in a copy. A
      // setting outside Rules is thereby compared with itself.
      SettingsRecord wantRecord = Settings;
      wantRecord.Rules = want;
      EXPECT_EQ(*static_cast<int32_t*>(v.Field(Settings)), *static_cast<int32_t*>(v.Field(wantRecord)))
          << Utf16ToUtf8(n);
    }
    // The loop above looks at numeric settings only, so this text needs its own check.
    EXPECT_EQ(TextView(Settings.Rules.LimitHandEnabled), TextView(want.LimitHandEnabled));
  }
  // Sacred discards 2 is stored as "11".
  SetDefaultRules(Settings.Rules);
  // A digit holds only 0 or 1, so a rule with three states takes two of them, here positions 4 and
  // 5 of the flags.
  Settings.Rules.SacredDiscarded = 2;
  EncodeRuleStrings();
  EXPECT_EQ(TextView(EncodedRuleStrings.Flags).substr(4, 2), u"11");
  // Without fan counting the decoded minimum is always 20.
  PresetTable.assign(1, BuiltInPreset(3));
  // Built-in 3 has PayToWinnerOnly 0, so the stored 50 is ignored.
  PresetTable[0].MinPoints = 50;
  ApplyPreset(0);
  EXPECT_EQ(Settings.Rules.MinPoints, 20);
}

TEST_F(Presets, OddSizedAndTruncatedFilesKeepTheirWholeRecords) {
  ASSERT_EQ(LoadPresetTable(), 1);
  AppendUserRecord(u"Mine", u"ZQ1A");
  AppendUserRecord(u"Yours", u"ZQ2B");
  std::vector<uint8_t> ten = FileBytes();
  ASSERT_EQ(ten.size(), 2540u);
  struct Case {
    // The record count is the size divided by 254, rounded down: 2600 gives 10 with 60 bytes over,
    // 2539 is one byte short of ten and gives 9, and 100 gives none.
    size_t size;
    int records;
  } cases[] = {{2540, 10}, {2600, 10}, {2539, 9}, {2032 + 100, 8}, {100, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<uint8_t> b = ten;
    // Either cuts the ten-record image or extends it with bytes that are not zero, so that a tail
    // taken for a record would be noticed.
    b.resize(c.size, 0xAB);
    WriteFileBytes(b);
    EXPECT_EQ(CountPresets(), c.records);
    // An existing file loads successfully even when it holds no whole record; the built-ins are
    // written when the file is absent, not when it is empty.
    ASSERT_EQ(LoadPresetTable(), 1);
    EXPECT_EQ(PresetCount, c.records);
    // Index 8 is the first user record and exists only from nine records up.
    if (c.records >= 9) {
      EXPECT_EQ(TextView(PresetTable[8].Name), u"Mine");
    }
  }
  // A rewrite of a 2600-byte file keeps all ten presets and drops the rest.
  std::vector<uint8_t> b = ten;
  b.resize(2600, 0xAB);
  WriteFileBytes(b);
  ASSERT_EQ(LoadPresetTable(), 1);
  // Removes "Mine", so "Yours" moves from index 9 to 8 and the file shrinks from 2600 to 2286
  // bytes, without the 60 stray ones.
  ASSERT_EQ(DeletePreset(8), 1);
  std::vector<uint8_t> after = FileBytes();
  ASSERT_EQ(after.size(), 9u * 254);
  PresetRecord r;
  DecodePresetRecord(after.data() + 8 * 254, &r);
  EXPECT_EQ(TextView(r.Name), u"Yours");
  // Deleting the last record rewrites the file one record shorter.
  ASSERT_EQ(DeletePreset(8), 1);
  EXPECT_EQ(FileBytes().size(), 8u * 254);
  // Eight records are left, so the same index that worked a moment ago is now out of range.
  EXPECT_EQ(DeletePreset(8), 0);  // no such record
  EXPECT_EQ(DeletePreset(-1), 0);
}

TEST_F(Presets, AnInterruptedRewriteLeavesTheOldFile) {
  ASSERT_EQ(LoadPresetTable(), 1);
  AppendUserRecord(u"Mine", u"ZQ1A");
  ASSERT_EQ(LoadPresetTable(), 1);
  std::vector<uint8_t> before = FileBytes();
  // With 1 the very next write fails; a larger number lets earlier writes succeed first, as a
  // later test does with 2.
  SetDeviceWriteFault(1);
  EXPECT_EQ(DeletePreset(8), 0);
  EXPECT_EQ(FileBytes(), before);
  SetDeviceWriteFault(1);
  // Changing the record in memory first makes sure that a write which did get through would alter
  // the file.
  PresetTable[8].Name[0] = u'X';
  EXPECT_EQ(WritePresetRecord(8), 0);
  EXPECT_EQ(FileBytes(), before);
  // A missing file is not written in place either.
  SetDeviceWriteFault(0);
  // The fault is switched off before this, so the failure that follows can come only from the
  // missing file. WritePresetRecord replaces a record in an existing file and does not create one.
  ASSERT_TRUE(DeleteDeviceFile(CfgPath()));
  EXPECT_EQ(WritePresetRecord(0), 0);
  EXPECT_FALSE(FileExists(CfgPath()));
}

TEST_F(Presets, BuiltInNamesFollowTheLanguage) {
  ASSERT_EQ(LoadPresetTable(), 1);
  std::vector<uint8_t> b = FileBytes();
  PresetRecord r;
  DecodePresetRecord(b.data(), &r);
  // Puts a foreign name into built-in record 0 on disk. Loading must replace it with the text of
  // the current language, while the name of a user record is taken from the file as it stands.
  TextCopy(r.Name, u"Kaikki");
  EncodePresetRecord(r, b.data());
  WriteFileBytes(b);
  AppendUserRecord(u"Oma", u"ZQ1A");
  ASSERT_EQ(LoadPresetTable(), 1);
  EXPECT_EQ(TextView(PresetTable[0].Name), UiText(620));
  EXPECT_EQ(TextView(PresetTable[8].Name), u"Oma");
}

TEST_F(Presets, FreshBaseNamesAreUnusedEverywhere) {
  ASSERT_EQ(LoadPresetTable(), 1);
  std::set<std::u16string> seen;
  // Each round registers its name in the table, so the next call has to avoid all the names handed
  // out before it.
  for (int i = 0; i < 40; ++i) {
    char16_t name[kPresetScoreFileCap];
    ASSERT_TRUE(MakeFreshScoreFileName(name, kPresetScoreFileCap));
    std::u16string_view n = TextView(name);
    ASSERT_GE(n.size(), 3u);
    ASSERT_LE(n.size(), 6u);
    EXPECT_TRUE(TextStartsWith(n, u"ZQ"));
    for (char16_t c : n.substr(2)) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    // The two derived names replace the third character with G or S. ZQ1A2 and ZQ3A2 differ as
    // base names but both give ZQGA2, so a fresh name has to be unused in all three forms.
    for (int kind = 0; kind < 3; ++kind) {
      std::u16string derived(n);
      if (kind) derived[2] = kind == 1 ? u'G' : u'S';
      // insert reports false for a name already in the set, so 40 rounds must yield 120 different
      // names.
      EXPECT_TRUE(seen.insert(derived).second) << Utf16ToUtf8(derived);
    }
    // Take it into use: as a preset and as the three files.
    PresetRecord r;
    TextCopy(r.HiScoreFile, n);
    PresetTable.push_back(r);
  }
  // "HISCORES" reached the "Hiscores" folder, and no temporary file is left.
  EXPECT_FALSE(HostExists(AppHost("HISCORES")));
  for (auto& e : std::filesystem::directory_iterator(Root + "/" + AppHost("Hiscores"))) {
    ADD_FAILURE() << "left behind: " << e.path();
  }
}

TEST_F(Presets, SavingTheRulesAsANewPreset) {
  ASSERT_EQ(LoadPresetTable(), 1);
  Settings.Rules.UseExtendedTiles = 1;
  // SaveRulesAsNewPreset takes the preset's name from this shared text and the rules from
  // Settings. The 55 passed to it comes back as the first argument of the combo box and message
  // box calls.
  TextCopy(PresetNameInput, u"My table");
  ASSERT_EQ(SaveRulesAsNewPreset(55), 1);
  EXPECT_EQ(PresetCount, 9);
  EXPECT_EQ(SelectedPreset, 8);
  EXPECT_EQ(FakeCallArgs("InsertPresetComboItem"), (std::vector<std::string>{"55, 8, \"My table\""}));
  EXPECT_EQ(FakeCallArgs("SelectPresetComboItem"), (std::vector<std::string>{"55, 8"}));
  std::vector<uint8_t> b = FileBytes();
  ASSERT_EQ(b.size(), 9u * 254);
  PresetRecord r;
  DecodePresetRecord(b.data() + 8 * 254, &r);
  EXPECT_EQ(TextView(r.Name), u"My table");
  // These are the default flags with the first digit turned to 1 by UseExtendedTiles.
  EXPECT_EQ(TextView(r.Flags), u"1111000011100111100000");
  EXPECT_EQ(TextView(r.HiScoreFile), TextView(Settings.HiScoreFile));
  EXPECT_TRUE(IsPlainScoreFileName(r.HiScoreFile));
  EXPECT_EQ(IsPresetModified(), 0);
  Settings.Rules.LimitPoints = 1000;
  EXPECT_EQ(IsPresetModified(), 1);
  // The limit goes back to its saved value, so that the next difference can come only from
  // DealerBonus. One is stored as a number and the other as a digit, and both kinds must count as
  // a change.
  Settings.Rules.LimitPoints = 500;
  Settings.Rules.DealerBonus = 1;
  EXPECT_EQ(IsPresetModified(), 1);
  // DealerBonus still differs from the saved preset, yet rules marked as custom are never reported
  // as a modified preset.
  RulesAreCustom = 1;
  EXPECT_EQ(IsPresetModified(), 0);

  // A failed write: the message, the count and the score name as before.
  RulesAreCustom = 0;
  // Needs a copy of its own, because a view into Settings would follow any change made by the
  // failing call.
  char16_t before[kHiScoreFileCap];
  TextCopy(before, TextView(Settings.HiScoreFile));
  ResetStorageFakes();
  SetDeviceWriteFault(1);
  EXPECT_EQ(SaveRulesAsNewPreset(55), 0);
  EXPECT_EQ(PresetCount, 9);
  EXPECT_EQ(TextView(Settings.HiScoreFile), TextView(before));
  EXPECT_EQ(FakeCallArgs("ShowSystemMessageBox"),
            (std::vector<std::string>{"55, \"" + Utf16ToUtf8(UiText(1017)) + "\", \"" + Utf16ToUtf8(UiText(615)) + "\", 16"}));
  EXPECT_EQ(CountFakeCalls("SelectPresetComboItem"), 0);
}

TEST_F(Presets, UpdatingAPresetMovesItsHandHighScores) {
  ASSERT_EQ(LoadPresetTable(), 1);
  AppendUserRecord(u"Mine", u"ZQ1A");
  // Appending changes only the file, so the table has to be loaded again before record 8 can be
  // selected and updated.
  ASSERT_EQ(LoadPresetTable(), 1);
  SelectedPreset = 8;
  TextCopy(Settings.HiScoreFile, u"ZQ1A");
  PutHostFile(AppHost("Hiscores/ZQ1A.dat"), "scores");
  Settings.Rules.InitialPoints = 3000;
  UpdateCurrentPreset(55);
  // Owns its characters, so it stays usable as the expected name after the second update has
  // worked on Settings.
  std::u16string fresh(TextView(Settings.HiScoreFile));
  ASSERT_NE(fresh, u"ZQ1A");
  EXPECT_EQ(TextView(PresetTable[8].HiScoreFile), fresh);
  // The high scores follow the preset to its new base name: the file is gone under the old name
  // and has the same content under the new one.
  EXPECT_FALSE(HostExists(AppHost("Hiscores/ZQ1A.dat")));
  EXPECT_EQ(HostFileText(AppHost("Hiscores/" + Utf16ToUtf8(fresh) + ".dat")), "scores");
  PresetRecord r;
  DecodePresetRecord(FileBytes().data() + 8 * 254, &r);
  EXPECT_EQ(r.InitialPoints, 3000);
  EXPECT_EQ(TextView(r.HiScoreFile), fresh);
  EXPECT_EQ(FakeCallArgs("ShowSystemMessageBox"),
            (std::vector<std::string>{"55, \"" + Utf16ToUtf8(UiText(326)) + "\", \"" + Utf16ToUtf8(UiText(615)) + "\", 16"}));

  // A failed write puts the name back and leaves the table where it was.
  ResetStorageFakes();
  SetDeviceWriteFault(2);  // the copy of the table succeeds, the record write fails
  // By the time the record write fails, the score table already exists under a second name. That
  // copy has to be removed again, which the count of one regular file below confirms.
  UpdateCurrentPreset(55);
  EXPECT_EQ(TextView(Settings.HiScoreFile), fresh);
  EXPECT_EQ(TextView(PresetTable[8].HiScoreFile), fresh);
  EXPECT_EQ(HostFileText(AppHost("Hiscores/" + Utf16ToUtf8(fresh) + ".dat")), "scores");
  int tables = 0;
  for (auto& e : std::filesystem::directory_iterator(Root + "/" + AppHost("Hiscores"))) tables += e.is_regular_file();
  EXPECT_EQ(tables, 1);
  EXPECT_EQ(FakeCallArgs("ShowSystemMessageBox"),
            (std::vector<std::string>{"55, \"" + Utf16ToUtf8(UiText(1017)) + "\", \"" + Utf16ToUtf8(UiText(615)) + "\", 16"}));
  // Built-in presets are never updated.
  SelectedPreset = 3;
  ResetStorageFakes();
  UpdateCurrentPreset(55);
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
}

TEST_F(Presets, LookupsByHighScoreNameCountAndIndex) {
  // No file yet.
  EXPECT_EQ(CountPresets(), 8);
  // Set beforehand so that the failed search can be seen to clear the name.
  TextCopy(Settings.HiScoreFile, u"ZQHS03");
  // Not found is reported as the number of presets, 8 here, which is one past the last valid
  // index.
  EXPECT_EQ(FindPresetByHiScoreFile(3, u"ZQHS03"), 8);
  EXPECT_EQ(TextView(Settings.HiScoreFile), u"");
  EXPECT_EQ(GetScoreFileName(9, 0), std::u16string_view(u""));
  // Any value other than 3 will do: with no file, reading a name beyond the built-ins falls back
  // to preset 3 and stores that choice in the settings.
  Settings.RulePreset = 5;
  EXPECT_EQ(TextView(ReadPresetName(1, 9)), UiText(623));
  EXPECT_EQ(Settings.RulePreset, 3);

  ASSERT_EQ(LoadPresetTable(), 1);
  AppendUserRecord(u"Mine", u"ZQ1A2");
  AppendUserRecord(u"Yours", u"ZQ3B4");
  EXPECT_EQ(CountPresets(), 10);
  struct FindCase {
    int i;
    const char16_t* name;
    int expect;
    const char16_t* hiScore;
  } finds[] = {
      {3, u"ZQHS05", 10, u""},       // built-in 5 is not searched
      {3, u"zqhs03", 3, u"zqhs03"},  // record i first, without regard to case
      {3, u"ZQ3B4", 9, u"ZQ3B4"},    {9, u"ZQ3B4", 9, u"ZQ3B4"},
      {50, u"ZQ1A2", 8, u"ZQ1A2"},   // an index beyond the file is only skipped
      {-4, u"ZQ9", 10, u""},
  };
  // Record i is tried first and the user records after it. A match stores the name as the caller
  // spelled it, and a miss returns the count of 10 and stores an empty name.
  for (const FindCase& f : finds) {
    EXPECT_EQ(FindPresetByHiScoreFile(f.i, f.name), f.expect) << f.i << " " << Utf16ToUtf8(f.name);
    EXPECT_EQ(TextView(Settings.HiScoreFile), f.hiScore);
  }
  struct NameCase {
    int preset, kind;
    const char16_t* expect;
  } names[] = {
      {3, 0, u"ZQHS03"}, {3, 1, u"ZQGS03"}, {0, 2, u"ZQSS00"}, {8, 0, u"ZQ1A2"}, {8, 1, u"ZQGA2"},
      {9, 2, u"ZQSB4"},  {-1, 0, u""},      {3, 3, u""},
  };
  // Kind 0 gives the base name, and kinds 1 and 2 put G or S in place of its third character, so
  // ZQ1A2 becomes ZQGA2. A negative preset or an unknown kind gives an empty name.
  for (const NameCase& n : names) {
    EXPECT_EQ(GetScoreFileName(n.preset, n.kind), std::u16string_view(n.expect)) << n.preset << "/" << n.kind;
  }
  // A record's name that is no plain file name gives no name at all.
  AppendUserRecord(u"Odd", u"..\\ZQ");
  // Two characters leave no third one to replace, so no name can be derived from this record.
  AppendUserRecord(u"Short", u"Z1");
  EXPECT_EQ(GetScoreFileName(10, 0), std::u16string_view(u""));
  EXPECT_EQ(GetScoreFileName(11, 2), std::u16string_view(u""));
  EXPECT_EQ(GetScoreFileName(9, 1), std::u16string_view(u"ZQGB4"));
  // Beyond the file: the current name in the kind asked for, or nothing.
  TextCopy(Settings.HiScoreFile, u"ZQ77");
  // The file now has records 0 to 11, so index 12 lies past its end and the name comes from the
  // settings. The plain-name check below applies to that source as well.
  EXPECT_EQ(GetScoreFileName(12, 1), std::u16string_view(u"ZQG7"));
  TextCopy(Settings.HiScoreFile, u"..\\x");
  EXPECT_EQ(GetScoreFileName(12, 0), std::u16string_view(u""));
  EXPECT_EQ(TextView(ReadPresetName(1, 2)), UiText(622));
  EXPECT_EQ(TextView(ReadPresetName(1, 9)), u"Yours");
  // With a file present, an index past its end gives text 325 instead of the fallback to preset 3
  // used when there is no file.
  EXPECT_EQ(TextView(ReadPresetName(1, 12)), UiText(325));
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
}

}  // namespace

namespace {

TEST_F(Presets, AnUnreadablePresetFileIsReported) {
  // A folder of that name exists but cannot be read as a file.
  ASSERT_TRUE(CreateDeviceFolder(CfgPath()));
  // The part of the message box arguments that stays the same; the first argument is 100 or, for
  // ReadPresetName, the value passed in by the caller.
  std::string box = "\"" + Utf16ToUtf8(UiText(1024)) + "\", \"Zanquil\", 16";
  EXPECT_EQ(LoadPresetTable(), 0);
  EXPECT_EQ(CountPresets(), 8);
  EXPECT_EQ(FindPresetByHiScoreFile(8, u"ZQ1A"), 8);
  EXPECT_EQ(GetScoreFileName(9, 0), std::u16string_view(u""));
  EXPECT_EQ(GetScoreFileName(2, 1), std::u16string_view(u"ZQGS02"));  // built-ins need no file
  EXPECT_EQ(TextView(ReadPresetName(5, 9)), u"");
  EXPECT_EQ(TextView(ReadPresetName(5, 2)), UiText(622));
  EXPECT_EQ(FakeCallArgs("ShowSystemMessageBox"),
            (std::vector<std::string>{"100, " + box, "100, " + box, "100, " + box, "5, " + box}));
}

TEST_F(Presets, APartRecordAtTheEndIsAShortRead) {
  ASSERT_EQ(LoadPresetTable(), 1);
  std::vector<uint8_t> b = FileBytes();
  // Makes 2132 bytes: eight whole records and the first 100 bytes of a ninth.
  b.resize(b.size() + 100, 0x41);
  WriteFileBytes(b);
  std::string box = "\"" + Utf16ToUtf8(UiText(1024)) + "\", \"Zanquil\", 16";
  // With a usable name in the settings, the empty result for index 8 proves that a part record is
  // treated as an error and not as the end of the file.
  TextCopy(Settings.HiScoreFile, u"ZQ77");
  EXPECT_EQ(GetScoreFileName(8, 0), std::u16string_view(u""));
  EXPECT_EQ(TextView(ReadPresetName(5, 8)), u"");
  EXPECT_EQ(FakeCallArgs("ShowSystemMessageBox"), (std::vector<std::string>{"100, " + box, "5, " + box}));
  // Past the part record the name comes from the settings again.
  EXPECT_EQ(GetScoreFileName(9, 2), std::u16string_view(u"ZQS7"));
}

}  // namespace
