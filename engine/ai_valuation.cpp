// The computer player's hand valuation. ValueHandTiles runs six passes over
// the sorted concealed hand: groups, singles, chows, chow pairs, isolated
// suit tiles and defence. Each pass rewrites item values of the hand list.
#include "engine/ai_valuation.h"

#include "engine/ai_decisions.h"
#include "engine/ai_state.h"
#include "engine/ai_target.h"

namespace {

// An intact pair carries its value on both tiles, so it counts twice wherever this test is
// tallied. PassGroups writes 23 or 24 when no copy is left unseen and 25 or 26 while one is; 24
// and 26 go to valued honours.
bool IsPairValue(int32_t v) { return v >= 23 && v <= 26; }

// The hand under valuation; its tiles do not change while it is valued
// (only their values), so they are read once.
constexpr int kHandSnapshot = 32;
// Values are read from and written to the seat's list directly, so each pass sees what earlier
// passes wrote, and the const methods still change the hand. Adding or removing a tile while a
// Valuation is in use would leave Count and Tiles stale.
struct Valuation {
  int Seat = 0;
  TileList* Hand = nullptr;
  int Count = 0;
  Tile2 Tiles[kHandSnapshot];
  int32_t Value(int i) const { return ItemValue(Hand, i); }
  void Set(int i, int32_t v) const { SetItemValue(Hand, i, v); }
  void Raise(int i, int32_t v) const { if (Value(i) < v) Set(i, v); }
  Tile2 At(int i) const { return (i >= 0 && i < Count && i < kHandSnapshot) ? Tiles[i] : ItemTile(Hand, i); }
  // Gives the lowest index among equal tiles, so a chow always takes the first copy of a partner;
  // -1 means not held.
  int Find(Tile2 t) const {
    for (int i = 0; i < Count; ++i)
      if (At(i) == t) return i;
    return -1;
  }
};

Valuation ReadHand(int seat) {
  Valuation h;
  h.Seat = seat;
  h.Hand = SeatHandList(seat);
  h.Count = ItemCount(h.Hand);
  for (int i = 0; i < h.Count && i < kHandSnapshot; ++i) h.Tiles[i] = ItemTile(h.Hand, i);
  return h;
}

void ValueChowCandidate(const Valuation& h, int j, int p, int q, Tile2 tileP, Tile2 tileQ, bool modeA, bool modeB);

// Relies on the sorted hand: equal tiles must be neighbours to form one run. Every tile gets a
// value, a single one 0, which wipes the values of the last valuation.
void PassGroups(const Valuation& h) {
  for (int i = 0; i < h.Count;) {
    Tile2 t = h.At(i);
    int run = 1;
    while (i + run < h.Count && h.At(i + run) == t) ++run;
    const int unseen = UnseenCopies(h.Seat, t);
    int32_t v = 0;
    if (run == 2) {
      const bool valued = IsValuedHonour(t, h.Seat) && IsHonourTile(t);
      if (unseen > 0) {
        v = valued ? 26 : 25;
      } else if (valued) {
        // The pairs reset here stand earlier in the hand; at 0 they are valued again as loose
        // tiles by PassSingles. Pairs further on get their own value when their run is reached.
        for (int k = 0; k < h.Count; ++k)
          if (h.Value(k) == 23) h.Set(k, 0);
        v = 24;
      } else {
        v = 23;
      }
    } else if (run == 3) {
      v = unseen == 0 ? 42 : 45;
    } else if (run == 4) {
      v = 55;
    }
    for (int k = 0; k < run; ++k) h.Set(i + k, v);
    i += run;
  }
}

void PassSingles(const Valuation& h, bool defend) {
  const PlayerRecord& p = PlayerRecords[h.Seat];
  const int skill = static_cast<int>(p.Skill);
  const int left = TilesLeft();
  for (int i = 0; i < h.Count; ++i) {
    // Groups start at 23, so this leaves the loose tiles, including pairs that PassGroups put back
    // to 0.
    if (h.Value(i) >= 10) continue;
    Tile2 t = h.At(i);
    int d = UnseenCopies(h.Seat, t);
    if (defend && (skill == 0 || skill == 3)) d = 4 - d;
    int32_t v = d;
    if (IsSimpleTile(t)) {
      v = d;
    } else if (IsTerminalTile(t)) {
      // For skill 0 with three copies unseen, a terminal is worth 5 with 60 tiles left but 2 with
      // 49 left.
      if (d >= 2 && (skill == 0 || (skill == 3 && !FanScoringOn()))) v = left < 50 ? d - 1 : d + 2;
      else v = d - 1;
    } else if (IsHonourTile(t) && IsSeatWindTile(t.Second, h.Seat)) {
      if (IsPrevailingWindTile(t.Second)) v = (left < 25 && skill != 0) ? d : d + 5;
      else v = (left < 40 && skill != 0) ? d : d + 4;
    } else if (IsHonourTile(t)) {
      const bool otherDragon = IsDragonTile(t);
      const bool prevailingWind = IsWindTile(t) && IsPrevailingWindTile(t.Second) && (skill == 1 || skill == 2);
      if ((otherDragon || prevailingWind) && (d == 2 || d == 3) && (left < 25 || defend)) {
        // The 14 lies above the cutoffs of 8 to 10 in PassDefence, so there only the cutoff of 55
        // reaches such a tile.
        v = (skill == 1 && !p.Ready) ? 14 : d + 4;
      } else {
        v = (d > 0 && (skill == 0 || left > 40)) ? d + 3 : d;
      }
    }
    h.Set(i, v);
  }
}

// The partner pairs (ranks) of pass 3 for a tile of the given rank.
int ValuationPartnerRanks(int rank, int target, int pairs[3][2]) {
  // With these targets, ranks 1, 2 and 8 lose the partner pairs that need a terminal, which leaves
  // rank 1 with none. The order of the pairs matters: up to rank 7 the first one is the two ranks
  // above, and PassChows builds its double chow from it.
  const bool simples = target == 3 || target == 16;
  int n = 0;
  auto add = [&](int a, int b) { pairs[n][0] = a; pairs[n][1] = b; ++n; };
  switch (rank) {
    case 1: if (!simples) add(2, 3); break;
    case 2: add(3, 4); if (!simples) add(1, 3); break;
    case 8: if (!simples) add(7, 9); add(6, 7); break;
    case 9: break;
    default:
      if (rank >= 3 && rank <= 7) { add(rank + 1, rank + 2); add(rank - 1, rank - 2); add(rank - 1, rank + 1); }
      break;
  }
  return n;
}

void PassChows(const Valuation& h, bool modeA, bool modeB) {
  const auto& rules = CurrentRules();
  const int target = PlayerRecords[h.Seat].TargetHand;
  const bool chowTarget = target == 1 || target == 16;
  SetPlannedChowCount(h.Seat, 0);
  for (int j = 0; j < h.Count; ++j) {
    Tile2 t = h.At(j);
    if (!IsSuitTile(t)) continue;
    int32_t v = h.Value(j);
    // The value gate keeps groups out of chows unless the target is a chow hand; modeA also lets
    // in pairs, whose values end at 26.
    if (!(chowTarget || v <= 15 || (v < 28 && modeA))) continue;
    const int rank = TileRank(t);
    int pairs[3][2];
    const int n = ValuationPartnerRanks(rank, target, pairs);
    if (n == 0) continue;
    Tile2 p1 = MakeSuitTile(t.Letter, pairs[0][0]);
    Tile2 p2 = MakeSuitTile(t.Letter, pairs[0][1]);
    // Step 1: a double chow laid out as T T P P Q Q.
    if (rank <= 7 && rules.MaxChows >= 2 && j + 5 < h.Count && h.At(j + 1) == t && h.At(j + 2) == p1 &&
        h.At(j + 3) == p1 && h.At(j + 4) == p2 && h.At(j + 5) == p2) {
      bool done = false;
      if (modeA) {
        bool below = true;
        for (int k = 1; k <= 5; ++k) below = below && h.Value(j + k) < 27;
        const int six[6] = {j, j + 1, j + 2, j + 3, j + 4, j + 5};
        // Three pairs such as 3 3 4 4 5 5 are themselves pair tiles, so without a further pair in
        // the hand this refuses them, unless the rules allow the pair to be claimed on Mahjong.
        if (below && ChowKeepsPair(h.Seat, six)) {
          for (int k = 1; k <= 5; ++k) h.Set(j + k, 28);
          done = true;
        }
      } else {
        bool below = true;
        for (int k = 1; k <= 5; ++k) below = below && h.Value(j + k) < 15;
        if (below) {
          for (int k = 1; k <= 5; ++k) h.Set(j + k, 15);
          done = true;
        }
      }
      if (done) {
        SetPlannedChowCount(h.Seat, PlannedChowCount(h.Seat) + 2);
        j += 5;  // the walk goes on after the six tiles of the double chow
        continue;
      }
    }
    // Step 2: each partner pair in turn.
    for (int k = 0; k < n; ++k) {
      // The indices are looked up afresh, but the values matter more: each candidate rewrites
      // them, and the next partner pair is judged on the result.
      Tile2 ta = MakeSuitTile(t.Letter, pairs[k][0]), tb = MakeSuitTile(t.Letter, pairs[k][1]);
      ValueChowCandidate(h, j, h.Find(ta), h.Find(tb), ta, tb, modeA, modeB);
    }
  }
}

// Settles tiles that serve both a pair and a chow. With 4 4 valued 28 and 25, the second 4 drops
// to 23, as its twin now belongs to the chow.
void PassChowPairs(const Valuation& h) {
  for (int i = 0; i + 1 < h.Count; ++i) {
    int32_t v = h.Value(i);
    if (v != 27 && v != 28) continue;
    Tile2 t = h.At(i);
    if (!(h.At(i + 1) == t)) continue;
    if (i + 2 < h.Count && h.At(i + 2) == t) continue;
    if (h.Value(i + 1) == 25) h.Set(i + 1, 23);
    else h.Set(i, 0);
    ++i;
  }
}

void PassIsolated(const Valuation& h) {
  TileList* open = SeatOpenList(h.Seat);
  const int openCount = ItemCount(open);
  for (int i = 0; i < h.Count; ++i) {
    Tile2 t = h.At(i);
    // The lowest value a chow shape gives is 8, so only tiles without one are marked down. A lone
    // suit tile worth 2 becomes 1 and goes before its equals.
    if (!IsSuitTile(t) || h.Value(i) >= 8) continue;
    bool found = false;
    for (int k = 0; k < h.Count && !found; ++k)
      if (k != i && h.At(k).Letter == t.Letter) found = true;
    for (int k = 0; k < openCount && !found; ++k)
      if (ItemTile(open, k).Letter == t.Letter) found = true;
    if (!found) h.Set(i, h.Value(i) - 1);
  }
}

// Index n (0 newest) of the tile among the seat's last four discards, -1 none.
int RecentDiscardAge(int seat, Tile2 tile) {
  TileList* discards = SeatDiscardList(seat);
  const int count = ItemCount(discards);
  // The newest discard is at the end of the list, so the walk runs backwards and stops early on a
  // short list.
  for (int n = 0; n < 4 && n < count; ++n)
    if (ItemTile(discards, count - 1 - n) == tile) return n;
  return -1;
}

void PassDefence(const Valuation& h, bool defend) {
  const auto& rules = CurrentRules();
  const PlayerRecord& p = PlayerRecords[h.Seat];
  const int skill = static_cast<int>(p.Skill);
  const bool chowTarget = p.TargetHand == 1 || p.TargetHand == 16;
  // A ready hand that breaks the chow limit or falls short of the minimum points cannot count as
  // ready here, so it takes the cutoffs of an unready one.
  const bool effectivelyReady = p.Ready && !(rules.MaxChows < 4 && OverChowLimit(h.Seat)) &&
                                !(FanScoringOn() && rules.MinPoints > 0 && BelowMinPoints(h.Seat));
  const bool allPay = rules.PayToWinnerOnly == 0 || (rules.PayToWinnerOnly == 2 && !rules.DiscarderPaysAll);
  int32_t t;
  if (allPay) {
    if (effectivelyReady) t = 8;
    else if (skill == 1) t = defend ? 10 : (chowTarget ? 8 : 0);
    else t = defend ? 9 : 2;
  } else {
    // Tiles valued above t are left alone. At 55 even a run of four, the highest value PassGroups
    // gives, is open to the defence.
    t = effectivelyReady ? 9 : (defend ? 55 : (chowTarget ? 9 : 0));
  }
  for (int i = 0; i < h.Count; ++i) {
    int32_t v = h.Value(i);
    if (v > t) continue;
    Tile2 tile = h.At(i);
    if (IsHonourTile(tile)) {
      int unseen = UnseenCopies(h.Seat, tile);
      if (unseen == 0 || (unseen == 1 && !rules.AllowPairOnMahjong) || v >= 42) {
        h.Set(i, -1);
        return;
      }
    }
    for (int k = 1; k < 4; ++k) {
      int other = (h.Seat + k) & 3;
      int n = RecentDiscardAge(other, tile);
      if (n < 0) continue;
      // Age 0 gives -1 and age 3 gives -4. When several opponents discarded the tile, the newest
      // discard decides: ages 2 and 0 give -3, then -1, in either order ending at -1.
      if (v >= 0 || v < -1 - n) v = -1 - n;
    }
    if (rules.AllowChows && !rules.AllowChowAll && v > 0) {
      int n = RecentDiscardAge(NextSeat(h.Seat), tile);
      if (n >= 0) v = -1 - n;
    }
    h.Set(i, v);
  }
}

}  // namespace

int ChowKeepsPair(int seat, const int (&indices)[6]) {
  if (CurrentRules().AllowPairOnMahjong) return 1;
  TileList* hand = SeatHandList(seat);
  const int n = ItemCount(hand);
  int outside = 0, inside = 0;
  for (int i = 0; i < n; ++i) {
    if (!IsPairValue(ItemValue(hand, i))) continue;
    bool among = false;
    for (int k = 0; k < 6; ++k)
      if (indices[k] == i) among = true;
    (among ? inside : outside) += 1;
  }
  // With a lone pair 4 4 and a chow 4 5 6, one pair tile is inside and one outside, so the answer
  // is 0. A second pair elsewhere makes three outside and the answer 1. Indices of -1 match
  // nothing.
  return (outside < 2 && inside > 0) ? 0 : 1;
}

namespace {

void ValueChowCandidate(const Valuation& h, int j, int p, int q, Tile2 tileP, Tile2 tileQ, bool modeA, bool modeB) {
  const int seat = h.Seat;
  if (p < 0 && q < 0) return;
  Tile2 T = h.At(j);
  if (p >= 0 && q >= 0) {
    const int32_t vp = h.Value(p), vq = h.Value(q);
    const int three[6] = {j, p, q, -1, -1, -1};
    if (modeA && vp < 27 && vq < 27 && ChowKeepsPair(seat, three)) {
      h.Set(j, 28); h.Set(p, 28); h.Set(q, 28);
      SetPlannedChowCount(seat, PlannedChowCount(seat) + 1);
    } else if (vp < 15 && vq < 15) {
      h.Set(j, 15); h.Set(p, 15); h.Set(q, 15);
      // The bounds on vp and vq keep one chow from being counted again from its other tiles. For 3
      // 4 5 the walk at 3 sets all to 15; at 4 the partners 3 and 5 are no longer below 15, so
      // nothing changes.
      SetPlannedChowCount(seat, PlannedChowCount(seat) + 1);
    } else if (vp >= 15 && vq >= 15) {
      h.Raise(j, 8);
    } else {
      h.Raise(j, 9);
      h.Raise(vp >= 15 ? q : p, 9);
    }
    return;
  }
  // One partner held (P), the other missing (M).
  const int held = p >= 0 ? p : q;
  // With no copy of the missing tile unseen, the shape cannot be completed and adds no value.
  if (UnseenCopies(seat, p >= 0 ? tileQ : tileP) == 0) return;
  Tile2 P = h.At(held);
  const int rankT = TileRank(T), rankP = TileRank(P);
  const int32_t vT = h.Value(j), vP = h.Value(held);
  const int dist = rankT > rankP ? rankT - rankP : rankP - rankT;
  const bool edgeShape = (rankT == 2 && rankP == 1) || (rankT == 1 && rankP == 2) || (rankT == 8 && rankP == 9) ||
                         (rankT == 9 && rankP == 8);
  // Only neighbours open at both ends get 27. That is one below a full chow, and enough to fail
  // the tests for values under 27, so later candidates cannot take the held tile.
  if (modeB && vP < 27 && vP != 15 && dist == 1 && !IsTerminalTile(T) && !edgeShape) {
    const int pairs = CountHandPairs(seat);
    const bool pairAtRisk = (vT == 23 || vT == 25 || vP == 42 || vP == 25) && (pairs == 1 || pairs == 2);
    if (!pairAtRisk) {
      h.Raise(j, 27);
      h.Set(held, 27);
      return;
    }
  }
  // A partner already at 9 or more serves another shape. Otherwise 4 6 or 1 2, which wait for one
  // rank, get 9 each, and 4 5, open at both ends, gets 10.
  if (vP >= 9) {
    h.Raise(j, 8);
  } else if (dist == 2 || IsTerminalTile(T) || edgeShape) {
    h.Raise(j, 9);
    h.Set(held, 9);
  } else {
    h.Raise(j, 10);
    h.Set(held, 10);
  }
}

}  // namespace

// Entry for callers outside this unit; it takes a new snapshot of the hand on each call.
void ValueChowCandidate(int seat, int j, int p, int q, Tile2 tileP, Tile2 tileQ, bool modeA, bool modeB) {
  ValueChowCandidate(ReadHand(seat), j, p, q, tileP, tileQ, modeA, modeB);
}

void ValueHandTiles(int seat) {
  const auto& rules = CurrentRules();
  const PlayerRecord& p = PlayerRecords[seat];
  const int skill = static_cast<int>(p.Skill);
  const bool D = ShouldDefend(seat) != 0;
  const Valuation h = ReadHand(seat);

  // These two must come first and in this order: the groups overwrite all old values, the singles
  // then fill in what stayed below 10, and the chow passes compare against both.
  PassGroups(h);
  PassSingles(h, D);

  const int target = p.TargetHand;
  const bool chowsOut = target == 2 || target == 4 || target == 9 || target == 10 || target == 11 ||
                        target == 12 || target == 15;
  // Leaving here skips the isolated and defence passes too, so the hand keeps its group and single
  // values.
  if (!rules.AllowChows || chowsOut) return;
  if (rules.MaxChows < 4 && PlannedChowCount(seat) + p.ChowsClaimed >= rules.MaxChows) return;

  const bool chowTarget = target == 1 || target == 16;
  const bool bothOpen = rules.AllowChowAll && rules.AllowPairOnMahjong;
  const bool modeA = chowTarget || (D && (skill == 0 || ((skill == 1 || skill == 2) &&
                                                         (rules.PayToWinnerOnly != 0 || bothOpen))));
  // Whenever modeB holds, modeA holds as well, so shapes at 27 appear only where full chows can
  // reach 28.
  const bool modeB = chowTarget || (D && bothOpen && (skill == 1 || (skill == 2 && rules.PayToWinnerOnly == 1)));

  PassChows(h, modeA, modeB);
  PassChowPairs(h);
  if (skill != 0) PassIsolated(h);
  if (skill == 1 || skill == 2) PassDefence(h, D);
}
