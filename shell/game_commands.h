// The commands that start, end, save, reopen and rewind games: New game (the
// new-game dialog starts it through StartNewGame), End game, Open, Save,
// Save as, Restart hand, Go to snapshot, the last hand's points and the
// preferences.
//
// They keep the three game-state flags consistent: Game.NoGameInProgress (no
// game is being played), Game.GameInProgress (a dealt game with changes not
// saved: the quit question and the autosave apply) and
// Storage.CurrentGamePath (the saved game the game belongs to; empty for an
// unsaved game, whose hand history is "ZQTEMP.TMP"). A question the player
// cancels, or a save that fails, leaves the game as it was.
//
// EndCurrentGame is also the engine's call (engine/seam_shell.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/clock.h"

// The id of a game started at time t: year + month + day + hour + second +
// millisecond (the minute and the weekday take no part).
int32_t GameIdFromTime(const LocalTime& t);

// A new game with the current rules and players.
void StartNewGame();
// The End game command: 1 when the game ended, 0 when the player cancelled
// (or the save he asked for did not happen).
int EndCurrentGameCommand();
// The human's turn with nothing moving (no step playing out or due, no
// deal, no animation): only then does a save reopen as the table stands.
bool HumanIdleTurn();
// Opens a saved game; an empty path asks for one with the open dialog.
void OpenGame(std::u16string_view path);
// Save (102): to the current game file, or through the save dialog. Both
// return 1 when the game was saved; nothing is saved while a computer player
// moves (a saved game always reopens on the human's turn).
int SaveGameCommand();
int SaveGameAsCommand();
// Restart hand (115): the current hand dealt again from its seed.
void RestartHand();
// Go to snapshot (118): back to the automatic backup of the human's previous
// turn, done by the loop after the message.
void RequestSnapshotRestore();
// Last points (104) and Preferences (106).
void ShowLastHandPoints();
void PreferencesCommand();
