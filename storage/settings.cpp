// Loading and saving the settings in the registry.
//
// The load is strict: every value must be present, of its type and within
// its size (and, where the game gives one, its range or form). Anything else
// counts as a damaged configuration, and every value is written anew with its
// default. Values are read into a scratch copy of Settings that replaces the
// real one only when the whole load succeeded.
#include "storage/settings.h"

#include <climits>
#include <string>

#include "engine/game_state.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/language_module.h"
#include "storage/seam_shell.h"
#include "storage/themes.h"

// Loads and saves the registry settings through one table, SettingValues, whose rows give a
// value's name, kind, size, limits and field. LoadSettings looks for the file association keys,
// then has ReadStoredSettings fill a scratch record and a ThemeValues through ReadSetting, and
// copies both to the live variables once everything has passed. A missing association or a failed
// read leads to WriteDefaultSettings, while a language module that cannot be loaded ends the load
// with the registry values left as they are. The save routines pick table rows by group or by name
// and pass them to WriteSetting, the inverse of ReadSetting.
const char16_t kUserKeyPath[] = u"Software\\Vostrel\\Zanquil\\1.0";
const char16_t kPreferencesKeyPath[] = u"Software\\Vostrel\\Zanquil\\1.0\\Preferences";
const char16_t kInstallationKeyPath[] = u"Software\\Vostrel\\Zanquil\\1.0\\Installation";
const char16_t kThemesKeyPath[] = u"Software\\Vostrel\\Zanquil\\1.0\\Themes";
const char16_t kUserKeyClass[] = u"Application Per-User Data";

char16_t AppPath[kDevicePathMax] = u"\\Program Files\\Zanquil";

namespace {

// The limit-hand switches as read: exactly one "0" or "1" per limit hand,
// a missing or other character read as "0" (off), the rest cut off. One odd
// character must not cost the player every other setting.
void NormalizeLimitHandText(char16_t* text, size_t cap) {
  // One element is kept back for the terminator, so a text longer than the buffer can never push
  // the closing zero past its end.
  const size_t n = static_cast<size_t>(kLimitHandCount) < cap ? static_cast<size_t>(kLimitHandCount) : cap - 1;
  bool ended = false;
  for (size_t i = 0; i < n; ++i) {
    // Once the terminator is met, the remaining positions become "0" whatever the buffer holds
    // behind it. With five limit hands, "1x1" would turn into "10100".
    ended = ended || text[i] == 0;
    text[i] = !ended && text[i] == u'1' ? u'1' : u'0';
  }
  text[n] = 0;
}

// An empty name is a legal stored value although IsPlainScoreFileName refuses it, so the empty
// case is tested first.
bool IsStoredScoreFileName(const char16_t* text) { return text[0] == 0 || IsPlainScoreFileName(text); }

}  // namespace

// --- the value table ----------------------------------------------------------------

#define ZQ_NUMBER(name, always, group, max) \
  {u"" #name, SettingKind::Number, 4, always, SettingGroup::group, max, nullptr, \
   [](SettingsRecord& s) -> void* { return &s.name; }}
#define ZQ_RULE(name, max) \
  {u"" #name, SettingKind::Number, 4, false, SettingGroup::Game, max, nullptr, \
   [](SettingsRecord& s) -> void* { return &s.Rules.name; }}
// The byte count includes the terminator and must equal the field's size, which the assertion
// checks at compile time. For example, 26 bytes hold a name of 12 characters and its closing zero.
#define ZQ_TEXT(name, bytes, always, group, valid) \
  {u"" #name, SettingKind::Text, bytes, always, SettingGroup::group, -1, valid, \
   [](SettingsRecord& s) -> void* { static_assert(sizeof(s.name) == (bytes)); return s.name; }}

// The order of the rows matters. ReadStoredSettings takes the first row (LastLang) and the last
// (LastTheme) by position, and LastLang has to come before SaveGamePath because the default folder
// is built from a language string. A new row belongs between these two ends, and SettingValueCount
// must grow with it.
const SettingValue SettingValues[] = {
    ZQ_TEXT(LastLang, 8, true, LastUse, IsPlainLanguageCode),
    ZQ_NUMBER(DelayTime, true, Display, -1),
    ZQ_NUMBER(AllowHints, true, Display, -1),
    ZQ_NUMBER(AllowUndo, true, Display, -1),
    ZQ_NUMBER(AllowRestart, true, Display, -1),
    ZQ_NUMBER(NotifyClaim, true, Display, -1),
    ZQ_NUMBER(ShowWallOnDeal, true, Display, -1),
    ZQ_NUMBER(ShowDiscardSource, true, Display, -1),
    ZQ_NUMBER(ShowSplashScreen, true, Display, -1),
    {u"AppButtons", SettingKind::Binary, 16, true, SettingGroup::Display, -1, nullptr,
     [](SettingsRecord& s) -> void* { return s.AppButtons; }},
    ZQ_NUMBER(ShowDiscarded, false, Game, 2),
    ZQ_NUMBER(AutoLoadLast, false, Game, -1),
    ZQ_NUMBER(RulePreset, false, Game, INT32_MAX),
    ZQ_TEXT(SaveGamePath, 520, false, Game, nullptr),
    ZQ_NUMBER(FadeFrequency, true, Display, -1),
    ZQ_NUMBER(FadeDelay, true, Display, -1),
    ZQ_NUMBER(ZoomFrequency, true, Display, -1),
    ZQ_NUMBER(ZoomDelay, true, Display, -1),
    ZQ_NUMBER(RotateFrequency, true, Display, -1),
    ZQ_NUMBER(RotateDelay, true, Display, -1),
    ZQ_RULE(UseExtendedTiles, -1),
    ZQ_RULE(AllowChows, -1),
    ZQ_RULE(AllowChowAll, -1),
    ZQ_RULE(AllowChowOnMahjongOnly, -1),
    ZQ_RULE(AllowPairOnMahjong, -1),
    ZQ_RULE(SacredDiscarded, 2),
    ZQ_RULE(MissedDiscarded, -1),
    ZQ_RULE(DealerBonus, -1),
    ZQ_RULE(ReadyHand, 2),
    ZQ_RULE(PassDealOnDraw, -1),
    ZQ_RULE(InitialPoints, -1),
    ZQ_RULE(LimitPoints, -1),
    ZQ_RULE(MinPoints, -1),
    ZQ_RULE(MaxChows, -1),
    ZQ_RULE(AllowLimitHands, -1),
    {u"LimitHandEnabled", SettingKind::Text, 62, false, SettingGroup::Game, -1, nullptr,
     [](SettingsRecord& s) -> void* {
       static_assert(sizeof(s.Rules.LimitHandEnabled) == 62);
       return s.Rules.LimitHandEnabled;
     }},
    ZQ_RULE(PayToWinnerOnly, 2),
    ZQ_RULE(DiscarderPaysAll, -1),
    ZQ_RULE(CountPairForLosers, -1),
    ZQ_RULE(Count3DragonsForLosers, -1),
    ZQ_RULE(CountExtraDoubleForLosers, -1),
    ZQ_RULE(PayAfterDraw, -1),
    ZQ_RULE(AllowEasyValueless, -1),
    ZQ_RULE(WaysOutDouble, -1),
    ZQ_RULE(ValuelessDouble, -1),
    ZQ_RULE(NoChowsDouble, -1),
    ZQ_RULE(OneSuit4Double, -1),
    ZQ_RULE(AllFlowers3Double, -1),
    ZQ_RULE(AcceptConcealed, -1),
    ZQ_RULE(AcceptSimples, -1),
    ZQ_RULE(AcceptTerminalHonor, -1),
    ZQ_RULE(Accept4Triplets3Concealed, -1),
    ZQ_RULE(Accept3ConcealedTriplets, -1),
    ZQ_RULE(Accept1Thru9, -1),
    ZQ_RULE(AcceptNoSimples, -1),
    ZQ_RULE(AllowMJPenalty, -1),
    ZQ_RULE(AllowClaimPenalty, -1),
    ZQ_RULE(Allow5Penalty, -1),
    ZQ_RULE(Allow9Penalty, -1),
    ZQ_RULE(RoundToTen, 2),
    ZQ_TEXT(HiScoreFile, 18, false, Game, IsStoredScoreFileName),
    ZQ_TEXT(Player0Name, 26, false, Game, nullptr),
    ZQ_TEXT(Player1Name, 26, false, Game, nullptr),
    ZQ_TEXT(Player2Name, 26, false, Game, nullptr),
    ZQ_TEXT(Player3Name, 26, false, Game, nullptr),
    ZQ_NUMBER(Player0Skill, false, Game, 3),
    ZQ_NUMBER(Player1Skill, false, Game, 3),
    ZQ_NUMBER(Player2Skill, false, Game, 3),
    ZQ_NUMBER(Player3Skill, false, Game, 3),
    ZQ_NUMBER(Player0Scatter, false, Game, -1),
    ZQ_NUMBER(Player1Scatter, false, Game, -1),
    ZQ_NUMBER(Player2Scatter, false, Game, -1),
    ZQ_NUMBER(Player3Scatter, false, Game, -1),
    ZQ_NUMBER(LastShowDeal, false, LastUse, -1),
    ZQ_NUMBER(LastShowTileSet, false, LastUse, 2),
    ZQ_NUMBER(LastShowMess, false, LastUse, -1),
    ZQ_NUMBER(LastSound, false, LastUse, -1),
    ZQ_TEXT(LastSavedGame, 520, false, LastUse, nullptr),
    ZQ_TEXT(LastTheme, 40, true, LastUse, IsPlainThemeName),
};

#undef ZQ_NUMBER
#undef ZQ_RULE
#undef ZQ_TEXT

// Linear search with an exact comparison; a name in other letter case is not found and gives null.
const SettingValue* FindSettingValue(const char16_t* name) {
  for (const SettingValue& v : SettingValues) {
    if (TextEqual(v.Name, TextView(name))) return &v;
  }
  return nullptr;
}

namespace {

constexpr int kLanguageStringCode = 100;
constexpr int kSaveFolderFormat = 425;
constexpr int kDefaultPlayerName0 = 611;  // 612-614: players 1-3

// The four keys of the file association under the classes root.
struct AssociationKey {
  const char16_t* Path;
  const char16_t* Class;
};
// WriteAssociation pairs these rows by index with its own list of default values, so both lists
// must keep the same order. The last row maps the file extension to the first row's key.
constexpr AssociationKey kAssociationKeys[4] = {
    {u"Zanqui", u"Application Identifier Key"},
    {u"Zanqui\\DefaultIcon", u"Default Icon"},
    {u"Zanqui\\shell\\open\\command", u"Shell Command"},
    {u".ZQ", u"File Association Key"},
};

// A key that closes itself.
struct HeldKey {
  // Holds at most one open key. Open and Create close the previous one first, and copying is
  // deleted so that two objects can never close the same handle.
  RegistryKey Key = RegistryNoKey;
  HeldKey() = default;
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;
  ~HeldKey() { Close(); }
  void Close() {
    if (Key != RegistryNoKey) RegistryCloseKey(Key);
    Key = RegistryNoKey;
  }
  bool Open(RegistryKey parent, std::u16string_view path) {
    Close();
    return RegistryOpenKey(parent, path, &Key) == RegistryOk;
  }
  bool Create(RegistryKey parent, std::u16string_view path, std::u16string_view cls = kUserKeyClass) {
    Close();
    return RegistryCreateKey(parent, path, cls, &Key) == RegistryOk;
  }
};

// The current theme's values, read beside Settings.
struct ThemeValues {
  // Kept apart from SettingsRecord so that a failure halfway through the theme's values leaves the
  // live CurrentResDll and ThemeSoundPaths untouched.
  int32_t ResDll = 0;
  char16_t SoundPaths[kThemeSoundCount][kThemePathCap] = {};
};

// For names that are in the table only: the search result is dereferenced without a test for null.
const SettingValue& ValueNamed(const char16_t* name) { return *FindSettingValue(name); }

// Reads one row's value and stores it in the field only after its checks have passed. A false
// result makes the caller give up the whole load.
bool ReadSetting(RegistryKey key, const SettingValue& v, SettingsRecord& s) {
  void* field = v.Field(s);
  switch (v.Kind) {
    case SettingKind::Text: {
      char16_t text[kDevicePathMax] = {};
      // The limit passed is the row's byte count, not the size of the larger local buffer, so a
      // text that would not fit the field fails here instead of being cut.
      if (RegistryReadString(key, v.Name, text, v.Bytes) != RegistryOk) return false;
      if (v.Valid && !v.Valid(text)) return false;
      TextCopy(static_cast<char16_t*>(field), v.Bytes / 2, TextView(text));
      if (TextEqual(v.Name, u"LimitHandEnabled")) NormalizeLimitHandText(static_cast<char16_t*>(field), v.Bytes / 2);
      return true;
    }
    case SettingKind::Number: {
      uint32_t x = 0;
      if (RegistryReadDword(key, v.Name, &x) != RegistryOk) return false;
      // The comparison is unsigned, so a stored 0xFFFFFFFF is refused for a maximum of 2 instead
      // of passing as -1. With Max at -1 the test is skipped and the same value is stored as -1. A
      // maximum of INT32_MAX thus refuses just the negative numbers.
      if (v.Max >= 0 && x > static_cast<uint32_t>(v.Max)) return false;
      *static_cast<int32_t*>(field) = static_cast<int32_t>(x);
      return true;
    }
    case SettingKind::Binary: {
      uint8_t bytes[16] = {};
      uint32_t size = 0;
      if (RegistryReadBinary(key, v.Name, bytes, v.Bytes, &size) != RegistryOk) return false;
      auto* numbers = static_cast<int32_t*>(field);
      for (int k = 0; k < kHardwareButtonCount; ++k) {
        // Numbers are stored with the lowest byte first: the bytes 1, 2, 0, 0 give 1 + 2 * 256 =
        // 513. The top byte is widened to unsigned before the shift, because shifting it as an int
        // could run into the sign bit.
        numbers[k] = static_cast<int32_t>(bytes[4 * k] | (bytes[4 * k + 1] << 8) | (bytes[4 * k + 2] << 16) |
                                          (static_cast<uint32_t>(bytes[4 * k + 3]) << 24));
      }
      return true;
    }
  }
  return false;
}

void WriteSetting(RegistryKey key, const SettingValue& v, SettingsRecord& s) {
  void* field = v.Field(s);
  switch (v.Kind) {
    case SettingKind::Text: {
      const auto* text = static_cast<const char16_t*>(field);
      // The theme is stored under the name ThemeKeyName makes of it, since the load uses the
      // stored text to open the theme's key below "Themes".
      if (TextEqual(v.Name, u"LastTheme")) {
        char16_t name[kThemeNameCap];
        ThemeKeyName(text, name, kThemeNameCap);
        RegistrySetString(key, v.Name, TextView(name));
      } else {
        // The length search stops at the field's capacity, so a field without a terminator is not
        // read past its end.
        RegistrySetString(key, v.Name, std::u16string_view(text, TextLength(text, v.Bytes / 2)));
      }
      break;
    }
    case SettingKind::Number:
      RegistrySetDword(key, v.Name, static_cast<uint32_t>(*static_cast<int32_t*>(field)));
      break;
    case SettingKind::Binary: {
      uint8_t bytes[16];
      const auto* numbers = static_cast<const int32_t*>(field);
      // Byte k comes from number k / 4, shifted down by 8 * (k % 4) bits. Byte 6, for example, is
      // bits 16-23 of number 1, the layout ReadSetting puts together again.
      for (int k = 0; k < 16; ++k) bytes[k] = static_cast<uint8_t>(static_cast<uint32_t>(numbers[k / 4]) >> (8 * (k % 4)));
      RegistrySetValue(key, v.Name, RegistryTypeBinary, bytes, 16);
      break;
    }
  }
}

void WriteNamed(RegistryKey key, const char16_t* name, SettingsRecord& s) { WriteSetting(key, ValueNamed(name), s); }

// The folder proposed for saved games: language string 425 formatted with
// the documents folder, created when missing; the program folder when that
// fails.
void DefaultSaveFolder(char16_t* folder, size_t cap) {
  char16_t format[512];
  // Needs a loaded language module, which is why both callers load one before they ask for the
  // folder.
  LoadUiString(kSaveFolderFormat, format, 512);
  std::u16string documents = DeviceDocumentsFolder();
  FormatText(folder, cap, TextView(format), documents);
  if (folder[0] == 0 || !CreateDirectoryPath(TextView(folder))) TextCopy(folder, cap, TextView(AppPath));
}

// Steps 2-8 of the load: false at the first missing or bad value.
bool ReadStoredSettings(int all, SettingsRecord& s, ThemeValues& theme, bool* userKeyOpened, bool* noLanguage) {
  // These close themselves on every return, so no key is still held when LoadSettings goes on to
  // the defaults step and deletes the tree.
  HeldKey user, installation, prefs, themes, current;
  if (!user.Open(RegistryCurrentUser, kUserKeyPath)) return false;
  *userKeyOpened = true;
  if (!installation.Open(user.Key, u"Installation")) return false;
  uint32_t size = 0;
  // Only the presence and size of the value are checked; its text is not used. The limit of 18
  // bytes is nine UTF-16 units.
  if (RegistryQueryValue(installation.Key, u"Language", nullptr, nullptr, &size) != RegistryOk || size > 18) {
    return false;
  }
  if (!prefs.Open(user.Key, u"Preferences")) return false;
  if (!ReadSetting(prefs.Key, SettingValues[0], s)) return false;  // LastLang
  // A module that is already loaded is kept, even if LastLang names another language. A failure is
  // reported through its own flag so that LoadSettings does not mistake it for damaged values and
  // overwrite them with defaults.
  if (!LanguageModule && !LoadLanguageModule(s.LastLang, kLastLangCap)) {
    *noLanguage = true;
    return false;
  }
  // Starts behind LastLang, which has been read above, and stops before LastTheme, which is read
  // after the loop. With 79 rows this covers indexes 1 to 77.
  for (size_t i = 1; i + 1 < SettingValueCount; ++i) {
    const SettingValue& v = SettingValues[i];
    if (!v.Always && !all) continue;
    // The stored name is read only while the live one starts with "-". Otherwise the scratch
    // record keeps the live name it was copied from.
    if (TextEqual(v.Name, u"LastSavedGame") && Settings.LastSavedGame[0] != u'-') continue;
    if (!ReadSetting(prefs.Key, v, s)) return false;
    // An empty folder is not treated as damage. It is replaced by the default and written back at
    // once, so the next load finds a folder.
    if (TextEqual(v.Name, u"SaveGamePath") && s.SaveGamePath[0] == 0) {
      DefaultSaveFolder(s.SaveGamePath, kSaveGamePathCap);
      WriteSetting(prefs.Key, v, s);
    }
  }
  // Waits until the loop is done because it needs the stored names. A load of the display values
  // alone does not read them and so leaves them unchanged.
  if (all) AdaptPlayerNamesToLanguage(s);
  if (!ReadSetting(prefs.Key, SettingValues[SettingValueCount - 1], s)) return false;  // LastTheme
  if (!themes.Open(user.Key, u"Themes") || !current.Open(themes.Key, TextView(s.LastTheme))) return false;
  uint32_t resDll = 0;
  if (RegistryReadDword(current.Key, u"ResDll", &resDll) != RegistryOk) return false;
  theme.ResDll = static_cast<int32_t>(resDll);
  for (int k = 0; k < kThemeSoundCount; ++k) {
    // As with the table values, a single missing sound entry fails the load; a sound that is not
    // set must therefore be stored as an empty text.
    if (RegistryReadString(current.Key, ThemeSoundEvents[k], theme.SoundPaths[k], 520) != RegistryOk) return false;
  }
  return true;
}

bool WriteAssociation() {
  std::u16string app(TextView(AppPath));
  // Program paths may contain blanks, so the command puts quotes around both the program and the
  // file argument; without them the shell would split the line at the blank.
  const std::u16string values[4] = {u"Zanquil Game File", app + u"\\zanquice.exe,-71",
                                    u"\"" + app + u"\\zanquice.exe\" \"%1\"", u"Zanqui"};
  for (int k = 0; k < 4; ++k) {
    HeldKey key;
    if (!key.Create(RegistryClassesRoot, kAssociationKeys[k].Path, kAssociationKeys[k].Class)) return false;
    // The empty value name addresses the key's default value, which is where the shell looks for a
    // file association.
    RegistrySetString(key.Key, u"", values[k]);
  }
  return true;
}

// The defaults step: every value to its default, in memory and in the
// registry. 1, 0 when the association cannot be written, -2 without a
// language module.
int WriteDefaultSettings(bool firstRun, bool userKeyOpened) {
  // Runs at most twice. Only a failed association starts the second pass, which sets the language
  // again, makes sure a module is loaded and then returns SettingsKeysFailed before touching any
  // other value.
  for (int pass = 0;; ++pass) {
    // On a first run the flag is never set, because LoadSettings skips the stored values then. An
    // existing user key is not deleted in that case; its values are overwritten one by one.
    if (userKeyOpened) RegistryDeleteKeyTree(RegistryCurrentUser, kUserKeyPath);
    TextCopy(Settings.LastLang, u"ENG");
    if (!LanguageModule && !LoadDefaultLanguageModule()) return SettingsNoLanguage;
    if (pass > 0) return SettingsKeysFailed;

    SettingsRecord s;
    SetDefaultSettings(s);
    DefaultSaveFolder(s.SaveGamePath, kSaveGamePathCap);
    std::u16string app(TextView(AppPath));
    CreateDirectoryPath(app + u"\\Stats");
    CreateDirectoryPath(app + u"\\Hiscores");
    char16_t fallback[kPlayerNameCap];
    LoadUiString(kDefaultPlayerName0, fallback, static_cast<int>(kPlayerNameCap));
    OwnerPlayerName(fallback, 26, s.Player0Name, kPlayerNameCap);
    for (int k = 1; k < 4; ++k) LoadUiString(kDefaultPlayerName0 + k, PlayerNameSetting(s, k), 12);
    // A running game keeps the rules it is played with.
    bool keepRules = Game.NoGameInProgress == 0;
    // The old settings are saved before the defaults replace them. The preset and high-score file
    // go back together with the rules, so the running game still reports to the score file of the
    // rules it is played with.
    SettingsRecord running = Settings;
    Settings = s;
    if (keepRules) {
      Settings.Rules = running.Rules;
      Settings.RulePreset = running.RulePreset;
      TextCopy(Settings.HiScoreFile, TextView(running.HiScoreFile));
    } else {
      Game.FanCountScoring = 0;
    }
    for (auto& path : ThemeSoundPaths) path[0] = 0;
    CurrentResDll = 0;

    // Done before any user value is written, so a failure here leaves the Preferences key as it
    // was.
    if (firstRun && !WriteAssociation()) continue;

    HeldKey prefs, installation, theme;
    prefs.Create(RegistryCurrentUser, kPreferencesKeyPath);
    // Writes the defaults in s, not the live Settings. While a game is running the two may differ:
    // memory keeps the game's rules and the registry receives the default ones.
    for (const SettingValue& v : SettingValues) WriteSetting(prefs.Key, v, s);
    installation.Create(RegistryCurrentUser, kInstallationKeyPath);
    RegistrySetString(installation.Key, u"AppPath", app);
    // Eight units are at most 16 bytes with the terminator, which stays within the 18 bytes
    // ReadStoredSettings accepts.
    char16_t language[8];
    LoadUiString(kLanguageStringCode, language, 8);
    RegistrySetString(installation.Key, u"Language", TextView(language));
    theme.Create(RegistryCurrentUser, std::u16string(kThemesKeyPath) + u"\\Zanquil");
    RegistrySetDword(theme.Key, u"ResDll", 0);
    // Empty texts are written on purpose, since the strict load fails on a missing sound value.
    for (const char16_t* name : ThemeSoundEvents) RegistrySetString(theme.Key, name, u"");
    return SettingsLoaded;
  }
}

}  // namespace

// --- loading and saving ------------------------------------------------------------------

int LoadSettings(int all) {
  bool firstRun = false;
  // One missing association key is enough to count as a first run, and the stored settings are
  // then not read at all.
  for (const AssociationKey& a : kAssociationKeys) {
    HeldKey key;
    if (!key.Open(RegistryClassesRoot, a.Path)) {
      firstRun = true;
      break;
    }
  }
  bool userKeyOpened = false;
  if (!firstRun) {
    // Starting from the live settings lets the values that are not read, such as the rules when
    // all is 0, pass through the final copy unchanged.
    SettingsRecord s = Settings;
    ThemeValues theme;
    bool noLanguage = false;
    bool ok = ReadStoredSettings(all, s, theme, &userKeyOpened, &noLanguage);
    if (noLanguage) return SettingsNoLanguage;
    if (ok) {
      Settings = s;
      CurrentResDll = theme.ResDll;
      for (int k = 0; k < kThemeSoundCount; ++k) TextCopy(ThemeSoundPaths[k], TextView(theme.SoundPaths[k]));
      // This flag is not stored but derived from the rule value 2. It is refreshed only with a
      // full load, because otherwise the rules were not read.
      if (all) Game.FanCountScoring = Settings.Rules.PayToWinnerOnly == 2 ? 1 : 0;
      return SettingsLoaded;
    }
  }
  return WriteDefaultSettings(firstRun, userKeyOpened);
}

// Values of the LastUse group are left out even with all set; SaveSessionState writes those.
void SaveSettings(int all) {
  HeldKey user, prefs;
  if (!user.Create(RegistryCurrentUser, kUserKeyPath)) return;
  prefs.Create(user.Key, u"Preferences");
  for (const SettingValue& v : SettingValues) {
    if (v.Group == SettingGroup::Display || (all && v.Group == SettingGroup::Game)) WriteSetting(prefs.Key, v, Settings);
  }
}

void SaveSaveGamePath() {
  HeldKey prefs;
  if (!prefs.Create(RegistryCurrentUser, kPreferencesKeyPath)) return;
  WriteNamed(prefs.Key, u"SaveGamePath", Settings);
}

void SaveSessionState() {
  Settings.LastShowDeal = IsMenuItemChecked(CmdAnimatedDeal) ? 1 : 0;
  // If none of the three items is checked, the previous tile set stays.
  if (IsMenuItemChecked(CmdTileSet0)) Settings.LastShowTileSet = 0;
  else if (IsMenuItemChecked(CmdTileSet1)) Settings.LastShowTileSet = 1;
  else if (IsMenuItemChecked(CmdTileSet2)) Settings.LastShowTileSet = 2;
  Settings.LastShowMess = IsMenuItemChecked(CmdShowMessages) ? 1 : 0;
  Settings.LastSound = IsMenuItemChecked(CmdSound) ? 1 : 0;
  HeldKey prefs, installation;
  if (prefs.Create(RegistryCurrentUser, kPreferencesKeyPath)) {
    // AutoLoadLast belongs to the Game group but is written here too, so a change to it is kept
    // without a full SaveSettings.
    for (const char16_t* name : {u"AutoLoadLast", u"LastShowDeal", u"LastShowTileSet", u"LastShowMess", u"LastSound",
                                 u"LastLang", u"LastTheme", u"LastSavedGame"}) {
      WriteNamed(prefs.Key, name, Settings);
    }
  }
  if (installation.Create(RegistryCurrentUser, kInstallationKeyPath)) {
    RegistrySetString(installation.Key, u"AppPath", TextView(AppPath));
  }
}

// --- player names ---------------------------------------------------------------------

namespace {

// The built-in default names per language: the human's, then players 1-3
// (equal to strings 611-614 of each language's module).
struct DefaultNames {
  const char16_t* Code;
  const char16_t* Names[4];
};
// The position in a row is the player number, and names are compared only with the same position
// of other rows. "Anna" is a default for player 2 and would not be replaced as the name of player
// 1.
constexpr DefaultNames kDefaultNames[3] = {
    {u"ENG", {u"Player", u"John", u"Mary", u"Peter"}},
    {u"FIN", {u"Pelaaja", u"Mikko", u"Anna", u"Jukka"}},
    {u"SWE", {u"Spelare", u"Lars", u"Anna", u"Karin"}},
};

}  // namespace

void OwnerPlayerName(const char16_t* fallback, int maxOwnerChars, char16_t* name, size_t cap) {
  char16_t owner[65] = {};
  if (maxOwnerChars > 64) maxOwnerChars = 64;
  GetDeviceOwnerName(owner, maxOwnerChars);
  owner[64] = 0;
  // The search covers one unit more than was asked for, at most 65, which is the whole buffer with
  // its forced terminator.
  std::u16string_view o(owner, TextLength(owner, static_cast<size_t>(maxOwnerChars) + 1));
  if (!o.empty()) {
    size_t blank = o.find(u' ');
    // A first word of up to 12 characters is taken, so "Player One" gives "Player". A longer first
    // word falls through to the length test, fails it as well and ends in the fallback.
    if (blank != std::u16string_view::npos && blank < 13) {
      TextCopy(name, cap, o.substr(0, blank));
      return;
    }
    if (o.size() <= 12) {
      TextCopy(name, cap, o);
      return;
    }
  }
  TextCopy(name, cap, TextView(fallback));
}

void AdaptPlayerNamesToLanguage(SettingsRecord& s) {
  int lang = -1;
  for (int t = 0; t < 3; ++t) {
    if (TextEqualNoCase(TextView(s.LastLang), kDefaultNames[t].Code)) lang = t;
  }
  // For a language without built-in names, the stored names stay as they are, whatever language
  // they came from.
  if (lang < 0) return;
  for (int k = 0; k < 4; ++k) {
    char16_t* name = PlayerNameSetting(s, k);
    for (int t = 0; t < 3; ++t) {
      // With LastLang "ENG", a player 2 called "Anna" becomes "Mary". A name that is no built-in
      // default matches nothing and is kept as the player's own choice.
      if (t != lang && TextEqual(TextView(name), kDefaultNames[t].Names[k])) {
        TextCopy(name, kPlayerNameCap, kDefaultNames[lang].Names[k]);
        break;
      }
    }
  }
  // Also true when the name was already the default of the current language, so the owner's name
  // replaces it on each full load until the human has another name.
  if (TextEqual(TextView(s.Player0Name), kDefaultNames[lang].Names[0])) {
    OwnerPlayerName(kDefaultNames[lang].Names[0], 64, s.Player0Name, kPlayerNameCap);
  }
}

bool IsPlainLanguageCode(const char16_t* code) {
  std::u16string_view c = TextView(code);
  if (c.size() != 3) return false;
  for (char16_t ch : c) {
    // Written as explicit ranges to admit ASCII letters only; digits, dots, path separators and
    // accented letters fail.
    if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'))) return false;
  }
  return true;
}

bool IsPlainScoreFileName(const char16_t* name) {
  std::u16string_view n = TextView(name);
  // Eight characters and the terminator take 18 bytes, exactly the size of the HiScoreFile field.
  if (n.empty() || n.size() > 8) return false;
  for (char16_t ch : n) {
    if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))) return false;
  }
  return true;
}
