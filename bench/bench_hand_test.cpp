// The hand test on a fixed corpus: complete 14-tile hands tested and scored
// (plain chows, pungs, interleaved chows, pungs against chows, seven pairs,
// thirteen orphans, a claimed discard, exposed sets) and ready tests with the
// any-tile.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>
#include <string_view>

#include "engine/game_state.h"
#include "engine/hand_test.h"
#include "engine/limit_hands.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/resource_module.h"

namespace {

// Runs fixed hands of player 0 through TestHandAndScore, one benchmark instance for each corpus
// row. RunCorpus first calls SetUpTable, which creates the tile lists, then SetHand, which decodes
// a row's two-character tile codes into them, and only then times the test. The outcome is
// exported as a counter, so a change in the result shows up beside the timing.
struct CorpusHand {
  std::u16string_view Hand, Tile, Exposed;
  int Claim;
};

// In the first seven rows Hand holds 13 tiles and Tile gives the fourteenth. The last row keeps
// part of its tiles in Exposed.
const CorpusHand kComplete[] = {
    {u"B2B3B4C3C4C5D4D5D6D6D7D8B5", u"B5", u"", 0},
    {u"B1B1B1C5C5C5LGLGLGWEWEWEWZ", u"WZ", u"", 1},
    {u"B1B1B1B2B2B2B3B3B3C5C5C5WE", u"WE", u"", 0},
    {u"B3B4B4B5B5B6C1C1C1C5C5C5WE", u"WE", u"", 0},
    {u"B1B2B3B4B5B6B7B8B9D2D2D2C7", u"C7", u"", 1},
    {u"B1B1B5B5C3C3C4C4D7D7LRLRWE", u"WE", u"", 0},
    {u"B1B9C1C9D1D9LGLRLWWEWSWWWZ", u"B9", u"", 0},
    {u"B2B3B4C6C7C8D4D4", u"D4", u"pLG,cC1", 1},
};

// The last row is the negative case: B1B2B4, D7D8 and two single winds need more than one tile to
// make sets and a pair.
const CorpusHand kReady[] = {
    {u"B2B3B4C3C4C5D4D5D6D6D7D8B5", u"ZZ", u"", 0},
    {u"B2B3B4C5C6C7D3D4D5D7D8WEWE", u"ZZ", u"", 0},
    {u"B1B1B1B2B3B4B5B6B7B8B9B9B9", u"ZZ", u"", 0},
    {u"B1B2B4C5C6C7D3D4D5D7D8WEWS", u"ZZ", u"", 0},
};

void SetUpTable() {
  CreateTileLists();
  ResetGameState();
  SetDefaultSettings();
  Settings.Rules.LimitHandEnabled[LimitSevenPairs] = u'1';
  for (int p = 0; p < kSeatCount; ++p) {
    std::u16string_view key = SeatWindKeys[(p + 1) % 4];
    std::copy(key.begin(), key.end(), PlayerRecords[p].SeatWind);
  }
  Game.TilesLeft = 50;
  ListAdd(0, AllDiscardsList, u"C9");
  ListAdd(0, DiscardLists[0], u"C9");
  char exe[4096] = {};
  // readlink adds no terminator and returns -1 on failure, so the string is built from the
  // returned length, or left empty.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir(exe, n > 0 ? static_cast<size_t>(n) : 0);
  // Being static, the module is loaded on the first call only and shared by the later runs.
  static ResourceModule* eng = LoadResourceModuleFile(dir.substr(0, dir.rfind('/')) + "/zqlangceENG.dll");
  LanguageModule = eng;
  LoadCustomLimitPatterns();
}

void SetHand(const CorpusHand& h) {
  ListReset(0, HandLists[0]);
  for (size_t i = 0; i + 1 < h.Hand.size(); i += 2) ListAdd(0, HandLists[0], h.Hand.substr(i, 2));
  ListReset(0, ExposedLists[0]);
  // An entry is a kind letter and a tile, with one separator skipped by the step of 4. In
  // "pLG,cC1" the entries start at 0 and 4, and the last needs no comma.
  for (size_t i = 0; i + 3 <= h.Exposed.size(); i += 4) {
    char16_t kind = h.Exposed[i];
    int32_t marker = kind == u'p' ? SetMarkerPung : SetMarkerChow;
    for (int k = 0; k < 3; ++k) {
      std::u16string t(h.Exposed.substr(i + 1, 2));
      // A chow counts up from its first tile, so cC1 becomes C1, C2, C3, while pLG adds LG three
      // times.
      if (kind == u'c') t[1] = static_cast<char16_t>(t[1] + k);
      ListSetData(0, ExposedLists[0], ListAdd(0, ExposedLists[0], t), marker);
    }
  }
}

template <size_t N>
void RunCorpus(benchmark::State& state, const CorpusHand (&corpus)[N], int ready) {
  SetUpTable();
  const CorpusHand& h = corpus[state.range(0)];
  SetHand(h);
  int result = 0;
  for (auto _ : state) {
    ClearScoreSheet(0);
    result = TestHandAndScore(0, h.Tile, h.Claim, ready);
    benchmark::DoNotOptimize(result);
  }
  state.counters["result"] = result;
}

void BM_CompleteHandTestedAndScored(benchmark::State& state) { RunCorpus(state, kComplete, 0); }
// DenseRange includes its upper bound, hence the size less one: eight rows give arguments 0 to 7.
BENCHMARK(BM_CompleteHandTestedAndScored)->DenseRange(0, std::size(kComplete) - 1)->Unit(benchmark::kMicrosecond);

void BM_ReadyTest(benchmark::State& state) { RunCorpus(state, kReady, 1); }
BENCHMARK(BM_ReadyTest)->DenseRange(0, std::size(kReady) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
