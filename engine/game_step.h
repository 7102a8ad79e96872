// The game step and the turn sequence: the engine advances one step per
// tick of the turn clock (TurnTickDue). A step offers the last discard for
// claims and lets the next seat play its turn, or, once a hand has ended,
// settles it, rotates dealer and winds, and deals the next hand or ends the
// game.
#pragma once

#include <string_view>

#include "engine/ai_common.h"

// game_step.cpp
void RunGameStep();
void PlayTurn();
int TestSelfDrawnWin(int seat, Tile2 drawn);
void DeclareWin(int winner, std::u16string_view text);
void EnterNoGameState();
void PlayReadyPause();

// The engine half of a new game: every score to InitialPoints, the East
// round's first deal, the seat draw and the first deal.
void BeginNewGame();

// The hand is still being played (not won, not drawn, not ended falsely).
bool HandRunning();

// "%s%i" (tile, seat) appended to DiscardLog; the oldest entries go when it
// is full.
void AppendDiscardLog(Tile2 tile, int seat);

// The start of the human's turn: backup, buttons and menus, clock stopped.
void PrepareHumanTurn();
// Save (102) on the menu while a game is in progress and a game file is
// current; the Save button of the menu bar while a game is in progress or no
// game file is current (Save then asks for a name).
void EnableSaveCommands();
// Greys both.
void GreySaveCommands();
// The human's turn after his claim: backup, buttons and menus, the clock
// stopped; he now discards.
void PrepareHumanTurnAfterClaim();

// Timer periods of the turn clock.
constexpr unsigned kDealTimerHumanEast = 50;
constexpr unsigned kDealTimerComputerEast = 20000;
constexpr unsigned kHumanMoveTimer = 2000;
