// The random-input soak of zqtool drive (monkey.h). The monkey is the
// drive's generator of commands: whenever the program waits for input, at
// the top level or inside a dialog's or box's own loop, it first checks the
// table and then gives one random input. Games are kept short: after a few
// hands or a few hundred inputs the monkey ends the game or starts a new one.
// Everything is drawn from one generator seeded with the run's seed, and the
// program's deals from the virtual clock seeded with it too, so a seed
// repeats its run input for input.
#include "tools/zqtool/drive/monkey.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/game_state.h"
#include "engine/human_moves.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "tools/zqtool/drive/drive_script.h"
#include "tools/zqtool/table_check.h"

namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kStripHeight = 26;   // the title strip; the menu bar is as high
constexpr int kBarTop = kScreenHeight - kStripHeight;
// A game is ended by the monkey after this many hands at most ...
constexpr int kMaxHandsPerGame = 3;
// ... or after this many inputs at most (a random share of it).
constexpr int kMaxStepsPerGame = 500;
// A window in front gets random input for up to this many steps, then the
// answers that close it (Enter, Escape, its OK); still there after
// kStuckSteps more, it counts as a window that cannot be closed.
constexpr int kMaxRandomAnswers = 12;
constexpr int kStuckSteps = 400;
// A game that the monkey could not end after this many more inputs.
constexpr int kEndingSteps = 2000;
// Real seconds without a single input: the program hangs.
constexpr unsigned kHangSeconds = 300;

const char* const kKeys[] = {"Left", "Right", "Up", "Down", "Home", "End", "Enter", "Action", "F1", "Escape"};
const char* const kDialogKeys[] = {"Left", "Right", "Up", "Down", "Home", "End", "Action", "F1"};
// The menu commands a person can choose (the monkey posts only those present
// and enabled); Exit is rarer and given apart.
const int kCommands[] = {CmdOpen,          CmdSave,         CmdSaveAs,        CmdLastPoints, CmdRules,
                         CmdPreferences,   CmdStatistics,   CmdLanguage,      CmdNewGame,    CmdEndGame,
                         CmdUndo,          CmdRestartHand,  CmdPause,         CmdReady,      CmdGoToSnapshot,
                         CmdResume,        CmdAnimatedDeal, CmdShowAllHands,  CmdShowMessages, CmdSound,
                         CmdAutoPlay,      CmdHint,         CmdDiscardsOverOpponents, CmdWhatsThis, CmdAbout,
                         CmdWebSite,       CmdHelpContents, CmdQuickStart,    CmdCompass,    CmdTileSet0,
                         CmdTileSet1,      CmdTileSet2,     CmdCompassFromResults};
const char* const kTexts[] = {"1", "25", "500", "-3", "A", "Zed", "G7", "x", "9999999999", "..\\..\\x"};

struct FrontRecord {
  WindowHandle Window = kNoWindow;
  int Steps = 0;
  int AnswerAfter = 0;
};

struct MonkeyState {
  MonkeyOptions Options;
  MonkeyFigures* Figures = nullptr;
  std::mt19937 Random;
  // The game in play.
  bool InGame = false;
  int LastHand = 0;
  int GameSteps = 0;
  int HandsThisGame = 0;
  int HandBudget = 1;
  int StepBudget = 100;
  int EndingSince = 0;  // game steps when the monkey began to end the game (0: not)
  // The windows in front, newest last (a dialog over a dialog).
  FrontRecord Fronts[16];
  int FrontCount = 0;
  bool Stop = false;  // the run is over: only windows in front are answered
  int MemoryDue = 0;  // the game whose memory figures the next idle moment of the program takes
  bool Trace = false; // ZQ_MONKEY_TRACE set: every input to stderr
};
MonkeyState M;

// What a crash or a hang reports (read by the signal handlers).
volatile sig_atomic_t CrashStep = 0;
volatile sig_atomic_t CrashGame = 0;
uint32_t CrashSeed = 0;
struct sigaction OldActions[NSIG];

void Emit(const std::string& line) {
  if (M.Options.Output) {
    *M.Options.Output += line + "\n";
  } else {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
}

int Below(int n) { return n <= 1 ? 0 : static_cast<int>(M.Random() % static_cast<uint32_t>(n)); }
int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
bool Chance(int percent) { return Below(100) < percent; }

// --- signals ----------------------------------------------------------------------------------

void AppendNumber(char* buffer, size_t cap, size_t* at, uint64_t v) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && n < 24);
  while (n > 0 && *at + 1 < cap) buffer[(*at)++] = digits[--n];
}

void AppendText(char* buffer, size_t cap, size_t* at, const char* text) {
  for (; *text && *at + 1 < cap; ++text) buffer[(*at)++] = *text;
}

void WriteStopLine(const char* what, int sig) {
  char line[200];
  size_t at = 0;
  AppendText(line, sizeof line, &at, "monkey: ");
  AppendText(line, sizeof line, &at, what);
  if (sig) {
    AppendText(line, sizeof line, &at, " (signal ");
    AppendNumber(line, sizeof line, &at, static_cast<uint64_t>(sig));
    AppendText(line, sizeof line, &at, ")");
  }
  AppendText(line, sizeof line, &at, " at seed ");
  AppendNumber(line, sizeof line, &at, CrashSeed);
  AppendText(line, sizeof line, &at, " step ");
  AppendNumber(line, sizeof line, &at, static_cast<uint64_t>(CrashStep));
  AppendText(line, sizeof line, &at, " game ");
  AppendNumber(line, sizeof line, &at, static_cast<uint64_t>(CrashGame) + 1);
  line[at++] = '\n';
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, line, at);
}

// Reports the crash, then hands the signal to the handler that was there
// before (the sanitizers' report, or the default end).
void OnCrash(int sig) {
  WriteStopLine("crash", sig);
  sigaction(sig, &OldActions[sig], nullptr);
  if (sig == SIGABRT) raise(sig);
  // A fault returns to the faulting instruction, which now meets the old handler.
}

void OnHang(int) {
  WriteStopLine("the program has asked for no input for 300 seconds", 0);
  _exit(1);
}

void InstallSignals() {
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &action, &OldActions[sig]);
  struct sigaction hang {};
  hang.sa_handler = OnHang;
  sigemptyset(&hang.sa_mask);
  sigaction(SIGALRM, &hang, nullptr);
}

void RemoveSignals() {
  alarm(0);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &OldActions[sig], nullptr);
  signal(SIGALRM, SIG_DFL);
}

// --- checks -----------------------------------------------------------------------------------

[[noreturn]] void StopOnViolation(const std::string& what) {
  Emit("monkey: violation at seed " + std::to_string(M.Options.Seed) + " step " +
       std::to_string(M.Figures->Steps) + " game " + std::to_string(M.Figures->Games + 1) + ": " + what);
  Emit(DriveStateLine());
  if (M.Trace) {
    for (int s = 0; s < 4; ++s) {
      std::string t = "seat " + std::to_string(s) + ":";
      for (TileList* l : {HandLists[s], ExposedLists[s], DiscardLists[s], BonusTileLists[s]}) {
        t += " |";
        for (int i = 0; i < ListCount(0, l); ++i) { char16_t code[kTileCodeCap] = {}; ListGetText(0, l, i, code); t += Utf16ToUtf8(TextView(code)); }
      }
      Emit(t);
    }
    Emit("pending=" + Utf16ToUtf8(TextView(Game.PendingDiscard)) + " dealer14=" + Utf16ToUtf8(TextView(Game.DealerFourteenth)) + " busy=" + std::to_string(Game.EngineBusy) + " discarder=" + std::to_string(Game.DiscarderSeat));
  }
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(1);
}

void CheckTable() {
  if (Game.NoGameInProgress || !HandLists[0] || Game.DealInProgress) return;
  std::string violation;
  if (!CheckTableTiles(&violation) || !CheckWallFront(&violation)) StopOnViolation(violation);
  if (!CheckScoreSum(Settings.Rules.InitialPoints, &violation)) StopOnViolation(violation);
}

// --- games ------------------------------------------------------------------------------------

// The process's resident memory in kB (0 when it cannot be read).
long ResidentKb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long size = 0, resident = 0;
  const bool read = std::fscanf(f, "%ld %ld", &size, &resident) == 2;
  std::fclose(f);
  return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The heap's bytes in use in kB, from whichever allocator serves the program.
long HeapKb() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

// Taken while the program runs (a game that an input ended with the
// program waits for the next start), so every figure is of a running program.
void NoteMemory() {
  if (!M.MemoryDue) return;
  M.Figures->MemoryKbAfterGame[M.MemoryDue] = {ResidentKb(), HeapKb()};
  M.MemoryDue = 0;
}

void BeginTrackedGame() {
  M.InGame = true;
  M.LastHand = Game.HandNumber;
  M.GameSteps = 0;
  M.HandsThisGame = 0;
  M.EndingSince = 0;
  M.HandBudget = Between(1, kMaxHandsPerGame);
  M.StepBudget = Between(kMaxStepsPerGame / 5, kMaxStepsPerGame);
}

void EndTrackedGame() {
  M.InGame = false;
  ++M.Figures->Games;
  CrashGame = M.Figures->Games;
  const int games = M.Figures->Games;
  if (games == 1 || games == 10 || games == 50 || games % 100 == 0 || games >= M.Options.Games) M.MemoryDue = games;
  if (M.Figures->Games >= M.Options.Games) M.Stop = true;
}

void TrackGame() {
  const bool inGame = !Game.NoGameInProgress;
  if (M.InGame && !inGame) {
    EndTrackedGame();
  } else if (M.InGame && Game.HandNumber < M.LastHand) {
    // A new game (or an opened one) replaced the game in play.
    EndTrackedGame();
    if (!M.Stop) BeginTrackedGame();
  } else if (!M.InGame && inGame && !M.Stop) {
    BeginTrackedGame();
  }
  if (M.InGame && Game.HandNumber > M.LastHand) {
    M.Figures->Hands += Game.HandNumber - M.LastHand;
    M.HandsThisGame += Game.HandNumber - M.LastHand;
  }
  if (M.InGame) {
    M.LastHand = Game.HandNumber;
    ++M.GameSteps;
  }
}

// --- the window in front ----------------------------------------------------------------------

// A message box or a dialog (a property sheet's too) that waits for an answer.
WindowHandle FrontWindow() {
  const WindowHandle box = CurrentMessageBox();
  if (box != kNoWindow && IsWindowVisible(box)) return box;
  // Popups such as the compass stay up while the game goes on: they take
  // the table's random input.
  return DriveFrontDialog();
}

// "dialog 202", or the class and text of another window.
std::string WindowName(WindowHandle w) {
  if (IsDialogWindow(w)) return "dialog " + std::to_string(DialogTemplateId(w));
  char16_t cls[kMaxClassName] = {};
  char16_t text[64] = {};
  GetWindowClassName(w, cls, std::size(cls));
  GetWindowTextValue(w, text, std::size(text));
  return "window " + Utf16ToUtf8(TextView(cls)) + " \"" + Utf16ToUtf8(TextView(text)) + "\"";
}

FrontRecord* TrackFront(WindowHandle front) {
  // Windows that have gone leave the list; their owners keep their counts.
  int kept = 0;
  for (int i = 0; i < M.FrontCount; ++i)
    if (IsWindowAlive(M.Fronts[i].Window)) M.Fronts[kept++] = M.Fronts[i];
  M.FrontCount = kept;
  for (int i = 0; i < M.FrontCount; ++i)
    if (M.Fronts[i].Window == front) return &M.Fronts[i];
  if (M.FrontCount == static_cast<int>(std::size(M.Fronts))) {
    for (int i = 1; i < M.FrontCount; ++i) M.Fronts[i - 1] = M.Fronts[i];
    --M.FrontCount;
  }
  FrontRecord& r = M.Fronts[M.FrontCount++];
  r = FrontRecord{};
  r.Window = front;
  r.AnswerAfter = Below(kMaxRandomAnswers + 1);
  ++M.Figures->Dialogs;
  ++M.Figures->DialogIds[IsDialogWindow(front) ? DialogTemplateId(front) : 0];
  return &r;
}

void Key(DriveCommand* c, const char* name) {
  c->Op = DriveOp::Key;
  c->Text = name;
}
void Point(DriveCommand* c, DriveOp op, int x, int y) {
  c->Op = op;
  c->Args[0] = x;
  c->Args[1] = y;
}

// A point inside the window, or (now and then) anywhere on the screen.
void PointIn(WindowHandle w, int* x, int* y) {
  Rect r = GetWindowScreenRect(w);
  if (r.Right <= r.Left || r.Bottom <= r.Top || Chance(10)) r = Rect{0, 0, kScreenWidth, kScreenHeight};
  *x = Between(r.Left, r.Right - 1);
  *y = Between(r.Top, r.Bottom - 1);
}

void AnswerFront(WindowHandle front, DriveCommand* c) {
  FrontRecord* r = TrackFront(front);
  const int steps = r->Steps++;
  if (steps > r->AnswerAfter + kStuckSteps)
    StopOnViolation(WindowName(front) + " stays in front whatever the answer");
  // Now and then the player only reads: time passes, so a box's own timers
  // (its OK guard, the seat draw's pause, a notice that closes by itself) run.
  if (steps % 4 == 3) {
    c->Op = DriveOp::Wait;
    c->Args[0] = Between(50, 600);
    return;
  }
  int x = 0, y = 0;
  if (steps >= r->AnswerAfter) {
    // Close it: Enter (its default, OK), Escape (Cancel), the strip's OK,
    // or the menu bar's buttons; past a few tries Escape and Enter by turns,
    // with a tap anywhere between them (a popup may have come over it).
    const int late = (steps - r->AnswerAfter) % 3;
    const int pick = steps > r->AnswerAfter + 8 ? (late == 0 ? 6 : 2 + late) : Below(6);
    switch (pick) {
      case 6: Point(c, DriveOp::Tap, Below(kScreenWidth), Below(kScreenHeight)); return;
      case 0: Point(c, DriveOp::Tap, Between(kScreenWidth - 24, kScreenWidth - 2), Between(2, kStripHeight - 2)); return;
      case 1: Point(c, DriveOp::Tap, Below(kScreenWidth), Between(kBarTop, kScreenHeight - 1)); return;
      case 2: case 4: Key(c, "Escape"); return;
      default: Key(c, "Enter"); return;
    }
  }
  const int roll = Below(100);
  if (roll < 50) {
    PointIn(front, &x, &y);
    Point(c, DriveOp::Tap, x, y);
  } else if (roll < 58) {
    PointIn(front, &x, &y);
    Point(c, DriveOp::Double, x, y);
  } else if (roll < 63) {
    PointIn(front, &x, &y);
    Point(c, DriveOp::Hold, x, y);
    c->Args[2] = Between(100, 1500);
  } else if (roll < 66) {
    PointIn(front, &x, &y);
    int x2 = 0, y2 = 0;
    PointIn(front, &x2, &y2);
    c->Op = DriveOp::Drag;
    c->Args[0] = x;
    c->Args[1] = y;
    c->Args[2] = x2;
    c->Args[3] = y2;
  } else if (roll < 84) {
    Key(c, kDialogKeys[Below(static_cast<int>(std::size(kDialogKeys)))]);
  } else if (roll < 90) {
    c->Op = DriveOp::Type;
    c->Text = kTexts[Below(static_cast<int>(std::size(kTexts)))];
  } else if (roll < 96) {
    Point(c, DriveOp::Tap, Below(kScreenWidth), Between(kBarTop, kScreenHeight - 1));
  } else {
    Key(c, "Enter");
  }
}

// --- the table --------------------------------------------------------------------------------

bool HumanMustDiscard() { return HumanMayMove() && !Shell.TurnTimerRunning && !Game.TurnTickDue; }

// A menu command as a person gives it: only from the main window's own
// menus, so only at the top level with the main window active, and only
// when the item is there and enabled.
bool CommandReachable = false;

bool PostEnabledCommand(DriveCommand* c, int id) {
  if (!CommandReachable || IsMenuItemEnabled(id) != 1) return false;
  c->Op = DriveOp::Command;
  c->Args[0] = id;
  return true;
}

void PlayTable(DriveCommand* c) {
  if (M.InGame && (M.HandsThisGame >= M.HandBudget || M.GameSteps >= M.StepBudget)) {
    // The game has had its share: end it, or replace it with a new one.
    if (!M.EndingSince) M.EndingSince = M.GameSteps;
    if (M.GameSteps - M.EndingSince > kEndingSteps) StopOnViolation("the game cannot be ended");
    if ((M.GameSteps & 3) == 0 && PostEnabledCommand(c, Chance(50) ? CmdEndGame : CmdNewGame)) return;
    if ((M.GameSteps & 3) == 1 && IsMenuItemChecked(CmdPause) && PostEnabledCommand(c, CmdPause)) return;
  } else if (!M.InGame && (M.GameSteps++ & 1) == 0 && PostEnabledCommand(c, CmdNewGame)) {
    return;
  }
  if (M.InGame && HumanMustDiscard() && Chance(45)) {
    const int count = (HandLists[0] ? ListCount(0, HandLists[0]) : 0) + (Game.HumanDrawnTile[0] ? 1 : 0);
    const int index = Below(count > 0 ? count : 1);
    Point(c, DriveOp::Double, kHandRowX + kTileWidth * index + kTileWidth / 2, kStripHeight + kHandRowY + kTileHeight / 2);
    return;
  }
  const int roll = Below(1000);
  const int tableBottom = kBarTop - 1;
  if (roll < 220) {
    Point(c, DriveOp::Tap, Below(kScreenWidth), Between(kStripHeight, tableBottom));
  } else if (roll < 330) {
    Point(c, DriveOp::Tap, Between(0, kScreenWidth - 1), kStripHeight + kHandRowY + Below(kTileHeight + kRaiseHeight) - kRaiseHeight);
  } else if (roll < 390) {
    Point(c, DriveOp::Double, Below(kScreenWidth), Between(kStripHeight, tableBottom));
  } else if (roll < 430) {
    Point(c, DriveOp::Hold, Below(kScreenWidth), Between(kStripHeight, tableBottom));
    c->Args[2] = Between(200, 2000);
  } else if (roll < 460) {
    c->Op = DriveOp::Drag;
    c->Args[0] = Below(kScreenWidth);
    c->Args[1] = Between(kStripHeight, tableBottom);
    c->Args[2] = Below(kScreenWidth);
    c->Args[3] = Between(kStripHeight, tableBottom);
  } else if (roll < 570) {
    Key(c, kKeys[Below(static_cast<int>(std::size(kKeys)))]);
  } else if (roll < 630) {
    static const char* const kButtons[] = {"Button1", "Button2", "Button3", "Button4"};
    Key(c, kButtons[Below(4)]);
  } else if (roll < 720) {
    Point(c, DriveOp::Tap, Below(kScreenWidth), Between(kBarTop, kScreenHeight - 1));
  } else if (roll < 735) {
    Point(c, DriveOp::Tap, Below(kScreenWidth), Below(kStripHeight));
  } else if (roll < 850) {
    for (int tries = 0; tries < 4; ++tries)
      if (PostEnabledCommand(c, kCommands[Below(static_cast<int>(std::size(kCommands)))])) return;
    Key(c, "Action");
  } else if (roll < 990) {
    c->Op = DriveOp::Wait;
    c->Args[0] = Between(20, 3000);
  } else if (roll < 995) {
    c->Op = DriveOp::Type;
    c->Text = kTexts[Below(static_cast<int>(std::size(kTexts)))];
  } else if (roll < 998) {
    if (!PostEnabledCommand(c, CmdExit)) Key(c, "Escape");
  } else {
    Key(c, "Ctrl+Q");
  }
}

// A command as a line of the drive's script language (for the trace).
std::string Describe(const DriveCommand& c) {
  const std::string a = std::to_string(c.Args[0]) + " " + std::to_string(c.Args[1]);
  switch (c.Op) {
    case DriveOp::Tap: return "tap " + a;
    case DriveOp::Double: return "double " + a;
    case DriveOp::Hold: return "hold " + a + " " + std::to_string(c.Args[2]);
    case DriveOp::Drag: return "drag " + a + " " + std::to_string(c.Args[2]) + " " + std::to_string(c.Args[3]);
    case DriveOp::Key: return "key " + c.Text;
    case DriveOp::Type: return "type " + c.Text;
    case DriveOp::Command: return "command " + std::to_string(c.Args[0]);
    case DriveOp::Wait: return "wait " + std::to_string(c.Args[0]);
    default: return "state";
  }
}

// The drive's generator: one input for the program's idle moment.
bool NextInput(DriveCommand* c, bool nested) {
  *c = DriveCommand{};
  if (!Shell.StartUpComplete) {
    c->Op = DriveOp::Wait;
    c->Args[0] = 50;
    return true;
  }
  ++M.Figures->Steps;
  CrashStep = static_cast<sig_atomic_t>(M.Figures->Steps);
  alarm(kHangSeconds);
  // Between the engine's steps the table must add up; within one (an
  // animation's or a claim's own loop) tiles may be on their way.
  if (!nested) CheckTable();
  if (nested && M.Trace && !Game.NoGameInProgress && HandLists[0]) {
    std::string v;
    if (!CheckTableTiles(&v)) std::fprintf(stderr, "monkey: (within a step: %s; tilesleft=%d turn=%d must=%d sel=%d drawn=%s)\n", v.c_str(), Game.TilesLeft, Game.CurrentSeat, Game.ClaimerMustDiscard, Game.SelectedHandIndex, Utf16ToUtf8(TextView(Game.HumanDrawnTile)).c_str());
  }
  TrackGame();
  NoteMemory();
  const WindowHandle front = FrontWindow();
  if (front != kNoWindow) {
    AnswerFront(front, c);
  } else {
    if (M.Stop) return false;
    CommandReachable = !nested && GetActiveWindow() == Shell.MainWindow;
    PlayTable(c);
  }
  if (c->Op != DriveOp::Wait) ++M.Figures->Events;
  if (M.Trace)
    std::fprintf(stderr, "monkey: step %lld%s: %s%s\n", static_cast<long long>(M.Figures->Steps), nested ? " (nested)" : "",
                 front != kNoWindow ? (WindowName(front) + ": ").c_str() : "", Describe(*c).c_str());
  return true;
}

}  // namespace

int RunMonkey(const MonkeyOptions& options, MonkeyFigures* figures) {
  *figures = MonkeyFigures{};
  M = MonkeyState{};
  M.Options = options;
  M.Figures = figures;
  M.Random.seed(options.Seed);
  M.Trace = std::getenv("ZQ_MONKEY_TRACE") != nullptr;
  CrashSeed = options.Seed;
  CrashStep = 0;
  CrashGame = 0;
  InstallSignals();
  const auto start = std::chrono::steady_clock::now();
  const DriveScript empty;
  int code = 0;
  // (A last game that an input ended with the program gets one more start
  // for its memory figures.)
  for (int run = 0; !M.Stop || M.MemoryDue; ++run) {
    DriveOptions drive;
    drive.HaveSeed = true;
    drive.Seed = options.Seed + static_cast<uint32_t>(run);
    drive.NextCommand = NextInput;
    // Each start is a new run of the program: nothing of the last one is
    // kept in memory.
    Settings = SettingsRecord{};
    if (!DriveBegin(drive)) {
      code = 3;
      break;
    }
    DriveRun(empty);
    const bool ended = !DriveRunning();
    DriveEnd();
    if (!ended) break;
    // An input ended the program: its game counts as ended, and the program
    // starts again on the same device tree (with its autosave).
    if (M.InGame) EndTrackedGame();
    if (M.Trace) std::fprintf(stderr, "monkey: the program ended; it starts again with seed %u\n", drive.Seed + 1);
    M.FrontCount = 0;
    ++figures->Restarts;
  }
  figures->Milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  struct rusage usage {};
  if (getrusage(RUSAGE_SELF, &usage) == 0) figures->PeakResidentKb = usage.ru_maxrss;
  // (The kernel updates its peak lazily: never below a sample.)
  for (const auto& [game, kb] : figures->MemoryKbAfterGame)
    figures->PeakResidentKb = std::max(figures->PeakResidentKb, kb.first);
  RemoveSignals();
  return code;
}

std::string MonkeyReport(const MonkeyOptions& options, const MonkeyFigures& f) {
  char line[400];
  const double perGame = f.Games ? f.Milliseconds / f.Games : 0.0;
  const double perEvent = f.Events ? f.Milliseconds * 1000.0 / static_cast<double>(f.Events) : 0.0;
  std::snprintf(line, sizeof line,
                "monkey: seed=%u games=%d hands=%d steps=%lld events=%lld dialogs=%d restarts=%d violations=0 "
                "ms_per_game=%.1f us_per_event=%.1f",
                options.Seed, f.Games, f.Hands, static_cast<long long>(f.Steps), static_cast<long long>(f.Events),
                f.Dialogs, f.Restarts, perGame, perEvent);
  std::string out = line;
  out += "\nmonkey: dialogs met by template id (0: message box):";
  for (const auto& [id, n] : f.DialogIds) out += " " + std::to_string(id) + "x" + std::to_string(n);
  out += "\nmonkey: resident_kb after game";
  for (const auto& [game, kb] : f.MemoryKbAfterGame) out += " " + std::to_string(game) + "=" + std::to_string(kb.first);
  out += " peak=" + std::to_string(f.PeakResidentKb);
  out += "\nmonkey: heap_kb after game";
  for (const auto& [game, kb] : f.MemoryKbAfterGame) out += " " + std::to_string(game) + "=" + std::to_string(kb.second);
  return out;
}
