#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hosts/scripted/scripted_host.h"

namespace {

TEST(RandomDraw, GivesEveryValueBelowTheBoundEvenly) {
  platform::SeedRandom(platform::TimeOfDay{10, 20, 30, 40});
  for (const int bound : {1, 2, 8, 40, 45}) {
    const int kPerValue = 2000;
    std::vector<int> seen(static_cast<std::size_t>(bound), 0);
    for (int i = 0; i < bound * kPerValue; ++i) {
      const int v = platform::Random(bound);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, bound);
      ++seen[static_cast<std::size_t>(v)];
    }
    double chi2 = 0;
    for (const int count : seen) {
      EXPECT_GT(count, 0) << "bound " << bound;
      chi2 += double(count - kPerValue) * (count - kPerValue) / kPerValue;
    }
    // Far beyond any fair generator's spread: mean bound-1, deviation sqrt(2(bound-1)).
    const double dof = bound - 1;
    EXPECT_LT(chi2, dof + 6 * std::sqrt(2 * dof) + 10) << "bound " << bound;
  }
}

// The first draws of one seed, pinned: the draw is our own code, so a seed lays out the same
// field with every compiler and standard library, the web build's included.
TEST(RandomDraw, ASeedGivesTheSameDrawsEverywhere) {
  platform::SeedRandom(platform::TimeOfDay{10, 20, 30, 40});
  const int bounds[] = {8, 8, 40, 40, 45, 2, 3, 1000, 7, 16};
  std::vector<int> draws;
  for (const int bound : bounds) draws.push_back(platform::Random(bound));
  EXPECT_EQ(draws, (std::vector<int>{0, 5, 11, 26, 23, 0, 1, 30, 2, 11}));
  // A bound just above a third of the engine's range rejects about one output in three.
  platform::SeedRandom(platform::TimeOfDay{10, 20, 30, 40});
  draws.clear();
  for (int i = 0; i < 8; ++i) draws.push_back(platform::Random(1431655766));
  EXPECT_EQ(draws, (std::vector<int>{51778177, 930093665, 413730940, 955406961, 692946706,
                                     629338580, 43367090, 1008113789}));
}

// Randomize seeds from the machine's time of day: the same time gives the same draws,
// whatever was drawn before; another time gives others.
TEST(RandomDraw, TheTimeOfDaySeedsTheDraws) {
  platform::ScriptedMachine sm;
  const auto draws = [] {
    platform::Randomize();
    std::vector<int> v(16);
    for (int& d : v) d = platform::Random(1000);
    return v;
  };
  sm.host.SetTime({9, 30, 15, 40});
  const std::vector<int> first = draws();
  platform::Random(7);
  EXPECT_EQ(draws(), first);
  sm.host.SetTime({9, 30, 15, 41});
  EXPECT_NE(draws(), first);
}

}  // namespace
