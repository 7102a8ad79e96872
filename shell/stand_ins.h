// Calls the shell makes into parts of the program that are not built yet:
// the game commands, the play-assist commands, the table view's start-up,
// splash, popups and bubbles, and the game's dialogs. shell/stand_ins.cpp
// holds a plain stand-in for each (listed in the README as not built yet);
// the code that builds the real function moves its declaration to its own
// header and deletes the stand-in.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw.h"
#include "platform/window.h"

// --- game commands ----------------------------------------------------------------------
// A new game with the current settings (the new-game dialog's OK).
void StartNewGame();
// Opens a saved game; an empty path asks for one with the open dialog.
void OpenGame(std::u16string_view path);
void SaveGameAsCommand();
void ShowLastHandPoints();
void PreferencesCommand();
void RestartHand();
void RequestSnapshotRestore();
// The End game command: 1 when the game ended (the player did not cancel).
int EndCurrentGameCommand();

// --- play-assist commands -----------------------------------------------------------------
void DeclareReady();
void ShowHint();
void ToggleShowAllHands();
void ToggleAutoPlay();
void ToggleCompassPanel();
void ToggleCompassFromResults();
void SelectTileSet(int tileSet);
void ToggleDiscardsOverOpponents();

// --- dialogs --------------------------------------------------------------------------------
void ShowNewGameDialog();
void ShowRulesDialog();
void ShowStatisticsDialog();
void ShowLanguageDialog();
void ClosePointsDialog(WindowHandle dialog);
void ClearShownHiScores();
void ShowRulesPage(WindowHandle dialog);
void ShowScoringPage(WindowHandle dialog);
void ResetSelectedStatistics();
void DeleteAllStatistics();
void DeleteSelectedStatistics();
void ResetStatisticsColumns(WindowHandle dialog);
void RevertPreferences();

// --- the table view -------------------------------------------------------------------------
// The view's start-up: 1 when the table can be shown.
int InitResources();
// 2 while the animated splash runs; the splash window (0 when none).
int GetPopupMode();
WindowHandle GetSplashWindow();
void DestroySplashWindow();
void ShowAboutBox(std::u16string_view version, std::u16string_view caption);
void ToggleAboutPage();
// The information popup of What's This and its closing.
void ShowInfoTip(int x, int y);
void CloseInfoTip();
int IsInfoTipShown();
// The press-and-hold bubble over a window, and the text under a point.
void ShowHoldBubble(WindowHandle window);
int IsHoldBubbleShown();
void DescribeTableItemAt(int x, int y);
// Draws seat's shown last discard in the seat column, pressed or normal.
void DrawLastDiscardMark(int seat, int pressed);
// The table picture of the main window's paint (the back buffer).
void PaintTable(DrawContext* dc, const Rect& area);
// 1 while a tile rotation runs (pen moves are ignored then).
int IsAnimationBusy();
// The floating seat compass window (0 when none).
WindowHandle GetCompassWindowHandle();
int IsPaintSuppressed();
// The discards button shows the board (its caption is text 400).
int IsBoardShown();
// The action button 10000-10002 is enabled.
int IsActionButtonEnabled(int commandId);
