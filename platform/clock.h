#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

struct TimeOfDay {
  std::uint8_t hours = 0;
  std::uint8_t minutes = 0;
  std::uint8_t seconds = 0;
  std::uint8_t hundredths = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// The local time of day of the machine this runs on.
TimeOfDay SystemTimeOfDay();

// Milliseconds from now to the wall clock's next whole second, 1 to 1000: until then the
// time of day's seconds stay where they are.
int MsToNextSecond(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace platform
