// Figures of the points dialog: painting one score sheet, and opening the
// dialog over full high-score tables (50 entries each) until auto-play
// closes it again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "dialogs/points_dialog.h"
#include "dialogs/points_state.h"
#include "dialogs/score_sheet_paint.h"
#include "engine/game_state.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/backend_headless.h"
#include "platform/device_files.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/high_scores.h"
#include "storage/settings.h"
#include "storage/storage_state.h"
#include "storage/themes.h"
#include "tests/fakes/fake_log.h"
#include "view/dc_slots.h"
#include "view/theme.h"
#include "view/view_state.h"

namespace {

// Times the points dialog inside a nearly complete program environment. PointsBenchSetup builds
// that in its constructor, from the temporary root and virtual clock through the screen, language
// module and main window to the score data, and its destructor takes it down again. Most of this
// lives in globals such as Settings, CurrentHandRecord and Points, so the order of the steps
// matters and two setups must not overlap. BenchMainProc serves the main window and reports
// background erasing as done without drawing.
intptr_t BenchMainProc(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg == MsgEraseBackground) return 1;
  return DefaultWindowProcedure(w, msg, wp, lp);
}

// A device root, the English module, the headless screen and the view.
struct PointsBenchSetup {
  std::string Root;
  // Owns the module; the global LanguageModule only borrows the pointer.
  ResourceModulePtr Language;
  WindowHandle Main = kNoWindow;

  PointsBenchSetup() {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/zqbench-points-XXXXXX";
    Root = mkdtemp(tmpl);
    setenv("ZANQUIL_ROOT", Root.c_str(), 1);
    RegistryReset();
    SetInstalledFolder(ZQ_BIN_DIR);
    SetDeviceAppFolder(u"\\Program Files\\Zanquil");
    TextCopy(AppPath, TextView(DeviceAppFolder().c_str()));
    CreateDirectoryPath(TextView(AppPath));
    ResetWindowSystem();
    UseVirtualClock(kHeadlessStartTick, HeadlessStartTime());
    ScreenOptions options;
    options.Backend = BackendHeadless;
    std::string error;
    StartScreen(options, &error);
    ModuleLoadResult result;
    Language.reset(LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll", &result));
    LanguageModule = Language.get();
    ResetGameState();
    ResetStorageState();
    SetDefaultSettings();
    TextCopy(Settings.LastTheme, u"Zanquil");
    CurrentResDll = 0;
    View = ViewState{};
    // Of the faked calls only PumpOneMessage is acted on: it is passed to the real message pump,
    // so that the dialog's loop gets its messages. Clearing the log each time keeps it from
    // growing through thousands of passes.
    SetFakeCallHook([](const FakeCall& c) {
      if (c.Function != "PumpOneMessage") return;
      ClearFakeCalls();
      PumpNextMessage();
    });
    WindowClassInfo info;
    info.Name = u"PointsBenchMain";
    info.Procedure = BenchMainProc;
    RegisterWindowClass(info);
    WindowCreateInfo w;
    w.ClassName = info.Name;
    w.Style = StyleVisible;
    w.X = 0;
    w.Y = kTopStripHeight;
    w.Width = 240;
    w.Height = 268;
    Main = CreateWindowRecord(w);
    // The window must exist by now, since its handle is the value queued. The large count is there
    // to cover the lookups of a long benchmark run.
    for (int i = 0; i < 100000; ++i) QueueFakeResult("GetMainWindowHandle", Main);
    InitResources();
    for (int i = 0; i < 4; ++i) {
      TextCopy(PlayerRecords[i].Name, i ? u"Bertil" : u"Anna");
      TextCopy(PlayerRecords[i].SeatWind, SeatWindKeys[i]);
      TextCopy(CurrentHandRecord.Sheets[i].SeatWind, SeatWindKeys[i]);
    }
    // A won hand with doubles and a payment table.
    PlayerScoreSheet& s = CurrentHandRecord.Sheets[1];
    TextCopy(s.MeldString, u"LRLRLRb5B5B5b5");
    TextCopy(s.HandString, u"C1C2C3D7D7D7WWWW");
    s.PointItems[0] = 20;
    s.PointItems[ItemExposedDragonPung] = 4;
    s.PointItems[ItemConcealedSimpleKong] = 16;
    s.DoubleCounts[DoubleDragonPungs] = 1;
    s.LimitHandCode = -2;
    s.HandTotal = 190;
    // Row 1 of the payments gets 190 from each of the three other players; the winner's own column
    // is left alone.
    for (int j = 0; j < 4; ++j)
      if (j != 1) CurrentHandRecord.Payments[1][j] = 190;
    // Full tables.
    for (int i = 0; i < kScoreTableEntries; ++i) {
      HandHiScoreEntry& h = HandHiScores.Entries[i];
      // Starting from an empty entry keeps values from an earlier setup out of the fields not set
      // here.
      h = HandHiScoreEntry{};
      TextCopy(h.SeatWind, u"East");
      TextCopy(h.Name, u"Anna");
      // Totals fall by one per row, so the table is already in descending order: 1000 for the
      // first entry, 951 for the fiftieth.
      h.HandTotal = 1000 - i;
      GameHiScoreEntry& g = GameHiScores.Entries[i];
      g = GameHiScoreEntry{};
      g.GameId = i + 1;
      g.FinalScore = 3000 - i;
      g.HandCount = 100;
    }
    SaveHandHiScores();
    TextCopy(Storage.GameHiScoreFile, u"ZQGS03");
    SaveGameHiScores();
  }
  ~PointsBenchSetup() {
    // The hook goes first, so that calls made during the teardown no longer pump messages.
    SetFakeCallHook(nullptr);
    ReleaseViewResources();
    ResetWindowSystem();
    StopScreen();
    // Cleared here because the Language member frees the module right after this body ends.
    LanguageModule = nullptr;
    std::error_code ec;
    // The overload with an error code reports a failed removal without throwing, which matters in
    // a destructor.
    std::filesystem::remove_all(Root, ec);
  }
};

void BM_PaintScoreSheet(benchmark::State& state) {
  PointsBenchSetup setup;
  SurfacePtr screen(CreateSurface(240, 268, SurfaceColour));
  ContextPtr dc(CreateMemoryContext());
  SelectSurface(dc.get(), screen.get());
  // Argument 1 selects the sheet filled in by the setup, while -1 is not an index into the sheets.
  const int player = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Points is global and outlives a pass, so the paging is set back to have each pass paint from
    // the same state.
    Points.SheetPageCount = Points.SheetPageIndex = 0;
    PaintScoreSheet(dc.get(), Rect{0, 0, 240, 268}, player, 0, 0, 0, 0);
    benchmark::DoNotOptimize(screen->Pixels.data());
  }
}
BENCHMARK(BM_PaintScoreSheet)->Arg(-1)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opening in the hand high-score view (no game: both tables are read) and
// closing by the auto-play timer (virtual time).
void BM_OpenPointsDialogWithFullTables(benchmark::State& state) {
  PointsBenchSetup setup;
  // Set after the setup, which resets the game state. Without auto-play nothing in the loop would
  // close the dialog.
  Game.AutoPlay = 1;
  Game.NoGameInProgress = 1;
  for (auto _ : state) {
    ShowPointsDialog(0);
    benchmark::DoNotOptimize(Points.PointsView);
  }
}
BENCHMARK(BM_OpenPointsDialogWithFullTables)->Unit(benchmark::kMillisecond);

}  // namespace
