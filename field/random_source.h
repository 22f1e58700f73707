#pragma once
// Where the field's random draws come from. The game hands in one that seeds itself from
// the clock; tests hand in their own runs of draws.

namespace field {

class RandomSource {
 public:
  RandomSource() = default;
  RandomSource(const RandomSource&) = delete;
  RandomSource& operator=(const RandomSource&) = delete;
  RandomSource(RandomSource&&) = delete;
  RandomSource& operator=(RandomSource&&) = delete;
  virtual ~RandomSource() = default;

  // Called once before each new layout of the field.
  virtual void Reseed() = 0;
  // A draw in 0..bound-1; 0 when bound is 1 or less.
  virtual int Below(int bound) = 0;
};

}  // namespace field
