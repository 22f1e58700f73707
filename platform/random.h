#pragma once
// The pseudo-random generator: seeded from the time of day, draws below a bound.

#include <cstdint>

#include "platform/clock.h"

namespace platform {

// Seeds the generator from the machine's time of day.
void Randomize();
void SeedRandom(const TimeOfDay& time);
// A uniformly drawn integer in 0..bound-1; 0 when bound is 1 or less.
int Random(int bound);
// How many draws Random has made since the program started.
std::uint64_t RandomDrawCount();

}  // namespace platform
