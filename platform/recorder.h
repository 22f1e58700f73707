#pragma once
// Writes what comes through the machine's door to a replay file as it comes: each input
// with the screen before it, each reading of the clock that differs from the one before,
// and the end.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/input_event.h"
#include "platform/replay_file.h"

namespace platform {

class Surface;

// The machine calls it through virtual functions only, so a program that never records (the
// web page) links none of the file writing.
class Recorder {
 public:
  Recorder() = default;
  virtual ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Creates the file; false with the reason.
  bool Open(const std::string& path, std::string_view version, bool mousePresent,
            std::string& error);

  virtual void Took(std::uint64_t moment, const InputEvent& event, const Surface& screen);
  virtual void ReadClock(std::uint64_t moment, std::uint64_t read, const TimeOfDay& time);
  // The last lines, and the file closed.
  virtual void End(std::uint64_t moment, int status, const Surface& screen);

 private:
  void Write(ReplayRecord record);
  std::uint64_t Ms() const;

  std::FILE* file_ = nullptr;
  std::chrono::steady_clock::time_point start_{};
  bool screenTaken_ = false;
  std::uint64_t screenMoment_ = 0;  // the moment whose screen was written
  bool clockRead_ = false;
  TimeOfDay lastTime_{};
};

}  // namespace platform
