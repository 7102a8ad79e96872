// zqtool settings and zqtool presets: the settings as the program loads them
// at start-up (a first run writes the defaults), and the decoded rules of
// every record of the preset file (created as the program creates it), both
// in the device root of ZANQUIL_ROOT or the default one.
//
// The notices storage would show in a message box are printed on stderr.
#include <cstdio>
#include <string>

#include "engine/settings_record.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/presets.h"
#include "storage/settings.h"
#include "tests/fakes/fake_log.h"
#include "tools/zqtool/commands.h"

namespace {

std::string ValueText(const SettingValue& v, SettingsRecord& s) {
  void* field = v.Field(s);
  switch (v.Kind) {
    case SettingKind::Number:
      return std::to_string(*static_cast<int32_t*>(field));
    case SettingKind::Text:
      return Utf16ToUtf8(TextView(static_cast<char16_t*>(field)));
    case SettingKind::Binary: {
      const auto* n = static_cast<int32_t*>(field);
      std::string out;
      for (int k = 0; k < kHardwareButtonCount; ++k) out += (k ? " " : "") + std::to_string(n[k]);
      return out;
    }
  }
  return std::string();
}

bool IsRule(const SettingValue& v, SettingsRecord& s) {
  auto* field = static_cast<char*>(v.Field(s));
  auto* rules = reinterpret_cast<char*>(&s.Rules);
  return field >= rules && field < rules + sizeof(RuleSet);
}

// Prints the message boxes storage asked for.
void PrintNotices() {
  for (const FakeCall& c : FakeCalls()) {
    if (c.Function == "ShowSystemMessageBox") std::fprintf(stderr, "zqtool: message box: %s\n", c.Args.c_str());
  }
}

// The settings load of start-up; false (after saying why) when it fails.
bool LoadLikeStartUp() {
  TextCopy(Settings.LastSavedGame, u"-");
  int r = LoadSettings(1);
  PrintNotices();
  if (r == SettingsLoaded) return true;
  std::fprintf(stderr, "zqtool: %s\n",
               r == SettingsNoLanguage ? "no language module could be loaded" : "Error creating system registry keys.");
  return false;
}

int NoArguments(const char* command, int argc) {
  if (argc == 0) return 0;
  std::fprintf(stderr, "zqtool %s: takes no arguments\nusage: zqtool %s\n", command, command);
  return 2;
}

}  // namespace

int RunSettingsCommand(int argc, char** argv) {
  (void)argv;
  if (int bad = NoArguments("settings", argc)) return bad;
  if (!LoadLikeStartUp()) return 1;
  for (const SettingValue& v : SettingValues) {
    std::printf("%s: %s\n", Utf16ToUtf8(v.Name).c_str(), ValueText(v, Settings).c_str());
  }
  return RegistryFlush() ? 0 : 1;
}

int RunPresetsCommand(int argc, char** argv) {
  (void)argv;
  if (int bad = NoArguments("presets", argc)) return bad;
  if (!LoadLikeStartUp()) return 1;
  if (!LoadPresetTable()) {
    std::fprintf(stderr, "zqtool: the preset file could not be read or created\n");
    return 1;
  }
  for (int k = 0; k < PresetCount; ++k) {
    std::printf("preset %d: %s\n", k, Utf16ToUtf8(TextView(PresetTable[static_cast<size_t>(k)].Name)).c_str());
    SetDefaultRules(Settings.Rules);
    ApplyPreset(k);
    for (const SettingValue& v : SettingValues) {
      if (!IsRule(v, Settings)) continue;
      std::printf("  %s: %s\n", Utf16ToUtf8(v.Name).c_str(), ValueText(v, Settings).c_str());
    }
  }
  PrintNotices();
  return RegistryFlush() ? 0 : 1;
}
