// The shared game state: the tile table, the four player records and the one
// GameState record that holds every module-level variable of the engine.
//
// State style: the tile table and the player records are the plain arrays
// `TileTable` and `PlayerRecords`; every other engine variable is a field of
// the one record `extern GameState Game;`, named as the game names it
// (`Game.CurrentSeat`, `Game.TilesLeft`). Engineers who add engine state add
// fields here, in the group of their concern. ResetGameState() gives every
// field its start-up value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/tiles.h"

constexpr int kSeatCount = 4;
constexpr int kMaxTileCount = 144;
constexpr int kTileTableSize = kMaxTileCount + 1;  // slot 0 holds no tile
constexpr int kPlayerNameFieldCap = 14;            // 13 characters and NUL

// --- tile table -----------------------------------------------------------------
struct TileSlot {
  TileCode Code = {};
  uint16_t Key = 0;  // random sort key 1-144, 0 when cleared
};
extern TileSlot TileTable[kTileTableSize];

// --- players ----------------------------------------------------------------------
// Fields in the order (and widths) of the saved record; player 0 is the human.
struct PlayerRecord {
  char16_t SeatWind[kSeatWindCap] = {};     // "East" ... "North"
  char16_t Name[kPlayerNameFieldCap] = {};  // 13 characters and NUL
  int32_t Score = 0;
  int32_t Ready = 0;          // the hand waits for one tile
  int32_t DeclaredReady = 0;  // Ready has been declared
  int16_t Threshold = 0;      // computer's decision threshold this hand
  int32_t Skill = 0;          // 0-3
  int32_t Scatter = 0;        // random-omission value
  int32_t TargetHand = 0;     // TargetHandCode 0-16
  uint16_t HandValue = 0;     // computer's running value of its hand
  int32_t BonusFan = 0;       // fan from bonus tiles this hand
  int32_t ChowsClaimed = 0;   // chows claimed this hand
  int32_t Penalty = 0;        // penalty points this hand
  int32_t FreshTileFlag = 0;  // discarded a fresh tile claimed for a late win
  int32_t LiableSeat = -1;    // seat liable for this player's win, -1 none
};
extern PlayerRecord PlayerRecords[kSeatCount];

// --- game state -----------------------------------------------------------------
constexpr size_t kDiscardLogCap = 512;
constexpr size_t kClaimWordCap = 10;  // "IRREGULAR" and NUL
constexpr size_t kClaimGroupKindCap = 2;
constexpr size_t kChowChoicesCap = 8;
constexpr size_t kClaimDialogChoiceCap = 32;
constexpr size_t kKongChoiceTextCap = 48;

struct MarkerPoint {
  int32_t X = 0;
  int32_t Y = 0;
};
struct LastDiscardMark {
  int32_t Shown = 0;
  int32_t Y = 0;
};

struct GameState {
  // Game and round.
  int32_t NoGameInProgress = 1;  // no game exists: the step does nothing
  int32_t GameInProgress = 0;    // a game has been dealt and not ended
  int32_t AutoPlay = 0;          // the computer also plays seat 0
  int32_t StopRequested = 0;     // the program is closing: waits and animations end
  int32_t RoundNumber = 0;       // 1-4 East..North; 5 after the last hand; 0 no game
  int32_t DealNumber = 0;        // 1-4 within the round
  char16_t RoundWindName[kSeatWindCap] = u"East";  // prevailing wind key
  int32_t RoundWindChanged = 0;
  int32_t RepeatCount = 0;       // consecutive deals kept by the same East
  int32_t EastWinCount = 0;
  int32_t SettledRepeatCount = 0;
  int32_t HandNumber = 0;        // hand counter of the game
  int32_t GameOver = 0;
  int32_t LastHandDrawn = 0;
  int32_t FalseMahjongEnded = 0;
  int32_t PendingGameAction = 0;  // 0 none, 1 end, 2 save and end, 3 loaded game over, 10 snapshot
  int32_t FanCountScoring = 0;    // PayToWinnerOnly == 2

  // Turn sequence.
  uint16_t CurrentSeat = 0;  // seat whose turn comes next
  int32_t TurnTickDue = 0;   // the next engine step is due
  int32_t EngineBusy = 0;    // a claim round or discard runs: input waits
  int32_t WinnerSeat = -1;   // -1 while the hand runs
  TileCode PendingDiscard = {};  // the last discard, on offer at the next step
  int32_t DiscarderSeat = -1;
  int32_t LastDiscardPhase = 0;
  int32_t ClaimerMustDiscard = 0;
  int32_t DrawFromWallEnd = 0;
  int32_t DrewReplacementTile = 0;
  int32_t ReadyDeclarationPending = 0;
  int32_t DiscardFromHand = 0;
  TileCode HumanDrawnTile = {};  // the human's drawn tile, kept apart from ListHand0
  char16_t DiscardLog[kDiscardLogCap] = {};  // "%s%i" (tile, seat) entries
  LastDiscardMark LastDiscardMarks[kSeatCount];

  // Wall and deal.
  uint16_t TileCount = 136;      // 144 with UseExtendedTiles
  int32_t WallEndIndex = 135;    // next replacement tile, counting down
  int32_t TilesLeft = 0;         // tiles that may still be drawn; -1 the wall ran out
  TileCode DealerFourteenth = {};  // kept apart until the dealer's first turn
  uint32_t DealSeed = 0;         // seed of the current deal (stored only)
  int32_t DealInProgress = 0;
  int32_t DrawnTileSlot = -1;    // place of the drawn tile in the human's row
  int32_t SelectedHandIndex = -1;  // the raised hand tile, -1 none
  int32_t HandsRevealed = 0;
  int32_t CurrentTileAnimation = 0;  // -1 during the animated deal; a tap sets 0
  uint32_t WallBreakK = 0;       // the two draws that place the wall break
  uint32_t WallBreakV = 0;

  // Wall-break markers of the compass: marker 1 the live end, 2 the dead end,
  // 3 the dead-wall boundary. SideMarkerPos[0].Y == -1 means no markers. The
  // start positions let a restarted hand show them again.
  MarkerPoint SideMarkerPos[3] = {{0, -1}, {0, -1}, {0, -1}};
  int32_t SideMarkerState[3] = {0, 0, 0};
  MarkerPoint SideMarkerStartPos[3] = {{0, -1}, {0, -1}, {0, -1}};
  int32_t SideMarkerStartState[3] = {0, 0, 0};

  // Claims and per-hand flags. (The hand test's outputs, such as
  // ThirteenOrphansWaiter, ClaimGroupKind and PlannedChowCount, are in
  // HandTest, engine/hand_test.h; FinalTotals in engine/score_sheet.h.)
  int32_t KongBeingRobbed = 0;
  int32_t DealWinPending = 0;
  int32_t HumanClaimRequested = 0;
  int32_t HumanKongDeclared = 0;
  int32_t ReadyStakePool = 0;
  int32_t BonusTileCounts[kSeatCount] = {};
  char16_t ClaimTable[kSeatCount][kClaimWordCap] = {};
  // The human's claim options and the claim dialog's answer.
  char16_t ChowChoices[kChowChoicesCap] = {};    // lowest ranks of his possible chows
  char16_t HumanSetOption[kClaimGroupKindCap] = {};  // "P" or "K" beside a Mahjong
  char16_t ClaimDialogChoice[kClaimDialogChoiceCap] = {};
  int32_t RobbedKongTileIndex = -1;
  // The Declare button robs a kong (its caption is text 420) while the
  // human's robbing window is open.
  int32_t DeclareMeansRob = 0;
  // The option texts of the human's kong choice.
  char16_t KongChoiceTexts[4][kKongChoiceTextCap] = {};

  // Computer players, per seat.
  int32_t TargetReviewed[kSeatCount] = {};
  int32_t DangerReviewed[kSeatCount] = {};
};

extern GameState Game;

// Every field of Game, the tile table and the player records to its start-up value.
void ResetGameState();
