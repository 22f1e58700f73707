#pragma once
// The pseudo-random generator: seeded from the time of day, draws below a bound.

#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace platform {

// Seeds the generator from the machine's time of day.
void Randomize();
void SeedRandom(const TimeOfDay& time);
// A uniformly drawn integer in 0..bound-1; 0 when bound is 1 or less.
int Random(int bound);
// How many draws Random has made since the program started.
std::uint64_t RandomDrawCount();
// For tests: while a source is set, every draw is its answer for the bound instead of the
// generator's; an empty one gives the generator back.
void SetRandomSource(std::function<int(int bound)> source);

}  // namespace platform
