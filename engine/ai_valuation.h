// The computer player's hand valuation: a keep value on every concealed
// tile (the item value of the seat's hand list), recomputed from scratch.
// Low values are discarded first; negative values are defensive.
#pragma once

#include "engine/ai_common.h"

void ValueHandTiles(int seat);
// The tile at tileIndex with its two chow partners (hand indices, -1 when
// not held, and their codes); part of the chow pass.
void ValueChowCandidate(int seat, int tileIndex, int first, int second, Tile2 firstTile, Tile2 secondTile,
                        bool modeA, bool modeB);
// Up to six hand indices, -1 where fewer are given.
int ChowKeepsPair(int seat, const int (&indices)[6]);
