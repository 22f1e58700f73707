#pragma once
// The field's random draws from the machine's generator, seeded anew from the time of day
// before each layout.

#include "field/random_source.h"
#include "platform/random.h"

namespace app {

class ClockRandom final : public field::RandomSource {
 public:
  void Reseed() override { platform::Randomize(); }
  int Below(int bound) override { return platform::Random(bound); }
};

}  // namespace app
