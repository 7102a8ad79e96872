// The computer player's target hand: the counters over a seat's concealed
// hand and exposed sets, and the choice of the target at each deal together
// with the chow-claim threshold.
#pragma once

#include <cstdint>

#include "engine/ai_common.h"

// Target hand codes (0 none, 1-16).
enum TargetHandCodes : int32_t {
  TargetNone = 0,
  TargetChowHand = 1,
  TargetPungHand = 2,
  TargetAllSimples = 3,
  TargetTerminalsHonours = 4,
  TargetConcealed = 5,
  TargetOneSuitHonours = 6,
  TargetOneSuit = 7,
  TargetFewWinds = 8,
  TargetManyWinds = 9,
  TargetHonoursLimit = 10,
  TargetTerminalsLimit = 11,
  TargetAllPungsLimit = 12,
  TargetDragonsLimit = 13,
  TargetUnused = 14,
  TargetSevenPairs = 15,
  TargetChowSimples = 16,
};

// --- counters (read only) ----------------------------------------------------
int CountWindTiles(int seat);
int CountDragonTiles(int seat);
int CountHonourTiles(int seat);
int CountTerminalTiles(int seat);
int CountTerminalsAndHonours(int seat);
int CountHandPairs(int seat);
int CountHonourSets(int seat);
int CountPungs(int seat, int mode);  // mode 0 sets, mode 1 their fan
int CountLargestSuit(int seat);
int CountChowShapes(int seat);
int32_t SumHandValues(int seat);
char16_t DominantSuit(int seat);  // 'B', 'C', 'D' or 0
bool IsSeatWindTile(char16_t letter, int seat);
bool IsPrevailingWindTile(char16_t letter);
// A dragon, or a wind of the seat's own or the prevailing wind.
bool IsValuedHonour(Tile2 tile, int seat);

// --- the choice ----------------------------------------------------------------
void ChooseTargetHand(int seat);
