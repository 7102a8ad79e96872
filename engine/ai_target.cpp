// The computer player's target hand: counters over a seat's tiles and the
// choice, at each deal, of the kind of winning hand the seat builds towards,
// with the chow-claim threshold that says how late it starts claiming chows.
#include "engine/ai_target.h"

#include "engine/ai_state.h"

namespace {

bool LimitSwitch(int index) {
  const auto& r = CurrentRules();
  return index >= 0 && index < 20 && r.LimitHandEnabled[index] == u'1';
}

// Walks a list counting tiles that satisfy pred.
template <typename Pred>
int CountTiles(TileList* list, Pred pred) {
  int n = 0, count = ItemCount(list);
  for (int i = 0; i < count; ++i)
    if (pred(ItemTile(list, i))) ++n;
  return n;
}

template <typename Pred>
int CountSeatTiles(int seat, Pred pred) {
  return CountTiles(SeatHandList(seat), pred) + CountTiles(SeatOpenList(seat), pred);
}

bool IsPairValue(int32_t v) { return v >= 23 && v <= 26; }

// Fan of one set of the tile for CountPungs mode 1.
int SetFan(Tile2 t, int seat) {
  if (IsDragonTile(t)) return 1;
  if (IsWindTile(t)) return (IsSeatWindTile(t.Second, seat) ? 1 : 0) + (IsPrevailingWindTile(t.Second) ? 1 : 0);
  return 0;
}

// Walks concealed and exposed sets; calls onSet(tile) for every pung or kong.
template <typename OnSet>
void ForEachPungOrKong(int seat, OnSet onSet) {
  TileList* hand = SeatHandList(seat);
  int n = ItemCount(hand);
  for (int i = 0; i < n; ++i) {
    int32_t v = ItemValue(hand, i);
    if (v == 42 || v == 45) { onSet(ItemTile(hand, i)); i += 2; }
    else if (v == 55) { onSet(ItemTile(hand, i)); i += 3; }
  }
  TileList* open = SeatOpenList(seat);
  n = ItemCount(open);
  for (int i = 0; i < n; ++i) {
    int32_t m = ItemValue(open, i);
    if (m == 41 || m == 42) { onSet(ItemTile(open, i)); i += 2; }
    else if (m == 51 || m == 52 || m == 55) { onSet(ItemTile(open, i)); i += 3; }
  }
}

}  // namespace

bool IsSeatWindTile(char16_t letter, int seat) { return letter != 0 && letter == SeatWindLetter(seat); }
bool IsPrevailingWindTile(char16_t letter) { return letter != 0 && letter == PrevailingWindLetter(); }

bool IsValuedHonour(Tile2 t, int seat) {
  if (IsDragonTile(t)) return true;
  return IsWindTile(t) && (IsSeatWindTile(t.Second, seat) || IsPrevailingWindTile(t.Second));
}

int CountWindTiles(int seat) { return CountSeatTiles(seat, [](Tile2 t) { return IsWindTile(t); }); }
int CountDragonTiles(int seat) { return CountSeatTiles(seat, [](Tile2 t) { return IsDragonTile(t); }); }
int CountHonourTiles(int seat) { return CountSeatTiles(seat, [](Tile2 t) { return IsHonourTile(t); }); }
int CountTerminalTiles(int seat) { return CountSeatTiles(seat, [](Tile2 t) { return IsTerminalTile(t); }); }
int CountTerminalsAndHonours(int seat) { return CountSeatTiles(seat, [](Tile2 t) { return IsTerminalOrHonour(t); }); }

int CountHandPairs(int seat) {
  TileList* hand = SeatHandList(seat);
  int n = ItemCount(hand), pairs = 0;
  for (int i = 0; i < n; ++i)
    if (IsPairValue(ItemValue(hand, i))) { ++pairs; ++i; }
  return pairs;
}

// Unlike ForEachPungOrKong, this also counts concealed pairs, so a pair of one wind and a pung of
// one dragon make 2.
int CountHonourSets(int seat) {
  int sets = 0;
  TileList* hand = SeatHandList(seat);
  int n = ItemCount(hand);
  for (int i = 0; i < n; ++i) {
    Tile2 t = ItemTile(hand, i);
    if (!IsHonourTile(t)) continue;
    int32_t v = ItemValue(hand, i);
    if (IsPairValue(v)) { ++sets; i += 1; }
    else if (v == 42 || v == 45) { ++sets; i += 2; }
    else if (v == 55) { ++sets; i += 3; }
  }
  TileList* open = SeatOpenList(seat);
  n = ItemCount(open);
  for (int i = 0; i < n; ++i) {
    Tile2 t = ItemTile(open, i);
    if (!IsHonourTile(t)) continue;
    int32_t m = ItemValue(open, i);
    if (m == 41 || m == 42) { ++sets; i += 2; }
    else if (m == 51 || m == 52 || m == 55) { ++sets; i += 3; }
  }
  return sets;
}

int CountPungs(int seat, int mode) {
  int total = 0;
  ForEachPungOrKong(seat, [&](Tile2 t) { total += mode == 1 ? SetFan(t, seat) : 1; });
  return total;
}

// This measures the longest unbroken run of one suit letter, so it depends on the order of the
// lists. The run carries over from the end of the hand into the exposed tiles. L and W tiles break
// a suit's run and do not set the result themselves.
int CountLargestSuit(int seat) {
  int best = 0, run = 0;
  char16_t last = 0;
  auto feed = [&](TileList* list) {
    int n = ItemCount(list);
    for (int i = 0; i < n; ++i) {
      char16_t c = ItemTile(list, i).Letter;
      run = (c == last) ? run + 1 : 1;
      last = c;
      if (c != u'L' && c != u'W' && run > best) best = run;
    }
  };
  feed(SeatHandList(seat));
  feed(SeatOpenList(seat));
  return best;
}

int CountChowShapes(int seat) {
  TileList* hand = SeatHandList(seat);
  int n = ItemCount(hand), complete = 0, partial = 0;
  for (int i = 0; i < n; ++i) {
    int32_t v = ItemValue(hand, i);
    if (v == 15 || v == 28) ++complete;
    if (v == 10 || v == 27) ++partial;
  }
  // The counts are of tiles, so they are divided by the size of the shape and leftovers are
  // dropped: six tiles worth 15 and three worth 10 give 2 + 1 = 3.
  return complete / 3 + partial / 2;
}

int32_t SumHandValues(int seat) {
  int32_t sum = 0;
  for (TileList* list : {SeatHandList(seat), SeatOpenList(seat)}) {
    int n = ItemCount(list);
    for (int i = 0; i < n; ++i) sum += ItemValue(list, i);
  }
  return sum;
}

// Exposed tiles decide first, since they can no longer be changed: two or more suits among them
// give 0, and a single suit wins even if the hand holds more of another. With no suit exposed, the
// largest count in the hand wins, and a tie goes to the earlier of B, C, D.
char16_t DominantSuit(int seat) {
  static constexpr char16_t kSuits[3] = {u'B', u'C', u'D'};
  int counts[3] = {0, 0, 0};
  auto count = [&](TileList* list) {
    int n = ItemCount(list);
    for (int i = 0; i < n; ++i) {
      char16_t c = ItemTile(list, i).Letter;
      for (int s = 0; s < 3; ++s)
        if (c == kSuits[s]) ++counts[s];
    }
  };
  count(SeatOpenList(seat));
  int suits = (counts[0] > 0) + (counts[1] > 0) + (counts[2] > 0);
  if (suits > 1) return 0;
  if (suits == 1) {
    for (int s = 0; s < 3; ++s)
      if (counts[s] > 0) return kSuits[s];
  }
  count(SeatHandList(seat));
  int best = -1;
  for (int s = 0; s < 3; ++s)
    if (counts[s] > 0 && (best < 0 || counts[s] > counts[best])) best = s;
  return best < 0 ? 0 : kSuits[best];
}

// The steps run in order of priority and the first firm choice returns. Each way out must go
// through finish, or the threshold is not stored. TargetHand is not cleared here, so when no step
// sets it, the value from before the call remains.
void ChooseTargetHand(int seat) {
  const auto& rules = CurrentRules();
  PlayerRecord& p = PlayerRecords[seat];
  const int skill = static_cast<int>(p.Skill);
  const bool fan = FanScoringOn();
  const bool east = SeatIsEast(seat);
  const bool dealerStreak = rules.DealerBonus != 0 && EastWinCount() > 0;
  const bool openChows = rules.AllowChowAll != 0 && rules.AllowChowOnMahjongOnly == 0;
  int threshold = 100;

  auto finish = [&]() { p.Threshold = static_cast<int16_t>(threshold); };

  // Step 1: the chow-claim threshold and the early exits.
  if (!fan) {
    static constexpr int kBySkill[4] = {100, 25, 30, 40};
    threshold = kBySkill[skill & 3];
    // A dealer streak ends the choice for skills 1 to 3 with threshold 100 and no new target. Open
    // chows give 55, and only skills 2 and 3 go on to look for a target.
    if ((dealerStreak || openChows) && skill != 0) {
      if (dealerStreak) { threshold = 100; finish(); return; }
      threshold = 55;
      if (skill == 1) { finish(); return; }
    } else {
      if (skill == 1 || skill == 2) {
        // For skills 1 and 2 the table value of 25 or 30 survives only when PayToWinnerOnly is set
        // and the seat is not East; the other cases give 40 or 100.
        if (rules.PayToWinnerOnly == 0 && rules.DealerBonus == 0) threshold = 40;
        else if (east) threshold = 100;
        else if (rules.PayToWinnerOnly == 0) threshold = 40;
      }
      if (skill == 1 && east) { finish(); return; }
    }
  }

  // Step 2: the counts.
  const int32_t V = SumHandValues(seat);
  const int P = CountPungs(seat, 0);
  const int R = CountHandPairs(seat);
  const int H = CountHonourTiles(seat);
  // When set, w lowers the wind, dragon and seven-pairs limits by one, so five pairs are enough
  // instead of six.
  const int w = rules.AllowPairOnMahjong ? 1 : 0;
  bool noted = false;
  // HandValue keeps the hand's sum at the time of choice; the reviews in ComputerDiscard later
  // compare the current sum with it.
  auto set = [&](int code) {
    p.TargetHand = code;
    p.HandValue = static_cast<uint16_t>(V & 0xFFFF);
  };
  auto choose = [&](int code, bool hundred) {
    set(code);
    if (hundred) threshold = 100;
    finish();
  };
  // Unlike choose, this does not end the search, so a later step can still replace the noted
  // target.
  auto note = [&](int code) { set(code); noted = true; };

  const bool fanMin = fan && rules.MinPoints > 0;

  // Step 3: limit-hand targets.
  if ((skill == 2 || skill == 3 || (fanMin && skill != 1)) && rules.AllowLimitHands) {
    if (LimitSwitch(6) && !openChows && ((P >= 2 && R >= 2) || P >= 3)) return choose(TargetAllPungsLimit, false);
    if (LimitSwitch(4) && CountTerminalTiles(seat) >= 7) return choose(TargetTerminalsLimit, true);
    if (LimitSwitch(1) || LimitSwitch(2)) {
      int W = CountWindTiles(seat);
      // The higher wind count is tried first; in the other order, ten winds would already satisfy
      // the limit of eight.
      if (W >= 10 - w && LimitSwitch(1)) return choose(TargetManyWinds, true);
      if (W >= 8 - w && LimitSwitch(2)) return choose(TargetFewWinds, true);
    }
    if (LimitSwitch(5) && CountDragonTiles(seat) >= 7 - w) return choose(TargetDragonsLimit, true);
    if (LimitSwitch(3) && H >= 9 && CountHonourSets(seat) >= 2) return choose(TargetHonoursLimit, false);
    if (LimitSwitch(15) && R >= 6 - w) note(TargetSevenPairs);
  }

  // Step 4: the margin.
  int m = 0;
  // The margin makes skill 2 more demanding, most of all as East without a fan minimum: there one
  // suit needs 11 tiles instead of 9. Open chows take 2 off the suit limits again.
  if (skill == 2) m = east ? (fanMin ? 1 : 2) : 1;

  // Step 5: suit and pung targets.
  if (skill == 2 || skill == 3 || fanMin) {
    const int S = CountLargestSuit(seat);
    const int k = openChows ? 2 : 0;
    if (S >= 9 + m - k) return choose(TargetOneSuit, true);
    if (S + H >= 9 + m - k) {
      int X = CountHonourSets(seat);
      // One honour set is enough while there are fewer than five honour tiles; from five on, two
      // sets are needed, so that loose honours do not lead to this target.
      if (X >= 1 && (H < 5 || X >= 2)) return choose(TargetOneSuitHonours, true);
    }
    if (P + R >= m + 3 || (fan && rules.MinPoints == 3 && P + R >= 2)) return choose(TargetPungHand, false);
  }

  // Step 6: simples targets.
  const int T = CountTerminalsAndHonours(seat);
  TileList* hand = SeatHandList(seat);
  const int n = ItemCount(hand);
  // A tile worth 42 or more is taken as part of a finished set, and one such set on the wrong side
  // rules out the target that would have to break it up.
  auto heavy = [&](bool wantTerminals) {
    for (int i = 0; i < n; ++i) {
      Tile2 t = ItemTile(hand, i);
      if (IsTerminalOrHonour(t) == wantTerminals && ItemValue(hand, i) >= 42) return true;
    }
    return false;
  };
  // This target is only noted, so step 7 can still turn it into a chow target. With margin 1, at
  // most four terminals and honours are accepted.
  if (T <= 5 - m && rules.AcceptSimples && H < 4 && !heavy(true)) {
    set(TargetAllSimples);
    noted = true;
    threshold = 100;
  } else if (T >= 8 + m && H < 4 && rules.AcceptNoSimples && !heavy(false)) {
    if (P >= 2 || R >= 2) return choose(TargetTerminalsHonours, true);
    finish();
    return;
  }

  // Step 7: chow targets.
  if (rules.AllowChows && rules.MaxChows == 4) {
    if ((CountChowShapes(seat) >= 3 || fan) && (rules.ValuelessDouble || fan) && P == 0 && H < 4 && R <= 1 &&
        CountHonourSets(seat) == 0) {
      int code;
      if (!rules.AcceptSimples) code = TargetChowHand;
      else if (T <= 2 || (T <= 4 && H >= 2)) code = TargetChowSimples;
      else code = noted ? p.TargetHand : TargetChowHand;
      return choose(code, true);
    }
  }

  // Step 8: the concealed target.
  if (p.TargetHand == TargetAllSimples || skill == 1 || !rules.AcceptConcealed || openChows || east) {
    finish();
    return;
  }
  if (((P >= 2 && R >= 2) || P >= 3 || CountChowShapes(seat) >= 3) && rules.AllowChows && rules.MaxChows == 4)
    set(TargetConcealed);
  finish();
}
