// The points dialog's button bar, stepping through the hands of the game or
// through the rule presets, the sheet tabs, the preset list and the two
// high-score lists.
#include <algorithm>

#include "dialogs/list_views.h"
#include "dialogs/player_stats_page.h"
#include "dialogs/sheet_drawing.h"
#include "dialogs/points_dialog.h"
#include "dialogs/points_state.h"
#include "dialogs/points_totals.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "storage/high_scores.h"
#include "storage/presets.h"
#include "storage/seam_shell.h"
#include "storage/storage_state.h"
#include "view/dc_slots.h"

namespace {

// Moves the dialog between hands in the results view and between rule presets in the high-score
// views, and keeps the bar, the tabs and the lists in step. A step sets the shown hand or the
// preset row, loads its data, sets the step buttons again, moves the focus and repaints. For
// presets, SelectPresetRow has to run before LoadShownHiScoreTable, which builds the file name
// from the preset chosen there. A selected hand high score is copied into CurrentHandRecord, the
// same record the results view uses.
constexpr int kBarHeight = 26;
constexpr int kSmallButton = 17;  // ChoiceButtonWidth; 16 high

WindowHandle PresetListOf(WindowHandle dialog) { return GetDialogItem(dialog, PointsPresetList); }

// Any view but 1 gives the game list, so this is meaningful just in the two high-score views.
WindowHandle ShownList(WindowHandle dialog) {
  return GetDialogItem(dialog, Points.PointsView == 1 ? PointsHandList : PointsGameList);
}

// The winner's tab after a step taken while the action key is held.
void SelectWinnersTab(WindowHandle dialog) {
  int winner = -1;
  // Stops at the first winner, so with several winners the lowest player number gets the tab;
  // without one the summary is chosen.
  for (int p = 0; p < 4 && winner < 0; ++p) {
    if (PlayerWonHand(CurrentHandRecord, p)) winner = p;
  }
  Points.SelectedSheetTab = winner >= 0 ? PointsTabAll + 1 + winner : PointsTabAll;
  Points.ResultsTabsState = winner >= 0 ? 2 : 1;
  // Index 0 is the summary, so player 2 becomes index 3 and no winner (-1) becomes 0.
  SelectSheetTab(dialog, winner + 1);
}

// A step can disable the very button that had the focus, so the focus moves to the opposite
// direction, which is open after a successful step. It needs the focus from before the step,
// because stepping presets gives it to the list in between.
void MoveFocusAfterStep(WindowHandle dialog, int id, WindowHandle focusBefore) {
  const int focusId = GetWindowId(focusBefore);
  const bool onBackward = focusId == NavFirst || focusId == NavPrevious;
  const bool onForward = focusId == NavNext || focusId == NavLast;
  if ((id == NavFirst || id == NavPrevious) && onBackward) SetFocusWindow(GetDialogItem(dialog, NavNext));
  if ((id == NavNext || id == NavLast) && onForward) SetFocusWindow(GetDialogItem(dialog, NavPrevious));
}

void SortStatsList(WindowHandle dialog) {
  SendWindowMessage(GetDialogItem(dialog, PointsStatsList), ListViewSortItems, 2,
                    reinterpret_cast<intptr_t>(&CompareStatsRows));
}

}  // namespace

void EnableControl(WindowHandle dialog, int id, int enabled) {
  const WindowHandle c = GetDialogItem(dialog, id);
  // Leaving early when nothing changes avoids a needless repaint.
  if (c == kNoWindow || IsWindowEnabled(c) == (enabled != 0)) return;
  EnableWindowInput(c, enabled != 0);
  InvalidateWindowRect(c, nullptr, true);
}

void ShowControl(WindowHandle dialog, int id, int shown) {
  const WindowHandle c = GetDialogItem(dialog, id);
  if (c != kNoWindow) ShowWindowRecord(c, shown != 0);
}

void LayoutPointsButtonBar(WindowHandle dialog) {
  Points.PointsShownHand = Game.HandNumber;
  FillPresetList(dialog);
  // The dialog opens on the latest hand, so there is nothing ahead, and nothing behind either
  // unless more than one hand was played.
  if (Points.PointsShownHand <= 1) {
    EnableControl(dialog, NavFirst, 0);
    EnableControl(dialog, NavPrevious, 0);
  }
  EnableControl(dialog, NavNext, 0);
  EnableControl(dialog, NavLast, 0);

  const Rect client = GetClientRect(dialog);
  const int b = client.Bottom - kBarHeight;
  const int right = client.Right;
  const int w = 80;  // DialogButtonWidth
  // One cell more than the 80 wide bar picture: the picture has four cells, but the right side
  // needs five for the tabs. With a client width of 240 this is 143, so the tabs start at 149 and
  // end at 234, leaving the same margin of 6 as on the left.
  const int x0 = right - kSmallButton - w;
  DrawContext* bg = DcSlots[DialogBackground].Context;
  const DrawContext* bar = DcSlots[55].Context;
  // The bar is put together in the background from pieces of the one picture with the normal
  // button faces. Without either context the drawing is skipped, but the buttons are still placed.
  if (bg && bar) {
    BlockTransfer(bg, 0, b, w - 1, kBarHeight, bar, 0, 0, RopSourceCopy);
    BlockTransfer(bg, right - w, b, w, kBarHeight, bar, 0, 0, RopSourceCopy);
    BlockTransfer(bg, x0 + 1, b, 21, kBarHeight, bar, 1, 0, RopSourceCopy);
    // Source x = 23 is the picture's second cell (6 + 17), used here for the extra fifth tab.
    BlockTransfer(bg, x0 + 6, b, kSmallButton, kBarHeight, bar, 23, 0, RopSourceCopy);
    // Three cells with the border column to their left, under the view buttons at 85, 102 and 119;
    // the next line closes the group with a border column at 136.
    BlockTransfer(bg, 84, b, 52, kBarHeight, bar, 5, 0, RopSourceCopy);
    BlockTransfer(bg, 136, b, 1, kBarHeight, bar, w - 6, 0, RopSourceCopy);
  }
  auto place = [&](int id, int x) { MoveWindowRecord(GetDialogItem(dialog, id), x, b + 5, kSmallButton, 16, false); };
  for (int k = 0; k < 4; ++k) place(NavFirst + k, 6 + kSmallButton * k);
  for (int k = 0; k < 5; ++k) place(PointsTabAll + k, x0 + 6 + kSmallButton * k);
  place(PointsViewResults, 85);
  place(PointsViewHands, 102);
  place(PointsViewGames, 119);
}

void FillPresetList(WindowHandle dialog) {
  const WindowHandle list = PresetListOf(dialog);
  SendWindowMessage(list, ListResetContent, 0, 0);
  const int count = CountPresets();
  for (int i = 0; i < count; ++i) {
    char16_t name[101] = {};
    // The first eight presets take their names from the program's strings, so preset 3 uses 623;
    // later ones have names kept in storage.
    if (i < 8) LoadUiString(static_cast<uint32_t>(620 + i), name);
    else TextCopy(name, TextView(ReadPresetName(dialog, i)));
    const intptr_t row = ListAdd(list, TextView(name));
    // The preset number is kept with the row, so looking up a preset does not depend on where the
    // list put its name.
    if (row >= 0) SetListItemData(list, row, i);
  }
  // A preset number outside the list falls back to row 0.
  const int row = Settings.RulePreset >= 0 && Settings.RulePreset < count ? PresetRowOf(dialog, Settings.RulePreset) : 0;
  SelectPresetRow(dialog, std::max(row, 0));
}

int PresetRowOf(WindowHandle dialog, int preset) {
  const WindowHandle list = PresetListOf(dialog);
  const intptr_t n = ListCount(list);
  for (intptr_t row = 0; row < n; ++row) {
    if (ListItemData(list, row) == preset) return static_cast<int>(row);
  }
  return -1;
}

// SelectedPreset is the row in the list, while ShownPresetIndex is the preset number stored with
// that row; the two need not be equal. With an empty list the row is 0, the name is empty and the
// current rules' preset is taken.
void SelectPresetRow(WindowHandle dialog, int row) {
  const WindowHandle list = PresetListOf(dialog);
  const intptr_t n = ListCount(list);
  Points.PresetName[0] = 0;
  if (n <= 0) {
    Points.SelectedPreset = 0;
    Points.ShownPresetIndex = Settings.RulePreset;
    return;
  }
  row = std::clamp<int>(row, 0, static_cast<int>(n - 1));
  Points.SelectedPreset = row;
  Points.ShownPresetIndex = static_cast<int>(ListItemData(list, row));
  ListSelect(list, row);
  TextCopy(Points.PresetName, ListText(list, row));
}

// Expects ShownPresetIndex to be set already. The file name is stored before the load, which is
// passed nothing but the dialog. The selection returns to the first entry, and for hands that
// entry is also copied into CurrentHandRecord.
void LoadShownHiScoreTable(WindowHandle dialog, int view) {
  if (view == 1) {
    TextCopy(Settings.HiScoreFile, TextView(GetScoreFileName(Points.ShownPresetIndex, 0)));
    LoadHandHiScores(dialog);
    Points.SelectedHandHiScore = 0;
    ShowHandHiScoreEntry(0);
  } else {
    TextCopy(Storage.GameHiScoreFile, TextView(GetScoreFileName(Points.ShownPresetIndex, 1)));
    LoadGameHiScores(dialog);
    Points.SelectedGameHiScore = 0;
  }
}

void UpdateNavButtons(WindowHandle dialog) {
  // Starting with all four disabled lets the early return below leave them that way.
  for (int id = NavFirst; id <= NavLast; ++id) EnableControl(dialog, id, 0);
  int at = 0, last = 0;
  if (Points.PointsView != 0) {
    at = Points.SelectedPreset;
    last = static_cast<int>(ListCount(PresetListOf(dialog))) - 1;
  } else {
    // Hands count from 1 and positions from 0. Hand 3 of 5 gives at = 2 and last = 4, so both
    // directions are open; hand 5 leaves just the backward pair.
    at = Points.PointsShownHand - 1;
    last = Game.HandNumber - 1;
  }
  if (last <= 0) return;  // one hand, or one preset: nowhere to go
  const bool backward = at > 0;
  const bool forward = at < last;
  EnableControl(dialog, NavFirst, backward);
  EnableControl(dialog, NavPrevious, backward);
  EnableControl(dialog, NavNext, forward);
  EnableControl(dialog, NavLast, forward);
}

void NavigatePoints(WindowHandle dialog, int id) {
  // NavigationBusy is raised while a hand is being read, so a step arriving during the read is
  // dropped.
  if (Points.NavigationBusy || id < NavFirst || id > NavLast) return;
  const WindowHandle focusBefore = GetFocusWindow();
  if (Points.PointsView != 0) {
    const int last = static_cast<int>(ListCount(PresetListOf(dialog))) - 1;
    const int at = Points.SelectedPreset;
    int row = at;
    if (id == NavFirst) row = 0;
    if (id == NavPrevious) row = at - 1;
    if (id == NavNext) row = at + 1;
    if (id == NavLast) row = last;
    // No move, or a move past either end, leaves the loaded table and the selection alone.
    if (last < 0 || row == at || row < 0 || row > last) return;
    SelectPresetRow(dialog, row);
    LoadShownHiScoreTable(dialog, Points.PointsView);
    ShowHiScoreList(dialog, Points.PointsView);
    const WindowHandle list = ShownList(dialog);
    SetFocusWindow(list);
    ListViewSelectRow(list, 0);
    SendWindowMessage(list, ListViewEnsureVisible, 0, 0);
  } else {
    Points.NavigationBusy = 1;
    // StepShownHand updates the shown hand through the pointer. A negative result is a failed read
    // and is reported; 0 means there was nowhere to go.
    const int stepped = StepShownHand(id, &Points.PointsShownHand, Game.HandNumber, ReadShownHandFromHistory);
    Points.NavigationBusy = 0;
    if (stepped < 0) {
      char16_t text[kUiTextCap] = {};
      LoadUiString(1004, text);
      ShowSystemMessageBox(dialog, TextView(text), u"Zanquil", SystemMessageIconStop);
      return;
    }
    if (stepped == 0) return;
    if (Points.PointsStatsPageShown) SortStatsList(dialog);
  }
  // Must come before the focus moves, so that the button receiving the focus is already enabled.
  UpdateNavButtons(dialog);
  MoveFocusAfterStep(dialog, id, focusBefore);
  // With the action key held, each step lands on the winner's sheet instead of keeping the present
  // tab.
  if (Points.PointsView == 0 && !Points.PointsStatsPageShown && Points.PointsActionKeyDown) SelectWinnersTab(dialog);
  Points.SheetPageCount = Points.SheetPageIndex = 0;
  RepaintAboveBar(dialog);
}

// Shows the chosen tab by disabling it, which also keeps it from being clicked again. A disabled
// control should not keep the focus, so this goes to the next control in the tab order.
// Points.SelectedSheetTab is not set here; SelectWinnersTab, for one, sets it before calling.
void SelectSheetTab(WindowHandle dialog, int index) {
  RepaintAboveBar(dialog);
  for (int id = PointsTabAll; id <= PointsTabLast; ++id) EnableControl(dialog, id, 1);
  Points.SheetPageCount = Points.SheetPageIndex = 0;
  index = std::clamp(index, 0, 4);
  const WindowHandle tab = GetDialogItem(dialog, PointsTabAll + index);
  EnableControl(dialog, PointsTabAll + index, 0);
  const WindowHandle next = NextDialogTabItem(dialog, tab, false);
  if (next != kNoWindow) SetFocusWindow(next);
}

void ShowHiScoreList(WindowHandle dialog, int view) {
  const WindowHandle list = GetDialogItem(dialog, view == 1 ? PointsHandList : PointsGameList);
  // Columns and rows are created just once, while the list is empty. DrawHiScoreListRow takes its
  // text from the loaded table, so after a change of preset redrawing is enough.
  if (ListViewRowCount(list) == 0) {
    SendWindowMessage(list, ListViewDeleteAllItems, 0, 0);
    AddListColumns(list, view == 1 ? PointsHandList : PointsGameList);
    AddListRows(list, view == 1 ? PointsHandList : PointsGameList);
    SendWindowMessage(list, ListViewSetExtendedStyle, ListViewFullRowSelect, ListViewFullRowSelect);
  }
  SendWindowMessage(list, ListViewRedrawItems, 0, 2);
  ShowWindowRecord(list, true);
  UpdateWindowNow(list);
}

void HiScoreSelectionChanged(WindowHandle dialog) {
  const int row = ListViewSelectedRow(ShownList(dialog));
  // With nothing selected, the last entry stays shown.
  if (row < 0) return;
  if (Points.PointsView == 1) {
    Points.SelectedHandHiScore = row;
    ShowHandHiScoreEntry(row);
  } else {
    Points.SelectedGameHiScore = row;
  }
  Points.SheetPageIndex = Points.SheetPageCount = 0;
  RepaintAboveBar(dialog);
}

// Copies an entry into the first sheet of CurrentHandRecord, replacing what was there, so that it
// can be painted like a played hand. An unused first entry counts as an empty table: the seat wind
// is blanked and the result is 0.
int ShowHandHiScoreEntry(int row) {
  PlayerScoreSheet& s = CurrentHandRecord.Sheets[0];
  if (!IsHandEntryUsed(HandHiScores.Entries[0])) {
    s.SeatWind[0] = 0;
    return 0;
  }
  const HandHiScoreEntry& e = HandHiScores.Entries[std::clamp(row, 0, kScoreTableEntries - 1)];
  // The sheet is painted under the rules it was scored with.
  Settings.Rules.PayToWinnerOnly = std::clamp(e.PayToWinnerOnly, 0, 2);
  Settings.Rules.RoundToTen = std::clamp(e.RoundToTen, 0, 2);
  TextCopy(CurrentHandRecord.Title, TextView(e.Title));
  CurrentHandRecord.HandNumber = e.HandNumber;
  TextCopy(s.SeatWind, TextView(e.SeatWind));
  TextCopy(s.HandString, TextView(e.HandText));
  TextCopy(s.MeldString, TextView(e.MeldText));
  std::copy(std::begin(e.PointItems), std::end(e.PointItems), s.PointItems);
  std::copy(std::begin(e.DoubleCounts), std::end(e.DoubleCounts), s.DoubleCounts);
  s.LimitHandCode = e.LimitHandCode;
  s.BasePoints = e.BasePoints;
  s.DoubledPoints = e.DoubledPoints;
  s.RoundedPoints = e.RoundedPoints;
  s.HandTotal = e.HandTotal;
  return 1;
}

void ScrollHiScoreList(WindowHandle dialog, int direction) {
  // Set by DrawPointsControl while the pen is off the held arrow; the repeat timer keeps running
  // meanwhile.
  if (Points.ArrowScrollSuspended) return;
  const WindowHandle list = ShownList(dialog);
  Rect row0;
  SendWindowMessage(list, ListViewGetItemRect, 0, reinterpret_cast<intptr_t>(&row0));
  // The list scrolls by pixels, so one step is the height of a row, and at least 1.
  const int h = std::max(1, RectHeight(row0));
  const int top = ListViewTopRow(list);
  const int count = ListViewRowCount(list);
  if ((direction == 0 || direction == 2) && top > 0) SendWindowMessage(list, ListViewScroll, 0, -h);
  // Three rows stay in view at the end: with 10 rows, the scrolling down stops once row 7 is at
  // the top.
  if ((direction == 1 || direction == 3) && top < count - 3) SendWindowMessage(list, ListViewScroll, 0, h);
}

void DrawHiScoreListRow(const OwnerDrawItem& item) {
  DrawContext* dc = item.Context;
  if (!dc) return;
  const int top = BeginPointsListRow(item);
  const int x = item.ItemRect.Left;
  // The clamp protects the table lookups; the printed rank uses the list's own index plus 1.
  const int row = std::clamp(item.ItemIndex, 0, kScoreTableEntries - 1);
  char16_t text[64] = {};
  FormatText(text, u"%i.", item.ItemIndex + 1);
  DrawTextLine(dc, x + 2, top, TextView(text));
  const bool hands = item.ControlId == PointsHandList;
  // A game entry with a final score of 0 or less counts as empty and gets the placeholder text.
  const bool empty = hands ? !IsHandEntryUsed(HandHiScores.Entries[row]) : GameHiScores.Entries[row].FinalScore <= 0;
  if (empty) {
    char16_t none[kUiTextCap] = {};
    DrawTextLine(dc, x + 23, top, TextView(LoadUiString(1052, none)));
    return;
  }
  const LocalTime& date = hands ? HandHiScores.Entries[row].Date : GameHiScores.Entries[row].Date;
  DrawTextLine(dc, x + 23, top, hands ? TextView(HandHiScores.Entries[row].Name) : TextView(GameHiScores.Entries[row].Name));
  FormatText(text, u"%i-%02i-%02i", date.Year, date.Month, date.Day);
  DrawTextLine(dc, x + 104, top, TextView(text));
  FormatText(text, u"%li", hands ? HandHiScores.Entries[row].HandTotal : GameHiScores.Entries[row].FinalScore);
  // Aligns the number to the right at x + 210: a text 30 wide starts at x + 180.
  DrawTextLine(dc, x + 210 - MeasureText(dc, TextView(text)).Width, top, TextView(text));
}
