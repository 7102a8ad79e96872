// The engine's calls into the application shell: the turn clock, the message
// pump, menu and toolbar states, and event sounds.
//
// The engine declares them here; the shell implements them, and engine tests
// link the recording fakes (tests/fakes/fake_shell.cpp).
#pragma once

#include <cstdint>

// Command ids of menus, menu-bar buttons and action buttons. These are the
// game's one table of ids: the shell dispatches on them (add ids here rather
// than declaring a second table).
enum CommandId : int {
  CmdQuit = 1,
  CmdOpen = 101,
  CmdSave = 102,
  CmdSaveAs = 103,
  CmdLastPoints = 104,
  CmdRules = 105,
  CmdPreferences = 106,
  CmdExit = 107,
  CmdStatistics = 108,
  CmdLanguage = 110,
  CmdNewGame = 111,
  CmdEndGame = 113,
  CmdUndo = 114,
  CmdRestartHand = 115,
  CmdPause = 116,
  CmdReady = 117,
  CmdGoToSnapshot = 118,
  CmdResume = 119,
  CmdAnimatedDeal = 121,
  CmdShowAllHands = 122,
  CmdShowMessages = 123,
  CmdSound = 124,
  CmdAutoPlay = 126,
  CmdHint = 127,
  CmdDiscardsOverOpponents = 128,
  CmdWhatsThis = 130,
  CmdAbout = 132,
  CmdWebSite = 133,
  CmdHelpContents = 160,
  CmdQuickStart = 161,
  CmdCompass = 162,
  CmdTileSet0 = 163,
  CmdTileSet1 = 164,
  CmdTileSet2 = 169,
  CmdCompassFromResults = 180,
  CmdDiscardsButton = 10000,
  CmdDeclareButton = 10001,
  CmdMahjongButton = 10002,
};

// Toolbar button states.
enum ToolbarButtonState : int { ToolbarDisabled = 0, ToolbarEnabled = 4, ToolbarPressed = 5 };

// Sound events: the ids PlayEventSound takes (the shell's one table of them).
enum SoundEvent : int {
  SoundTileClick = 102,
  SoundChow = 103,
  SoundPung = 104,
  SoundKong = 105,
  SoundOut = 106,
  SoundDraw = 107,
  SoundReady = 108,
  SoundPair = 109,
  SoundUndo = 110,
  SoundFaultyClaim = 111,
  SoundFaultyOut = 112,
  SoundSplash = 113,
  SoundFlowerSeason = 114,
  SoundGameEnd = 115,
};

// --- turn clock -----------------------------------------------------------------
int StartTurnTimer(uint32_t ms);  // 1, or 0 when the timer could not be set
void StopTurnTimer();

// --- message pump ---------------------------------------------------------------
// Removes, translates and dispatches one pending message; 0 when none waited.
int PumpOneMessage();

// --- menus and toolbar ---------------------------------------------------------
// 1 when item id of the main menus exists and is checked.
int IsMenuItemChecked(int commandId);
int IsMenuItemPresent(int commandId);
// Enable (1) or grey (0) a main-menu item.
void SetMenuItemEnabled(int commandId, int enabled);
void SetMenuItemChecked(int commandId, int checked);
// A menu-bar (toolbar) button: ToolbarButtonState.
void SetToolbarButtonState(int commandId, int state);

// --- sounds ---------------------------------------------------------------------
int PlayEventSound(int soundId, int loop, int wait);

// --- hand display -----------------------------------------------------------------
// Turns every hand face up (force: even while Show all hands is off).
void RevealHands(int force);

// --- the compass at a deal --------------------------------------------------------
// Shows or hides the compass panel as the Compass command does.
void ToggleCompassPanel();
// 1 when the results of the last hand closed the compass panel (the next
// deal opens it again).
int IsCompassClosedByResults();

// --- the turn sequence's calls ------------------------------------------------------
// 1 while the turn clock counts (TurnTimerRunning).
int TurnTimerIsRunning();
// Makes the main loop run the next engine step promptly (after a win).
void WakeMainLoop();
// Ends the current game (the End game command's work).
void EndCurrentGame();
// The product title (captions of the game's own notices).
void ProductTitle(char16_t* buffer, int capacity);
