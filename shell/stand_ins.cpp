// Plain stand-ins for the functions of parts that are not built yet: the
// game and play-assist commands in their simplest form, the splash screen,
// About box, information popup and hold bubbles of the table view, and the
// dialogs (a message box that closes with its default answer,
// a claim dialog that passes, a points dialog that continues). The README
// lists them as not built yet; the code that builds a function deletes its
// stand-in here.
#include "shell/stand_ins.h"

#include "view/seam_shell.h"
#include "view/table_drawing.h"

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
    SetMenuItemEnabled(CmdEndGame, 1);
    SetMenuItemEnabled(CmdSaveAs, 1);
    SetMenuItemEnabled(CmdSave, 1);
    SetMenuItemEnabled(CmdPause, 1);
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
  SetTileSet(tileSet);
}
void ToggleDiscardsOverOpponents() {}
void RevealHands(int) {}

// --- dialogs ---------------------------------------------------------------------------------------

void ClosePointsDialog(WindowHandle) {}
void ClearShownHiScores() {}
void RevertPreferences() {}

int ShowMessageBox(std::u16string_view, std::u16string_view, int) { return Game.PendingGameAction; }
void ShowPointsDialog(int) {}
void ShowClaimDialog(int) { Game.ClaimDialogChoice[0] = 0; }
void SetEndOfHandPrompt(int) {}
int InsertPresetComboItem(uint32_t, int index, std::u16string_view) { return index; }
void SelectPresetComboItem(uint32_t, int) {}

// --- the table view's splash, popups and bubbles ------------------------------------------------


// --- the dialogs' state ---------------------------------------------------------------------------

int IsPointsDialogOpen() { return Shell.PointsDialogWindow != kNoWindow ? 1 : 0; }
int IsClaimDialogOpen() { return 0; }
