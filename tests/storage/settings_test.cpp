// Settings in the registry: first run, the round trip, the damaged
// configuration reset, the owner-name rule, language fallback and the names
// that follow the language.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "engine/seam_shell.h"
#include "platform/device_files.h"
#include "platform/resource_module.h"
#include "storage/file_helpers.h"
#include "tests/storage/storage_fixture.h"

namespace {

// The 79 values of "Preferences", as the configuration defines them.
constexpr const char16_t* kPreferenceValueNames[] = {
    u"LastLang", u"DelayTime", u"AllowHints", u"AllowUndo", u"AllowRestart", u"NotifyClaim", u"ShowWallOnDeal",
    u"ShowDiscardSource", u"ShowSplashScreen", u"AppButtons", u"ShowDiscarded", u"AutoLoadLast", u"RulePreset",
    u"SaveGamePath", u"FadeFrequency", u"FadeDelay", u"ZoomFrequency", u"ZoomDelay", u"RotateFrequency",
    u"RotateDelay", u"UseExtendedTiles", u"AllowChows", u"AllowChowAll", u"AllowChowOnMahjongOnly",
    u"AllowPairOnMahjong", u"SacredDiscarded", u"MissedDiscarded", u"DealerBonus", u"ReadyHand", u"PassDealOnDraw",
    u"InitialPoints", u"LimitPoints", u"MinPoints", u"MaxChows", u"AllowLimitHands", u"LimitHandEnabled",
    u"PayToWinnerOnly", u"DiscarderPaysAll", u"CountPairForLosers", u"Count3DragonsForLosers",
    u"CountExtraDoubleForLosers", u"PayAfterDraw", u"AllowEasyValueless", u"WaysOutDouble", u"ValuelessDouble",
    u"NoChowsDouble", u"OneSuit4Double", u"AllFlowers3Double", u"AcceptConcealed", u"AcceptSimples",
    u"AcceptTerminalHonor", u"Accept4Triplets3Concealed", u"Accept3ConcealedTriplets", u"Accept1Thru9",
    u"AcceptNoSimples", u"AllowMJPenalty", u"AllowClaimPenalty", u"Allow5Penalty", u"Allow9Penalty", u"RoundToTen",
    u"HiScoreFile", u"Player0Name", u"Player1Name", u"Player2Name", u"Player3Name", u"Player0Skill", u"Player1Skill",
    u"Player2Skill", u"Player3Skill", u"Player0Scatter", u"Player1Scatter", u"Player2Scatter", u"Player3Scatter",
    u"LastShowDeal", u"LastShowTileSet", u"LastShowMess", u"LastSound", u"LastSavedGame", u"LastTheme",
};
// Ties this list to the count that the first-run test expects in the registry. Adding or dropping
// a name on one side alone stops the build or fails that test.
static_assert(std::size(kPreferenceValueNames) == 79);

// The tests move between three places that hold settings: the registry, the Settings record and
// the loaded language module. The usual course is a first run that stores defaults, a simulated
// restart, an edit of single registry values, and then LoadSettings, whose effect is checked in
// memory and in the registry. LoadSettings(1) takes in rules and player names too; LoadSettings(0)
// leaves them alone as long as the stored configuration is sound.
class SettingsStore : public StorageTest {
 protected:
  // A first run, then the registry and memory as a later start finds them.
  void FirstRunThenRestart() {
    ASSERT_EQ(LoadSettings(1), SettingsLoaded);
    // The stored values survive this reset; tests that want an empty registry delete the key trees
    // as well. Memory goes back to defaults and the module is freed, so what a later load shows
    // has been read again.
    RegistryReset();
    SetDefaultSettings();
    FreeLanguageModule();
    // Forgets the calls of the first run, so that tests count only what the second start does.
    ResetStorageFakes();
  }
  void SetUserString(std::u16string_view path, std::u16string_view name, std::u16string_view text) {
    RegistryKey k = UserKey(path);
    RegistrySetString(k, name, text);
    RegistryCloseKey(k);
  }
  void SetUserNumber(std::u16string_view path, std::u16string_view name, uint32_t v) {
    RegistryKey k = UserKey(path);
    RegistrySetDword(k, name, v);
    RegistryCloseKey(k);
  }
  // A module holding the given strings, installed in the device's program folder.
  void InstallModule(const std::u16string& code, std::vector<std::pair<uint32_t, std::u16string>> strings) {
    std::vector<ResourceEntry> entries;
    for (auto& [id, text] : strings) {
      std::vector<uint8_t> b;
      // Strings are stored as UTF-16 with the low byte first, whatever the byte order of the host:
      // u"F" becomes 46 00 in hexadecimal.
      for (char16_t c : text) {
        b.push_back(static_cast<uint8_t>(c & 0xFF));
        b.push_back(static_cast<uint8_t>(c >> 8));
      }
      entries.push_back({ResString, id, b});
    }
    auto img = BuildModuleImage(entries);
    // The module goes into the folder named by AppPath, which must exist before the file can be
    // written. The file name is zqlangce, the code as given, and .dll.
    CreateDirectoryPath(TextView(AppPath));
    std::u16string path = std::u16string(TextView(AppPath)) + u"\\zqlangce" + code + u".dll";
    ASSERT_TRUE(WriteWholeDeviceFile(path, img.data(), img.size()));
  }
};

TEST_F(SettingsStore, AFreshRootIsAFirstRun) {
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  ASSERT_NE(LanguageModule, nullptr);
  // The file association.
  EXPECT_EQ(ReadString(RegistryClassesRoot, u"Zanqui", u""), u"Zanquil Game File");
  // By the shell's convention a negative number after the comma is a resource identifier, not a
  // position among the icons.
  EXPECT_EQ(ReadString(RegistryClassesRoot, u"Zanqui\\DefaultIcon", u""),
            u"\\Program Files\\Zanquil\\zanquice.exe,-71");
  // The program path contains a space, so it is quoted, and so is the placeholder for the file
  // that was opened.
  EXPECT_EQ(ReadString(RegistryClassesRoot, u"Zanqui\\shell\\open\\command", u""),
            u"\"\\Program Files\\Zanquil\\zanquice.exe\" \"%1\"");
  EXPECT_EQ(ReadString(RegistryClassesRoot, u".ZQ", u""), u"Zanqui");
  struct ClassCase {
    const char16_t* path;
    const char16_t* cls;
  } classes[] = {{u"Zanqui", u"Application Identifier Key"},
                 {u"Zanqui\\DefaultIcon", u"Default Icon"},
                 {u"Zanqui\\shell\\open\\command", u"Shell Command"},
                 {u".ZQ", u"File Association Key"}};
  for (const ClassCase& c : classes) {
    // The class is a property of the key itself and not one of its values, so each key is opened
    // to ask for it.
    RegistryKey k = RegistryNoKey;
    ASSERT_EQ(RegistryOpenKey(RegistryClassesRoot, c.path, &k), RegistryOk);
    std::u16string cls;
    RegistryKeyClass(k, &cls);
    EXPECT_EQ(cls, c.cls);
    RegistryCloseKey(k);
  }
  // The folders.
  EXPECT_TRUE(HostExists(AppHost("Stats")));
  EXPECT_TRUE(HostExists(AppHost("Hiscores")));
  EXPECT_TRUE(HostExists("My Documents/Zanquil Games"));
  // Memory and registry hold the defaults.
  EXPECT_EQ(TextView(Settings.SaveGamePath), u"\\My Documents\\Zanquil Games");
  EXPECT_EQ(TextView(Settings.Player0Name), u"Player");
  EXPECT_EQ(TextView(Settings.Player1Name), u"John");
  EXPECT_EQ(TextView(Settings.Player2Name), u"Mary");
  EXPECT_EQ(TextView(Settings.Player3Name), u"Peter");
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"DelayTime"), 5000);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"RulePreset"), 3);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"AllFlowers3Double"), 1);
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"HiScoreFile"), u"ZQHS03");
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"LimitHandEnabled"), u"11011111110000000000");
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"LastTheme"), u"Zanquil");
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"LastSavedGame"), u"");
  EXPECT_EQ(ReadString(RegistryCurrentUser, kInstallationKeyPath, u"Language"), u"ENG");
  EXPECT_EQ(ReadString(RegistryCurrentUser, kInstallationKeyPath, u"AppPath"), u"\\Program Files\\Zanquil");
  RegistryKey prefs = RegistryNoKey;
  ASSERT_EQ(RegistryOpenKey(RegistryCurrentUser, kPreferencesKeyPath, &prefs), RegistryOk);
  uint32_t count = 0;
  // The count together with the name check below proves that the key holds these 79 values and
  // nothing else.
  RegistryCountValues(prefs, &count);
  EXPECT_EQ(count, 79u);
  for (const char16_t* name : kPreferenceValueNames)
    EXPECT_EQ(RegistryQueryValue(prefs, name, nullptr, nullptr, nullptr), RegistryOk) << Utf16ToUtf8(name);
  RegistryType type;
  uint32_t size = 0;
  // Asking without a buffer returns type and size only. The 16 bytes are the four 32-bit words of
  // AppButtons.
  ASSERT_EQ(RegistryQueryValue(prefs, u"AppButtons", &type, nullptr, &size), RegistryOk);
  EXPECT_EQ(type, RegistryTypeBinary);
  EXPECT_EQ(size, 16u);
  RegistryCloseKey(prefs);
  std::u16string theme = std::u16string(kThemesKeyPath) + u"\\Zanquil";
  EXPECT_EQ(ReadNumber(theme, u"ResDll"), 0);
  for (const char16_t* e : ThemeSoundEvents) EXPECT_EQ(ReadString(RegistryCurrentUser, theme, e), u"");
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
}

TEST_F(SettingsStore, ALaterStartReadsWhatWasStored) {
  FirstRunThenRestart();
  // Each value differs from its default, so the checks below cannot pass on what
  // SetDefaultSettings left in memory.
  SetUserNumber(kPreferencesKeyPath, u"DelayTime", 1234);
  SetUserString(kPreferencesKeyPath, u"Player1Name", u"Zed");
  SetUserNumber(kPreferencesKeyPath, u"PayToWinnerOnly", 2);
  SetUserString(std::u16string(kThemesKeyPath) + u"\\Zanquil", u"Kong", u"\\My Documents\\gong.wav");
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  EXPECT_EQ(Settings.DelayTime, 1234);
  EXPECT_EQ(TextView(Settings.Player1Name), u"Zed");
  // This flag is not stored under its own name; the load derives it from the value 2 of
  // PayToWinnerOnly.
  EXPECT_EQ(Game.FanCountScoring, 1);
  EXPECT_EQ(TextView(ThemeSoundPaths[3]), u"\\My Documents\\gong.wav");
  // The association stays as it was: no second first run.
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"DelayTime"), 1234);
}

TEST_F(SettingsStore, SaveSettingsRoundTripsEveryValue) {
  FirstRunThenRestart();
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  // Change every value SaveSettings(1) writes.
  SettingsRecord changed = Settings;
  changed.DelayTime = 777;
  changed.AppButtons[2] = 9;
  changed.ShowDiscarded = 2;
  changed.RulePreset = 11;
  TextCopy(changed.SaveGamePath, u"\\My Documents\\Elsewhere");
  changed.FadeDelay = 3;
  changed.Rules.UseExtendedTiles = 1;
  changed.Rules.SacredDiscarded = 2;
  changed.Rules.InitialPoints = 4000;
  changed.Rules.RoundToTen = 2;
  TextCopy(changed.Rules.LimitHandEnabled, u"11111111111111111111");
  TextCopy(changed.HiScoreFile, u"ZQ1A2B");
  TextCopy(changed.Player2Name, u"Rosalind");
  changed.Player3Skill = 1;
  changed.Player0Scatter = 4;
  Settings = changed;
  SaveSettings(1);
  // Memory is put back to defaults between save and load, so values that were not written to the
  // registry show up as differences.
  SetDefaultSettings();
  RegistryReset();
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  // Walks the names through the table that describes the settings, so that a new value in the list
  // is compared without a check of its own.
  for (const char16_t* name : kPreferenceValueNames) {
    const SettingValue* found = FindSettingValue(name);
    ASSERT_NE(found, nullptr) << Utf16ToUtf8(name);
    const SettingValue& v = *found;
    // The values of the last use are not written by SaveSettings; SaveSessionState stores them.
    if (v.Group == SettingGroup::LastUse) continue;
    // The kind decides how the untyped field pointer is read: as a 32-bit number, as the four
    // AppButtons words, or as text.
    bool same = v.Kind == SettingKind::Number   ? *static_cast<int32_t*>(v.Field(Settings)) == *static_cast<int32_t*>(v.Field(changed))
                : v.Kind == SettingKind::Binary ? std::equal(changed.AppButtons, changed.AppButtons + 4, Settings.AppButtons)
                                                : TextView(static_cast<char16_t*>(v.Field(Settings))) ==
                                                      TextView(static_cast<char16_t*>(v.Field(changed)));
    EXPECT_TRUE(same) << Utf16ToUtf8(v.Name);
  }
  // Without `all` only the display values are written.
  Settings.DelayTime = 999;
  Settings.Rules.InitialPoints = 100;
  TextCopy(Settings.Player1Name, u"Other");
  // DelayTime is a display value and is written. Initial points and the name keep what the full
  // save stored before, 4000 and John.
  SaveSettings(0);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"DelayTime"), 999);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"InitialPoints"), 4000);
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"Player1Name"), u"John");
  // SaveSaveGamePath writes that value alone.
  TextCopy(Settings.SaveGamePath, u"\\Games");
  Settings.FadeDelay = 42;
  SaveSaveGamePath();
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"SaveGamePath"), u"\\Games");
  // Still the 3 from the full save: the 42 in memory was not written along with the path.
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"FadeDelay"), 3);
}

TEST_F(SettingsStore, ADamagedConfigurationResetsEverything) {
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  // Wraps a damage step so that the preferences key is opened and closed around it. The function
  // is captured by copy because the returned lambda runs later, when the parameter is gone.
  auto prefs = [this](std::function<void(RegistryKey)> f) {
    return [this, f] {
      RegistryKey k = UserKey(kPreferencesKeyPath);
      f(k);
      RegistryCloseKey(k);
    };
  };
  std::u16string theme = std::u16string(kThemesKeyPath) + u"\\Zanquil";
  // Each case spoils one thing in an otherwise sound configuration: a wrong type, a missing value
  // or key, a text too long for its field, a number out of range, or a name that contains a path.
  // "Maximilianusz" has 13 characters where a player name holds 12. One such defect is enough to
  // discard the whole configuration.
  Case cases[] = {
      {"AppButtons stored as a number", prefs([](RegistryKey k) { RegistrySetDword(k, u"AppButtons", 0); })},
      {"DelayTime stored as a string", prefs([](RegistryKey k) { RegistrySetString(k, u"DelayTime", u"5000"); })},
      {"a missing rule", prefs([](RegistryKey k) { RegistryDeleteValue(k, u"RoundToTen"); })},
      {"a name too long", prefs([](RegistryKey k) { RegistrySetString(k, u"Player2Name", u"Maximilianusz"); })},
      {"LastLang too long", prefs([](RegistryKey k) { RegistrySetString(k, u"LastLang", u"ENGL"); })},
      {"LastLang not a plain code", prefs([](RegistryKey k) { RegistrySetString(k, u"LastLang", u"../"); })},
      {"LastTheme with a path", prefs([](RegistryKey k) { RegistrySetString(k, u"LastTheme", u"..\\..\\x"); })},
      {"a skill out of range", prefs([](RegistryKey k) { RegistrySetDword(k, u"Player1Skill", 7); })},
      {"a negative preset", prefs([](RegistryKey k) { RegistrySetDword(k, u"RulePreset", 0xFFFFFFFFu); })},
      {"limit hands longer than their field", prefs([](RegistryKey k) {
         RegistrySetString(k, u"LimitHandEnabled", u"1111111111111111111111111111111111111111");
       })},
      {"a score file name with a path", prefs([](RegistryKey k) { RegistrySetString(k, u"HiScoreFile", u"..\\x"); })},
      {"the theme lacks a sound", [this, theme] {
         RegistryKey k = UserKey(theme);
         RegistryDeleteValue(k, u"FaultyOut");
         RegistryCloseKey(k);
       }},
      {"the theme subkey is missing", [this, theme] { RegistryDeleteKeyTree(RegistryCurrentUser, theme); }},
      {"no Language value", [this] {
         RegistryKey k = UserKey(kInstallationKeyPath);
         RegistryDeleteValue(k, u"Language");
         RegistryCloseKey(k);
       }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The registry is emptied for each case, so that FirstRunThenRestart really is a first run
    // again and no damage carries over.
    RegistryReset();
    RegistryDeleteKeyTree(RegistryCurrentUser, u"Software");
    RegistryDeleteKeyTree(RegistryClassesRoot, u"Zanqui");
    FirstRunThenRestart();
    // Values of a user's own choosing, and another theme's subkey.
    SetUserNumber(kPreferencesKeyPath, u"DelayTime", 1234);
    SetUserString(kPreferencesKeyPath, u"Player1Name", u"Zed");
    SetUserNumber(kPreferencesKeyPath, u"InitialPoints", 9000);
    SetUserNumber(std::u16string(kThemesKeyPath) + u"\\Jade", u"ResDll", 2);
    c.damage();
    // A reset is not a failure to the caller: the load still reports success, now with the
    // defaults.
    ASSERT_EQ(LoadSettings(1), SettingsLoaded);
    EXPECT_EQ(Settings.DelayTime, 5000);
    EXPECT_EQ(TextView(Settings.Player1Name), u"John");
    EXPECT_EQ(Settings.Rules.InitialPoints, 2000);
    EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"DelayTime"), 5000);
    EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"InitialPoints"), 2000);
    // ReadNumber gives -1 for a value that is not there. The Jade subkey was not among the
    // defaults, so it does not come back.
    EXPECT_EQ(ReadNumber(std::u16string(kThemesKeyPath) + u"\\Jade", u"ResDll"), -1);  // the whole key went
    EXPECT_EQ(ReadNumber(std::u16string(kThemesKeyPath) + u"\\Zanquil", u"ResDll"), 0);
    // And the next start finds a sound configuration.
    RegistryReset();
    SetDefaultSettings();
    // An impossible leftover: the 5000 below must have been read from the registry, not kept in
    // memory.
    Settings.DelayTime = 1;
    ASSERT_EQ(LoadSettings(1), SettingsLoaded);
    EXPECT_EQ(Settings.DelayTime, 5000);
  }
}

// An odd limit-hand value within its field keeps every other setting: a
// missing or other character reads as "0" (off).
TEST_F(SettingsStore, OddLimitHandSwitchesKeepTheOtherSettings) {
  struct Case {
    const char16_t* Stored;
    const char16_t* Read;
  };
  // The switches are read into 20 places: "11x" gives two ones and 18 zeros, and 25 ones are cut
  // to 20. Saved games are stricter, since there an odd character makes the load refuse the file.
  const Case cases[] = {
      {u"11x", u"11000000000000000000"},
      {u"", u"00000000000000000000"},
      {u"1a1b0100000000000000", u"10100100000000000000"},
      {u"1111111111111111111111111", u"11111111111111111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Stored));
    RegistryReset();
    RegistryDeleteKeyTree(RegistryCurrentUser, u"Software");
    FirstRunThenRestart();
    // Three values away from their defaults act as witnesses: a reset would bring back 5000, 2000
    // and John.
    SetUserNumber(kPreferencesKeyPath, u"DelayTime", 1234);
    SetUserNumber(kPreferencesKeyPath, u"InitialPoints", 9000);
    SetUserString(kPreferencesKeyPath, u"Player1Name", u"Zed");
    SetUserString(kPreferencesKeyPath, u"LimitHandEnabled", c.Stored);
    ASSERT_EQ(LoadSettings(1), SettingsLoaded);
    EXPECT_EQ(TextView(Settings.Rules.LimitHandEnabled), c.Read);
    EXPECT_EQ(Settings.DelayTime, 1234);
    EXPECT_EQ(Settings.Rules.InitialPoints, 9000);
    EXPECT_EQ(TextView(Settings.Player1Name), u"Zed");
    EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"InitialPoints"), 9000);
  }
}

TEST_F(SettingsStore, DisplayOnlyLoadsLeaveRulesAndNamesUnlessSomethingIsMissing) {
  FirstRunThenRestart();
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  SetUserNumber(kPreferencesKeyPath, u"InitialPoints", 9000);
  SetUserNumber(kPreferencesKeyPath, u"ZoomDelay", 8);
  // Registry and memory now hold different initial points, 9000 and 4000, so the check shows which
  // of them the display-only load used.
  Settings.Rules.InitialPoints = 4000;
  TextCopy(Settings.Player1Name, u"Game");
  ASSERT_EQ(LoadSettings(0), SettingsLoaded);
  EXPECT_EQ(Settings.ZoomDelay, 8);
  EXPECT_EQ(Settings.Rules.InitialPoints, 4000);
  EXPECT_EQ(TextView(Settings.Player1Name), u"Game");
  RegistryKey k = UserKey(kPreferencesKeyPath);
  // The missing display value makes even the display-only load reset the configuration, and that
  // reset reaches rules and names as well.
  RegistryDeleteValue(k, u"FadeDelay");
  RegistryCloseKey(k);
  ASSERT_EQ(LoadSettings(0), SettingsLoaded);
  EXPECT_EQ(Settings.Rules.InitialPoints, 2000);
  EXPECT_EQ(TextView(Settings.Player1Name), u"John");
}

TEST_F(SettingsStore, AFailedLoadDuringAGameKeepsTheRulesInPlay) {
  FirstRunThenRestart();
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  // Marks a game as running, which is what separates this test from the one before: the reset may
  // then not change the rules in memory.
  Game.NoGameInProgress = 0;
  // Points, score file and preset all differ from the defaults 2000, ZQHS03 and 3, so their
  // survival can be seen.
  Settings.Rules.InitialPoints = 8000;
  TextCopy(Settings.HiScoreFile, u"ZQHS00");
  Settings.RulePreset = 0;
  RegistryKey k = UserKey(kPreferencesKeyPath);
  RegistryDeleteValue(k, u"FadeDelay");
  RegistryCloseKey(k);
  ASSERT_EQ(LoadSettings(0), SettingsLoaded);
  EXPECT_EQ(Settings.Rules.InitialPoints, 8000);
  EXPECT_EQ(TextView(Settings.HiScoreFile), u"ZQHS00");
  EXPECT_EQ(Settings.RulePreset, 0);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"InitialPoints"), 2000);  // the registry got the defaults
}

TEST_F(SettingsStore, AnEmptySaveFolderIsReplacedWithoutAReset) {
  FirstRunThenRestart();
  SetUserString(kPreferencesKeyPath, u"SaveGamePath", u"");
  // The name serves as a witness: had the empty folder counted as damage, it would be John again.
  SetUserString(kPreferencesKeyPath, u"Player1Name", u"Zed");
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  EXPECT_EQ(TextView(Settings.SaveGamePath), u"\\My Documents\\Zanquil Games");
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"SaveGamePath"), u"\\My Documents\\Zanquil Games");
  EXPECT_EQ(TextView(Settings.Player1Name), u"Zed");
}

TEST_F(SettingsStore, LastSavedGameIsTakenOncePerRun) {
  FirstRunThenRestart();
  SetUserString(kPreferencesKeyPath, u"LastSavedGame", u"\\My Documents\\G1.ZQ");
  TextCopy(Settings.LastSavedGame, u"-");  // what start-up puts there
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  EXPECT_EQ(TextView(Settings.LastSavedGame), u"\\My Documents\\G1.ZQ");
  SetUserString(kPreferencesKeyPath, u"LastSavedGame", u"\\My Documents\\G2.ZQ");
  // The first load has replaced the "-" mark, so this one leaves the path alone although the
  // registry now names G2.
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  EXPECT_EQ(TextView(Settings.LastSavedGame), u"\\My Documents\\G1.ZQ");
}

TEST_F(SettingsStore, TheOwnerNameRule) {
  // The name is the part before the first blank, or the whole text without one, provided it has at
  // most 12 characters; otherwise the fallback is used. No owner at all is a case apart from an
  // empty owner name, but both end in the fallback.
  struct Case {
    std::optional<std::u16string> owner;
    const char16_t* expect;
  } cases[] = {
      {u"Alice Smith", u"Alice"},
      {u"Abcde fghij", u"Abcde"},              // the first blank is the sixth character
      {u"Bartholomews", u"Bartholomews"},      // 12 characters, no blank: whole
      {u"Bartholomewsx", u"Fallback"},         // 13 characters, no blank
      {u" Leading", u""},                      // begins with a blank: empty
      {u"Abcdefghijklm n", u"Fallback"},       // the blank is the 14th character
      {u"Abcdefghijkl m", u"Abcdefghijkl"},    // ... the 13th: still the part before it
      {u"", u"Fallback"},
      {std::nullopt, u"Fallback"},
  };
  for (const Case& c : cases) {
    SetFakeDeviceOwnerName(c.owner);
    char16_t name[kPlayerNameCap];
    OwnerPlayerName(u"Fallback", 26, name, kPlayerNameCap);
    EXPECT_EQ(TextView(name), c.expect) << (c.owner ? Utf16ToUtf8(*c.owner) : "none");
  }
  // The defaults use it for player 0.
  SetFakeDeviceOwnerName(u"Kim Lee");
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  EXPECT_EQ(TextView(Settings.Player0Name), u"Kim");
}

TEST_F(SettingsStore, AMissingLanguageFallsBackToEnglishAndTheNamesFollow) {
  FirstRunThenRestart();
  // No Finnish module is installed, so the load has to change over to English. Names 0 to 2 are
  // treated as Finnish defaults and are replaced by the English ones, whereas Zed is kept as the
  // user's own.
  SetUserString(kPreferencesKeyPath, u"LastLang", u"FIN");
  SetUserString(kPreferencesKeyPath, u"Player0Name", u"Pelaaja");
  SetUserString(kPreferencesKeyPath, u"Player1Name", u"Mikko");
  SetUserString(kPreferencesKeyPath, u"Player2Name", u"Anna");
  SetUserString(kPreferencesKeyPath, u"Player3Name", u"Zed");  // chosen by the user
  SetFakeDeviceOwnerName(u"Kim Lee");
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  ASSERT_NE(LanguageModule, nullptr);
  EXPECT_EQ(TextView(Settings.LastLang), u"ENG");
  EXPECT_EQ(UiText(100), u"ENG");
  // Player 0's default comes from the device owner when there is one, so it becomes Kim and not
  // the general "Player".
  EXPECT_EQ(TextView(Settings.Player0Name), u"Kim");
  EXPECT_EQ(TextView(Settings.Player1Name), u"John");
  EXPECT_EQ(TextView(Settings.Player2Name), u"Mary");
  EXPECT_EQ(TextView(Settings.Player3Name), u"Zed");
  // A fallback that succeeds is silent; the message box is kept for the case where English cannot
  // be loaded either.
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
  // The fallback language is stored at exit.
  SaveSessionState();
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"LastLang"), u"ENG");
}

TEST_F(SettingsStore, AnInstalledLanguageIsLoadedAndTheNamesFollowIt) {
  FirstRunThenRestart();
  // Installed after the first run, when AppPath is set. The module has only two strings, so the
  // names Mikko and Jukka checked below do not come from it.
  InstallModule(u"FIN", {{100, u"FIN"}, {611, u"Pelaaja"}});
  SetUserString(kPreferencesKeyPath, u"LastLang", u"FIN");
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  EXPECT_EQ(TextView(Settings.LastLang), u"FIN");
  EXPECT_EQ(UiText(100), u"FIN");
  EXPECT_EQ(TextView(Settings.Player0Name), u"Pelaaja");  // no owner name: the default stays
  EXPECT_EQ(TextView(Settings.Player1Name), u"Mikko");
  EXPECT_EQ(TextView(Settings.Player3Name), u"Jukka");
  // A reset later in the run keeps the loaded module's texts.
  RegistryKey k = UserKey(kPreferencesKeyPath);
  // A missing value forces a reset while the Finnish module is loaded. The setting goes back to
  // ENG, but the module is not exchanged, so the two differ for the rest of the run.
  RegistryDeleteValue(k, u"DelayTime");
  RegistryCloseKey(k);
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  EXPECT_EQ(TextView(Settings.LastLang), u"ENG");
  EXPECT_EQ(UiText(100), u"FIN");
}

TEST_F(SettingsStore, NoLanguageModuleEndsStartUpWithTheMessage) {
  // The folder lies beside the fixture's own root and holds no modules, so both the wanted
  // language and the English fallback are missing.
  std::string empty = Root + "-nothing-installed";
  std::filesystem::create_directories(empty);
  SetInstalledFolder(empty);
  // The message names the module that was tried last: a missing FIN ends with ENG. A stored "eng"
  // counts as English already and is reported in its own spelling.
  struct Case {
    const char16_t* stored;  // null: a first run
    const char* expectText;
  } cases[] = {
      {nullptr, "Error loading the language module zqlangceENG.dll.\nPlease check that you have installed the file "
                "correctly."},
      {u"FIN", "Error loading the language module zqlangceENG.dll.\nPlease check that you have installed the file "
               "correctly."},
      {u"eng", "Error loading the language module zqlangceeng.dll.\nPlease check that you have installed the file "
               "correctly."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectText);
    RegistryReset();
    RegistryDeleteKeyTree(RegistryCurrentUser, u"Software");
    RegistryDeleteKeyTree(RegistryClassesRoot, u"Zanqui");
    if (c.stored) {
      // The first run needs a module to succeed, so the empty folder is put in place only after
      // it, for the restart that is under test.
      SetInstalledFolder("");
      FirstRunThenRestart();
      SetInstalledFolder(empty);
      SetUserString(kPreferencesKeyPath, u"LastLang", c.stored);
    }
    // Drops the calls made during the preparation, so exactly one message box can be demanded from
    // the load below.
    ResetStorageFakes();
    EXPECT_EQ(LoadSettings(1), SettingsNoLanguage);
    EXPECT_EQ(LanguageModule, nullptr);
    std::vector<std::string> boxes = FakeCallArgs("ShowSystemMessageBox");
    ASSERT_EQ(boxes.size(), 1u) << DumpFakeCalls();
    EXPECT_EQ(boxes[0], "0, \"" + std::string(c.expectText) + "\", \"Zanquil\", 16");
  }
  std::filesystem::remove_all(empty);
}

TEST_F(SettingsStore, SaveSessionStateStoresTheValuesOfTheLastUse) {
  FirstRunThenRestart();
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  // The state of the menu is the source here: the checked items decide the four stored numbers,
  // and the second tile set gives the value 2.
  SetFakeMenuItemChecked(CmdAnimatedDeal, false);
  SetFakeMenuItemChecked(CmdTileSet2, true);
  SetFakeMenuItemChecked(CmdShowMessages, true);
  SetFakeMenuItemChecked(CmdSound, false);
  TextCopy(Settings.LastSavedGame, u"\\My Documents\\ZQAUTOBACK.BAK");
  // The slash is replaced by an underscore when the name is stored. The load refuses a theme name
  // that contains a path, and the name also serves as a registry subkey.
  TextCopy(Settings.LastTheme, u"Jade/Blue");
  TextCopy(AppPath, u"\\Program Files\\Zanquil Two");
  Settings.DelayTime = 1;  // not a value of the last use
  SaveSessionState();
  // The values read from the menu are put into Settings as well, so memory and registry agree
  // after the call.
  EXPECT_EQ(Settings.LastShowDeal, 0);
  EXPECT_EQ(Settings.LastShowTileSet, 2);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"LastShowDeal"), 0);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"LastShowTileSet"), 2);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"LastShowMess"), 1);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"LastSound"), 0);
  EXPECT_EQ(ReadNumber(kPreferencesKeyPath, u"DelayTime"), 5000);
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"LastSavedGame"), u"\\My Documents\\ZQAUTOBACK.BAK");
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"LastTheme"), u"Jade_Blue");
  EXPECT_EQ(ReadString(RegistryCurrentUser, kInstallationKeyPath, u"AppPath"), u"\\Program Files\\Zanquil Two");
}

}  // namespace
