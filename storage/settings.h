// Settings and the registry: every Settings value under the current user's
// "Software\Vostrel\Zanquil\1.0\Preferences", the first run with its file
// association and folders, the reset of a damaged configuration, the default
// player names from the device owner and the language, and the routines that
// write the values back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/settings_record.h"
#include "platform/device_files.h"

// --- registry layout ------------------------------------------------------------
extern const char16_t kUserKeyPath[];         // "Software\Vostrel\Zanquil\1.0"
extern const char16_t kPreferencesKeyPath[];  // ... "\Preferences"
extern const char16_t kInstallationKeyPath[]; // ... "\Installation"
extern const char16_t kThemesKeyPath[];       // ... "\Themes"
extern const char16_t kUserKeyClass[];        // "Application Per-User Data"

// The program folder (a device path without a trailing "\"), set at start-up
// and written to "Installation" by SaveSessionState.
extern char16_t AppPath[kDevicePathMax];

// --- the value table, in the registry's read order ---------------------------------
enum class SettingKind : uint8_t { Text, Number, Binary };
// Who writes a value besides the defaults step: SaveSettings always
// (Display), SaveSettings with `all` (Game), SaveSessionState (LastUse).
enum class SettingGroup : uint8_t { Display, Game, LastUse };
struct SettingValue {
  const char16_t* Name;
  SettingKind Kind;
  uint32_t Bytes;      // the registry read's buffer size
  bool Always;         // read also when only the display values are loaded
  SettingGroup Group;
  int32_t Max;         // numbers: the stored value must lie in 0..Max (-1: any)
  bool (*Valid)(const char16_t* text);  // texts: null, or the form they must have
  void* (*Field)(SettingsRecord& settings);
};
constexpr size_t SettingValueCount = 79;
extern const SettingValue SettingValues[SettingValueCount];
// The table entry of a value name (exact spelling), or null.
const SettingValue* FindSettingValue(const char16_t* name);

// --- loading and saving --------------------------------------------------------------
enum LoadSettingsResult : int { SettingsKeysFailed = 0, SettingsLoaded = 1, SettingsNoLanguage = -2 };
// Loads the settings (all = 0: only the values read always); on a first run
// or a damaged configuration writes every value with its default.
int LoadSettings(int all);
// Writes the display and animation values; with `all` also the rules, the
// players, the preset and the save folder.
void SaveSettings(int all);
void SaveSaveGamePath();
// At exit: takes the values of the last use from the menu and writes them.
void SaveSessionState();

// --- pieces of the load, for the dialogs and tests --------------------------------
// The owner rule for player 0's name: the owner's first word or whole name
// (at most maxOwnerChars characters asked for), else the fallback.
void OwnerPlayerName(const char16_t* fallback, int maxOwnerChars, char16_t* name, size_t cap);
// Replaces default player names of the other built-in languages by those of
// settings.LastLang, then applies the owner rule to the human's default name.
void AdaptPlayerNamesToLanguage(SettingsRecord& settings);
// True for a three-letter ASCII language code.
bool IsPlainLanguageCode(const char16_t* code);
// True for a preset high-score base name: up to eight ASCII letters and digits.
bool IsPlainScoreFileName(const char16_t* name);
