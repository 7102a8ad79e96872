// The fixture of the dialog tests (tests/dialogs/dialog_fixture.h).
#include "tests/dialogs/dialog_fixture.h"

#include <filesystem>

#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/device_files.h"
#include "storage/settings.h"
#include "storage/themes.h"
#include "tests/fakes/fake_log.h"
#include "view/theme.h"
#include "view/view_state.h"

// Builds the surroundings of a dialog test in layers and takes them down again. The device root
// starts first and stops last, with the screen of the base fixture inside it. A test may then call
// UseLanguageTexts and StartView, which need the state set here. ViewStarted tells TearDown
// whether there are view resources to release, and the previous language module is put back at the
// end.
void DialogsTest::SetUp() {
  Root.Start();
  UiTest::SetUp();
  RegisterControlClasses();
  PreviousLanguage = LanguageModule;
  LanguageModule = nullptr;
  TextCopy(AppPath, u"\\Program Files\\Zanquil");
  SetDefaultSettings();
  Game = GameState{};
}

void DialogsTest::StartView(WindowHandle main) {
  SetInstalledFolder(ZQ_BIN_DIR);
  TextCopy(Settings.LastTheme, u"Zanquil");
  CurrentResDll = 0;
  // Tiles are drawn at once: the animations wait on the shell's pump, which
  // is a recording fake here.
  Settings.FadeFrequency = Settings.ZoomFrequency = Settings.RotateFrequency = 0;
  View = ViewState{};
  // The fake hands out queued results, so the window must be queued before the view's resources
  // are set up.
  QueueFakeResult("GetMainWindowHandle", main);
  // A failed assertion returns from here at once, leaving ViewStarted false, so TearDown does not
  // release a view that never started.
  ASSERT_EQ(InitResources(), 1);
  ViewStarted = true;
}

void DialogsTest::TearDown() {
  if (ViewStarted) ReleaseViewResources();
  ViewStarted = false;
  View = ViewState{};
  UiTest::TearDown();
  // The global pointer is moved away first, so it never points to the module that the next line
  // frees.
  LanguageModule = PreviousLanguage;
  Language.reset();
  Root.Stop();
}

void DialogsTest::UseLanguageTexts(const std::vector<UiText>& texts) {
  std::vector<ResourceEntry> entries;
  for (const UiText& t : texts) {
    ResourceEntry e;
    e.Type = ResString;
    e.Id = t.Number;
    for (char16_t c : t.Text) {
      // Each character is stored as two bytes, low byte first: "C" (0x43) becomes 43 00.
      e.Bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      e.Bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    entries.push_back(std::move(e));
  }
  std::vector<uint8_t> image = BuildModuleImage(entries);
  Language.reset(LoadResourceModuleMemory(image.data(), image.size()));
  LanguageModule = Language.get();
}

std::string DialogsTest::Screenshot(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(ZQ_BIN_DIR).parent_path() / "screenshots" / "dialogs";
  std::error_code ec;
  // The error code form does not throw; if the folder cannot be made, the save below fails and
  // reports the path.
  std::filesystem::create_directories(dir, ec);
  const std::string path = (dir / (name + ".png")).string();
  EXPECT_TRUE(SaveScreenPng(path)) << path;
  return path;
}
