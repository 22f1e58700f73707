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
}  // namespace

void SeedRandom(const TimeOfDay& t) {
  const std::uint32_t seed = ((t.hours * 60u + t.minutes) * 60u + t.seconds) * 100u + t.hundredths;
  Engine().seed(seed);
}

void Randomize() { SeedRandom(machine().GetTime()); }

int Random(int bound) {
  ++g_draws;
  if (g_source) return g_source(bound);
  if (bound <= 1) return 0;
  std::uniform_int_distribution<int> draw(0, bound - 1);
  return draw(Engine());
}

std::uint64_t RandomDrawCount() { return g_draws; }

void SetRandomSource(std::function<int(int bound)> source) { g_source = std::move(source); }

}  // namespace platform
