// Theme records in the registry: reading the entries' plug-in numbers and
// sound paths, rewriting the whole "Themes" key, and the current theme's name.
#include "storage/themes.h"

#include <string>

#include "engine/settings_record.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/settings.h"

// Keeps theme choices in the registry, one subkey per theme, and turns theme names into names that
// can serve as those subkeys. Loading and saving work on ThemeTable, and both cut the requested
// count to the table's size. Both also build the subkey name with ThemeKeyName, which is what lets
// a saved entry be found again. Loading only overlays values on entries that already exist, so the
// table must be filled first. Saving replaces the whole key and ends by writing the last theme's
// name under the preferences key.
const char16_t* const ThemeSoundEvents[kThemeSoundCount] = {
    u"Pair", u"Chow", u"Pung", u"Kong", u"Ready", u"Out",
    u"FlowerSeason", u"TileClick", u"Undo", u"Draw", u"FaultyClaim", u"FaultyOut",
};

std::vector<ThemeRecord> ThemeTable;
char16_t ThemeSoundPaths[kThemeSoundCount][kThemePathCap] = {};
int32_t CurrentResDll = 0;

namespace {

bool IsKeyNameChar(char16_t c) {
  if (c < 0x20 || c == 0x7F) return false;
  switch (c) {
    case u'\\': case u'/': case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|':
      return false;
    default:
      return true;
  }
}

// Owns one open registry key and closes it on every way out of a scope, including early returns
// and continue. Copying is deleted because two owners would close the same key twice.
struct ThemeKey {
  RegistryKey Key = RegistryNoKey;
  ThemeKey() = default;
  ThemeKey(const ThemeKey&) = delete;
  ThemeKey& operator=(const ThemeKey&) = delete;
  ~ThemeKey() {
    if (Key != RegistryNoKey) RegistryCloseKey(Key);
  }
};

void WriteTheme(RegistryKey themes, const ThemeRecord& entry, const char16_t* name) {
  char16_t keyName[kThemeNameCap];
  ThemeKeyName(name, keyName, kThemeNameCap);
  ThemeKey key;
  if (RegistryCreateKey(themes, TextView(keyName), kUserKeyClass, &key.Key) != RegistryOk) return;
  RegistrySetDword(key.Key, u"ResDll", static_cast<uint32_t>(entry.ResDll));
  for (int k = 0; k < kThemeSoundCount; ++k) {
    RegistrySetString(key.Key, ThemeSoundEvents[k], TextView(entry.SoundPaths[k]));
  }
}

}  // namespace

// The result is built in a local buffer and copied out at the end, cut to cap if that is smaller.
// For example, "A/B:C" becomes "A_B_C".
void ThemeKeyName(const char16_t* name, char16_t* key, size_t cap) {
  if (!key || cap == 0) return;
  char16_t out[kThemeNameCap] = {};
  size_t n = 0;
  for (char16_t c : TextView(name)) {
    // Stops at 19 characters, leaving the last place for the terminator.
    if (n + 1 >= kThemeNameCap) break;
    out[n++] = IsKeyNameChar(c) ? c : u'_';
  }
  std::u16string_view v(out, n);
  // The names "." and ".." pass the character test but mean folders in a path, so they are
  // replaced as a whole.
  if (v.empty() || v == u"." || v == u"..") v = u"_";
  TextCopy(key, cap, v);
}

// Compares the name with its own key form: "Jade" passes, while "a:b", an empty name or one longer
// than 19 characters does not.
bool IsPlainThemeName(const char16_t* name) {
  char16_t key[kThemeNameCap];
  ThemeKeyName(name, key, kThemeNameCap);
  return TextEqual(TextView(key), TextView(name));
}

void LoadThemes(int count) {
  if (count > static_cast<int>(ThemeTable.size())) count = static_cast<int>(ThemeTable.size());
  ThemeKey themes;
  if (RegistryOpenKey(RegistryCurrentUser, kThemesKeyPath, &themes.Key) != RegistryOk) return;
  for (int i = 0; i < count; ++i) {
    ThemeRecord& entry = ThemeTable[static_cast<size_t>(i)];
    char16_t keyName[kThemeNameCap];
    // Entry 0 is looked up under the fixed built-in name, whatever its Name field holds;
    // SaveThemes writes it the same way.
    ThemeKeyName(i == 0 ? u"Zanquil" : entry.Name, keyName, kThemeNameCap);
    ThemeKey key;
    // A theme without a subkey keeps the values its entry already has.
    if (RegistryOpenKey(themes.Key, TextView(keyName), &key.Key) != RegistryOk) continue;
    uint32_t resDll = 0;
    bool complete = RegistryReadDword(key.Key, u"ResDll", &resDll) == RegistryOk;
    if (complete) entry.ResDll = static_cast<int32_t>(resDll);
    // The first failed read ends the loop, and a failed ResDll read skips it entirely. ResDll
    // itself is kept when only a sound value is bad.
    for (int k = 0; complete && k < kThemeSoundCount; ++k) {
      complete = RegistryReadString(key.Key, ThemeSoundEvents[k], entry.SoundPaths[k], 520) == RegistryOk;
    }
    // One bad value costs the entry all its sound choices.
    if (!complete) {
      for (auto& path : entry.SoundPaths) path[0] = 0;
    }
  }
}

void SaveThemes(int count) {
  if (count > static_cast<int>(ThemeTable.size())) count = static_cast<int>(ThemeTable.size());
  // Deleting the tree first removes the subkeys of themes that are no longer in the table.
  RegistryDeleteKeyTree(RegistryCurrentUser, kThemesKeyPath);
  {
    ThemeKey themes;
    if (RegistryCreateKey(RegistryCurrentUser, kThemesKeyPath, kUserKeyClass, &themes.Key) == RegistryOk) {
      // With an empty table a default record stands in, so the built-in theme is still written,
      // with plug-in number 0 and empty sound paths.
      ThemeRecord builtIn;
      const ThemeRecord& first = ThemeTable.empty() ? builtIn : ThemeTable[0];
      WriteTheme(themes.Key, first, u"Zanquil");
      for (int i = 1; i < count; ++i) {
        const ThemeRecord& entry = ThemeTable[static_cast<size_t>(i)];
        WriteTheme(themes.Key, entry, entry.Name);
      }
    }
  }
  SaveLastTheme();
}

void SaveLastTheme() {
  ThemeKey prefs;
  if (RegistryCreateKey(RegistryCurrentUser, kPreferencesKeyPath, kUserKeyClass, &prefs.Key) != RegistryOk) return;
  char16_t keyName[kThemeNameCap];
  ThemeKeyName(Settings.LastTheme, keyName, kThemeNameCap);
  RegistrySetString(prefs.Key, u"LastTheme", TextView(keyName));
}
