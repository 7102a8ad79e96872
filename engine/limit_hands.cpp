// The limit hands: the twenty tests behind the switches of LimitHandEnabled
// and the pattern language of the five custom limit hands.
//
// Row tests look at one decomposition row of the hand test; hand tests look
// at the tested player's tiles as the hand test gathered them. Every test
// whose switch is not "1" (and, for most, without AllowLimitHands) never
// matches.
#include "engine/limit_hands.h"

#include <algorithm>

#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/hand_test_context.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"

// Decides whether a hand is one of the limit hands. A row is a string of three-character groups,
// each a kind letter and a two-character tile code, and the row tests walk it group by group; the
// hand tests read the HandTestContext and the discard and exposed lists instead. For the custom
// hands, TestCustomLimits splits a pattern text at its slashes, MatchToken finds a group for each
// token through the search functions, and that group leaves a working copy until nothing remains.
// The texts and Settings.Rules are shared state, so the texts must be loaded before patterns are
// tested.
char16_t CustomLimitPatterns[CustomLimitPatternCount][CustomLimitPatternChars];

namespace {

// The three arrays run in parallel by slot. The codes do not ascend with the slots: slot 1 gives
// CodePattern2, which is 7, and slot 2 gives CodePattern3, which is 6, so a code cannot be
// computed from its slot.
constexpr uint32_t PatternStrings[CustomLimitPatternCount] = {200, 201, 202, 204, 205};
constexpr int PatternSwitches[CustomLimitPatternCount] = {LimitPattern1, LimitPattern2, LimitPattern3,
                                                          LimitPattern4, LimitPattern5};
constexpr int PatternCodes[CustomLimitPatternCount] = {CodePattern1, CodePattern2, CodePattern3, CodePattern4,
                                                       CodePattern5};

bool LimitsAllowed() { return Settings.Rules.AllowLimitHands != 0; }

// The second letter must already be upper case, because only the row's letter is folded. With
// caseSensitive set, a lower-case (exposed) group never equals it.
bool KindIs(char16_t kind, char16_t upper, bool caseSensitive) {
  return caseSensitive ? kind == upper : UpperLetter(kind) == upper;
}

}  // namespace

void LoadCustomLimitPatterns() {
  for (int i = 0; i < CustomLimitPatternCount; ++i) {
    LoadUiString(PatternStrings[i], CustomLimitPatterns[i], CustomLimitPatternChars);
  }
}

// An unknown slot is ignored. The terminator goes right after the copied part, at index 59 at the
// latest, so the remains of a longer earlier text behind it are never read.
void SetCustomLimitPattern(int slot, std::u16string_view text) {
  if (slot < 0 || slot >= CustomLimitPatternCount) return;
  size_t n = std::min<size_t>(text.size(), CustomLimitPatternChars - 1);
  std::copy(text.begin(), text.begin() + n, CustomLimitPatterns[slot]);
  CustomLimitPatterns[slot][n] = 0;
}

// Reads the one character of the rule string; the general AllowLimitHands rule is the separate
// test LimitsAllowed. The range check keeps the index inside the string's buffer.
bool LimitHandSwitchOn(int index) {
  if (index < 0 || index >= LimitHandSwitchCount) return false;
  return Settings.Rules.LimitHandEnabled[index] == u'1';
}

// --- pattern searches --------------------------------------------------------------

int FindTerminalSet(std::u16string_view row, char16_t letter, bool caseSensitive) {
  letter = caseSensitive ? letter : UpperLetter(letter);
  for (int g = 0; g < RowGroupCount(row); ++g) {
    if (!KindIs(row[g * 3], letter, caseSensitive)) continue;
    HandTile t = GroupTile(row, g);
    // The position is that of the kind letter counted from 1, so the third group (g = 2) gives 7
    // and 0 stays free for "not found".
    if (TileIsTerminal(t)) return g * 3 + 1;
  }
  return 0;
}

int FindHonourSet(std::u16string_view row, char16_t letter, bool caseSensitive) {
  // Folding the letter here lets callers pass either case. With caseSensitive the letter stays as
  // given, and the search is limited to groups written in exactly that case.
  letter = caseSensitive ? letter : UpperLetter(letter);
  for (int g = 0; g < RowGroupCount(row); ++g) {
    if (!KindIs(row[g * 3], letter, caseSensitive)) continue;
    if (TileIsHonour(GroupTile(row, g))) return g * 3 + 1;
  }
  return 0;
}

namespace {

// 1-based position of a group of any of the kinds (compared in upper case)
// holding anything, or 0.
int FindAnyGroup(std::u16string_view row, char16_t kind, bool caseSensitive) {
  for (int g = 0; g < RowGroupCount(row); ++g) {
    if (KindIs(row[g * 3], kind, caseSensitive)) return g * 3 + 1;
  }
  return 0;
}

// The kind is folded on the row's side only, so it must be passed in upper case; exposed and
// concealed groups then both match. The tile characters are compared exactly.
int FindTileGroup(std::u16string_view row, char16_t kind, char16_t a, char16_t b) {
  for (int g = 0; g < RowGroupCount(row); ++g) {
    if (UpperLetter(row[g * 3]) == kind && row[g * 3 + 1] == a && row[g * 3 + 2] == b) return g * 3 + 1;
  }
  return 0;
}

// Where a token matches in the working copy (1-based position), or 0.
int MatchToken(std::u16string_view work, std::u16string_view token) {
  // An empty token, as two slashes in a row produce, matches nothing and so makes its pattern
  // fail.
  if (token.empty()) return 0;
  char16_t first = token[0];
  // "%" stands for a chow, else a pung, else a kong. A pair is never taken, so a pattern needs a T
  // token for its pair.
  if (first == u'%') {
    if (int p = FindAnyGroup(work, u'C', false)) return p;
    if (int p = FindAnyGroup(work, u'P', false)) return p;
    return FindAnyGroup(work, u'K', false);
  }
  if ((first == u'@' || first == u'T' || first == u'P') && token.size() >= 2) {
    char16_t what = token[1];
    // These four characters name a class of tiles; anything else in second place is read as the
    // first half of a tile code, which needs a third character. "@LR" thus looks for a pung of
    // tile LR and then for a kong of it.
    bool special = what == u'#' || what == u'=' || what == u'&' || what == u'?';
    if (!special) {
      if (token.size() < 3) return 0;
      char16_t a = UpperLetter(token[1]), b = UpperLetter(token[2]);
      if (first == u'@') {
        if (int p = FindTileGroup(work, u'P', a, b)) return p;
        return FindTileGroup(work, u'K', a, b);
      }
      return FindTileGroup(work, first, a, b);
    }
    if (first == u'@') {
      switch (what) {
        case u'#':
          if (int p = FindTerminalSet(work, u'P', false)) return p;
          return FindTerminalSet(work, u'K', false);
        case u'=':
          if (int p = FindHonourSet(work, u'P', false)) return p;
          return FindHonourSet(work, u'K', false);
        // Terminals are tried before honours, and pungs before kongs within each. The order
        // decides which group is used up when several would fit.
        case u'&':
          if (int p = FindTerminalSet(work, u'P', false)) return p;
          if (int p = FindTerminalSet(work, u'K', false)) return p;
          if (int p = FindHonourSet(work, u'P', false)) return p;
          return FindHonourSet(work, u'K', false);
        // Only "?" can arrive here, since the test for special characters let no fifth one
        // through: a pung or kong of any tile.
        default:
          if (int p = FindAnyGroup(work, u'P', false)) return p;
          return FindAnyGroup(work, u'K', false);
      }
    }
    if (first == u'T') {
      switch (what) {
        case u'#': return FindTerminalSet(work, u'T', false);
        case u'=': return FindHonourSet(work, u'T', false);
        case u'&':
          if (int p = FindTerminalSet(work, u'T', false)) return p;
          return FindHonourSet(work, u'T', false);
        default: return FindAnyGroup(work, u'T', false);
      }
    }
    // "P": concealed (upper-case) sets only.
    switch (what) {
      // Passing true switches the case folding off, so an exposed pung, written with a lower-case
      // p, does not satisfy the token.
      case u'#': return FindTerminalSet(work, u'P', true);
      case u'=': return FindHonourSet(work, u'P', true);
      case u'&':
        if (int p = FindTerminalSet(work, u'P', true)) return p;
        return FindHonourSet(work, u'P', true);
      default:
        if (int p = FindAnyGroup(work, u'P', true)) return p;
        return FindAnyGroup(work, u'K', true);
    }
  }
  // Remaining tokens are compared literally, case included: "CB1" takes a concealed chow starting
  // at B1, while the exposed one needs "cB1".
  if (token.size() != 3) return 0;
  for (int g = 0; g < RowGroupCount(work); ++g) {
    if (work.substr(g * 3, 3) == token) return g * 3 + 1;
  }
  return 0;
}

}  // namespace

int TestCustomLimits(std::u16string_view row) {
  if (!LimitsAllowed()) return -1;
  // The first switched-on slot that uses up the whole row wins. Matching takes the first fitting
  // group and never goes back, so in a text a narrow token has to stand before a wide one that
  // could take its group.
  for (int slot = 0; slot < CustomLimitPatternCount; ++slot) {
    if (!LimitHandSwitchOn(PatternSwitches[slot])) continue;
    std::u16string_view text(CustomLimitPatterns[slot]);
    size_t slash = text.find(u'/');
    if (slash == std::u16string_view::npos) return -1;
    std::u16string_view rest = text.substr(slash + 1);
    char16_t work[HandTestRowCapacity];
    // Cuts the row to the buffer and to whole groups; 17 characters would become 15.
    size_t len = std::min<size_t>(row.size(), HandTestRowCapacity) / 3 * 3;
    std::copy(row.begin(), row.begin() + len, work);
    // Each round removes one group or leaves the loop, so it ends. With the text "name/T?/@?" and
    // a row of a pair and four pungs, "T?" shortens 15 characters to 12, and the repeated "@?"
    // then takes the pungs one by one down to 0.
    while (true) {
      if (len == 0) return PatternCodes[slot];
      size_t next = rest.find(u'/');
      std::u16string_view token = rest.substr(0, next);
      if (next != std::u16string_view::npos) rest = rest.substr(next + 1);  // else: the last token repeats
      int at = MatchToken(std::u16string_view(work, len), token);
      if (at == 0) break;
      size_t from = static_cast<size_t>(at - 1);
      std::copy(work + from + 3, work + len, work + from);
      len -= 3;
    }
  }
  return -1;
}

// --- row tests -------------------------------------------------------------------------

int TestAllWinds(std::u16string_view row) {
  if (!LimitsAllowed() || !LimitHandSwitchOn(LimitAllWinds) || row.size() > HandTestRowCompleteLength) return 0;
  char16_t work[HandTestRowCapacity];
  size_t len = row.size() / 3 * 3;
  std::copy(row.begin(), row.begin() + len, work);
  bool pair = false;
  // Each wind must supply a group, which is removed once found, and at least one of the four must
  // be a pair. Three wind sets, a pair of the fourth wind and any fifth group give 1; four wind
  // sets beside a pair of another tile give 0.
  for (char16_t w : {u'E', u'S', u'W', u'Z'}) {
    std::u16string_view v(work, len);
    int found = -1;
    for (int g = 0; g < RowGroupCount(v); ++g) {
      if (v[g * 3 + 1] == u'W' && v[g * 3 + 2] == w) {
        found = g;
        break;
      }
    }
    if (found < 0) return 0;
    if (UpperLetter(v[found * 3]) == u'T') pair = true;
    std::copy(work + found * 3 + 3, work + len, work + found * 3);
    len -= 3;
  }
  return pair ? 1 : 0;
}

// Matches exactly three sets and the pair in the suit plus one set of the given dragon. Any other
// group ends the test at once, be it a chow, a pair of the dragon or a foreign tile.
int TestSuitAndDragon(std::u16string_view row, char16_t suit, std::u16string_view dragon, int switchIndex) {
  if (!LimitsAllowed() || !LimitHandSwitchOn(switchIndex) || row.size() > HandTestRowCompleteLength) return 0;
  if (dragon.size() != 2) return 0;
  int dragonSets = 0, suitSets = 0, suitPairs = 0;
  for (int g = 0; g < RowGroupCount(row); ++g) {
    char16_t kind = UpperLetter(row[g * 3]);
    HandTile t = GroupTile(row, g);
    if (kind == u'T' && t.Code[0] == suit) {
      ++suitPairs;
      continue;
    }
    if (!GroupIsSet(kind)) return 0;
    if (t.Code[0] == suit) {
      ++suitSets;
    } else if (t.Code[0] == dragon[0] && t.Code[1] == dragon[1]) {
      ++dragonSets;
    } else {
      return 0;
    }
  }
  return (dragonSets == 1 && suitSets == 3 && suitPairs == 1) ? 1 : 0;
}

int TestStraightWithHonours(std::u16string_view row) {
  if (!LimitsAllowed() || !LimitHandSwitchOn(LimitStraightHonours) || row.size() > HandTestRowCompleteLength) {
    return 0;
  }
  bool honourSet = false, honourPair = false;
  for (int g = 0; g < RowGroupCount(row); ++g) {
    char16_t kind = UpperLetter(row[g * 3]);
    HandTile t = GroupTile(row, g);
    if (!TileIsHonour(t)) continue;
    if (GroupIsSet(kind)) honourSet = true;
    if (kind == u'T') honourPair = true;
  }
  // The three chows of the straight fill three of the five groups, so the other two have to be the
  // honour set and the honour pair.
  if (!honourSet || !honourPair) return 0;
  for (char16_t suit : {u'B', u'C', u'D'}) {
    if (FindTileGroup(row, u'C', suit, u'1') && FindTileGroup(row, u'C', suit, u'4') &&
        FindTileGroup(row, u'C', suit, u'7')) {
      return 1;
    }
  }
  return 0;
}

int TestFourKongs(std::u16string_view row) {
  if (!LimitsAllowed() || !LimitHandSwitchOn(LimitFourKongs) || row.size() >= 16) return 0;
  int kongs = 0;
  for (int g = 0; g < RowGroupCount(row); ++g) kongs += UpperLetter(row[g * 3]) == u'K' ? 1 : 0;
  // Kongs count whether exposed or concealed, because the letter was folded. The length limit
  // above keeps out rows of more than five groups.
  return kongs == 4 ? 1 : 0;
}

// --- hand tests ------------------------------------------------------------------------

int TestThirteenOrphans(const HandTestContext& ctx, bool readyTest) {
  // The order matters: the winning test compares the tested tiles with this table index by index,
  // so it must equal the sort order of ctx.List.
  static const HandTile Orphans[13] = {{{u'B', u'1', 0}}, {{u'B', u'9', 0}}, {{u'C', u'1', 0}}, {{u'C', u'9', 0}},
                                       {{u'D', u'1', 0}}, {{u'D', u'9', 0}}, {{u'L', u'G', 0}}, {{u'L', u'R', 0}},
                                       {{u'L', u'W', 0}}, {{u'W', u'E', 0}}, {{u'W', u'S', 0}}, {{u'W', u'W', 0}},
                                       {{u'W', u'Z', 0}}};
  if (ctx.ListCount != 14 || !LimitsAllowed() || !LimitHandSwitchOn(LimitThirteenOrphans)) return 0;
  auto isOrphan = [](const HandTile& t) {
    for (const HandTile& o : Orphans) {
      if (SameTile(o, t)) return true;
    }
    return false;
  };
  HandTile list[MaxTestTiles];
  int n = ctx.ListCount;
  std::copy(ctx.List, ctx.List + n, list);
  int pairAt = -1;
  // Only neighbours are compared, which relies on equal tiles standing side by side in the list.
  // One tile of the first pair is taken out and remembered in noted, leaving 13 of the 14.
  for (int i = 0; i + 1 < n; ++i) {
    if (SameTile(list[i], list[i + 1])) {
      pairAt = i;
      break;
    }
  }
  HandTile noted{{0, 0, 0}};
  if (pairAt >= 0) {
    noted = list[pairAt];
    std::copy(list + pairAt + 1, list + n, list + pairAt);
    --n;
  }
  if (!readyTest) {
    if (pairAt < 0 || !isOrphan(noted) || n != 13) return 0;
    for (int i = 0; i < 13; ++i) {
      if (!SameTile(list[i], Orphans[i])) return 0;
    }
    return 1;
  }
  // Ready: remove one of each of the thirteen, stopping once three are missing.
  static const int ReadyOrder[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 10, 11};
  int missing = 0;
  for (int k : ReadyOrder) {
    int at = -1;
    for (int i = 0; i < n; ++i) {
      if (SameTile(list[i], Orphans[k])) {
        at = i;
        break;
      }
    }
    if (at < 0) {
      // With three kinds missing at most ten tiles can be removed from 13 or 14, so one single
      // leftover is out of reach and the search may stop.
      if (++missing >= 3) break;
      continue;
    }
    std::copy(list + at + 1, list + n, list + at);
    --n;
  }
  // The one tile left over is the discard. With a pair, 13 tiles remain and 12 kinds are found;
  // without one, 14 remain and all 13 are found. A pair of a tile outside the table cannot serve
  // as the hand's pair, hence the check of noted.
  return (n == 1 && (pairAt < 0 || isOrphan(noted))) ? 1 : 0;
}

int TestHeavenlyHand(const HandTestContext&) {
  // The context is not consulted: the answer is the same for whichever seat is tested.
  return (ListCount(0, FindTileList(u"ListAllDiscarded")) == 0 && LimitHandSwitchOn(LimitHeavenly)) ? 1 : 0;
}

int TestEarthlyHand(const HandTestContext& ctx) {
  if (!LimitsAllowed() || !LimitHandSwitchOn(LimitEarthly)) return 0;
  if (ListCount(0, FindTileList(DiscardListNames[ctx.Player])) != 0) return 0;
  // On a self-drawn win, a set laid down by another seat, concealed kongs included, rules the hand
  // out.
  if (!ctx.ClaimMode) {
    for (int p = 0; p < kSeatCount; ++p) {
      if (p != ctx.Player && ListCount(0, FindTileList(ExposedListNames[p])) > 0) return 0;
    }
    return 1;
  }
  int seat = ctx.Player;
  // On a claim the seats before the player are visited backwards, and one without discards ends
  // the search. It succeeds at the seat whose wind is East if its latest discard is the claimed
  // tile.
  for (int step = 0; step < 3; ++step) {
    seat = PreviousSeat(seat);
    const TileList* discards = FindTileList(DiscardListNames[seat]);
    int n = ListCount(0, discards);
    if (n == 0) return 0;
    HandTile last = MakeHandTile(ListItemText(0, discards, n - 1));
    if (SameTile(last, ctx.Tile) && std::u16string_view(PlayerRecords[seat].SeatWind) == kEastKey) return 1;
  }
  return 0;
}

int TestNineGates(const HandTestContext& ctx) {
  const RuleSet& rules = *ctx.Rules;
  if (!LimitsAllowed() || !LimitHandSwitchOn(LimitNineGates) || ctx.SetCount > 0 || ctx.ExposedTileCount > 0) {
    return 0;
  }
  // More than two chows must be allowed because some winning tiles need three: a further 1 splits
  // the hand into 111, 123, 456, 789 and 99.
  if (!rules.AllowChows || rules.MaxChows <= 2 || !ctx.HasTile || ctx.HandCount != 13) return 0;
  static const char16_t Ranks[13] = {u'1', u'1', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'9', u'9'};
  char16_t suit = ctx.Hand[0].Code[0];
  if (!TileIsSuit(ctx.Hand[0])) return 0;
  // Comparing by index needs the hand sorted by rank. The winning tile may then be any rank of the
  // same suit.
  for (int i = 0; i < 13; ++i) {
    if (ctx.Hand[i].Code[0] != suit || ctx.Hand[i].Code[1] != Ranks[i]) return 0;
  }
  return ctx.Tile.Code[0] == suit ? 1 : 0;
}

int TestAllGreen(const HandTestContext& ctx) {
  if (!LimitsAllowed() || !LimitHandSwitchOn(LimitAllGreen)) return 0;
  auto green = [](const HandTile& t) {
    if (t.Code[0] == u'L') return t.Code[1] == u'G';
    if (t.Code[0] != u'B') return false;
    char16_t r = t.Code[1];
    return r == u'2' || r == u'3' || r == u'4' || r == u'6' || r == u'8';
  };
  // Every tile is checked, in the hand, in the exposed sets and the winning one. Tile LG is
  // allowed but not required.
  for (int i = 0; i < ctx.HandCount; ++i) {
    if (!green(ctx.Hand[i])) return 0;
  }
  for (int i = 0; i < ctx.ExposedTileCount; ++i) {
    if (!green(ctx.ExposedTiles[i])) return 0;
  }
  return (!ctx.HasTile || green(ctx.Tile)) ? 1 : 0;
}
