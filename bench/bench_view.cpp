// The table view's figures: composing the back buffer of a full table and
// presenting it, one masked tile composition, and a theme switch.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "platform/message.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/backend_headless.h"
#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window.h"
#include "storage/seam_view.h"
#include "storage/settings.h"
#include "storage/themes.h"
#include "tests/view/view_fakes.h"
#include "view/dc_slots.h"
#include "view/table_drawing.h"
#include "view/theme.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

namespace {

// Times the table view on one shared setup: the first benchmark to call StartView builds the
// screen, window, resources and a dealt table, and later calls return at once. The benchmarks
// therefore work on the same global state, and what one leaves behind, such as the current theme,
// is what the next one starts with. BenchMainProc answers paint messages by handing the client
// area to PaintTable, between the calls that begin and end the painting.
intptr_t BenchMainProc(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg == MsgPaint) {
    PaintInfo paint;
    DrawContext* dc = BeginWindowPaint(w, &paint);
    PaintTable(dc, GetClientRect(w));
    EndWindowPaint(w, &paint);
    return 0;
  }
  return DefaultWindowProcedure(w, msg, wp, lp);
}

// The view started once on the headless screen with a full table.
void StartView() {
  static bool started = false;
  if (started) return;
  // Set before the work is done, which is harmless for the checked steps below, as their failure
  // aborts the process.
  started = true;
  char tmpl[] = "/tmp/zqbench-XXXXXX";
  if (!mkdtemp(tmpl)) abort();
  setenv("ZANQUIL_ROOT", tmpl, 1);
  SetInstalledFolder(ZQ_BIN_DIR);
  SetDeviceAppFolder(u"\\Program Files\\Zanquil");
  TextCopy(AppPath, TextView(DeviceAppFolder().c_str()));
  UseVirtualClock(kHeadlessStartTick, HeadlessStartTime());
  ScreenOptions options;
  options.Backend = BackendHeadless;
  std::string error;
  if (!StartScreen(options, &error)) abort();
  LanguageModule = LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll");
  ResetGameState();
  SetDefaultSettings();
  // Zero frequencies keep the fade, zoom and rotate effects out of the timed drawing.
  Settings.FadeFrequency = Settings.ZoomFrequency = Settings.RotateFrequency = 0;
  WindowClassInfo info;
  info.Name = u"BenchMain";
  info.Procedure = BenchMainProc;
  RegisterWindowClass(info);
  WindowCreateInfo w;
  w.ClassName = info.Name;
  w.Style = StyleVisible;
  w.X = 0;
  w.Y = kTopStripHeight;
  w.Width = 240;
  w.Height = 268;
  // The handle is stored before InitResources and the first redraw, so that view code asking for
  // the main window can find it.
  ViewFakes.MainWindow = CreateWindowRecord(w);
  if (!InitResources()) abort();
  Game.NoGameInProgress = 0;
  static const char16_t* const kTiles[13] = {u"B1", u"B2", u"B3", u"C4", u"C5", u"C6", u"D7",
                                              u"D8", u"D9", u"LG", u"LR", u"WE", u"WS"};
  for (int p = 0; p < 4; ++p) {
    TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[p]);
    for (int i = 0; i < 13; ++i) ListAdd(0, HandLists[p], kTiles[i]);
    // Each player's discards start one tile further on: player 0 takes tiles 0 to 9 and player 3
    // takes 3 to 12, the last index there is.
    for (int i = 0; i < 10; ++i) ListAdd(0, DiscardLists[p], kTiles[(i + p) % 13]);
  }
  SetMenuItemChecked(122, 1);
  // Comes last, when hands, discards and winds are in place to be drawn.
  RedrawTableTiles();
}

void BM_ComposeAndPresentTable(benchmark::State& state) {
  StartView();
  for (auto _ : state) {
    ComposeBackBuffer(BoardLayer);
    RepaintTable(1);
    PresentScreen();
  }
}
BENCHMARK(BM_ComposeAndPresentTable);

void BM_BlitTileWithMask(benchmark::State& state) {
  StartView();
  // The background is read from the CleanBackground slot and not from the board, so a pass does
  // not build on the tile drawn by the one before.
  for (auto _ : state)
    BlitTile(DcSlots[BoardLayer].Context, DcSlots[TileSheet].Context, 32, 20, 10, 38, 16, 20,
             DcSlots[CleanBackground].Context, 10, 38, BlitHand, AnimateNone);
}
BENCHMARK(BM_BlitTileWithMask);

void BM_ThemeSwitch(benchmark::State& state) {
  StartView();
  int next = 1;
  for (auto _ : state) {
    // SwitchTheme takes no argument, so the wanted theme is set in the global first.
    CurrentResDll = next;
    if (!SwitchTheme()) state.SkipWithError("switch failed");
    // Flips between 1 and 0, so that successive passes ask for different themes and each has a
    // real switch to make.
    next = 1 - next;
  }
}
BENCHMARK(BM_ThemeSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
