// The rules dialog (template 203 of the program): the rules of the game in
// force, read-only, on two pages. The rules page is a scrollable table of
// twenty-one rules under the preset's name; the scoring page shows three
// lists (points, doubles, limit hands) of every scoring element the rules
// allow, with its value, a mark for elements that count for the winner only,
// an explanation and an example hand drawn as tiles. The page, the list and
// the row shown last are kept from one opening to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules.h"
#include "platform/window.h"

enum RulesControl : int {
  RulesScrollBar = 1007,
  RulesListCombo = 1009,
  RulesPointsList = 1010,
  RulesDoublesList = 1011,
  RulesLimitList = 1012,
  RulesPreviousList = 1013,
  RulesNextList = 1014,
  RulesExplanation = 1015,
};
constexpr int kRulesTemplate = 203;
constexpr int kRulesPageWidth = 223;

// --- the scoring lists ------------------------------------------------------------------------
enum ScoringListIndex : int { ScoringPoints = 0, ScoringDoubles = 1, ScoringLimits = 2 };

struct ScoringRow {
  uint32_t Text = 0;         // the row's name (a language text)
  std::u16string Value;      // "2/4 pts", "1 dbl" ... or a language text's words
  uint32_t Explanation = 0;  // language text of the explanation
  uint32_t Example = 0;      // language text of the example tiles
  int Marked = 0;            // counts for the winner only
};
// The rows of list 0-2 under the rules (fanCount: PayToWinnerOnly 2, in
// which the points list is empty).
std::vector<ScoringRow> BuildScoringRows(int list, const RuleSet& rules);
// The entries the list's table gets: its rows, and under fan-count scoring
// the doubles list counts rows 12 and 13 always.
int CountScoringRows(int list, const RuleSet& rules);
// The first list the combo offers (1 under fan-count scoring), and the
// number of its items.
int FirstScoringList(const RuleSet& rules);

// --- the rules page -------------------------------------------------------------------------
struct RulesPageRow {
  uint32_t Label = 0;
  std::u16string Value;
};
// The twenty-one rows of the rules page (labels 2400-2420) under the rules.
std::vector<RulesPageRow> BuildRulesPageRows(const RuleSet& rules);
// The new scroll position after a scroll code (platform/message.h ScrollCode)
// from pos: lines move by lineHeight, pages by viewHeight, the thumb to
// thumbPos; kept within 0 and pageHeight - viewHeight.
int RulesScrollTarget(int code, int pos, int thumbPos, int lineHeight, int viewHeight, int pageHeight);

// --- state kept between openings -----------------------------------------------------------
struct RulesDialogMemory {
  int ScoringPageShown = 0;
  int ActiveScoringList = 0;
  int RulesListSelection = 0;
};
extern RulesDialogMemory RulesMemory;

// --- the dialog ----------------------------------------------------------------------------
// Runs the dialog; 0 when it is gone or the program stops.
int ShowRulesDialog();
// The dialog made over the main window with its bar, as ShowRulesDialog
// makes it before its message loop (0 when the template is missing).
WindowHandle OpenRulesDialog();
intptr_t RulesDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
void CloseRulesDialog();
void ShowRulesPage(WindowHandle dialog);
void ShowScoringPage(WindowHandle dialog);
// 0 while the rules page is shown, else the list shown + 1.
int GetActiveScoringList();
