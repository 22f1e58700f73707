/*
 * Turns the system clock into a local time of day and into the wait until the next whole second.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

TimeOfDay SystemTimeOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  // The part within the second, cut to hundredths: 1234 ms gives 234 / 10 = 23.
  const auto hundredths = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return TimeOfDay{static_cast<std::uint8_t>(local.tm_hour),
                   static_cast<std::uint8_t>(local.tm_min), static_cast<std::uint8_t>(local.tm_sec),
                   static_cast<std::uint8_t>(hundredths)};
}

int MsToNextSecond(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  // Both floors round toward earlier times, so this stays within 0..999: 250 ms into a second
  // leaves 750, and exactly on a second leaves the full 1000, never 0.
  const auto intoSecond = floor<milliseconds>(now - floor<seconds>(now));
  return static_cast<int>(1000 - intoSecond.count());
}

}  // namespace platform
