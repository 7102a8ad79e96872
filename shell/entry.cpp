// The program's entry: the command line and the program folder, the single
// instance, the start-up order (settings, main window, table view, menus),
// and the one top-level loop with its after-message steps.
#include "shell/entry.h"

#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/limit_hands.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "shell/event_sounds.h"
#include "shell/hardware_buttons.h"
#include "shell/help.h"
#include "shell/main_window.h"
#include "shell/menus.h"
#include "shell/quit_pause.h"
#include "shell/shell_state.h"
#include "shell/game_commands.h"
#include "shell/play_assist.h"
#include "shell/splash.h"
#include "view/hold_bubbles.h"
#include "shell/timers.h"
#include "storage/file_helpers.h"
#include "storage/game_files.h"
#include "storage/hand_record.h"
#include "storage/language_module.h"
#include "storage/saved_game.h"
#include "storage/score_files.h"
#include "storage/seam_shell.h"
#include "storage/seam_view.h"
#include "storage/settings.h"
#include "storage/storage_state.h"
#include "storage/themes.h"
#include "view/seam_shell.h"
#include "view/table_drawing.h"
#include "view/theme.h"

namespace {

constexpr uint32_t kTitleString = 1;
constexpr uint32_t kClassString = 3;
constexpr uint32_t kAcceleratorTable = 3;
constexpr uint32_t kSplashWaitMs = 2000;
// PathNamesAutosave looks for this name anywhere in a path and ignores case, so the folder in
// front of it does not matter.
constexpr char16_t kAutosaveName[] = u"ZQAUTOBACK.BAK";
constexpr char16_t kProductCaption[] = u"Zanquil";
constexpr int kLoopNameCap = 100;
constexpr size_t kOwnerRecordBytes = 640;  // the owner record of the control panel

// True only when StartProgram got InstanceLockHeld. A lock result that is neither held nor already
// running still lets the program start, but then the leftovers are not swept and EndProgram
// releases nothing.
bool InstanceLockTaken = false;

void LoadProgramString(uint32_t id, char16_t* buf, int cap) {
  LoadModuleString(ProgramResources(), id, buf, cap);
}

bool PathNamesAutosave(std::u16string_view path) { return TextFindNoCase(path, kAutosaveName) != TextNotFound; }

// The states of a restored game in progress: saving asks for a name.
void SetRestoredGameStates() {
  Game.GameInProgress = 1;
  // With an empty path SaveAsAsked goes through SaveGameAsCommand, so the restored game is not
  // written back over the autosave.
  Storage.CurrentGamePath[0] = 0;
  SetToolbarButtonState(CmdSave, ToolbarEnabled);
  SetMenuItemEnabled(CmdSaveAs, 1);
  SetMenuItemEnabled(CmdSave, 0);
}

// The no-game state after an autosave that did not open: the file is left
// alone and never saved over.
void SetNoGameStates() {
  Storage.CurrentGamePath[0] = 0;
  Game.GameInProgress = 0;
  SetMenuItemEnabled(CmdSave, 0);
  SetMenuItemEnabled(CmdSaveAs, 0);
  SetToolbarButtonState(CmdSave, ToolbarDisabled);
}

// Opens the exit autosave: its hand history is kept as the unsaved game's
// history, so later hands and saves keep the earlier ones.
void OpenAutosave(std::u16string_view path) {
  OpenGame(path);
  // OpenGame returns nothing, so its outcome is read from this flag: LoadChosenGame leaves it set
  // when the load fails, and also when the game in the file was already over.
  if (Game.NoGameInProgress) {
    SetNoGameStates();
    return;
  }
  char16_t history[kGamePathCap] = {};
  GetHandHistoryPath(history, kGamePathCap);
  std::u16string unsaved = std::u16string(TextView(AppPath)) + u"\\ZQTEMP.TMP";
  // Nothing is moved when there is no history path, when it already is the unsaved game's file
  // (compared without case), or when the file is missing. The copy is tried only if the move
  // fails.
  if (history[0] && !TextEqualNoCase(TextView(history), unsaved) && FileExists(TextView(history)))
    MoveDeviceFile(TextView(history), unsaved) || CopyDeviceFile(TextView(history), unsaved, false);
  SetRestoredGameStates();
}

void OpenCommandLineGame() {
  char16_t path[kShellPathCap] = {};
  UnquoteCommandLinePath(Shell.CommandLinePath, path, kShellPathCap);
  const bool autosave = PathNamesAutosave(TextView(path));
  if (path[0] && FileExists(TextView(path))) {
    if (autosave) OpenAutosave(TextView(path));
    else OpenGame(TextView(path));
  }
  // Cleared even when the file was missing, so the path is tried only once.
  Shell.CommandLinePath[0] = 0;
  SetFocusWindow(Shell.MainWindow);
}

void OpenLastSavedGame() {
  // The path gets its own string, so the load does not depend on the settings buffer it came from.
  std::u16string path(TextView(Settings.LastSavedGame));
  if (FileExists(path)) {
    if (PathNamesAutosave(path)) {
      char16_t text[kUiTextCap];
      ShowMessageBox(TextView(LoadUiString(590, text)), kProductCaption, MessageBoxModal);
      OpenAutosave(path);
    } else {
      OpenGame(path);
    }
  }
  Settings.LastSavedGame[0] = 0;
  SetFocusWindow(Shell.MainWindow);
}

// Second half of RequestSnapshotRestore, which set the stop and no-game flags and kept the game's
// path in PathBeforeRestore. The request flag is cleared first, so one request is served once.
void RunSnapshotRestore() {
  Shell.SnapshotRestoreRequested = 0;
  // Quitting: the game is saved as it stands. (The request itself set
  // StopRequested to end running animations.)
  if (Shell.QuitRequested || !IsWindowAlive(Shell.MainWindow)) return;
  // With this at 0 EndGame skips its save question, so it cannot be cancelled and always reaches
  // TearDownGame, which also clears the StopRequested that the request set.
  Game.GameInProgress = 0;
  EndCurrentGame();
  // TearDownGame has just emptied the path, so it is put back for the load, and again afterwards
  // so that the restored game keeps its file whatever the load did to the path.
  TextCopy(Storage.CurrentGamePath, TextView(Shell.PathBeforeRestore));
  LoadGame(u"");
  Game.NoGameInProgress = 0;
  Game.GameInProgress = 1;
  TextCopy(Storage.CurrentGamePath, TextView(Shell.PathBeforeRestore));
  SetMenuItemEnabled(CmdSaveAs, 1);
  SetMenuItemEnabled(CmdSave, 1);
  SetToolbarButtonState(CmdSave, ToolbarEnabled);
}

// What whole-file writes killed half-way left in the program's own folders
// goes, once this copy of the program holds its single-instance lock.
void RemoveStaleWriteLeftovers() {
  // Needs AppPath and Settings.SaveGamePath filled, which is why StartProgram calls this after
  // InitInstance. Without the lock, a temporary file here could belong to another running copy.
  const std::u16string folders[] = {std::u16string(TextView(AppPath)), HiScoreFolder(), StatsFolder(),
                                    DeviceDocumentsFolder(), std::u16string(TextView(Settings.SaveGamePath))};
  for (const std::u16string& folder : folders)
    if (!folder.empty()) RemoveStaleDeviceWriteTemps(folder);
  RemoveStaleWriteTemps(RegistryFolder());
}

}  // namespace

void UnquoteCommandLinePath(const char16_t* in, char16_t* out, size_t cap) {
  std::u16string_view path = TextView(in);
  // The closing quote goes only if there was an opening one: "a b" in quotes gives a b, while a
  // path with just a trailing quote is left as it is. The second empty test covers a lone quote,
  // where back() would have no character to read.
  if (!path.empty() && path.front() == u'"') {
    path.remove_prefix(1);
    if (!path.empty() && path.back() == u'"') path.remove_suffix(1);
  }
  TextCopy(out, cap, path);
}

bool RegisterMainWindowClass() {
  char16_t className[kLoopNameCap] = {};
  LoadProgramString(kClassString, className, kLoopNameCap);
  WindowClassInfo info;
  info.Name = TextView(className);
  info.Procedure = MainWndProc;
  info.Background = 0x00FFFFFF;  // the stock white brush
  return RegisterWindowClass(info);
}

// Before the main window exists, as when the settings fail to load, there is nothing to destroy
// and the quit is posted directly.
void QuitApp() {
  if (IsWindowAlive(Shell.MainWindow)) DestroyWindowRecord(Shell.MainWindow);
  else PostQuit(0);
}

// Returns 1 with the main window shown, or 0 when the program must end. The resets have to come
// before the settings load and the window creation, or they would wipe what those two store.
int InitInstance() {
  char16_t className[kLoopNameCap] = {};
  char16_t title[kLoopNameCap] = {};
  LoadProgramString(kClassString, className, kLoopNameCap);
  LoadProgramString(kTitleString, title, kLoopNameCap);
  // The window is found by class name and title together, so both strings are loaded before
  // anything else. The running copy is brought to the front and this one ends.
  if (WindowHandle running = FindTopLevelWindow(TextView(className), TextView(title))) {
    SetForegroundWindow(running);
    return 0;
  }
  if (!RegisterMainWindowClass()) return 0;

  // Every module-level value to its start.
  ResetGameState();
  ResetStorageState();
  ResetShellState();

  // The marker that lets the settings load read the last saved game, once a run.
  TextCopy(Settings.LastSavedGame, u"-");
  const int loaded = LoadSettings(1);
  // A marker still in place means the load read no path. It is emptied so that CompleteStartUp
  // does not take "-" for a file to open.
  if (TextView(Settings.LastSavedGame) == u"-") Settings.LastSavedGame[0] = 0;
  if (loaded != SettingsLoaded) {
    if (loaded == SettingsKeysFailed)
      ShowSystemMessageBox(0, u"Error creating system registry keys.", kProductCaption, SystemMessageIconStop);
    QuitApp();
    return 0;
  }
  SetHelpFilePath(Settings.LastLang);
  SetTileSetInUse(Settings.LastShowTileSet);

  // Makes the first RunAfterMessageSteps call CompleteStartUp.
  Shell.SplashPending = 1;
  WindowCreateInfo create;
  create.ClassName = TextView(className);
  create.Text = TextView(title);
  create.Style = StyleBorder;
  const WindowHandle window = CreateWindowRecord(create);
  if (window == kNoWindow) return 0;
  // Kept hidden until the resources, menu states and bar are ready; it is shown at the end of this
  // function.
  ShowWindowRecord(window, false);
  Shell.MainWindow = window;
  Shell.CurrentDialog = window;

  if (!InitResources()) {
    QuitApp();
    CurrentResDll = 0;
    // The theme name is set back and saved, so that the name of the theme that failed to load is
    // not kept.
    TextCopy(Settings.LastTheme, u"Zanquil");
    SaveLastTheme();
    return 0;
  }
  ComposeBackBuffer(BoardLayer);
  LoadCustomLimitPatterns();

  EnableActionButton(CmdMahjongButton, 0);
  EnableActionButton(CmdDeclareButton, 0);
  EnableActionButton(CmdDiscardsButton, 0);

  UpdateRuleMenuItems();
  for (int id : {CmdSave, CmdSaveAs, CmdEndGame, CmdUndo, CmdGoToSnapshot, CmdRestartHand, CmdPause, CmdHint})
    SetMenuItemEnabled(id, 0);
  SetToolbarButtonState(CmdSave, ToolbarDisabled);
  // PlayEventSound plays only while this item is checked, so it needs both the player's setting
  // and a source to play from.
  SetMenuItemChecked(CmdSound, Settings.LastSound && SoundSourceAvailable() ? 1 : 0);
  SetMenuItemEnabled(CmdSound, SoundSourceAvailable() ? 1 : 0);
  SetMenuItemChecked(CmdTileSet0, Settings.LastShowTileSet == 0);
  SetMenuItemChecked(CmdTileSet1, Settings.LastShowTileSet == 1);
  // Takes every value other than 0 and 1, so exactly one of the three items is checked: a stored 7
  // checks this one.
  SetMenuItemChecked(CmdTileSet2, Settings.LastShowTileSet != 0 && Settings.LastShowTileSet != 1);
  SetMenuItemChecked(CmdShowMessages, Settings.LastShowMess ? 1 : 0);
  SetMenuItemChecked(CmdAnimatedDeal, Settings.LastShowDeal ? 1 : 0);

  if (Shell.Bars[BarMain] != kNoWindow) {
    const Rect r = GetWindowFrame(window);
    // Only the height changes: the window gives up the bar's height at its bottom edge.
    MoveWindowRecord(window, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top - kMenuBarHeight);
    ShowMenuBar(Shell.Bars[BarMain], true);
  }
  InvalidateWindowRect(window, nullptr, true);
  ShowWindowRecord(window, true);
  SetActiveWindow(window);
  SetFocusWindow(window);
  UpdateWindowNow(window);
  return 1;
}

int StartProgram(std::u16string_view commandLine) {
  TextCopy(Shell.CommandLinePath, commandLine);
  InstanceLockResult lock = AcquireSingleInstanceLock("zanquil");
  if (lock == InstanceAlreadyRunning) return 0;
  // The lock is taken before InitInstance, so a second copy normally ends here without touching
  // settings or files.
  InstanceLockTaken = lock == InstanceLockHeld;
  TextCopy(AppPath, DeviceAppFolder());
  std::u16string keep(TextView(Shell.CommandLinePath));
  if (!InitInstance()) return 0;
  TextCopy(Shell.CommandLinePath, keep);  // InitInstance reset the state
  if (InstanceLockTaken) RemoveStaleWriteLeftovers();
  ResourceData accel;
  // A missing table does not stop the start-up; the program then runs without these accelerators.
  if (FindModuleResource(ProgramResources(), ResAccelerators, kAcceleratorTable, &accel))
    LoadAcceleratorTable(accel.Data, accel.Size, &Shell.Accelerators);
  // The start-up ends on the loop's first turn (the splash wait, then the
  // game to open). A message of no meaning makes that turn come at once,
  // before the user touches anything: with a real window no other message
  // may come until then.
  PostWindowMessage(Shell.MainWindow, MsgNone, 0, 0);
  return 1;
}

void WaitForSplash() {
  const uint32_t until = GetTickCount32() + kSplashWaitMs;
  // The signed difference stays right when the 32-bit tick count wraps. Started at 0xFFFFFF00,
  // until is 1744; at tick 0xFFFFFFF0 the difference is -1760 and the wait goes on, where a plain
  // comparison would end it at once.
  while ((static_cast<int32_t>(GetTickCount32() - until) < 0 || GetPopupMode() == 2) && !Game.StopRequested)
    PumpOneMessage();
}

void CompleteStartUp() {
  // Cleared before the wait pumps messages, so that a turn of the after-message steps cannot start
  // this again.
  Shell.SplashPending = 0;
  EnableWindowInput(Shell.MainWindow, false);
  WaitForSplash();
  DestroySplashWindow();
  MarkNextPresent("table");
  EnableWindowInput(Shell.MainWindow, true);
  Shell.StartUpComplete = 1;
  if (Game.StopRequested) return;
  // A command-line path takes precedence even if its file is missing: the last saved game is then
  // not tried.
  if (Shell.CommandLinePath[0]) {
    OpenCommandLineGame();
  } else if (Settings.LastSavedGame[0] && Settings.AutoLoadLast) {
    OpenLastSavedGame();
  }
}

void RunAfterMessageSteps() {
  if (Shell.SplashPending) CompleteStartUp();
  if (Game.AutoPlay && Game.RoundNumber == 5 && Game.NoGameInProgress) StartNewGame();
  if (!IsMenuItemChecked(CmdPause) && !Shell.SnapshotRestoreRequested) {
    // The step can pump messages and come back here. Restoring the outer value, not 0, keeps the
    // flag set for a step still running further out; StartNewGame, OpenGame and RestartHand rely
    // on it.
    const int32_t outer = Shell.GameStepRunning;
    Shell.GameStepRunning = 1;
    RunGameStep();
    Shell.GameStepRunning = outer;
  }
  // StartNewGame sets this when it is called within a step, so the deal waits until the outermost
  // step has returned.
  if (Shell.NewGameDeferred && !Shell.GameStepRunning) StartNewGame();
  if (Shell.QuitRequested) {
    // As the flag is already 0 below, a restore pending on the same turn is held back by
    // RunSnapshotRestore's window test.
    Shell.QuitRequested = 0;
    QuitApp();
  }
  if (Shell.SnapshotRestoreRequested) RunSnapshotRestore();
  if (TakeRaiseRequest() && IsWindowAlive(Shell.MainWindow)) SetForegroundWindow(Shell.MainWindow);
  // While painting is suppressed the flag stays set, and a later turn repaints.
  if (Shell.PaintDeferred && !IsPaintSuppressed()) {
    Shell.PaintDeferred = 0;
    InvalidateWindowRect(Shell.MainWindow, nullptr, false);
  }
}

void DispatchWithAccelerators(const Message& m) {
  // Keys that reach no window of their own belong to the main window.
  const WindowHandle target = m.Window != kNoWindow ? GetTopLevelWindow(m.Window) : Shell.MainWindow;
  // Messages for other top-level windows skip the accelerators. The kNoWindow test matters once
  // there is no main window, when both sides would compare equal.
  if (!(target == Shell.MainWindow && target != kNoWindow &&
        TranslateAcceleratorKey(Shell.MainWindow, Shell.Accelerators, m))) {
    TranslateKeyMessage(m);
    DispatchMessageRecord(m);
  }
}

void HandleLoopMessage(const Message& m) {
  DispatchWithAccelerators(m);
  RunAfterMessageSteps();
}

int RunMessageLoop() {
  Message m;
  for (;;) {
    const int got = GetNextMessage(&m);
    if (got == 0) return static_cast<int>(m.WParam);
    // A failed fetch also ends the loop, with the exit code the shell holds rather than one from a
    // message.
    if (got < 0) return Shell.ExitCode;
    HandleLoopMessage(m);
  }
}

// Also runs after a start that failed part way, so it checks that the window and the lock are
// there before letting them go.
void EndProgram() {
  StopSound();
  if (IsWindowAlive(Shell.MainWindow)) DestroyWindowRecord(Shell.MainWindow);
  Shell.MainWindow = kNoWindow;
  if (InstanceLockTaken) ReleaseSingleInstanceLock();
  InstanceLockTaken = false;
}

int ZanquilMain(std::u16string_view commandLine) {
  if (!StartProgram(commandLine)) {
    EndProgram();
    return 0;
  }
  const int code = RunMessageLoop();
  EndProgram();
  return code;
}

// --- the storage seam and the engine's title -----------------------------------------------

uint32_t GetMainWindowHandle() { return Shell.MainWindow; }

int ShowSystemMessageBox(uint32_t owner, std::u16string_view text, std::u16string_view caption, uint32_t style) {
  Shell.MessageBoxOpen = 1;
  const int answer = ShowMessageBox(static_cast<WindowHandle>(owner), text, caption, style);
  Shell.MessageBoxOpen = 0;
  return answer;
}

// The device owner's name: the owner record of the control panel (a binary
// value that begins with the name as a NUL-terminated wide string), else the
// user's name from the system.
int GetDeviceOwnerName(char16_t* buffer, int maxChars) {
  // maxChars does not count the terminating NUL: the buffer must hold maxChars + 1 characters, so
  // 20 needs room for 21.
  if (!buffer || maxChars < 0) return 0;
  char16_t name[kOwnerRecordBytes / 2 + 1] = {};
  RegistryKey key = RegistryNoKey;
  if (RegistryOpenKey(RegistryCurrentUser, u"ControlPanel\\Owner", &key) == RegistryOk) {
    uint8_t record[kOwnerRecordBytes] = {};
    uint32_t size = sizeof record;
    RegistryType type = RegistryTypeNone;
    if (RegistryQueryValue(key, u"Owner", &type, record, &size) == RegistryOk && type == RegistryTypeBinary) {
      // Joins byte pairs, low byte first: 41 00 42 00 gives "AB". An odd last byte is ignored, and
      // at most 320 characters are stored, which leaves the zero-filled 321st as the terminator.
      for (size_t i = 0; i + 1 < size && i / 2 < kOwnerRecordBytes / 2; i += 2) {
        const char16_t c = static_cast<char16_t>(record[i] | (record[i + 1] << 8));
        if (c == 0) break;
        name[i / 2] = c;
      }
    }
    RegistryCloseKey(key);
  }
  // The first character is cleared again on failure, so anything half-written does not count as a
  // name.
  if (name[0] == 0 && !GetSystemOwnerName(name, kOwnerRecordBytes / 2 + 1)) name[0] = 0;
  if (name[0] == 0) {
    buffer[0] = 0;
    return 0;
  }
  return static_cast<int>(TextCopy(buffer, static_cast<size_t>(maxChars) + 1, TextView(name)));
}

void ProductTitle(char16_t* buffer, int capacity) {
  if (buffer && capacity > 0) LoadProgramString(kTitleString, buffer, capacity);
}

// The empty message only makes the loop take a turn, so that RunAfterMessageSteps acts on flags
// set without a message.
void WakeMainLoop() {
  if (IsWindowAlive(Shell.MainWindow)) PostWindowMessage(Shell.MainWindow, MsgNone, 0, 0);
}
