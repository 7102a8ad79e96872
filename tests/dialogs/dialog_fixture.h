// The fixture of the dialog tests: the platform's dialog fixture (a clean
// headless screen on the virtual clock, dialogs made in code, taps and keys,
// a script of steps that runs while a modal loop waits for input), plus a
// fresh device root with the program folder at "\Program Files\Zanquil",
// default settings and game state, a language module made in memory from
// the texts a test names, the table view started when a test asks, and
// screenshots for a look.
#pragma once

#include <string>
#include <vector>

#include "platform/resource_module.h"
#include "tests/platform/ui_fixture.h"
#include "tests/support/temp_root.h"

// A language text of the module the fixture makes.
struct UiText {
  uint32_t Number = 0;
  std::u16string_view Text;
};

// The temporary device root, kept by the fixture beside the screen.
struct DeviceRoot : TempRootTest {
  void TestBody() override {}
  void Start() { SetUp(); }
  void Stop() { TearDown(); }
  using TempRootTest::PutHostFile;
};

class DialogsTest : public UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the table view (the built-in theme) over the main window, as
  // the program does before any dialog opens; stopped at the end.
  void StartView(WindowHandle main);
  // Replaces the language module with one holding only these texts.
  void UseLanguageTexts(const std::vector<UiText>& texts);
  // Saves the screen as <name>.png under the build's screenshots/dialogs
  // folder and returns the path.
  std::string Screenshot(const std::string& name);

  DeviceRoot Root;
  ResourceModulePtr Language;
  ResourceModule* PreviousLanguage = nullptr;
  bool ViewStarted = false;
};
