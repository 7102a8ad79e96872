// A fresh device root for storage tests, with the program folder at
// "\Program Files\Zanquil" (the built modules are found there through the
// installed folder), the engine's settings and game state at their defaults,
// no language module loaded and the fakes cleared.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "storage/language_module.h"
#include "storage/presets.h"
#include "storage/settings.h"
#include "storage/themes.h"
#include "tests/fakes/fake_log.h"
#include "tests/fakes/storage_fakes.h"
#include "tests/support/temp_root.h"

class StorageTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    FreeLanguageModule();
    TextCopy(AppPath, u"\\Program Files\\Zanquil");
    SetDefaultSettings();
    Game = GameState{};
    ResetStorageFakes();
    PresetTable.clear();
    PresetCount = 0;
    SelectedPreset = 0;
    RulesAreCustom = 0;
    ThemeTable.clear();
  }
  void TearDown() override {
    FreeLanguageModule();
    TempRootTest::TearDown();
  }
  static std::u16string UiText(uint32_t number) {
    char16_t buf[kUiTextCap];
    return std::u16string(TextView(LoadUiString(number, buf)));
  }
  // Opens (creating) a key of the current user's tree for a test to edit.
  static RegistryKey UserKey(std::u16string_view path) {
    RegistryKey k = RegistryNoKey;
    EXPECT_EQ(RegistryCreateKey(RegistryCurrentUser, path, kUserKeyClass, &k), RegistryOk);
    return k;
  }
  static std::u16string ReadString(RegistryKey root, std::u16string_view path, std::u16string_view name) {
    RegistryKey k = RegistryNoKey;
    if (RegistryOpenKey(root, path, &k) != RegistryOk) return u"<no key>";
    char16_t buf[600];
    RegistryResult r = RegistryReadString(k, name, buf, sizeof buf);
    RegistryCloseKey(k);
    return r == RegistryOk ? std::u16string(TextView(buf)) : u"<no value>";
  }
  static int64_t ReadNumber(std::u16string_view path, std::u16string_view name) {
    RegistryKey k = RegistryNoKey;
    if (RegistryOpenKey(RegistryCurrentUser, path, &k) != RegistryOk) return -1;
    uint32_t v = 0;
    RegistryResult r = RegistryReadDword(k, name, &v);
    RegistryCloseKey(k);
    return r == RegistryOk ? static_cast<int64_t>(v) : -1;
  }
  // Host path (relative to the root) of the program folder.
  static std::string AppHost(const std::string& rest = "") {
    return "Program Files/Zanquil" + (rest.empty() ? "" : "/" + rest);
  }
};
