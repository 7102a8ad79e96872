// The shared game state records.
#include "engine/game_state.h"

TileSlot TileTable[kTileTableSize];
PlayerRecord PlayerRecords[kSeatCount];
GameState Game;

void ResetGameState() {
  // Assigning a fresh record also restores non-zero defaults, such as WinnerSeat -1 and TileCount
  // 136, which zero-filling would lose.
  Game = GameState{};
  for (TileSlot& slot : TileTable) slot = TileSlot{};
  for (PlayerRecord& player : PlayerRecords) player = PlayerRecord{};
}
