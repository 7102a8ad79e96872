// The points dialog's module state: one record, reset each time the dialog
// opens, that every file of the dialog (opening and views, navigation and
// input, sheet painting, the statistics and game entry pages) reads and
// writes.
#pragma once

#include <cstdint>

#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "platform/draw.h"
#include "platform/draw_geometry.h"
#include "platform/surface.h"
#include "platform/window.h"

// Controls of template 205.
enum PointsControlId : int {
  PointsHandList = 1016,    // hand high-score table
  PointsGameList = 1017,    // game high-score table
  PointsStatsList = 1075,   // player statistics list
  PointsArrowUp = 1018,
  PointsArrowDown = 1019,
  PointsArrowTrack = 1020,
  PointsTabAll = 2301,      // tabs: all players, then players 0-3 (2302-2305)
  PointsTabLast = 2305,
  PointsViewHands = 2306,   // view buttons: hand high scores, game high scores, results
  PointsViewGames = 2307,
  PointsViewResults = 2312,
  PointsPresetList = 1006,  // hidden sorted list box: preset names, preset numbers as item values
};

// The dialog's timers.
enum PointsTimerId : uint32_t { PointsAutoPlayTimer = 1, PointsArrowDelayTimer = 2, PointsArrowRepeatTimer = 3 };

// The colours of the sheet, the lists and the charts (theme colours).
struct PointsColourSet {
  ColourRef ListText = MakeColour(0, 0, 0);
  ColourRef ScoreMark = MakeColour(24, 74, 33);
  ColourRef ScoreHighlight = MakeColour(128, 0, 0);
  ColourRef ListBackground = MakeColour(239, 239, 222);
  ColourRef ListSelectedBackground = MakeColour(108, 124, 92);
  ColourRef ListSelectedText = MakeColour(255, 255, 255);
  ColourRef ChartA = MakeColour(140, 149, 107);
  ColourRef ChartB = MakeColour(140, 60, 52);
};

constexpr int kPointsTitleCap = 256;

struct PointsDialogState {
  WindowHandle PointsDialogWindow = kNoWindow;  // 0 ends the opener's pump
  int Mode = 0;                 // PointsDialogMode 0, 1 or 2
  int PointsDialogReady = 0;
  int PointsFirstPaint = 0;
  int PointsReviewMode = 0;
  int PointsView = 0;           // 0 results, 1 hand high scores, 2 game high scores
  int PointsStatsPageShown = 0;
  int32_t PointsShownHand = 0;
  int SelectedSheetTab = PointsTabAll;
  int ResultsTabsState = 0;
  int SelectedHandHiScore = 0;
  int SelectedGameHiScore = 0;
  int SelectedPreset = 0;       // row of the preset list
  int ShownPresetIndex = 0;     // preset number of that row
  int SelectedStatsRow = -1;
  int PointsActionKeyDown = 0;
  int PointsCloseSuppressed = 0;
  int SheetPageCount = 0;
  int SheetPageIndex = 0;
  int SheetListTop = 0;
  int NavigationBusy = 0;
  int StatsPagePainting = 0;
  int ArrowScrollDirection = -1;
  int ArrowScrollSuspended = 0;
  int StatsSortOrder[3] = {-1, -1, -1};
  int AutoPlayTimerRunning = 0;
  int FillingControls = 0;      // commands are ignored while the controls are set up
  int RestoresArmed = 0;        // the settings the closing puts back were kept
  char16_t PresetName[101] = {};  // name of the selected preset row
  char16_t SavedHiScoreFile[kHiScoreFileCap] = {};
  int32_t SavedRoundToTen = 0;
  int32_t SavedPayToWinnerOnly = 0;
  HandRecord SavedHandRecord = {};
  // Tap rectangles of the two high-score marks (set when they are drawn).
  Rect HandHiScoreMarkRect;
  Rect GameHiScoreMarkRect;
  // The colours the two chart series show on the screen, read back after drawing.
  ColourRef StatsChartSample[2] = {kInvalidColour, kInvalidColour};
  PointsColourSet Colours;
  // The title a page paints through the themed title drawing.
  char16_t TitleText[kPointsTitleCap] = {};
};

extern PointsDialogState Points;
