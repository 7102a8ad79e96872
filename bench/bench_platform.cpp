// Micro-benchmarks of the platform layer's hot helpers.
#include <benchmark/benchmark.h>

#include "platform/format.h"
#include "platform/random.h"

// Times a formatting call with mixed string, number and character arguments, and the random
// generator, which is seeded with a fixed value before its loop.
static void BM_FormatText(benchmark::State& state) {
  char16_t buf[256];
  for (auto _ : state) {
    FormatText(buf, u"%s won %i points (%c%i)", u"Player", 1234, u'B', 5);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_FormatText);

static void BM_RandomNumber(benchmark::State& state) {
  SeedRandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(RandomNumber());
}
BENCHMARK(BM_RandomNumber);
