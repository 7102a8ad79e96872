// The points dialog: opening, initialisation, the three views, painting,
// commands, timers, closing and the clearing of a high-score table.
#include "dialogs/points_dialog.h"

#include <algorithm>

#include "dialogs/dialog_helpers.h"
#include "dialogs/game_entry_page.h"
#include "dialogs/list_views.h"
#include "dialogs/message_box.h"
#include "dialogs/player_stats_page.h"
#include "dialogs/points_state.h"
#include "dialogs/points_totals.h"
#include "dialogs/score_sheet_paint.h"
#include "dialogs/seam_points_shell.h"
#include "dialogs/seam_shell.h"
#include "dialogs/seam_shell_windows.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/device_files.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "resources/program_resources.h"
#include "storage/file_helpers.h"
#include "storage/high_scores.h"
#include "storage/score_files.h"
#include "storage/seam_shell.h"
#include "storage/storage_state.h"
#include "view/action_buttons.h"
#include "view/dc_slots.h"
#include "view/dialog_art.h"
#include "view/seam_shell.h"
#include "view/view_state.h"

namespace {

// Runs the points dialog as a modal loop over the shared state in Points. ShowPointsDialog resets
// that state, creates the window and pumps messages until ClosePointsDialog sets
// Points.PointsDialogWindow to kNoWindow. InitPointsDialog saves the rules, the high-score file
// name and the current hand, and ClosePointsDialog puts them back under the RestoresArmed flag.
// PointsDialogProc passes messages to the handlers, and Points.PointsView selects what they show:
// 0 the results, 1 the hand high scores, 2 the game high scores.
constexpr uint32_t kPointsTemplate = 205;
constexpr uint32_t kHandUnreadable = 1004;
// The strip at the bottom that RepaintAboveBar leaves out. PaintStatsPageOn subtracts the same 26
// on its own, so the two must change together.
constexpr int kBarHeight = 26;
constexpr int kPointsListRowHeight = 15;

void ShowError(WindowHandle owner, uint32_t number) {
  char16_t text[kUiTextCap] = {};
  LoadUiString(number, text);
  ShowSystemMessageBox(owner, TextView(text), u"Zanquil", SystemMessageIconStop);
}

Rect AboveBar(WindowHandle dialog) {
  Rect r = GetClientRect(dialog);
  // A client area lower than the bar gives an empty rectangle instead of one with its bottom above
  // its top.
  r.Bottom = std::max(r.Top, r.Bottom - kBarHeight);
  return r;
}

void InitShownHandTotals(WindowHandle dialog) {
  const WindowHandle list = GetDialogItem(dialog, PointsStatsList);
  // Old rows go first, so filling the list again does not double the players.
  SendWindowMessage(list, ListViewDeleteAllItems, 0, 0);
  AddListColumns(list, PointsStatsList);
  AddListRows(list, PointsStatsList);
  SendWindowMessage(list, ListViewSetExtendedStyle, ListViewFullRowSelect, ListViewFullRowSelect);
  SetShownTotalsFromGame();
}

// The read of the shown hand in mode 1: the scores follow only when the hand
// was read.
bool ReviewLastHand(WindowHandle dialog) {
  if (!ReadShownHandFromHistory(Game.HandNumber)) return false;
  // The scores are taken from the hand just read, so PlayerRecords agrees with the sheet on show.
  // A failed read returns earlier and leaves them alone.
  for (int i = 0; i < 4; ++i) PlayerRecords[i].Score = CurrentHandRecord.Sheets[i].ScoreAfter;
  RefreshSeatColumn();
  (void)dialog;
  return true;
}

void StartAutoPlayTimer(WindowHandle dialog) {
  if (!Game.AutoPlay) return;
  // The dialog closes itself after 10 seconds in auto-play, or 20 once the game is over. The flag
  // tells StopPointsAutoPlayTimer that there is a timer to kill.
  SetWindowTimer(dialog, PointsAutoPlayTimer, Game.GameOver ? 20000 : 10000);
  Points.AutoPlayTimerRunning = 1;
}

// Placing the controls over the template's dialog units.
void PlaceControls(WindowHandle dialog) {
  const int w = View.Layout.ArrowButtonImageWidth;
  const int h = View.Layout.ArrowButtonImageHeight;
  auto place = [&](int id, int x, int y, int width, int height) {
    MoveWindowRecord(GetDialogItem(dialog, id), x, y, width, height, false);
  };
  // Rows of 15 pixels: three rows fill a high-score list, four the statistics list.
  for (int id : {PointsHandList, PointsGameList, PointsStatsList}) {
    SendWindowMessage(GetDialogItem(dialog, id), ListViewSetRowHeight, kPointsListRowHeight, 0);
  }
  // Three rows need 45 of the 46 pixels, four rows 60 of the 62.
  place(PointsHandList, 5, 27, 230, 46);
  place(PointsGameList, 5, 27, 230, 46);
  place(PointsStatsList, 5, 27, 230, 62);
  // The arrows share the lists' right edge, 5 + 230 = 235. The lower one ends at 27 + 46 = 73, the
  // bottom of the high-score lists.
  place(PointsArrowUp, 235 - w, 27, w, h);
  place(PointsArrowTrack, 235 - w, 27 + h, w, 7);
  place(PointsArrowDown, 235 - w, 73 - h, w, h);
}

bool InitPointsDialog(WindowHandle dialog) {
  // Stored before creation has returned the handle, so IsPointsDialogOpen already answers 1 during
  // the start.
  Points.PointsDialogWindow = dialog;
  Points.NavigationBusy = 0;
  Points.StatsPagePainting = 0;
  Points.ArrowScrollDirection = -1;
  Points.ArrowScrollSuspended = 0;
  Points.SheetListTop = Points.SheetPageCount = Points.SheetPageIndex = 0;
  for (int& order : Points.StatsSortOrder) order = -1;
  SetDialogStyleBit(dialog);
  // These values are saved before RestoresArmed is set, because ClosePointsDialog copies them back
  // whenever it finds the flag set, also after a start that fails further down.
  Points.SavedRoundToTen = Settings.Rules.RoundToTen;
  Points.SavedPayToWinnerOnly = Settings.Rules.PayToWinnerOnly;
  TextCopy(Points.SavedHiScoreFile, TextView(Settings.HiScoreFile));
  Points.RestoresArmed = 1;

  if (!BuildDialogButtonFaces(View.Layout.DialogButtonWidth, View.Layout.DialogButtonHeight, 0) ||
      !LoadPointsDialogArt()) {
    return false;
  }
  for (int k = 0; k < 4; ++k) {
    char16_t caption[4] = {};
    FormatText(caption, u"%i", k + 1);
    // The tab after PointsTabAll gets "1", so player number 0 is shown as 1.
    SetButtonCaption(ButtonCaptionIndex(PointsTabAll + 1 + k), TextView(caption));
  }
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSipDown);
  SetHelpTopic(u"dlgpoints");
  LoadHandHiScores(dialog);
  // A value other than 0 makes SwitchPointsView enable the tabs and select the last one again on
  // the way back to the results.
  Points.ResultsTabsState = Points.PointsView == 0 ? 1 : 0;
  Points.SelectedHandHiScore = 0;
  MoveWindowRecord(dialog, 0, 26, 240, 268, false);
  BuildDialogBackground(dialog, 0);
  PlaceControls(dialog);
  LayoutPointsButtonBar(dialog);
  InitShownHandTotals(dialog);
  if (Points.Mode == 0 && Game.GameInProgress) EnableActionButton(CmdDiscardsButton, 1);
  // ClosePointsDialog copies this back when the dialog is closed from a high-score view.
  Points.SavedHandRecord = CurrentHandRecord;

  if (Points.PointsView == 0) EnableControl(dialog, PointsViewResults, 0);
  if (Points.Mode == 1) {
    Points.PointsReviewMode = 1;
    // Before the first hand there is nothing to read: the hand table shows.
    if (Game.HandNumber >= 1 && (!ReviewLastHand(dialog) || !ReadShownHandFromHistory(Game.HandNumber))) {
      ShowError(dialog, kHandUnreadable);
      // PointsDialogReady is still 0 here, so ShowPointsDialog skips its message loop and goes
      // straight to the restores.
      return false;
    }
  }
  if (Points.PointsView == 0) {
    EnableControl(dialog, PointsTabAll, 0);
    // Relies on the control ids from PointsHandList to PointsArrowTrack being consecutive;
    // SwitchPointsView uses the same range.
    for (int id = PointsHandList; id <= PointsArrowTrack; ++id) ShowControl(dialog, id, 0);
  }
  if (Points.PointsView == 1) {
    ShowBar(PointsBarTools);
    Points.PointsReviewMode = 1;
    ShowHandHiScoreEntry(0);
    ShowHiScoreList(dialog, 1);
    ShowControl(dialog, PointsGameList, 0);
    for (int id : {PointsArrowUp, PointsArrowDown, PointsArrowTrack}) ShowControl(dialog, id, 1);
    const WindowHandle list = GetDialogItem(dialog, PointsHandList);
    ListViewSelectRow(list, 0);
    SendWindowMessage(list, ListViewEnsureVisible, 0, 0);
    for (int id = PointsTabAll; id <= PointsViewHands; ++id) EnableControl(dialog, id, 0);
    // With no hand played there are no results to switch to.
    if (Game.HandNumber == 0) EnableControl(dialog, PointsViewResults, 0);
    UpdateNavButtons(dialog);
    SetFocusWindow(list);
  }
  InstallPointsProcedures(dialog);
  // ShowPointsDialog set this before creating the window, so commands and selection changes caused
  // by the setup were ignored. From here on they count as the user's.
  Points.FillingControls = 0;
  // Set last, because painting draws nothing and the message loop does not start until it is 1.
  Points.PointsDialogReady = 1;
  StartAutoPlayTimer(dialog);
  return true;
}

void PaintPointsDialog(WindowHandle dialog) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(dialog, &paint);
  if (!dc) return;
  // Before the dialog is ready the paint is still begun and ended, just without drawing.
  if (Points.PointsDialogReady) {
    const Rect client = GetClientRect(dialog);
    if (DcSlots[DialogBackground].Context) {
      BlockTransfer(dc, 0, 0, RectWidth(client), RectHeight(client), DcSlots[DialogBackground].Context, 0, 0,
                    RopSourceCopy);
    }
    // Cleared so that a view which sets no title does not show the previous view's.
    Points.TitleText[0] = 0;
    if (Points.PointsView == 2) {
      const int row = std::clamp(Points.SelectedGameHiScore, 0, kScoreTableEntries - 1);
      PaintGameHiScoreEntryOn(dc, GameHiScores.Entries[row], TextView(Points.PresetName));
    } else if (Points.PointsView == 1) {
      PaintScoreSheet(dc, client, 0, 0, Points.PointsReviewMode, 1, Points.SelectedHandHiScore);
    } else if (Points.PointsStatsPageShown) {
      const WindowHandle list = GetDialogItem(dialog, PointsStatsList);
      const int row = ListViewSelectedRow(list);
      // The list is sorted, so the player number comes from the row's parameter and not from its
      // position. Without a selection, -1 leaves the page empty.
      PaintStatsPageOn(dc, client, row >= 0 ? static_cast<int>(ListViewRowParam(list, row)) : -1);
    } else {
      // The chosen tab is the disabled one. For PointsTabAll + 3 the player is 3 - 1 = 2; the tab
      // for everyone gives -1.
      const bool tabChosen = Points.SelectedSheetTab > PointsTabAll && Points.SelectedSheetTab <= PointsTabLast &&
                             !IsWindowEnabled(GetDialogItem(dialog, Points.SelectedSheetTab));
      const int player = tabChosen ? Points.SelectedSheetTab - PointsTabAll - 1 : -1;
      // The final sheet needs both a finished game and its last hand on show; paging back to an
      // earlier hand gives 0.
      const int final = Points.PointsShownHand == Game.HandNumber && Game.GameOver ? 1 : 0;
      PaintScoreSheet(dc, client, player, final, Points.PointsReviewMode, 0, 0);
    }
    if (Points.TitleText[0]) DrawWindowTitleInto(dc, RectWidth(client), Points.TitleText, kPointsTitleCap, 1);
  }
  EndWindowPaint(dialog, &paint);
  // Runs once, after the first paint has ended, to put the focus on the list of hands.
  if (Points.PointsView == 1 && Points.PointsFirstPaint) {
    Points.PointsFirstPaint = 0;
    SetFocusWindow(GetDialogItem(dialog, PointsHandList));
  }
}

void TabCommand(WindowHandle dialog, int id) {
  HideStatsPage(dialog);
  // Page counts belong to the sheet on show, so a new tab starts from the first page.
  Points.SheetPageCount = Points.SheetPageIndex = 0;
  if (Points.PointsView != 0) return;
  Points.ResultsTabsState = id == PointsTabAll ? 1 : 2;
  Points.SelectedSheetTab = id;
  SelectSheetTab(dialog, id - PointsTabAll);
}

void OnCommand(WindowHandle dialog, int id) {
  if (Points.FillingControls) return;
  // A command shows that somebody is using the dialog, so it no longer closes by itself.
  StopPointsAutoPlayTimer(dialog);
  if (id == PointsViewResults || id == PointsViewHands || id == PointsViewGames) {
    SwitchPointsView(dialog, id);
  } else if (id >= NavFirst && id <= NavLast) {
    NavigatePoints(dialog, id);
  } else if (id >= PointsTabAll && id <= PointsTabLast) {
    TabCommand(dialog, id);
  } else if (id == IDOK || id == IDCANCEL) {
    if (!Points.PointsCloseSuppressed) ClosePointsDialog(dialog);
  }
}

intptr_t OnNotify(WindowHandle dialog, int id, NotifyHeader* header) {
  if (!header) return 0;
  if (id == PointsHandList || id == PointsGameList) {
    if (header->Code == ListViewNotifyItemChanged) {
      const auto* n = reinterpret_cast<NotifyListView*>(header);
      // A change also arrives for the row that loses the selection. This lets through only a row
      // that becomes selected, and not while code is filling the controls.
      if ((n->Changed & ItemState) && (n->NewState & ItemSelectedState) && !Points.FillingControls) {
        HiScoreSelectionChanged(dialog);
      }
    } else if (header->Code == ListViewNotifyReturn) {
      ClosePointsDialog(dialog);
    }
  } else if (id == PointsStatsList) {
    if (header->Code == ListViewNotifyGetText) {
      auto* t = reinterpret_cast<NotifyListViewText*>(header);
      const int player = static_cast<int>(ListViewRowParam(header->From, t->Item.Item));
      if (t->Item.Text && t->Item.TextCap > 0) {
        GetStatsListCell(t->Item.Item, t->Item.SubItem, player, t->Item.Text, t->Item.TextCap);
      }
    } else if (header->Code == ListViewNotifyItemChanged) {
      const auto* n = reinterpret_cast<NotifyListView*>(header);
      // Comparing with the stored row avoids a repaint when the same row is reported again.
      if ((n->Changed & ItemState) && (n->NewState & ItemSelectedState) && n->Item != Points.SelectedStatsRow) {
        Points.SelectedStatsRow = n->Item;
        if (Points.PointsStatsPageShown) RepaintAboveBar(dialog);
      }
    } else if (header->Code == ListViewNotifyReturn) {
      ClosePointsDialog(dialog);
    }
  }
  return 0;
}

}  // namespace

// Must run after ShowPointsDialog has reset Points, since the reset wipes the colours too.
void LoadPointsColours() {
  PointsColourSet& c = Points.Colours;
  c.ListText = ThemeColour(ListTextColour);
  c.ScoreMark = ThemeColour(ScoreMarkColour);
  c.ScoreHighlight = ThemeColour(ScoreHighlightColour);
  c.ListBackground = ThemeColour(ListBackgroundColour);
  c.ListSelectedBackground = ThemeColour(ListSelectedBackgroundColour);
  c.ListSelectedText = ThemeColour(ListSelectedTextColour);
  c.ChartA = ThemeColour(ChartColourA);
  c.ChartB = ThemeColour(ChartColourB);
}

int IsPointsDialogOpen() { return Points.PointsDialogWindow != kNoWindow ? 1 : 0; }

void RepaintAboveBar(WindowHandle dialog) {
  const Rect r = AboveBar(dialog);
  // No erase is asked for, because the paint copies the background over the whole client area
  // itself.
  InvalidateWindowRect(dialog, &r, false);
}

void StopPointsAutoPlayTimer(WindowHandle dialog) {
  if (!Points.AutoPlayTimerRunning) return;
  KillWindowTimer(dialog, PointsAutoPlayTimer);
  Points.AutoPlayTimerRunning = 0;
}

// Returns 0 after telling the user, so callers need not show a message of their own.
int ReadPointsHand(WindowHandle dialog, int32_t n) {
  if (ReadShownHandFromHistory(n)) return 1;
  ShowError(dialog, kHandUnreadable);
  return 0;
}

void ShowPointsDialog(int mode) {
  if (Points.PointsDialogWindow != kNoWindow) return;  // one at a time
  // Read before the buttons are disabled and the panels change, since the end of this function
  // restores from these four values.
  const int declareOn = IsActionButtonEnabled(CmdDeclareButton);
  const int mahjongOn = IsActionButtonEnabled(CmdMahjongButton);
  const int discardsShown = IsDiscardPanelShown();
  const int compassShown = IsCompassShown();

  Points = PointsDialogState{};
  LoadPointsColours();
  Points.Mode = std::clamp(mode, 0, 2);
  // View 1 opens when there is neither a running nor a finished game, or in mode 1 before the
  // first hand. A finished game in mode 0 opens the results, view 0.
  Points.PointsView = (Game.NoGameInProgress && !Game.GameOver) || (Game.HandNumber == 0 && mode == 1) ? 1 : 0;
  Points.PointsFirstPaint = 1;
  EnableActionButton(CmdDeclareButton, 0);
  EnableActionButton(CmdMahjongButton, 0);
  if (mode != 1) {
    const int compassOpen = IsMenuItemChecked(CmdCompass);
    if (compassOpen) ToggleCompassPanel();
    SetCompassClosedByResults(compassOpen ? 1 : 0);
  }
  // Must come before the window is created, because MsgInitDialog arrives during that call.
  Points.FillingControls = 1;
  ShowBar(PointsBarResults);
  if (mode == 1) {
    SetResumeItemEnabled(40037, 0);
    SetResumeItemEnabled(40051, 0);
  } else {
    SetResumeItemEnabled(40037, Game.GameOver ? 0 : 1);
    SetResumeItemEnabled(40051, Game.AutoPlay ? 0 : 1);
  }
  HideResultsCompassButton();

  const WindowHandle main = static_cast<WindowHandle>(GetMainWindowHandle());
  WindowHandle dialog = CreateDialogFromModule(ProgramResources(), kPointsTemplate, main, PointsDialogProc, mode);
  if (dialog != kNoWindow && IsWindowAlive(dialog) && Points.PointsDialogReady) {
    // The loop below tests this field, so closing the dialog from a handler ends it. A stop
    // request ends it with the window still open.
    Points.PointsDialogWindow = dialog;
    SetPointsDialogWindow(dialog);
    SetCurrentDialog(dialog);
    SetHelpTargetWindow(dialog);
    while (Points.PointsDialogWindow != kNoWindow && !Game.StopRequested) PumpOneMessage();
  }
  // Every way out runs the restores (a failed start and a stop request too).
  if (Points.RestoresArmed || (dialog != kNoWindow && IsWindowAlive(dialog))) {
    // ClosePointsDialog ignores a handle that differs from this field, so it is set again first.
    // After a normal close the flag is clear and the window gone, and this block is skipped.
    Points.PointsDialogWindow = dialog;
    ClosePointsDialog(dialog);
  }
  SetPointsDialogWindow(kNoWindow);
  SetCurrentDialog(main);
  SetHelpTargetWindow(main);
  // A compass opened while the dialog ran is hidden again; one that was there before stays.
  if (IsCompassShown() && !compassShown) {
    HideCompassWindow();
    HideResultsCompassButton();
  }
  ShowBar(PointsBarMain);
  if (IsDiscardPanelShown() && !discardsShown) HideDiscardPanel();
  EnableActionButton(CmdDeclareButton, declareOn);
  EnableActionButton(CmdMahjongButton, mahjongOn);
  // Actions 0 and 10 go through without a question. For other values the answer about saving
  // replaces the action, and a stop request skips the question.
  if (Game.PendingGameAction != 0 && Game.PendingGameAction != 10 && !Game.StopRequested) {
    Game.PendingGameAction = AskSaveCurrentGame();
  }
}

void ClosePointsDialog(WindowHandle dialog) {
  // A second call for the same window ends here, since the first one clears the field.
  if (dialog == kNoWindow || dialog != Points.PointsDialogWindow) return;
  if (IsWindowAlive(dialog) && !IsWindowShown(dialog)) TogglePointsDialogShown();
  if (IsWindowAlive(dialog)) {
    KillWindowTimer(dialog, PointsAutoPlayTimer);
    KillWindowTimer(dialog, PointsArrowDelayTimer);
    KillWindowTimer(dialog, PointsArrowRepeatTimer);
    // The replaced procedures are taken off while the controls still exist.
    RestorePointsProcedures(dialog);
  }
  FreeDialogBackground();
  FreeDialogButtonFaces(0);
  FreePointsDialogArt();
  if (Points.RestoresArmed) {
    Settings.Rules.RoundToTen = Points.SavedRoundToTen;
    Settings.Rules.PayToWinnerOnly = Points.SavedPayToWinnerOnly;
    // In the results view the hand on show is kept as the current one; the high-score views give
    // back the hand saved at the start.
    if (Points.PointsView != 0) CurrentHandRecord = Points.SavedHandRecord;
    TextCopy(Settings.HiScoreFile, TextView(Points.SavedHiScoreFile));
    Points.RestoresArmed = 0;
  }
  if (!Points.PointsReviewMode) EnableActionButton(CmdDiscardsButton, 0);
  // Cleared before the window is destroyed, so a close request arriving during the destruction
  // returns at the guard above.
  Points.PointsDialogWindow = kNoWindow;
  Points.PointsDialogReady = 0;
  if (IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
}

void SwitchPointsView(WindowHandle dialog, int id) {
  const int was = Points.PointsView;
  if (id == PointsViewResults) {
    if (was != 0) ShowBar(PointsBarResults);
    Points.PointsView = 0;
    // Read again because a high-score view may have put another hand into CurrentHandRecord.
    ReadShownHandFromHistory(Points.PointsShownHand);
    if (Points.ResultsTabsState != 0) {
      for (int t = PointsTabAll; t <= PointsTabLast; ++t) EnableControl(dialog, t, 1);
      SelectSheetTab(dialog, Points.SelectedSheetTab - PointsTabAll);
    } else {
      EnableControl(dialog, PointsTabAll, 0);
    }
    EnableControl(dialog, PointsViewResults, 0);
    EnableControl(dialog, PointsViewHands, 1);
    EnableControl(dialog, PointsViewGames, 1);
    for (int c = PointsHandList; c <= PointsArrowTrack; ++c) ShowControl(dialog, c, 0);
  } else {
    const int view = id == PointsViewHands ? 1 : 2;
    if (view == 1) Points.PointsStatsPageShown = 0;
    // Both high-score views use the same bar, so it is changed only when coming from the results.
    if (was == 0) ShowBar(PointsBarTools);
    if (Points.PointsStatsPageShown) HideStatsPage(dialog);
    Points.PointsView = view;
    LoadShownHiScoreTable(dialog, view);
    const int list = view == 1 ? PointsHandList : PointsGameList;
    ShowHiScoreList(dialog, view);
    const WindowHandle listWindow = GetDialogItem(dialog, list);
    // The new table starts at its best entry, scrolled to the top.
    ListViewSelectRow(listWindow, 0);
    SendWindowMessage(listWindow, ListViewEnsureVisible, 0, 0);
    for (int t = PointsTabAll; t <= PointsTabLast; ++t) EnableControl(dialog, t, 0);
    EnableControl(dialog, PointsViewResults, Game.HandNumber != 0 ? 1 : 0);
    // The button of the view on show is disabled and so also marks where the user is.
    EnableControl(dialog, PointsViewHands, view == 1 ? 0 : 1);
    EnableControl(dialog, PointsViewGames, view == 2 ? 0 : 1);
    ShowControl(dialog, PointsStatsList, 0);
    ShowControl(dialog, view == 1 ? PointsGameList : PointsHandList, 0);
    ShowControl(dialog, list, 1);
    for (int c : {PointsArrowUp, PointsArrowDown, PointsArrowTrack}) ShowControl(dialog, c, 1);
    SetFocusWindow(listWindow);
  }
  UpdateNavButtons(dialog);
  // The old sheet's page numbers would not fit the new view.
  Points.SheetPageCount = Points.SheetPageIndex = 0;
  RepaintAboveBar(dialog);
}

void ClearShownHiScores() {
  const WindowHandle dialog = Points.PointsDialogWindow;
  if (dialog == kNoWindow) return;
  const bool hands = Points.PointsView == 1;
  // The first entry stands for the whole table: when it is unused there is nothing to clear, and
  // the user is not asked.
  const bool empty = hands ? !IsHandEntryUsed(HandHiScores.Entries[0]) : GameHiScores.Entries[0].FinalScore <= 0;
  if (empty) return;
  char16_t text[kUiTextCap] = {};
  LoadUiString(hands ? 1053 : 1054, text);
  if (ShowSystemMessageBox(dialog, TextView(text), u"Zanquil", static_cast<uint32_t>(MbYesNo) | SystemMessageIconQuestion) != IDYES) return;
  if (hands) ClearHandHiScoreTable(&HandHiScores);
  else ClearGameHiScoreTable(&GameHiScores);
  CurrentHandRecord.Sheets[0].SeatWind[0] = 0;
  const WindowHandle list = GetDialogItem(dialog, hands ? PointsHandList : PointsGameList);
  if (hands) Points.SelectedHandHiScore = 0;
  else Points.SelectedGameHiScore = 0;
  ListViewSelectRow(list, 0);
  // Rows 0 to 2 are the three that fit in the list.
  SendWindowMessage(list, ListViewRedrawItems, 0, 2);
  SendWindowMessage(list, ListViewEnsureVisible, 0, 0);
  UpdateWindowNow(list);
  const std::u16string_view base = hands ? TextView(Settings.HiScoreFile) : TextView(Storage.GameHiScoreFile);
  // A base name that fails this check is not turned into a path and nothing is deleted, though the
  // table in memory is already empty.
  if (IsValidScoreBaseName(base)) {
    const std::u16string path = ScoreTablePath(base);
    if (FileExists(path)) DeleteDeviceFile(path);
  }
  InvalidateWindowRect(dialog, nullptr, true);
}

intptr_t PointsDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      // A failed start is reported through PointsDialogReady and not through the return value,
      // which is 0 either way.
      if (!InitPointsDialog(dialog)) Points.PointsDialogReady = 0;
      return 0;
    case MsgPaint:
      PaintPointsDialog(dialog);
      return 0;
    case MsgEraseBackground: {
      DrawContext* dc = reinterpret_cast<DrawContext*>(wParam);
      const Rect client = GetClientRect(dialog);
      if (dc && DcSlots[DialogBackground].Context) {
        BlockTransfer(dc, 0, 0, RectWidth(client), RectHeight(client), DcSlots[DialogBackground].Context, 0, 0,
                      RopSourceCopy);
      }
      // Tells the system that the background is done, so it does not fill the window with a brush
      // first.
      return 1;
    }
    case MsgCommand:
      OnCommand(dialog, static_cast<int>(LowHalf(wParam)));
      return 1;
    case MsgNotify:
      return OnNotify(dialog, static_cast<int>(wParam), ParamRecord<NotifyHeader>(lParam));
    case MsgTimer:
      if (wParam == PointsAutoPlayTimer) {
        // Window timers repeat, so it is stopped before the dialog closes.
        StopPointsAutoPlayTimer(dialog);
        ClosePointsDialog(dialog);
      } else {
        // The remaining timers are those of the scroll arrows, told apart by their id.
        PointsArrowTimer(dialog, static_cast<uint32_t>(wParam));
      }
      return 0;
    case MsgOwnerDraw: {
      const OwnerDrawItem* item = ParamRecord<OwnerDrawItem>(lParam);
      if (!item) return 0;
      if (item->ControlId == PointsHandList || item->ControlId == PointsGameList) DrawHiScoreListRow(*item);
      else if (item->ControlId == PointsStatsList) DrawStatsListRow(*item);
      else DrawPointsControl(dialog, *item);
      return 1;
    }
    case MsgPenDown:
      // A tap counts as use, like a command, and cancels the automatic close.
      StopPointsAutoPlayTimer(dialog);
      PointsPenDown(dialog, ParamX(lParam), ParamY(lParam));
      return 0;
    case MsgPenUp:
      PointsPenUp(dialog, ParamX(lParam), ParamY(lParam));
      return 0;
    case MsgKeyDown:
      // A new key press lifts the block on closing that OnCommand checks for IDOK and IDCANCEL.
      Points.PointsCloseSuppressed = 0;
      if (wParam == KeyEnter) Points.PointsActionKeyDown = 1;
      return 0;
    case MsgHelp:
      ShowHelpTopic();
      return 1;
    default:
      return 0;
  }
}
