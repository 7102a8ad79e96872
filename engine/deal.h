// The tile table, the wall and the start of a hand: the seat draw at the
// start of a game, the new-hand reset, the shuffle and the deal, the
// wall-break markers, and the two ways of taking a tile from the wall.
//
// The wall is the sorted list "ListCards": one item per tile, text its random
// key as three digits, value its TileTable slot; index 0 is the first tile
// dealt. Its selection is the front pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Start of a game: seat winds and Game.CurrentSeat (East).
void DrawSeats();
// Empties the per-player lists and resets the per-hand state.
void ResetHandState();
// A new hand (restart 0), or the same wall dealt again (restart 1).
void DealHand(int restart);
// Every slot to the empty code and key 0.
void ClearTileTable();
// Fills slots 1..tileCount in their fixed order with keys drawn from the
// generator, and the wall from them; returns the tile count (136 or 144).
int ShuffleTileSet(int extended);
// DealHand(0) with the given seed in place of a fresh one (tools, tests).
void DealHandWithSeed(uint32_t seed);
// Places the three wall-break markers from Game.WallBreakK and WallBreakV.
void PlaceWallBreakMarkers();
// A replacement tile from the wall end into the buffer (at least kTileCodeCap);
// the empty string when TilesLeft is below 1 (TilesLeft becomes -1).
char16_t* TakeWallEndTile(char16_t* buffer, size_t cap);
// The tile at the front pointer into the buffer; TilesLeft drops by one. The
// front pointer moves on at the end of the turn (AdvanceFrontPointer). The
// empty string when no tile is there.
char16_t* TakeWallFrontTile(char16_t* buffer, size_t cap);
void AdvanceFrontPointer();
// Wall index -> tile code ("" outside the wall).
std::u16string_view WallTileAt(int index);
// The deal seed of a new hand: the clock's entropy value.
uint32_t NewDealSeed();
