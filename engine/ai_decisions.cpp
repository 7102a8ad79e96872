// The computer player's claim, kong and defence decisions. Each is computed
// afresh from the seat's lists and record; only the target hand may change
// (a pung claim that gives up the target, and the fan-count review).
#include "engine/ai_decisions.h"

#include "engine/ai_state.h"
#include "engine/tile_lists.h"
#include "engine/ai_target.h"

namespace {

bool IsPairValue(int32_t v) { return v >= 23 && v <= 26; }

int HandCount(int seat) { return ItemCount(SeatHandList(seat)); }

// A negative index, meaning the tile was not found, yields -1000, which is below all the
// keep-value limits used here, so a missing tile compares like a loose one.
int32_t ValueAt(int seat, int index) { return index < 0 ? -1000 : ItemValue(SeatHandList(seat), index); }

bool AnyConcealed(int seat, bool (*pred)(Tile2, int32_t)) {
  TileList* hand = SeatHandList(seat);
  int n = ItemCount(hand);
  for (int i = 0; i < n; ++i)
    if (pred(ItemTile(hand, i), ItemValue(hand, i))) return true;
  return false;
}

// The number handed to pred here is the exposed set's marker, not a keep value as in AnyConcealed,
// so the same lambda can't serve both.
bool AnyExposed(int seat, bool (*pred)(Tile2, int32_t)) {
  TileList* open = SeatOpenList(seat);
  int n = ItemCount(open);
  for (int i = 0; i < n; ++i)
    if (pred(ItemTile(open, i), ItemValue(open, i))) return true;
  return false;
}

// Sets (pairs, pungs, kongs by their keep values) among the concealed tiles
// that satisfy pred.
int CountConcealedSets(int seat, bool (*pred)(Tile2), bool pairsOnly) {
  TileList* hand = SeatHandList(seat);
  int n = ItemCount(hand), sets = 0;
  for (int i = 0; i < n; ++i) {
    if (!pred(ItemTile(hand, i))) continue;
    int32_t v = ItemValue(hand, i);
    // The value on the first tile stands for the whole set, and the index then jumps over its
    // other tiles. This relies on equal tiles lying next to each other: a pung valued 42 at index
    // 4 counts once and the scan resumes at 7.
    if (IsPairValue(v)) { ++sets; i += 1; }
    else if (!pairsOnly && (v == 42 || v == 45)) { ++sets; i += 2; }
    else if (!pairsOnly && v == 55) { ++sets; i += 3; }
  }
  return sets;
}

bool NotDragon(Tile2 t) { return !IsDragonTile(t); }

int VisibleOf(int seat, const char16_t* code) { return CountVisibleCopies(seat, MakeTile(code)); }

bool HasExposedSets(int seat) { return ItemCount(SeatOpenList(seat)) > 0; }

void DropTargetForClaim(int seat) { PlayerRecords[seat].TargetHand = 0; }

// The chow partner pairs of a suit tile for CanUseInChow: up to three pairs
// of ranks.
int ChowPartnerRanks(int rank, int pairs[3][2]) {
  // At most three pairs are written, which is the size of the caller's array. Rank 5 gives 6-7,
  // 4-3 and 4-6; rank 0, which TileRank returns for a tile outside the suits, gives none.
  int n = 0;
  auto add = [&](int a, int b) { pairs[n][0] = a; pairs[n][1] = b; ++n; };
  if (rank == 1) add(2, 3);
  else if (rank == 2) { add(3, 4); add(1, 3); }
  else if (rank >= 3 && rank <= 7) { add(rank + 1, rank + 2); add(rank - 1, rank - 2); add(rank - 1, rank + 1); }
  else if (rank == 8) { add(7, 9); add(6, 7); }
  else if (rank == 9) add(7, 8);
  return n;
}

}  // namespace

bool IsComputerSeat(int seat) { return seat != 0 || AutoPlayOn(); }

// The seat's own readiness or 20 tiles left is enough. Otherwise an opponent must have declared
// ready, or hold four or fewer concealed tiles with under 35 left: at 34 tiles such a hand counts,
// at 35 it does not.
int IsLateOrThreatened(int seat) {
  if (PlayerRecords[seat].Ready || TilesLeft() <= 20) return 1;
  for (int s = 0; s < 4; ++s) {
    if (s == seat) continue;
    if (PlayerRecords[s].DeclaredReady) return 1;
    if (HandCount(s) <= 4 && TilesLeft() < 35) return 1;
  }
  return 0;
}

int ShouldDefend(int seat) {
  const auto& rules = CurrentRules();
  const bool fan = FanScoringOn();
  const PlayerRecord& me = PlayerRecords[seat];
  int m = 0;
  // For skill 2, m becomes the smallest lead over the other seats, or 0 once someone is level or
  // ahead. With 1200 against 900, 1000 and 700 the leads are 300, 200 and 500, so m is 200. Other
  // skills keep m at 0 and so defend whenever 20 or fewer tiles are left.
  if (me.Skill == 2) {
    m = 30000;
    for (int s = 0; s < 4; ++s) {
      if (s == seat) continue;
      int diff = me.Score - PlayerRecords[s].Score;
      if (diff <= 0) { m = 0; break; }
      if (diff < m) m = diff;
    }
  }
  if (TilesLeft() <= 20 && m < (fan ? 50 : 500)) return 1;
  for (int s = 0; s < 4; ++s) {
    if (s == seat) continue;
    // The first opponent who passes this test settles the answer, because the lines below all
    // return. The limits for m run in opposite directions: a small lead defends when
    // PayToWinnerOnly is 0, a large one when it is set.
    if (!(PlayerRecords[s].DeclaredReady || (HandCount(s) <= 4 && TilesLeft() < 35))) continue;
    if (me.Skill != 2) return 1;
    if (rules.PayToWinnerOnly == 0 && m <= (fan ? 50 : 500)) return 1;
    if (rules.PayToWinnerOnly != 0 && m >= (fan ? 80 : 800)) return 1;
    return 0;
  }
  return 0;
}

// a and b are the hand positions of the two tiles that would complete the chow. Limits that hold
// for all targets come first, then the target's own rule, which either answers or breaks out to
// the general rule.
int WantsChowClaim(int seat, Tile2 tile, int a, int b) {
  const auto& rules = CurrentRules();
  const PlayerRecord& p = PlayerRecords[seat];
  if (seat == 0 && !AutoPlayOn()) return 1;
  // Planned chows count as well as claimed ones, so with MaxChows 2, one planned and one claimed
  // already rule out another.
  if (PlannedChowCount(seat) + p.ChowsClaimed >= rules.MaxChows) return 0;
  if (p.Ready && p.Skill != 3) return 0;
  const int32_t va = ValueAt(seat, a), vb = ValueAt(seat, b);
  TileList* hand = SeatHandList(seat);
  switch (p.TargetHand) {
    case 2: case 4: case 5: case 9: case 10: case 12: case 14: case 15:
      return 0;
    case 1:
      if (va != 15 && vb != 15 && va != 28) return vb == 28 ? 0 : 1;
      break;
    case 3: case 16: {
      int rt = TileRank(tile), ra = TileRank(ItemTile(hand, a)), rb = TileRank(ItemTile(hand, b));
      // Keeps ranks 1 and 9 out of the chow. Checking only a for 1 and only b for 9 relies on a
      // being the lower partner.
      if (rt == 1 || rt == 9 || ra == 1 || rb == 9) return 0;
      if (p.TargetHand == 16 && va != 15 && va != 28 && vb != 15 && vb != 28) return 1;
      break;
    }
    case 6: case 7: {
      char16_t suit = DominantSuit(seat);
      if (tile.Letter != suit || va >= 15 || vb >= 15) return 0;
      // Skill 2 claims only while the hand still holds a tile that does not fit the target.
      // Honours fit target 6 but not target 7; once no misfit is left the chow is refused.
      if (p.Skill != 2) return 1;
      int n = ItemCount(hand);
      for (int i = 0; i < n; ++i) {
        Tile2 t = ItemTile(hand, i);
        if (t.Letter == suit) continue;
        if (p.TargetHand == 6 && !IsSuitTile(t)) continue;
        return 1;
      }
      return 0;
    }
    case 8:
      if (AnyConcealed(seat, [](Tile2 t, int32_t v) { return !IsWindTile(t) && v >= 15; })) return 0;
      if (AnyExposed(seat, [](Tile2 t, int32_t) { return !IsWindTile(t); })) return 0;
      return 1;
    case 13:
      if (AnyConcealed(seat, [](Tile2 t, int32_t v) { return !IsDragonTile(t) && v == 15; })) return 0;
      // One concealed set without dragons is tolerated, a second one refuses the chow.
      if (CountConcealedSets(seat, NotDragon, false) > 1) return 0;
      if (AnyExposed(seat, [](Tile2 t, int32_t) { return !IsDragonTile(t); })) return 0;
      return 1;
    default:
      break;
  }
  // The general rule.
  if (TilesLeft() > static_cast<int>(static_cast<uint16_t>(p.Threshold))) return 0;
  // A partner valued 15 or 28 skips the looser late-game rules and then fails the final value
  // test, so from here on such a chow is refused.
  const bool chowTile = va == 15 || va == 28 || vb == 15 || vb == 28;
  if (IsLateOrThreatened(seat) && !chowTile) {
    if (HandCount(seat) <= 4) return (rules.AllowPairOnMahjong || p.Skill == 0) ? 1 : 0;
    if (p.Skill == 0) {
      // Skill 0 accepts partners valued up to 23 when late, so 23 and 10 pass. Higher values still
      // go on to the stricter test below.
      if (va <= 23 && vb <= 23) return 1;
    } else {
      if (!((va < 23 && vb < 23) || (va == 27 && vb == 27))) return 0;
      if (rules.AllowPairOnMahjong) return 1;
      // Without AllowPairOnMahjong the chow is taken only if a pair is already concealed. The
      // partners can't be that pair, since they are valued below 23 or exactly 27.
      return AnyConcealed(seat, [](Tile2, int32_t v) { return IsPairValue(v); }) ? 1 : 0;
    }
  }
  // Outside the late game only loose partners, both below 15, or two tiles both valued 27 may be
  // used.
  if (!((va < 15 && vb < 15) || (va == 27 && vb == 27))) return 0;
  if (rules.AllowPairOnMahjong) return 1;
  if (va != 23 && vb != 23) return 1;
  const int n = ItemCount(hand);
  for (int i = 0; i < n; ++i)
    if (i != a && i != b && ItemValue(hand, i) == 23) return 1;
  return 0;
}

// Asking is not free of side effects: some answers of 1 also clear the seat's target hand, so a
// caller that asks and then doesn't claim still leaves the plan changed.
int WantsPungClaim(int seat, Tile2 tile) {
  const auto& rules = CurrentRules();
  PlayerRecord& p = PlayerRecords[seat];
  if (seat == 0 && !AutoPlayOn()) return 1;
  if (p.Skill == 0 && p.TargetHand == 0) return 1;
  if (p.Ready && p.Skill != 3) return 0;
  const bool L = IsLateOrThreatened(seat) != 0;
  const bool valued = IsValuedHonour(tile, seat);
  // Clears the target before answering 1, so later decisions for this seat follow the general
  // rules instead of a plan this pung abandons.
  auto dropAndClaim = [&]() { DropTargetForClaim(seat); return 1; };
  switch (p.TargetHand) {
    case 1: case 5: case 16:
      return valued ? dropAndClaim() : 0;
    case 3:
      if (valued) return dropAndClaim();
      return IsSimpleTile(tile) ? 1 : 0;
    case 4:
      return IsTerminalOrHonour(tile) ? 1 : 0;
    case 6:
      return (tile.Letter == DominantSuit(seat) || IsHonourTile(tile)) ? 1 : 0;
    case 7:
      return tile.Letter == DominantSuit(seat) ? 1 : 0;
    case 8: {
      int seen = VisibleOf(seat, u"WW") + VisibleOf(seat, u"WE") + VisibleOf(seat, u"WS") + VisibleOf(seat, u"WZ");
      // The sum covers the discards and the other seats' exposed sets, not this seat's own tiles.
      // Six visible winds among the sixteen end the plan.
      if (seen > 5) return dropAndClaim();
      if (IsWindTile(tile)) {
        // Counts wind pungs and kongs, concealed by keep value and exposed by marker, skipping the
        // rest of each set. With three already held a fourth is refused.
        int windSets = 0;
        TileList* hand = SeatHandList(seat);
        int n = ItemCount(hand);
        for (int i = 0; i < n; ++i) {
          if (!IsWindTile(ItemTile(hand, i))) continue;
          int32_t v = ItemValue(hand, i);
          if (v == 42 || v == 45) { ++windSets; i += 2; }
          else if (v == 55) { ++windSets; i += 3; }
        }
        TileList* open = SeatOpenList(seat);
        n = ItemCount(open);
        for (int i = 0; i < n; ++i) {
          if (!IsWindTile(ItemTile(open, i))) continue;
          int32_t m = ItemValue(open, i);
          if (m == 41 || m == 42) { ++windSets; i += 2; }
          else if (m == 51 || m == 52 || m == 55) { ++windSets; i += 3; }
        }
        return windSets < 3 ? 1 : 0;
      }
      if (AnyConcealed(seat, [](Tile2 t, int32_t v) { return !IsWindTile(t) && v >= 15 && v != 27; })) return 0;
      if (AnyExposed(seat, [](Tile2 t, int32_t) { return !IsWindTile(t); })) return 0;
      return 1;
    }
    case 9:
      // Two visible copies of one wind leave at most two of the four, too few for a pung of it, so
      // the plan is given up and the tile claimed.
      for (const char16_t* w : {u"WW", u"WE", u"WS", u"WZ"})
        if (VisibleOf(seat, w) > 1) return dropAndClaim();
      return IsWindTile(tile) ? 1 : 0;
    case 10:
      return IsHonourTile(tile) ? 1 : 0;
    case 12: case 15:
      return 0;
    case 13:
      for (const char16_t* d : {u"LG", u"LW", u"LR"})
        if (VisibleOf(seat, d) > 1) return dropAndClaim();
      if (IsDragonTile(tile)) return 1;
      if (AnyConcealed(seat, [](Tile2 t, int32_t v) { return !IsDragonTile(t) && v == 15; })) return 0;
      // Up to two concealed pairs without dragons are allowed here. Larger concealed sets are
      // refused by the next test, on values from 42 up.
      if (CountConcealedSets(seat, NotDragon, true) > 2) return 0;
      if (AnyConcealed(seat, [](Tile2 t, int32_t v) { return !IsDragonTile(t) && v >= 42; })) return 0;
      if (AnyExposed(seat, [](Tile2 t, int32_t m) { return !IsDragonTile(t) && m != 21; })) return 0;
      return 1;
    case 14:
      return IsTerminalTile(tile) ? 1 : 0;
    default:
      break;
  }
  // The general rule.
  if (rules.AllowPairOnMahjong || rules.AllowChowAll) {
    // A ready skill 3 hand with nothing exposed stays concealed rather than claim a suit tile or a
    // wind of no value to it. This must come before the late-game claim below, which would accept
    // the tile.
    if (p.Skill == 3 && rules.AcceptConcealed && !HasExposedSets(seat) && p.Ready &&
        (IsSuitTile(tile) || (IsWindTile(tile) && !valued)))
      return 0;
    if (L && rules.PayToWinnerOnly == 0) return 1;
  }
  // A pung takes two of four concealed tiles and the discard a third, leaving one tile that can
  // only wait for its pair. While chows are still available the claim is therefore refused.
  if (HandCount(seat) <= 4 && !rules.AllowPairOnMahjong && rules.AllowChows) {
    if (rules.MaxChows >= 4 || p.ChowsClaimed < rules.MaxChows) return 0;
  }
  if (!L) return 1;
  if (p.Skill == 3 && rules.AcceptConcealed) {
    if (HasExposedSets(seat) || !p.Ready) return 1;
    return valued ? 1 : 0;
  }
  if (valued) return 1;
  if (p.Skill == 0 || p.Skill == 3) return 1;
  if (IsHonourTile(tile)) return 1;
  TileList* hand = SeatHandList(seat);
  int first = FindTileIn(hand, tile);
  // For the remaining skills, late in the hand, only a first copy valued 28 stops the claim.
  return (first >= 0 && ItemValue(hand, first) == 28) ? 0 : 1;
}

// Unlike WantsPungClaim this never alters the target: a tile that doesn't suit the plan is simply
// refused, and targets without a case here accept the kong.
int WantsKong(int seat, Tile2 tile) {
  if (seat == 0 && !AutoPlayOn()) return 1;
  switch (PlayerRecords[seat].TargetHand) {
    case 3: return IsSimpleTile(tile) ? 1 : 0;
    case 4: return IsTerminalOrHonour(tile) ? 1 : 0;
    case 5: case 12: case 15: case 16: return 0;
    case 6: return (tile.Letter == DominantSuit(seat) || IsHonourTile(tile)) ? 1 : 0;
    case 7: return tile.Letter == DominantSuit(seat) ? 1 : 0;
    default: return 1;
  }
}

// Mode 0 needs both partners valued 14 or less; other modes need just one. A missing partner,
// index -1, counts as not free.
int ChowPartnersFree(int seat, int first, int second, int mode) {
  TileList* hand = SeatHandList(seat);
  bool f = first >= 0 && ItemValue(hand, first) <= 14;
  bool s = second >= 0 && ItemValue(hand, second) <= 14;
  return (mode == 0 ? (f && s) : (f || s)) ? 1 : 0;
}

// Mode 0 is answered only for skill 2. The partner pairs are tried in turn until one passes,
// looking at the first copy of each rank; for rank 8 these are 7-9, then 6-7.
int CanUseInChow(int seat, Tile2 tile, int mode) {
  if (seat == 0 && !AutoPlayOn()) return 0;
  if (PlayerRecords[seat].Skill != 2 && mode == 0) return 0;
  if (!IsSuitTile(tile)) return 0;
  int pairs[3][2];
  int n = ChowPartnerRanks(TileRank(tile), pairs);
  TileList* hand = SeatHandList(seat);
  for (int k = 0; k < n; ++k) {
    int a = FindTileIn(hand, MakeSuitTile(tile.Letter, pairs[k][0]));
    int b = FindTileIn(hand, MakeSuitTile(tile.Letter, pairs[k][1]));
    if (ChowPartnersFree(seat, a, b, mode)) return 1;
  }
  return 0;
}

// Takes the tile out, tests the remaining hand and puts the tile back at the same index with its
// old keep value. The value must be read before the removal, and nothing may return between
// removal and restore.
int StaysReadyWithout(int seat, Tile2 tile, int index) {
  TileList* hand = SeatHandList(seat);
  if (index < 0 || index >= ItemCount(hand) || !(ItemTile(hand, index) == tile)) return 0;
  int32_t value = ItemValue(hand, index);
  RemoveHandItem(seat, index);
  int ready = TestSeatHand(seat, MakeTile(u"ZZ"), HandTestReady);
  RestoreHandItem(seat, index, tile, value);
  return ready ? 1 : 0;
}

// Expects three copies side by side from the first match and checks only that three positions
// exist; WantsReadyKongClaim verifies the run beforehand.
int StaysReadyWithoutPung(int seat, Tile2 tile) {
  TileList* hand = SeatHandList(seat);
  int first = FindTileIn(hand, tile);
  if (first < 0 || first + 2 >= ItemCount(hand)) return 0;
  int32_t values[3];
  for (int k = 0; k < 3; ++k) values[k] = ItemValue(hand, first + k);
  // Removing at the same index three times works because the later tiles move down. The restore
  // counts upwards so that the saved values return to their old places.
  for (int k = 0; k < 3; ++k) RemoveHandItem(seat, first);
  int ready = TestSeatHand(seat, MakeTile(u"ZZ"), HandTestReady);
  for (int k = 0; k < 3; ++k) RestoreHandItem(seat, first + k, tile, values[k]);
  return ready ? 1 : 0;
}

int WantsReadyKongClaim(int seat, Tile2 tile) {
  TileList* hand = SeatHandList(seat);
  int first = FindTileIn(hand, tile);
  if (first < 0) return 0;
  int run = 0, n = ItemCount(hand);
  for (int i = first; i < n && ItemTile(hand, i) == tile; ++i) ++run;
  // Exactly three concealed copies are needed, so a run of two or four gives 0 without touching
  // the hand.
  return (run == 3 && StaysReadyWithoutPung(seat, tile)) ? 1 : 0;
}

int WantsPromotedKong(int seat, Tile2 tile) {
  TileList* open = SeatOpenList(seat);
  int i = FindTileIn(open, tile);
  if (i < 0 || i + 2 >= ItemCount(open)) return 0;
  // The first match must begin three equal exposed tiles, since only a pung can be raised to a
  // kong. The target then decides through WantsKong.
  if (!(ItemTile(open, i + 1) == tile && ItemTile(open, i + 2) == tile)) return 0;
  return WantsKong(seat, tile);
}

// The seat's own exposed sets are left out, so callers get only what the discards and the other
// three seats show.
int CountVisibleCopies(int seat, Tile2 tile) {
  int n = CountTileIn(AllDiscardsList, tile);
  for (int s = 0; s < 4; ++s)
    if (s != seat) n += CountTileIn(SeatOpenList(s), tile);
  return n;
}

// Four pungs add one fan, and so do four chows, claimed and planned together: two claimed and two
// planned are enough.
int ProjectedFan(int seat) {
  int fan = CountPungs(seat, 1);
  if (CountPungs(seat, 0) == 4) ++fan;
  if (PlayerRecords[seat].ChowsClaimed + PlannedChowCount(seat) >= 4) ++fan;
  return fan;
}

// F joins the fan already on record with the projected fan. The steps run in order: a defending
// hand may loosen its target, a hand with no fan and no target may pick one, and only then is an
// existing target considered for dropping.
void ReviewFanTarget(int seat) {
  const auto& rules = CurrentRules();
  PlayerRecord& p = PlayerRecords[seat];
  if (!(FanScoringOn() && rules.MinPoints > 0)) return;
  if (!IsComputerSeat(seat) || p.TargetHand == 15) return;
  const int F = static_cast<int>(p.BonusFan) + ProjectedFan(seat);
  const bool D = ShouldDefend(seat) != 0;
  const bool ready = p.Ready != 0;
  const bool below = BelowMinPoints(seat);
  if (D && !ready && (p.TargetHand == 7 || p.TargetHand == 10)) p.TargetHand = 6;
  if (!D && F == 0 && p.TargetHand == 0 && (!ready || below)) {
    int P = CountPungs(seat, 0), R = CountHandPairs(seat);
    // One pung and two pairs make three, enough for target 2 if no chow was claimed. Target 1
    // instead needs no pungs, at most one pair, under 30 tiles left and a minimum of 2 or more.
    if (P + R >= 3 && p.ChowsClaimed == 0) p.TargetHand = 2;
    else if (P == 0 && R <= 1 && TilesLeft() < 30 && rules.MinPoints >= 2) p.TargetHand = 1;
    return;
  }
  if (p.TargetHand == 0) return;
  if (rules.MinPoints == 1) {
    if (p.TargetHand == 1 && F >= 1 && p.Skill != 3 && (!ready || D)) DropTarget(seat);
    return;
  }
  // Being below the minimum points drops targets 1 to 5 by itself; otherwise two fan, defence, an
  // unready hand and a skill other than 3 must all coincide.
  if (((F >= 2 && p.Skill != 3 && D && !ready) || below) && p.TargetHand >= 1 && p.TargetHand <= 5) {
    DropTarget(seat);
  } else if (F == 1 && D && p.TargetHand == 2) {
    int P = CountPungs(seat, 0), R = CountHandPairs(seat);
    // Two pungs and one pair keep target 2: P is not 1, the sum 3 exceeds 2 and R is not 3. One
    // pung and two pairs drop it.
    if (P == 1 || P + R <= 2 || R == 3) DropTarget(seat);
  }
}
