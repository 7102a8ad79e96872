// The computer player's discard choice. The concealed tiles are ranked by
// their keep values in the sorted list "ListPrefOut" (forced entries "---"
// and "----" first, then "*" keys for defensive values, then three-digit
// keys); rules for a ready hand, ties, the target and two penalty rules move
// a particular tile to the front; the first entry is thrown.
#include "engine/ai_discard.h"

#include "engine/ai_decisions.h"
#include "engine/ai_state.h"
#include "engine/tile_lists.h"
#include "platform/random.h"
#include "engine/ai_target.h"
#include "engine/ai_valuation.h"

namespace {

TileList* Ranking() { return DiscardRankingList(); }

int EntryCount() { return ItemCount(Ranking()); }
int EntryIndex(int k) { return ItemValue(Ranking(), k); }  // hand index

Tile2 EntryTile(int seat, int k) { return ItemTile(SeatHandList(seat), EntryIndex(k)); }
int32_t EntryValue(int seat, int k) {
  int idx = EntryIndex(k);
  TileList* hand = SeatHandList(seat);
  return idx >= 0 && idx < ItemCount(hand) ? ItemValue(hand, idx) : 0;
}

// A new forced entry goes first, ahead of forced entries already there.
void AddForced(const char16_t* key, int handIndex) {
  RankingInsertFirst(key, handIndex);
}

// The hand index is read before the delete, because deleting an entry shifts those behind it. The
// hand itself is untouched.
void MoveToFront(int k) {
  int idx = EntryIndex(k);
  RankingDelete(k);
  AddForced(u"---", idx);
}

// Each entry carries its tile's hand index as data, since sorting by key loses the hand order. The
// indices hold until the hand changes, so the ranking is built after the drawn tile has been
// added.
void FillRanking(int seat) {
  TileList* hand = SeatHandList(seat);
  const int n = ItemCount(hand);
  for (int i = 0; i < n; ++i) {
    char16_t key[4];
    RankingKey(ItemValue(hand, i), key);
    RankingAdd(key, i);
  }
}

bool OverLimit(int seat) { return CurrentRules().MaxChows < 4 && OverChowLimit(seat); }
bool FanMin() { return FanScoringOn() && CurrentRules().MinPoints > 0; }

bool ValuedForChowHand(Tile2 t, int seat) {
  if (IsDragonTile(t)) return true;
  return IsWindTile(t) && (t.Second == SeatWindLetter(seat) || t.Second == PrevailingWindLetter());
}

// Values 8 to 16, 27 and 28 are kept. A 23 or 25 goes when there is more than one pair, when
// AllowPairOnMahjong is set, or as a valued honour outside fan scoring. Other values go under a
// fan minimum, or as a valued honour outside fan scoring. Under fan scoring, 42 gives true with
// MinPoints 3 and false with MinPoints 0.
bool NotWantedByChowHand(int seat, Tile2 t, int32_t v) {
  const auto& rules = CurrentRules();
  if ((v >= 8 && v <= 16) || v == 27 || v == 28) return false;
  const bool fan = FanScoringOn();
  if (v == 23 || v == 25)
    return CountHandPairs(seat) > 1 || rules.AllowPairOnMahjong || (!fan && ValuedForChowHand(t, seat));
  return (fan && rules.MinPoints > 0) || (!fan && ValuedForChowHand(t, seat));
}

bool HandHoldsFourInARow(int seat) {
  TileList* hand = SeatHandList(seat);
  const int n = ItemCount(hand);
  for (int i = 0; i + 3 < n; ++i)
    if (ItemTile(hand, i) == ItemTile(hand, i + 3)) return true;
  return false;
}

// One step of the target walk: true when the entry's tile is not wanted.
bool NotWantedByTarget(int seat, int k) {
  // This is more than a test: cases 7 and 10 can change TargetHand and return false. The code is
  // read afresh on each call, so the rest of the walk is judged by the new target.
  PlayerRecord& p = PlayerRecords[seat];
  Tile2 t = EntryTile(seat, k);
  const int32_t v = EntryValue(seat, k);
  switch (p.TargetHand) {
    case 1:
      return NotWantedByChowHand(seat, t, v);
    case 3:
      return IsTerminalOrHonour(t) && v < 42;
    case 16:
      if (IsTerminalOrHonour(t) && v < 42) return true;
      return NotWantedByChowHand(seat, t, v);
    case 4:
      return IsSimpleTile(t) && v < 42;
    case 6:
      return t.Letter != DominantSuit(seat) && !IsHonourTile(t) && v < 42;
    case 7: {
      if (t.Letter == DominantSuit(seat)) return false;
      const bool defend = ShouldDefend(seat) != 0;
      if (!defend || p.Ready || v < 42 || !IsHonourTile(t)) return true;
      p.TargetHand = TargetOneSuitHonours;
      return false;
    }
    case 8: case 9:
      return !IsWindTile(t);
    case 10: {
      if (IsHonourTile(t)) return false;
      const bool defend = ShouldDefend(seat) != 0;
      if (p.Ready || v < 15 || !defend) return true;
      p.TargetHand = TargetOneSuitHonours;
      return false;
    }
    case 11:
      return !IsTerminalTile(t);
    case 12: {
      if (v < 15) return true;
      if (v == 23) {
        const int n = EntryCount();
        // Equal values stand together in the ranking, so a single pair worth 23 fills positions k
        // and k + 1. Another 23 from k + 2 on means a second pair: four such entries give true at
        // the first, two give false.
        for (int j = k + 2; j < n; ++j)
          if (EntryValue(seat, j) == 23) return true;
        return false;
      }
      return HandHoldsFourInARow(seat);
    }
    case 13:
      return !IsDragonTile(t);
    default:
      return false;
  }
}

// Values 23 to 26 and those from 55 up are held back. Among the rest, a tile with no unseen copy
// is taken at once; otherwise the fewest unseen wins and ties stay with the earlier entry, so
// counts of 3, 1, 1 pick the second.
int PickSevenPairsDiscard(int seat) {
  const int n = EntryCount();
  int best = -1, bestUnseen = 5;
  for (int k = 0; k < n; ++k) {
    const int32_t v = EntryValue(seat, k);
    if (!(v < 23 || (v >= 27 && v <= 54))) continue;
    const int unseen = UnseenCopies(seat, EntryTile(seat, k));
    if (unseen == 0) return k;
    if (unseen < bestUnseen) { bestUnseen = unseen; best = k; }
  }
  return best < 0 ? 0 : best;
}

bool TileOnTable(Tile2 t) {
  if (FindTileIn(AllDiscardsList, t) >= 0) return true;
  for (int s = 0; s < 4; ++s)
    if (FindTileIn(SeatOpenList(s), t) >= 0) return true;
  return false;
}

// Whether the target step moves entry k (value v) to the front. The claim
// form leaves out the bonus-fan comparisons.
bool TargetStepApplies(int seat, int32_t v, bool lateOrThreatened, bool afterClaim) {
  const auto& rules = CurrentRules();
  const PlayerRecord& p = PlayerRecords[seat];
  if (v < 10 || p.Skill == 3) return true;
  const bool chowTarget = p.TargetHand == 1 || p.TargetHand == 16;
  const bool belowFan = BelowMinPoints(seat) ||
                        (!afterClaim && static_cast<int>(p.BonusFan) < rules.MinPoints && chowTarget);
  const bool weak = !p.Ready || OverLimit(seat) || (FanMin() && belowFan);
  if (!weak) return false;
  // Under threat, an unready hand holds on to its better tiles: value 12 at skill 1, with no chow
  // excess and no fan minimum, is weak but still gives false here, so the entry stays where it is.
  return !lateOrThreatened || OverLimit(seat) || (rules.PayToWinnerOnly != 0 && FanMin() && belowFan);
}

void TargetStep(int seat, bool lateOrThreatened, bool afterClaim) {
  if (PlayerRecords[seat].TargetHand == 0) return;
  // A result of 0 means either no pick or the entry already in front; neither needs a move.
  const int k = PickTargetDiscard(seat);
  if (k > 0 && TargetStepApplies(seat, EntryValue(seat, k), lateOrThreatened, afterClaim)) MoveToFront(k);
}

void TieBreakStep(int seat) {
  if (EntryCount() == 0) return;
  const int32_t v = EntryValue(seat, 0);
  if (v < 10 || v > 15) return;
  const int k = BreakRankingTie(seat);
  if (k > 0) {
    int idx = EntryIndex(k);
    RankingDelete(k);
    AddForced(u"----", idx);
  }
}

// Steps a and b of the defensive loop: the penalty-rule picks.
void SafePickSteps(int seat) {
  int k = PickOneSuitSafeDiscard(seat);
  if (k > 0) MoveToFront(k);
  else if ((k = PickLateWallDiscard(seat)) > 0) MoveToFront(k);
}

// Step c: a chow tile thrown lowers the planned chows.
void ChowBookkeeping(int seat, int position) {
  const auto& rules = CurrentRules();
  // Value 15 is one that CountChowShapes counts as part of a complete chow, so throwing such a
  // tile gives up a planned chow.
  if (!FanScoringOn() && rules.MaxChows < 4 && EntryCount() > position && EntryValue(seat, position) == 15)
    SetPlannedChowCount(seat, PlannedChowCount(seat) - 1);
}

void DropTargetIf(int seat, bool drop) {
  if (drop) DropTarget(seat);
}

}  // namespace

void RankingKey(int32_t v, char16_t (&key)[4]) {
  // The fixed width makes text order follow numeric order from 0 up: 7 becomes "007", 15 becomes
  // "015" and 1200 is capped at "999". A negative value becomes a star and two digits, so -5 gives
  // "*05".
  if (v >= 0) {
    if (v > 999) v = 999;
    key[0] = static_cast<char16_t>(u'0' + v / 100);
    key[1] = static_cast<char16_t>(u'0' + (v / 10) % 10);
    key[2] = static_cast<char16_t>(u'0' + v % 10);
  } else {
    int m = v < -99 ? 99 : -v;
    key[0] = u'*';
    key[1] = static_cast<char16_t>(u'0' + m / 10);
    key[2] = static_cast<char16_t>(u'0' + m % 10);
  }
  key[3] = 0;
}

bool ScatterSkips(int seat, int limit) {
  if (PlayerRecords[seat].Scatter == 0) return false;
  int r = RandomNumber() % 10 + 1;
  return r <= limit;
}

// Among the entries level with the first, this returns the one with the least support in the hand:
// 3 points for each equal tile, 2 for a neighbouring rank, 1 for a rank two away. In a hand of B3,
// B4, B5, C7, C9, with B3 and C7 tied, B3 scores 3 and C7 scores 1, so C7 is picked.
int BreakRankingTie(int seat) {
  const int n = EntryCount();
  if (n < 2) return 0;
  TileList* rank = Ranking();
  TileList* hand = SeatHandList(seat);
  const int handCount = ItemCount(hand);
  char16_t firstKey[8] = {};
  RankingText(0, firstKey);
  const int32_t firstValue = EntryValue(seat, 0);
  int best = 0, bestScore = 0;
  for (int k = 0; k < n; ++k) {
    char16_t key[8] = {};
    RankingText(k, key);
    // The key alone is not enough to prove a tie, because values above 999 share one key.
    if (!RankingKeysEqual(key, firstKey) || EntryValue(seat, k) != firstValue) break;
    const int self = ItemValue(rank, k);
    Tile2 t = ItemTile(hand, self);
    int score = 0;
    for (int i = 0; i < handCount; ++i) {
      if (i == self) continue;
      Tile2 o = ItemTile(hand, i);
      if (o == t) { score += 3; continue; }
      if (!IsSuitTile(t) || o.Letter != t.Letter) continue;
      int d = TileRank(o) - TileRank(t);
      if (d == 1 || d == -1) score += 2;
      else if (d == 2 || d == -2) score += 1;
    }
    if (score > 0 && (bestScore == 0 || score < bestScore)) { bestScore = score; best = k; }
  }
  return best;
}

// Codes 0, 2, 5 and 14 skip the walk. Behind any forced entry the ranking runs from low to high,
// so the first unwanted tile found there is also the cheapest to lose.
int PickTargetDiscard(int seat) {
  const int code = PlayerRecords[seat].TargetHand;
  if (code == 0 || code == 2 || code == 5 || code == 14) return 0;
  if (code == 15) return PickSevenPairsDiscard(seat);
  const int n = EntryCount();
  for (int k = 0; k < n; ++k)
    if (NotWantedByTarget(seat, k)) return k;
  return 0;
}

int PickLateWallDiscard(int seat) {
  const PlayerRecord& p = PlayerRecords[seat];
  if (!(TilesLeft() < 6 && CurrentRules().Allow5Penalty && p.Skill != 0 && !(p.Skill == 3 && p.Ready))) return 0;
  if (ScatterSkips(seat, 2)) return 0;
  const int n = EntryCount();
  for (int k = 0; k < n; ++k) {
    if (!TileOnTable(EntryTile(seat, k))) continue;
    // The first ranked tile already on the table settles the matter. If a ready hand above skill 1
    // values it at 15 or more, the search stops, since the tiles ranked after it are worth no
    // less.
    if (EntryValue(seat, k) < 15 || !p.Ready || p.Skill == 1) return k;
    return 0;
  }
  return 0;
}

// A suit counts as dangerous once an opponent has at least nine exposed tiles, all of that suit,
// such as three pungs; two kongs make eight and do not count. Honours and the remaining suits are
// then the candidates.
int PickOneSuitSafeDiscard(int seat) {
  const PlayerRecord& p = PlayerRecords[seat];
  if (!CurrentRules().Allow9Penalty || p.Skill == 0) return 0;
  if (ScatterSkips(seat, 2)) return 0;
  bool dangerous[3] = {false, false, false};
  bool any = false;
  for (int s = 0; s < 4; ++s) {
    if (s == seat) continue;
    TileList* open = SeatOpenList(s);
    const int n = ItemCount(open);
    if (n < 9) continue;
    Tile2 first = ItemTile(open, 0);
    if (!IsSuitTile(first)) continue;
    bool same = true;
    for (int i = 1; i < n && same; ++i) same = ItemTile(open, i).Letter == first.Letter;
    if (same) { dangerous[first.Letter - u'B'] = true; any = true; }
  }
  if (!any) return 0;
  const int n = EntryCount();
  for (int k = 0; k < n; ++k) {
    Tile2 t = EntryTile(seat, k);
    if (!(IsHonourTile(t) || (IsSuitTile(t) && !dangerous[t.Letter - u'B']))) continue;
    if (EntryValue(seat, k) < 42 || !p.Ready || p.Skill == 1) return k;
    return 0;
  }
  return 0;
}

// The tile must have left the hand before this runs. A seat already marked Ready returns at once,
// so its declaration and stake are not repeated. A scatter skip leaves the seat unmarked until a
// later test.
void ReadyTestAfterDiscard(int seat) {
  const auto& rules = CurrentRules();
  PlayerRecord& p = PlayerRecords[seat];
  if (p.Ready) return;
  if (ScatterSkips(seat, 2)) return;
  if (!TestSeatHand(seat, MakeTile(u"ZZ"), HandTestReady)) return;
  p.Ready = 1;
  if (!IsComputerSeat(seat)) return;
  if (rules.ReadyHand == 1) {
    DeclareReadyFor(seat);
  } else if (rules.ReadyHand == 2) {
    if (!OverLimit(seat) && !(FanMin() && BelowMinPoints(seat))) {
      TileList* open = SeatOpenList(seat);
      bool concealedOnly = true;
      const int n = ItemCount(open);
      for (int i = 0; i < n; ++i)
        if (ItemValue(open, i) != 55) concealedOnly = false;
      if (concealedOnly) {
        DeclareReadyFor(seat);
        if (!FanScoringOn()) AddReadyStake(100);
      }
    }
  }
  if (rules.ReadyHand == 0 || rules.ReadyHand == 1) {
    if (p.Skill == 3 && ItemCount(SeatOpenList(seat)) == 0 && TilesLeft() > 20 && p.TargetHand == 0)
      p.TargetHand = TargetConcealed;
  }
}

// The hand is valued before FillRanking turns the values into keys. No tile moves, but the target
// and the planned chow count can change, so calling this twice is not the same as calling it once.
int ChooseClaimDiscard(int seat) {
  ReviewFanTarget(seat);
  ValueHandTiles(seat);
  RankingReset();
  FillRanking(seat);
  if (EntryCount() == 0) return -1;
  TieBreakStep(seat);
  TargetStep(seat, IsLateOrThreatened(seat) != 0, true);
  SafePickSteps(seat);
  ChowBookkeeping(seat, 0);
  return EntryIndex(0);
}

Tile2 ComputerDiscard(int seat, Tile2 drawn, bool hint) {
  const auto& rules = CurrentRules();
  PlayerRecord& p = PlayerRecords[seat];
  const bool computer = IsComputerSeat(seat);
  Tile2 none;
  if (!hint) {
    if (!drawn.Empty()) LowerUnseenCount(seat, drawn);
    if ((seat == 0 && !AutoPlayOn()) || NoGameInProgress()) { SetPendingDiscard(none); return none; }
  } else if (NoGameInProgress()) {
    SetPendingDiscard(none);
    return none;
  }
  int drawnIndex = 0;
  if (!hint && !drawn.Empty()) drawnIndex = AddHandTile(seat, drawn);

  const bool L = IsLateOrThreatened(seat) != 0;
  if (!hint) {
    // The skill-2 target review, once per hand.
    if (p.Skill == 2 && !TargetReviewed(seat) && !FanMin()) {
      // The flag is set before the test, so a review that keeps the target is still used up.
      // HandValue holds the sum from when the target was chosen: with 120 then and 118 now, an
      // unready hand has gained nothing and the target can go. ValueHandTiles has not yet run for
      // this turn.
      SetTargetReviewed(seat);
      DropTargetIf(seat, computer && p.TargetHand != 0 && TilesLeft() < 30 &&
                             SumHandValues(seat) <= static_cast<int32_t>(p.HandValue) && !p.Ready &&
                             !OverLimit(seat));
    }
    // The danger review, once per hand.
    if (L && !DangerReviewed(seat) && !FanMin()) {
      SetDangerReviewed(seat);
      if (computer && p.TargetHand != 0) {
        const bool below = SumHandValues(seat) <= static_cast<int32_t>(p.HandValue);
        bool drop = false;
        if (p.Skill == 0) drop = (below && !p.Ready) || OverLimit(seat);
        else if (p.Skill == 3) drop = !p.Ready || OverLimit(seat);
        else drop = rules.PayToWinnerOnly == 1 || (FanScoringOn() && rules.DiscarderPaysAll) || below ||
                    !p.Ready || OverLimit(seat);
        DropTargetIf(seat, drop);
      }
    }
  }
  ReviewFanTarget(seat);
  ValueHandTiles(seat);

  RankingReset();
  // A declared-ready seat (under the optional declarations) and the
  // thirteen-orphans waiter throw the drawn tile.
  bool skipPicks = (rules.ReadyHand == 2 && p.DeclaredReady) || seat == ThirteenOrphansWaiter();
  if (skipPicks) {
    // The ranking holds this one entry, so the kong test and the second chow check below, which
    // need two, leave it alone.
    AddForced(u"---", drawnIndex);
  } else {
    FillRanking(seat);
    // The ready keep.
    bool kept = false;
    // A ready hand that can still score keeps its shape: if the first-ranked tile is not the drawn
    // one and cannot be spared, the drawn tile goes instead. Skill 0 does this without testing.
    // With MinPoints 3, BonusFan 1 and ProjectedFan 1, the total of 2 falls short and the normal
    // choice runs.
    if (computer && EntryCount() > 0 && p.Ready && !OverLimit(seat) && !(FanMin() && BelowMinPoints(seat)) &&
        !(EntryTile(seat, 0) == drawn) &&
        !(FanMin() && static_cast<int>(p.BonusFan) + ProjectedFan(seat) < rules.MinPoints)) {
      if (p.Skill == 0 || !StaysReadyWithout(seat, EntryTile(seat, 0), EntryIndex(0))) {
        AddForced(u"---", drawnIndex);
        kept = true;
      }
    }
    if (!kept) {
      TieBreakStep(seat);
      TargetStep(seat, L, false);
    }
  }
  // The defensive loop; a tile that would promote a wanted kong is kept.
  for (;;) {
    if (!skipPicks) SafePickSteps(seat);
    skipPicks = false;
    ChowBookkeeping(seat, 0);
    // The kong tile is held back only if the next entry is worth 15 or less, so keeping it does
    // not cost a better tile. Each repeat removes one entry and needs two, so the loop ends with
    // at least one left.
    if (!hint && EntryCount() > 1 && WantsPromotedKong(seat, EntryTile(seat, 0)) && EntryValue(seat, 1) <= 15) {
      RankingDelete(0);
      continue;
    }
    break;
  }
  ChowBookkeeping(seat, 1);

  if (EntryCount() == 0) { SetPendingDiscard(none); return none; }
  const int chosen = EntryIndex(0);
  const Tile2 tile = ItemTile(SeatHandList(seat), chosen);
  if (hint) { SetPendingDiscard(tile); return tile; }

  // The discard.
  PutOnDiscards(seat, tile);
  // The display comes before the removal, because both indices refer to the hand that still holds
  // the tile.
  ShowTileLeavingHand(seat, chosen, drawnIndex);
  RemoveHandItem(seat, chosen);

  ReadyTestAfterDiscard(seat);

  // By now the tile has left the hand and is in the discard lists; the empty result tells the
  // caller that play has stopped.
  if (StopRequestedNow() || NoGameInProgress()) { SetPendingDiscard(none); return none; }
  RedrawSeatAfterDiscard(seat, chosen != drawnIndex);

  if (ShowDiscardedOn()) {
    for (int k = 1; k < 4; ++k) {
      // The mask wraps the seat number: from seat 2 it visits 3, 0 and 1. A count already at zero
      // is not lowered further.
      const int other = (seat + k) & 3;
      if (UnseenCopies(other, tile) <= 0) continue;
      if (ScatterSkips(other, 2)) continue;
      LowerUnseenCount(other, tile);
    }
  }
  if (StopRequestedNow() || NoGameInProgress()) { SetPendingDiscard(none); return none; }
  ShowDiscardOnTable(seat, tile);
  SetPendingDiscard(tile);
  return tile;
}
