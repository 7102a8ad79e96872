// Claim resolution: chooses the claim that stands, lets the human confirm
// or choose his claim, and carries it out (discard piles, exposed set,
// unseen counts, then the claimer's win, kong replacement or discard).
#include "engine/claim_resolution.h"

#include "engine/ai_decisions.h"
#include "engine/ai_discard.h"
#include "engine/ai_state.h"
#include "engine/tile_lists.h"
#include "platform/random.h"
#include "engine/ai_valuation.h"
#include "engine/bonus_tiles.h"
#include "engine/claim_rules.h"
#include "engine/claims.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/human_moves.h"
#include "engine/kongs.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/seam_view.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr int kMaxPasses = 16;  // every pass empties or narrows row 0
constexpr uint32_t kClaimedTilePauseMs = 100;

// The kind text of a claim word ("Kong", 422 pung, 434 chow, 453 pair,
// 452 Mahjong).
void ClaimKindText(std::u16string_view word, char16_t (&out)[kUiTextCap]) {
  out[0] = 0;
  if (word == kClaimKong) TextCopy(out, u"Kong");
  else if (word == kClaimPung) LoadUiString(422, out);
  else if (word == kClaimChow) LoadUiString(434, out);
  else if (word == kClaimPair || word == kClaimIrregular) LoadUiString(453, out);
  else if (word == kClaimMahjong) LoadUiString(452, out);
}

// The claim notice: who takes which tile from whom, and the other claims.
void BuildClaimNotice(int claimer, int d, Tile2 t, bool win, char16_t (&out)[2 * kUiTextCap]) {
  char16_t format[kUiTextCap], wind[12], tileName[kUiTextCap], phrase[24], kind[kUiTextCap];
  LocalizedWindName(TextView(PlayerRecords[claimer].SeatWind), wind, 0);
  TileLongName(t.Text(), tileName, kUiTextCap);
  LocalizedWindPhrase(TextView(PlayerRecords[d].SeatWind), phrase);
  const std::u16string_view row = ClaimRow(claimer);
  if (row == kClaimIrregular) {
    LoadUiString(574, format);
    FormatText(out, format, wind, tileName, phrase);
  } else {
    LoadUiString(win ? 575 : 550, format);
    ClaimKindText(row, kind);
    char16_t first = kind[0];
    FormatText(out, format, wind, tileName, phrase, first, TextView(kind).substr(kind[0] ? 1 : 0));
  }
  bool firstOther = true;
  for (int s = 0; s < 4; ++s) {
    if (s == claimer || ClaimRow(s).empty()) continue;
    char16_t otherKind[kUiTextCap], longWind[12], part[2 * kUiTextCap];
    ClaimKindText(ClaimRow(s), otherKind);
    LocalizedWindName(TextView(PlayerRecords[s].SeatWind), longWind, 1);
    FormatText(part, firstOther ? u" - %s: %s" : u", %s: %s", otherKind, longWind);
    TextAppend(out, TextView(part));
    firstOther = false;
  }
}

// Moves count copies of t from the claimer's hand to his exposed list.
void ExposeFromHand(int seat, Tile2 t, int count, int32_t marker) {
  TileList* hand = SeatHandList(seat);
  TileList* open = SeatOpenList(seat);
  for (int k = 0; k < count; ++k) {
    const int i = FindTileIn(hand, t);
    if (i < 0) break;
    RemoveHandItem(seat, i);
    const int at = ListInsert(0, open, t.Text(), -1);
    ListSetData(0, open, at, marker);
  }
}

void ExposeTile(int seat, Tile2 t, int32_t marker) {
  TileList* open = SeatOpenList(seat);
  const int at = ListInsert(0, open, t.Text(), -1);
  ListSetData(0, open, at, marker);
}

// The seat's hand holds the two other tiles of the chow from start with t.
bool ChowStartHeld(int seat, Tile2 t, int start) {
  const int r = TileRank(t);
  if (!IsSuitTile(t) || start < 1 || start > 7 || r < start || r > start + 2) return false;
  TileList* hand = SeatHandList(seat);
  for (int k = start; k <= start + 2; ++k)
    if (k != r && FindTileIn(hand, MakeSuitTile(t.Letter, k)) < 0) return false;
  return true;
}

// A chow start that the claimer's hand can make with t (-1 none).
int FindChowStart(int seat, Tile2 t) {
  for (int start = TileRank(t) - 2; start <= TileRank(t); ++start)
    if (ChowStartHeld(seat, t, start)) return start;
  return -1;
}

// Carries the set of the claimer's row into his exposed list; returns the
// tiles that came out of his hand (the other players now see them).
int ExposeClaimedSet(int claimer, Tile2 t, Tile2 (&seen)[3]) {
  for (Tile2& s : seen) s = t;
  const std::u16string_view row = ClaimRow(claimer);
  if (row == kClaimKong) {
    ExposeTile(claimer, t, SetMarkerClaimedKong);
    ExposeFromHand(claimer, t, 3, SetMarkerClaimedKong);
    Game.DrawFromWallEnd = 1;
    return 3;
  }
  if (row == kClaimPung) {
    ExposeTile(claimer, t, SetMarkerPung);
    ExposeFromHand(claimer, t, 2, SetMarkerPung);
    return 2;
  }
  if (row == kClaimChow) {
    int start = HandTest.ClaimedChowStart[claimer];
    if (!ChowStartHeld(claimer, t, start)) start = FindChowStart(claimer, t);
    if (start < 0) {
      ExposeTile(claimer, t, SetMarkerIrregular);
      return 0;
    }
    int n = 0;
    for (int k = start; k <= start + 2; ++k) {
      Tile2 c = MakeSuitTile(t.Letter, k);
      if (c == t) ExposeTile(claimer, t, SetMarkerChow);
      else { ExposeFromHand(claimer, c, 1, SetMarkerChow); seen[n++] = c; }
    }
    return 2;
  }
  if (row == kClaimPair) {
    ExposeTile(claimer, t, SetMarkerPair);
    ExposeFromHand(claimer, t, 1, SetMarkerPair);
    return 1;
  }
  ExposeTile(claimer, t, SetMarkerIrregular);
  return 1;
}

// The set just exposed (from place `from` of the claimer's exposed row) is
// laid out tile by tile, then his hand is drawn again without its tiles.
void ShowClaimedSet(int claimer, int from) {
  TileList* open = SeatOpenList(claimer);
  for (int i = from; i < ItemCount(open); ++i) {
    DrawTile(ItemTile(open, i).Text(), claimer, i, PlaceExposed, 0);
    WaitWithMessages(kClaimedTilePauseMs);
  }
  RedrawSeatHand(claimer);
}

// The winning row becomes the kind of group the tile completes.
void ConvertWinningRow(int claimer, Tile2 t) {
  const char16_t group = HandTest.ClaimedGroupCode[claimer][0];
  const bool human = claimer == 0 && !AutoPlayOn();
  if (HandTest.ClaimSingleWait[claimer]) SetClaimRow(claimer, kClaimIrregular);
  else if (group == u'p' || (human && HandTest.ClaimCompletesPung)) SetClaimRow(claimer, kClaimPung);
  else if (group == u'c') SetClaimRow(claimer, kClaimChow);
  else if (group == u't' || (human && HandTest.ClaimCompletesPair)) SetClaimRow(claimer, kClaimPair);
  else {
    // No group was reported: take the set the hand can make with the tile.
    const int copies = CountTileIn(SeatHandList(claimer), t);
    if (copies >= 2) SetClaimRow(claimer, kClaimPung);
    else if (copies == 1) SetClaimRow(claimer, kClaimPair);
    else if (FindChowStart(claimer, t) >= 0) SetClaimRow(claimer, kClaimChow);
    else SetClaimRow(claimer, kClaimIrregular);
  }
}

void ShowTextMessage(uint32_t textId, uint32_t captionId, int mode) {
  char16_t text[kUiTextCap], caption[kUiTextCap];
  LoadUiString(textId, text);
  LoadUiString(captionId, caption);
  ShowMessageBox(TextView(text), TextView(caption), mode);
}

// The human's faulty choice in the claim dialog.
void FaultyChoice(std::u16string_view choice, Tile2 t, int d) {
  const auto& rules = CurrentRules();
  char16_t kind[kUiTextCap], format[kUiTextCap], tileName[kUiTextCap], suffix[kUiTextCap];
  char16_t line[2 * kUiTextCap];
  FaultyClaimSuffix(suffix, kUiTextCap);
  if (choice == kClaimChow && !rules.AllowChows) {
    LoadUiString(527, format);
    FormatText(line, u"%s%s", format, suffix);
  } else if (choice == kClaimChow && CanChow(0, t) && (d != PrevSeat(0) || rules.AllowChowAll)) {
    char16_t wind[12];
    LoadUiString(rules.AllowChowAll ? 529 : 528, format);
    LocalizedWindName(TextView(PlayerRecords[3].SeatWind), wind, 0);
    FormatText(line, format, wind, suffix);
  } else {
    ClaimKindText(choice == kClaimMahjong ? kClaimPair : choice, kind);
    LoadUiString(565, format);
    TileLongName(t.Text(), tileName, kUiTextCap);
    FormatText(line, format, kind, tileName);
    TextAppend(line, TextView(suffix));
  }
  ShowFaultyClaim(line);
}

bool HumanDeclaredUnderStakes() {
  return CurrentRules().ReadyHand == 2 && PlayerRecords[0].DeclaredReady && !AutoPlayOn();
}

enum class DialogOutcome { Stands, NextPass, Restart, Ended };

// The human's claim dialog on the first pass.
DialogOutcome HumanClaimDialog(Tile2 t, int d, bool& declinedWin) {
  const auto& rules = CurrentRules();
  // The choices are emptied only while the dialog is open; the checks of the
  // answer and the exact-set step read them afterwards.
  char16_t chowChoices[kChowChoicesCap];
  TextCopy(chowChoices, TextView(Game.ChowChoices));
  Game.ChowChoices[0] = 0;
  ShowClaimDialog(0x100 | (rules.AllowClaimPenalty ? 1 : 0));
  TextCopy(Game.ChowChoices, TextView(chowChoices));
  char16_t choiceBuf[kClaimDialogChoiceCap];
  TextCopy(choiceBuf, TextView(Game.ClaimDialogChoice));
  TextToUpper(choiceBuf, kClaimDialogChoiceCap);
  const std::u16string_view choice = TextView(choiceBuf);
  const bool rowMahjong = ClaimRowIs(0, kClaimMahjong);
  if (choice.empty()) {
    if (rowMahjong && HumanDeclaredUnderStakes()) DeclaredReadyPenalty();
    else {
      SetClaimRow(0, u"");
      if (rules.AllowClaimPenalty) PlayerRecords[0].Penalty += 100;
    }
    return DialogOutcome::NextPass;
  }
  if (rowMahjong && choice == kClaimMahjong) {
    Game.DiscarderSeat = d;
    const bool sacred = CheckSacredDiscard(0, t.Text()) != 0;
    const bool missed = !sacred && !CheckMissedDiscard(t.Text());
    if (sacred || missed) {
      PlayEventSound(SoundFaultyClaim, 0, 1);
      ShowTextMessage(sacred ? 549 : 548, 383, MessageBoxModal);
      SetClaimRow(0, u"");
      Game.HumanSetOption[0] = 0;
      HandTest.ClaimedGroupCode[0][0] = 0;
      return DialogOutcome::NextPass;
    }
    return DialogOutcome::Stands;
  }
  const char16_t group = HandTest.ClaimedGroupCode[0][0];
  const std::u16string_view option = TextView(Game.HumanSetOption);
  if (rowMahjong) {
    const bool matchesWin = (choice == kClaimChow && group == u'c') ||
                            (choice == kClaimPung && (group == u'p' || HandTest.ClaimCompletesPung));
    if (matchesWin) {
      if (choice == kClaimChow && d != PrevSeat(0) && rules.AllowChowAll && rules.AllowChowOnMahjongOnly) {
        FaultyChoice(choice, t, d);
        if (HumanDeclaredUnderStakes()) DeclaredReadyPenalty();
        SetClaimRow(0, u"");
        return DialogOutcome::NextPass;
      }
      SetClaimRow(0, choice);
      declinedWin = true;
      return DialogOutcome::Restart;
    }
    const bool otherSet = (choice == kClaimPung && (HandTest.ClaimCompletesPung || option == u"P")) ||
                          (choice == kClaimChow && Game.ChowChoices[0] != 0) ||
                          ((choice == kClaimKong || choice == kClaimPung) && option == u"K");
    if (otherSet) {
      Game.DiscarderSeat = -1;
      SetClaimRow(0, choice);
      return DialogOutcome::NextPass;
    }
  }
  bool valid = false;
  if (choice == kClaimKong) valid = ClaimRowIs(0, kClaimKong) || option == u"K";
  else if (choice == kClaimPung) valid = ClaimRowIs(0, kClaimKong) || ClaimRowIs(0, kClaimPung) || !option.empty();
  else if (choice == kClaimChow) valid = ClaimRowIs(0, kClaimChow) || Game.ChowChoices[0] != 0;
  else if (choice == kClaimMahjong) {
    HumanFalseMahjong();
    return DialogOutcome::Ended;
  }
  if (valid) {
    if (choice != kClaimChow) Game.ChowChoices[0] = 0;
    SetClaimRow(0, choice);
    Game.HumanSetOption[0] = 0;
    if (HumanDeclaredUnderStakes()) {
      char16_t text[kUiTextCap], suffix[kUiTextCap], line[2 * kUiTextCap];
      LoadUiString(547, text);
      FaultyClaimSuffix(suffix, kUiTextCap);
      FormatText(line, u"%s%s", text, suffix);
      ShowFaultyClaim(line);
      SetClaimRow(0, u"");
      return DialogOutcome::NextPass;
    }
    return DialogOutcome::Stands;
  }
  FaultyChoice(choice, t, d);
  if (rowMahjong && HumanDeclaredUnderStakes()) DeclaredReadyPenalty();
  SetClaimRow(0, u"");
  return DialogOutcome::NextPass;
}

// Takes the claim dialog's answer: a digit is a chow from that rank, any
// other text the claim word; an empty answer keeps the row.
void TakeExactSetChoice() {
  char16_t choice[kClaimDialogChoiceCap];
  TextCopy(choice, TextView(Game.ClaimDialogChoice));
  const std::u16string_view choices = TextView(Game.ChowChoices);
  if (choice[0] >= u'1' && choice[0] <= u'7') {
    // Only a chow that was offered.
    if (choices.find(choice[0]) == std::u16string_view::npos) return;
    HandTest.ClaimedChowStart[0] = choice[0] - u'0';
    SetClaimRow(0, kClaimChow);
    return;
  }
  TextToUpper(choice, kClaimDialogChoiceCap);
  const std::u16string_view word = TextView(choice);
  if (word == kClaimPung || word == kClaimChow || word == kClaimPair || word == kClaimKong) SetClaimRow(0, word);
}

// The human's exact set: which chow, or which group his win takes the tile
// into, when more than one is possible.
void HumanExactSet(Tile2 t, int d, bool win) {
  if (!win) {
    if (!ClaimRowIs(0, kClaimChow)) return;
    const std::u16string_view choices = TextView(Game.ChowChoices);
    if (choices.size() == 1) {
      HandTest.ClaimedChowStart[0] = choices[0] - u'0';
      return;
    }
    if (choices.size() > 1) {
      ShowClaimDialog(16);
      TakeExactSetChoice();
    }
    if (HandTest.ClaimedChowStart[0] < 1) HandTest.ClaimedChowStart[0] = FindChowStart(0, t);
    return;
  }
  const std::u16string_view options = TextView(HandTest.ClaimChowOptions);
  const bool pairOption = HandTest.ClaimCompletesPair != 0;
  const bool chowRow = ClaimRowIs(0, kClaimChow);
  if (!chowRow && options.empty()) {
    Game.DiscarderSeat = d;
    return;
  }
  if (chowRow && options.size() <= 1 && !pairOption) {
    if (options.size() == 1) HandTest.ClaimedChowStart[0] = options[0] - u'0';
    Game.DiscarderSeat = d;
    return;
  }
  TextCopy(Game.ChowChoices, options);
  int mode = 0x80;
  if (ClaimRowIs(0, kClaimPung)) mode = pairOption ? 0x88 : 8;
  else if (chowRow) mode = pairOption ? 0x80 : 16;
  ShowClaimDialog(mode);
  TakeExactSetChoice();
  Game.DiscarderSeat = d;
}

// The human's win check: the chosen group re-tested when it differs from
// the winning one, the wait's point item, and a total that stands.
bool HumanWinStands(Tile2 t) {
  const auto& rules = CurrentRules();
  const std::u16string_view row = ClaimRow(0);
  char16_t kind = 0;
  if (row == kClaimPung || row == kClaimKong) kind = u'p';
  else if (row == kClaimChow) kind = u'c';
  else if (row == kClaimPair) kind = u't';
  if (row != kClaimIrregular) {
    if (kind == 0) return false;
    if (HandTest.ClaimedGroupCode[0][0] != kind) {
      HandTest.ClaimGroupKind[0] = UpperCase(kind);
      HandTest.ClaimGroupKind[1] = 0;
      ClearScoreSheet(0);
      if (!TestHandAndScore(0, t.Text(), 1, 0)) return false;
    }
  }
  PlayerScoreSheet& sheet = CurrentHandRecord.Sheets[0];
  const bool fan = FanScoringOn();
  const int r = TileRank(t), start = HandTest.ClaimedChowStart[0];
  const bool closedWait =
      row == kClaimPair || (row == kClaimChow && (r == start + 1 || (start == 1 && r == 3) || (start == 7 && r == 7)));
  const bool valueless = sheet.PointItems[ItemValueless] == (fan ? 1 : 10) || sheet.DoubleCounts[DoubleValueless] == 1;
  if (closedWait) {
    if (rules.AllowEasyValueless && valueless) {
      sheet.PointItems[ItemWaitWin] = 0;
    } else {
      sheet.PointItems[ItemValueless] = 0;
      sheet.DoubleCounts[DoubleValueless] = 0;
      sheet.PointItems[ItemWaitWin] = fan ? 0 : 2;
    }
  } else if (kind == u'p') {
    sheet.PointItems[ItemValueless] = 0;
    sheet.DoubleCounts[DoubleValueless] = 0;
  }
  return ComputeHumanWinTotal() != 0;
}

// After a set claim: the computer claimer's kongs and its discard at once.
void ComputerClaimerDiscards(int claimer) {
  for (int guard = 0; guard < 8; ++guard) {
    TileCode none = {};
    SetAsideHandBonusTiles(claimer);
    if (ComputerConcealedKong(claimer)) continue;
    if (ComputerPromoteFromHand(claimer, none)) continue;
    break;
  }
  if (Game.WinnerSeat != -1 || Game.NoGameInProgress || Game.StopRequested) return;
  const int index = ChooseClaimDiscard(claimer);
  if (index < 0) return;
  TileList* hand = SeatHandList(claimer);
  const Tile2 tile = ItemTile(hand, index);
  PutOnDiscards(claimer, tile);
  RemoveHandItem(claimer, index);
  SetPendingDiscard(tile);
  AppendDiscardLog(tile, claimer);
  if (TilesLeft() < 1) Game.LastDiscardPhase = 1;
  ReadyTestAfterDiscard(claimer);
  RedrawSeatAfterDiscard(claimer, true);
  for (int k = 1; k < 4; ++k) {
    const int other = (claimer + k) & 3;
    if (!ShowDiscardedOn() && other != 0) continue;
    if (IsComputerSeat(other) && ScatterSkips(other, 2)) continue;
    LowerUnseenCount(other, tile);
  }
  DrawTile(tile.Text(), claimer, 0, PlaceLastDiscard, 0);
  StartTurnTimer(static_cast<uint32_t>(Settings.DelayTime));
  Game.CurrentSeat = static_cast<uint16_t>(NextSeat(claimer));
  if (claimer != 0 && !AutoPlayOn()) {
    WaitWithMessages(100);
    Game.LastDiscardMarks[claimer].Shown = 1;
  }
}

}  // namespace

int ChooseClaimer(int start) {
  static constexpr std::u16string_view kWords[4] = {kClaimMahjong, kClaimKong, kClaimPung, kClaimChow};
  for (std::u16string_view word : kWords)
    for (int k = 0; k < 3; ++k) {
      const int s = (start + k) & 3;
      if (ClaimRowIs(s, word)) return s;
    }
  return -1;
}

int ResolveClaims(Tile2 t, int humanTap) {
  bool declinedWin = false;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const bool firstPass = pass == 0;
    HandTest.ClaimGroupKind[0] = 0;
    Game.DiscarderSeat = -1;
    Game.TurnTickDue = 0;
    const bool robbing = Game.KongBeingRobbed != 0;
    const int d = robbing ? Game.CurrentSeat : PrevSeat(Game.CurrentSeat);
    Game.LastDiscardMarks[d].Shown = 0;

    // 1. The claimer.
    int claimer = -1;
    if (firstPass && humanTap && !ClaimRowIs(1, kClaimMahjong) && !ClaimRowIs(2, kClaimMahjong) &&
        !ClaimRowIs(3, kClaimMahjong))
      claimer = 0;
    else
      claimer = ChooseClaimer(robbing ? NextSeat(Game.CurrentSeat) : Game.CurrentSeat);
    if (claimer < 0) return 0;
    const bool human = claimer == 0 && !AutoPlayOn();

    // 2. The human's claim dialog.
    if (firstPass && ((human && !robbing && !ClaimRow(0).empty()) || (humanTap && !AutoPlayOn()))) {
      DialogOutcome outcome = HumanClaimDialog(t, d, declinedWin);
      if (outcome == DialogOutcome::Ended) return 1;
      if (outcome != DialogOutcome::Stands) continue;
    }
    if (ClaimRow(claimer).empty()) continue;

    // 3. A win.
    const bool win = ClaimRowIs(claimer, kClaimMahjong) || (human && HumanDeclaredUnderStakes());
    if (win) {
      if (declinedWin && claimer != 0) {
        DeclaredReadyPenalty();
        SetClaimRow(0, u"");
      }
      ConvertWinningRow(claimer, t);
    }

    // 4. The notice.
    char16_t notice[2 * kUiTextCap] = {};
    if (!robbing) BuildClaimNotice(claimer, d, t, win, notice);
    if (!robbing && !win && !human && IsMenuItemChecked(CmdShowMessages)) {
      char16_t caption[kUiTextCap];
      LoadUiString(302, caption);
      ShowMessageBox(TextView(notice), TextView(caption), Game.AutoPlay);
    }

    // 5 and 6. The human's exact set and his win check.
    if (human) {
      HumanExactSet(t, d, win);
      if (win && !HumanWinStands(t)) {
        HandTest.ClaimedGroupCode[0][0] = 0;
        Game.WinnerSeat = -1;
        Game.DiscarderSeat = -1;
        HumanFalseMahjong();
        return 1;
      }
      if (!win && declinedWin) {
        // He took the tile as a set where it won: the win stays his to
        // declare with the Mahjong button while he holds the tile.
        if (HumanWinStands(t)) {
          Game.DiscarderSeat = d;
        } else {
          HandTest.ClaimedGroupCode[0][0] = 0;
          Game.DiscarderSeat = -1;
        }
      }
    }

    // 7. The tile leaves the discards.
    if (!robbing) {
      TileList* pile = SeatDiscardList(d);
      ListDelete(0, pile, ItemCount(pile) - 1);
      ListDelete(0, AllDiscardsList, ItemCount(AllDiscardsList) - 1);
    }

    // 8. Sounds and the penalty rules.
    const std::u16string_view row = ClaimRow(claimer);
    if (row == kClaimKong) PlayEventSound(SoundKong, 0, 1);
    else if (row == kClaimPung) PlayEventSound(SoundPung, 0, 1);
    else if (row == kClaimChow) { PlayEventSound(SoundChow, 0, 1); PlayerRecords[claimer].ChowsClaimed += 1; }
    else PlayEventSound(SoundPair, 0, 1);
    CheckFeedingOneSuit(t.Text(), claimer, d);
    if (win) CheckFreshTile(t.Text(), claimer, d);

    // 9 and 10. The set moves into the exposed list; the others see it.
    Tile2 seen[3];
    const int exposedBefore = ItemCount(SeatOpenList(claimer));
    const int fromHand = ExposeClaimedSet(claimer, t, seen);
    for (int s = 0; s < 4; ++s)
      if (s != claimer)
        for (int k = 0; k < fromHand; ++k) LowerUnseenCount(s, seen[k]);

    // 11. Display.
    ShowClaimedSet(claimer, exposedBefore);
    ComposeBackBuffer(0);
    CountClaimInSession(claimer, d);

    // 12. After the claim.
    if (win) {
      Game.DiscarderSeat = d;
      DeclareWin(claimer, TextView(notice));
      // A robbed kong is no turn of his: the owner's turn is over and the
      // settlement follows.
      if (human && !robbing) PrepareHumanTurnAfterClaim();
      return 1;
    }
    if (row == kClaimKong) {
      Game.CurrentSeat = static_cast<uint16_t>(claimer);
      return 1;
    }
    Game.ClaimerMustDiscard = 1;
    if (human) {
      PrepareHumanTurnAfterClaim();
      return 1;
    }
    ComputerClaimerDiscards(claimer);
    return 1;
  }
  return 0;
}
