// Theme records in the registry: loading entries, rewriting the Themes key,
// and the names that become key names.
#include <gtest/gtest.h>

#include "tests/storage/storage_fixture.h"

namespace {

// Checks that theme entries survive a trip from ThemeTable through the registry and back. Tests
// fill the global table, call SaveThemes, then inspect the keys directly or change the table and
// call LoadThemes, so a value that comes back must have come from the registry. The fixture clears
// the table and gives a fresh registry before each test.
class Themes : public StorageTest {
 protected:
  static ThemeRecord Entry(const char16_t* name, int32_t resDll) {
    ThemeRecord r;
    TextCopy(r.Name, name);
    r.ResDll = resDll;
    return r;
  }
  // Names come in enumeration order, so comparing the list also checks the order of the subkeys. A
  // missing Themes key gives an empty list.
  static std::vector<std::u16string> ThemeKeys() {
    std::vector<std::u16string> names;
    RegistryKey k = RegistryNoKey;
    if (RegistryOpenKey(RegistryCurrentUser, kThemesKeyPath, &k) != RegistryOk) return names;
    std::u16string n;
    for (uint32_t i = 0; RegistryEnumKey(k, i, &n) == RegistryOk; ++i) names.push_back(n);
    RegistryCloseKey(k);
    return names;
  }
};

TEST_F(Themes, SavingRewritesTheWholeKeyAndLoadingReadsItBack) {
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  // No table entry matches this subkey, so its absence after SaveThemes shows that old subkeys are
  // dropped.
  RegistryKey old = UserKey(std::u16string(kThemesKeyPath) + u"\\Gone");
  RegistryCloseKey(old);
  ThemeTable = {Entry(u"Zanquil", 0), Entry(u"Jade", 1), Entry(u"Red/Gold", 12)};
  TextCopy(ThemeTable[1].SoundPaths[3], u"\\My Documents\\gong.wav");
  // Only SaveThemes runs before the registry check, so it has to store this name too. The later
  // LoadSettings uses it to pick Jade's values.
  TextCopy(Settings.LastTheme, u"Jade");
  SaveThemes(3);
  EXPECT_EQ(ThemeKeys(), (std::vector<std::u16string>{u"Zanquil", u"Jade", u"Red_Gold"}));
  EXPECT_EQ(ReadNumber(std::u16string(kThemesKeyPath) + u"\\Red_Gold", u"ResDll"), 12);
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"LastTheme"), u"Jade");
  // A stored plug-in number replaces the table's; sounds come back.
  ThemeTable = {Entry(u"Zanquil", 0), Entry(u"Jade", 5), Entry(u"Unknown", 7)};
  LoadThemes(3);
  EXPECT_EQ(ThemeTable[1].ResDll, 1);
  EXPECT_EQ(TextView(ThemeTable[1].SoundPaths[3]), u"\\My Documents\\gong.wav");
  EXPECT_EQ(ThemeTable[2].ResDll, 7);  // no subkey: unchanged
  // The current theme's values are read with the settings.
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  EXPECT_EQ(CurrentResDll, 1);
  EXPECT_EQ(TextView(ThemeSoundPaths[3]), u"\\My Documents\\gong.wav");
  // Entry 0 is written even for a count of 0; a count beyond the table is cut.
  SaveThemes(0);
  EXPECT_EQ(ThemeKeys(), (std::vector<std::u16string>{u"Zanquil"}));
  // The table holds three entries, so 40 is cut to 3.
  SaveThemes(40);
  EXPECT_EQ(ThemeKeys().size(), 3u);
}

TEST_F(Themes, ASubkeyMissingASoundLosesAllTwelve) {
  ASSERT_EQ(LoadSettings(1), SettingsLoaded);
  ThemeTable = {Entry(u"Zanquil", 0), Entry(u"Jade", 1)};
  for (auto& p : ThemeTable[1].SoundPaths) TextCopy(p, u"\\x.wav");
  ThemeTable[1].ResDll = 4;
  SaveThemes(2);
  RegistryKey k = UserKey(std::u16string(kThemesKeyPath) + u"\\Jade");
  // One missing sound value discards the other eleven, but ResDll is still read: the stored 4
  // replaces the 9 set below.
  RegistryDeleteValue(k, u"Undo");
  RegistryCloseKey(k);
  ThemeTable[1] = Entry(u"Jade", 9);
  // Must be cleared by the load, not merely left alone.
  TextCopy(ThemeTable[1].SoundPaths[0], u"\\stale.wav");
  LoadThemes(2);
  EXPECT_EQ(ThemeTable[1].ResDll, 4);
  for (auto& p : ThemeTable[1].SoundPaths) EXPECT_EQ(p[0], 0);
}

TEST_F(Themes, NamesBecomeSafeKeyNames) {
  struct Case {
    const char16_t* name;
    const char16_t* key;
  } cases[] = {
      {u"Zanquil", u"Zanquil"}, {u"Red/Gold", u"Red_Gold"}, {u"..\\..\\x", u".._.._x"}, {u"", u"_"},
      {u"..", u"_"},            {u"a:b*c?", u"a_b_c_"},     {u"Twenty characters!!", u"Twenty characters!!"},
      {u"Twenty characters!!!", u"Twenty characters!!"},
  };
  // The last name has 20 characters and is cut to 19, leaving room for the terminator. Dots stay
  // inside a longer name, but ".." alone becomes "_".
  for (const Case& c : cases) {
    char16_t key[kThemeNameCap];
    ThemeKeyName(c.name, key, kThemeNameCap);
    EXPECT_EQ(TextView(key), c.key) << Utf16ToUtf8(c.name);
    // A name is plain exactly when conversion leaves it unchanged.
    EXPECT_EQ(IsPlainThemeName(c.name), TextView(key) == c.name);
  }
  ThemeTable = {Entry(u"Zanquil", 0)};
  TextCopy(Settings.LastTheme, u"Sun\\Moon");
  SaveLastTheme();
  EXPECT_EQ(ReadString(RegistryCurrentUser, kPreferencesKeyPath, u"LastTheme"), u"Sun_Moon");
}

}  // namespace
