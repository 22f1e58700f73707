#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scripted/scripted_host.h"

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

// Randomize seeds from the machine's time of day: the same time gives the same draws,
// whatever was drawn before; another time gives others.
TEST(RandomDraw, TheTimeOfDaySeedsTheDraws) {
  platform::ScriptedMachine sm;
  const auto draws = [] {
    platform::Randomize();
    std::vector<int> v;
    for (int i = 0; i < 16; ++i) v.push_back(platform::Random(1000));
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
