// Rule presets and the preset file "ZANQUI.CFG" in the program folder: a
// headerless array of 254-byte records, eight built in (0-7) and the user's
// after them. A record holds a name, the base name of its high-score and
// statistics files, four numbers and five "0"/"1" strings that encode a
// RuleSet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/rules.h"

// --- the record ---------------------------------------------------------------------
constexpr size_t kPresetRecordSize = 254;
constexpr int kBuiltInPresetCount = 8;
constexpr size_t kPresetNameCap = 36;  // 72 bytes: at most 35 characters
constexpr size_t kPresetScoreFileCap = 9;
constexpr size_t kFlagsCap = 23;
constexpr size_t kModesCap = 10;
constexpr size_t kAcceptsCap = 8;
constexpr size_t kDoublesCap = 6;
constexpr size_t kLimitHandsCap = 21;
constexpr size_t kPresetReservedSize = 20;

struct PresetRecord {
  char16_t Name[kPresetNameCap] = {};                 // offset 0
  char16_t HiScoreFile[kPresetScoreFileCap] = {};     // 72
  uint16_t InitialPoints = 0;                         // 90
  uint16_t LimitPoints = 0;                           // 92
  uint16_t MinPoints = 0;                             // 94
  uint16_t MaxChows = 0;                              // 96
  char16_t Flags[kFlagsCap] = {};                     // 98
  char16_t Modes[kModesCap] = {};                     // 144
  char16_t Accepts[kAcceptsCap] = {};                 // 164
  char16_t Doubles[kDoublesCap] = {};                 // 180
  char16_t LimitHands[kLimitHandsCap] = {};           // 192
  uint8_t Reserved[kPresetReservedSize] = {};         // 234, never read
};

// The record's bytes, field by field (texts zero-filled after their NUL).
void EncodePresetRecord(const PresetRecord& record, uint8_t* bytes);
// A record from 254 bytes; every text is cut to its field and terminated.
void DecodePresetRecord(const uint8_t* bytes, PresetRecord* record);

// --- the encoded rules ---------------------------------------------------------------
struct RuleStrings {
  char16_t Flags[kFlagsCap] = {};
  char16_t Modes[kModesCap] = {};
  char16_t Accepts[kAcceptsCap] = {};
  char16_t Doubles[kDoublesCap] = {};
  char16_t LimitHands[kLimitHandsCap] = {};
};
extern RuleStrings EncodedRuleStrings;

// --- state shared with the preferences ------------------------------------------------
extern std::vector<PresetRecord> PresetTable;  // may hold one record beyond PresetCount
extern int PresetCount;
extern int SelectedPreset;
extern int RulesAreCustom;
// The name typed in the preset name dialog, for SaveRulesAsNewPreset.
extern char16_t PresetNameInput[kPresetNameCap];

// --- operations ---------------------------------------------------------------------
// The preset file's device path: AppPath + "\ZANQUI.CFG".
void PresetFilePath(char16_t* path, size_t cap);
// The record of built-in preset i (0-7), its name from the language module.
PresetRecord BuiltInPreset(int i);

int LoadPresetTable();
// The table from the bytes of a preset file (whole records only; built-in
// names from the language module).
void LoadPresetTableFromBytes(const uint8_t* bytes, size_t size);
int CreateDefaultPresets();
void EncodeRuleStrings();
void ApplyPreset(int i);
int IsPresetModified();
// Copies the current rules (the four numbers and the encoded strings) into
// a record.
void StoreCurrentRules(PresetRecord& record);
int WritePresetRecord(int i);
int DeletePreset(int i);
int SaveRulesAsNewPreset(uint32_t parent);
void UpdateCurrentPreset(uint32_t parent);
int CountPresets();
int FindPresetByHiScoreFile(int i, const char16_t* name);

// A fresh high-score base name ("ZQ" and up to four hexadecimal digits) that
// no file and no preset record uses under any of its three derived names;
// false when none could be found.
bool MakeFreshScoreFileName(char16_t* name, size_t cap);
// The base name of preset p's hand (kind 0), game (1) or statistics (2)
// file, in a buffer that the next call overwrites.
const char16_t* GetScoreFileName(int preset, int kind);
// The display name of preset `index`, in a buffer that the next call
// overwrites; owner owns the error message.
const char16_t* ReadPresetName(uint32_t owner, int index);
