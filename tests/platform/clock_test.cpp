/*
 * Checks that MsToNextSecond rounds the time left in the current second up to whole milliseconds,
 * giving 1 to 1000.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

TEST(Clock, MsToNextSecondCountsTheWholeMillisecondsLeftOfTheSecond) {
  using namespace std::chrono;
  // A second of a real date, so nothing depends on the epoch itself.
  const sys_seconds second{seconds{1'700'000'000}};
  struct Case {
    microseconds into;
    int ms;
  };
  // At 998,999 us, 1,001 us are left, which rounds up to 2. Exactly on a second a whole one is
  // left, so the answer is 1000, not 0.
  const Case cases[] = {
      {microseconds{0}, 1000},         {microseconds{1}, 1000},
      {microseconds{999}, 1000},       {microseconds{1'000}, 999},
      {microseconds{500'000}, 500},    {microseconds{998'999}, 2},
      {microseconds{999'000}, 1},      {microseconds{999'999}, 1},
      {microseconds{1'000'000}, 1000}, {microseconds{1'000'001}, 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MsToNextSecond(system_clock::time_point{second + c.into}), c.ms)
        << c.into.count() << " us into the second";
  }
}

}  // namespace
}  // namespace platform
