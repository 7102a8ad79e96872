// Flowers and seasons: the bonus tiles of the 144-tile set. A bonus tile in
// a hand or just drawn is set aside into the player's "ListExtra" list and
// replaced from the wall end, again and again while the replacement is a
// bonus tile too; under fan-count scoring with a minimum each own-wind tile
// and each fourth of a kind is worth a fan. Also the unseen-count step every
// replacement draw takes.
#pragma once

#include <string_view>

// At the deal: every bonus tile of the seat's hand set aside, each replaced
// from the wall end.
void SetAsideDealtBonusTiles(int seat);
// The same during play (after a kong or a claim); nothing without
// UseExtendedTiles.
void SetAsideHandBonusTiles(int seat);
// While the tile (a TileCode buffer) is a bonus tile: set it aside and replace
// it from the wall end; the buffer ends with a non-bonus tile, or empty when
// the wall ran out. The replacement is not added to the hand: it is the drawn
// tile the caller goes on with. Nothing without UseExtendedTiles.
void SetAsideDrawnBonusTile(int seat, char16_t* tile);
// The seat's unseen count of the tile drops by one (not below 0).
void NoteTileSeen(int seat, std::u16string_view tile);
// The bonus fan a tile about to be set aside is worth to the seat (0, 1 or 2):
// counted only under fan-count scoring with MinPoints set.
int BonusFanOf(int seat, std::u16string_view tile);
// The seat's concealed hand drawn again (face up for the human or with every
// hand shown, else as tile backs) and the places after it erased.
void RedrawSeatHand(int seat);
