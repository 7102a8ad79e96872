// The settings record: one field per value of the "Preferences" registry key,
// named after the value, with the current rules as Settings.Rules. Loaded and
// saved by the storage layer, edited by the dialogs, read everywhere.
//
// Strings keep the buffer sizes of their registry reads (bytes / 2
// characters, NUL included); numbers are 32-bit DWORDs, held signed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/rules.h"

constexpr size_t kLastLangCap = 4;         // 8 bytes
constexpr size_t kSaveGamePathCap = 260;   // 520 bytes
constexpr size_t kHiScoreFileCap = 9;      // 18 bytes
constexpr size_t kPlayerNameCap = 13;      // 26 bytes
constexpr size_t kLastSavedGameCap = 260;  // 520 bytes
constexpr size_t kLastThemeCap = 20;       // 40 bytes
constexpr int kHardwareButtonCount = 4;

struct SettingsRecord {
  char16_t LastLang[kLastLangCap] = u"ENG";
  int32_t DelayTime = 5000;
  int32_t AllowHints = 1;
  int32_t AllowUndo = 1;
  int32_t AllowRestart = 1;
  int32_t NotifyClaim = 1;
  int32_t ShowWallOnDeal = 1;
  int32_t ShowDiscardSource = 1;
  int32_t ShowSplashScreen = 1;
  int32_t AppButtons[kHardwareButtonCount] = {0, 0, 0, 0};  // binary, 16 bytes
  int32_t ShowDiscarded = 1;  // 0 off, 1 per player, 2 one common panel
  int32_t AutoLoadLast = 1;
  int32_t RulePreset = 3;
  char16_t SaveGamePath[kSaveGamePathCap] = u"";
  int32_t FadeFrequency = 5;
  int32_t FadeDelay = 50;
  int32_t ZoomFrequency = 5;
  int32_t ZoomDelay = 5;
  int32_t RotateFrequency = 5;
  int32_t RotateDelay = 5;
  RuleSet Rules;  // UseExtendedTiles ... RoundToTen, in the registry's order
  char16_t HiScoreFile[kHiScoreFileCap] = u"ZQHS03";
  char16_t Player0Name[kPlayerNameCap] = u"";
  char16_t Player1Name[kPlayerNameCap] = u"";
  char16_t Player2Name[kPlayerNameCap] = u"";
  char16_t Player3Name[kPlayerNameCap] = u"";
  int32_t Player0Skill = 0;
  int32_t Player1Skill = 1;
  int32_t Player2Skill = 2;
  int32_t Player3Skill = 3;
  int32_t Player0Scatter = 0;
  int32_t Player1Scatter = 0;
  int32_t Player2Scatter = 0;
  int32_t Player3Scatter = 0;
  int32_t LastShowDeal = 1;
  int32_t LastShowTileSet = 1;
  int32_t LastShowMess = 1;
  int32_t LastSound = 1;
  char16_t LastSavedGame[kLastSavedGameCap] = u"";
  char16_t LastTheme[kLastThemeCap] = u"Zanquil";
};

extern SettingsRecord Settings;

// Every field to its default value. The player names and SaveGamePath, whose
// defaults come from the language module, the device owner and the documents
// folder, are left empty here for the storage layer to fill.
void SetDefaultSettings();
void SetDefaultSettings(SettingsRecord& settings);

// Player k's name, skill and scatter fields (k 0-3; null for others).
char16_t* PlayerNameSetting(SettingsRecord& settings, int player);
int32_t* PlayerSkillSetting(SettingsRecord& settings, int player);
int32_t* PlayerScatterSetting(SettingsRecord& settings, int player);
