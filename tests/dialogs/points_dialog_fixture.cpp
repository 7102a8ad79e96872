// The fixture of the points dialog's tests (points_dialog_fixture.h).
#include "tests/dialogs/points_dialog_fixture.h"

#include <string>

#include "engine/settings_record.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/device_files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "storage/file_helpers.h"
#include "storage/hand_record.h"
#include "storage/session_totals.h"
#include "storage/settings.h"
#include "storage/storage_state.h"
#include "storage/themes.h"
#include "tests/fakes/fake_log.h"
#include "view/dc_slots.h"
#include "view/theme.h"
#include "view/view_state.h"

namespace {

// Sets the stage for a points dialog test and drives the dialog as a player would. SetUp resets
// game, storage, settings and fakes, then creates a main window and loads resources; TearDown
// closes a dialog left open before it releases them. RecordGame fills the history file and the
// session totals with predictable hands. RunPoints scripts the steps and then stays in
// ShowPointsDialog, while the hook from SetUp hands each fake pump call to the real one. Taps and
// clicks go in as screen input, and Drain dispatches what they cause.
intptr_t TestMainProc(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg == MsgEraseBackground) return 1;
  return DefaultWindowProcedure(w, msg, wp, lp);
}

}  // namespace

void PointsDialogTest::SetUp() {
  DialogsTest::SetUp();
  SetInstalledFolder(ZQ_BIN_DIR);
  CreateDirectoryPath(TextView(AppPath));
  ModuleLoadResult result;
  Language.reset(LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll", &result));
  ASSERT_NE(Language, nullptr);
  // Language keeps ownership; LanguageModule only borrows the pointer.
  LanguageModule = Language.get();
  ResetGameState();
  ResetStorageState();
  SetDefaultSettings();
  TextCopy(Settings.LastTheme, u"Zanquil");
  CurrentResDll = 0;
  Settings.FadeFrequency = Settings.ZoomFrequency = Settings.RotateFrequency = 0;
  View = ViewState{};
  Points = PointsDialogState{};
  ResetPointsFakes();
  ResetFakes();
  // The dialog's pump is the real one (and the log does not grow with it).
  SetFakeCallHook([](const FakeCall& c) {
    if (c.Function != "PumpOneMessage") return;
    // Clearing at each pump also drops the earlier entries, so a test cannot look up calls logged
    // before the last pump.
    ClearFakeCalls();
    PumpNextMessage();
  });

  WindowClassInfo info;
  info.Name = u"PointsTestMain";
  info.Procedure = TestMainProc;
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
  // The handle is queued once per expected call, so this has to wait until Main exists.
  for (int i = 0; i < 400; ++i) QueueFakeResult("GetMainWindowHandle", Main);
  ASSERT_EQ(InitResources(), 1);

  const char16_t* names[4] = {u"Anna", u"Bertil", u"Cecilia", u"David"};
  for (int i = 0; i < 4; ++i) {
    TextCopy(PlayerRecords[i].Name, names[i]);
    TextCopy(PlayerRecords[i].SeatWind, SeatWindKeys[i]);
    PlayerRecords[i].Score = Settings.Rules.InitialPoints;
  }
}

void PointsDialogTest::TearDown() {
  // A step that failed early may have left the dialog open; it has to go while the hook and the
  // view resources are still there.
  if (Points.PointsDialogWindow) ClosePointsDialog(Points.PointsDialogWindow);
  SetFakeCallHook(nullptr);
  ResetFakes();
  ReleaseViewResources();
  DialogsTest::TearDown();
  SetInstalledFolder("");
}

void PointsDialogTest::RecordGame(int n) {
  Game.NoGameInProgress = 0;
  Game.GameInProgress = 1;
  Storage.GameStatsValid = 1;
  // The loop adds each hand to the session totals, so they must start from zero.
  ResetSessionTotals();
  char16_t path[kGamePathCap] = {};
  GetHandHistoryPath(path, kGamePathCap);
  int32_t scores[4] = {2000, 2000, 2000, 2000};
  for (int k = 1; k <= n; ++k) {
    HandRecord r{};
    TextCopy(r.Tag, u"ZN1.0");
    TextCopy(r.Title, u"@East/1/R0");
    r.HandNumber = k;
    const int winner = k % 4;
    // Hand 2 is won by player 2 on player 3's discard; hand 4 by player 0 on player 1's.
    r.DiscarderSeat = k % 2 ? -1 : (winner + 1) % 4;
    r.FreshTileLiableSeat = r.NineTileLiableSeat = -1;
    for (int i = 0; i < 4; ++i) {
      PlayerScoreSheet& s = r.Sheets[i];
      TextCopy(s.SeatWind, SeatWindKeys[i]);
      if (i == winner) {
        TextCopy(s.MeldString, u"LRLRLRB2B3B4");
        TextCopy(s.HandString, u"C5C5C5D1D2D3WEWE");
        s.PointItems[0] = 20;
        s.PointItems[ItemExposedDragonPung] = 4;
        s.DoubleCounts[DoubleDragonPungs] = 1;
        s.HandTotal = 50;
      } else {
        TextCopy(s.HandString, u"B1B9C1C9D1D9LGLRLWWEWSWW");
        s.HandTotal = 10 * i;
      }
      // The hand's claims, which the store puts into the sheets.
      SessionTotals[i].HandClaimsMade = (k + i) % 3;
      SessionTotals[i].HandDiscardsClaimed = k % 2;
    }
    for (int i = 0; i < 4; ++i) {
      if (i == winner) continue;
      // Payments[a][b] is what a gets from b, so both signs are written and each hand sums to
      // zero. After hand 1 player 1 has 2000 + 150 = 2150 and the others 1950.
      r.Payments[winner][i] = 50;
      r.Payments[i][winner] = -50;
    }
    for (int i = 0; i < 4; ++i) {
      int32_t net = 0;
      for (int j = 0; j < 4; ++j) net += r.Payments[i][j];
      r.Sheets[i].NetPayment = net;
      scores[i] += net;
      r.Sheets[i].ScoreAfter = scores[i];
    }
    // Hands has room for eight; later hands go to the file only.
    if (k <= 8) Hands[k - 1] = r;
    // Neither call below is given the record, so it has to be in CurrentHandRecord first.
    CurrentHandRecord = r;
    StoreHandRecord(TextView(path), k);
    AddHandToSessionTotals();
  }
  for (int i = 0; i < 4; ++i) PlayerRecords[i].Score = scores[i];
  Game.HandNumber = n;
}

void PointsDialogTest::RunPoints(int mode, std::vector<std::function<void()>> steps) {
  steps.push_back([] {
    if (Points.PointsDialogWindow) ClosePointsDialog(Points.PointsDialogWindow);
  });
  Script(std::move(steps));
  ShowPointsDialog(mode);
}

void PointsDialogTest::Drain() {
  Message m;
  // The limit of 2000 ends the loop even when messages keep producing new ones.
  for (int i = 0; i < 2000 && TakeMessage(&m); ++i) DispatchMessageRecord(m);
  ComposeScreen();
}

WindowHandle PointsDialogTest::Item(int id) const { return GetDialogItem(Points.PointsDialogWindow, id); }
bool PointsDialogTest::Enabled(int id) const { return IsWindowEnabled(Item(id)); }
bool PointsDialogTest::Shown(int id) const { return IsWindowShown(Item(id)); }

void PointsDialogTest::TapDialog(int x, int y) {
  // InputTap takes screen coordinates, hence the conversion.
  const Point p = ClientToScreen(Points.PointsDialogWindow, Point{x, y});
  InputTap(p.X, p.Y);
  Drain();
}

void PointsDialogTest::ClickButton(int id) {
  const WindowHandle b = Item(id);
  const Rect r = GetWindowScreenRect(b);
  InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  Drain();
}
