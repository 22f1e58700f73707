#pragma once
// Screens as each scripted step left them, taken once the game has taken the step; a loop still
// polling long after its script fails the test instead of hanging it.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "hosts/scripted/scripted_host.h"
#include "tests/support/pixel_check.h"

namespace test_support {

class StepProbe {
 public:
  explicit StepProbe(platform::ScriptedMachine& sm, std::uint64_t limit = 100'000)
      : base_(sm.host.polls()), snapped_(sm.host.stepsBegun()) {
    sm.host.onPoll = [this, &sm, limit](platform::Machine&, std::uint64_t poll) {
      const std::uint64_t n = poll - base_;
      if (n > limit) throw std::runtime_error("still polling long after the script ended");
      if (sm.host.stepsBegun() > snapped_ && sm.host.StepOver()) {
        after.push_back(Snap(sm.Screen()));
        snapped_ = sm.host.stepsBegun();
      }
    };
  }
  std::vector<Snapshot> after;

 private:
  std::uint64_t base_;
  std::size_t snapped_;
};

}  // namespace test_support
