// Claim resolution: the winning claim chosen by word (MAHJONG over KONG over
// PUNG over CHOW) and seat order (nearest after the discarder first), the
// human's confirmation in the claim dialog, and the claim carried out: the
// tile leaves the discards, the set is exposed, and the claimer wins, draws
// a kong replacement or discards.
#pragma once

#include "engine/ai_common.h"

// Returns 1 when a claim was carried out (or the resolution ended the hand
// by a false Mahjong), 0 when no claim stood.
int ResolveClaims(Tile2 tile, int humanTap);

// The claimer of the rows by priority: the first seat, from startSeat in
// seat order over three seats, whose row holds the highest word; -1 none.
int ChooseClaimer(int startSeat);
