// The one shared seeded pseudo-random generator of the game: a 15-bit linear
// congruential generator (state = state * 214013 + 2531011, result =
// (state >> 16) & 0x7FFF), deterministic for a seed. Every random choice of the
// game (deal, seat draw, scatter, dissolve masks) draws from it.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
int RandomNumber();              // 0 .. 32767
uint32_t RandomState();          // for tests and saved diagnostics
