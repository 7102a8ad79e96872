// Kongs: a concealed kong of four tiles, a pung promoted to a kong by its
// fourth tile, the offer of that added tile to the other seats (robbing the
// kong, with the human's five-second window on the Declare button), and the
// computer's choices of when to declare them. Each move that makes a kong is
// followed by a replacement draw from the wall end.
#pragma once

#include <cstdint>
#include <string_view>

constexpr uint32_t kRobWindowMs = 5000;

// Four tiles into the seat's "ListOpen" as a concealed kong (marker 55): all
// four from the hand, or three and the drawn tile. Every other player then
// counts the tile as seen. For the human the replacement is drawn here into
// HumanDrawnTile (empty when the wall ran out); computer callers draw it.
void DeclareConcealedKong(int seat, std::u16string_view tile);
// Adds the tile (hand item handIndex, or the drawn tile when handIndex is the
// hand's count) to the exposed pung that ends before `position`. With
// humanMayRob the human has kRobWindowMs to press the Declare button:
// returns 0 when he robbed the kong (the hand is then won), 1 when the kong
// was made.
int PromotePungToKong(int seat, std::u16string_view tile, int handIndex, int position, int humanMayRob);
// Offers the added tile to the other seats in seat order after the owner:
// the first that wins on it, or -1. Honours are never offered. Sets
// KongBeingRobbed while a robber is found.
int FindKongRobber(int owner, std::u16string_view tile);
// The index of the first item of the seat's exposed pung (three equal items,
// marker 41) of the tile, -1 none.
int FindExposedPung(int seat, std::u16string_view tile);

// The computer's kongs in its turn. Each returns 1 when a kong was made; the
// drawn tile (a TileCode buffer) is what the seat goes on with.
int ComputerConcealedKong(int seat);
int ComputerPromoteFromHand(int seat, char16_t* drawnTile);
int ComputerPromoteDrawn(int seat, char16_t* drawnTile);
int ComputerKongWithDrawn(int seat, char16_t* drawnTile);
