// The driver of zqtool drive: the program itself (the shell's start-up, its
// top-level loop turn for every message, its end) on the headless screen,
// with the script fed in whenever the program has nothing left to do: at the
// top level, and inside the nested loops of dialogs and waits through the
// headless backend's idle hook.
#include <cstdio>
#include <cstdlib>
#include <random>

#include "dialogs/claim_dialog.h"
#include "dialogs/message_box.h"
#include "engine/game_state.h"
#include "engine/human_moves.h"
#include "engine/seam_shell.h"
#include "engine/tile_lists.h"
#include "platform/backend_headless.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "shell/entry.h"
#include "shell/shell_state.h"
#include "tools/zqtool/drive/drive_script.h"

namespace {

constexpr int kDragSteps = 8;
// How long the program may take to end after the script's close request.
constexpr uint32_t kCloseLimitMs = 600000;

struct Wait {
  bool Active = false;
  uint32_t Until = 0;
  bool HumanTurn = false;  // until-human-turn: ends early when the human must discard
  bool PenUpAfter = false; // hold: the pen is lifted when the time is up
  int X = 0, Y = 0;
};

struct DriveState {
  const DriveScript* Script = nullptr;
  std::string* Output = nullptr;
  std::function<bool()> NestedHook;
  std::function<bool(DriveCommand*, bool)> NextCommand;
  size_t Next = 0;
  Wait Pending;
  bool Finished = false;  // the script has run out
  bool Running = false;   // the program runs (started and not yet ended)
  uint32_t ExhaustedSince = 0;  // tick when a nested loop found the script used up (0: not)
  int ExitCode = 0;
};
DriveState Drive;

bool HumanMustDiscard() { return HumanMayMove() && !Shell.TurnTimerRunning && !Game.TurnTickDue; }

std::u16string HandText() {
  std::u16string out;
  if (!HandLists[0]) return out;
  const int n = ListCount(0, HandLists[0]);
  for (int i = 0; i < n; ++i) {
    char16_t code[kTileCodeCap] = {};
    ListGetText(0, HandLists[0], i, code);
    out += TextView(code);
  }
  return out;
}

uint32_t FrontDialogId() {
  const WindowHandle dialog = DriveFrontDialog();
  return dialog == kNoWindow ? 0 : DialogTemplateId(dialog);
}

void InjectKey(const std::string& name) {
  struct Named {
    const char* Name;
    uint32_t Key;
  };
  static const Named kKeys[] = {{"Left", KeyLeft}, {"Right", KeyRight}, {"Up", KeyUp},     {"Down", KeyDown},
                                {"Home", KeyHome}, {"End", KeyEnd},     {"Enter", KeyEnter}, {"F1", KeyF1},
                                {"Escape", KeyEscape}};
  if (name == "Action") return InputActionKey();
  if (name == "Ctrl+Q") return InputKeyPress(KeyQ, ModControl);
  if (name.rfind("Button", 0) == 0) {
    const int button = name[6] - '1';
    InputHardwareButton(button, true);
    InputHardwareButton(button, false);
    return;
  }
  for (const Named& k : kKeys)
    if (name == k.Name) return InputKeyPress(k.Key);
}

void Drag(const DriveCommand& c) {
  InputPenDown(c.Args[0], c.Args[1]);
  for (int i = 1; i < kDragSteps; ++i)
    InputPenMove(c.Args[0] + (c.Args[2] - c.Args[0]) * i / kDragSteps,
                 c.Args[1] + (c.Args[3] - c.Args[1]) * i / kDragSteps);
  InputPenMove(c.Args[2], c.Args[3]);
  InputPenUp(c.Args[2], c.Args[3]);
}

void StartWait(uint32_t ms, bool humanTurn) {
  Drive.Pending = Wait{};
  Drive.Pending.Active = true;
  Drive.Pending.Until = GetTickCount32() + ms;
  Drive.Pending.HumanTurn = humanTurn;
}

// Runs one command; true when it gave the program something to do (input or
// a wait), false when it was done at once (shot, state).
bool RunCommand(const DriveCommand& c) {
  switch (c.Op) {
    case DriveOp::Tap: InputTap(c.Args[0], c.Args[1]); return true;
    case DriveOp::Double:
      InputTap(c.Args[0], c.Args[1]);
      InputTap(c.Args[0], c.Args[1]);
      return true;
    case DriveOp::Hold:
      InputPenDown(c.Args[0], c.Args[1]);
      StartWait(static_cast<uint32_t>(c.Args[2]), false);
      Drive.Pending.PenUpAfter = true;
      Drive.Pending.X = c.Args[0];
      Drive.Pending.Y = c.Args[1];
      return true;
    case DriveOp::Drag: Drag(c); return true;
    case DriveOp::Hover: InputHover(c.Args[0], c.Args[1]); return true;
    case DriveOp::Key: InjectKey(c.Text); return true;
    case DriveOp::Type: InputText(Utf8ToUtf16(c.Text)); return true;
    case DriveOp::Command:
      if (Shell.MainWindow) PostWindowMessage(Shell.MainWindow, MsgCommand, MakeParam(c.Args[0], 0), 0);
      return true;
    case DriveOp::Wait: StartWait(static_cast<uint32_t>(c.Args[0]), false); return true;
    case DriveOp::UntilHumanTurn: StartWait(static_cast<uint32_t>(c.Args[0]), true); return true;
    case DriveOp::Shot:
      if (!SaveScreenPng(c.Text)) std::fprintf(stderr, "%s:%d: cannot write %s\n", Drive.Script->File.c_str(), c.Line, c.Text.c_str());
      return false;
    case DriveOp::State:
      if (Drive.Output) {
        *Drive.Output += DriveStateLine() + "\n";
      } else {
        std::printf("%s\n", DriveStateLine().c_str());
        std::fflush(stdout);
      }
      return false;
    case DriveOp::Quit: InputCloseRequest(); return true;
  }
  return false;
}

// A box of the game that the script does not answer (one that comes up
// during the start-up or on the way to the human's turn, one that stands
// before a menu command, or one still up when the script has run out) is
// answered as a player who reads on would: OK for a modal notice once its OK
// guard is over, the first tile of the seat draw, pass in the claim dialog.
// (The self-closing notice closes by itself.) True when a box was answered.
bool AnswerBoxOnTheWay() {
  if (IsClaimDialogOpen() && ClaimDialog.Window != kNoWindow && !ClaimDialog.Ended)
    return PostWindowMessage(ClaimDialog.Window, MsgCommand, MakeParam(IDCANCEL, 0), 0);
  if (!IsMessageBoxOpen() || MessageBox.Window == kNoWindow || MessageBox.Ended) return false;
  if (MessageBox.PopupMode == MessageBoxModal && !MessageBox.OkGuard)
    return PostWindowMessage(MessageBox.Window, MsgCommand, MakeParam(kMessageBoxOkButton, 0), 0);
  if (MessageBox.PopupMode == MessageBoxSeatDraw)
    return PostWindowMessage(MessageBox.Window, MsgPenDown, PenTouching,
                             MakePointParam(MessageBox.SeatTilesX + 1, MessageBox.SeatTilesY + 1));
  return false;
}

// An idle moment of the program (nothing queued): the wait in force lets
// time pass up to the next timer, or the next commands run. False when the
// script has run out and nothing is waited for. Inside a nested loop (an
// animation, a timed wait, a modal box) the loop itself moves the clock: a
// wait of the script only ends there, so that an animation's own waits are
// never cut short.
bool AdvanceScript(bool nested) {
  for (;;) {
    if (Drive.Pending.Active) {
      const uint32_t now = GetTickCount32();
      const bool done = TickReached(Drive.Pending.Until, now) || (Drive.Pending.HumanTurn && HumanMustDiscard());
      if (done) {
        const Wait w = Drive.Pending;
        Drive.Pending = Wait{};
        if (w.PenUpAfter) {
          InputPenUp(w.X, w.Y);
          return true;
        }
        continue;
      }
      if (nested) return Drive.Pending.HumanTurn && AnswerBoxOnTheWay();
      uint32_t target = Drive.Pending.Until;
      uint32_t deadline = 0;
      if (NextTimerDeadline(&deadline) && !TickReached(deadline, now) &&
          static_cast<int32_t>(deadline - target) < 0)
        target = deadline;
      if (!TickReached(target, now)) SetVirtualTick(target);
      return true;
    }
    if (!Drive.Script) return false;
    if (Drive.Next < Drive.Script->Commands.size()) {
      // The menu cannot be reached while a box of the game is up: the player
      // answers it before he gives the command.
      if (nested && Drive.Script->Commands[Drive.Next].Op == DriveOp::Command &&
          (IsMessageBoxOpen() || IsClaimDialogOpen()))
        return AnswerBoxOnTheWay();
      if (RunCommand(Drive.Script->Commands[Drive.Next++])) return true;
      continue;
    }
    DriveCommand generated;
    if (!Drive.NextCommand || !Drive.NextCommand(&generated, nested)) return false;
    if (RunCommand(generated)) return true;
  }
}

// The idle hook of the nested loops (dialogs, message boxes, waits).
bool NestedIdle(void*) {
  if (Drive.NestedHook && Drive.NestedHook()) return true;
  // Nothing of the script reaches the program before its start-up is
  // complete (the main window is disabled during the splash wait); a notice
  // of the start-up gets its OK.
  if (!Shell.StartUpComplete) return AnswerBoxOnTheWay();
  if (Drive.Script && AdvanceScript(true)) {
    Drive.ExhaustedSince = 0;
    return true;
  }
  if (Drive.Script && (Drive.Pending.Active || Drive.Next < Drive.Script->Commands.size())) return false;
  if (AnswerBoxOnTheWay()) {
    Drive.ExhaustedSince = 0;
    return true;
  }
  if (!DriveNestedLoopWaitsForInput()) return false;
  // A nested loop (a modal box) that waits, within one message of the
  // top-level loop, for input the script does not give would wait for ever
  // on the virtual clock: the drive gives up.
  const uint32_t now = GetTickCount32();
  // (The mark is odd, never 0: it may stand one tick after now.)
  if (Drive.ExhaustedSince == 0) Drive.ExhaustedSince = now | 1;
  if (static_cast<int32_t>(now - Drive.ExhaustedSince) > static_cast<int32_t>(kCloseLimitMs)) {
    std::fputs("zqtool drive: the program waits for input that the script does not give\n", stderr);
    std::fflush(stdout);
    std::_Exit(3);
  }
  return false;
}

}  // namespace

bool DriveNestedLoopWaitsForInput() {
  // A box or a dialog in front waits for input; so does the points dialog
  // while the player has hidden it to look at the table (its loop runs on).
  if (CurrentMessageBox() != kNoWindow) return true;
  const WindowHandle active = GetActiveWindow();
  if (active != kNoWindow && IsDialogWindow(active)) return true;
  const WindowHandle points = Shell.PointsDialogWindow;
  return points != kNoWindow && IsWindowAlive(points) && !IsWindowVisible(points);
}

WindowHandle DriveFrontDialog() {
  WindowHandle windows[kMaxWindows];
  const int n = ListChildWindows(kNoWindow, windows, kMaxWindows);
  for (int i = 0; i < n && i < kMaxWindows; ++i)
    if (IsWindowVisible(windows[i]) && IsDialogWindow(windows[i])) return windows[i];
  return kNoWindow;
}

std::string DriveStateLine() {
  std::string s = "state: game=";
  s += Game.NoGameInProgress ? "0" : "1";
  s += " hand=" + std::to_string(Game.HandNumber);
  s += " round=" + Utf16ToUtf8(TextView(Game.RoundWindName));
  s += " deal=" + std::to_string(Game.DealNumber);
  s += " tilesleft=" + std::to_string(Game.TilesLeft);
  s += " turn=" + std::to_string(Game.CurrentSeat);
  s += " human=" + Utf16ToUtf8(HandText());
  s += " drawn=" + (Game.HumanDrawnTile[0] ? Utf16ToUtf8(TextView(Game.HumanDrawnTile)) : std::string("-"));
  s += " scores=";
  for (int p = 0; p < 4; ++p) s += (p ? "," : "") + std::to_string(PlayerRecords[p].Score);
  s += " dialog=" + std::to_string(FrontDialogId());
  s += " paused=" + std::to_string(IsMenuItemChecked(116) ? 1 : 0);
  return s;
}

bool DriveBegin(const DriveOptions& options) {
  Drive = DriveState{};
  Drive.Output = options.Output;
  Drive.NestedHook = options.NestedIdle;
  Drive.NextCommand = options.NextCommand;
  // The deal seeds come from the virtual clock: its start is drawn from the
  // seed, or from real entropy without one.
  uint64_t x = options.HaveSeed ? options.Seed
                                : (static_cast<uint64_t>(std::random_device{}()) << 32 | std::random_device{}());
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  UseVirtualClock(kHeadlessStartTick + static_cast<uint32_t>(x & 0x3FFFFFF), HeadlessStartTime());
  ScreenOptions screen;
  screen.Backend = BackendHeadless;
  std::string error;
  if (!StartScreen(screen, &error)) {
    std::fprintf(stderr, "zqtool drive: %s\n", error.c_str());
    return false;
  }
  SetHeadlessIdleScript(NestedIdle, nullptr);
  std::string commandLine;
  for (size_t i = 0; i < options.ProgramArgs.size(); ++i) commandLine += (i ? " " : "") + options.ProgramArgs[i];
  Drive.Running = StartProgram(Utf8ToUtf16(commandLine)) != 0;
  // The loop's first turn completes the start-up, whatever is queued.
  if (Drive.Running) WakeMainLoop();
  return true;
}

bool DriveRunning() { return Drive.Running; }

void DriveRun(const DriveScript& script) {
  Drive.Script = &script;
  Drive.Next = 0;
  Drive.Pending = Wait{};
  Drive.Finished = false;
  Message m;
  while (Drive.Running) {
    if (IsQuitPending()) {
      if (GetNextMessage(&m) == 0) Drive.ExitCode = static_cast<int>(m.WParam);
      Drive.Running = false;
      break;
    }
    if (TakeMessage(&m)) {
      Drive.ExhaustedSince = 0;
      HandleLoopMessage(m);
      continue;
    }
    if (!Drive.Finished && AdvanceScript(false)) continue;
    Drive.Finished = true;
    break;
  }
  Drive.Script = nullptr;
}

int DriveEnd() {
  Message m;
  // The program is closed as the window manager would, unless it ended.
  if (Drive.Running && IsWindowAlive(Shell.MainWindow)) InputCloseRequest();
  const uint32_t limit = GetTickCount32() + kCloseLimitMs;
  while (Drive.Running) {
    if (IsQuitPending()) {
      if (GetNextMessage(&m) == 0) Drive.ExitCode = static_cast<int>(m.WParam);
      break;
    }
    if (TakeMessage(&m)) {
      Drive.ExhaustedSince = 0;
      HandleLoopMessage(m);
      continue;
    }
    uint32_t deadline = 0;
    if (TickReached(limit, GetTickCount32()) || !NextTimerDeadline(&deadline)) break;
    SetVirtualTick(deadline);
  }
  Drive.Running = false;
  SetHeadlessIdleScript(nullptr, nullptr);
  EndProgram();
  StopScreen();
  return Drive.ExitCode;
}

int RunDrive(const DriveOptions& options, const DriveScript& script) {
  if (!DriveBegin(options)) return 1;
  DriveRun(script);
  return DriveEnd();
}
