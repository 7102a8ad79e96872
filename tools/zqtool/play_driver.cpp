// The whole-game driver: one game of four computer players on the virtual
// clock. The turn clock of the seam fakes is advanced to its next tick
// whenever the engine waits for one; the table is checked after every step.
#include "tools/zqtool/play_driver.h"

#include <algorithm>
#include <array>

#include "engine/ai_common.h"
#include "engine/deal.h"
#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/hand_test.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "storage/presets.h"
#include "tests/fakes/fake_log.h"
#include "tools/zqtool/table_check.h"

namespace {

// Plays one game through the engine's global state, which is reset at the start. Each pass of the
// loop in PlayOneGame runs one engine step, notices whether that step settled a hand, and gives
// the engine a clock tick if it waits for one. A HandStart taken when a hand is dealt is compared
// with the state after settlement to verify payments and dealer rotation. Violations go through
// Checker into the GameResult, and the false it returns ends the game.
constexpr int kMaxStepsPerHand = 2000;
constexpr int kMaxHandsPerGame = 2000;

// Fail keeps the first message and returns false, so that a check can report and leave in one
// statement. CheckTable looks at hand sizes only once the tile check has passed.
struct Checker {
  GameResult* Result;
  bool Fail(const std::string& what) {
    if (Result->Violation.empty()) Result->Violation = what;
    return false;
  }
  bool CheckTable() {
    std::string violation;
    if (CheckTableTiles(&violation) && CheckHandSizes(&violation)) return true;
    return Fail(violation);
  }
};

// Kongs on the table and bonus tiles set aside in the running hand.
int TableKongs() {
  int kongs = 0;
  for (int s = 0; s < 4; ++s) {
    TileList* open = ExposedLists[s];
    const int n = ListCount(0, open);
    for (int i = 0; i < n; ++i)
      if (IsKongMarker(ListGetData(0, open, i))) {
        ++kongs;
        // With the loop's own step this passes four entries for each kong: a marker at index 4
        // continues at index 8.
        i += 3;
      }
  }
  return kongs;
}
int TableBonusTiles() {
  int n = 0;
  for (int s = 0; s < 4; ++s) n += ListCount(0, BonusTileLists[s]);
  return n;
}

struct HandStart {
  int East = 0, Deal = 1, Round = 1, EastWins = 0;
  int32_t Scores[4] = {};
};

HandStart TakeHandStart() {
  HandStart h;
  h.East = FindEastSeat();
  h.Deal = Game.DealNumber;
  h.Round = Game.RoundNumber;
  h.EastWins = Game.EastWinCount;
  for (int s = 0; s < 4; ++s) h.Scores[s] = PlayerRecords[s].Score;
  return h;
}

}  // namespace

// A preset out of range leaves the rules as they are. The table is cleared before it is filled,
// since each game with a preset calls this again and the entries would pile up.
void ApplyBuiltInPresetRules(int preset) {
  if (preset < 0 || preset >= kBuiltInPresetCount) return;
  PresetTable.clear();
  for (int i = 0; i < kBuiltInPresetCount; ++i) PresetTable.push_back(BuiltInPreset(i));
  PresetCount = kBuiltInPresetCount;
  ApplyPreset(preset);
}

void AddGameResult(const GameResult& result, PlayTotals* totals) {
  totals->Hands += result.Hands;
  totals->Draws += result.Draws;
  for (int s = 0; s < 4; ++s) {
    totals->Wins[s] += result.Wins[s];
    totals->WinCount += result.Wins[s];
  }
  totals->WinTotal += result.WinTotal;
}

bool PlayOneGame(const PlayOptions& options, uint32_t seed, GameResult* result) {
  *result = GameResult{};
  Checker check{result};
  ResetGameState();
  ResetHandTestOutputs();
  SetDefaultSettings();
  if (options.Preset >= 0) ApplyBuiltInPresetRules(options.Preset);
  for (int s = 0; s < 4; ++s) {
    if (options.HaveSkills) *PlayerSkillSetting(Settings, s) = options.Skills[s];
    if (options.HaveScatter) *PlayerScatterSetting(Settings, s) = options.Scatter[s];
  }
  CreateTileLists();
  ResetFakes();
  SetFakeLogEnabled(false);
  LocalTime base;
  base.Year = 2026;
  base.Month = 1;
  base.Day = 1;
  // The product wraps at 32 bits: seed 1 gives the clock 2654435761 and seed 2 gives it
  // 1013904226.
  UseVirtualClock(seed * 2654435761u, base);
  SeedRandom(seed);
  Game.AutoPlay = 1;
  CurrentHandRecord = HandRecord{};
  // The hook may write player names and the score file setting into Settings, so it comes after
  // the defaults and before the first deal. The difference of the seeds is the game's index from
  // 0.
  if (options.BeginGame) options.BeginGame(static_cast<int>(seed - options.Seed));
  BeginNewGame();

  HandStart start = TakeHandStart();
  int lastHandNumber = Game.HandNumber;
  int observedWinner = -1;
  int32_t observedTotal = 0;
  int steps = 0;
  int handKongs = 0, handBonus = 0;
  const bool checks = options.CheckInvariants;
  // Each score is the initial points plus every payment of the game so far.
  int32_t paidSoFar[4] = {};
  if (checks)
    for (int s = 0; s < 4; ++s)
      if (start.Scores[s] != Settings.Rules.InitialPoints)
        return check.Fail("player " + std::to_string(s) + " starts with " + std::to_string(start.Scores[s]) +
                          " points, not the initial " + std::to_string(Settings.Rules.InitialPoints));
  if (checks && !check.CheckTable()) return false;
  for (;;) {
    // Counts the steps of one hand, as steps returns to 0 at each new deal: 2000 steps are allowed
    // and the next one fails.
    if (++steps > kMaxStepsPerHand) return check.Fail("the hand does not end: the step loop makes no progress");
    RunGameStep();
    const bool gameOver = Game.NoGameInProgress != 0;
    const bool newHand = !gameOver && Game.HandNumber != lastHandNumber;
    if (gameOver || newHand) {
      // The hand was settled in this step.
      ++result->Hands;
      result->Kongs += handKongs;
      result->BonusTiles += handBonus;
      handKongs = 0;
      handBonus = 0;
      if (observedWinner >= 0) {
        ++result->Wins[observedWinner];
        result->WinTotal += observedTotal;
      } else {
        ++result->Draws;
      }
      if (checks) {
        // With the real storage the next deal has emptied the hand record:
        // the settled hand is read back from the hand history.
        const HandRecord settled =
            options.SettledRecord ? options.SettledRecord(newHand, lastHandNumber) : CurrentHandRecord;
        int32_t sum = 0;
        for (int s = 0; s < 4; ++s) {
          const int32_t delta = PlayerRecords[s].Score - start.Scores[s];
          const int32_t paid = settled.Sheets[s].NetPayment;
          if (delta != paid)
            return check.Fail("player " + std::to_string(s) + "'s score moved by " + std::to_string(delta) +
                              " but the hand's payments give " + std::to_string(paid));
          sum += delta;
          paidSoFar[s] += paid;
          // The snapshot for the next hand is taken after the AfterHand hook, so a score changed
          // by the hook would escape the comparison above; the running total catches it.
          if (PlayerRecords[s].Score != Settings.Rules.InitialPoints + paidSoFar[s])
            return check.Fail("player " + std::to_string(s) + "'s score " + std::to_string(PlayerRecords[s].Score) +
                              " is not the initial points plus the game's payments (" +
                              std::to_string(Settings.Rules.InitialPoints + paidSoFar[s]) + ")");
        }
        if (sum != 0) return check.Fail("the hand's payments sum to " + std::to_string(sum) + ", not 0");
        // The rotation of dealer, winds and deals.
        const auto& rules = Settings.Rules;
        const bool eastWon = observedWinner >= 0 && observedWinner == start.East;
        int east = start.East, deal = start.Deal, round = start.Round;
        // East won and keeps the deal, so nothing is expected to move. With DealerBonus on and
        // EastWins at 8 when the hand began, the third branch applies instead: the dealer's seat
        // moves on, but the deal and round numbers stay.
        if (eastWon && !(rules.DealerBonus && start.EastWins == 8)) {
        } else if (observedWinner < 0 && !rules.PassDealOnDraw) {
        } else if (eastWon) {
          east = (east + 1) & 3;
        } else {
          east = (east + 1) & 3;
          // After deal 4 of round 2 comes deal 1 of round 3; after deal 4 of round 4 the round
          // becomes 5, which means that the game must be over.
          if (++deal > 4) {
            deal = 1;
            ++round;
          }
        }
        if (round > 4) {
          if (!gameOver) return check.Fail("the game goes on after the North round");
        } else {
          if (gameOver) return check.Fail("the game ended before the end of the North round");
          if (FindEastSeat() != east || Game.DealNumber != deal || Game.RoundNumber != round)
            return check.Fail("dealer or deal did not rotate as they should (East " + std::to_string(FindEastSeat()) +
                              " deal " + std::to_string(Game.DealNumber) + " round " +
                              std::to_string(Game.RoundNumber) + ", expected East " + std::to_string(east) +
                              " deal " + std::to_string(deal) + " round " + std::to_string(round) + ")");
          for (int k = 0; k < 4; ++k)
            if (TextView(PlayerRecords[(east + k) & 3].SeatWind) != SeatWindKeys[k])
              return check.Fail("the seat winds are not in seat order from East");
          if (TextView(Game.RoundWindName) != SeatWindKeys[round - 1])
            return check.Fail("the prevailing wind does not match the round");
        }
      }
      if (gameOver) break;
      if (result->Hands >= kMaxHandsPerGame) return check.Fail("the game does not end");
      std::string problem;
      // Runs with the next hand already dealt. The break above keeps it from running after the
      // last hand, so the final save holds the start of that hand.
      if (options.AfterHand && !options.AfterHand(&problem)) return check.Fail(problem);
      lastHandNumber = Game.HandNumber;
      start = TakeHandStart();
      observedWinner = -1;
      steps = 0;
      // Must come after the payments were read above, because without a SettledRecord hook the
      // settled hand is in this very record.
      CurrentHandRecord = HandRecord{};
    } else {
      // The lists of a settled hand are emptied by the next deal in the same step.
      handKongs = std::max(handKongs, TableKongs());
      handBonus = std::max(handBonus, TableBonusTiles());
    }
    // The winner is latched on the first step that shows one, since a step that settles a hand can
    // also deal the next. A false mahjong is left out, so its hand counts as a draw.
    if (!gameOver && !newHand && Game.WinnerSeat >= 0 && observedWinner < 0 && !Game.FalseMahjongEnded) {
      observedWinner = Game.WinnerSeat;
      observedTotal = FinalTotals[observedWinner & 3];
    }
    if (checks && !check.CheckTable()) return false;
    // The turn clock: the engine waits for its next tick.
    if (!Game.TurnTickDue) {
      if (FakeTurnClockTick(static_cast<uint32_t>(Settings.DelayTime))) {
        Game.TurnTickDue = 1;
      } else if (HandRunning() || Game.LastDiscardPhase) {
        return check.Fail("the step loop stalled: no tick is due and the turn clock is stopped");
      }
    }
  }
  // Copied before AfterGame, because with --save-dir that hook loads an earlier save over the
  // running game. When a check fails in the loop, the scores in the result stay 0.
  for (int s = 0; s < 4; ++s) result->Scores[s] = PlayerRecords[s].Score;
  std::string problem;
  if (options.AfterGame && !options.AfterGame(&problem)) return check.Fail(problem);
  return true;
}
