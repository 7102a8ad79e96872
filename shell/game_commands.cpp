// Game commands: new, end, open, save, save as, restart, snapshot, the last
// points and the preferences.
#include "shell/game_commands.h"

#include "dialogs/preferences_sheet.h"
#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/menubar.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "shell/entry.h"
#include "shell/game_file_dialogs.h"
#include "shell/menus.h"
#include "shell/quit_pause.h"
#include "shell/shell_state.h"
#include "view/hold_bubbles.h"
#include "storage/file_helpers.h"
#include "storage/game_files.h"
#include "storage/saved_game.h"
#include "storage/seam_shell.h"
#include "storage/seam_view.h"
#include "storage/session_totals.h"
#include "storage/settings.h"
#include "storage/storage_state.h"
#include "storage/themes.h"
#include "view/compass.h"
#include "view/table_drawing.h"
#include "view/theme.h"

namespace {

constexpr char16_t kCaption[] = u"Zanquil";
constexpr uint32_t kEndDuringComputerTurn = 384;
constexpr uint32_t kSaveQuestion = 385;
constexpr uint32_t kReopenQuestion = 2036;
constexpr uint32_t kHandAlreadyOver = 475;

int Ask(uint32_t textId, uint32_t style) {
  char16_t text[kUiTextCap];
  return ShowSystemMessageBox(Shell.MainWindow, TextView(LoadUiString(textId, text)), kCaption, style);
}


// The game saved as the player asked: to its file, or under a name he
// chooses. False when he cancelled or the save failed.
bool SaveAsAsked() {
  if (Storage.CurrentGamePath[0]) return SaveGame(TextView(Storage.CurrentGamePath)) == 1;
  const int stop = Game.StopRequested;
  Game.StopRequested = 0;
  const bool saved = SaveGameAsCommand() == 1;
  Game.StopRequested = stop;
  return saved;
}

void RestartTurnClockIf(bool wasRunning) {
  if (wasRunning) StartTurnTimer(kHumanMoveTimer);
}

void LoadTileSheet() { LoadSlotBitmap(TileSheet, static_cast<int>(TileSheetPicture(GetTileSetInUse()))); }

// The player's own settings back after a game that brought its rules.
void RestorePlayerSettings() {
  LoadSettings(1);
  UpdateRuleMenuItems();
}

// The end of the game after the player agreed.
void TearDownGame(int extendedBefore) {
  Game.HandsRevealed = 0;
  ResetDiscardPanelState();
  Game.FalseMahjongEnded = 0;
  char16_t caption[kUiTextCap];
  SetActionButtonText(CmdDiscardsButton, TextView(LoadUiString(400, caption)));
  if (Storage.CurrentGamePath[0]) RestorePlayerSettings();
  if (Settings.Rules.UseExtendedTiles != extendedBefore) ResizeCompassPanel();
  EnterNoGameState();
  ResetHandState();
  RepaintTable(0);
  DeleteHandHistory();
  Storage.CurrentGamePath[0] = 0;
  Game.StopRequested = 0;
}

// The End game flow: 1 when the game ended.
int EndGame() {
  const bool clockRan = TurnTimerIsRunning() != 0;
  StopTurnTimer();
  Game.StopRequested = 1;
  const int extendedBefore = Settings.Rules.UseExtendedTiles;
  if (Game.GameInProgress && !Game.AutoPlay) {
    // A step that plays out (a hurried draw runs with the clock stopped), or
    // one that is due, may have a tile on its way: no save is offered then.
    const bool computerTurn = Game.CurrentSeat != 0 || clockRan || Game.TurnTickDue || Shell.GameStepRunning;
    const int answer = computerTurn
                           ? Ask(kEndDuringComputerTurn, MbOkCancel | MbIconQuestion | MbDefaultButton2)
                           : Ask(kSaveQuestion, MbYesNoCancel | MbIconQuestion);
    const bool saved = answer == IDYES && SaveAsAsked();
    if (answer == IDCANCEL || (answer == IDYES && !saved)) {
      Game.StopRequested = 0;
      RestartTurnClockIf(clockRan);
      return 0;
    }
  }
  // Only now is it certain that the game ends: the next start does not reopen it.
  if (Storage.CurrentGamePath[0] && !Game.NoGameInProgress) Settings.LastSavedGame[0] = 0;
  TearDownGame(extendedBefore);
  return 1;
}

// Loads `path` into the table (OpenGame's steps 3 to 7).
void LoadChosenGame(std::u16string_view path) {
  DeleteHandHistory();
  DeleteBackupFiles();
  StopTurnTimer();
  Game.TurnTickDue = 0;
  TextCopy(Storage.CurrentGamePath, path);
  SetMenuItemChecked(CmdPause, 0);
  SetToolbarButtonState(CmdPause, ToolbarDisabled);
  Game.NoGameInProgress = 1;
  Game.StopRequested = 1;
  const int loaded = LoadGame(path);
  Game.StopRequested = 0;
  if (loaded != 1) {
    Storage.CurrentGamePath[0] = 0;
    DeleteHandHistory();
    DeleteBackupFiles();
    ResetHandState();
    RepaintTable(0);
    StopTurnTimer();
    EnterNoGameState();
  } else if (Game.PendingGameAction == 3) {
    // The hand in the file was over: the engine's next step settles it.
    char16_t format[kUiTextCap], wind[kUiTextCap], text[2 * kUiTextCap];
    LoadUiString(kHandAlreadyOver, format);
    LocalizedWindName(TextView(Game.RoundWindName), wind, 1);
    const int east = FindEastSeat();
    FormatText(text, TextView(format), static_cast<int>(Game.DealNumber), TextView(wind),
               TextView(PlayerRecords[east >= 0 && east < kSeatCount ? east : 0].Name));
    ShowMessageBox(TextView(text), kCaption, MessageBoxModal);
    Game.NoGameInProgress = 0;
    StartTurnTimer(kHumanMoveTimer);
  } else if (Game.RoundNumber == 5) {
    ShowPointsDialog(1);
    DeleteHandHistory();
    DeleteBackupFiles();
    Storage.CurrentGamePath[0] = 0;
    ResetHandState();
    RepaintTable(0);
    StopTurnTimer();
    RestorePlayerSettings();
    EnterNoGameState();
  } else {
    Game.NoGameInProgress = 0;
  }
  Game.StopRequested = 0;
  InvalidateWindowRect(Shell.MainWindow, nullptr, false);
}

}  // namespace

// The human's turn with nothing moving: a save now reopens as it stands.
// Not within a step: a hurried draw runs with the clock stopped, its tile
// on its way to his hand. Nor while his turn is due (held by the pause):
// his draw, or the dealer's fourteenth, is not yet in his row, and the file
// keeps neither.
bool HumanIdleTurn() {
  return Game.CurrentSeat == 0 && !TurnTimerIsRunning() && !Game.TurnTickDue && !Game.DealInProgress &&
         !Game.EngineBusy && !Shell.GameStepRunning;
}

int32_t GameIdFromTime(const LocalTime& t) {
  return static_cast<int32_t>(t.Year) + t.Month + t.Day + t.Hour + t.Second + t.Millisecond;
}

void StartNewGame() {
  // Not within a step: the turn that plays out (of the game just ended) would
  // go on in the new deal once its wait is over. It starts after the step.
  if (Shell.GameStepRunning) {
    Shell.NewGameDeferred = 1;
    return;
  }
  Shell.NewGameDeferred = 0;
  if (!HandLists[0]) CreateTileLists();
  Storage.GameStatsValid = 1;
  Storage.GameId = GameIdFromTime(GetLocalTimeNow());
  ResetSessionTotals();
  Game.NoGameInProgress = 0;
  Game.StopRequested = 0;
  Game.GameOver = 0;
  Game.RoundNumber = 1;
  Game.DealNumber = 1;
  Game.RepeatCount = 0;
  Game.HandNumber = 0;
  Game.EastWinCount = 0;
  Game.LastDiscardPhase = 0;
  Game.DiscardLog[0] = 0;
  Storage.SnapshotText[0] = 0;
  Storage.CurrentGamePath[0] = 0;
  Settings.LastSavedGame[0] = 0;
  Game.AutoPlay = IsMenuItemChecked(CmdAutoPlay);
  UpdateRuleMenuItems();
  DeleteHandHistory();
  DeleteBackupFiles();
  SetMenuItemEnabled(CmdNewGame, 0);
  LoadTileSheet();
  SetMenuItemEnabled(CmdCompass, 1);
  BeginNewGame();
  SetToolbarButtonState(CmdSave, ToolbarEnabled);
  Game.GameInProgress = 1;
  InvalidateWindowRect(Shell.MainWindow, nullptr, false);
}

int EndCurrentGameCommand() { return EndGame(); }

void EndCurrentGame() { EndGame(); }

void OpenGame(std::u16string_view path) {
  // Not within a step: the turn that plays out would go on in the loaded game
  // once its wait is over.
  if (Shell.GameStepRunning) return;
  if (!HandLists[0]) CreateTileLists();
  if (!Game.NoGameInProgress) {
    if (!HumanIdleTurn()) return;  // a player is moving, or the human's turn is due
    const bool current = !path.empty() && TextEqualNoCase(path, TextView(Storage.CurrentGamePath));
    const uint32_t foreground = path.empty() ? 0u : static_cast<uint32_t>(MbSetForeground);
    if (!current) {
      const int answer = Ask(kSaveQuestion, MbYesNoCancel | MbIconQuestion | foreground);
      if (answer == IDCANCEL) return;
      if (answer == IDYES && !SaveAsAsked()) return;
    } else if (Ask(kReopenQuestion, MbYesNo | MbIconQuestion | MbSetForeground) != IDYES) {
      return;
    }
  }
  char16_t chosen[kGamePathCap] = {};
  if (path.empty()) {
    if (!ChooseGameToOpen(chosen)) return;
    path = TextView(chosen);
  }
  // The path may be CurrentGamePath itself, which the load overwrites.
  char16_t target[kGamePathCap] = {};
  TextCopy(target, path);
  LoadChosenGame(TextView(target));
}

int SaveGameCommand() {
  if (Game.NoGameInProgress || !HumanIdleTurn()) return 0;
  if (Storage.CurrentGamePath[0]) return SaveGame(TextView(Storage.CurrentGamePath));
  if (!SaveGameAsCommand()) return 0;
  SetMenuItemEnabled(CmdSave, 0);
  SetToolbarButtonState(CmdSave, ToolbarDisabled);
  return 1;
}

int SaveGameAsCommand() {
  if (Game.NoGameInProgress || !HumanIdleTurn()) return 0;
  const bool hadFile = Storage.CurrentGamePath[0] != 0;
  const int chosen = SaveGameAs(Storage.CurrentGamePath, 0, Shell.MainWindow);
  if (!chosen) return LastSaveAsSaved();  // cancelled, failed, or saved in place
  if (!hadFile) {
    for (const std::u16string& backup : {AutomaticBackupPath(), SnapshotBackupPath()})
      if (FileExists(backup)) DeleteDeviceFile(backup);
  }
  if (Settings.AllowRestart) SetMenuItemEnabled(CmdGoToSnapshot, 0);
  SetMenuItemEnabled(CmdSave, 0);
  SetToolbarButtonState(CmdSave, ToolbarDisabled);
  return 1;
}

void RestartHand() {
  // Not within a step: the turn that plays out would go on in the new deal
  // once its wait is over (its discard, its step of the wall's front). Nor
  // while the play is being stopped (the End game question is up): the deal
  // would stop at its first tile.
  if (Game.NoGameInProgress || Game.DealInProgress || Game.EngineBusy || Shell.GameStepRunning ||
      Game.StopRequested || !Settings.AllowRestart)
    return;
  StopTurnTimer();
  HandTest.ClaimGroupKind[0] = 0;
  Settings.LastSavedGame[0] = 0;
  if (IsDiscardPanelShown()) HideDiscardPanel();
  ResetDiscardPanelState();
  Game.ClaimerMustDiscard = 0;
  Game.TurnTickDue = 0;
  Game.SelectedHandIndex = -1;
  Game.DrawnTileSlot = -1;
  Game.DrewReplacementTile = 0;
  RepaintTable(1);
  HandTest.ClaimCompletesPung = 0;
  HandTest.ClaimCompletesPair = 0;
  Game.GameInProgress = 1;
  Game.CurrentSeat = static_cast<uint16_t>(FindEastSeat());
  for (int s = 0; s < kSeatCount; ++s) {
    HandTest.PlannedChowCount[s] = 0;
    HandTest.BelowMinPoints[s] = 0;
    HandTest.OverChowLimit[s] = 0;
    HandTest.ClaimSingleWait[s] = 0;
    Game.BonusTileCounts[s] = 0;
  }
  ResetSessionHandCounters();
  ClearTileMarkers();
  SetDiscardCursor(10, 5);
  RefreshSeatColumn();
  char16_t caption[kUiTextCap];
  SetActionButtonText(CmdMahjongButton, TextView(LoadUiString(Settings.Rules.ReadyHand == 1 ? 421 : 403, caption)));
  SetActionButtonText(CmdDiscardsButton, TextView(LoadUiString(400, caption)));
  SetActionButtonText(CmdDeclareButton, TextView(LoadUiString(402, caption)));
  Game.PendingDiscard[0] = 0;
  Game.DiscardLog[0] = 0;
  Game.KongBeingRobbed = 0;
  Game.HumanKongDeclared = 0;
  // The drawn tile belongs to the hand given up: kept, it could be discarded
  // before the human draws again, a second copy of a tile of the new deal.
  Game.HumanDrawnTile[0] = 0;
  DealHand(1);
}

void RequestSnapshotRestore() {
  if (!FileExists(SnapshotBackupPath())) return;
  StopTurnTimer();
  Game.TurnTickDue = 0;
  SetMenuItemChecked(CmdPause, 0);
  SetToolbarButtonState(CmdPause, ToolbarDisabled);
  Game.NoGameInProgress = 1;
  Game.StopRequested = 1;
  TextCopy(Shell.PathBeforeRestore, TextView(Storage.CurrentGamePath));
  Shell.SnapshotRestoreRequested = 1;
}

void ShowLastHandPoints() {
  Storage.HandHiScoreRank = 0;
  Storage.GameHiScoreRank = 0;
  if (!Game.NoGameInProgress) RefreshLowerBoard();
  const int32_t hand = Game.HandNumber;
  if (hand > 0) Game.HandNumber = hand - 1;
  ShowPointsDialog(1);
  Game.HandNumber = hand;
  ClearHandRecord();
}

void PreferencesCommand() {
  const int32_t theme = CurrentResDll;
  if (Shell.Bars[BarMain] != kNoWindow) ShowMenuBar(Shell.Bars[BarMain], false);
  ShowBar(BarOkCancel);
  ShowPreferences();
  if (Shell.Bars[BarOkCancel] != kNoWindow) ShowMenuBar(Shell.Bars[BarOkCancel], false);
  ShowBarAfterDialog();
  Game.FanCountScoring = Settings.Rules.PayToWinnerOnly == 2 ? 1 : 0;
  // A plug-in that cannot be used keeps the old theme (the switch says so);
  // only a view that cannot be rebuilt at all ends the program.
  if (CurrentResDll != theme && !SwitchTheme()) CloseRequest();
}
