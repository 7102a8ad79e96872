// The tile-list operations the hand test and the computer players run most:
// filling a sorted hand and finding tiles in it.
#include <benchmark/benchmark.h>

#include "engine/tile_lists.h"

namespace {

// Times refilling player 0's hand, searching it, and looking up a list by name. Each benchmark
// creates the lists before it uses them. The tiles come unsorted and with B3 and C5 twice, so
// insertion has to find places and deal with duplicates.
constexpr std::u16string_view kHand[14] = {u"D9", u"B3", u"WE", u"C5", u"B1", u"LR", u"C5",
                                           u"B2", u"D1", u"WZ", u"C7", u"B3", u"D2", u"LG"};

void BM_ListAddHand(benchmark::State& state) {
  CreateTileLists();
  TileList* hand = HandLists[0];
  for (auto _ : state) {
    // Without the reset the hand would grow by 14 tiles on each pass.
    ListReset(0, hand);
    for (std::u16string_view t : kHand) ListAdd(0, hand, t);
    benchmark::DoNotOptimize(ListCount(0, hand));
  }
}
BENCHMARK(BM_ListAddHand);

void BM_ListFindInHand(benchmark::State& state) {
  CreateTileLists();
  TileList* hand = HandLists[0];
  for (std::u16string_view t : kHand) ListAdd(0, hand, t);
  for (auto _ : state) {
    int sum = 0;
    for (std::u16string_view t : kHand) sum += ListFind(0, hand, t, 1);
    // X1 is not in the hand, so this adds a search that misses.
    sum += ListFind(0, hand, u"C", 0) + ListFind(0, hand, u"X1", 1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ListFindInHand);

void BM_FindTileList(benchmark::State& state) {
  CreateTileLists();
  for (auto _ : state) benchmark::DoNotOptimize(FindTileList(u"ListHand3"));
}
BENCHMARK(BM_FindTileList);

}  // namespace
