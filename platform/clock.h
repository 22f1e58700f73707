#pragma once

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

}  // namespace platform
