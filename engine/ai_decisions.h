// The computer player's yes-or-no decisions outside the discard choice:
// claims of a discard, kongs, whether tiles can leave a ready hand, the
// threat and defence tests, and the target review under fan-count scoring.
#pragma once

#include "engine/ai_common.h"

int IsLateOrThreatened(int seat);
int ShouldDefend(int seat);
int WantsChowClaim(int seat, Tile2 tile, int lowPartner, int highPartner);
int WantsPungClaim(int seat, Tile2 tile);
int WantsKong(int seat, Tile2 tile);
int CanUseInChow(int seat, Tile2 tile, int mode);
int ChowPartnersFree(int seat, int first, int second, int mode);
int WantsReadyKongClaim(int seat, Tile2 tile);
int StaysReadyWithout(int seat, Tile2 tile, int index);
int StaysReadyWithoutPung(int seat, Tile2 tile);
int WantsPromotedKong(int seat, Tile2 tile);
int CountVisibleCopies(int seat, Tile2 tile);
int ProjectedFan(int seat);
void ReviewFanTarget(int seat);

// A seat played by the computer: 1-3, or 0 in auto-play.
bool IsComputerSeat(int seat);
