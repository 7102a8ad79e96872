// Whole hands with the human's seat played by a script of random moves and
// random answers of the claim dialog: whatever he does, every step ends in a
// move, a claim, the end of the hand or a wait for him, and the game ends.
#include <gtest/gtest.h>

#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/human_moves.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/fakes/fake_log.h"

namespace {

constexpr int kMaxSteps = 60000;

// A small generator of the script's own, apart from the game's.
struct Script {
  uint32_t State;
  int Next(int n) {
    State = State * 1103515245u + 12345u;
    return static_cast<int>((State >> 16) % static_cast<uint32_t>(n));
  }
};

int Discards = 0;

void HumanMoves(Script& script) {
  if (Game.CurrentSeat == 1 && Game.LastDiscardMarks[0].Shown && script.Next(8) == 0) {
    UndoHumanDiscard();
    return;
  }
  if (!HumanMayMove()) return;
  switch (script.Next(40)) {
    case 0: DeclareMahjongOrReady(); return;
    case 1:
    case 2: DeclareHumanKong(); return;
    default: break;
  }
  // Mostly a discard: any place, valid or not.
  Game.SelectedHandIndex = script.Next(17) - 1;
  Discards += HumanDiscard(0);
}

void PlayScriptedGame(int preset, uint32_t seed) {
  ResetGameState();
  ResetHandTestOutputs();
  SetDefaultSettings();
  Settings.Rules.UseExtendedTiles = preset % 2;
  Settings.Rules.ReadyHand = preset % 3;
  Settings.Rules.SacredDiscarded = preset % 3;
  Settings.Rules.MissedDiscarded = preset % 2;
  Settings.Rules.Allow5Penalty = 1;
  Settings.Rules.Allow9Penalty = 1;
  CreateTileLists();
  ResetFakes();
  LocalTime base;
  base.Year = 2026;
  base.Month = 1;
  base.Day = 1;
  UseVirtualClock(seed, base);
  SeedRandom(seed);
  Script script{seed * 7919u + 1};
  SetFakeClaimDialogAnswers({u"Pung", u"Chow", u"Kong", u"Mahjong", u"3", u"1", u"garbage", u""});
  SetFakeCallHook([&](const FakeCall& call) {
    if (call.Function == "ShowClaimDialog") QueueFakeResult("ShowClaimDialog", script.Next(9) - 1);
  });
  Game.AutoPlay = 0;
  BeginNewGame();
  int steps = 0;
  int idle = 0;
  while (!Game.NoGameInProgress) {
    ASSERT_LT(++steps, kMaxSteps) << "the game does not end";
    ClearFakeCalls();
    if (Game.PendingDiscard[0] != 0 && Game.CurrentSeat != 1 && script.Next(6) == 0) Game.HumanClaimRequested = 1;
    RunGameStep();
    HumanMoves(script);
    if (Game.TurnTickDue) continue;
    if (FakeTurnClockTick(static_cast<uint32_t>(Settings.DelayTime))) {
      Game.TurnTickDue = 1;
      idle = 0;
    } else if (HandRunning() || Game.LastDiscardPhase) {
      // The engine waits for the human: he must be able to move.
      ASSERT_TRUE(HumanMayMove() || Game.CurrentSeat != 0 || Game.EngineBusy == 0) << "stalled";
      ASSERT_LT(++idle, 400) << "the human's turn never ends";
    } else {
      Game.TurnTickDue = 1;  // the settlement runs at the next step
    }
  }
  SetFakeCallHook(nullptr);
  UseRealClock();
}

TEST(HumanGame, ScriptedHumanMovesAndClaimAnswersNeverStallTheGame) {
  Discards = 0;
  for (int preset = 0; preset < 6; ++preset) {
    SCOPED_TRACE("rules " + std::to_string(preset));
    PlayScriptedGame(preset, 100u + static_cast<uint32_t>(preset));
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(Discards, 100);  // the human really played
}

}  // namespace
