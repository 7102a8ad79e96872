// The claim round and the evaluation of each seat's claim on a discard. A
// computer's claim is decided by the hand test and its wishes; the human's
// tapped claim is evaluated the same way and answered with a message when
// it cannot stand.
#include "engine/claims.h"

#include "engine/ai_decisions.h"
#include "engine/ai_discard.h"
#include "engine/ai_state.h"
#include "engine/claim_resolution.h"
#include "engine/claim_rules.h"
#include "engine/hand_test.h"
#include "engine/score_sheet.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/seam_view.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// The chows a discard of rank r can complete: (lowest rank, lower partner,
// higher partner), in the order they are tried.
struct ChowCandidate {
  // Start is the lowest rank of the finished chow and can be the discard's own rank; Low and High
  // are the two tiles that must come from the hand.
  int Start, Low, High;
};
// Fills out from the front and returns how many entries are valid; the rest stay unset. Rank 5
// gives three candidates, starting at 3 (needs 3 and 4), 4 (needs 4 and 6) and 5 (needs 6 and 7).
// A rank outside 1 to 9 gives 0.
int ChowCandidates(int r, ChowCandidate (&out)[3]) {
  int n = 0;
  auto add = [&](int start, int low, int high) { out[n++] = {start, low, high}; };
  if (r == 1) add(1, 2, 3);
  else if (r == 2) { add(1, 1, 3); add(2, 3, 4); }
  else if (r >= 3 && r <= 7) { add(r - 2, r - 2, r - 1); add(r - 1, r - 1, r + 1); add(r, r + 1, r + 2); }
  else if (r == 8) { add(6, 6, 7); add(7, 7, 9); }
  else if (r == 9) add(7, 7, 8);
  return n;
}

void ClearHumanClaimData() {
  Game.ChowChoices[0] = 0;
  Game.HumanSetOption[0] = 0;
  Game.HumanClaimRequested = 0;
  HandTest.ClaimedGroupCode[0][0] = 0;
  HandTest.ClaimCompletesPung = 0;
  HandTest.ClaimCompletesPair = 0;
}

void ShowWithSuffix(uint32_t textId) {
  char16_t text[kUiTextCap], suffix[kUiTextCap], line[2 * kUiTextCap];
  LoadUiString(textId, text);
  FaultyClaimSuffix(suffix, kUiTextCap);
  FormatText(line, u"%s%s", text, suffix);
  ShowFaultyClaim(line);
}

// The message names the wind of seat 3, the seat before the human's, whose discards he may chow
// whenever chows are allowed at all.
void ShowChowRefusal(uint32_t textId) {
  char16_t format[kUiTextCap], suffix[kUiTextCap], wind[12], line[2 * kUiTextCap];
  LoadUiString(textId, format);
  FaultyClaimSuffix(suffix, kUiTextCap);
  LocalizedWindName(TextView(PlayerRecords[3].SeatWind), wind, 0);
  FormatText(line, format, wind, suffix);
  ShowFaultyClaim(line);
}

}  // namespace

std::u16string_view ClaimRow(int seat) { return TextView(Game.ClaimTable[seat & 3]); }
void SetClaimRow(int seat, std::u16string_view word) { TextCopy(Game.ClaimTable[seat & 3], word); }
bool ClaimRowIs(int seat, std::u16string_view word) { return ClaimRow(seat) == word; }

void ClearClaimTable() {
  for (int s = 0; s < 4; ++s) Game.ClaimTable[s][0] = 0;
}

// The seat directly before may feed a chow whenever AllowChows is set. For other discarders
// AllowChowOnMahjongOnly overrides AllowChowAll, so with both set the answer is false.
bool ChowPermitted(int seat, int discarder) {
  const auto& rules = CurrentRules();
  if (!rules.AllowChows) return false;
  return discarder == PrevSeat(seat) || (rules.AllowChowAll && !rules.AllowChowOnMahjongOnly);
}

// Leaves an empty string when AllowClaimPenalty is off, so callers can append the result
// unconditionally.
void FaultyClaimSuffix(char16_t* buffer, size_t cap) {
  buffer[0] = 0;
  if (!CurrentRules().AllowClaimPenalty) return;
  char16_t line[kUiTextCap];
  LoadUiString(391, line);
  TextCopy(buffer, cap, u"\n");
  TextAppend(buffer, cap, TextView(line));
}

void ShowFaultyClaim(std::u16string_view text) {
  char16_t caption[kUiTextCap];
  PlayEventSound(SoundFaultyClaim, 0, 1);
  ComposeBackBuffer(0);
  LoadUiString(383, caption);
  ShowMessageBox(text, TextView(caption), MessageBoxModal);
  if (CurrentRules().AllowClaimPenalty) PlayerRecords[0].Penalty += 100;
}

// Tests only what the hand holds; whether the rules let this seat chow from the discarder is
// ChowPermitted's question.
int CanChow(int seat, Tile2 tile) {
  if (!IsSuitTile(tile)) return 0;
  ChowCandidate c[3];
  const int n = ChowCandidates(TileRank(tile), c);
  TileList* hand = SeatHandList(seat);
  for (int k = 0; k < n; ++k) {
    if (FindTileIn(hand, MakeSuitTile(tile.Letter, c[k].Low)) >= 0 &&
        FindTileIn(hand, MakeSuitTile(tile.Letter, c[k].High)) >= 0)
      return 1;
  }
  return 0;
}

// Writes the seat's verdict into its claim row. The discarder is derived from Game.CurrentSeat, so
// that must already be the seat after the discarder. With onlyWin set, the test ends after the win
// check and shows no message.
void EvaluateClaim(int s, Tile2 t, int onlyWin) {
  const auto& rules = CurrentRules();
  PlayerRecord& p = PlayerRecords[s];
  const bool computer = IsComputerSeat(s);
  const int discarder = PrevSeat(Game.CurrentSeat);
  // 1. The scatter draw can skip the seat.
  if (computer && ScatterSkips(s, 1)) return;
  // 2. Fresh row.
  Game.ChowChoices[0] = 0;
  if (s == 0) Game.HumanSetOption[0] = 0;
  HandTest.ClaimedChowStart[s] = -1;
  SetClaimRow(s, u"");
  Game.ClaimerMustDiscard = 0;
  TileList* hand = SeatHandList(s);

  // 3. The win test.
  bool win = false;
  // Under ReadyHand 1 an undeclared seat cannot win, so the test is skipped, but its set claims
  // are still examined below.
  if (!(rules.ReadyHand == 1 && !p.DeclaredReady)) {
    ClearScoreSheet(s);
    if (TestHandAndScore(s, t.Text(), 1, 0)) {
      // A sacred tile ends the computer's evaluation with an empty row, so it does not take the
      // tile for a pung, kong or chow either.
      if (computer && CheckSacredDiscard(s, t.Text())) return;
      SetClaimRow(s, kClaimMahjong);
      win = true;
      if (computer) return;
      if (onlyWin) return;
    }
  }
  // 4. No win.
  if (!win) {
    if (onlyWin) return;
    // A declared human may claim nothing but a win here. The illegal word marks the row so that
    // RunClaimRound discards it instead of resolving it.
    if (!computer && rules.ReadyHand == 2 && p.DeclaredReady && !rules.AllowMJPenalty) {
      ShowWithSuffix(547);
      SetClaimRow(0, kClaimIllegal);
      ClearHumanClaimData();
      return;
    }
  }
  // 5. A computer without a win.
  if (computer && !win) {
    if (rules.ReadyHand == 2 && p.DeclaredReady) return;
    if (Game.LastDiscardPhase) return;
    if (p.Ready && p.Skill != 3 && !WantsReadyKongClaim(s, t)) return;
  }
  // 6. Pung and kong.
  const int copies = CountTileIn(hand, t);
  if (copies == 2) {
    // Only the human gets here with a win, as a computer has already returned. The row keeps
    // Mahjong, and the possible set is noted beside it as an option.
    if (win) TextCopy(Game.HumanSetOption, u"P");
    else if (WantsPungClaim(s, t)) SetClaimRow(s, kClaimPung);
  } else if (copies == 3) {
    if (win) TextCopy(Game.HumanSetOption, u"K");
    else if (CanUseInChow(s, t, 0) && !p.Ready) SetClaimRow(s, kClaimPung);
    else if (WantsKong(s, t)) SetClaimRow(s, kClaimKong);
  }
  // 7. A declared human whose win the missed-discard rule forbids.
  if (!computer && rules.ReadyHand == 2 && p.DeclaredReady && win && !CheckMissedDiscard(t.Text())) {
    // CheckMissedDiscard reads ClaimedGroupCode to recognise a chow win, so the claim data may be
    // cleared only after that test.
    PlayEventSound(SoundFaultyClaim, 0, 1);
    char16_t text[kUiTextCap], caption[kUiTextCap];
    LoadUiString(548, text);
    LoadUiString(383, caption);
    ShowMessageBox(TextView(text), TextView(caption), MessageBoxModal);
    SetClaimRow(0, kClaimIllegal);
    ClearHumanClaimData();
    return;
  }
  // 8. Which seats test chows.
  const bool rowEmpty = ClaimRow(s).empty();
  if (computer && !rowEmpty) return;
  const bool permitted = ChowPermitted(s, discarder);
  // A human with an empty row goes on even where chows are not permitted, so that step 10 can tell
  // him why his chow is refused.
  if (!((!computer && rowEmpty) || permitted)) return;
  // 9. Chows.
  if (IsSuitTile(t)) {
    ChowCandidate c[3];
    const int n = ChowCandidates(TileRank(t), c);
    for (int k = 0; k < n; ++k) {
      const int a = FindTileIn(hand, MakeSuitTile(t.Letter, c[k].Low));
      const int b = FindTileIn(hand, MakeSuitTile(t.Letter, c[k].High));
      if (a < 0 || b < 0) continue;
      if (!computer) {
        // Every possible chow is collected for the human by its lowest rank: a 5 claimed with 3,
        // 4, 6 and 7 in hand gives "345". A Mahjong row already set is kept.
        char16_t digit[2] = {static_cast<char16_t>(u'0' + c[k].Start), 0};
        TextAppend(Game.ChowChoices, TextView(digit));
        if (ClaimRow(0).empty()) SetClaimRow(0, kClaimChow);
      } else if (WantsChowClaim(s, t, a, b)) {
        HandTest.ClaimedChowStart[s] = c[k].Start;
        SetClaimRow(s, kClaimChow);
        // A computer settles for the first candidate it wants, so the order of ChowCandidates
        // matters.
        break;
      }
    }
  }
  // 10. The human's set claims that may be faulty.
  if (computer) return;
  if (ClaimRowIs(0, kClaimChow)) {
    if (permitted) return;
    SetClaimRow(0, u"");
    // The refused chow's group code and choices go together with the row, so nothing later takes
    // them for a standing claim.
    if (HandTest.ClaimedGroupCode[0][0] == u'c') HandTest.ClaimedGroupCode[0][0] = 0;
    Game.ChowChoices[0] = 0;
    if (rules.AllowMJPenalty) return;
    if (!rules.AllowChows) ShowWithSuffix(527);
    else if (!rules.AllowChowAll) ShowChowRefusal(528);
    else ShowChowRefusal(529);
    return;
  }
  if (!ClaimRow(0).empty()) return;
  // With one matching tile in hand, the discard could only make a pair, which cannot be claimed
  // without a win.
  if (copies == 1) {
    if (HandTest.ClaimedGroupCode[0][0] == u't') HandTest.ClaimedGroupCode[0][0] = 0;
    HandTest.ClaimCompletesPair = 0;
    if (!rules.AllowMJPenalty) ShowWithSuffix(rules.AllowPairOnMahjong ? 530 : 531);
    return;
  }
  if (!rules.AllowMJPenalty) ShowWithSuffix(533);
}

// Runs once per discard: the computer seats are evaluated, then the human, and then the rows are
// resolved.
void RunClaimRound() {
  // Rows must be emptied first, because EvaluateClaim can return on a scatter skip before it
  // resets its own row, and the discarder's row is not evaluated at all.
  ClearClaimTable();
  ClearHandRecord();
  Game.DrewReplacementTile = 0;
  const Tile2 t = PendingDiscardTile();
  // Starts at the seat after the discarder and stops short of him: with CurrentSeat 3 the order is
  // 3, 0, 1, and seat 2 discarded.
  for (int k = 0; k < 3; ++k) {
    const int seat = (Game.CurrentSeat + k) & 3;
    if (seat == 0 && !AutoPlayOn()) continue;
    EvaluateClaim(seat, t, 0);
  }
  // The human comes after the computers because each evaluation empties ChowChoices, and a later
  // one would erase his. Without a tap, a declared human is checked for a win he let pass.
  if (Game.HumanClaimRequested) EvaluateClaim(0, t, 0);
  else CheckHumanMissedWin(t.Text(), 1);

  int resolved = 0;
  // Under AllowMJPenalty a tap goes to resolution even when the human's row is empty, since
  // EvaluateClaim stayed silent about the faulty claim.
  if (Game.HumanClaimRequested && CurrentRules().AllowMJPenalty && !AutoPlayOn() && !ClaimRowIs(0, kClaimIllegal)) {
    Game.HumanClaimRequested = 0;
    resolved = ResolveClaims(t, 1);
  } else {
    // An illegal row is not empty, so it would otherwise count as a claim in the loop below.
    if (ClaimRowIs(0, kClaimIllegal)) SetClaimRow(0, u"");
    Game.HumanClaimRequested = 0;
    bool any = false;
    for (int s = 0; s < 4; ++s) any = any || !ClaimRow(s).empty();
    if (any) resolved = ResolveClaims(t, 0);
  }
  if (!resolved) {
    // Nobody took the tile: it stays at the end of the discarder's row.
    const int discarder = PrevSeat(Game.CurrentSeat);
    const bool zoom = !Settings.ShowDiscardSource || Game.DiscardFromHand;
    DrawTile(t.Text(), discarder, ItemCount(SeatDiscardList(discarder)) - 1, PlaceDiscard, zoom ? 3 : 0);
    Game.LastDiscardPhase = 0;
  }
}
