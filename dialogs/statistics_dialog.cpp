// The statistics dialog: modeless over the main window with its own bar (OK
// and Tools). The source combo chooses the current game or a preset's saved
// statistics; the list of the source fills the top, its name column stays
// in view at its left, and the selected row's figures are painted below.
#include "dialogs/statistics_dialog.h"

#include <algorithm>

#include "dialogs/game_entry_page.h"
#include "dialogs/list_views.h"
#include "dialogs/player_stats_page.h"
#include "dialogs/seam_shell.h"
#include "dialogs/dialog_lines.h"
#include "dialogs/seam_shell_windows.h"
#include "dialogs/sheet_drawing.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/device_files.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/file_helpers.h"
#include "storage/presets.h"
#include "storage/score_files.h"
#include "storage/seam_shell.h"
#include "storage/session_totals.h"
#include "storage/statistics_file.h"
#include "storage/storage_state.h"
#include "view/dialog_art.h"

// Shows the figures of the current game's seats or of a preset's saved records in paired lists, a
// main list and a name column, and paints the selected row's details below them. Choosing a source
// sets Stats.ShownPreset, which decides the pair of lists in use and whether ShownStatsRecords is
// loaded from a file. List rows carry a seat or record index as their param, so sorting moves rows
// while text and painting still find their figures. The Tools functions change the records and
// their file, then load it again. Stats serves one dialog at a time, from MsgInitDialog to
// MsgDestroy.
ScoreChartSampleColours ScoreChartSample;

namespace {

constexpr int kListHeight = 102;
constexpr int kHeaderHeight = 19;
constexpr int kNameListMinHeight = 70;
constexpr int kHeaderTextWidthMargin = 12;
constexpr uint32_t kCurrentGameText = 1810;
constexpr uint32_t kNameHeaderText = 1811;
constexpr uint32_t kDeleteAllQuestion = 426;
constexpr uint32_t kDeleteSelectedQuestion = 427;
constexpr uint32_t kResetSelectedQuestion = 428;
constexpr int kAnswerYes = 6;
const char16_t kSavedWidthsValue[] = u"AllStatCols";
const char16_t kGameWidthsValue[] = u"CurStatCols";

struct StatisticsDialogState {
  WindowHandle Window = kNoWindow;
  // Position in the source combo, where 0 is the current game. It is not a preset index; that
  // comes from the entry's item data.
  int ViewSelection = 0;
  // Preset index of the source in view, or -1 for the current game. MainList and NameList choose
  // their control by it.
  int ShownPreset = -1;
  // Row position in the main list, -1 for none. After a sort it differs from the record index,
  // which has to be read from the row's param.
  int SelectedRow = -1;
  // The direction last used for each column, 1 or -1. SortBy flips it before it sorts.
  int SavedSort[kSavedStatsColumns] = {};
  int GameSort[kGameStatsColumns] = {};
  int RowHeight = 14;
  // 1 while code changes the combo, so OnCommand does not take the change for a choice by the
  // player.
  int Filling = 0;
  // 1 while SelectBoth selects rows, so OnNotify ignores the item changes this causes.
  int Syncing = 0;
  int HeaderPressed = 0;
};
StatisticsDialogState Stats;

WindowHandle Item(int id) { return GetDialogItem(Stats.Window, id); }
bool SavedShown() { return Stats.ShownPreset >= 0; }
WindowHandle MainList() { return Item(SavedShown() ? StatsSavedList : StatsGameList); }
WindowHandle NameList() { return Item(SavedShown() ? StatsSavedNames : StatsGameNames); }

int HeaderWidth(const char16_t* text) {
  DrawContext* dc = GetWindowContext(Stats.Window);
  // Without a context nothing can be measured, and 60 serves as the width.
  if (!dc) return 60;
  const int w = MeasureText(dc, TextView(text)).Width + kHeaderTextWidthMargin;
  ReleaseWindowContext(Stats.Window, dc);
  return w;
}

// Column i of a list: its header text's width.
int DefaultWidth(WindowHandle list, int column) {
  char16_t header[kListHeaderTextCap];
  header[0] = 0;
  const int id = GetWindowId(list);
  // Column 0 has the same header text in both lists. The numbers below are one less than the text
  // of column 1, so column 1 is text 1812 in the saved list and 1814 in the game list.
  const uint32_t first = id == StatsSavedList ? 1811 : 1813;
  LoadUiString(column == 0 ? kNameHeaderText : first + static_cast<uint32_t>(column), header);
  return HeaderWidth(header);
}

void SetColumnWidth(WindowHandle list, int column, int width) {
  SendWindowMessage(list, ListViewSetColumnWidth, static_cast<uintptr_t>(column), width);
}
int ColumnWidth(WindowHandle list, int column) {
  return static_cast<int>(SendWindowMessage(list, ListViewGetColumnWidth, static_cast<uintptr_t>(column), 0));
}

// Uses the stored widths when they can be read, otherwise the header widths. count must not exceed
// kSavedStatsColumns, the size of the buffer.
void ApplyWidths(WindowHandle list, int count, const char16_t* valueName, bool nameColumnFixed) {
  int widths[kSavedStatsColumns] = {};
  const bool stored = ReadStoredColumnWidths(valueName, count, widths);
  for (int c = 0; c < count; ++c) SetColumnWidth(list, c, stored ? widths[c] : DefaultWidth(list, c));
  // The name column of the saved list keeps kNameColumnWidth even when a stored width exists; the
  // game list takes its stored one.
  if (nameColumnFixed || !stored) SetColumnWidth(list, 0, kNameColumnWidth);
}

void LoadStatisticsColumns() {
  ApplyWidths(Item(StatsSavedList), kSavedStatsColumns, kSavedWidthsValue, true);
  ApplyWidths(Item(StatsGameList), kGameStatsColumns, kGameWidthsValue, false);
  SetColumnWidth(Item(StatsGameNames), 0, kNameColumnWidth);
}

// Reads the widths from the live list controls, so it has to run while Stats.Window is set and the
// lists still exist.
void SaveStatisticsColumns() {
  int widths[kSavedStatsColumns] = {};
  for (int c = 0; c < kSavedStatsColumns; ++c) widths[c] = ColumnWidth(Item(StatsSavedList), c);
  StoreColumnWidths(kSavedWidthsValue, kSavedStatsColumns, widths);
  for (int c = 0; c < kGameStatsColumns; ++c) widths[c] = ColumnWidth(Item(StatsGameList), c);
  StoreColumnWidths(kGameWidthsValue, kGameStatsColumns, widths);
}

// Selects the same entry in the main list and its name column. The saved name column is addressed
// by visible position: main row 12 with row 10 on top is name row 2. The main list goes first, so
// that its top row is read after any scrolling the selection causes.
void SelectBoth(int row) {
  Stats.Syncing = 1;
  ListViewSelectRow(MainList(), row);
  ListViewSelectRow(NameList(), SavedShown() ? row - ListViewTopRow(MainList()) : row);
  Stats.Syncing = 0;
}

void RepaintDetails() {
  Rect details{0, kListHeight, 240, 268};
  InvalidateWindowRect(Stats.Window, &details, true);
}

void PlaceNameColumn(int rows) {
  WindowHandle names = NameList();
  const int width = ColumnWidth(MainList(), 0);
  // With rows 14 high, four rows need 56 and get the minimum of 70, while six need 84 and are cut
  // to 102 - 19 - 1 = 82 by the min below, which keeps the column inside the list's frame.
  const int height = rows * Stats.RowHeight > kNameListMinHeight - 1 ? rows * Stats.RowHeight : kNameListMinHeight;
  MoveWindowRecord(names, 0, kHeaderHeight, width, std::min(height, kListHeight - kHeaderHeight - 1));
  SetColumnWidth(names, 0, width);
  MoveWindowRecord(Item(SavedShown() ? StatsSavedNameHeader : StatsGameNameHeader), 0, 0, width + 1, kHeaderHeight);
}

void ShowSourceControls() {
  const bool saved = SavedShown();
  ShowWindowRecord(Item(StatsGameList), !saved);
  ShowWindowRecord(Item(StatsGameNames), !saved);
  ShowWindowRecord(Item(StatsGameNameHeader), !saved);
  ShowWindowRecord(Item(StatsSavedList), saved);
  ShowWindowRecord(Item(StatsSavedNames), saved);
  ShowWindowRecord(Item(StatsSavedNameHeader), saved);
}

// Each row's param is its index at loading time and stays with the row when the list is sorted.
// The texts are asked for later through OnNotify.
void AddStatisticsRows(WindowHandle list, int count) {
  for (int r = 0; r < count; ++r) ListViewAddRow(list, r, kListViewTextCallback, 0, r);
}

// Brings the lists, the Tools items, the selection and the focus in line with Stats.ShownPreset.
// The game rows exist since InitStatisticsLists, so that source just selects its first row again;
// a preset is read from its file on every call.
void ShowStatisticsSource() {
  ShowSourceControls();
  if (!SavedShown()) {
    SetStatisticsToolsEnabled(0);
    Stats.SelectedRow = 0;
    SelectBoth(0);
    SetFocusWindow(Item(StatsGameList));
    PlaceNameColumn(kSeatCount);
    RepaintDetails();
    return;
  }
  SetStatisticsToolsEnabled(1);
  // The rows go before the records are cleared, because their params are indexes into
  // ShownStatsRecords.
  SendWindowMessage(Item(StatsSavedList), ListViewDeleteAllItems, 0, 0);
  SendWindowMessage(Item(StatsSavedNames), ListViewDeleteAllItems, 0, 0);
  ShownStatsRecords.clear();
  char16_t base[kScoreBaseNameCap];
  TextCopy(base, TextView(GetScoreFileName(Stats.ShownPreset, ScoreFileStatistics)));
  // A preset with an empty base name has no file to read and is shown as an empty list.
  const int count = base[0] ? LoadStatsFile(TextView(base)) : 0;
  AddStatisticsRows(Item(StatsSavedList), count);
  AddStatisticsRows(Item(StatsSavedNames), count);
  // With no row selected the details stay blank, which is the final state when the file gave no
  // records.
  Stats.SelectedRow = -1;
  PlaceNameColumn(count);
  if (count == 0) {
    // An empty list has no row to work on, so the focus goes to the combo, where another source
    // can be chosen.
    SetFocusWindow(Item(StatsSourceCombo));
  } else {
    Stats.SelectedRow = 0;
    SelectBoth(0);
    SetFocusWindow(Item(StatsSavedList));
  }
  RepaintDetails();
}

// Fills the combo with the preset names, taken from the preset file when it exists and from the
// language texts from 620 on otherwise. The current game is put in front of them at the end.
void FillStatisticsSources() {
  WindowHandle combo = Item(StatsSourceCombo);
  Stats.Filling = 1;
  SendWindowMessage(combo, ListResetContent, 0, 0);
  char16_t path[kDevicePathMax];
  PresetFilePath(path, kDevicePathMax);
  const bool file = FileExists(TextView(path)) != 0;
  const int presets = CountPresets();
  for (int p = 0; p < presets; ++p) {
    char16_t name[kUiTextCap];
    if (file) {
      TextCopy(name, TextView(ReadPresetName(static_cast<uint32_t>(Stats.Window), p)));
    } else {
      LoadUiString(620 + static_cast<uint32_t>(p), name);
    }
    intptr_t at = ListAdd(combo, TextView(name));
    // The preset index travels as item data, because the position in the combo differs from it:
    // the insertion at 0 below alone moves every preset down by one.
    if (at >= 0) SetListItemData(combo, at, p);
  }
  char16_t current[kUiTextCap];
  LoadUiString(kCurrentGameText, current);
  SendWindowMessage(combo, ListInsertString, 0, reinterpret_cast<intptr_t>(current));
  // ChangeSource reads -1 as the current game.
  SetListItemData(combo, 0, -1);
  ListSelect(combo, 0);
  Stats.Filling = 0;
}

// Makes a combo position the source in view. Callers may pass a position outside the list, as the
// arrow buttons do at the ends: with four entries, 4 becomes 3 and -1 becomes 0.
void ChangeSource(int selection) {
  WindowHandle combo = Item(StatsSourceCombo);
  const int count = static_cast<int>(ListCount(combo));
  selection = std::clamp(selection, 0, std::max(0, count - 1));
  Stats.ViewSelection = selection;
  Stats.Filling = 1;
  ListSelect(combo, selection);
  Stats.Filling = 0;
  // The arrows are greyed at the ends, and both are greyed when there is a single entry.
  EnableWindowInput(Item(StatsPreviousSource), selection > 0);
  EnableWindowInput(Item(StatsNextSource), selection < count - 1);
  const intptr_t data = ListItemData(combo, selection);
  Stats.ShownPreset = data >= 0 ? static_cast<int>(data) : -1;
  ShowStatisticsSource();
  InvalidateWindowRect(Stats.Window, nullptr, true);
}

// Sorts the main list by a column, turning the direction round on each call for the same column.
// The selection stays on the same seat or record, not on the same row.
void SortBy(int column) {
  const bool saved = SavedShown();
  const int count = saved ? kSavedStatsColumns : kGameStatsColumns;
  if (column < 0 || column >= count) return;
  int& direction = saved ? Stats.SavedSort[column] : Stats.GameSort[column];
  direction = -direction;
  // The param is read before the sort, since afterwards SelectedRow may hold another entry.
  // ListViewFindParam then finds the row it moved to.
  const intptr_t selectedParam = ListViewRowParam(MainList(), Stats.SelectedRow);
  SendWindowMessage(MainList(), ListViewSortItems, static_cast<uintptr_t>(SortParam(column, direction)),
                    reinterpret_cast<intptr_t>(saved ? CompareSavedRows : CompareGameRows));
  if (Stats.SelectedRow >= 0) {
    Stats.SelectedRow =
        static_cast<int>(SendWindowMessage(MainList(), ListViewFindParam, 0, selectedParam));
    SelectBoth(Stats.SelectedRow);
  }
  // The name column needs no sort of its own: DrawNameRow takes its texts from the main list, so a
  // repaint is enough.
  InvalidateWindowRect(NameList(), nullptr, true);
  RepaintDetails();
}

// --- the details below the lists -----------------------------------------------------------

void DrawLabelValue(SheetPaintKit* kit, int x, int valueRight, int y, uint32_t label, bool bold,
                    std::u16string_view value) {
  // Bold applies to the label alone. The value is drawn in the normal font, which also stays
  // selected for whatever the caller draws next.
  if (bold) UseBoldFont(kit);
  DrawLabelAt(kit->Context, x, y, label);
  UseNormalFont(kit);
  DrawSheetTextRight(kit->Context, valueRight, y, value);
}
std::u16string Number(int64_t v) { return FormatToString(u"%li", static_cast<long>(v)); }
std::u16string Pair(int64_t a, int64_t b) { return FormatToString(u"%li/%li", static_cast<long>(a), static_cast<long>(b)); }

void PaintSavedDetails(SheetPaintKit* kit, const StatsRecord& r) {
  // All positions follow from the line height. With 13 the six rows start at 104 and end at 182,
  // the line is drawn at 184 and the part below it starts at 187.
  const int h = kit->LineHeight;
  struct Row {
    uint32_t Label;
    bool Bold;
    std::u16string Value;
  };
  const Row left[6] = {{650, true, Number(r.GamesFinished)}, {651, true, Number(r.HandsPlayed)},
                       {652, true, Number(r.SettlementSum)}, {654, false, Number(r.Received)},
                       {655, false, Number(r.Paid)},         {656, false, Number(r.HandTotalSum)}};
  // The record's index is worked out from its address, so r has to be a reference into
  // ShownStatsRecords; a copy would give a meaningless index.
  const int wins = RecordWins(static_cast<int>(&r - ShownStatsRecords.data()));
  const Row right[6] = {{657, true, Number(wins)},
                        {658, false, Pair(r.Wins[WinEastSelfDrawn], r.Wins[WinOtherSelfDrawn])},
                        {659, false, Pair(r.Wins[WinEastOnDiscard], r.Wins[WinOtherOnDiscard])},
                        {660, true, Number(r.DealtIn)},
                        {661, true, Number(r.ClaimsMade)},
                        {662, true, Number(r.DiscardsClaimed)}};
  for (int k = 0; k < 6; ++k) {
    DrawLabelValue(kit, 5, 102, 104 + k * h, left[k].Label, left[k].Bold, left[k].Value);
    DrawLabelValue(kit, 111, 235, 104 + k * h, right[k].Label, right[k].Bold, right[k].Value);
  }
  DrawSheetLine(kit, 5, 6 * h + 106, 235, 6 * h + 106);
  const int y0 = 6 * h + 109;
  // The first pie sets hands won against hands not won, the second points received against points
  // paid.
  DrawPieChart(kit->Context, 120, y0, kPieDiameter, wins, r.HandsPlayed - wins);
  DrawPieChart(kit->Context, 185, y0, kPieDiameter, r.Received, r.Paid);
  // The colours are read back from the drawn pixels, so this has to follow the first DrawPieChart.
  ScoreChartSample.First = GetPixelColour(kit->Context, 139, y0 + 2);
  ScoreChartSample.Second = GetPixelColour(kit->Context, 137, y0 + 2);
  char16_t text[32];
  UseBoldFont(kit);
  DrawTextAt(kit->Context, 5, y0, TextView(LoadUiString(663, UiTextBuffer)));
  UseNormalFont(kit);
  DrawLabelAt(kit->Context, 5, y0 + h, 664);
  FormatPercent(text, 32, r.TopScoreGames, r.GamesFinished);
  DrawSheetTextRight(kit->Context, 102, y0 + h, TextView(text));
  DrawLabelAt(kit->Context, 5, y0 + 2 * h, 665);
  FormatPercent(text, 32, wins, r.HandsPlayed);
  DrawSheetTextRight(kit->Context, 102, y0 + 2 * h, TextView(text));
  // Average received per hand, cut to a whole number: 1000 over 3 hands gives 333. Without hands
  // it is 0 and nothing is divided.
  DrawLabelValue(kit, 5, 102, y0 + 3 * h, 666, true, Number(r.HandsPlayed > 0 ? r.Received / r.HandsPlayed : 0));
  DrawTextAt(kit->Context, 114, y0 + 3 * h, TextView(LoadUiString(667, UiTextBuffer)));
  DrawTextAt(kit->Context, 175, y0 + 3 * h, TextView(LoadUiString(668, UiTextBuffer)));
}

// "%i/%i" of the hand's and the total count, or the hand's alone before any
// count of the game.
std::u16string HandAndTotal(int32_t hand, int32_t game) {
  // The game's count excludes the running hand, so the two are added: 2 in this hand after 5
  // earlier ones gives "2/7". With no earlier count the text is just "2". The cast widens the
  // value before the addition, so the sum cannot overflow 32 bits.
  return game != 0 ? Pair(hand, static_cast<int64_t>(game) + hand) : Number(hand);
}

void PaintGameDetails(SheetPaintKit* kit, int p) {
  const int h = kit->LineHeight;
  const SessionTotalsRecord& t = SessionTotals[p];
  // The hand being played is not counted: at HandNumber 5 there are 4 finished hands, and during
  // the first hand there are none.
  const int hands = Game.HandNumber - 1;
  struct Row {
    uint32_t Label;
    bool Bold;
    std::u16string Value;
  };
  const Row left[6] = {{651, true, Number(hands)},          {652, true, Number(PlayerRecords[p].Score)},
                       {653, false, Number(Settings.Rules.InitialPoints)}, {654, false, Number(t.Received)},
                       {655, false, Number(t.Paid)},         {656, true, Number(t.Total)}};
  const Row right[6] = {{657, true, Number(GameWins(p))},
                        {658, false, Pair(t.Wins[WinEastSelfDrawn], t.Wins[WinOtherSelfDrawn])},
                        {659, false, Pair(t.Wins[WinEastOnDiscard], t.Wins[WinOtherOnDiscard])},
                        {660, true, Number(t.DealtIn)},
                        {661, true, HandAndTotal(t.HandClaimsMade, t.GameClaimsMade)},
                        {662, true, HandAndTotal(t.HandDiscardsClaimed, t.GameDiscardsClaimed)}};
  for (int k = 0; k < 6; ++k) {
    DrawLabelValue(kit, 5, 102, 104 + k * h, left[k].Label, left[k].Bold, left[k].Value);
    DrawLabelValue(kit, 111, 235, 104 + k * h, right[k].Label, right[k].Bold, right[k].Value);
  }
  DrawSheetLine(kit, 5, 6 * h + 106, 235, 6 * h + 106);
  const int y0 = 6 * h + 109;
  // BuildScoreChart is given the player; DrawStatisticsScoreChart at the end takes none and draws
  // from the shared ScoreChart, so the order matters.
  BuildScoreChart(p);
  char16_t text[32];
  UseBoldFont(kit);
  DrawLabelAt(kit->Context, 5, y0, 663);
  // Before the first hand is finished both arguments are 0, and FormatPercent answers "0.0" for a
  // whole of 0.
  FormatPercent(text, 32, hands >= 1 ? GameWins(p) : 0, hands >= 1 ? hands : 0);
  DrawSheetTextRight(kit->Context, 102, y0, TextView(text));
  DrawLabelAt(kit->Context, 112, y0, 666);
  DrawSheetTextRight(kit->Context, 235, y0, Number(hands >= 1 ? t.Received / hands : 0));
  UseNormalFont(kit);
  DrawStatisticsScoreChart(kit->Context);
}

void PaintStatisticsDetails(DrawContext* dc) {
  FillRectangleColour(dc, Rect{0, kListHeight, 240, 268}, GetSystemColour(SysWindow));
  FrameRectangle(dc, Rect{0, 0, 235, kListHeight}, GetStockBrush(StockBlackBrush));
  // The background is already filled here, so without a selected row the old details are wiped and
  // the area stays blank.
  if (!IsStatisticsRowSelected()) return;
  SheetPaintKit kit;
  if (!OpenSheetPaintKit(&kit, dc, GetSystemColour(SysWindowText))) return;
  const int row = Stats.SelectedRow;
  // After a sort, row 0 may stand for record 3. The param gives the real index, and it is checked
  // against the range before use.
  const intptr_t param = ListViewRowParam(MainList(), row);
  if (SavedShown()) {
    if (param >= 0 && static_cast<size_t>(param) < ShownStatsRecords.size()) {
      PaintSavedDetails(&kit, ShownStatsRecords[static_cast<size_t>(param)]);
    }
  } else if (param >= 0 && param < kSeatCount) {
    PaintGameDetails(&kit, static_cast<int>(param));
  }
  // Has to come before kit goes out of scope, since that releases the fonts and the pen.
  CloseSheetPaintKit(&kit);
}

// --- the name columns -----------------------------------------------------------------------

void DrawNameRow(const OwnerDrawItem& item) {
  DrawContext* dc = item.Context;
  if (!dc) return;
  const bool saved = item.ControlId == StatsSavedNames;
  WindowHandle main = Item(saved ? StatsSavedList : StatsGameList);
  // The saved name column shows a window onto the main list: its item 2 with main row 10 on top is
  // main row 12. Both the text and the selection test use that row.
  const int row = saved ? item.ItemIndex + ListViewTopRow(main) : item.ItemIndex;
  char16_t text[kListItemTextCap];
  GetListItemText(main, row, 0, text);
  const bool selected = row == Stats.SelectedRow;
  // The list and its name column look like one control, so the focus in either of them highlights
  // the row.
  const bool focused = GetFocusWindow() == main || GetFocusWindow() == item.Control;
  const ColourRef back = selected ? (focused ? GetSystemColour(SysHighlight) : GetSystemColour(0))
                                  : GetSystemColour(SysWindow);
  FillRectangleColour(dc, item.ItemRect, back);
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, selected && focused ? GetSystemColour(SysHighlightText) : GetSystemColour(SysWindowText));
  const int textY = item.ItemRect.Top + (RectHeight(item.ItemRect) - 13) / 2;
  DrawTextAt(dc, item.ItemRect.Left + 5, textY, TextView(text));
  FillRectangleColour(dc, Rect{0, item.ItemRect.Bottom - 1, 70, item.ItemRect.Bottom}, MakeColour(0, 0, 0));
  if (selected && focused) DrawFocusRect(dc, item.ItemRect);
}

void DrawNameHeader(const OwnerDrawItem& item) {
  DrawContext* dc = item.Context;
  if (!dc) return;
  const bool pressed = (item.State & ItemSelected) != 0;
  FillRectangleColour(dc, item.ItemRect, GetSystemColour(SysButtonFace));
  DrawEdge3D(dc, item.ItemRect, pressed ? EdgeSunken : EdgeRaised);
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, IsWindowEnabled(item.Control) ? GetSystemColour(SysButtonText) : GetSystemColour(SysGreyText));
  char16_t text[kListHeaderTextCap];
  LoadUiString(kNameHeaderText, text);
  // A pressed header moves its text one pixel right and down, to match the sunken edge.
  DrawTextAt(dc, pressed ? 7 : 6, pressed ? 3 : 2, TextView(text));
}

// --- notifications ------------------------------------------------------------------------------

intptr_t OnNotify(const NotifyHeader* header) {
  if (!header) return 0;
  const int id = header->FromId;
  // Text requests are answered ahead of the Syncing test below, because a list may need its texts
  // while SelectBoth is running.
  if (header->Code == ListViewNotifyGetText) {
    auto* request = reinterpret_cast<NotifyListViewText*>(const_cast<NotifyHeader*>(header));
    ListViewItem& item = request->Item;
    if (!item.Text || item.TextCap == 0) return 0;
    // The param, not the row number, picks the seat or record, so a sorted row still shows its own
    // figures.
    const int param = static_cast<int>(item.Param);
    if (id == StatsGameList || id == StatsGameNames) GameCellText(param, item.SubItem, item.Text, item.TextCap);
    if (id == StatsSavedList || id == StatsSavedNames) RecordCellText(param, item.SubItem, item.Text, item.TextCap);
    return 1;
  }
  // Without this, the selection made by SelectBoth would come back here and call SelectBoth again.
  if (Stats.Syncing) return 0;
  const auto* change = reinterpret_cast<const NotifyListView*>(header);
  // A change that takes the selection away lacks ItemSelectedState and is passed over, so
  // SelectedRow keeps its value until another row is selected.
  if (header->Code == ListViewNotifyItemChanged && (change->NewState & ItemSelectedState)) {
    if (id == StatsGameList || id == StatsSavedList) {
      Stats.SelectedRow = change->Item;
      SelectBoth(change->Item);
      RepaintDetails();
    } else if (id == StatsGameNames || id == StatsSavedNames) {
      // The saved name column reports a visible position; adding the list's top row gives the row
      // of the main list.
      const int row = id == StatsSavedNames ? change->Item + ListViewTopRow(MainList()) : change->Item;
      Stats.SelectedRow = row;
      SelectBoth(row);
      // The focus moves on to the main list, so keys pressed after a tap on a name act on the list
      // that holds all the columns.
      SetFocusWindow(MainList());
      RepaintDetails();
    }
    return 0;
  }
  if (header->Code == ListViewNotifyColumnClick && (id == StatsGameList || id == StatsSavedList)) {
    SortBy(change->SubItem);
    return 0;
  }
  if (header->Code == ListViewNotifyReturn) {
    CloseStatisticsDialog();
    return 1;
  }
  return 0;
}

intptr_t OnCommand(uintptr_t wParam) {
  const int id = static_cast<int>(LowHalf(wParam));
  const uint32_t code = HighHalf(wParam);
  switch (id) {
    case IDOK:
    case IDCANCEL:
      CloseStatisticsDialog();
      return 1;
    case StatsSourceCombo:
      if (!Stats.Filling && (code == ComboSelEndOk || code == ComboSelChange)) {
        const int selection = static_cast<int>(ListSelection(Item(StatsSourceCombo)));
        // One choice can be reported by both codes. The first report updates ViewSelection, so the
        // second finds nothing changed and the file is not loaded twice.
        if (selection != Stats.ViewSelection) ChangeSource(selection);
      }
      // The names are coloured by where the focus is, so they are repainted when the combo gains
      // or loses it.
      if (code == ComboSetFocus || code == ComboKillFocus) InvalidateWindowRect(NameList(), nullptr, true);
      return 1;
    case StatsPreviousSource:
      ChangeSource(Stats.ViewSelection - 1);
      return 1;
    case StatsNextSource:
      ChangeSource(Stats.ViewSelection + 1);
      return 1;
    // These buttons lie over the header of column 0, so a tap on them has to do what a tap on that
    // header would do.
    case StatsGameNameHeader:
    case StatsSavedNameHeader:
      SortBy(0);
      return 1;
    default:
      return 0;
  }
}

// List 1022: its name column shows the rows from its first visible one, so
// it is repainted whenever the list scrolled.
WindowProcedure SavedListOwnProc = nullptr;
intptr_t StatisticsListProc(WindowHandle list, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Asks the list's own procedure directly. A message sent to the window would arrive in
  // StatisticsListProc again and recurse without end.
  auto topRow = [list] { return CallWindowProcedure(SavedListOwnProc, list, ListViewGetTopIndex, 0, 0); };
  const intptr_t top = topRow();
  const intptr_t result = CallWindowProcedure(SavedListOwnProc, list, message, wParam, lParam);
  // The list may be gone after the call, for instance when Return closed the dialog from inside
  // it. The order of the tests keeps topRow from running on a destroyed list, when
  // SavedListOwnProc is already null.
  if (message != MsgDestroy && IsWindowAlive(list) && topRow() != top) {
    InvalidateWindowRect(GetDialogItem(Stats.Window, StatsSavedNames), nullptr, true);
  }
  return result;
}

void InitStatisticsLists() {
  const int ids[4] = {StatsGameList, StatsSavedList, StatsSavedNames, StatsGameNames};
  for (int id : ids) {
    WindowHandle list = Item(id);
    SendWindowMessage(list, ListViewDeleteAllItems, 0, 0);
    AddListColumns(list, id);
  }
  // The game rows are added once, with the seat as param; changing the source later does not
  // rebuild them.
  for (int p = 0; p < kSeatCount; ++p) {
    ListViewAddRow(Item(StatsGameList), p, kListViewTextCallback, 0, p);
    ListViewAddRow(Item(StatsGameNames), p, kListViewTextCallback, 0, p);
  }
}

// Sets up the dialog in dependent steps: Stats.Window first, since Item looks controls up in it,
// the columns before their widths, and the row height before ShowStatisticsSource places the name
// column.
void InitStatisticsDialog(WindowHandle dialog) {
  Stats = StatisticsDialogState();
  Stats.Window = dialog;
  // Starting at -1 makes the first click on a column sort with direction 1.
  for (int& d : Stats.SavedSort) d = -1;
  for (int& d : Stats.GameSort) d = -1;
  InitStatisticsLists();
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
  LoadStatisticsColumns();
  const Rect client = GetClientRect(dialog);
  for (int id : {StatsSavedList, StatsGameList}) {
    MoveWindowRecord(Item(id), 0, 0, client.Right, kListHeight);
    SendWindowMessage(Item(id), ListViewSetExtendedStyle, ListViewFullRowSelect, ListViewFullRowSelect);
  }
  for (int id : {StatsSavedNames, StatsGameNames}) {
    MoveWindowRecord(Item(id), 0, kHeaderHeight, kNameColumnWidth, kNameListMinHeight);
    SendWindowMessage(Item(id), ListViewSetRowHeight, kListViewRowHeight, 0);
  }
  for (int id : {StatsSavedNameHeader, StatsGameNameHeader}) MoveWindowRecord(Item(id), 0, 0, kNameColumnWidth, kHeaderHeight);
  // The name columns and their headers lie above the lists, so they stay visible while a list
  // scrolls sideways beneath them.
  for (int id : {StatsSavedNames, StatsGameNames, StatsSavedNameHeader, StatsGameNameHeader}) BringWindowToTop(Item(id));
  Stats.RowHeight = kListViewRowHeight;
  FillStatisticsSources();
  Stats.ShownPreset = -1;
  EnableWindowInput(Item(StatsPreviousSource), false);
  EnableWindowInput(Item(StatsNextSource), ListCount(Item(StatsSourceCombo)) > 1);
  ShowStatisticsSource();
  SetHelpTopic(u"dlgstatistics");
  // From here on scrolling of the saved list is watched. MsgDestroy puts the old procedure back.
  SavedListOwnProc = SetWindowProcedure(Item(StatsSavedList), StatisticsListProc);
  SetFocusWindow(Item(StatsGameList));
}

}  // namespace

// --- Tools ---------------------------------------------------------------------------------------

namespace {
// Returns the number of the button pressed. The callers go on for kAnswerYes alone, so every other
// answer leaves the statistics as they are.
int Ask(uint32_t question) {
  char16_t text[kUiTextCap];
  LoadUiString(question, text);
  return ShowSystemMessageBox(static_cast<uint32_t>(Stats.Window), TextView(text), u"Zanquil",
                              SystemMessageIconQuestion | 0x4);
}
std::u16string ShownStatsBase() { return std::u16string(TextView(GetScoreFileName(Stats.ShownPreset, ScoreFileStatistics))); }
// The records of the selected row (one at a time in these lists), -1 none.
int SelectedRecord() {
  if (!SavedShown() || Stats.SelectedRow < 0) return -1;
  const intptr_t r = ListViewRowParam(Item(StatsSavedList), Stats.SelectedRow);
  // The param is checked against the number of records, so callers can use a result of 0 or above
  // as an index.
  return r >= 0 && static_cast<size_t>(r) < ShownStatsRecords.size() ? static_cast<int>(r) : -1;
}
}  // namespace

void DeleteAllStatistics() {
  // Acts on a saved source with at least one record. For the current game or a closed dialog the
  // command does nothing.
  if (Stats.Window == kNoWindow || !SavedShown() || ShownStatsRecords.empty()) return;
  if (Ask(kDeleteAllQuestion) != kAnswerYes) return;
  const std::u16string base = ShownStatsBase();
  if (IsValidScoreBaseName(base)) {
    const std::u16string path = StatsFilePath(base);
    if (FileExists(path)) DeleteDeviceFile(path);
  }
  SendWindowMessage(Item(StatsSavedList), ListViewDeleteAllItems, 0, 0);
  SendWindowMessage(Item(StatsSavedNames), ListViewDeleteAllItems, 0, 0);
  ShownStatsRecords.clear();
  // Reads the file again, so if it could not be deleted its records come back into view.
  ShowStatisticsSource();
}

void ResetSelectedStatistics() {
  if (Stats.Window == kNoWindow || !SavedShown() || ShownStatsRecords.empty()) return;
  const int r = SelectedRecord();
  if (r < 0 || Ask(kResetSelectedQuestion) != kAnswerYes) return;
  StatsRecord& rec = ShownStatsRecords[static_cast<size_t>(r)];
  StatsRecord cleared{};
  // The name is the one field kept; every other field of the new record starts at zero.
  TextCopy(cleared.Name, TextView(rec.Name));
  rec = cleared;
  // WriteStatsFile receives just a count and a base name. The records are handed over in the
  // shared StatsRecordBuffer, which is emptied again afterwards.
  StatsRecordBuffer = ShownStatsRecords;
  WriteStatsFile(static_cast<int>(StatsRecordBuffer.size()), ShownStatsBase());
  StatsRecordBuffer.clear();
  ShowStatisticsSource();
}

void DeleteSelectedStatistics() {
  if (Stats.Window == kNoWindow || !SavedShown() || ShownStatsRecords.empty()) return;
  const int r = SelectedRecord();
  if (r < 0 || Ask(kDeleteSelectedQuestion) != kAnswerYes) return;
  // From here until ShowStatisticsSource rebuilds the rows, their params no longer fit: with
  // record 1 erased, the old param 2 points at what was record 3.
  ShownStatsRecords.erase(ShownStatsRecords.begin() + r);
  const std::u16string base = ShownStatsBase();
  if (!ShownStatsRecords.empty()) {
    StatsRecordBuffer = ShownStatsRecords;
    WriteStatsFile(static_cast<int>(StatsRecordBuffer.size()), base);
    // When the last record is erased, the branch below deletes the file instead of writing one
    // without records.
    StatsRecordBuffer.clear();
  } else if (IsValidScoreBaseName(base)) {
    const std::u16string path = StatsFilePath(base);
    if (FileExists(path)) DeleteDeviceFile(path);
  }
  ShowStatisticsSource();
}

void ResetStatisticsColumns(WindowHandle dialog) {
  if (dialog == kNoWindow || dialog != Stats.Window) return;
  for (int id : {StatsSavedList, StatsGameList}) {
    const int count = id == StatsSavedList ? kSavedStatsColumns : kGameStatsColumns;
    // Column 0 is left out because it gets the fixed name width below, in all four lists.
    for (int c = 1; c < count; ++c) SetColumnWidth(Item(id), c, DefaultWidth(Item(id), c));
  }
  for (int id : {StatsSavedList, StatsGameList, StatsGameNames, StatsSavedNames}) SetColumnWidth(Item(id), 0, kNameColumnWidth);
  // Has to come last, since it takes the name column's width from column 0 of the main list.
  PlaceNameColumn(ListViewRowCount(MainList()));
}

// --- the dialog -----------------------------------------------------------------------------------

int IsStatisticsRowSelected() {
  if (Stats.Window == kNoWindow || Stats.SelectedRow < 0) return 0;
  // A selected saved row is enough by itself; for the current game GameFiguresShown must agree as
  // well.
  return SavedShown() || GameFiguresShown() ? 1 : 0;
}

void InvalidateStatisticsList() {
  if (Stats.Window != kNoWindow) InvalidateWindowRect(NameList(), nullptr, true);
}

void DrawStatisticsScoreChart(DrawContext* dc) {
  // With HandNumber at 1 no hand is finished yet, so there is nothing to draw.
  if (!dc || Game.NoGameInProgress || Game.HandNumber <= 1 || ScoreChart.StatsHandCount == 0) return;
  const int hands = std::min(ScoreChart.StatsHandCount, kGameEntryHandSlots);
  const int w = ChartBarWidth(hands);
  // Scores and changes have separate scales, with 24 pixels for the scores and 12 for the changes,
  // so small changes stay readable beside large totals.
  const int scoreScale = ScoreChartMaximum(0);
  const int changeScale = ScoreChartMaximum(1);
  const ColourRef highlight = GetSystemColour(SysHighlight);
  const ColourRef face = GetSystemColour(SysButtonFace);
  ScoreChartSample.First = highlight;
  ScoreChartSample.Second = face;
  for (int i = 0; i < hands; ++i) {
    const GameEntryHand& hand = ScoreChart.Entry.Hands[i];
    // Bars are w - 1 wide, which leaves a gap of one pixel. With w = 10 the third hand covers 25
    // to 33.
    const int x = 5 + i * w;
    const int score = ChartBarHeight(hand.ScoreAfter, scoreScale, 24);
    if (score > 0) FillRectangleColour(dc, Rect{x, 226 - score, x + w - 1, 226}, highlight);
    // A negative height makes 226 - score lie below the base line: -5 fills from 226 to 231.
    if (score < 0) FillRectangleColour(dc, Rect{x, 226, x + w - 1, 226 - score}, highlight);
    const int change = ChartBarHeight(hand.Change, changeScale, 12);
    // The change is drawn after the score, over the same columns, so the shorter bar is not hidden
    // behind the taller one.
    if (change > 0) FillRectangleColour(dc, Rect{x, 226 - change, x + w - 1, 226}, face);
    if (change < 0) FillRectangleColour(dc, Rect{x, 226, x + w - 1, 226 - change}, face);
    // A white mark of 2 by 2 pixels near the middle of the bar, just above the base line, shows a
    // hand played as East.
    if (hand.WasEast) FillRectangleColour(dc, Rect{x + (w - 1) / 2 - 1, 222, x + (w - 1) / 2 + 1, 224}, MakeColour(255, 255, 255));
  }
  // Drawn last, because bars that go down start on this same pixel row and would cover it.
  FillRectangleColour(dc, Rect{5, 226, 235, 227}, GetSystemColour(SysWindowText));
}

intptr_t StatisticsDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitStatisticsDialog(dialog);
      // InitStatisticsDialog has set the focus itself, and 0 is the Win32 answer that leaves it
      // there.
      return 0;
    case MsgNotify:
      return OnNotify(reinterpret_cast<const NotifyHeader*>(lParam));
    case MsgCommand:
      return OnCommand(wParam);
    case MsgOwnerDraw: {
      const auto* item = reinterpret_cast<const OwnerDrawItem*>(lParam);
      if (!item) return 0;
      if (item->ControlId == StatsGameNames || item->ControlId == StatsSavedNames) DrawNameRow(*item);
      if (item->ControlId == StatsGameNameHeader || item->ControlId == StatsSavedNameHeader) DrawNameHeader(*item);
      return 1;
    }
    case MsgPaint: {
      PaintInfo paint;
      DrawContext* dc = BeginWindowPaint(dialog, &paint);
      if (dc) {
        PaintStatisticsDetails(dc);
        EndWindowPaint(dialog, &paint);
      }
      return 1;
    }
    case MsgHelp:
      ShowHelpTopic();
      return 1;
    case MsgDestroy:
      // The list still receives messages while it is being destroyed. They have to reach its own
      // procedure, since the pointer StatisticsListProc calls through is cleared next.
      if (SavedListOwnProc) SetWindowProcedure(Item(StatsSavedList), SavedListOwnProc);
      SavedListOwnProc = nullptr;
      // The widths are read through Item, so this comes before Stats.Window is cleared.
      SaveStatisticsColumns();
      ShownStatsRecords.clear();
      Stats.Window = kNoWindow;
      return 0;
    default:
      return 0;
  }
}

WindowHandle OpenStatisticsDialog() {
  // The bar is shown first because creating the dialog already runs MsgInitDialog, which sets the
  // state of the bar's Tools items.
  ShowDialogMenuBar(DialogBarStatistics);
  WindowHandle dialog = CreateDialogFromModule(ProgramResources(), kStatisticsTemplate,
                                               static_cast<WindowHandle>(GetMainWindowHandle()), StatisticsDialogProc);
  if (dialog != kNoWindow) {
    SetGameDialogWindow(GameDialogStatistics, dialog);
    SetCurrentDialog(dialog);
    SetHelpTargetWindow(dialog);
  }
  return dialog;
}

void CloseStatisticsDialog() {
  // Destroying the window runs MsgDestroy, which clears Stats.Window, so a second call does not
  // destroy it again.
  if (Stats.Window != kNoWindow) DestroyWindowRecord(Stats.Window);
  ShowDialogMenuBar(DialogBarMain);
  SetGameDialogWindow(GameDialogStatistics, kNoWindow);
}

// Runs the dialog until it has closed, then makes the window that was in front before the current
// one again.
void ShowStatisticsDialog() {
  const WindowHandle before = GetCurrentDialog();
  WindowHandle dialog = OpenStatisticsDialog();
  PumpWhileOpen(dialog);
  // The pump can end with the dialog still open; it is then closed here, so its column widths are
  // stored and the main bar returns.
  if (dialog != kNoWindow && IsWindowAlive(dialog)) CloseStatisticsDialog();
  SetCurrentDialog(before);
  SetHelpTargetWindow(kNoWindow);
}
