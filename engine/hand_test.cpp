// The hand test: decomposes a hand into groups in every way it can and hands
// the complete readings to the limit hands and the scoring.
//
// The test list is the player's concealed tiles and the tested tile in
// sorted order (suits, dragons, winds, "ZZ" last). Positions are 1-based.
// Chows whose tiles are not adjacent in the sorted list are found first
// (FindSpecialChows) and taken out before extra passes; every pass runs the
// five position shapes of RunSkeleton, writing each group into a column of
// the current row, so that shapes sharing their leading groups fan out into
// rows that share a prefix. The ready test lets one group be one tile short
// (the gap), after which later positions start one earlier (the shift).
#include "engine/hand_test.h"

#include <algorithm>
#include <array>

#include "engine/game_state.h"
#include "engine/hand_test_context.h"
#include "engine/limit_hands.h"
#include "engine/scoring.h"
#include "engine/settings_record.h"

HandTestRowTable HandTestRows;
HandTestState HandTest;

// --- rows -----------------------------------------------------------------------

namespace {

HandTestRow& RowAt(int index) {
  if (index >= static_cast<int>(HandTestRows.Rows.size())) {
    HandTestRows.Rows.resize(index + 1, HandTestRow{{0}, 0});
  }
  return HandTestRows.Rows[index];
}

std::u16string_view RowView(const HandTestRow& r) { return std::u16string_view(r.Text, r.Length); }

void ClearRow(HandTestRow& r) {
  r.Length = 0;
  r.Text[0] = 0;
}

void SetRow(HandTestRow& r, std::u16string_view text) {
  int n = std::min<int>(static_cast<int>(text.size()), HandTestRowCapacity - 1);
  std::copy(text.begin(), text.begin() + n, r.Text);
  r.Length = n;
  r.Text[n] = 0;
}

void AppendToRow(HandTestRow& r, std::u16string_view text) {
  int n = std::min<int>(static_cast<int>(text.size()), HandTestRowCapacity - 1 - r.Length);
  if (n <= 0) return;
  std::copy(text.begin(), text.begin() + n, r.Text + r.Length);
  r.Length += n;
  r.Text[r.Length] = 0;
}

// Index of the first empty row after the rows in use; the new row is cleared.
int AddRow(std::u16string_view text) {
  int index = ++HandTestRows.HandTestRowCount;
  SetRow(RowAt(index), text);
  return index;
}

std::array<char16_t, 3> Group(char16_t kind, const HandTile& t) { return {kind, t.Code[0], t.Code[1]}; }

}  // namespace

void ResetHandTestOutputs() {
  HandTest = HandTestState{};
  HandTest.ThirteenOrphansWaiter = -1;
  for (int p = 0; p < kSeatCount; ++p) HandTest.ClaimedChowStart[p] = -1;
}

void ResetHandTestScratch() {
  for (HandTestRow& r : HandTestRows.Rows) ClearRow(r);
  HandTestRows.HandTestRowCount = 0;
  ClearRow(RowAt(0));
}

std::u16string_view HandTestRowText(int index) {
  if (index < 0 || index > HandTestRows.HandTestRowCount || index >= static_cast<int>(HandTestRows.Rows.size())) {
    return {};
  }
  return RowView(HandTestRows.Rows[index]);
}

int CompleteHandTestRowCount() {
  int n = 0;
  for (int i = 0; i <= HandTestRows.HandTestRowCount; ++i) {
    if (HandTestRowText(i).size() >= HandTestRowCompleteLength) ++n;
  }
  return n;
}

int CountChows(std::u16string_view row) {
  int n = 0;
  for (int g = 0; g < RowGroupCount(row); ++g) {
    if (UpperLetter(row[g * 3]) == u'C') ++n;
  }
  return n;
}

int FindRowGroup(std::u16string_view row, char16_t kind, const HandTile& tile, int fromGroup) {
  for (int g = fromGroup; g < RowGroupCount(row); ++g) {
    if (row[g * 3] == kind && row[g * 3 + 1] == tile.Code[0] && row[g * 3 + 2] == tile.Code[1]) return g;
  }
  return -1;
}

// --- tiles -----------------------------------------------------------------------

HandTile MakeHandTile(std::u16string_view code) {
  HandTile t{{0, 0, 0}};
  for (size_t i = 0; i < 2 && i < code.size(); ++i) t.Code[i] = UpperLetter(code[i]);
  return t;
}

HandTile NextRank(const HandTile& t, int step) {
  int r = TileRankOf(t) + step;
  // Ranks beyond 9 have no tile: a code that no list holds.
  return HandTile{{t.Code[0], r <= 9 ? static_cast<char16_t>(u'0' + r) : u'#', 0}};
}

namespace {

bool TileLess(const HandTile& a, const HandTile& b) {
  return a.Code[0] != b.Code[0] ? a.Code[0] < b.Code[0] : a.Code[1] < b.Code[1];
}

const HandTile AnyTile{{u'Z', u'Z', 0}};

// --- the position skeleton ------------------------------------------------------------

struct PassState {
  const HandTile* L;
  int N;
  bool Ready;
  int Gap;    // 1-based position of the one gap of the ready test, 0 none
  int Shift;  // 0, or -1 after a gap left a group one tile short
  bool Found;
};

// Writes a group at the column of its position (the shift removed). A group
// whose column is already written in the current row starts a new row that
// repeats the row up to that column.
void WriteGroup(const PassState& ps, char16_t kind, const HandTile& t, int x) {
  int p = x - ps.Shift;
  int column = 3 * (p / 3);
  HandTestRow& row = RowAt(HandTestRows.HandTestRowCount);
  auto g = Group(kind, t);
  if (row.Length <= column) {
    AppendToRow(row, std::u16string_view(g.data(), 3));
    return;
  }
  HandTestRow copy = row;
  copy.Length = column;
  copy.Text[column] = 0;
  AppendToRow(copy, std::u16string_view(g.data(), 3));
  RowAt(++HandTestRows.HandTestRowCount) = copy;
}

void UseGap(PassState& ps, int x) {
  ps.Gap = x;
  ps.Shift = -1;
}

int TryPungAt(PassState& ps, int x) {
  if (x < 1) return 0;
  if (x - 1 >= ps.N || SameTile(ps.L[x - 1], AnyTile)) return 1;
  if (ps.N - (x - 1) < 3) return 0;
  const HandTile& t = ps.L[x - 1];
  if (SameTile(ps.L[x], t) && SameTile(ps.L[x + 1], t)) {
    WriteGroup(ps, u'P', t, x);
    return 1;
  }
  if (ps.Ready && ps.Gap == 0 && SameTile(ps.L[x], t)) {
    UseGap(ps, x);
    return 1;
  }
  return 0;
}

int TryChowAt(PassState& ps, int x) {
  if (x < 1) return 0;
  if (x - 1 >= ps.N) return 1;
  const HandTile& t = ps.L[x - 1];
  if (!TileIsSuit(t)) return 0;
  HandTile t1 = NextRank(t, 1);
  HandTile t2 = NextRank(t, 2);
  int remain = ps.N - (x - 1);
  bool canGap = ps.Ready && ps.Gap == 0;
  if (remain >= 3 && TileRankOf(t) <= 7) {
    if (SameTile(ps.L[x], t1) && SameTile(ps.L[x + 1], t2)) {
      WriteGroup(ps, u'C', t, x);
      return 1;
    }
    if (canGap && ((SameTile(ps.L[x], t1) && !SameTile(ps.L[x + 1], t2)) || SameTile(ps.L[x], t2))) {
      UseGap(ps, x);
      return 1;
    }
    return 0;
  }
  // Rank 8 or 9, or the end of the list: only a partial chow can stand.
  if (canGap && remain >= 2 && (SameTile(ps.L[x], t1) || SameTile(ps.L[x], t2))) {
    UseGap(ps, x);
    return 1;
  }
  return 0;
}

int TryPairAt(PassState& ps, int x) {
  if (x < 1) return 0;
  if (x >= ps.N) return 1;  // no second tile
  const HandTile& t = ps.L[x - 1];
  if (SameTile(ps.L[x], t)) {
    WriteGroup(ps, u'T', t, x);
    return 1;
  }
  if (ps.Ready && ps.Gap == 0) {
    UseGap(ps, x);
    return 1;
  }
  return 0;
}

bool TrySetAt(PassState& ps, int x) { return TryPungAt(ps, x) || TryChowAt(ps, x); }

void ForgetGapBeyond(PassState& ps, int position) {
  if (ps.Gap > position) {
    ps.Gap = 0;
    ps.Shift = 0;
  }
}

// The five shapes: four sets and a pair with the pair in each place. Shapes
// 1-4 share their leading sets, so those are tried once.
void RunSkeleton(PassState& ps) {
  auto s = [&ps] { return ps.Shift; };
  if (TrySetAt(ps, 1)) {
    if (TrySetAt(ps, s() + 4)) {
      if (TrySetAt(ps, s() + 7)) {
        if (TrySetAt(ps, s() + 10) && TryPairAt(ps, s() + 13)) ps.Found = true;
        ForgetGapBeyond(ps, 9);
        if (TryPairAt(ps, s() + 10) && TrySetAt(ps, s() + 12)) ps.Found = true;
      }
      ForgetGapBeyond(ps, 6);
      if (TryPairAt(ps, s() + 7) && TrySetAt(ps, s() + 9) && TrySetAt(ps, s() + 12)) ps.Found = true;
    }
    ForgetGapBeyond(ps, 3);
    if (TryPairAt(ps, s() + 4) && TrySetAt(ps, s() + 6) && TrySetAt(ps, s() + 9) && TrySetAt(ps, s() + 12)) {
      ps.Found = true;
    }
  }
  ForgetGapBeyond(ps, 0);
  if (TryPairAt(ps, 1) && TrySetAt(ps, s() + 3) && TrySetAt(ps, s() + 6) && TrySetAt(ps, s() + 9) &&
      TrySetAt(ps, s() + 12)) {
    ps.Found = true;
  }
}

// --- chows that are not adjacent in the sorted list ------------------------------------

constexpr int MaxSpecialChowTiles = 9;  // three chows
constexpr int MaxSpecialChows = 96;

struct SpecialChow {
  HandTile Tiles[MaxSpecialChowTiles];
  int Count;
};

bool SpecialChowLess(const SpecialChow& a, const SpecialChow& b) {
  for (int i = 0; i < a.Count && i < b.Count; ++i) {
    if (!SameTile(a.Tiles[i], b.Tiles[i])) return TileLess(a.Tiles[i], b.Tiles[i]);
  }
  return a.Count < b.Count;
}

bool SpecialChowEqual(const SpecialChow& a, const SpecialChow& b) {
  return !SpecialChowLess(a, b) && !SpecialChowLess(b, a);
}

struct SpecialChowList {
  SpecialChow Items[MaxSpecialChows];
  int Count;
  void Add(const SpecialChow& c) {
    if (Count < MaxSpecialChows) Items[Count++] = c;
  }
};

SpecialChow Concat(const SpecialChow& a, const SpecialChow& b, const SpecialChow* c = nullptr) {
  SpecialChow r{};
  for (const SpecialChow* part : {&a, &b, c}) {
    if (!part) continue;
    for (int i = 0; i < part->Count && r.Count < MaxSpecialChowTiles; ++i) r.Tiles[r.Count++] = part->Tiles[i];
  }
  return r;
}

int FindTileIn(const HandTile* list, int count, const HandTile& t) {
  for (int i = 0; i < count; ++i) {
    if (SameTile(list[i], t)) return i;
  }
  return -1;
}

void DeleteAt(HandTile* list, int& count, int index) {
  std::copy(list + index + 1, list + count, list + index);
  --count;
}

// Fills `out` with the chows (and their combinations) to take out before extra
// passes, sorted and without repeats.
void FindSpecialChows(const HandTile* L, int N, SpecialChowList& out) {
  out.Count = 0;
  SpecialChowList temp;
  temp.Count = 0;
  for (int s = 0; s < N - 4; ++s) {
    HandTile chow[MaxTestTiles];
    int cnt = N - s;
    std::copy(L + s, L + N, chow);
    SpecialChow found[3];
    int added = 0;
    int i = 0;
    while (i <= cnt - 4) {
      HandTile t = chow[i];
      int j = -1;
      if (TileIsSuit(t) && TileRankOf(t) < 8) {
        HandTile t1 = NextRank(t, 1), t2 = NextRank(t, 2);
        j = FindTileIn(chow, cnt, t1);
        int k = FindTileIn(chow, cnt, t2);
        if (j >= 0 && k >= 0) {
          if (i + j + k > 3 * (i + 1)) {
            DeleteAt(chow, cnt, k);
            DeleteAt(chow, cnt, j);
            DeleteAt(chow, cnt, i);
            SpecialChow c{{t, t1, t2}, 3};
            temp.Add(c);
            if (added < 3) found[added] = c;
            ++added;
            continue;
          }
          ++i;
          continue;
        }
      }
      if (i + 1 < cnt && SameTile(chow[i + 1], t)) {
        int run = 1;
        while (run < 4 && i + run < cnt && SameTile(chow[i + run], t)) ++run;
        i += run;
      } else if (j >= 0) {
        i = j + 1;
      } else {
        ++i;
      }
    }
    if (added == 2) {
      temp.Add(Concat(found[0], found[1]));
    } else if (added == 3) {
      temp.Add(Concat(found[0], found[1]));
      temp.Add(Concat(found[0], found[2]));
      temp.Add(Concat(found[1], found[2]));
      temp.Add(Concat(found[0], found[1], &found[2]));
    }
  }
  SortSmall(temp.Items, temp.Count, SpecialChowLess);
  for (int i = 0; i < temp.Count; ++i) {
    if (out.Count == 0 || !SpecialChowEqual(out.Items[out.Count - 1], temp.Items[i])) out.Add(temp.Items[i]);
  }
}

// Empties the rows of a special pass that are not complete for its n tiles,
// packs the complete ones to the front and puts the pass's chows before them.
// Returns the index of the last row kept (first - 1 when none).
int KeepCompleteRows(int first, int n, std::u16string_view prefix) {
  int want = 3 * ((n + 1) / 3);
  int last = HandTestRows.HandTestRowCount;
  int kept = first;
  for (int i = first; i <= last; ++i) {
    HandTestRow& r = RowAt(i);
    if (r.Length == want) {
      HandTestRow joined{{0}, 0};
      SetRow(joined, prefix);
      AppendToRow(joined, RowView(r));
      RowAt(kept++) = joined;
    }
  }
  for (int i = kept; i <= last; ++i) ClearRow(RowAt(i));
  return kept - 1;
}

// Runs the special passes and the whole-list pass. true when any shape
// completed (in the ready test: completed with its gap).
bool RunPasses(const HandTestContext& ctx) {
  SpecialChowList specials;
  FindSpecialChows(ctx.List, ctx.ListCount, specials);
  bool found = false;
  for (int e = 0; e < specials.Count; ++e) {
    const SpecialChow& sc = specials.Items[e];
    HandTile list[MaxTestTiles];
    int n = ctx.ListCount;
    std::copy(ctx.List, ctx.List + n, list);
    for (int i = 0; i < sc.Count; ++i) {
      int at = FindTileIn(list, n, sc.Tiles[i]);
      if (at >= 0) DeleteAt(list, n, at);
    }
    char16_t prefix[MaxSpecialChowTiles + 1];
    int plen = 0;
    for (int i = 0; i + 2 < sc.Count; i += 3) {
      auto g = Group(u'C', sc.Tiles[i]);
      std::copy(g.begin(), g.end(), prefix + plen);
      plen += 3;
    }
    int first = HandTestRows.HandTestRowCount;
    PassState ps{list, n, ctx.ReadyTest, 0, 0, false};
    RunSkeleton(ps);
    found = found || ps.Found;
    int last = KeepCompleteRows(first, n, std::u16string_view(prefix, plen));
    HandTestRows.HandTestRowCount = last + 1;
    ClearRow(RowAt(last + 1));
  }
  PassState ps{ctx.List, ctx.ListCount, ctx.ReadyTest, 0, 0, false};
  RunSkeleton(ps);
  return found || ps.Found;
}

// --- seven pairs -------------------------------------------------------------------------

// Seven pairs; under PayToWinnerOnly 1 four equal tiles are not two pairs.
// The ready test allows one unpaired tile wherever it lies among the sorted
// tiles (the any-tile stands for its partner). On success in the normal test
// the seven pairs are left in `pairs`.
int TestSevenPairs(const HandTestContext& ctx, HandTile (&pairs)[7]) {
  const RuleSet& rules = *ctx.Rules;
  if (ctx.ListCount != 14 || !rules.AllowLimitHands || rules.LimitHandEnabled[LimitSevenPairs] == u'0') return 0;
  bool distinct = rules.PayToWinnerOnly == 1;
  int mismatches = 0;
  int pairCount = 0;
  int real = ctx.ListCount;
  while (real > 0 && SameTile(ctx.List[real - 1], AnyTile)) --real;
  int i = 0;
  while (i < real) {
    const HandTile& t = ctx.List[i];
    bool repeat = distinct && pairCount > 0 && SameTile(pairs[pairCount - 1], t);
    if (i + 1 < real && SameTile(ctx.List[i + 1], t) && !repeat && pairCount < 7) {
      pairs[pairCount++] = t;
      i += 2;
    } else {
      ++mismatches;
      ++i;
    }
  }
  if (ctx.ReadyTest) return (real == 13 && mismatches == 1) ? 1 : 0;
  return (real == 14 && mismatches == 0 && pairCount == 7) ? 1 : 0;
}

void WriteSevenPairsRow(const HandTile (&pairs)[7]) {
  char16_t text[HandTestRowSevenPairsLength];
  for (int p = 0; p < 7; ++p) {
    auto g = Group(u'T', pairs[p]);
    std::copy(g.begin(), g.end(), text + p * 3);
  }
  std::u16string_view row(text, HandTestRowSevenPairsLength);
  if (RowAt(HandTestRows.HandTestRowCount).Length == 0) {
    SetRow(RowAt(HandTestRows.HandTestRowCount), row);
  } else {
    AddRow(row);
  }
}

// --- claim marking -------------------------------------------------------------------------

bool ClaimerMayChow(int player) {
  int discarder = PreviousSeat(Game.CurrentSeat % kSeatCount);
  return (discarder + 1) % kSeatCount == player || Settings.Rules.AllowChowAll || Game.KongBeingRobbed;
}

// Marks, in every row, the group that the claimed tile completes; readings
// that the claimed tile can complete in more than one way become extra rows.
void MarkClaimedGroups(const HandTestContext& ctx) {
  const HandTile& tile = ctx.Tile;
  std::u16string_view kind(HandTest.ClaimGroupKind, HandTest.ClaimGroupKind[0] ? 1 : 0);
  bool anyKind = kind.empty();
  bool suit = TileIsSuit(tile);
  int rank = TileRankOf(tile);
  bool mayChow = ClaimerMayChow(ctx.Player);
  int rowsBefore = HandTestRows.HandTestRowCount;
  // A row adds at most one copy per chow and one for the pair: room for all
  // of them keeps the references below valid while copies are added.
  HandTestRows.Rows.reserve(static_cast<size_t>(rowsBefore + 1) * 6 + 1);
  for (int ri = 0; ri <= rowsBefore; ++ri) {
    HandTestRow& row = RowAt(ri);
    if (row.Length == 0) continue;
    bool taken = false;
    // Pung.
    if (anyKind || kind == u"P") {
      int g = FindRowGroup(RowView(row), u'P', tile);
      if (g >= 0) {
        row.Text[g * 3] = u'p';
        taken = true;
      }
    }
    // Chow.
    if (suit && (anyKind || kind == u"C") && mayChow) {
      HandTestRow plain = row;  // the reading before any chow mark
      for (int g = 0; g < RowGroupCount(RowView(plain)); ++g) {
        std::u16string_view pv = RowView(plain);
        if (pv[g * 3] != u'C' || pv[g * 3 + 1] != tile.Code[0]) continue;
        int start = TileRankOf(GroupTile(pv, g));
        if (start != rank && start != rank - 1 && start != rank - 2) continue;
        if (!taken) {
          row.Text[g * 3] = u'c';
          taken = true;
        } else {
          HandTestRow copy = plain;
          for (int c = 0; c < copy.Length; ++c) copy.Text[c] = UpperLetter(copy.Text[c]);
          copy.Text[g * 3] = u'c';
          RowAt(++HandTestRows.HandTestRowCount) = copy;
        }
      }
    }
    // Pair.
    bool pairAllowed = Settings.Rules.AllowPairOnMahjong != 0;
    if (anyKind || kind == u"T") {
      int g = FindRowGroup(RowView(row), u'T', tile);
      if (!taken) {
        if (g >= 0 && pairAllowed) {
          row.Text[g * 3] = u't';
          taken = true;
        }
      } else if (g >= 0 && pairAllowed) {
        HandTestRow copy = row;
        for (int c = 0; c < copy.Length; ++c) copy.Text[c] = UpperLetter(copy.Text[c]);
        copy.Text[g * 3] = u't';
        RowAt(++HandTestRows.HandTestRowCount) = copy;
      }
    }
    // A reading in which the claimed tile forms no permitted group (or not
    // the chosen kind) is no win on this claim.
    if (!taken) ClearRow(row);
  }
}

// --- exposed sets and rule filters -----------------------------------------------------------

void AppendExposedSets(const HandTestContext& ctx) {
  char16_t text[MaxExposedSets * 3];
  int len = 0;
  for (int i = 0; i < ctx.SetCount; ++i) {
    auto g = Group(ctx.Sets[i].Letter, ctx.Sets[i].Tile);
    std::copy(g.begin(), g.end(), text + len);
    len += 3;
  }
  if (len == 0) return;
  for (int ri = 0; ri <= HandTestRows.HandTestRowCount; ++ri) {
    HandTestRow& row = RowAt(ri);
    if (row.Length > 0) AppendToRow(row, std::u16string_view(text, len));
  }
}

bool RowHasLowerPair(std::u16string_view row) {
  for (int g = 0; g < RowGroupCount(row); ++g) {
    if (row[g * 3] == u't') return true;
  }
  return false;
}

// The rule filters. Returns false when no row is left (and sets
// OverChowLimit when the chow limit removed every complete row).
bool ApplyRuleFilters(const HandTestContext& ctx) {
  const RuleSet& rules = *ctx.Rules;
  int count = HandTestRows.HandTestRowCount;
  if (!rules.AllowChows) {
    for (int ri = 0; ri <= count; ++ri) {
      if (CountChows(RowView(RowAt(ri))) > 0) ClearRow(RowAt(ri));
    }
  }
  if (rules.MaxChows < 4 && !ctx.Fan) {
    bool anyComplete = false, anyKept = false;
    for (int ri = 0; ri <= count; ++ri) {
      HandTestRow& r = RowAt(ri);
      if (r.Length < HandTestRowCompleteLength) continue;
      anyComplete = true;
      if (CountChows(RowView(r)) > rules.MaxChows) {
        ClearRow(r);
      } else {
        anyKept = true;
      }
    }
    if (anyComplete && !anyKept) {
      HandTest.OverChowLimit[ctx.Player] = 1;
      return false;
    }
  }
  if (!rules.AllowPairOnMahjong) {
    for (int ri = 0; ri <= count; ++ri) {
      if (RowHasLowerPair(RowView(RowAt(ri)))) ClearRow(RowAt(ri));
    }
  }
  bool any = false;
  for (int ri = 0; ri <= count; ++ri) {
    HandTestRow& r = RowAt(ri);
    if (r.Length < HandTestRowCompleteLength) {
      ClearRow(r);
    } else {
      any = true;
    }
  }
  return any;
}

void EmptyRepeatedRows() {
  int previous = -1;
  for (int ri = 0; ri <= HandTestRows.HandTestRowCount; ++ri) {
    HandTestRow& r = RowAt(ri);
    if (r.Length == 0) continue;
    if (previous >= 0 && RowView(RowAt(previous)) == RowView(r)) {
      ClearRow(r);
      continue;
    }
    previous = ri;
  }
}

void RaisePlannedChowCount(int player) {
  int best = HandTest.PlannedChowCount[player];
  for (int ri = 0; ri <= HandTestRows.HandTestRowCount; ++ri) {
    int c = CountChows(RowView(RowAt(ri)));
    best = std::max(best, c);
    if (c == 4) break;
  }
  HandTest.PlannedChowCount[player] = best;
}

void ClearPlayerOutputs(int player) {
  HandTest.OverChowLimit[player] = 0;
  HandTest.BelowMinPoints[player] = 0;
  HandTest.ClaimSingleWait[player] = 0;
  HandTest.ClaimedChowStart[player] = -1;
  HandTest.ClaimedGroupCode[player][0] = 0;
  if (player == 0) HandTest.ClaimChowOptions[0] = 0;
}

int LastCompleteRow() {
  for (int ri = HandTestRows.HandTestRowCount; ri >= 0; --ri) {
    if (RowAt(ri).Length >= HandTestRowCompleteLength) return ri;
  }
  return -1;
}

enum DecomposeResult {
  DecomposeNone,          // not complete (not ready)
  DecomposeOrphans,       // thirteen orphans won
  DecomposeReadyAlways,   // ready as thirteen orphans or seven pairs
  DecomposeReady,         // ready through the decomposition
  DecomposeComplete,      // complete rows are left after the rule filters
};

// The decomposition proper, up to the rule filters.
DecomposeResult Decompose(HandTestContext& ctx) {
  ResetHandTestScratch();
  const RuleSet& rules = *ctx.Rules;
  if (TestThirteenOrphans(ctx, ctx.ReadyTest)) {
    if (ctx.ReadyTest) {
      HandTest.ThirteenOrphansWaiter = ctx.Player;
      return DecomposeReadyAlways;
    }
    if (!ctx.ClaimMode || rules.AllowPairOnMahjong) return DecomposeOrphans;
  }
  bool found = RunPasses(ctx);
  if (ctx.Fan && rules.MinPoints != 0) RaisePlannedChowCount(ctx.Player);
  if (!(HandTest.ClaimGroupKind[0] == u'C' && HandTest.ClaimGroupKind[1] == 0)) {
    HandTile pairs[7];
    if (TestSevenPairs(ctx, pairs)) {
      if (ctx.ReadyTest) return DecomposeReadyAlways;
      // Without pairs on a claim the seven-pairs reading cannot be won on a discard.
      if (!ctx.ClaimMode || rules.AllowPairOnMahjong) {
        WriteSevenPairsRow(pairs);
        found = true;
      }
    }
  }
  if (!found) return DecomposeNone;
  if (ctx.ReadyTest) return DecomposeReady;
  EmptyRepeatedRows();
  if (ctx.ClaimMode && ctx.HasTile) MarkClaimedGroups(ctx);
  AppendExposedSets(ctx);
  return ApplyRuleFilters(ctx) ? DecomposeComplete : DecomposeNone;
}

// Under the chow rules a ready reading may have no permitted completion: the
// hand waits only when some tile kind completes it (self-drawn).
bool SomeCompletionSurvives(const HandTestContext& ready) {
  static constexpr std::u16string_view Kinds[] = {
      u"B1", u"B2", u"B3", u"B4", u"B5", u"B6", u"B7", u"B8", u"B9", u"C1", u"C2", u"C3",
      u"C4", u"C5", u"C6", u"C7", u"C8", u"C9", u"D1", u"D2", u"D3", u"D4", u"D5", u"D6",
      u"D7", u"D8", u"D9", u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ"};
  int savedOver = HandTest.OverChowLimit[ready.Player];
  bool any = false;
  for (std::u16string_view k : Kinds) {
    HandTestContext ctx = ready;
    ctx.ReadyTest = false;
    ctx.ClaimMode = false;
    ctx.Tile = MakeHandTile(k);
    ctx.HasTile = true;
    ctx.ListCount = 0;
    bool placed = false;
    for (int i = 0; i < ready.HandCount; ++i) {
      if (!placed && TileLess(ctx.Tile, ready.Hand[i])) {
        ctx.List[ctx.ListCount++] = ctx.Tile;
        placed = true;
      }
      ctx.List[ctx.ListCount++] = ready.Hand[i];
    }
    if (!placed) ctx.List[ctx.ListCount++] = ctx.Tile;
    if (Decompose(ctx) != DecomposeNone) {
      any = true;
      break;
    }
  }
  HandTest.OverChowLimit[ready.Player] = savedOver;
  ResetHandTestScratch();
  return any;
}

}  // namespace

// --- claim bookkeeping -------------------------------------------------------------------------

void RecordClaimedGroup(int player, const HandTile& tile, std::u16string_view row, int exposedSets) {
  if (player < 0 || player >= kSeatCount) return;
  int groups = std::max(0, RowGroupCount(row) - exposedSets);
  std::u16string_view concealed = row.substr(0, groups * 3);
  if (TileIsSuit(tile)) {
    int rank = TileRankOf(tile);
    for (int start : {rank, rank - 1, rank - 2}) {
      if (start < 1) continue;
      HandTile low{{tile.Code[0], static_cast<char16_t>(u'0' + start), 0}};
      if (FindRowGroup(concealed, u'c', low) >= 0) {
        HandTest.ClaimedGroupCode[player][0] = u'c';
        HandTest.ClaimedGroupCode[player][1] = 0;
        HandTest.ClaimedChowStart[player] = start;
        return;
      }
    }
  }
  for (char16_t kind : {u't', u'p'}) {
    if (FindRowGroup(concealed, kind, tile) >= 0) {
      HandTest.ClaimedGroupCode[player][0] = kind;
      HandTest.ClaimedGroupCode[player][1] = 0;
      return;
    }
  }
}

void CollectClaimOptions(int player, bool claimMode, int exposedSets) {
  if (player != 0) return;
  HandTest.ClaimCompletesPung = 0;
  if (!claimMode) return;
  bool ranks[10] = {};
  for (int ri = 0; ri <= HandTestRows.HandTestRowCount; ++ri) {
    std::u16string_view row = HandTestRowText(ri);
    if (row.size() < HandTestRowCompleteLength) continue;
    int groups = std::max(0, RowGroupCount(row) - exposedSets);
    bool chowSeen = false;
    for (int g = 0; g < groups; ++g) {
      char16_t k = row[g * 3];
      if (k == u'c' && !chowSeen) {
        chowSeen = true;
        int r = TileRankOf(GroupTile(row, g));
        if (r >= 1 && r <= 9) ranks[r] = true;
      } else if (k == u'p') {
        HandTest.ClaimCompletesPung = 1;
      } else if (k == u't') {
        HandTest.ClaimCompletesPair = 1;
      }
    }
  }
  int n = 0;
  for (int r = 1; r <= 9; ++r) {
    if (ranks[r]) HandTest.ClaimChowOptions[n++] = static_cast<char16_t>(u'0' + r);
  }
  HandTest.ClaimChowOptions[n] = 0;
}

// --- the test ------------------------------------------------------------------------------

namespace {

int LimitHandWon(const HandTestContext& ctx, int code, int row) {
  PlayerScoreSheet& sheet = CurrentHandRecord.Sheets[ctx.Player];
  sheet.LimitHandCode = code;
  TransferPenalties(ctx.Player);
  if (ctx.ClaimMode && code != CodeHeavenly && code != CodeThirteenOrphans && row >= 0) {
    RecordClaimedGroup(ctx.Player, ctx.Tile, HandTestRowText(row), ctx.SetCount);
    CollectClaimOptions(ctx.Player, ctx.ClaimMode, ctx.SetCount);
  }
  return 1;
}

// The limit hands tested on the complete rows before any scoring. Returns
// the code (0 none) and the row it matched.
int FindRowLimit(const HandTestContext& ctx, int* matchedRow) {
  *matchedRow = -1;
  if (ctx.IsEast) {
    if (TestHeavenlyHand(ctx)) return CodeHeavenly;
  } else if (TestEarthlyHand(ctx)) {
    *matchedRow = LastCompleteRow();
    return CodeEarthly;
  }
  if (TestNineGates(ctx)) {
    *matchedRow = LastCompleteRow();
    return CodeNineGates;
  }
  PlayerScoreSheet& sheet = CurrentHandRecord.Sheets[ctx.Player];
  for (int ri = 0; ri <= HandTestRows.HandTestRowCount; ++ri) {
    std::u16string_view row = HandTestRowText(ri);
    if (row.size() != HandTestRowCompleteLength) continue;
    int code = 0;
    if (TestAllWinds(row)) code = CodeAllWinds;
    if (!code) {
      int pattern = TestCustomLimits(row);
      if (pattern > 0) {
        if (ctx.Fan && pattern == CodePattern4) {
          sheet.DoubleCounts[DoubleFanBigDragons] = 6;
        } else if (ctx.Fan && pattern == CodePattern2) {
          sheet.DoubleCounts[DoubleFanAllHonours] = 7;
        } else {
          code = pattern;
        }
      }
    }
    if (!code && TestSuitAndDragon(row, u'B', u"LG", LimitBambooGreen)) code = CodeBambooGreen;
    if (!code && TestSuitAndDragon(row, u'C', u"LR", LimitCharacterRed)) code = CodeCharacterRed;
    if (!code && TestSuitAndDragon(row, u'D', u"LW", LimitDotWhite)) code = CodeDotWhite;
    if (!code && TestStraightWithHonours(row)) code = CodeStraightHonours;
    if (code) {
      *matchedRow = ri;
      return code;
    }
  }
  return 0;
}

}  // namespace

int TestHandAndScore(int player, std::u16string_view tile, int claimMode, int readyTest) {
  if (player < 0 || player >= kSeatCount) return 0;
  ClearPlayerOutputs(player);
  HandTestContext ctx;
  if (!GatherHandTestContext(ctx, player, tile, claimMode, readyTest)) {
    ResetHandTestScratch();
    return 0;
  }
  DecomposeResult result = Decompose(ctx);
  switch (result) {
    case DecomposeNone:
      return 0;
    case DecomposeReadyAlways:
      return 1;
    case DecomposeReady: {
      const RuleSet& rules = *ctx.Rules;
      bool filtered = !rules.AllowChows || (rules.MaxChows < 4 && !ctx.Fan);
      return (!filtered || SomeCompletionSurvives(ctx)) ? 1 : 0;
    }
    case DecomposeOrphans:
      if (ctx.ClaimMode && ctx.HasTile) {
        int copies = 0;
        for (int i = 0; i < ctx.ListCount; ++i) copies += SameTile(ctx.List[i], ctx.Tile) ? 1 : 0;
        if (copies == 1) HandTest.ClaimSingleWait[player] = 1;
        if (copies == 2) HandTest.ClaimCompletesPair = 1;
      }
      return LimitHandWon(ctx, CodeThirteenOrphans, -1);
    case DecomposeComplete:
      break;
  }
  int matched = -1;
  int code = FindRowLimit(ctx, &matched);
  if (code) return LimitHandWon(ctx, code, matched);
  CollectClaimOptions(player, ctx.ClaimMode, ctx.SetCount);
  if (player == 0 && !Game.AutoPlay && ctx.ClaimMode) {
    HandTest.ClaimCompletesPair = 0;
    for (int ri = 0; ri <= HandTestRows.HandTestRowCount; ++ri) {
      if (RowHasLowerPair(HandTestRowText(ri))) HandTest.ClaimCompletesPair = 1;
    }
  }
  return ScoreHandRows(ctx);
}
