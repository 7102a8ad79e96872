// Hand scoring: every complete decomposition row is scored into a candidate
// sheet of point items and double counts, the best candidate becomes the
// winner's sheet, the items that depend on how the hand was won are added,
// and the total is formed: base, rounding, doubling (or, under fan-count
// scoring, the sum of fans), the minimum.
//
// The running total t follows the sheet: t starts as the chosen candidate's
// item sum and grows with every item added afterwards; under fan-count
// scoring the double counts are fans and count into t directly.
#include "engine/scoring.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/hand_test_context.h"
#include "engine/limit_hands.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"

// Turns the decomposition rows of the hand test into a seat's totals. ScoreHandRows lets ScoreRow
// fill a private candidate for each complete row, compares them with CandidateValue and copies the
// best back to the sheet in CurrentHandRecord. From then on the sheet and the running total must
// change together, and what the caller noted in the sheet beforehand takes part. Limit hands leave
// early through ScoredLimit, which wipes the sheet. ComputeHumanWinTotal forms seat 0's totals
// again from the items and counts already stored there.
bool FanCountScoring() { return Settings.Rules.PayToWinnerOnly == 2; }

// Halves go up, towards the larger number: 25 becomes 30 and -25 becomes -20, while -26 becomes
// -30. The 64-bit copy is needed because negating the smallest 32-bit value would overflow.
int32_t RoundToNearestTen(int32_t value) {
  int64_t v = value;
  int64_t r = v >= 0 ? (v + 5) / 10 * 10 : -((-v + 4) / 10 * 10);
  return static_cast<int32_t>(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max() / 10 * 10));
}

// Each count from 1 to 4 doubles the value that many times; other counts leave it alone. A value
// of 30 with counts 1 and 3 becomes 60, then 480. Clamping after each step keeps the next shift
// within 64 bits.
int32_t ApplyDoubleCounts(int32_t value, const int32_t (&doubleCounts)[32]) {
  int64_t v = value;
  for (int32_t c : doubleCounts) {
    if (c >= 1 && c <= 4) v <<= c;
    v = std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  }
  return static_cast<int32_t>(v);
}

// Adds the other seats' positive penalties on top of what the sheet holds, so a second call
// without clearing the sheet would count them twice.
void TransferPenalties(int player) {
  if (player < 0 || player >= kSeatCount) return;
  for (int p = 0; p < kSeatCount; ++p) {
    if (p != player && PlayerRecords[p].Penalty > 0) {
      CurrentHandRecord.Sheets[player].PenaltyPoints += PlayerRecords[p].Penalty;
    }
  }
}

namespace {

// Item 0, the points for winning, can be left out because fan-count scoring stores it in the sheet
// without counting it.
int32_t SumItems(const int32_t (&items)[32], bool skipMahjong) {
  int64_t s = 0;
  for (int i = skipMahjong ? 1 : 0; i < PointItemCount; ++i) s += items[i];
  return static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t SumCounts(const int32_t (&counts)[32]) {
  int64_t s = 0;
  for (int32_t c : counts) s += c;
  return static_cast<int32_t>(std::clamp<int64_t>(s, -1000000, 1000000));
}

// A trial copy of the sheet for one row. It has its own arrays so that rows can be compared
// without disturbing the real sheet.
struct Candidate {
  int32_t Items[PointItemCount];
  int32_t Doubles[DoubleCountCount];
  int Row;
  bool WonOnWait;
};

// Scoring facts of one row.
struct RowFacts {
  std::u16string_view Row;
  int Groups;
  int ConcealedGroups;  // groups before the exposed sets
};

// Exposed sets stand at the end of a row, so subtracting their number gives the length of the
// concealed front part. The view points into the caller's row text and must not outlive it.
RowFacts Facts(std::u16string_view row, int exposedSets) {
  int g = RowGroupCount(row);
  return RowFacts{row, g, std::max(0, g - exposedSets)};
}

// The order is fixed by SetItem, which uses these values as indexes into its two tables.
enum TileClass { ClassTerminal, ClassDragon, ClassWind, ClassSimple };

TileClass ClassOf(const HandTile& t) {
  if (t.Code[0] == u'L') return ClassDragon;
  if (t.Code[0] == u'W') return ClassWind;
  return TileIsTerminal(t) ? ClassTerminal : ClassSimple;
}

// Item index of a pung or kong: exposed, then concealed, per class.
int SetItem(TileClass c, bool kong, bool concealed) {
  // Adding 1 for a concealed set relies on each concealed item following its exposed one in
  // PointItem: a concealed wind kong is 19 + 1 = 20.
  static const int PungItems[4] = {ItemExposedTerminalPung, ItemExposedDragonPung, ItemExposedWindPung,
                                   ItemExposedSimplePung};
  static const int KongItems[4] = {ItemExposedTerminalKong, ItemExposedDragonKong, ItemExposedWindKong,
                                   ItemExposedSimpleKong};
  return (kong ? KongItems[c] : PungItems[c]) + (concealed ? 1 : 0);
}

// Indexed by PointItem: a concealed set is worth twice the exposed one and a kong four times the
// pung. A terminal pung gives 4 or 8, a terminal kong 16 or 32.
int SetPoints(int item) {
  static const int Points[23] = {0, 0, 0, 0, 0, 0, 0, 4, 8, 4, 8, 4, 8, 2, 4, 16, 32, 16, 32, 16, 32, 8, 16};
  return (item >= 0 && item < 23) ? Points[item] : 0;
}

bool RowHasLowerKind(const RowFacts& f, char16_t kind, int groups) {
  for (int g = 0; g < groups; ++g) {
    if (f.Row[g * 3] == kind) return true;
  }
  return false;
}

// A seat letter of 0 means no wind is known, and then no tile counts as the player's own.
bool IsOwnWind(const HandTestContext& ctx, const HandTile& t) {
  return t.Code[0] == u'W' && ctx.SeatLetter && t.Code[1] == ctx.SeatLetter;
}
bool IsPrevailingWind(const HandTestContext& ctx, const HandTile& t) {
  return t.Code[0] == u'W' && ctx.PrevailingLetter && t.Code[1] == ctx.PrevailingLetter;
}

// Requires four chows and a pair that is worth nothing: no dragon, seat wind or prevailing wind. A
// pair of another wind is accepted.
bool TestValuelessHand(const HandTestContext& ctx, const RowFacts& f) {
  if (f.Row.size() > HandTestRowCompleteLength) return false;
  int chows = 0, pairs = 0;
  for (int g = 0; g < f.Groups; ++g) {
    char16_t kind = UpperLetter(f.Row[g * 3]);
    HandTile t = GroupTile(f.Row, g);
    if (kind == u'C') {
      ++chows;
    } else if (kind == u'T') {
      ++pairs;
      if (t.Code[0] == u'L' || IsOwnWind(ctx, t) || IsPrevailingWind(ctx, t)) return false;
    } else {
      return false;
    }
  }
  return chows == 4 && pairs == 1;
}

// A chow is written with its lowest tile, so start 4 means 4-5-6. Exposed and concealed chows both
// count.
bool RowHasChow(const RowFacts& f, char16_t suit, int start) {
  for (int g = 0; g < f.Groups; ++g) {
    HandTile t = GroupTile(f.Row, g);
    if (UpperLetter(f.Row[g * 3]) == u'C' && t.Code[0] == suit && TileRankOf(t) == start) return true;
  }
  return false;
}

int CountDragonSets(const RowFacts& f) {
  int n = 0;
  for (int g = 0; g < f.Groups; ++g) {
    if (GroupIsSet(f.Row[g * 3]) && f.Row[g * 3 + 1] == u'L') ++n;
  }
  return n;
}

bool HasDragonPair(const RowFacts& f) {
  for (int g = 0; g < f.Groups; ++g) {
    if (UpperLetter(f.Row[g * 3]) == u'T' && f.Row[g * 3 + 1] == u'L') return true;
  }
  return false;
}

// Every group's tile of one suit (honours excluded).
bool TestOneSuit(const RowFacts& f) {
  char16_t suit = 0;
  for (int g = 0; g < f.Groups; ++g) {
    HandTile t = GroupTile(f.Row, g);
    if (!TileIsSuit(t)) return false;
    if (suit && t.Code[0] != suit) return false;
    suit = t.Code[0];
  }
  // A row without groups leaves suit at 0 and is refused.
  return suit != 0;
}

// Every group's tile of at most one suit or an honour.
bool TestOneSuitWithHonours(const RowFacts& f) {
  char16_t suit = 0;
  for (int g = 0; g < f.Groups; ++g) {
    HandTile t = GroupTile(f.Row, g);
    if (TileIsHonour(t)) continue;
    if (!TileIsSuit(t) || (suit && t.Code[0] != suit)) return false;
    suit = t.Code[0];
  }
  // A row of honours alone passes too, since no suit tile ever contradicts it.
  return true;
}

bool TestAllSimples(const RowFacts& f) {
  for (int g = 0; g < f.Groups; ++g) {
    HandTile t = GroupTile(f.Row, g);
    if (!TileIsSuit(t) || t.Code[1] == u'1' || t.Code[1] == u'9') return false;
    // A chow shows only its lowest tile, so one starting at 7 hides a 9; one starting at 1 was
    // already refused by the rank test.
    if (UpperLetter(f.Row[g * 3]) == u'C' && t.Code[1] == u'7') return false;
  }
  return true;
}

// The exact length keeps out seven pairs, even when all of them are terminals and honours.
bool TestNoSimples(const RowFacts& f) {
  if (f.Row.size() != HandTestRowCompleteLength) return false;
  for (int g = 0; g < f.Groups; ++g) {
    HandTile t = GroupTile(f.Row, g);
    if (UpperLetter(f.Row[g * 3]) == u'C') return false;
    if (!TileIsHonour(t) && !TileIsTerminal(t)) return false;
  }
  return true;
}

bool TestTerminalOrHonourEverySet(const RowFacts& f) {
  for (int g = 0; g < f.Groups; ++g) {
    HandTile t = GroupTile(f.Row, g);
    if (UpperLetter(f.Row[g * 3]) == u'C') {
      // Of the chows only 1-2-3 and 7-8-9 contain a terminal, and those start at 1 and 7.
      if (t.Code[1] != u'1' && t.Code[1] != u'7') return false;
    } else if (!TileIsHonour(t) && !TileIsTerminal(t)) {
      return false;
    }
  }
  return true;
}

bool TestStraight(const RowFacts& f) {
  for (char16_t suit : {u'B', u'C', u'D'}) {
    if (RowHasChow(f, suit, 1) && RowHasChow(f, suit, 4) && RowHasChow(f, suit, 7)) return true;
  }
  return false;
}

// Steps 2-4 of the row scoring: the items and doubles of the row's groups.
void ScoreRow(const HandTestContext& ctx, const RowFacts& f, Candidate& c) {
  const RuleSet& rules = *ctx.Rules;
  const bool fan = ctx.Fan;
  if (f.Row.size() == HandTestRowSevenPairsLength) c.Items[ItemSevenPairs] = fan ? 4 : 100;
  bool concealedT = false;
  // The letters of the concealed part tell how the winning tile was used. They are collected
  // before the main loop because the wait on a pair depends on groups that may come later in the
  // row.
  for (int g = 0; g < f.ConcealedGroups; ++g) concealedT = concealedT || f.Row[g * 3] == u'T';
  bool lowerP = RowHasLowerKind(f, u'p', f.ConcealedGroups);
  bool lowerC = RowHasLowerKind(f, u'c', f.ConcealedGroups);
  bool lowerT = RowHasLowerKind(f, u't', f.ConcealedGroups);
  int tileRank = TileRankOf(ctx.Tile);
  for (int g = 0; g < f.Groups; ++g) {
    char16_t kind = f.Row[g * 3];
    char16_t upper = UpperLetter(kind);
    bool concealed = !IsLowerLetter(kind);
    HandTile t = GroupTile(f.Row, g);
    if (upper == u'P' || upper == u'K') {
      bool kong = upper == u'K';
      TileClass cls = ClassOf(t);
      int item = SetItem(cls, kong, concealed);
      // Items are added up, since two pungs of the same class share one item. Under fan-count
      // scoring only dragon sets bring anything, one fan each.
      c.Items[item] += fan ? ((cls == ClassDragon) ? 1 : 0) : SetPoints(item);
      if (cls == ClassDragon && !fan) c.Doubles[kong ? DoubleDragonKongs : DoubleDragonPungs] += 1;
      // The two wind tests are independent: when the seat wind is also the prevailing wind, one
      // pung earns both doubles.
      if (IsOwnWind(ctx, t)) c.Doubles[kong ? DoubleSeatWindKong : DoubleSeatWindPung] = 1;
      if (IsPrevailingWind(ctx, t)) c.Doubles[kong ? DoublePrevailingWindKong : DoublePrevailingWindPung] = 1;
    } else if (upper == u'T') {
      // A lower-case t is enough for a single wait. An upper-case T counts only if no concealed
      // group is a lower-case p or c.
      if (ctx.HasTile && SameTile(t, ctx.Tile) && ((concealedT && !lowerP && !lowerC) || lowerT)) {
        c.Items[ItemWaitWin] = fan ? 0 : 2;
        c.WonOnWait = true;
      }
      // Dragon pairs are added up because seven pairs can hold several. A pair that is both seat
      // and prevailing wind earns 2 points under each item.
      if (t.Code[0] == u'L') c.Items[ItemDragonPair] += fan ? 0 : 2;
      if (IsOwnWind(ctx, t)) c.Items[ItemSeatWindPair] = fan ? 0 : 2;
      if (IsPrevailingWind(ctx, t)) c.Items[ItemPrevailingWindPair] = fan ? 0 : 2;
    } else if (upper == u'C') {
      if (!ctx.HasTile || t.Code[0] != ctx.Tile.Code[0] || g >= f.ConcealedGroups) continue;
      // On a claim only a lower-case chow can show the wait; the concealed chows in upper case are
      // passed over.
      if (ctx.ClaimMode && kind != u'c') continue;
      int start = TileRankOf(t);
      // Edge and closed waits: 8-9 completed by the 7, 1-2 completed by the 3, or the middle tile,
      // as when 4-6 is completed by the 5.
      if ((start == 7 && tileRank == 7) || (start == 1 && tileRank == 3) || tileRank == start + 1) {
        c.Items[ItemWaitWin] = fan ? 0 : 2;
        c.WonOnWait = true;
      }
    }
  }
  // Valueless hand, else no chows.
  if (TestValuelessHand(ctx, f)) {
    auto award = [&] {
      if (rules.ValuelessDouble) {
        c.Doubles[DoubleValueless] = 1;
      } else {
        c.Items[ItemValueless] = 10;
      }
    };
    if (fan) {
      c.Items[ItemValueless] = 1;
    } else if (rules.AllowEasyValueless) {
      // The easy rule accepts any wait and self-drawn wins as well, but the small items for them
      // are dropped in favour of the award.
      c.Items[ItemWaitWin] = 0;
      c.Items[ItemSelfDrawn] = 0;
      award();
    } else if (ctx.ClaimMode) {
      // Without the easy rule a self-drawn win gets no award, and a claimed one needs an open
      // wait.
      if (!c.WonOnWait) {
        award();
      } else {
        int r = tileRank;
        char16_t suit = ctx.Tile.Code[0];
        bool twoSided = (RowHasChow(f, suit, r - 2) && r - 2 != 1 && r - 2 != 7) ||
                        (RowHasChow(f, suit, r) && r - 2 != 1 && r != 7);
        // The tile may fill one chow's middle and also begin another. With 4-5-6 and 5-6-7 and a
        // claimed 5, the closed wait in the first chow is set aside because the 5 starts the
        // second; the award is given and the wait points are removed.
        if (twoSided) {
          award();
          c.Items[ItemWaitWin] = 0;
        }
      }
    }
  } else if (CountChows(f.Row) == 0) {
    if (fan) {
      if (c.Doubles[DoubleFanAllHonours] == 0) c.Items[ItemNoChows] = 3;
    } else if (rules.NoChowsDouble) {
      c.Doubles[DoubleNoChows] = 1;
    } else {
      c.Items[ItemNoChows] = 10;
    }
  }
  // Pung doubles.
  int sets = 0, concealedSets = 0;
  for (int g = 0; g < f.Groups; ++g) {
    if (!GroupIsSet(f.Row[g * 3])) continue;
    ++sets;
    if (!IsLowerLetter(f.Row[g * 3])) ++concealedSets;
  }
  // Four sets with three concealed bring two doubles in place of the no-chows award, so that is
  // cleared first. The lesser rule for three concealed sets is tried only if this one does not
  // apply.
  if (rules.Accept4Triplets3Concealed && sets == 4 && concealedSets == 3) {
    c.Items[ItemNoChows] = 0;
    c.Doubles[DoubleNoChows] = 0;
    c.Doubles[DoubleFourPungsThreeConcealed] = 2;
  } else if (rules.Accept3ConcealedTriplets && concealedSets == 3) {
    c.Doubles[DoubleThreeConcealedPungs] = 1;
  }
}

// Comparing doubled values lets a row with fewer points win: 40 points with one double make 80 and
// beat 60 points with none.
int32_t CandidateValue(const Candidate& c, bool fan) {
  int32_t items = SumItems(c.Items, false);
  if (fan) return items + SumCounts(c.Doubles);
  return ApplyDoubleCounts(items, c.Doubles);
}

// A computer player of skill 3 aiming at one suit takes a mixed win only
// late in the hand.
bool RefusesMixedWin(const HandTestContext& ctx) {
  int p = ctx.Player;
  // Seat 0 is the human unless AutoPlay lets the computer play for him; a human's win is never
  // refused here.
  bool computer = p != 0 || Game.AutoPlay;
  if (!computer || PlayerRecords[p].Skill != 3 || PlayerRecords[p].TargetHand != 7) return false;
  // The win is taken after all once the player is ready or at most 20 tiles are left. The loop
  // adds signs of danger: another seat has declared ready, or holds four tiles or fewer in its
  // hand list with under 35 left.
  if (PlayerRecords[p].Ready || Game.TilesLeft <= 20) return false;
  for (int o = 0; o < kSeatCount; ++o) {
    if (o == p) continue;
    if (PlayerRecords[o].DeclaredReady) return false;
    if (Game.TilesLeft < 35 && ListCount(0, FindTileList(HandListNames[o])) <= 4) return false;
  }
  return true;
}

// A limit hand found while scoring: the sheet is cleared first.
int ScoredLimit(const HandTestContext& ctx, int code) {
  // Clearing must come first, as it would erase both the code and the penalties. The returned 1 is
  // passed on by ScoreHandRows as an accepted win.
  ClearScoreSheet(ctx.Player);
  CurrentHandRecord.Sheets[ctx.Player].LimitHandCode = code;
  TransferPenalties(ctx.Player);
  return 1;
}

// Kept between calls so that its memory is reused, one list per thread. ScoreHandRows empties it
// before use.
thread_local std::vector<Candidate> Candidates;

}  // namespace

int ScoreHandRows(const HandTestContext& ctx) {
  const RuleSet& rules = *ctx.Rules;
  const bool fan = ctx.Fan;
  const int player = ctx.Player;
  PlayerScoreSheet& sheet = CurrentHandRecord.Sheets[player];

  // 1-5: one candidate per complete row; the best one wins, the first on ties.
  Candidates.clear();
  for (int ri = 0; ri <= HandTestRows.HandTestRowCount; ++ri) {
    std::u16string_view row = HandTestRowText(ri);
    // Shorter rows are unfinished decompositions; longer ones, such as seven pairs, are scored
    // too.
    if (row.size() < HandTestRowCompleteLength) continue;
    Candidate c;
    // Each candidate starts from what the sheet already holds, so marks set earlier, such as the
    // one for all honours, influence the scoring of every row.
    std::copy(std::begin(sheet.PointItems), std::end(sheet.PointItems), c.Items);
    std::copy(std::begin(sheet.DoubleCounts), std::end(sheet.DoubleCounts), c.Doubles);
    c.Row = ri;
    c.WonOnWait = false;
    ScoreRow(ctx, Facts(row, ctx.SetCount), c);
    Candidates.push_back(c);
  }
  if (Candidates.empty()) return 0;
  size_t best = 0;
  int32_t bestValue = CandidateValue(Candidates[0], fan);
  for (size_t i = 1; i < Candidates.size(); ++i) {
    int32_t v = CandidateValue(Candidates[i], fan);
    if (v > bestValue) {
      best = i;
      bestValue = v;
    }
  }
  // The reference stays valid because nothing is added to the list after this point.
  const Candidate& chosen = Candidates[best];
  std::u16string_view row = HandTestRowText(chosen.Row);
  RowFacts f = Facts(row, ctx.SetCount);
  RecordClaimedGroup(player, ctx.Tile, row, ctx.SetCount);
  std::copy(std::begin(chosen.Items), std::end(chosen.Items), sheet.PointItems);
  std::copy(std::begin(chosen.Doubles), std::end(chosen.Doubles), sheet.DoubleCounts);
  int32_t* items = sheet.PointItems;
  int32_t* dbl = sheet.DoubleCounts;
  int64_t t = SumItems(chosen.Items, false) + (fan ? SumCounts(chosen.Doubles) : 0);

  // Awards that are an item, or a double under WaysOutDouble (never a double
  // under fan-count scoring, where they are items of one fan).
  auto waysOut = [&](int item, int dbIndex) {
    if (rules.WaysOutDouble && !fan) {
      dbl[dbIndex] = 1;
    } else {
      items[item] = fan ? 1 : 10;
      t += items[item];
    }
  };
  // The running total grows by the whole count, not by the difference, so a double already
  // contained in it must not be set through here again.
  auto setDouble = [&](int index, int count) {
    dbl[index] = count;
    if (fan) t += count;
  };

  // 6: limits on the chosen row.
  if (TestFourKongs(row)) return ScoredLimit(ctx, CodeFourKongs);
  bool robbing = Game.KongBeingRobbed != 0;
  if (robbing && HandTest.ClaimedGroupCode[player][0] != 0 && LimitHandSwitchOn(LimitRobbingKong) &&
      SameTile(ctx.Tile, MakeHandTile(u"B2"))) {
    return ScoredLimit(ctx, CodeRobbingKong);
  }
  if (robbing) waysOut(ItemRobbingKong, DoubleRobbingKong);

  // 7: how the hand was won.
  items[ItemMahjong] = 20;
  if (!fan) t += 20;
  // A fully concealed hand earns 10 points when won on a claim, but a double or fan when
  // self-drawn. Under fan-count scoring the claimed win brings nothing here.
  if (rules.AcceptConcealed && ctx.OnlyConcealedKongsExposed) {
    if (ctx.ClaimMode) {
      if (!fan) {
        items[ItemConcealedOnDiscard] = 10;
        t += 10;
      }
    } else {
      setDouble(DoubleConcealedSelfDrawn, 1);
    }
  }
  bool replacement = Game.DrewReplacementTile != 0;
  // Without fans, the 2 points for drawing the tile are withheld on a replacement tile and on a
  // valueless hand, which have awards of their own.
  if (!ctx.ClaimMode && !robbing &&
      (fan || (!replacement && items[ItemValueless] == 0 && dbl[DoubleValueless] == 0))) {
    items[ItemSelfDrawn] = fan ? 1 : 2;
    t += items[ItemSelfDrawn];
  }
  // Last tile and replacement tile exclude each other. A robbed kong goes to the last-tile branch
  // even if the replacement flag is set, since the winner drew no replacement.
  if (!replacement || robbing) {
    if (Game.TilesLeft < 1) {
      if (LimitHandSwitchOn(LimitLastTile) && SameTile(ctx.Tile, MakeHandTile(u"D1"))) {
        return ScoredLimit(ctx, CodeLastTile);
      }
      if (ctx.ClaimMode) {
        waysOut(ItemLastDiscard, DoubleLastDiscard);
      } else {
        waysOut(ItemLastTileDrawn, DoubleLastTileDrawn);
      }
    }
  } else {
    if (LimitHandSwitchOn(LimitReplacementTile) && SameTile(ctx.Tile, MakeHandTile(u"D5"))) {
      return ScoredLimit(ctx, CodeReplacementTile);
    }
    waysOut(ItemReplacementTile, DoubleReplacementTile);
  }
  if (rules.ReadyHand == 2 && PlayerRecords[player].DeclaredReady) setDouble(DoubleDeclaredReady, 1);
  if (TestAllGreen(ctx)) return ScoredLimit(ctx, CodeAllGreen);
  // Clears only the sheet; each caller has to correct the running total itself.
  auto clearDragonSets = [&] {
    items[ItemExposedDragonPung] = items[ItemConcealedDragonPung] = 0;
    items[ItemExposedDragonKong] = items[ItemConcealedDragonKong] = 0;
    dbl[DoubleDragonPungs] = dbl[DoubleDragonKongs] = 0;
  };
  if (fan) {
    if (dbl[DoubleFanAllHonours] == 0 && dbl[DoubleFanBigDragons] != 0) {
      // The three dragon sets put three fans into the total as items. The big-dragon count is
      // already in it, so those three come off.
      t -= 3;
      clearDragonSets();
    } else if (dbl[DoubleFanAllHonours] != 0 && CountDragonSets(f) == 3) {
      // Here the count was not yet in the total: the three fans from the sets plus 3 more make the
      // 6 recorded.
      dbl[DoubleFanBigDragons] = 6;
      t += 3;
      clearDragonSets();
    }
  }
  // Two dragon sets and a pair of the third. Without fans, the separate dragon doubles are
  // replaced by three, while the sets keep their points.
  if (CountDragonSets(f) == 2 && HasDragonPair(f)) {
    dbl[DoubleDragonPungs] = dbl[DoubleDragonKongs] = 0;
    if (fan) {
      items[ItemExposedDragonPung] = items[ItemConcealedDragonPung] = 0;
      items[ItemExposedDragonKong] = items[ItemConcealedDragonKong] = 0;
      dbl[DoubleLittleDragons] = 4;
      t += 2;  // the dragon fans stay in t though the items are cleared
    } else {
      dbl[DoubleLittleDragons] = 3;
    }
  }
  if (TestOneSuit(f)) {
    setDouble(DoubleOneSuit, fan ? 6 : (rules.OneSuit4Double ? 4 : 3));
  } else {
    // Asked only when the hand is not of one suit. A refusal returns 0 with the sheet already
    // changed.
    if (RefusesMixedWin(ctx)) return 0;
    if (TestOneSuitWithHonours(f) && !(fan && dbl[DoubleFanAllHonours] != 0)) {
      setDouble(DoubleOneSuitWithHonours, fan ? 3 : 1);
    }
  }
  // At most one of these four is awarded, the first whose rule is on and whose test passes.
  if (rules.AcceptSimples && TestAllSimples(f)) {
    setDouble(DoubleAllSimples, 1);
  } else if (rules.AcceptNoSimples && TestNoSimples(f)) {
    setDouble(DoubleTerminalsAndHonours, 1);
  } else if (rules.AcceptTerminalHonor && TestTerminalOrHonourEverySet(f)) {
    setDouble(DoubleTerminalOrHonourEverySet, 1);
  } else if (rules.Accept1Thru9 && TestStraight(f)) {
    setDouble(DoubleStraight, 1);
  }
  if (rules.UseExtendedTiles) {
    // The bonus doubles are first summed as they stand, so that under fan-count scoring the total
    // later gains only the change.
    int32_t before = dbl[DoubleOwnBonusX] + dbl[DoubleOwnBonusY] + dbl[DoubleAllBonusX] + dbl[DoubleAllBonusY] +
                     dbl[DoubleFanNoBonusTiles];
    if (ctx.BonusMask == 0 && fan) dbl[DoubleFanNoBonusTiles] = 1;
    for (int b = 0; b < 8; ++b) {
      if (!(ctx.BonusMask & (1 << b))) continue;
      if (!fan) {
        items[b < 4 ? ItemBonusX : ItemBonusY] += 4;
        t += 4;
      }
      // Bits 0-3 are the first kind and bits 4-7 the second. Bit 6 gives 6 % 4 + 1 = 3 and belongs
      // to the player whose seat number is 3.
      if ((b % 4) + 1 == ctx.SeatNumber) dbl[b < 4 ? DoubleOwnBonusX : DoubleOwnBonusY] = 1;
    }
    for (int kind = 0; kind < 2; ++kind) {
      // The shift is done before the mask, so 0xF3 gives 3 for the first kind and 0xF for the
      // second. A full set of four replaces the double for the own tile instead of adding to it.
      if ((ctx.BonusMask >> (kind * 4) & 0xF) != 0xF) continue;
      dbl[kind == 0 ? DoubleOwnBonusX : DoubleOwnBonusY] = 0;
      dbl[kind == 0 ? DoubleAllBonusX : DoubleAllBonusY] = fan ? 2 : (rules.AllFlowers3Double ? 3 : 2);
      if (fan) dbl[kind == 0 ? DoubleUnusedX : DoubleUnusedY] = 0;
    }
    if (fan) {
      t += dbl[DoubleOwnBonusX] + dbl[DoubleOwnBonusY] + dbl[DoubleAllBonusX] + dbl[DoubleAllBonusY] +
           dbl[DoubleFanNoBonusTiles] - before;
    }
  }

  // 8-11: base, rounding, doubling.
  int32_t total = static_cast<int32_t>(std::clamp<int64_t>(t, -100000000, 100000000));
  sheet.BasePoints = total;
  // Fans are counts, not points: rounding to ten never applies to them.
  const int round = fan ? 0 : rules.RoundToTen;
  // Mode 2 rounds before doubling, mode 1 after it, mode 0 not at all. A base of 34 with two
  // doubles becomes 120, 140 or 136.
  if (round == 2) {
    total = RoundToNearestTen(total);
    sheet.RoundedPoints = total;
  }
  if (!fan) total = ApplyDoubleCounts(total, sheet.DoubleCounts);
  sheet.DoubledPoints = total;
  TransferPenalties(player);
  if (round == 1) {
    total = RoundToNearestTen(total);
    sheet.RoundedPoints = total;
  } else if (round == 0) {
    sheet.RoundedPoints = total;
  }
  FinalTotals[player] = total;
  // 12-13.
  if (fan && total < rules.MinPoints) {
    HandTest.BelowMinPoints[player] = 1;
    return 0;
  }
  // The liability noted for the winner survives only in a one-suit hand; otherwise it is cancelled
  // here.
  if (dbl[DoubleOneSuit] == 0) PlayerRecords[player].LiableSeat = -1;
  return 1;
}

int ComputeHumanWinTotal() {
  const RuleSet& rules = Settings.Rules;
  const bool fan = FanCountScoring();
  PlayerScoreSheet& sheet = CurrentHandRecord.Sheets[0];
  // Under fan-count scoring the base holds the items alone; the counts are added after it has been
  // stored.
  int32_t t = SumItems(sheet.PointItems, fan);
  sheet.BasePoints = t;
  const int round = fan ? 0 : rules.RoundToTen;  // fans are never rounded
  if (round == 2) {
    t = RoundToNearestTen(t);
    sheet.RoundedPoints = t;
  }
  if (fan) {
    t += SumCounts(sheet.DoubleCounts);
  } else {
    t = ApplyDoubleCounts(t, sheet.DoubleCounts);
  }
  sheet.DoubledPoints = t;
  if (round == 1) {
    t = RoundToNearestTen(t);
    sheet.RoundedPoints = t;
  } else if (round == 0) {
    sheet.RoundedPoints = t;
  }
  FinalTotals[0] = t;
  if (fan && t < rules.MinPoints) {
    HandTest.BelowMinPoints[0] = 1;
    return 0;
  }
  return 1;
}
