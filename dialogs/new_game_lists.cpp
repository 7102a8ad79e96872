// The two lists of the new-game dialog and the preset it applies: the
// human's names gathered from the statistics files, the presets of the
// preset file, and the change of the current rules to the chosen preset.
#include <algorithm>

#include "dialogs/new_game_dialog.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"
#include "storage/statistics_file.h"

namespace {

// Builds the contents of the dialog's two lists and carries out the preset choice. Names come from
// the statistics files, are freed of duplicates and sorted, and then gain the current player's
// name if it is absent. Presets come from the preset file, which is rebuilt when it is too short
// or unreadable, plus an entry for custom rules where needed. Applying a preset reads the file
// again instead of relying on the list, then updates the rules and saves. Settings.RulePreset ties
// the two preset steps together: it picks the selected item and tells whether there is anything to
// apply.
constexpr uint32_t kCustomRulesText = 325;
constexpr uint32_t kPresetNameText = 620;  // 620-627: the built-in names
constexpr uint32_t kPresetUnreadableText = 1046;
constexpr int kBuiltInNameChars = 34;
constexpr size_t kMaxPresetFileBytes = kPresetRecordSize * 65536;
constexpr size_t kMaxStatsFileBytes = 16u << 20;

std::u16string PresetFile() {
  char16_t path[kDevicePathMax];
  PresetFilePath(path, kDevicePathMax);
  return std::u16string(TextView(path));
}

bool LessNoCase(const std::u16string& a, const std::u16string& b) { return TextCompareNoCase(a, b) < 0; }

bool ContainsNoCase(const std::vector<std::u16string>& names, std::u16string_view name) {
  for (const std::u16string& n : names) {
    if (TextEqualNoCase(n, name)) return true;
  }
  return false;
}

// The whole preset file; a missing one is made with the built-ins first,
// one of fewer than eight records or one that cannot be read is made anew
// once. False when no readable file can be had.
bool ReadPresetFileBytes(std::vector<uint8_t>* bytes) {
  const std::u16string path = PresetFile();
  // The first pass may delete a bad file, and the second then finds it missing and has it made
  // again. A file of five records is dropped this way, those five included. A second failure gives
  // up without deleting.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!FileExists(path) && !LoadPresetTable()) return false;
    bytes->clear();
    bool readable = ReadWholeDeviceFile(path, bytes, kMaxPresetFileBytes);
    if (readable && bytes->size() >= kPresetRecordSize * kBuiltInPresetCount) return true;
    if (attempt == 1 || !DeleteDeviceFile(path)) return false;
  }
  return false;
}

}  // namespace

// --- names -------------------------------------------------------------------------------

std::vector<std::u16string> CollectStatisticsNames() {
  std::vector<std::u16string> names;
  const std::u16string folder = std::u16string(TextView(AppPath)) + u"\\Stats\\";
  FileSearch search;
  FoundFile found;
  for (bool more = FindFirstDeviceFile(folder + u"ZQ*.DAT", &search, &found); more;
       more = FindNextDeviceFile(&search, &found)) {
    if (found.IsFolder) continue;
    std::vector<uint8_t> bytes;
    if (!ReadWholeDeviceFile(folder + std::u16string(TextView(found.Name)), &bytes, kMaxStatsFileBytes)) continue;
    for (const StatsRecord& r : DecodeStatsFile(bytes)) {
      std::u16string_view name = TextView(r.Name);
      // The first spelling met wins: after "Anna", a later "ANNA" is skipped.
      if (name.empty() || TextFind(name, u"[AI]") != TextNotFound || ContainsNoCase(names, name)) continue;
      names.emplace_back(name);
    }
  }
  std::stable_sort(names.begin(), names.end(), LessNoCase);
  return names;
}

std::vector<std::u16string> PlayerNameChoices(std::u16string_view playerName, int* selected) {
  std::vector<std::u16string> names = CollectStatisticsNames();
  if (!playerName.empty() && !ContainsNoCase(names, playerName)) {
    std::u16string name(playerName);
    // upper_bound relies on the names being sorted by the same LessNoCase, and inserting at its
    // result keeps them so.
    names.insert(std::upper_bound(names.begin(), names.end(), name, LessNoCase), name);
  }
  int at = -1;
  // An exact match is tried first, then one without regard to case: a player stored as "ANNA"
  // selects a listed "Anna". An empty player name matches nothing and leaves -1.
  for (size_t i = 0; i < names.size() && at < 0; ++i) {
    if (TextEqual(names[i], playerName)) at = static_cast<int>(i);
  }
  for (size_t i = 0; i < names.size() && at < 0; ++i) {
    if (TextEqualNoCase(names[i], playerName)) at = static_cast<int>(i);
  }
  if (selected) *selected = at;
  return names;
}

// --- presets ------------------------------------------------------------------------------

PresetChoiceList ReadPresetChoices() {
  PresetChoiceList list;
  std::vector<uint8_t> bytes;
  int count = 0;
  if (ReadPresetFileBytes(&bytes)) {
    // The division drops a partial record at the end. After a successful read count is at least
    // kBuiltInPresetCount.
    count = static_cast<int>(bytes.size() / kPresetRecordSize);
    list.Items.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      PresetRecord r;
      DecodePresetRecord(bytes.data() + static_cast<size_t>(i) * kPresetRecordSize, &r);
      PresetChoice& item = list.Items[static_cast<size_t>(i)];
      if (i < kBuiltInPresetCount) {
        // Built-in names come from the program's texts, not from the record: item 3 loads text
        // 623. The length passed is 34 characters and the terminator.
        LoadUiString(kPresetNameText + static_cast<uint32_t>(i), item.Name, kBuiltInNameChars + 1);
      } else {
        TextCopy(item.Name, TextView(r.Name));
      }
      item.Preset = i;
    }
  }
  if (Settings.RulePreset >= count || Settings.RulePreset < 0) {
    // The current rules are not a stored preset: one more entry stands for them.
    list.NotStored = count > 0 ? 1 : 0;
    PresetChoice custom;
    LoadUiString(kCustomRulesText, custom.Name);
    // The entry keeps the out-of-range number, so it cannot clash with a stored index. With ten
    // records and RulePreset 12, it becomes item 10 with Preset 12 and is the one selected below.
    // Choosing it makes ApplyPresetChoice return early, with the rules untouched.
    custom.Preset = Settings.RulePreset;
    list.Items.push_back(custom);
  }
  for (size_t i = 0; i < list.Items.size(); ++i) {
    if (list.Items[i].Preset == Settings.RulePreset) {
      list.Selected = static_cast<int>(i);
      break;
    }
  }
  return list;
}

int ApplyPresetChoice(int p, int* tilesChanged) {
  if (tilesChanged) *tilesChanged = 0;
  if (p == Settings.RulePreset) return 1;
  std::vector<uint8_t> bytes;
  const std::u16string path = PresetFile();
  // The test for p >= 0 must come first, since p is cast to an unsigned size further on. Preset 9
  // needs ten whole records in the file.
  bool read = p >= 0 && FileExists(path) && ReadWholeDeviceFile(path, &bytes, kMaxPresetFileBytes) &&
              bytes.size() >= (static_cast<size_t>(p) + 1) * kPresetRecordSize;
  if (!read) {
    char16_t text[kUiTextCap];
    LoadUiString(kPresetUnreadableText, text);
    ShowSystemMessageBox(GetMainWindowHandle(), TextView(text), u"Zanquil", SystemMessageIconStop);
    return 0;
  }
  // Taken before ApplyPreset changes the rules, as the old value is needed for the comparison at
  // the end.
  const int32_t extendedBefore = Settings.Rules.UseExtendedTiles;
  LoadPresetTableFromBytes(bytes.data(), bytes.size());
  ApplyPreset(p);
  // The new number is set before saving, so that rules and preset number are stored together.
  Settings.RulePreset = p;
  SaveSettings(1);
  if (tilesChanged) *tilesChanged = extendedBefore != Settings.Rules.UseExtendedTiles ? 1 : 0;
  return 1;
}
