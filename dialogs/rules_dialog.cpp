// The rules dialog: modeless over the main window with its own bar (OK,
// Rules, Scoring). The rules page is a picture of the rules table drawn once
// per opening and scrolled; the scoring page shows one of the three lists
// with the explanation and the example tiles of the row in focus.
#include "dialogs/rules_dialog.h"

#include <algorithm>
#include <array>

#include "dialogs/list_views.h"
#include "dialogs/seam_shell.h"
#include "dialogs/dialog_lines.h"
#include "dialogs/seam_shell_windows.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/presets.h"
#include "storage/seam_shell.h"
#include "view/table_drawing.h"
#include "view/view_state.h"

namespace {

// Runs the modeless window that displays the rules in force. Rules holds what one opening needs,
// while RulesMemory outlives it and decides which page, list and row come up next time.
// ShowRulesDialog opens the window and pumps messages until it is gone; during creation
// InitRulesDialog draws the page picture, fills the lists and hooks their window procedures. From
// then on keys, buttons and notifications change that shared state and invalidate the window, and
// PaintRulesDialog draws from it. CloseRulesDialog unhooks the lists and frees the picture.
constexpr int kListTop = 90;
constexpr int kListHeight = 150;
constexpr int kFirstPassHeight = 1000;
constexpr uint32_t kTitleText = 2421;
constexpr uint32_t kListNames[3] = {151, 152, 153};
constexpr uint32_t kFanPointsName = 154;
constexpr int kRulesButton = 40062;
constexpr int kScoringButton = 40064;
constexpr int kListIds[3] = {RulesPointsList, RulesDoublesList, RulesLimitList};

// There is one instance, so one dialog at a time. Item and ListOf find every control through
// Window, so it has to be set before any helper runs. The row number of a list table is used
// directly as the index into Rows for that list.
struct RulesDialogState {
  WindowHandle Window = kNoWindow;
  std::array<std::vector<ScoringRow>, 3> Rows;
  SurfacePtr Page;
  ContextPtr PageContext;
  int PageHeight = 0;
  int ScrollPos = 0;
  int LineHeight = 13;
  int ViewHeight = 0;
  // Nonzero while the code itself refills or moves the combo, so that RulesDialogProc does not
  // take the resulting notifications for a choice by the user.
  int Filling = 0;
  // The lists' own procedures, which ScoringListProc passes messages on to. Null means not hooked,
  // and CloseRulesDialog tests for that before putting one back.
  WindowProcedure ListProcs[3] = {nullptr, nullptr, nullptr};
};
RulesDialogState Rules;

// Under pay mode 2 the combo has no item for the points list, so combo item = list - FanOffset().
// List 2 is then item 1, and item 0 stands for list 1; in the other modes both numbers are equal.
int FanOffset() { return Settings.Rules.PayToWinnerOnly == 2 ? 1 : 0; }
WindowHandle Item(int id) { return GetDialogItem(Rules.Window, id); }
WindowHandle ListOf(int list) { return list >= 0 && list < 3 ? Item(kListIds[list]) : kNoWindow; }
WindowHandle ActiveList() { return ListOf(RulesMemory.ActiveScoringList); }

// Room for 14 tiles side by side, 5 pixels in from the corner. Tiles of 20 by 30 give a strip from
// 5 to 285 across and 5 to 35 down. ShowExplanation invalidates this area and PaintRulesDialog
// whitens it, so both must use the same rectangle.
Rect TileStrip() {
  return Rect{5, 5, 14 * View.Layout.TileWidth + 5, View.Layout.TileHeight + 5};
}

// --- the rules page ---------------------------------------------------------------------

void DrawBox(DrawContext* dc, int left, int top, int right, int bottom) {
  MoveTo(dc, left, top);
  LineTo(dc, right, top);
  LineTo(dc, right, bottom);
  LineTo(dc, left, bottom);
  LineTo(dc, left, top);
}

// One row: the label in bold, the value beside it, both boxed; returns the
// row's bottom.
int DrawRulesRow(DrawContext* dc, Font* bold, Font* normal, std::u16string_view label, std::u16string_view value,
                 int y) {
  // Both texts are first only measured, wrapped to their column widths, because the taller one
  // sets the height of the whole row. With y = 40 and heights 13 and 26, bottom is 40 + 2 + 26 + 1
  // = 69, and text starting at 43 just fits.
  Rect labelRect{9, y + 3, 103, y + 3};
  Rect valueRect{109, y + 3, 214, y + 3};
  SelectFont(dc, bold);
  const int labelHeight = DrawTextInRect(dc, label, &labelRect, TextWordBreak | TextNoPrefix | TextCalcRect);
  SelectFont(dc, normal);
  const int valueHeight = DrawTextInRect(dc, value, &valueRect, TextWordBreak | TextNoPrefix | TextCalcRect);
  const int bottom = y + 2 + std::max(labelHeight, valueHeight) + 1;
  // The rectangles are built anew after measuring, so that both cells share the same bottom
  // whatever the measuring call left in them.
  labelRect = Rect{9, y + 3, 103, bottom};
  valueRect = Rect{109, y + 3, 214, bottom};
  SelectFont(dc, bold);
  DrawTextInRect(dc, label, &labelRect, TextWordBreak | TextNoPrefix);
  SelectFont(dc, normal);
  DrawTextInRect(dc, value, &valueRect, TextWordBreak | TextNoPrefix);
  DrawBox(dc, 7, y + 2, 105, bottom);
  DrawBox(dc, 107, y + 2, 216, bottom);
  return bottom;
}

// Draws the page on dc (a white surface kRulesPageWidth wide); returns the
// bottom of the last row.
int DrawRulesPage(DrawContext* dc) {
  // Lays out from top to bottom, each row starting at the bottom returned by the one before, so
  // the result depends only on the settings and the fonts. That lets BuildRulesPage run it twice
  // and rely on the same height. Without fonts nothing is drawn and 0 is returned.
  FontSpec spec;
  FontPtr bold, normal;
  spec.Weight = 700;
  bold.reset(CreateFont(spec));
  spec.Weight = 400;
  normal.reset(CreateFont(spec));
  if (!bold || !normal) return 0;
  Font* oldFont = SelectFont(dc, bold.get());
  Pen* oldPen = SelectPen(dc, GetStockPen(StockBlackPen));
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, MakeColour(0, 0, 0));
  // Measured here because the bold font is selected at this point; ScrollRulesPage uses it as the
  // step of one line. The minimum of 1 keeps a line step from being zero.
  Rules.LineHeight = std::max(1, MeasureText(dc, u"Test").Height);
  char16_t format[kUiTextCap], title[kUiTextCap * 2];
  LoadUiString(kTitleText, format);
  char16_t name[kUiTextCap];
  TextCopy(name, TextView(ReadPresetName(static_cast<uint32_t>(Rules.Window), Settings.RulePreset)));
  FormatText(title, TextView(format), TextView(name));
  Rect titleRect{5, 5, 218, 100};
  const int titleHeight = DrawTextInRect(dc, TextView(title), &titleRect, TextWordBreak | TextNoPrefix);
  // The table starts 15 pixels below the wrapped title: a title 13 high puts top at 33.
  const int top = 5 + titleHeight + 15;
  int y = top;
  char16_t label[kUiTextCap];
  for (const RulesPageRow& row : BuildRulesPageRows(Settings.Rules)) {
    LoadUiString(row.Label, label);
    y = DrawRulesRow(dc, bold.get(), normal.get(), TextView(label), row.Value, y);
  }
  DrawBox(dc, 5, top, 218, y + 2);
  // The old pen and font go back before bold and normal leave scope, since a font must not be
  // deleted while a context still has it selected.
  SelectPen(dc, oldPen);
  SelectFont(dc, oldFont);
  return y;
}

// The height is known only after the text has been wrapped, so the first pass draws on a surface
// 1000 high just to learn the bottom. The context keeps the final picture selected until
// CloseRulesDialog, and painting merely copies from it. Needs Rules.ViewHeight to be set, as that
// becomes the scroll bar's page size.
void BuildRulesPage() {
  Rules.PageContext.reset(CreateMemoryContext(nullptr));
  if (!Rules.PageContext) return;
  Rules.Page.reset(CreateSurface(kRulesPageWidth, kFirstPassHeight, SurfaceColour));
  if (!Rules.Page) return;
  FillSurface(Rules.Page.get(), 0xFFFFFF);
  SelectSurface(Rules.PageContext.get(), Rules.Page.get());
  const int bottom = DrawRulesPage(Rules.PageContext.get());
  // The second pass on a picture of the page's own height.
  Rules.PageHeight = std::max(1, bottom + 7);
  // The first surface is deselected before reset frees it; a surface still selected in a context
  // must not be deleted.
  SelectSurface(Rules.PageContext.get(), nullptr);
  Rules.Page.reset(CreateSurface(kRulesPageWidth, Rules.PageHeight, SurfaceColour));
  if (!Rules.Page) return;
  FillSurface(Rules.Page.get(), 0xFFFFFF);
  SelectSurface(Rules.PageContext.get(), Rules.Page.get());
  DrawRulesPage(Rules.PageContext.get());
  ScrollInfo info;
  info.Min = 0;
  info.Max = Rules.PageHeight;
  info.Page = Rules.ViewHeight;
  Rules.ScrollPos = std::min(Rules.ScrollPos, Rules.PageHeight);
  info.Pos = Rules.ScrollPos;
  SendDialogItemMessage(Rules.Window, RulesScrollBar, ScrollSetInfo, 1, reinterpret_cast<intptr_t>(&info));
}

// Both the scroll bar and the arrow keys come through here. Nothing is repainted when the position
// is already at its limit. Erasing is not requested because painting covers the area itself, and
// the immediate update makes the picture follow a dragged thumb.
void ScrollRulesPage(int code, int thumb) {
  const int target =
      RulesScrollTarget(code, Rules.ScrollPos, thumb, Rules.LineHeight, Rules.ViewHeight, Rules.PageHeight);
  if (target == Rules.ScrollPos) return;
  Rules.ScrollPos = target;
  InvalidateWindowRect(Rules.Window, nullptr, false);
  UpdateWindowNow(Rules.Window);
  SendDialogItemMessage(Rules.Window, RulesScrollBar, ScrollSetPos, static_cast<uintptr_t>(target), 0);
}

// --- the scoring lists --------------------------------------------------------------------

void ShowExplanation() {
  // The selection is checked against the row count because it may be -1 for an empty list; the
  // explanation is then cleared instead of keeping the previous row's text. Invalidating the strip
  // makes PaintRulesDialog redraw the example tiles to match.
  const auto& rows = Rules.Rows[static_cast<size_t>(RulesMemory.ActiveScoringList)];
  const int r = RulesMemory.RulesListSelection;
  char16_t text[kUiTextCap];
  text[0] = 0;
  if (r >= 0 && static_cast<size_t>(r) < rows.size()) LoadUiString(rows[static_cast<size_t>(r)].Explanation, text);
  SetDialogItemText(Rules.Window, RulesExplanation, TextView(text));
  const Rect strip = TileStrip();
  InvalidateWindowRect(Rules.Window, &strip, true);
}

// Expects Rules.Rows[list] to be built already. Rows are added in order and carry their index as
// item data, and a row the control refuses is skipped.
void FillScoringList(int list) {
  WindowHandle w = ListOf(list);
  SendWindowMessage(w, ListViewDeleteAllItems, 0, 0);
  CreateListImages(w, kListIds[list]);
  AddListColumns(w, kListIds[list]);
  char16_t text[kUiTextCap];
  const auto& rows = Rules.Rows[static_cast<size_t>(list)];
  for (size_t i = 0; i < rows.size(); ++i) {
    LoadUiString(rows[i].Text, text);
    const int at = ListViewAddRow(w, static_cast<int>(i), text, 0, static_cast<intptr_t>(i));
    // The cell text and image need a valid row, so they are left out when adding failed.
    if (at < 0) continue;
    ListViewSetCellText(w, at, 1, rows[i].Value);
    if (rows[i].Marked) SetListItemImage(w, at, 1);
  }
  SendWindowMessage(w, ListViewSetExtendedStyle, ListViewFullRowSelect, ListViewFullRowSelect);
}

void FillScoringLists() {
  WindowHandle combo = Item(RulesListCombo);
  Rules.Filling = 1;
  SendWindowMessage(combo, ListResetContent, 0, 0);
  char16_t name[kUiTextCap];
  // With fan counting the combo gets two items, the first under its own name, and list 0 is not
  // offered. This must agree with FanOffset, which converts between item and list numbers.
  if (FanOffset()) {
    ListAdd(combo, TextView(LoadUiString(kFanPointsName, name)));
    ListAdd(combo, TextView(LoadUiString(kListNames[2], name)));
  } else {
    for (uint32_t n : kListNames) ListAdd(combo, TextView(LoadUiString(n, name)));
  }
  ListSelect(combo, 0);
  Rules.Filling = 0;
  for (int list = 0; list < 3; ++list) {
    Rules.Rows[static_cast<size_t>(list)] = BuildScoringRows(list, Settings.Rules);
    // Rows of the points list are still assigned, and come back empty in this mode; only the
    // control is left unfilled.
    if (list == ScoringPoints && FanOffset()) continue;
    FillScoringList(list);
  }
}

void SelectListRow(int row) {
  WindowHandle list = ActiveList();
  ListViewSelectRow(list, row);
  if (row >= 0) SendWindowMessage(list, ListViewEnsureVisible, static_cast<uintptr_t>(row), 0);
}

// The arrows enabled where they lead somewhere, and the combo on the list shown.
void SyncListChooser() {
  const int active = RulesMemory.ActiveScoringList;
  EnableWindowInput(Item(RulesPreviousList), active > FanOffset());
  EnableWindowInput(Item(RulesNextList), active < 2);
  Rules.Filling = 1;
  ListSelect(Item(RulesListCombo), active - FanOffset());
  Rules.Filling = 0;
}

// Used when the list changes, so the selection starts again at the first row. ShowScoringPage, in
// contrast, tries to keep the remembered row. An empty list gets -1, which ShowExplanation and the
// painting treat as no row.
void ShowActiveList() {
  const int active = RulesMemory.ActiveScoringList;
  SyncListChooser();
  for (int list = 0; list < 3; ++list) ShowWindowRecord(ListOf(list), list == active && RulesMemory.ScoringPageShown);
  if (ListViewRowCount(ActiveList()) > 0) {
    RulesMemory.RulesListSelection = 0;
    SelectListRow(0);
    SetFocusWindow(ActiveList());
  } else {
    RulesMemory.RulesListSelection = -1;
  }
  ShowExplanation();
  InvalidateWindowRect(Rules.Window, nullptr, true);
}

// Callers pass the active list plus or minus one without checking; the clamp turns a step past
// either end into no change. In pay mode 2, going back from list 1 asks for 0, is clamped to 1 and
// returns.
void SwitchToList(int list) {
  list = std::clamp(list, FanOffset(), 2);
  if (list == RulesMemory.ActiveScoringList) return;
  RulesMemory.ActiveScoringList = list;
  ShowActiveList();
}

// Posted, not called, because the key arrives inside a list's own procedure. Closing at once would
// destroy that list while its procedure is still running.
void CloseFromKey() { PostWindowMessage(Rules.Window, MsgCommand, MakeParam(IDOK, 0), 0); }

// Shared by all three lists, so the handle is looked up first to find which original procedure to
// call. The focus is in a list while the scoring page is shown, so Enter and the left and right
// arrows have to be caught here.
intptr_t ScoringListProc(WindowHandle list, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  int index = 0;
  for (int i = 0; i < 3; ++i) {
    if (ListOf(i) == list) index = i;
  }
  WindowProcedure own = Rules.ListProcs[index];
  if (message == MsgKeyDown && wParam == KeyEnter) {
    CloseFromKey();
    return 0;
  }
  if (message == MsgKeyDown && wParam == KeyLeft) {
    // SyncListChooser disables this arrow on the first list, so its state tells whether there is a
    // list to go back to. From the first list the left key leads to the rules page, and the right
    // key there leads back.
    if (IsWindowEnabled(Item(RulesPreviousList))) {
      SwitchToList(RulesMemory.ActiveScoringList - 1);
    } else {
      ShowRulesPage(Rules.Window);
    }
    return 0;
  }
  if (message == MsgKeyDown && wParam == KeyRight) {
    if (IsWindowEnabled(Item(RulesNextList))) SwitchToList(RulesMemory.ActiveScoringList + 1);
    return 0;
  }
  if (message == MsgDialogCode) return DialogIsDefaultButton | CallWindowProcedure(own, list, message, wParam, lParam);
  return CallWindowProcedure(own, list, message, wParam, lParam);
}

void PaintRulesDialog(WindowHandle dialog) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(dialog, &paint);
  if (!dc) return;
  if (!RulesMemory.ScoringPageShown) {
    if (Rules.PageContext) {
      const Rect& r = paint.PaintRect;
      FillRectangleColour(dc, r, MakeColour(255, 255, 255));
      // Only the part to be repainted is copied, shifted by the scroll position: a rectangle
      // starting at 20 with ScrollPos 39 takes its pixels from row 59 of the picture.
      BlockTransfer(dc, r.Left, r.Top, RectWidth(r), RectHeight(r), Rules.PageContext.get(), r.Left,
                    r.Top + Rules.ScrollPos, RopSourceCopy);
    }
    EndWindowPaint(dialog, &paint);
    return;
  }
  FillRectangleColour(dc, TileStrip(), MakeColour(255, 255, 255));
  EndWindowPaint(dialog, &paint);
  const auto& rows = Rules.Rows[static_cast<size_t>(RulesMemory.ActiveScoringList)];
  const int r = RulesMemory.RulesListSelection;
  if (r >= 0 && static_cast<size_t>(r) < rows.size()) {
    char16_t tiles[kUiTextCap];
    // The tiles are drawn through the window handle, not this paint's dc, so it happens after the
    // paint has ended and on top of the strip just whitened.
    LoadUiString(rows[static_cast<size_t>(r)].Example, tiles);
    DrawTileString(dialog, TextView(tiles));
  }
}

// Order matters: Window first, since each control is found through it, then ViewHeight, which
// BuildRulesPage hands to the scroll bar. Choosing the page comes last because it needs filled
// lists. The scroll position starts at the top on each opening, unlike the page and list in
// RulesMemory.
void InitRulesDialog(WindowHandle dialog) {
  Rules.Window = dialog;
  for (auto& rows : Rules.Rows) rows.clear();
  Rules.ScrollPos = 0;
  Rules.PageHeight = 0;
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
  const Rect client = GetClientRect(dialog);
  Rules.ViewHeight = client.Bottom;
  MoveWindowRecord(Item(RulesScrollBar), client.Right - kScrollBarWidth, 0, kScrollBarWidth, client.Bottom);
  BuildRulesPage();
  FillScoringLists();
  // The remembered list may come from rules that still had a points list; in pay mode 2 it moves
  // on to the doubles.
  if (RulesMemory.ActiveScoringList == 0 && FanOffset()) RulesMemory.ActiveScoringList = 1;
  RulesMemory.ActiveScoringList = std::clamp(RulesMemory.ActiveScoringList, FanOffset(), 2);
  for (int list = 0; list < 3; ++list) MoveWindowRecord(ListOf(list), 0, kListTop, client.Right, kListHeight);
  SetHelpTopic(u"dlgrules");
  for (int list = 0; list < 3; ++list) Rules.ListProcs[list] = SetWindowProcedure(ListOf(list), ScoringListProc);
  if (RulesMemory.ScoringPageShown) {
    ShowScoringPage(dialog);
  } else {
    ShowRulesPage(dialog);
  }
}

intptr_t OnListNotify(const NotifyHeader* header) {
  if (!header) return 0;
  const int active = kListIds[RulesMemory.ActiveScoringList];
  // Filling and selecting also make the hidden lists send notifications; only the active one may
  // change the shared selection.
  if (header->FromId != active) return 0;
  if (header->Code == ListViewNotifyItemChanged) {
    RulesMemory.RulesListSelection = FindFocusedListItem(ActiveList());
    ShowExplanation();
    return 0;
  }
  if (header->Code == ListViewNotifyReturn) {
    CloseFromKey();
    return 1;
  }
  return 0;
}

}  // namespace

int GetActiveScoringList() {
  // Reads RulesMemory only, so after closing it still answers for the page shown last.
  return RulesMemory.ScoringPageShown ? RulesMemory.ActiveScoringList + 1 : 0;
}

void ShowRulesPage(WindowHandle dialog) {
  // Ignores a handle that is not the open dialog, as the controls are looked up in Rules.Window.
  if (dialog == kNoWindow || dialog != Rules.Window) return;
  RulesMemory.ScoringPageShown = 0;
  for (int list = 0; list < 3; ++list) ShowWindowRecord(ListOf(list), false);
  for (int id : {RulesListCombo, RulesPreviousList, RulesNextList, RulesExplanation}) ShowWindowRecord(Item(id), false);
  ShowWindowRecord(Item(RulesScrollBar), true);
  SetDialogBarButtonChecked(kRulesButton, 1);
  SetDialogBarButtonChecked(kScoringButton, 0);
  // With the focus on the dialog itself, arrow keys and Enter reach RulesDialogProc and not a
  // hidden list.
  SetFocusWindow(dialog);
  InvalidateWindowRect(dialog, nullptr, true);
}

void ShowScoringPage(WindowHandle dialog) {
  if (dialog == kNoWindow || dialog != Rules.Window) return;
  RulesMemory.ScoringPageShown = 1;
  ShowWindowRecord(ActiveList(), true);
  for (int id : {RulesListCombo, RulesPreviousList, RulesNextList, RulesExplanation}) ShowWindowRecord(Item(id), true);
  ShowWindowRecord(Item(RulesScrollBar), false);
  SetDialogBarButtonChecked(kRulesButton, 0);
  SetDialogBarButtonChecked(kScoringButton, 1);
  SyncListChooser();
  const int rows = ListViewRowCount(ActiveList());
  if (rows > 0) {
    // The remembered row may be beyond the end when the rules have changed since: row 9 in a list
    // that now has 6 rows becomes row 0.
    const int r = RulesMemory.RulesListSelection < rows ? RulesMemory.RulesListSelection : 0;
    SelectListRow(r);
    SetFocusWindow(ActiveList());
    if (RulesMemory.RulesListSelection < 0) RulesMemory.RulesListSelection = 0;
  } else {
    RulesMemory.RulesListSelection = -1;
  }
  ShowExplanation();
  InvalidateWindowRect(dialog, nullptr, true);
}

intptr_t RulesDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitRulesDialog(dialog);
      return 0;
    case MsgPaint:
      PaintRulesDialog(dialog);
      return 1;
    case MsgVScroll:
      ScrollRulesPage(static_cast<int>(LowHalf(wParam)), static_cast<int>(HighHalf(wParam)));
      return 1;
    case MsgKeyDown:
      if (wParam == KeyEnter) CloseRulesDialog();
      if (!RulesMemory.ScoringPageShown) {
        if (wParam == KeyUp) ScrollRulesPage(ScrollLineUp, 0);
        if (wParam == KeyDown) ScrollRulesPage(ScrollLineDown, 0);
        if (wParam == KeyRight) ShowScoringPage(dialog);
      }
      return 1;
    case MsgNotify:
      return OnListNotify(reinterpret_cast<const NotifyHeader*>(lParam));
    case MsgCommand: {
      const int id = static_cast<int>(LowHalf(wParam));
      const uint32_t code = HighHalf(wParam);
      if (id == IDOK || id == IDCANCEL) {
        CloseRulesDialog();
        return 1;
      }
      if (id == RulesListCombo && !Rules.Filling && (code == ComboSelEndOk || code == ComboSelChange)) {
        // The combo counts its own items, so the offset is added back: in pay mode 2 item 1 is
        // list 2.
        SwitchToList(static_cast<int>(ListSelection(Item(RulesListCombo))) + FanOffset());
        return 1;
      }
      if (id == RulesPreviousList) SwitchToList(RulesMemory.ActiveScoringList - 1);
      if (id == RulesNextList) SwitchToList(RulesMemory.ActiveScoringList + 1);
      return 1;
    }
    case MsgSystemCommand:
      InvalidateWindowRect(dialog, nullptr, true);
      return 1;
    case MsgHelp:
      ShowHelpTopic();
      return 1;
    case MsgDestroy:
      Rules.Window = kNoWindow;
      return 0;
    default:
      return 0;
  }
}

// The picture is deselected before it is freed, and the lists get their own procedures back while
// Rules.Window can still find them, so destruction no longer runs through ScoringListProc.
void CloseRulesDialog() {
  for (auto& rows : Rules.Rows) rows.clear();
  if (Rules.PageContext) SelectSurface(Rules.PageContext.get(), nullptr);
  Rules.Page.reset();
  Rules.PageContext.reset();
  if (Rules.Window != kNoWindow) {
    for (int list = 0; list < 3; ++list) {
      if (Rules.ListProcs[list]) SetWindowProcedure(ListOf(list), Rules.ListProcs[list]);
      Rules.ListProcs[list] = nullptr;
    }
    DestroyWindowRecord(Rules.Window);
  }
  Rules.Window = kNoWindow;
  SetDialogBarButtonChecked(kScoringButton, 0);
  SetDialogBarButtonChecked(kRulesButton, 1);
  ShowDialogMenuBar(DialogBarMain);
  SetGameDialogWindow(GameDialogRules, kNoWindow);
}

WindowHandle OpenRulesDialog() {
  // The bar has to be there before the dialog is created, because creation runs InitRulesDialog,
  // which already checks one of the bar's buttons.
  ShowDialogMenuBar(DialogBarRules);
  WindowHandle dialog = CreateDialogFromModule(ProgramResources(), kRulesTemplate,
                                               static_cast<WindowHandle>(GetMainWindowHandle()), RulesDialogProc);
  if (dialog != kNoWindow) {
    SetGameDialogWindow(GameDialogRules, dialog);
    SetCurrentDialog(dialog);
    SetHelpTargetWindow(dialog);
  }
  return dialog;
}

int ShowRulesDialog() {
  const WindowHandle before = GetCurrentDialog();
  WindowHandle dialog = OpenRulesDialog();
  PumpWhileOpen(dialog);
  // The loop can also end with the window still alive, when the program stops; the dialog is then
  // closed here. Afterwards the dialog that was current before becomes current again.
  if (dialog != kNoWindow && IsWindowAlive(dialog)) CloseRulesDialog();
  SetCurrentDialog(before);
  SetHelpTargetWindow(kNoWindow);
  return 0;
}
