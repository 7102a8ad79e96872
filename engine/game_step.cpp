// The game step state machine and the turn of one seat: draw, bonus tiles,
// self-drawn win, kongs and discard; the announcement of a win; and the
// settlement step with the dealer and wind rotation and the end of the game.
#include "engine/game_step.h"

#include "engine/ai_decisions.h"
#include "engine/ai_discard.h"
#include "engine/ai_state.h"
#include "engine/claims.h"
#include "engine/deal.h"
#include "engine/bonus_tiles.h"
#include "engine/claim_rules.h"
#include "engine/hand_test.h"
#include "engine/human_moves.h"
#include "engine/kongs.h"
#include "engine/score_sheet.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_storage.h"
#include "engine/seam_view.h"
#include "engine/settlement.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

void ShowNotice(uint32_t textId, uint32_t captionId, int mode) {
  char16_t text[kUiTextCap], caption[kUiTextCap];
  LoadUiString(textId, text);
  LoadUiString(captionId, caption);
  ShowMessageBox(TextView(text), TextView(caption), mode);
}

bool HumanPlays() { return !AutoPlayOn(); }
bool IsHumanSeat(int seat) { return seat == 0 && HumanPlays(); }

void RotateSeatWinds() {
  for (PlayerRecord& p : PlayerRecords) {
    std::u16string_view w = TextView(p.SeatWind);
    std::u16string_view next = w == kEastKey ? kNorthKey : w == kSouthKey ? kEastKey : w == kWestKey ? kSouthKey
                                                                                                     : kWestKey;
    TextCopy(p.SeatWind, next);
  }
}

// The scores copied into the sheets and the record written for a drawn hand
// without draw payments.
void RecordDrawnHand() {
  for (int s = 0; s < 4; ++s) CurrentHandRecord.Sheets[s].ScoreAfter = PlayerRecords[s].Score;
  char16_t path[260] = {};
  GetHandHistoryPath(path, 260);
  WriteHandRecord(TextView(path), Game.HandNumber);
}

void AnnounceNewEast() {
  if (Game.PendingGameAction != 0 || !IsMenuItemChecked(CmdShowMessages)) return;
  const int east = FindEastSeat();
  char16_t format[kUiTextCap], text[2 * kUiTextCap], wind[12], caption[kUiTextCap];
  LoadUiString(354, format);
  LocalizedWindName(TextView(Game.RoundWindName), wind, 0);
  FormatText(text, format, Game.DealNumber, wind, PlayerRecords[east].Name);
  LoadUiString(355, caption);
  ShowMessageBox(TextView(text), TextView(caption), Game.AutoPlay);
}

void EndOfGame() {
  Game.PendingGameAction = 0;
  Game.GameOver = 1;
  char16_t caption[kUiTextCap];
  ProductTitle(caption, kUiTextCap);
  char16_t text[kUiTextCap];
  LoadUiString(AutoPlayOn() ? 351 : 461, text);
  ShowMessageBox(TextView(text), TextView(caption), Game.AutoPlay);
  ResetHandState();
  RepaintTable(0);
  DeleteHandHistoryFile();
  DeleteBackupFiles();
  ForgetCurrentGame();
  EnterNoGameState();
}

// The scoring of an ended hand (a win, a draw, a false Mahjong). Returns
// true when a draw leaves the deal with East.
bool ScoreEndedHand() {
  const auto& rules = CurrentRules();
  StopTurnTimer();
  Game.LastHandDrawn = 0;
  Game.SettledRepeatCount = Game.EastWinCount;
  Game.HandsRevealed = 0;
  if (Game.WinnerSeat != -1 && !Game.FalseMahjongEnded) {
    if (!SeatIsEast(Game.WinnerSeat)) Game.EastWinCount = 0;
    if (Settings.AllowUndo) SetMenuItemEnabled(CmdUndo, 0);
    for (int cmd : {CmdEndGame, CmdRules, CmdLastPoints, CmdOpen, CmdRestartHand, CmdPause}) SetMenuItemEnabled(cmd, 0);
    if (Game.RoundNumber == 4 && Game.DealNumber == 4 && !SeatIsEast(Game.WinnerSeat)) {
      Game.GameOver = 1;
      PlayEventSound(SoundGameEnd, 0, 0);
    } else {
      PlayEventSound(SoundOut, 0, 0);
    }
    RevealHands(1);
    Game.HandsRevealed = 1;
    SettleWonHand();
    return false;
  }
  if (Game.FalseMahjongEnded) {
    Game.WinnerSeat = 0;  // the false Mahjong was settled already
    return false;
  }
  if (!rules.PassDealOnDraw) {
    Game.EastWinCount = 0;
    if (Game.PendingGameAction == 0) {
      PlayEventSound(SoundDraw, 0, 0);
      SetEndOfHandPrompt(1);
      ShowNotice(358, 350, Game.AutoPlay);
      SetEndOfHandPrompt(0);
    }
    BuildHandRecord();
    if (rules.PayAfterDraw) SettleDrawnHand();
    else RecordDrawnHand();
    Game.RepeatCount += 1;
    return true;
  }
  const bool lastDeal = Game.RoundNumber == 4 && Game.DealNumber == 4;
  if (Game.PendingGameAction == 0) {
    PlayEventSound(SoundDraw, 0, 0);
    SetEndOfHandPrompt(!rules.PayAfterDraw && !lastDeal);
    ShowNotice(349, 350, Game.AutoPlay);
    SetEndOfHandPrompt(0);
    if (lastDeal) Game.GameOver = 1;
  }
  Game.EastWinCount = 0;
  BuildHandRecord();
  if (rules.PayAfterDraw) {
    SettleDrawnHand();
  } else {
    RecordDrawnHand();
    if (Game.GameOver) {
      PlayEventSound(SoundGameEnd, 0, 0);
      RevealHands(1);
      ShowPointsDialog(2);
    }
  }
  Game.WinnerSeat = 0;
  Game.LastHandDrawn = 1;
  return false;
}

// Dealer and wind rotation after a settled hand. Returns false when the
// North round is over and the game has ended.
bool RotateDealAndWinds() {
  const auto& rules = CurrentRules();
  const bool eastKeeps = Game.WinnerSeat >= 0 && SeatIsEast(Game.WinnerSeat) && !Game.FalseMahjongEnded &&
                         !(TilesLeft() < 1 && rules.PassDealOnDraw && Game.LastHandDrawn);
  if (eastKeeps) {
    if (!(rules.DealerBonus && Game.EastWinCount == 8)) {
      if (Game.PendingGameAction == 0) ShowNotice(392, 357, Game.AutoPlay);
      Game.EastWinCount += 1;
      Game.RepeatCount += 1;
      return true;
    }
    // The ninth win in a row: the winds rotate, the deal number stays.
    Game.EastWinCount = 0;
  } else {
    Game.FalseMahjongEnded = 0;
    Game.EastWinCount = 0;
    Game.DealNumber += 1;
    if (Game.DealNumber > 4) {
      Game.DealNumber = 1;
      Game.RoundNumber += 1;
      Game.RoundWindChanged = 1;
      if (Game.RoundNumber >= 2 && Game.RoundNumber <= 4) TextCopy(Game.RoundWindName, SeatWindKeys[Game.RoundNumber - 1]);
    }
    if (Game.RoundNumber > 4) {
      EndOfGame();
      return false;
    }
  }
  Game.RepeatCount = 0;
  RotateSeatWinds();
  AnnounceNewEast();
  return true;
}

// A request left by a dialog: end the game (and save it), or go back to the
// backup snapshot. Returns true when it was acted on; a snapshot that cannot
// be read is said once, and the game goes on as it was.
bool ActOnPendingGameAction(bool handOver) {
  if (Game.PendingGameAction == 1 || Game.PendingGameAction == 2) {
    if (Game.PendingGameAction == 2) {
      // A hand still running is saved as running (a stored action marks a
      // hand that is over).
      if (!handOver) Game.PendingGameAction = 0;
      SaveCurrentGame();
    }
    Game.GameInProgress = 0;
    EndCurrentGame();
    DeleteBackupFiles();
    Game.PendingGameAction = 0;
    return true;
  }
  if (Game.PendingGameAction == 10) {
    // The snapshot's human turn starts with nothing due: a tick left by the
    // turn it replaces would play it at once and draw over his drawn tile.
    const bool clockWasRunning = TurnTimerIsRunning() != 0;
    const int32_t tickWasDue = Game.TurnTickDue;
    StopTurnTimer();
    Game.TurnTickDue = 0;
    Game.PendingGameAction = 0;
    if (!LoadBackupSnapshot()) {
      // Nothing was loaded: the turn in play keeps its clock.
      Game.TurnTickDue = tickWasDue;
      if (clockWasRunning) StartTurnTimer(static_cast<uint32_t>(Settings.DelayTime));
      return false;
    }
    Game.NoGameInProgress = 0;
    return true;
  }
  return false;
}

// The settlement step: the hand scored and paid, dealer and winds rotated,
// then the next deal (or the end of the game).
void SettleHand() {
  const int32_t action = Game.PendingGameAction;
  if (action == 3) {
    Game.PendingGameAction = 0;  // a loaded game whose hand is already over
  } else if ((action == 1 || action == 2 || action == 10) && (HandRunning() || Game.LastDiscardPhase)) {
    // The game ends, or goes back to the snapshot, in the middle of a hand:
    // a hand that did not end is neither scored nor recorded, and the deal
    // stays where it is. (Back to the snapshot stops the turn clock itself,
    // and gives it back when there is no snapshot to load.)
    if (action != 10) StopTurnTimer();
    ActOnPendingGameAction(false);
    return;
  } else {
    const bool drawKeepsEast = ScoreEndedHand();
    // Back to the snapshot needs no rotation; without one the next deal follows.
    if (Game.PendingGameAction == 10 && ActOnPendingGameAction(true)) return;
    if (!drawKeepsEast && !RotateDealAndWinds()) return;
    if (ActOnPendingGameAction(true)) return;
  }
  Game.CurrentSeat = static_cast<uint16_t>(FindEastSeat());
  RepaintTable(0);
  Game.GameInProgress = 1;
  DealHand(0);
}

// The draw of PlayTurn's step 2; false when the turn ends without a tile.
bool DrawForTurn(int seat, TileCode& drawn) {
  drawn[0] = 0;
  Game.TurnTickDue = 0;
  if (Game.DealerFourteenth[0] != 0) {
    TextCopy(drawn, TextView(Game.DealerFourteenth));
    Game.DealerFourteenth[0] = 0;
    // The fourteenth stands level at place 13 since the deal: it is selected
    // like any drawn tile, so it is shown raised too, and the next selection
    // lowers it back into the row.
    if (IsHumanSeat(seat)) {
      Game.SelectedHandIndex = 13;
      RaiseHandTile(13);
    }
    return true;
  }
  if (!Game.DrawFromWallEnd) {
    Game.LastDiscardPhase = 0;
    if (Game.TilesLeft < 1) {
      Game.TilesLeft = -1;
      return false;
    }
    StepSideMarkersOnDraw();
    TakeWallFrontTile(drawn, kTileCodeCap);
    DrawTilesLeft();
    Game.DrewReplacementTile = 0;
  } else {
    TakeWallEndTile(drawn, kTileCodeCap);
    Game.DrawFromWallEnd = 0;
    if (drawn[0] == 0) {
      Game.LastDiscardPhase = 0;
      if (IsHumanSeat(seat)) Game.TurnTickDue = 1;
      return false;
    }
    Game.DrewReplacementTile = 1;
  }
  if (IsHumanSeat(seat) && Settings.ShowDiscarded != 2) HideDiscardPanel();
  ShowDrawnTile(seat, TextView(drawn));
  return true;
}

// Step 4: bonus tiles, the self-drawn win and the computer's kongs. Returns
// false when the turn ends here (a win, a robbed kong, no tile left).
bool ResolveDrawnTile(int seat, TileCode& drawn) {
  for (int guard = 0; guard < 64; ++guard) {
    SetAsideDrawnBonusTile(seat, drawn);
    if (drawn[0] == 0 || Game.StopRequested) return false;
    if (TestSelfDrawnWin(seat, MakeTile(TextView(drawn)))) return false;
    if (IsHumanSeat(seat)) return true;
    if (ComputerPromoteFromHand(seat, drawn)) {
      if (Game.WinnerSeat != -1 || Game.KongBeingRobbed) return false;
      SetAsideHandBonusTiles(seat);
      continue;
    }
    if (ComputerConcealedKong(seat)) {
      if (Game.WinnerSeat != -1) return false;
      SetAsideHandBonusTiles(seat);
      continue;
    }
    bool replaced = ComputerPromoteDrawn(seat, drawn) != 0;
    if (!replaced) replaced = ComputerKongWithDrawn(seat, drawn) != 0;
    if (Game.WinnerSeat != -1 || Game.KongBeingRobbed) return false;
    if (!replaced) return true;
  }
  return true;
}

}  // namespace

bool HandRunning() {
  return Game.TilesLeft >= 0 && Game.WinnerSeat == -1 && !Game.FalseMahjongEnded;
}

void AppendDiscardLog(Tile2 tile, int seat) {
  char16_t entry[8];
  FormatText(entry, u"%s%i", tile.Text(), seat);
  const size_t need = TextLength(entry, 8);
  size_t have = TextLength(Game.DiscardLog, kDiscardLogCap);
  if (have + need + 1 > kDiscardLogCap) {
    // Drop the oldest entries (three characters each).
    size_t drop = ((have + need + 1 - kDiscardLogCap) + 2) / 3 * 3;
    if (drop > have) drop = have;
    for (size_t i = 0; i + drop <= have; ++i) Game.DiscardLog[i] = Game.DiscardLog[i + drop];
  }
  TextAppend(Game.DiscardLog, TextView(entry));
}

void RunGameStep() {
  if (Game.NoGameInProgress) return;
  const bool playing = (Game.PendingGameAction == 0 && HandRunning()) || Game.LastDiscardPhase;
  if (!playing) {
    SettleHand();
    return;
  }
  if (!Game.TurnTickDue) return;
  SetMenuItemEnabled(CmdPause, 1);
  SetToolbarButtonState(CmdPause, ToolbarEnabled);
  Game.LastDiscardMarks[PrevSeat(Game.CurrentSeat)].Shown = 0;
  if (Game.CurrentSeat == 1 && HumanPlays()) {
    Game.DealWinPending = 0;
    Game.GameInProgress = 1;
    if (Game.HumanDrawnTile[0] != 0) CheckHumanMissedWin(TextView(Game.HumanDrawnTile), 0);
    if (Settings.AllowUndo) SetMenuItemEnabled(CmdUndo, 0);
    if (Settings.AllowRestart) RotateBackupFile();
  }
  Game.HumanDrawnTile[0] = 0;
  bool readyJustDeclared = false;
  if (Game.ReadyDeclarationPending) {
    PlayerRecords[0].Ready = 1;
    PlayerRecords[0].DeclaredReady = 1;
    Game.ReadyDeclarationPending = 0;
    readyJustDeclared = true;
    if (CurrentRules().ReadyHand == 2) {
      Game.LastDiscardMarks[0].Shown = 1;
      RefreshSeatColumn();
      if (!FanScoringOn()) Game.ReadyStakePool += 100;
    }
  }
  SetMenuItemEnabled(CmdAutoPlay, 1);
  if (Game.PendingDiscard[0] != 0) {
    if (Game.CurrentSeat != ThirteenOrphansWaiter()) {
      Game.EngineBusy = 1;
      RunClaimRound();
      Game.EngineBusy = 0;
      if (Game.StopRequested || Game.NoGameInProgress) return;
      // Nobody took the last discard: the hand is drawn. (A win on it is
      // settled at the next call, as every win is.)
      if (Game.TilesLeft < 1 && !Game.LastDiscardPhase && Game.WinnerSeat == -1 && !Game.FalseMahjongEnded) {
        SettleHand();
        return;
      }
    } else {
      // The waiter's turn: the discard is not offered, and no claimer is
      // left waiting to discard.
      Game.ClaimerMustDiscard = 0;
    }
  }
  if (Game.CurrentSeat == 1) Game.DiscardLog[0] = 0;
  if (Game.WinnerSeat != -1 || Game.FalseMahjongEnded) return;
  if (!Game.ClaimerMustDiscard) {
    if (!Game.DrawFromWallEnd && !readyJustDeclared) RefreshSeatColumn();
    PlayTurn();
  } else if (TurnTimerIsRunning()) {
    Game.TurnTickDue = 0;
  }
}

void PlayTurn() {
  StopTurnTimer();
  if (Game.NoGameInProgress || Game.StopRequested) return;
  Game.GameInProgress = 1;
  const int seat = Game.CurrentSeat & 3;
  const bool startedAtWallEnd = Game.DrawFromWallEnd != 0;
  TileCode drawn = {};
  Tile2 discard;
  for (int guard = 0; guard < 16; ++guard) {
    if (!DrawForTurn(seat, drawn)) return;
    if (Game.DrawnTileSlot == -1) Game.DrawnTileSlot = ItemCount(SeatHandList(seat));
    if (!ResolveDrawnTile(seat, drawn)) return;
    // The discard.
    discard = ComputerDiscard(seat, MakeTile(TextView(drawn)), false);
    if (AutoPlayOn()) Game.SelectedHandIndex = -1;
    if (Game.NoGameInProgress || Game.StopRequested) return;
    if (Game.TilesLeft < 1 && IsComputerSeat(seat)) Game.LastDiscardPhase = 1;
    if (!discard.Empty()) AppendDiscardLog(discard, seat);
    if (Game.KongBeingRobbed || Game.WinnerSeat != -1) return;
    if (!Game.DrawFromWallEnd) break;
  }
  ComposeBackBuffer(0);
  if (!startedAtWallEnd) AdvanceFrontPointer();
  if (IsHumanSeat(seat)) {
    SetMenuItemChecked(CmdPause, 0);
    SetMenuItemEnabled(CmdPause, 0);
    TextCopy(Game.HumanDrawnTile, TextView(drawn));
    StopTurnTimer();
    PrepareHumanTurn();
  } else {
    Game.DrewReplacementTile = 0;
    for (int cmd : {CmdSaveAs, CmdSave, CmdOpen, CmdRestartHand, CmdLastPoints}) SetMenuItemEnabled(cmd, 0);
    Game.HumanDrawnTile[0] = 0;
    StartTurnTimer(static_cast<uint32_t>(Settings.DelayTime));
    Game.CurrentSeat = static_cast<uint16_t>(NextSeat(seat));
  }
  if (Settings.ShowDiscarded != 0) EnableActionButton(CmdDiscardsButton, 1);
}

int TestSelfDrawnWin(int seat, Tile2 drawn) {
  const auto& rules = CurrentRules();
  PlayerRecord& p = PlayerRecords[seat];
  if (!p.Ready) {
    const bool firstEastTurn = SeatIsEast(seat) && NoDiscardThisHand();
    if (!(rules.ReadyHand == 1 && firstEastTurn && rules.LimitHandEnabled[8] == u'1')) return 0;
  }
  if (IsHumanSeat(seat)) return 0;
  Game.DiscarderSeat = -1;
  ClearScoreSheet(seat);
  if (!TestHandAndScore(seat, drawn.Text(), 0, 0)) return 0;
  AddHandTile(seat, drawn);
  DeclareWin(seat, u"");
  if (IsMenuItemChecked(CmdShowAllHands)) {
    Game.SelectedHandIndex = -1;
    RefreshSeatColumn();
  }
  ComposeBackBuffer(0);
  return 1;
}

void DeclareWin(int winner, std::u16string_view text) {
  HideDiscardPanel();
  if (!Game.KongBeingRobbed) {
    char16_t how[2 * kUiTextCap], format[kUiTextCap], wind[12], line[3 * kUiTextCap];
    if (Game.DiscarderSeat < 0) {
      LoadUiString(521, how);
    } else {
      LoadUiString(520, format);
      LocalizedWindName(TextView(PlayerRecords[Game.DiscarderSeat & 3].SeatWind), wind, 0);
      FormatText(how, format, wind);
    }
    // The claim notice that follows is a sentence of its own.
    if (!text.empty()) TextAppend(how, u". ");
    TextAppend(how, text);
    LoadUiString(522, format);
    LocalizedWindName(TextView(PlayerRecords[winner & 3].SeatWind), wind, 0);
    FormatText(line, format, wind, how);
    ComposeBackBuffer(0);
    if (IsMenuItemChecked(CmdShowMessages)) {
      char16_t caption[kUiTextCap];
      LoadUiString(523, caption);
      ShowMessageBox(TextView(line), TextView(caption), Game.AutoPlay);
    }
  }
  Game.WinnerSeat = winner;
  Game.LastDiscardPhase = 0;
  WakeMainLoop();
}

void EnterNoGameState() {
  Game.NoGameInProgress = 1;
  Game.HandNumber = 0;
  if (!AutoPlayOn()) Game.RoundNumber = 0;
  for (int cmd : {CmdNewGame, CmdOpen, CmdAutoPlay, CmdRules, CmdLastPoints}) SetMenuItemEnabled(cmd, 1);
  for (int cmd : {CmdEndGame, CmdRestartHand, CmdReady, CmdSave, CmdSaveAs}) SetMenuItemEnabled(cmd, 0);
  SetToolbarButtonState(CmdSave, ToolbarDisabled);
  if (Settings.AllowUndo) SetMenuItemEnabled(CmdUndo, 0);
  if (Settings.AllowRestart) SetMenuItemEnabled(CmdGoToSnapshot, 0);
  SetMenuItemChecked(CmdPause, 0);
  SetMenuItemEnabled(CmdPause, 0);
  if (Settings.ShowDiscarded == 1) {
    SetMenuItemChecked(CmdDiscardsOverOpponents, 0);
    SetMenuItemEnabled(CmdDiscardsOverOpponents, 0);
  }
  Game.GameInProgress = 0;
}

void PlayReadyPause() {
  PlayEventSound(SoundReady, 0, 0);
  WaitWithMessages(700);
}

void PrepareHumanTurn() {
  const auto& rules = CurrentRules();
  SetMenuItemEnabled(CmdPause, 0);
  SetToolbarButtonState(CmdPause, ToolbarDisabled);
  StopTurnTimer();
  WriteAutomaticBackup();
  EnableActionButton(CmdMahjongButton, 1);
  if (rules.ReadyHand != 0 && !PlayerRecords[0].DeclaredReady) SetMenuItemEnabled(CmdReady, 1);
  if (!(rules.ReadyHand == 2 && PlayerRecords[0].DeclaredReady)) EnableActionButton(CmdDeclareButton, 1);
  for (int cmd : {CmdOpen, CmdSaveAs, CmdLastPoints}) SetMenuItemEnabled(cmd, 1);
  EnableSaveCommands();
  if (Settings.AllowRestart) SetMenuItemEnabled(CmdRestartHand, 1);
  if (Settings.AllowHints) SetMenuItemEnabled(CmdHint, 1);
}

void EnableSaveCommands() {
  const bool inProgress = Game.GameInProgress != 0;
  const bool fileCurrent = GameFileIsCurrent() != 0;
  SetMenuItemEnabled(CmdSave, inProgress && fileCurrent ? 1 : 0);
  SetToolbarButtonState(CmdSave, inProgress || !fileCurrent ? ToolbarEnabled : ToolbarDisabled);
}

void GreySaveCommands() {
  SetMenuItemEnabled(CmdSave, 0);
  SetToolbarButtonState(CmdSave, ToolbarDisabled);
}

void PrepareHumanTurnAfterClaim() {
  PrepareHumanTurn();
  StopTurnTimer();
  Game.TurnTickDue = 0;
  Game.CurrentSeat = 0;
}

void BeginNewGame() {
  const auto& rules = CurrentRules();
  Game.FanCountScoring = rules.PayToWinnerOnly == 2 ? 1 : 0;
  for (int s = 0; s < 4; ++s) {
    PlayerRecord& p = PlayerRecords[s];
    const int32_t skill = *PlayerSkillSetting(Settings, s);
    p.Score = rules.InitialPoints;
    p.Skill = skill < 0 ? 0 : (skill > 3 ? 3 : skill);
    p.Scatter = *PlayerScatterSetting(Settings, s);
    TextCopy(p.Name, TextView(PlayerNameSetting(Settings, s)));
  }
  Game.RoundNumber = 1;
  Game.DealNumber = 1;
  TextCopy(Game.RoundWindName, kEastKey);
  Game.RoundWindChanged = 0;
  Game.RepeatCount = 0;
  Game.EastWinCount = 0;
  Game.HandNumber = 0;
  Game.GameOver = 0;
  Game.PendingGameAction = 0;
  Game.FalseMahjongEnded = 0;
  Game.NoGameInProgress = 0;
  Game.GameInProgress = 1;
  DrawSeats();
  Game.CurrentSeat = static_cast<uint16_t>(FindEastSeat());
  DealHand(0);
}
