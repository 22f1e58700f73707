#include "platform/random.h"

#include <random>
#include <utility>

#include "platform/machine.h"

namespace platform {

namespace {
std::mt19937& Engine() {
  static std::mt19937 engine;
  return engine;
}
std::uint64_t g_draws = 0;
std::function<int(int)> g_source;

// Lemire's multiply-and-reject on the engine's 32-bit output: a draw in 0..range-1 that is
// the same with every compiler and standard library (it is the one libstdc++ makes for
// this engine, so fields stay what they were), where std::uniform_int_distribution is not.
std::uint32_t Below(std::mt19937& engine, std::uint32_t range) {
  std::uint64_t product = std::uint64_t{engine()} * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = std::uint64_t{engine()} * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}
}  // namespace

void SeedRandom(const TimeOfDay& t) {
  const std::uint32_t seed = ((t.hours * 60u + t.minutes) * 60u + t.seconds) * 100u + t.hundredths;
  Engine().seed(seed);
}

void Randomize() { SeedRandom(CurrentMachine().GetTime()); }

int Random(int bound) {
  ++g_draws;
  if (g_source) return g_source(bound);
  if (bound <= 1) return 0;
  return static_cast<int>(Below(Engine(), static_cast<std::uint32_t>(bound)));
}

std::uint64_t RandomDrawCount() { return g_draws; }

void SetRandomSource(std::function<int(int bound)> source) { g_source = std::move(source); }

}  // namespace platform
