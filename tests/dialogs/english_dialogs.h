// The fixture of the tests of the game's dialogs with the English language
// module the build makes (its templates and texts), a program folder that
// exists, and the recording fakes cleared.
#pragma once

#include <string>

#include "engine/ui_text.h"
#include "platform/resource_module.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/file_helpers.h"
#include "storage/settings.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/fakes/fake_log.h"
#include "view/dc_slots.h"

class EnglishDialogsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ModuleLoadResult result;
    Language.reset(LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll", &result));
    ASSERT_NE(Language, nullptr);
    LanguageModule = Language.get();
    CreateDirectoryPath(TextView(AppPath));
    ResetFakes();
    QueueNoMainWindow();
  }
  // The storage fake names a main window that does not exist: the dialogs
  // are made without an owner.
  static void QueueNoMainWindow() {
    for (int i = 0; i < 8; ++i) QueueFakeResult("GetMainWindowHandle", 0);
  }
  void Pump() { Drain(); }
  // The first tile set of the program's art, held as the view holds it, for
  // the dialogs that draw tiles; ReleaseAllSlots gives it back.
  static bool LoadTileSheet() {
    if (CreateSlotContexts(0) != 1 || LoadSlotBitmap(ProgramResources(), TileSheet, 1) != 1) return false;
    CreateTileMask();
    CreateWorkSurface();
    return true;
  }
};
