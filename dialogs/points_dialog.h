// The points dialog: the outcome of a hand and everything derived from it,
// in three views switched by the bottom bar's letter buttons: the results
// (the summary or one player's sheet, and the player statistics page), the
// hand high scores and the game high scores of a rule preset.
//
// points_dialog.cpp   opening, initialisation, the views, painting, commands,
//                     timers, closing, clearing a table
// points_navigation.cpp  the button bar, stepping through hands or presets,
//                     the sheet tabs, the preset list, the high-score lists
// points_input.cpp    the small buttons, arrows and lists: taps, keys,
//                     press-and-hold, the taps on the sheet
#pragma once

#include <cstdint>

#include "platform/message.h"
#include "platform/window.h"

// --- points_dialog.cpp --------------------------------------------------------------------
// Opens the dialog in mode 0 (a won hand), 1 (the last hand again) or 2 (a
// drawn hand, a penalty, the game's end), pumps until it closes or the
// program stops, restores the table and leaves the player's choice in
// Game.PendingGameAction (the save question answered).
void ShowPointsDialog(int mode);
// Closes the dialog; every way out runs the restores.
void ClosePointsDialog(WindowHandle dialog);
// The Tools command: clears the shown high-score table after asking.
void ClearShownHiScores();
// 1 while the dialog is open.
int IsPointsDialogOpen();
intptr_t PointsDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
// One of the three view buttons (2312, 2306, 2307).
void SwitchPointsView(WindowHandle dialog, int id);
// Repaints the client area above the button bar.
void RepaintAboveBar(WindowHandle dialog);
// Stops the self-closing timer of auto-play (any command or tap does).
void StopPointsAutoPlayTimer(WindowHandle dialog);
// Reads hand n of the history into CurrentHandRecord; the message 1004 when
// it cannot be read.
int ReadPointsHand(WindowHandle dialog, int32_t n);
// The theme's colours for the sheet, the lists and the charts.
void LoadPointsColours();

// --- points_navigation.cpp ----------------------------------------------------------------
void LayoutPointsButtonBar(WindowHandle dialog);
// The rule presets into the hidden list 1006; selects the current rules' row.
void FillPresetList(WindowHandle dialog);
// Selects the row of the preset list that holds the preset number (row 0
// when none does); the shown preset and its name follow.
void SelectPresetRow(WindowHandle dialog, int row);
int PresetRowOf(WindowHandle dialog, int preset);
void NavigatePoints(WindowHandle dialog, int id);
void SelectSheetTab(WindowHandle dialog, int index);
void UpdateNavButtons(WindowHandle dialog);
void ShowHiScoreList(WindowHandle dialog, int view);
void HiScoreSelectionChanged(WindowHandle dialog);
int ShowHandHiScoreEntry(int row);
void ScrollHiScoreList(WindowHandle dialog, int direction);
// Loads the hand (view 1) or game (view 2) table of the shown preset.
void LoadShownHiScoreTable(WindowHandle dialog, int view);
// Draws a row of list 1016 or 1017.
void DrawHiScoreListRow(const OwnerDrawItem& item);
void EnableControl(WindowHandle dialog, int id, int enabled);
void ShowControl(WindowHandle dialog, int id, int shown);

// --- points_input.cpp -----------------------------------------------------------------------
intptr_t PointsButtonProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t HiScoreListProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t StatsListProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ArrowButtonProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Installs the four procedures on their controls; RestorePointsProcedures
// puts the controls' own back.
void InstallPointsProcedures(WindowHandle dialog);
void RestorePointsProcedures(WindowHandle dialog);
// Taps on the dialog itself.
void PointsPenDown(WindowHandle dialog, int x, int y);
void PointsPenUp(WindowHandle dialog, int x, int y);
int TapHiScoreMark(WindowHandle dialog, int x, int y);
// The arrows' timers 2 and 3.
void PointsArrowTimer(WindowHandle dialog, uint32_t id);
// Owner drawing of the small buttons, arrows and track.
void DrawPointsControl(WindowHandle dialog, const OwnerDrawItem& item);
// The bar, button and arrow pictures of the dialog (slots 55-57, 41, 42, 60).
int LoadPointsDialogArt();
void FreePointsDialogArt();
void ShowStatsPage(WindowHandle dialog);
void HideStatsPage(WindowHandle dialog);
