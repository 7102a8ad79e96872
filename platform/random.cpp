/*
 * Advances one shared 32-bit state and returns 15 of its bits, so a seed fixes the sequence.
 */
#include "platform/random.h"

namespace {
uint32_t RandomSeedState = 1;
}

void SeedRandom(uint32_t seed) { RandomSeedState = seed; }

int RandomNumber() {
  // Unsigned arithmetic wraps modulo 2^32; from state 1 the first result is 41.
  RandomSeedState = RandomSeedState * 214013u + 2531011u;
  return static_cast<int>((RandomSeedState >> 16) & 0x7FFF);
}

uint32_t RandomState() { return RandomSeedState; }
