// Plain stand-ins for the functions of parts that are not built yet: the
// table view's drawing (which draws nothing; the main window shows a plain
// text table instead), the game and play-assist commands in their simplest
// form, and the dialogs (a message box that closes with its default answer,
// a claim dialog that passes, a points dialog that continues). The README
// lists them as not built yet; the code that builds a function deletes its
// stand-in here.
#include "shell/stand_ins.h"

#include <string>

#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/text.h"
#include "shell/event_sounds.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "storage/game_files.h"
#include "storage/saved_game.h"
#include "storage/seam_dialogs.h"
#include "storage/seam_shell.h"
#include "storage/seam_view.h"
#include "storage/storage_state.h"

namespace {

int StandInTileSet = 1;
int StandInDiscardPanelShown = 0;
int StandInCompassShown = 0;
int StandInActionEnabled[3] = {};

std::u16string ListText(TileList* list) {
  std::u16string out;
  if (!list) return out;
  const int n = ListCount(0, list);
  for (int i = 0; i < n; ++i) {
    char16_t code[kTileCodeCap] = {};
    ListGetText(0, list, i, code);
    out += TextView(code);
  }
  return out;
}

}  // namespace

// --- game commands ----------------------------------------------------------------------------

void StartNewGame() {
  if (!HandLists[0]) CreateTileLists();
  Storage.GameStatsValid = 1;
  Game.StopRequested = 0;
  Game.LastDiscardPhase = 0;
  Game.DiscardLog[0] = 0;
  Storage.CurrentGamePath[0] = 0;
  Settings.LastSavedGame[0] = 0;
  Game.AutoPlay = IsMenuItemChecked(CmdAutoPlay);
  UpdateRuleMenuItems();
  DeleteHandHistory();
  DeleteBackupFiles();
  SetMenuItemEnabled(CmdEndGame, 1);
  SetMenuItemEnabled(CmdCompass, 1);
  BeginNewGame();
  SetToolbarButtonState(CmdSave, ToolbarEnabled);
  Game.GameInProgress = 1;
  InvalidateWindowRect(Shell.MainWindow, nullptr, false);
}

void OpenGame(std::u16string_view path) {
  if (path.empty()) return;  // the open dialog is not built yet
  if (!HandLists[0]) CreateTileLists();
  StopTurnTimer();
  Game.TurnTickDue = 0;
  const int saved = Game.NoGameInProgress;
  Game.NoGameInProgress = 1;
  Game.StopRequested = 1;
  const int loaded = LoadGame(path);
  Game.StopRequested = 0;
  if (loaded == 1) {
    TextCopy(Storage.CurrentGamePath, path);
    Game.NoGameInProgress = 0;
    Game.GameInProgress = 1;
    SetMenuItemEnabled(CmdEndGame, 1);
    SetMenuItemEnabled(CmdSaveAs, 1);
    SetMenuItemEnabled(CmdSave, 1);
    SetMenuItemEnabled(CmdPause, 1);
    StartTurnTimer(static_cast<uint32_t>(Settings.DelayTime));
  } else {
    Game.NoGameInProgress = saved;
  }
  InvalidateWindowRect(Shell.MainWindow, nullptr, false);
}

void SaveGameAsCommand() {}
void ShowLastHandPoints() {}
void PreferencesCommand() {}
void RestartHand() {}
void RequestSnapshotRestore() {}

int EndCurrentGameCommand() {
  EndCurrentGame();
  return 1;
}

void EndCurrentGame() {
  StopTurnTimer();
  EnterNoGameState();
  Game.GameInProgress = 0;
  Storage.CurrentGamePath[0] = 0;
  InvalidateWindowRect(Shell.MainWindow, nullptr, false);
}

// --- play-assist commands ----------------------------------------------------------------------

void DeclareReady() {}
void ShowHint() {}
void ToggleShowAllHands() { SetMenuItemChecked(CmdShowAllHands, IsMenuItemChecked(CmdShowAllHands) ? 0 : 1); }
void ToggleAutoPlay() {
  SetMenuItemChecked(CmdAutoPlay, IsMenuItemChecked(CmdAutoPlay) ? 0 : 1);
  Game.AutoPlay = IsMenuItemChecked(CmdAutoPlay);
}
void ToggleCompassPanel() {}
void ToggleCompassFromResults() {}
void SelectTileSet(int tileSet) {
  SetMenuItemChecked(CmdTileSet0, tileSet == 0);
  SetMenuItemChecked(CmdTileSet1, tileSet == 1);
  SetMenuItemChecked(CmdTileSet2, tileSet == 2);
  StandInTileSet = tileSet;
}
void ToggleDiscardsOverOpponents() {}
void RevealHands(int) {}

// --- dialogs ---------------------------------------------------------------------------------------

// The new-game dialog's stand-in starts the game with the current settings.
void ShowNewGameDialog() { StartNewGame(); }
void ShowRulesDialog() {}
void ShowStatisticsDialog() {}
void ShowLanguageDialog() {}
void ClosePointsDialog(WindowHandle) {}
void ClearShownHiScores() {}
void ShowRulesPage(WindowHandle) {}
void ShowScoringPage(WindowHandle) {}
void ResetSelectedStatistics() {}
void DeleteAllStatistics() {}
void DeleteSelectedStatistics() {}
void ResetStatisticsColumns(WindowHandle) {}
void RevertPreferences() {}

int ShowMessageBox(std::u16string_view, std::u16string_view, int) { return Game.PendingGameAction; }
void ShowPointsDialog(int) {}
void ShowClaimDialog(int) { Game.ClaimDialogChoice[0] = 0; }
void SetEndOfHandPrompt(int) {}
int InsertPresetComboItem(uint32_t, int index, std::u16string_view) { return index; }
void SelectPresetComboItem(uint32_t, int) {}

// --- the table view ----------------------------------------------------------------------------------

int InitResources() {
  if (!HandLists[0]) CreateTileLists();
  LoadSoundModule();
  return 1;
}
int GetPopupMode() { return 0; }
WindowHandle GetSplashWindow() { return kNoWindow; }
void DestroySplashWindow() {}
void ShowAboutBox(std::u16string_view, std::u16string_view) {}
void ToggleAboutPage() {}
void ShowInfoTip(int, int) {}
void CloseInfoTip() {}
int IsInfoTipShown() { return 0; }
void ShowHoldBubble(WindowHandle) {}
int IsHoldBubbleShown() { return 0; }
void DescribeTableItemAt(int, int) {}
void DrawLastDiscardMark(int, int) {}
int IsAnimationBusy() { return 0; }
int IsPaintSuppressed() { return 0; }
int IsBoardShown() { return StandInDiscardPanelShown ? 0 : 1; }
int IsActionButtonEnabled(int commandId) {
  const int k = commandId - CmdDiscardsButton;
  return k >= 0 && k < 3 ? StandInActionEnabled[k] : 0;
}
WindowHandle GetCompassWindowHandle() { return kNoWindow; }

// A plain text table: each seat's name and score, the human's hand and drawn
// tile, and the last discard.
void PaintTable(DrawContext* dc, const Rect& area) {
  FillRectangleColour(dc, area, 0x00206020);
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, 0x00FFFFFF);
  if (Game.NoGameInProgress) {
    DrawTextLine(dc, 10, 10, u"No game: Game > New game");
    return;
  }
  char16_t line[128];
  for (int s = 0; s < 4; ++s) {
    FormatText(line, u"%s %s: %li", PlayerRecords[s].SeatWind, PlayerRecords[s].Name,
               static_cast<long>(PlayerRecords[s].Score));
    DrawTextLine(dc, 10, 10 + 16 * s, TextView(line));
  }
  FormatText(line, u"Tiles left %li  Discard %s", static_cast<long>(Game.TilesLeft), Game.PendingDiscard);
  DrawTextLine(dc, 10, 90, TextView(line));
  const std::u16string hand = ListText(HandLists[0]);
  for (size_t i = 0; i + 1 < hand.size(); i += 2) {
    const int index = static_cast<int>(i / 2);
    const int raised = index == Game.SelectedHandIndex ? 5 : 0;
    DrawTextLine(dc, 10 + 16 * index, 224 - raised, std::u16string_view(hand).substr(i, 2));
  }
  if (Game.HumanDrawnTile[0]) {
    const int index = static_cast<int>(hand.size() / 2);
    const int raised = index == Game.SelectedHandIndex ? 5 : 0;
    DrawTextLine(dc, 10 + 16 * index, 224 - raised, TextView(Game.HumanDrawnTile));
  }
}

// --- the engine's view seam: nothing is drawn but the window is repainted --------------------------

namespace {
void Repaint() {
  if (Shell.MainWindow) InvalidateWindowRect(Shell.MainWindow, nullptr, false);
}
}  // namespace

void DrawTile(std::u16string_view, int, int, int, TileAnimation) { Repaint(); }
void EraseTile(int, int, int, int) { Repaint(); }
void DrawTileBack(int, int, int, TileAnimation) {}
void ShowDrawnTile(int, std::u16string_view) { Repaint(); }
void ComposeBackBuffer(int) {}
int IsDiscardPanelShown() { return StandInDiscardPanelShown; }
void ShowDiscardPanel() { StandInDiscardPanelShown = 1; }
void HideDiscardPanel() { StandInDiscardPanelShown = 0; }
void ClearTileMarkers() {}
void SetDiscardCursor(int, int) {}
void DrawSeatPlates(int) { Repaint(); }
void RefreshSeatColumn() {}
void RepaintTable(int) { Repaint(); }
void SetPaintSuppressed(int) {}
void BuildStatusText() {}
void DrawStatusLine(int) {}
void DrawTilesLeft() { Repaint(); }
void EnableActionButton(int commandId, int enabled) {
  const int k = commandId - CmdDiscardsButton;
  if (k >= 0 && k < 3) StandInActionEnabled[k] = enabled ? 1 : 0;
}
void DisableActionButtons() {
  for (int& e : StandInActionEnabled) e = 0;
}
void SetActionButtonText(int, std::u16string_view) {}
int IsCompassShown() { return StandInCompassShown; }
void ShowCompassWindow() { StandInCompassShown = 1; }
void HideCompassWindow() { StandInCompassShown = 0; }
void HideCompassLater(uint32_t) {}
void RedrawCompassFrame() {}
void DrawCompassWinds(int) {}
void AnimateSeatRotation() {}
void StepSideMarkersOnReplacement() {}
void StepSideMarkersOnDraw() {}

void WaitWithMessages(uint32_t ms) {
  const uint32_t until = GetTickCount32() + ms;
  while (!TickReached(until, GetTickCount32()) && !Game.StopRequested) PumpOneMessage();
}

void TileLongName(std::u16string_view code, char16_t* buffer, int capacity) {
  if (buffer && capacity > 0) TextCopy(buffer, static_cast<size_t>(capacity), code);
}
void TileShortName(std::u16string_view code, char16_t* buffer, int capacity) {
  if (buffer && capacity > 0) TextCopy(buffer, static_cast<size_t>(capacity), code);
}

// --- storage's view seam ---------------------------------------------------------------------------

std::u16string_view GetDealCaption() { return u""; }
int GetTileSetInUse() { return StandInTileSet; }
void SetTileSetInUse(int tileSet) { StandInTileSet = tileSet < 0 || tileSet > 2 ? 0 : tileSet; }
int GetLayoutVariant() { return 0; }
void LoadSlotBitmap(int, int) {}
void ResetDiscardPanelState() { StandInDiscardPanelShown = 0; }
void ResetUnseenTiles() {}
void RedrawTableTiles() { Repaint(); }
void RestoreTableLayout(int) {}
void ConvertMarkerPositions(int) {}
