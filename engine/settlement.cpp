// Settlement at the end of a hand.
//
// After a win the losers are scored (only when every player pays every
// other), the winner is capped at the limit, liability decides who pays, the
// payment mode decides how much, the losers settle among themselves, and the
// dealer bonus, penalties and Ready stakes follow. Every payment goes into the
// 4 x 4 table of CurrentHandRecord (entry [a][b]: what a received from b) and
// into the players' net payments. A drawn hand under PayAfterDraw pays the
// ready players from the others. The record then goes to the hand-record
// store and the points dialog opens (seams).
#include "engine/settlement.h"

#include <algorithm>

#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"

// Turns the outcome of a finished hand into points moved between the four seats. SettleWonHand
// runs in steps whose order matters: liability fixes the payer first, losers are scored only when
// PayToWinnerOnly is 0, and payments, penalties and stakes then collect in a local Ledger whose
// nets reach the Score fields near the end. SettleDrawnHand splits 600 points between ready and
// other seats without the Ledger. Both change the shared PlayerRecords and CurrentHandRecord in
// place and add to Score, so each must run once per hand, and both finish in StoreAndShow.
// FanCountUnit supplies the payment unit for fan-count scoring.
int32_t FanCountUnit(int32_t fans) {
  if (fans <= 0) return 1;
  if (fans <= 3) return 1 << fans;
  if (fans <= 6) return 16;
  if (fans <= 9) return 32;
  return 64;
}

namespace {

bool IsEastSeat(int p) { return std::u16string_view(PlayerRecords[p].SeatWind) == kEastKey; }

// Pay writes both directions at once, so the table stays antisymmetric and the nets sum to zero.
// Penalties and Ready stakes change Net directly and therefore do not appear in the Payments
// table.
struct Ledger {
  int32_t Net[kSeatCount] = {};
  // `to` receives `amount` from `from`, in the table and the nets.
  void Pay(int to, int from, int32_t amount) {
    // An unset payer (-1) or a seat paying itself is ignored. A negative amount is allowed and
    // reverses the direction, which the settlement among the losers relies on.
    if (to < 0 || to >= kSeatCount || from < 0 || from >= kSeatCount || to == from) return;
    CurrentHandRecord.Payments[to][from] += amount;
    CurrentHandRecord.Payments[from][to] -= amount;
    Net[to] += amount;
    Net[from] -= amount;
  }
};

bool DiscarderPaysAll() {
  const RuleSet& r = Settings.Rules;
  return r.PayToWinnerOnly == 1 || (r.PayToWinnerOnly == 2 && r.DiscarderPaysAll);
}

// Returns 0 when the key has no wind letter; ScoreLoser tests for that before comparing, so an
// unknown wind earns nothing.
char16_t WindLetterOf(std::u16string_view key) {
  std::u16string_view l = WindLetter(key);
  return l.empty() ? 0 : l[0];
}

// The first four values index the four-entry item and point tables in ScoreLoser, so their order
// must match those tables. KindOther lies outside them and has to be tested before any lookup.
enum TileKind { KindTerminal, KindDragon, KindWind, KindSimple, KindOther };

TileKind KindOf(std::u16string_view code) {
  // The first character gives the suit and the second the rank: B1 is a terminal, C5 a simple.
  // Bonus codes starting with X or Y fall through to KindOther.
  if (code.size() < 2) return KindOther;
  if (code[0] == u'L') return KindDragon;
  if (code[0] == u'W') return KindWind;
  if (code[0] == u'B' || code[0] == u'C' || code[0] == u'D') {
    return (code[1] == u'1' || code[1] == u'9') ? KindTerminal : KindSimple;
  }
  return KindOther;
}

// A loser's score from its concealed pungs and pairs and its exposed sets.
void ScoreLoser(int l) {
  const RuleSet& rules = Settings.Rules;
  PlayerScoreSheet& sheet = CurrentHandRecord.Sheets[l];
  // Many items below are built with +=, so the sheet must come in zeroed; SettleWonHand calls
  // ClearLoserSheet before this runs.
  int32_t* items = sheet.PointItems;
  int32_t* dbl = sheet.DoubleCounts;
  char16_t own = WindLetterOf(PlayerRecords[l].SeatWind);
  char16_t prevailing = WindLetterOf(Game.RoundWindName);
  // Sets the doubles to 1 instead of adding. When the seat wind is also the prevailing wind, one
  // set earns both doubles.
  auto windDoubles = [&](std::u16string_view code, int ownIndex, int prevailingIndex) {
    if (code.size() < 2) return;
    if (own && code[1] == own) dbl[ownIndex] = 1;
    if (prevailing && code[1] == prevailing) dbl[prevailingIndex] = 1;
  };
  int dragonSets = 0;
  bool dragonPair = false;

  // 1. Concealed pungs: three equal neighbours in the sorted hand, taken out.
  const TileList* hand = FindTileList(HandListNames[l]);
  // Views into the hand list's own texts, valid because nothing here changes that list. Tiles are
  // removed from this array only; the hand itself stays whole.
  std::u16string_view tiles[32];
  int n = 0;
  for (int i = 0; i < ListCount(0, hand) && n < 32; ++i) tiles[n++] = ListItemText(0, hand, i);
  for (int i = 0; i + 2 < n;) {
    if (tiles[i] == tiles[i + 1] && tiles[i] == tiles[i + 2]) {
      std::u16string_view code = tiles[i];
      switch (KindOf(code)) {
        case KindTerminal: items[ItemConcealedTerminalPung] += 8; break;
        case KindDragon:
          items[ItemConcealedDragonPung] += 8;
          dbl[DoubleDragonPungs] += 1;
          ++dragonSets;
          break;
        case KindWind:
          items[ItemConcealedWindPung] += 8;
          windDoubles(code, DoubleSeatWindPung, DoublePrevailingWindPung);
          break;
        case KindSimple: items[ItemConcealedSimplePung] += 4; break;
        case KindOther: break;
      }
      // Closes the gap by moving the tail down three places: with n = 13 and i = 4, entries 7 to
      // 12 move to 4 to 9 and n becomes 10. The scan then restarts at the front. A fourth equal
      // tile would stay behind as a single.
      std::copy(tiles + i + 3, tiles + n, tiles + i);
      n -= 3;
      i = 0;
    } else {
      ++i;
    }
  }
  // 2. Pairs among the tiles left.
  if (rules.CountPairForLosers || rules.Count3DragonsForLosers) {
    for (int i = 0; i + 1 < n;) {
      if (tiles[i] != tiles[i + 1]) {
        ++i;
        continue;
      }
      std::u16string_view code = tiles[i];
      if (KindOf(code) == KindDragon) {
        // Noted even when pairs earn no points, because the little three dragons test in step 7
        // needs it.
        dragonPair = true;
        if (rules.CountPairForLosers) items[ItemDragonPair] += 2;
      } else if (KindOf(code) == KindWind && rules.CountPairForLosers) {
        // A pair of the wind that is both seat and prevailing wind fills both items, 2 + 2 points.
        // A pair of a wind that is neither scores nothing.
        if (own && code[1] == own) items[ItemSeatWindPair] = 2;
        if (prevailing && code[1] == prevailing) items[ItemPrevailingWindPair] = 2;
      }
      i += 2;
    }
  }
  // 3. Exposed sets by their markers.
  const TileList* open = FindTileList(ExposedListNames[l]);
  int m = ListCount(0, open);
  for (int i = 0; i < m;) {
    // The value on a set's first tile decides the step: three tiles for a pung, four for a kong,
    // otherwise one, so chows are walked tile by tile without scoring.
    int32_t marker = ListGetData(0, open, i);
    std::u16string_view code = ListItemText(0, open, i);
    TileKind kind = KindOf(code);
    if (marker == SetMarkerPung || marker == SetMarkerRobbedPung) {
      static const int PungItems[4] = {ItemExposedTerminalPung, ItemExposedDragonPung, ItemExposedWindPung,
                                       ItemExposedSimplePung};
      static const int PungPoints[4] = {4, 4, 4, 2};
      if (kind != KindOther) items[PungItems[kind]] += PungPoints[kind];
      if (kind == KindDragon) {
        dbl[DoubleDragonPungs] += 1;
        ++dragonSets;
      }
      if (kind == KindWind) windDoubles(code, DoubleSeatWindPung, DoublePrevailingWindPung);
      i += 3;
    } else if (IsKongMarker(marker)) {
      bool concealed = marker == SetMarkerConcealedKong;
      static const int KongItems[4] = {ItemExposedTerminalKong, ItemExposedDragonKong, ItemExposedWindKong,
                                       ItemExposedSimpleKong};
      static const int KongPoints[4] = {16, 16, 16, 8};
      if (kind != KindOther) {
        // Relies on each concealed kong item directly following its exposed one in the
        // enumeration. A concealed terminal kong scores 16 * 2 = 32, an exposed simple one 8.
        items[KongItems[kind] + (concealed ? 1 : 0)] += KongPoints[kind] * (concealed ? 2 : 1);
      }
      if (kind == KindDragon) {
        dbl[DoubleDragonKongs] += 1;
        ++dragonSets;
      }
      if (kind == KindWind) windDoubles(code, DoubleSeatWindKong, DoublePrevailingWindKong);
      i += 4;
    } else {
      i += 1;
    }
  }
  // 4. Base and bonus tiles.
  int32_t base = 0;
  // Summed before the bonus tiles are read; the loop below therefore adds its 4 points to both
  // base and the item, and nothing is counted twice.
  for (int i = 0; i < PointItemCount; ++i) base += items[i];
  if (rules.UseExtendedTiles) {
    const TileList* bonus = FindTileList(BonusListNames[l]);
    int seatNumber = SeatWindNumber(PlayerRecords[l].SeatWind);
    int heldX = 0, heldY = 0;
    for (int i = 0; i < ListCount(0, bonus); ++i) {
      std::u16string_view code = ListItemText(0, bonus, i);
      if (code.size() < 2 || (code[0] != u'X' && code[0] != u'Y')) continue;
      bool x = code[0] == u'X';
      int number = code[1] - u'0';
      base += 4;
      items[x ? ItemBonusX : ItemBonusY] += 4;
      (x ? heldX : heldY) |= (number >= 1 && number <= 4) ? 1 << (number - 1) : 0;
      if (rules.CountExtraDoubleForLosers && number == seatNumber) dbl[x ? DoubleOwnBonusX : DoubleOwnBonusY] = 1;
    }
    if (rules.CountExtraDoubleForLosers) {
      int all = rules.AllFlowers3Double ? 3 : 2;
      // Bits 0 to 3 stand for tiles 1 to 4, so holding 1 and 3 gives 5 and the full set gives 15.
      // The full set's doubles replace the double for the own tile, they do not add to it.
      if (heldX == 0xF) {
        dbl[DoubleAllBonusX] = all;
        dbl[DoubleOwnBonusX] = 0;
      }
      if (heldY == 0xF) {
        dbl[DoubleAllBonusY] = all;
        dbl[DoubleOwnBonusY] = 0;
      }
    }
  }
  sheet.BasePoints = base;
  // 5-7. Rounding before doubling, little three dragons, doubling and the limit.
  int32_t value = base;
  // With RoundToTen 2 the rounded base is what gets doubled, and RoundedPoints keeps the value
  // before doubling. With 1 the rounding comes after the limit, and with 0 there is none.
  if (rules.RoundToTen == 2) {
    value = RoundToNearestTen(base);
    sheet.RoundedPoints = value;
  }
  // Two dragon pungs or kongs, concealed or exposed, plus a dragon pair in the hand. The doubles
  // of the single sets are wiped first, so the hand gets 3 in their place.
  if (rules.Count3DragonsForLosers && dragonSets == 2 && dragonPair) {
    dbl[DoubleDragonPungs] = 0;
    dbl[DoubleDragonKongs] = 0;
    dbl[DoubleLittleDragons] = 3;
  }
  value = std::min(ApplyDoubleCounts(value, sheet.DoubleCounts), rules.LimitPoints);
  sheet.DoubledPoints = value;
  // 8. Penalty and Ready stake.
  if (PlayerRecords[l].Penalty > 0) sheet.PenaltyPoints = -PlayerRecords[l].Penalty;
  if (rules.ReadyHand == 2 && PlayerRecords[l].DeclaredReady) sheet.StakePool = -100;
  // 9. Rounding after doubling.
  if (rules.RoundToTen == 1) {
    value = RoundToNearestTen(value);
    sheet.RoundedPoints = value;
  } else if (rules.RoundToTen == 0) {
    sheet.RoundedPoints = value;
  }
  // The settlement among the losers reads this total, so every loser must be scored before that
  // step begins.
  FinalTotals[l] = value;
  sheet.HandTotal = value;
}

// NetPayment and ScoreAfter need no clearing here, since the last step of SettleWonHand overwrites
// them on every sheet.
void ClearLoserSheet(PlayerScoreSheet& s) {
  std::fill(std::begin(s.PointItems), std::end(s.PointItems), 0);
  std::fill(std::begin(s.DoubleCounts), std::end(s.DoubleCounts), 0);
  s.LimitHandCode = 0;
  s.BasePoints = s.DoubledPoints = s.RoundedPoints = s.PenaltyPoints = 0;
}

// Stores the record before the dialog opens, and does so even when show is false. Mode 0 is used
// after a win and mode 2 after a drawn hand, where the hands are revealed first.
void StoreAndShow(int pointsMode, bool show) {
  char16_t path[260] = {};
  GetHandHistoryPath(path, 260);
  WriteHandRecord(std::u16string_view(path), Game.HandNumber);
  if (show) {
    if (pointsMode == 2) RevealHands(1);
    ShowPointsDialog(pointsMode);
  }
}

}  // namespace

// FinalTotals and the score sheet of the winner must already be filled. Without a valid winner it
// returns at once, storing and showing nothing.
void SettleWonHand() {
  const int w = Game.WinnerSeat;
  if (w < 0 || w >= kSeatCount) return;
  const RuleSet& rules = Settings.Rules;
  const bool fan = FanCountScoring();
  HandRecord& rec = CurrentHandRecord;
  PlayerScoreSheet& ws = rec.Sheets[w];
  // Decided once, up front, because the nine-tile liability may later write a seat into
  // Game.DiscarderSeat. A missing or invalid discarder, or the winner itself, counts as
  // self-drawn.
  const bool selfDrawn = Game.DiscarderSeat < 0 || Game.DiscarderSeat >= kSeatCount || Game.DiscarderSeat == w;
  int payer = selfDrawn ? -1 : Game.DiscarderSeat;
  bool liable = false;

  // 1. Clear the losers' sheets and the payments.
  for (int p = 0; p < kSeatCount; ++p) {
    // The winner's sheet is kept, as it holds the score this settlement is based on.
    if (p != w) ClearLoserSheet(rec.Sheets[p]);
    for (int q = 0; q < kSeatCount; ++q) rec.Payments[p][q] = 0;
  }
  Ledger ledger;
  if (ws.LimitHandCode > 0) ws.BasePoints = ws.RoundedPoints = rules.LimitPoints;

  // 2. Nine-tile liability.
  if (rules.Allow9Penalty) {
    // The liability stands only if the winning hand has the one-suit double; otherwise the
    // winner's LiableSeat is dropped.
    if (ws.DoubleCounts[DoubleOneSuit] == 0) {
      PlayerRecords[w].LiableSeat = -1;
    } else {
      rec.NineTileLiableSeat = -1;
      int L = PlayerRecords[w].LiableSeat;
      if (L >= 0 && L < kSeatCount && L != w) {
        if (L == payer && DiscarderPaysAll()) {
          // The discarder pays all anyway: the liability lapses.
        } else if (selfDrawn || L == payer) {
          // Applies when the winner drew the tile or the liable seat discarded it. If seat 0 draws
          // its own winning tile and seat 2 is liable, seat 2 becomes the payer; had seat 1
          // discarded it, nothing would change.
          liable = true;
          payer = L;
          Game.DiscarderSeat = L;
          rec.NineTileLiableSeat = L;
        }
      }
    }
  }
  // 3. Fresh-tile liability: only the discarder of the winning tile carries the flag.
  if (rules.Allow5Penalty) {
    rec.FreshTileLiableSeat = -1;
    for (int p = 0; p < kSeatCount; ++p) {
      if (p == w || !PlayerRecords[p].FreshTileFlag) continue;
      if (DiscarderPaysAll()) {
        // Clearing the flag also matters further down, where the fan-count branch tests it to
        // choose a single payer.
        PlayerRecords[p].FreshTileFlag = 0;
      } else {
        liable = true;
        // Runs after the nine-tile check, so a fresh-tile payer replaces one chosen there.
        payer = p;
        rec.FreshTileLiableSeat = p;
      }
    }
  }
  // 4. The losers' scores.
  for (int l = 0; l < kSeatCount; ++l) {
    if (l == w) continue;
    if (rules.PayToWinnerOnly == 0) {
      ScoreLoser(l);
    } else {
      PlayerScoreSheet& s = rec.Sheets[l];
      // Unscored losers still get their stake and penalty entries. ScoreLoser does this itself for
      // scored ones.
      if (rules.ReadyHand == 2 && PlayerRecords[l].DeclaredReady && !fan) s.StakePool = -100;
      s.PenaltyPoints = -PlayerRecords[l].Penalty;
    }
  }
  // 5. The winner's total.
  PlayerRecords[w].Penalty = 0;
  int32_t T = FinalTotals[w];
  // From the eighth repeat on, the dealer bonus takes the form of a full limit payment, which is
  // why step 8 handles only repeats 1 to 7.
  if (ws.LimitHandCode > 0 || T > rules.LimitPoints || (rules.DealerBonus && Game.SettledRepeatCount > 7)) {
    T = rules.LimitPoints;
  }
  FinalTotals[w] = T;
  ws.HandTotal = (rules.DealerBonus && Game.SettledRepeatCount >= 8) ? ws.RoundedPoints : T;

  // 6. Payments to the winner.
  int singlePayer = -1;  // the one payer of a single-payer row (for the dealer bonus)
  // The second amount is for the seat holding East, which pays double when another seat wins in
  // the points modes.
  auto eachOther = [&](int32_t amount, int32_t eastAmount) {
    for (int p = 0; p < kSeatCount; ++p) {
      if (p != w) ledger.Pay(w, p, IsEastSeat(p) ? eastAmount : amount);
    }
  };
  if (!fan) {
    if (IsEastSeat(w)) {
      if ((rules.PayToWinnerOnly == 1 || liable) && payer >= 0) {
        // One payer covers what three would pay: with T = 100, 600 here against 200 from each of
        // the three in the other branch.
        ledger.Pay(w, payer, 6 * T);
      } else {
        eachOther(2 * T, 2 * T);
      }
    } else if (((rules.PayToWinnerOnly == 0 || selfDrawn) && !liable) || payer < 0) {
      // With T = 100 two losers pay 100 and East pays 200, the same 400 in all that the single
      // payer below owes.
      eachOther(T, 2 * T);
    } else {
      ledger.Pay(w, payer, 4 * T);
      singlePayer = payer;
    }
  } else {
    int32_t U = FanCountUnit(T);
    ws.DoubledPoints = U;
    // Seat winds play no part in fan counting. With 5 fans U is 16: a self-drawn win takes 32 from
    // each loser, 96 in all; a discard takes 32 from the discarder and 16 from the two others, 64
    // in all.
    if (selfDrawn && !liable) {
      eachOther(2 * U, 2 * U);
    } else if (payer >= 0 && PlayerRecords[payer].FreshTileFlag) {
      ledger.Pay(w, payer, 4 * U);
      singlePayer = payer;
    } else if (!selfDrawn && (rules.DiscarderPaysAll || liable) && payer >= 0) {
      ledger.Pay(w, payer, 4 * U);
      singlePayer = payer;
    } else if (!selfDrawn && payer >= 0) {
      for (int p = 0; p < kSeatCount; ++p) {
        if (p != w) ledger.Pay(w, p, p == payer ? 2 * U : U);
      }
    } else if (payer >= 0) {
      // Reached when a self-drawn win has a liable payer without the fresh-tile flag, who then
      // carries all three shares of 2 * U.
      ledger.Pay(w, payer, 6 * U);
      singlePayer = payer;
    }
  }
  // 7. The losers among themselves.
  if (rules.PayToWinnerOnly == 0) {
    for (int a = 0; a < kSeatCount; ++a) {
      for (int b = a + 1; b < kSeatCount; ++b) {
        if (a == w || b == w) continue;
        // With totals of 40 for a and 100 for b the amount is -60, so a pays b 60, or 120 if
        // either of them is East.
        int32_t amount = FinalTotals[a] - FinalTotals[b];
        if (IsEastSeat(a) || IsEastSeat(b)) amount *= 2;
        ledger.Pay(a, b, amount);
      }
    }
  }
  // 8. Dealer bonus.
  if (rules.DealerBonus && Game.SettledRepeatCount >= 1 && Game.SettledRepeatCount <= 7) {
    // Booked as penalties so that the next step moves it to the winner. With k = 2 in a points
    // mode, a single payer owes 600, otherwise each loser owes 200.
    int32_t k = Game.SettledRepeatCount;
    if (singlePayer >= 0) {
      PlayerRecords[singlePayer].Penalty += (fan ? 24 : 300) * k;
    } else {
      for (int p = 0; p < kSeatCount; ++p) {
        if (p != w) PlayerRecords[p].Penalty += (fan ? 8 : 100) * k;
      }
    }
  }
  // 9. Penalties go to the winner.
  for (int p = 0; p < kSeatCount; ++p) {
    int32_t pen = PlayerRecords[p].Penalty;
    if (p == w || pen <= 0) continue;
    ledger.Net[p] -= pen;
    ledger.Net[w] += pen;
    // The winner's Penalty was zeroed in step 5 and now runs negative: three penalties of 100
    // leave it at -300.
    PlayerRecords[w].Penalty -= pen;
    AddToSessionTotals(p, 0, pen);
    AddToSessionTotals(w, pen, 0);
  }
  // 10. Ready stakes, then the losers' scores.
  if (rules.ReadyHand == 2 && !fan) {
    for (int p = 0; p < kSeatCount; ++p) {
      if (p == w || !PlayerRecords[p].DeclaredReady) continue;
      ledger.Net[p] -= 100;
      ledger.Net[w] += 100;
      AddToSessionTotals(p, 0, 100);
      AddToSessionTotals(w, 100, 0);
    }
  }
  for (int p = 0; p < kSeatCount; ++p) {
    if (p != w) PlayerRecords[p].Score += ledger.Net[p];
  }
  // 11. The stake pool is only recorded on the winner's sheet.
  if (rules.ReadyHand == 2 && !fan) {
    // A ready winner's own 100 is left out, so a pool of 300 is recorded as 200. Ledger and scores
    // are not touched, as the stakes were already moved in step 10.
    if (PlayerRecords[w].DeclaredReady && Game.ReadyStakePool >= 101) {
      ws.StakePool = Game.ReadyStakePool - 100;
    } else if (!PlayerRecords[w].DeclaredReady && Game.ReadyStakePool > 0) {
      ws.StakePool = Game.ReadyStakePool;
    }
  }
  // 12. The winner's score and every sheet's result.
  PlayerRecords[w].Score += ledger.Net[w];
  for (int p = 0; p < kSeatCount; ++p) {
    PlayerScoreSheet& s = rec.Sheets[p];
    s.NetPayment = ledger.Net[p];
    s.ScoreAfter = PlayerRecords[p].Score;
    // Written again because the dealer bonus may have raised the penalties since the losers were
    // scored. The winner's negative Penalty turns into a positive amount received.
    s.PenaltyPoints = -PlayerRecords[p].Penalty;
  }
  // Takes back the liable seat that may have been entered as discarder. It must precede
  // BuildHandRecord; NineTileLiableSeat still names that seat.
  if (selfDrawn) Game.DiscarderSeat = -1;
  BuildHandRecord();
  StoreAndShow(0, true);
}

void SettleDrawnHand() {
  HandRecord& rec = CurrentHandRecord;
  // Only seat 0 is tested here; the Ready flags of the other seats are taken as they stand.
  if (!PlayerRecords[0].Ready) {
    ClearScoreSheet(0);
    if (TestHandAndScore(0, u"ZZ", 0, 1)) PlayerRecords[0].Ready = 1;
  }
  int r = 0;
  for (int p = 0; p < kSeatCount; ++p) r += PlayerRecords[p].Ready ? 1 : 0;
  // With nobody or everybody ready no points move, penalties included. This also keeps both
  // divisions below away from zero.
  bool paid = r > 0 && r < kSeatCount;
  if (paid) {
    // One ready seat gains 600 and the others lose 200 each; two gain 300 and two lose 300; three
    // gain 200 and the last loses 600.
    int32_t gain = 600 / r, loss = 600 / (kSeatCount - r);
    for (int p = 0; p < kSeatCount; ++p) {
      PlayerScoreSheet& s = rec.Sheets[p];
      s.NetPayment = 0;
      int32_t pen = PlayerRecords[p].Penalty;
      if (pen > 0) {
        // A drawn hand's penalties are paid to nobody.
        s.PenaltyPoints = -pen;
        s.NetPayment -= pen;
        AddToSessionTotals(p, 0, pen);
      }
      s.NetPayment += PlayerRecords[p].Ready ? gain : -loss;
      s.ScoreAfter = PlayerRecords[p].Score + s.NetPayment;
      PlayerRecords[p].Score = s.ScoreAfter;
    }
    // Splits each loss evenly over the ready seats: 200, 150 or 200 for one, two or three of them.
    // Penalties stay out of the table.
    int32_t entry = loss / r;
    for (int a = 0; a < kSeatCount; ++a) {
      if (!PlayerRecords[a].Ready) continue;
      for (int b = 0; b < kSeatCount; ++b) {
        if (PlayerRecords[b].Ready) continue;
        // Adds to the table without clearing it first, so the entries must be zero on entry.
        rec.Payments[a][b] += entry;
        rec.Payments[b][a] -= entry;
      }
    }
  }
  StoreAndShow(2, paid || Game.GameOver);
}
