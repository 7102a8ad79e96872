// The stylus and the keys on the table: selecting and discarding hand
// tiles, claiming or taking back a shown discard, hurrying a computer's
// turn, the press-and-hold explanation, and the direction keys.
#pragma once

#include <cstdint>

// The standard screen's table geometry the pen handlers use.
constexpr int kHandRowX = 10;
constexpr int kHandRowY = 224;
constexpr int kTileWidth = 16;
constexpr int kTileHeight = 20;
constexpr int kRaiseHeight = 5;
constexpr int kSeatColumnLeft = 216;
constexpr int kSeatColumnRight = 220 + kTileWidth;
constexpr int kBoardWidth = 240;
constexpr uint32_t kKeyWaitMs = 50;

void OnPenDown(int x, int y, uint32_t keys);
void OnPenUp(int x, int y, uint32_t keys);
void OnPenMove(int x, int y);
void OnKeyDown(uint32_t key, uint32_t keyData);

// The hand index under x (the drawn tile is the index after the last hand
// tile), or -1 when x lies outside the hand row and the drawn tile.
int HandIndexAt(int x);
// The index of the last selectable tile (the drawn tile when there is one).
int LastHandIndex();
// Not the human's idle turn: a computer plays, the clock runs, a step is due,
// auto-play, or the discards panel covers the hand.
bool IsComputerTurnForInput();
