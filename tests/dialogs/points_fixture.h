// The points dialog's tests: the English language module, a clean game
// state and a hand record to fill.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dialogs/points_state.h"
#include "dialogs/points_totals.h"
#include "engine/game_state.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/resource_module.h"
#include "platform/text.h"
#include "storage/session_totals.h"
#include "storage/storage_state.h"

// Prepares the global state that the points calculations read, without opening a window. Each test
// starts with empty settings, dialog state and totals, four named players whose winds match the
// sheets of the current hand, and the language module loaded for Text.
class PointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleLoadResult result;
    Eng.reset(LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll", &result));
    ASSERT_NE(Eng, nullptr);
    LanguageModule = Eng.get();
    ResetGameState();
    ResetStorageState();
    Settings = SettingsRecord{};
    Points = PointsDialogState{};
    for (auto& t : ShownHandTotals) t = ShownTotalsRecord{};
    ResetSessionTotals();
    CurrentHandRecord = HandRecord{};
    const char16_t* names[4] = {u"Anna", u"Bertil", u"Cecilia", u"David"};
    const char16_t* winds[4] = {u"East", u"South", u"West", u"North"};
    for (int i = 0; i < 4; ++i) {
      TextCopy(PlayerRecords[i].Name, names[i]);
      TextCopy(PlayerRecords[i].SeatWind, winds[i]);
      TextCopy(CurrentHandRecord.Sheets[i].SeatWind, winds[i]);
    }
    // A cleared record would name seat 0 in these fields; -1 stands for nobody.
    CurrentHandRecord.DiscarderSeat = -1;
    CurrentHandRecord.FreshTileLiableSeat = -1;
    CurrentHandRecord.NineTileLiableSeat = -1;
  }
  // Eng frees the module when the fixture is destroyed, so the borrowed pointer is dropped first.
  void TearDown() override { LanguageModule = nullptr; }

  static std::u16string Text(uint32_t number) {
    char16_t buf[kUiTextCap] = {};
    // The text is copied out because buf ends with the call.
    return std::u16string(TextView(LoadUiString(number, buf)));
  }

  ResourceModulePtr Eng;
};
