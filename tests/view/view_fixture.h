// The fixture of the table view's tests: a fresh device root, the headless
// screen on the virtual clock, the English language module, a main window
// that paints from the back buffer and draws the action buttons, and the
// view started on it (InitResources).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/backend_headless.h"
#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window.h"
#include "storage/settings.h"
#include "storage/themes.h"
#include "tests/view/view_fakes.h"
#include "view/action_buttons.h"
#include "view/dc_slots.h"
#include "view/table_drawing.h"
#include "view/theme.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

inline intptr_t TestMainWindowProc(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg == MsgPaint) {
    PaintInfo paint;
    DrawContext* dc = BeginWindowPaint(w, &paint);
    PaintTable(dc, GetClientRect(w));
    EndWindowPaint(w, &paint);
    return 0;
  }
  if (msg == MsgEraseBackground) return 1;
  if (msg == MsgOwnerDraw && DrawActionButtonItem(ParamRecord<OwnerDrawItem>(lp))) return 1;
  return DefaultWindowProcedure(w, msg, wp, lp);
}

class ViewTest : public ::testing::Test {
 protected:
  // Settings a test wants before the view starts.
  virtual void BeforeStart() {}

  void SetUp() override {
    char tmpl[] = "/tmp/zqview-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Root = tmpl;
    setenv("ZANQUIL_ROOT", Root.c_str(), 1);
    RegistryReset();
    SetInstalledFolder(ZQ_BIN_DIR);
    SetDeviceAppFolder(u"\\Program Files\\Zanquil");
    TextCopy(AppPath, TextView(DeviceAppFolder().c_str()));

    ResetWindowSystem();
    UseVirtualClock(kHeadlessStartTick, HeadlessStartTime());
    ScreenOptions options;
    options.Backend = BackendHeadless;
    std::string error;
    ASSERT_TRUE(StartScreen(options, &error)) << error;

    Language = LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll");
    ASSERT_NE(Language, nullptr);
    LanguageModule = Language;
    ResetGameState();
    SetDefaultSettings();
    TextCopy(Settings.LastTheme, u"Zanquil");
    CurrentResDll = 0;
    // Animations off unless a test turns them on: tiles are drawn at once.
    Settings.FadeFrequency = Settings.ZoomFrequency = Settings.RotateFrequency = 0;
    ResetViewFakes();
    View = ViewState{};

    WindowClassInfo info;
    info.Name = u"ZanquilTestMain";
    info.Procedure = TestMainWindowProc;
    ASSERT_TRUE(RegisterWindowClass(info));
    WindowCreateInfo w;
    w.ClassName = info.Name;
    w.Style = StyleVisible;
    w.X = 0;
    w.Y = kTopStripHeight;
    w.Width = 240;
    w.Height = 268;
    Main = CreateWindowRecord(w);
    ASSERT_NE(Main, kNoWindow);
    ViewFakes.MainWindow = Main;
    BeforeStart();
    ASSERT_EQ(InitResources(), 1);
  }

  void TearDown() override {
    SetAnimationFrameHook(nullptr);
    ReleaseViewResources();
    ResetWindowSystem();
    StopScreen();
    UseRealClock();
    LanguageModule = nullptr;
    FreeResourceModule(Language);
    RegistryReset();
    SetInstalledFolder("");
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
    unsetenv("ZANQUIL_ROOT");
  }

  // Pumps until nothing is pending (paints included).
  void Settle() {
    for (int i = 0; i < 200 && PumpNextMessage(); ++i) {
    }
    ComposeScreen();
  }

  // The composed tile of a sheet cell over a background colour, pixel (x, y).
  static uint32_t SheetPixel(int cellX, int cellY, int x, int y) {
    return SurfacePixel(DcSlots[TileSheet].Bitmap, cellX + x, cellY + y);
  }

  std::string Root;
  ResourceModule* Language = nullptr;
  WindowHandle Main = kNoWindow;
};
