// The statistics dialog (template 174 of the program): the running figures
// of the current game (one row per player) and the saved statistics of any
// rule preset (one row per record of its statistics file), sortable by every
// column both ways, with the selected row's figures, two share pies or the
// game's score chart below the lists. From its Tools menu the selected rows
// are reset or deleted, or the whole file deleted. The column widths are kept
// in the registry ("AllStatCols", "CurStatCols").
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/draw.h"
#include "platform/window.h"
#include "storage/score_tables.h"
#include "storage/stats_layout.h"

enum StatisticsControl : int {
  StatsSourceCombo = 1019,
  StatsPreviousSource = 1020,
  StatsNextSource = 1021,
  StatsSavedList = 1022,    // 11 columns: one row per record of the file shown
  StatsGameList = 1023,     // 9 columns: one row per player
  StatsGameNames = 1024,    // the name column of 1023
  StatsSavedNames = 1025,   // the name column of 1022
  StatsGameNameHeader = 1028,
  StatsSavedNameHeader = 1029,
};
constexpr int kStatisticsTemplate = 174;
constexpr int kSavedStatsColumns = 11;
constexpr int kGameStatsColumns = 9;
constexpr int kNameColumnWidth = 85;

// --- figures of the rows -------------------------------------------------------------------
// The four win counters of player p's session totals, and of record r of
// ShownStatsRecords (0 for a record that does not exist).
int GameWins(int p);
int RecordWins(int r);
// 1 when the current game's figures can be shown: a game is in progress, its
// statistics are valid and at least one hand is over.
int GameFiguresShown();
// Cell texts of the current-game list (player p) and of the saved list
// (record r); "N/A" in columns 1-8 of the game list while its figures are
// not shown. Cut to the buffer.
void GameCellText(int p, int column, char16_t* out, size_t cap);
void RecordCellText(int r, int column, char16_t* out, size_t cap);

// --- sorting -------------------------------------------------------------------------------
// The sign (-1, 0, 1) of the column's key of the first row against the
// second's: numbers compared as numbers, names without regard to case.
int CompareGamePlayers(int p1, int p2, int column);
int CompareStatsRecords(int r1, int r2, int column);
// The list's sort order: the comparison times the direction (+1 or -1);
// equal rows by name, ascending. The sort parameter packs the column and the
// direction (SortParam).
intptr_t SortParam(int column, int direction);
int CompareGameRows(intptr_t p1, intptr_t p2, intptr_t sortParam);
int CompareSavedRows(intptr_t r1, intptr_t r2, intptr_t sortParam);

// --- column widths -------------------------------------------------------------------------
// The widths stored in the value (count 32-bit widths, binary, in the
// preferences key); false, with widths untouched, when the value is missing,
// of another type or size, or holds a width outside 0-1000.
bool ReadStoredColumnWidths(const char16_t* valueName, int count, int* widths);
void StoreColumnWidths(const char16_t* valueName, int count, const int* widths);

// --- the score chart of the current game ---------------------------------------------------
struct ScoreChartRecord {
  GameHiScoreEntry Entry;   // the figures of one player, as a game entry holds them
  int StatsHandCount = 0;   // hands in the chart (at most 100)
};
extern ScoreChartRecord ScoreChart;
// Two colours read back from the painted chart or pies (the first score bar
// and a taller change bar; the pies' two shares), for the information popup.
struct ScoreChartSampleColours {
  ColourRef First = 0;
  ColourRef Second = 0;
};
extern ScoreChartSampleColours ScoreChartSample;
// Fills ScoreChart for player p from the hand records of the current game
// (records 1 to HandNumber - 1 of its hand history); CurrentHandRecord is
// kept.
void BuildScoreChart(int p);
// The largest score of the chart or, with changes, the largest change, both
// as absolute values and at least 1.
int ScoreChartMaximum(int changes);
// Width of each bar: 230 / hands, at most 7 (0 for no hands).
int ChartBarWidth(int hands);
// Draws the chart of ScoreChart on dc (nothing without hands).
void DrawStatisticsScoreChart(DrawContext* dc);

// --- the dialog ----------------------------------------------------------------------------
void ShowStatisticsDialog();
// The dialog made over the main window with its bar, as ShowStatisticsDialog
// makes it before its message loop (0 when the template is missing).
WindowHandle OpenStatisticsDialog();
intptr_t StatisticsDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
void CloseStatisticsDialog();
// The Tools commands (40065, 40068, 40069, 40070).
void ResetSelectedStatistics();
void DeleteAllStatistics();
void DeleteSelectedStatistics();
void ResetStatisticsColumns(WindowHandle dialog);
// For the information popup: a row is selected and its figures are shown;
// repaint the name column of the list shown.
int IsStatisticsRowSelected();
void InvalidateStatisticsList();
