#pragma once
// A random source for tests of the field: a fixed generator that every layout starts again
// from the seed set last, as the game's source starts again from the time of day.

#include <cstdint>
#include <random>

#include "field/random_source.h"

namespace seeded {

class SeededDraws final : public field::RandomSource {
 public:
  void Seed(std::uint32_t seed) { seed_ = seed; }
  void Reseed() override { engine_.seed(seed_); }
  int Below(int bound) override {
    ++draws_;
    return bound <= 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint32_t>(bound));
  }
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint32_t seed_ = 0;
  std::mt19937 engine_;
  std::uint64_t draws_ = 0;
};

}  // namespace seeded
