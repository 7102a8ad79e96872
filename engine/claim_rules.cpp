// Sacred and missed discards, Ready declarations and their stakes, the
// declared-Ready penalty, and the one-suit and fresh-tile liabilities.
#include "engine/claim_rules.h"

#include "engine/ai_common.h"
#include "engine/claims.h"
#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/score_sheet.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr std::u16string_view kProductTitle = u"Zanquil Mah Jong";
constexpr size_t kLogEntryLength = 3;  // tile code and seat digit

bool ValidSeat(int seat) { return seat >= 0 && seat < kSeatCount; }

bool SameTile(std::u16string_view a, std::u16string_view b) { return TextEqualNoCase(a, b); }

// Whether an entry of the log text (entries of three characters) holds the
// tile, and, when seatDigit is not 0, that seat.
bool LogHolds(std::u16string_view log, std::u16string_view tile, char16_t seatDigit) {
  for (size_t i = 0; i + kLogEntryLength <= log.size(); i += kLogEntryLength) {
    if (!SameTile(log.substr(i, 2), tile)) continue;
    if (seatDigit == 0 || log[i + 2] == seatDigit) return true;
  }
  return false;
}

// Whether any exposed set or the discards show the tile.
bool TileShown(std::u16string_view tile) {
  if (ListFind(0, AllDiscardsList, tile, 1) >= 0) return true;
  for (int s = 0; s < kSeatCount; ++s) {
    TileList* open = ExposedLists[s];
    for (int i = 0; i < ListCount(0, open); ++i)
      if (SameTile(ListItemText(0, open, i), tile)) return true;
  }
  return false;
}

}  // namespace

int CheckSacredDiscard(int seat, std::u16string_view tile) {
  if (!ValidSeat(seat) || tile.empty()) return 0;
  TileList* own = DiscardLists[seat];
  const int n = ListCount(0, own);
  switch (Settings.Rules.SacredDiscarded) {
    case 1:
      return n > 0 && SameTile(ListItemText(0, own, n - 1), tile) ? 1 : 0;
    case 2:
      for (int i = 0; i < n; ++i)
        if (SameTile(ListItemText(0, own, i), tile)) return 1;
      return 0;
    default:
      return 0;
  }
}

int CheckMissedDiscard(std::u16string_view tile) {
  const RuleSet& rules = Settings.Rules;
  const std::u16string_view log = TextView(Game.DiscardLog);
  if (log.size() <= kLogEntryLength) return 1;
  // The log without the current discard's entry.
  const std::u16string_view earlier = log.substr(0, log.size() - kLogEntryLength);
  if (!rules.MissedDiscarded || !LogHolds(earlier, tile, 0)) return 1;
  const bool chowWin = HandTest.ClaimedGroupCode[0][0] == u'c';
  if (!chowWin || rules.AllowChowAll || rules.AllowChowOnMahjongOnly) return 0;
  // A chow win: forbidden only when the same seat discarded the tile before.
  int discarder = Game.DiscarderSeat;
  if (!ValidSeat(discarder)) discarder = PreviousSeat(Game.CurrentSeat & 3);
  return LogHolds(earlier, tile, static_cast<char16_t>(u'0' + discarder)) ? 0 : 1;
}

void DeclareReadyFor(int seat) {
  if (Game.NoGameInProgress || !ValidSeat(seat)) return;
  PlayerRecord& player = PlayerRecords[seat];
  player.Ready = 1;
  player.DeclaredReady = 1;
  if (IsMenuItemChecked(CmdShowMessages)) {
    char16_t wind[12], said[kUiTextCap], text[2 * kUiTextCap], caption[kUiTextCap];
    LocalizedWindName(TextView(player.SeatWind), wind, 0);
    LoadUiString(546, said);
    FormatText(text, u"%s (%s) %s", TextView(player.Name), TextView(wind), TextView(said));
    LoadUiString(381, caption);
    ComposeBackBuffer(BoardLayer);
    PlayReadyPause();
    ShowMessageBox(TextView(text), TextView(caption), Game.AutoPlay);
  } else {
    PlayReadyPause();
  }
  DrawSeatPlates(1);
}

void DeclaredReadyPenaltyWithText(int textId) {
  PlayerRecord& human = PlayerRecords[0];
  if (!human.DeclaredReady) return;
  Game.ClaimTable[0][0] = 0;
  Game.HumanClaimRequested = 0;
  PlayEventSound(SoundFaultyClaim, 0, 0);
  char16_t text[kUiTextCap];
  LoadUiString(static_cast<uint32_t>(textId), text);
  ShowMessageBox(TextView(text), kProductTitle, MessageBoxModal);
  RevealHands(1);
  human.DeclaredReady = 0;
  human.Penalty += 100;
  Game.ReadyStakePool -= 100;
  DrawSeatPlates(1);
}

void DeclaredReadyPenalty() { DeclaredReadyPenaltyWithText(2024); }

void CheckHumanMissedWin(std::u16string_view tile, int onDiscard) {
  if (Settings.Rules.ReadyHand != 2 || !PlayerRecords[0].DeclaredReady || Game.AutoPlay) return;
  bool missed = false;
  if (onDiscard) {
    const Tile2 discard = MakeTile(TextView(Game.PendingDiscard));
    if (discard.Empty()) return;
    EvaluateClaim(0, discard, 1);
    // A win that the sacred or missed-discard rule forbids was never his.
    missed = ClaimRowIs(0, kClaimMahjong) && !CheckSacredDiscard(0, discard.Text()) &&
             CheckMissedDiscard(discard.Text());
    // He did not claim: a forbidden win leaves no row behind for the round.
    if (!missed) SetClaimRow(0, u"");
  } else {
    if (tile.empty()) return;
    // The hand he held when he drew: when he discarded another tile, the
    // drawn tile is taken out again and the discard put back for the test.
    TileList* hand = HandLists[0];
    TileList* own = DiscardLists[0];
    const std::u16string_view last = ListItemText(0, own, ListCount(0, own) - 1);
    TileCode discarded = {};
    TextCopy(discarded, last);
    const bool rebuild = Game.DiscardFromHand && discarded[0] != 0 && ListFind(0, hand, tile, 1) >= 0;
    if (rebuild) {
      ListDelete(0, hand, ListFind(0, hand, tile, 1));
      ListAdd(0, hand, TextView(discarded));
    }
    ClearScoreSheet(0);
    missed = TestHandAndScore(0, tile, 0, 0) != 0;
    if (rebuild) {
      ListDelete(0, hand, ListFind(0, hand, TextView(discarded), 1));
      ListAdd(0, hand, tile);
    }
  }
  if (missed) DeclaredReadyPenaltyWithText(onDiscard ? 2024 : 2023);
}

void CheckFeedingOneSuit(std::u16string_view tile, int claimer, int discarder) {
  if (!Settings.Rules.Allow9Penalty || !IsSuitTile(tile) || !ValidSeat(claimer)) return;
  TileList* open = ExposedLists[claimer];
  const int n = ListCount(0, open);
  if (n < 9) return;
  int sameSuit = 0;
  for (int i = 0; i < n; ++i) {
    std::u16string_view t = ListItemText(0, open, i);
    if (IsHonourTile(t) || t.empty()) continue;
    if (UpperCase(t[0]) != UpperCase(tile[0])) return;
    ++sameSuit;
  }
  if (sameSuit < 9) return;
  PlayerRecords[claimer].LiableSeat = discarder;
  for (PlayerRecord& p : PlayerRecords) p.FreshTileFlag = 0;
}

void CheckFreshTile(std::u16string_view tile, int claimer, int discarder) {
  if (!Settings.Rules.Allow5Penalty || Game.TilesLeft > 5 || tile.empty()) return;
  if (!ValidSeat(claimer) || !ValidSeat(discarder)) return;
  if (TileShown(tile)) return;
  PlayerRecords[discarder].FreshTileFlag = 1;
  PlayerRecords[claimer].LiableSeat = -1;
}
