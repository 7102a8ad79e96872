// Benchmarks of the computer players and of whole games: one discard choice
// of a computer seat (valuation, ranking, forced moves, the discard and its
// ready test), and one whole game of four computer players.
#include <benchmark/benchmark.h>

#include "engine/ai_common.h"
#include "engine/ai_discard.h"
#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/text.h"
#include "tests/fakes/fake_log.h"
#include "tools/zqtool/play_driver.h"

namespace {

void SetUpDiscardTable() {
  ResetGameState();
  ResetHandTestOutputs();
  SetDefaultSettings();
  CreateTileLists();
  ResetFakes();
  SetFakeLogEnabled(false);
  static constexpr std::u16string_view kWinds[4] = {u"East", u"South", u"West", u"North"};
  static constexpr std::u16string_view kKinds[] = {
      u"B1", u"B2", u"B3", u"B4", u"B5", u"B6", u"B7", u"B8", u"B9", u"C1", u"C2", u"C3",
      u"C4", u"C5", u"C6", u"C7", u"C8", u"C9", u"D1", u"D2", u"D3", u"D4", u"D5", u"D6",
      u"D7", u"D8", u"D9", u"LG", u"LR", u"LW", u"WE", u"WS", u"WW", u"WZ"};
  for (int s = 0; s < 4; ++s) {
    TextCopy(PlayerRecords[s].SeatWind, kWinds[s]);
    PlayerRecords[s].Skill = s;
    PlayerRecords[s].Score = 2000;
    for (auto k : kKinds) ListSetData(0, UnseenCountLists[s], ListAdd(0, UnseenCountLists[s], k), 3);
  }
  Game.NoGameInProgress = 0;
  Game.AutoPlay = 1;
  Game.TilesLeft = 40;
  // A mid-game hand of the skill-2 seat with pairs, chows and partial chows,
  // and a few discards on the table.
  const std::u16string_view hand = u"B2B3B4B7C5C5C6D1D3D9LRWWWZ";
  for (size_t i = 0; i < hand.size(); i += 2) ListAdd(0, HandLists[2], hand.substr(i, 2));
  const std::u16string_view discards = u"B9C1WEWSLGD5";
  for (size_t i = 0; i < discards.size(); i += 2) {
    ListAdd(0, DiscardLists[(i / 2) & 3], discards.substr(i, 2));
    ListAdd(0, AllDiscardsList, discards.substr(i, 2));
  }
}

void BM_ComputerDiscard(benchmark::State& state) {
  SetUpDiscardTable();
  Tile2 drawn = MakeTile(u"C7");
  for (auto _ : state) {
    Tile2 thrown = ComputerDiscard(2, drawn, false);
    benchmark::DoNotOptimize(thrown);
    // Put the table back: the thrown tile is drawn again next time.
    ListDelete(0, DiscardLists[2], ListCount(0, DiscardLists[2]) - 1);
    ListDelete(0, AllDiscardsList, ListCount(0, AllDiscardsList) - 1);
    for (int s = 0; s < 4; ++s) {
      const int at = ListFind(0, UnseenCountLists[s], thrown.Text(), 1);
      ListSetData(0, UnseenCountLists[s], at, 3);
    }
    PlayerRecords[2].Ready = 0;
    drawn = thrown;
  }
}
BENCHMARK(BM_ComputerDiscard);

void BM_WholeGame(benchmark::State& state) {
  PlayOptions options;
  options.CheckInvariants = false;
  uint32_t seed = 1;
  int64_t hands = 0;
  for (auto _ : state) {
    GameResult result;
    PlayOneGame(options, seed++, &result);
    hands += result.Hands;
  }
  state.counters["hands_per_game"] = benchmark::Counter(static_cast<double>(hands) / state.iterations());
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
