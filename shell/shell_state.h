// The application shell's module state: the main window and the loop's
// request flags, the current dialog, the eight menu bars and popups, the
// timers and the turn clock, the pen and key state, help, What's This, the
// sound module, the hardware buttons, pause and activation.
//
// Every shell variable is a field of the one record `extern ShellState Shell;`,
// named as the game names it. ResetShellState() gives every field its
// start-up value (InitInstance calls it).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/menu.h"
#include "platform/message.h"
#include "platform/window.h"

struct ResourceModule;
struct ImageList;

constexpr size_t kShellPathCap = 260;
constexpr size_t kHelpTopicCap = 64;
constexpr int kHardwareButtons = 4;

// The eight menu bars of the main window, in the order of their table.
enum MenuBarIndex : int {
  BarMain = 0,
  BarOkCancel,
  BarResults,
  BarTools,
  BarRules,
  BarStatistics,
  BarAbout,
  BarOk,
  kMenuBarCount
};

struct ShellState {
  // --- start-up and the loop -------------------------------------------------------
  char16_t CommandLinePath[kShellPathCap] = {};  // the command line as given; emptied once used
  WindowHandle MainWindow = kNoWindow;
  int32_t SplashPending = 0;
  int32_t StartUpComplete = 0;  // the loop's first turn has run the start-up completion
  int32_t QuitRequested = 0;
  int32_t SnapshotRestoreRequested = 0;
  char16_t PathBeforeRestore[kShellPathCap] = {};
  int32_t ExitCode = 0;
  AcceleratorTable Accelerators;

  // --- the window in front -----------------------------------------------------------
  WindowHandle CurrentDialog = kNoWindow;  // the dialog in front, or MainWindow
  WindowHandle PreferencesSheetWindow = kNoWindow;
  WindowHandle PointsDialogWindow = kNoWindow;
  WindowHandle RulesDialogWindow = kNoWindow;
  WindowHandle StatisticsDialogWindow = kNoWindow;
  WindowHandle NewGameDialogWindow = kNoWindow;
  WindowHandle LanguageDialogWindow = kNoWindow;
  int32_t PaintDeferred = 0;  // a paint came while painting was suppressed

  // --- menu bars and menus -------------------------------------------------------------
  WindowHandle Bars[kMenuBarCount] = {};
  int32_t PointsDialogBar = BarResults;  // the bar the points dialog showed last (results or tools)
  MenuHandle MainMenuHandle = kNoMenu;  // the main bar's menu: File, Game, Options
  MenuHandle FileMenu = kNoMenu;
  MenuHandle GameMenu = kNoMenu;
  MenuHandle OptionsMenu = kNoMenu;
  MenuHandle ResumeMenu = kNoMenu;
  MenuHandle DialogHelpMenu = kNoMenu;
  MenuHandle MainHelpMenu = kNoMenu;
  MenuHandle StatisticsToolsMenu = kNoMenu;
  ImageList* ToolbarImages = nullptr;
  ImageList* ToolbarImagesDisabled = nullptr;
  ImageList* ResultsImages = nullptr;
  ImageList* ResultsImagesDisabled = nullptr;
  int32_t MainMenuBuilt = 0;

  // --- timers and the turn clock --------------------------------------------------------
  int32_t TurnTimerRunning = 0;
  int32_t GameStepRunning = 0;  // the engine plays out a step (its animations pump the loop)
  int32_t NewGameDeferred = 0;  // a new game chosen within a step: it starts once the step is over
  uint32_t TurnTimerStart = 0;
  uint32_t TurnTimerPeriod = 0;
  uint32_t TurnTimerElapsed = 0;
  int32_t DelayTimerRunning = 0;
  int32_t DelayElapsed = 0;
  int32_t HoldFired = 0;
  WindowHandle HoldWindow = kNoWindow;

  // --- pen and keys ----------------------------------------------------------------------
  int32_t KeyHandlerBusy = 0;
  int32_t PendingTapIndex = -1;
  int32_t TappedMarkSeat = -1;
  int32_t HoldBubbleShown = 0;

  // --- hardware buttons ------------------------------------------------------------------
  int32_t HardwareKeyRegistered[kHardwareButtons] = {};
  int32_t HardwareKeysRegistered = 0;
  int32_t HardwareKeysReleased = 0;

  // --- help, What's This and sound -------------------------------------------------------
  char16_t HelpFilePath[kShellPathCap] = {};
  char16_t HelpTopic[kHelpTopicCap] = {};
  WindowHandle HelpTargetWindow = kNoWindow;
  int32_t MessageBoxOpen = 0;
  int32_t WhatsThisActive = 0;
  uint32_t SavedWaveVolume = 0xFFFFFFFF;

  // --- quit, pause and activation -----------------------------------------------------------
  int32_t PausedBeforeDeactivate = 0;
  int32_t ConfirmCancelled = 0;
};

extern ShellState Shell;

void ResetShellState();

// The main window's timer ids.
enum TimerId : uint32_t {
  TimerTurnClock = 1,
  TimerDelay = 2,
  TimerHoldMain = 5,
  TimerHoldCompass = 6,
  TimerHoldOther = 7,
  TimerHoldStatistics = 8,
  TimerHoldPoints = 9,
  TimerWhatsThis = 10,
};
