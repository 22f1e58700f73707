// Long random play of the whole game through its loop on a scripted machine: seeded streams
// of clicks, chords, drags off every edge, Right Shift at the edges, the Custom dialog, keys
// and a clock that jumps and stands still. Between passes the field, the counters and the
// pointer's hide counter must agree, and every so often every cell on the screen must show
// its look: a pressed look only while a button is down, at or around the remembered cell.
// The shards run in parallel under ctest -j.
//
// Replay a failure with the seed and event count it prints, e.g.
//   SAPPER_SOAK_SEED=3004 SAPPER_SOAK_EVENTS=8123 build/sapper_tests
//   --gtest_filter='Shards/Soak.*/0'
// SAPPER_SOAK_TRACE=1 with them prints every step and every pass that acted.
// SAPPER_SOAK_EVENTS alone sets the events each shard plays (lower it for a quick run).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/random_play.h"

namespace {

constexpr int kShards = 16;
// 16 x 160,000 events: over two and a half million in all.
constexpr std::uint64_t kEventsPerShard = 160'000;
// Each seed is a fresh machine and game, as a new run of the program would be.
constexpr std::uint64_t kEventsPerSeed = 20'000;
// Events between two looks at every cell on the screen.
constexpr std::uint64_t kScreenEvery = 40;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

struct Totals {
  std::uint64_t events = 0, passes = 0, loops = 0, games = 0, wins = 0, losses = 0, blocks = 0,
                screens = 0;
  int largest = 0, leftmost = 0, topmost = 0, rightmost = 0, bottommost = 0;
  void Add(const random_play::Session& s) {
    events += s.events();
    passes += s.passes();
    loops += s.loops();
    games += s.games();
    largest = std::max(largest, s.largest());
    leftmost = std::min(leftmost, s.leftmost());
    topmost = std::min(topmost, s.topmost());
    rightmost = std::max(rightmost, s.rightmost());
    bottommost = std::max(bottommost, s.bottommost());
    wins += s.wins();
    losses += s.losses();
    blocks += s.dialogBlocks();
    screens += s.screenChecks();
  }
};

// Plays one seed; a broken rule fails the test with what it takes to replay it.
void PlaySeed(std::uint64_t seed, std::uint64_t events, Totals& totals) {
  random_play::SeededEntropy entropy(seed);
  random_play::Session::Options options;
  options.screenEvery = kScreenEvery;
  options.failBlockOneIn = 30;
  options.closeOneIn = 5000;
  if (std::getenv("SAPPER_SOAK_TRACE") != nullptr) options.trace = &std::cerr;
  random_play::Session session(entropy, options);
  const std::string failure = session.Run(events);
  totals.Add(session);
  ASSERT_EQ(failure, "") << "replay with SAPPER_SOAK_SEED=" << seed
                         << " SAPPER_SOAK_EVENTS=" << session.events();
}

TEST(SoakLooks, ACellLooksTheSameWhereverItIsDrawn) {
  // The soak compares the screen with looks drawn once; that only holds if this does.
  EXPECT_EQ(random_play::CheckLooksArePlaceIndependent(), "");
}

// The play fuzzer's committed seeds, played the way the fuzzer plays them: each runs out,
// the window is closed and the game ends with every rule kept.
TEST(SoakFuzzSeeds, EverySeedPlaysToTheEndOfItsBytes) {
  const std::filesystem::path dir = std::filesystem::path(SAPPER_SOURCE_DIR) / "fuzz/corpus/play";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << entry.path();
    random_play::ByteEntropy entropy(bytes.data() + 1, bytes.size() - 1);
    random_play::Session::Options options;
    options.screenEvery = 1;
    options.failBlockOneIn = (bytes[0] & 2) != 0 ? 4 : 0;
    random_play::Session session(entropy, options);
    EXPECT_EQ(session.Run(1'000'000), "") << entry.path();
    EXPECT_TRUE(entropy.Exhausted()) << entry.path();
    EXPECT_LT(session.events(), 1'000'000u) << entry.path() << " did not end with its bytes";
    ++seeds;
  }
  EXPECT_GT(seeds, 0);
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomPlayKeepsFieldCountersAndScreenInAgreement) {
  const int shard = GetParam();
  const auto start = std::chrono::steady_clock::now();
  Totals totals;
  if (std::getenv("SAPPER_SOAK_SEED") != nullptr) {
    if (shard != 0) GTEST_SKIP() << "a replay runs in shard 0 alone";
    PlaySeed(EnvNumber("SAPPER_SOAK_SEED", 0), EnvNumber("SAPPER_SOAK_EVENTS", kEventsPerSeed),
             totals);
  } else {
    const std::uint64_t budget = EnvNumber("SAPPER_SOAK_EVENTS", kEventsPerShard);
    for (std::uint64_t seed = static_cast<std::uint64_t>(shard) * 1000; totals.events < budget;
         ++seed) {
      PlaySeed(seed, std::min(kEventsPerSeed, budget - totals.events), totals);
      if (HasFatalFailure()) break;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("events", std::to_string(totals.events));
  RecordProperty("passes", std::to_string(totals.passes));
  std::cout << "[ soak     ] shard " << shard << ": " << totals.events << " events, "
            << totals.passes << " passes, " << totals.loops << " game loops, " << totals.games
            << " new games, " << totals.wins << " wins, " << totals.losses << " losses, "
            << totals.blocks << " dialog blocks, " << totals.screens
            << " screen checks, largest field " << totals.largest
            << " cells, window corner within (" << totals.leftmost << ", " << totals.topmost
            << ")-(" << totals.rightmost << ", " << totals.bottommost << "), in " << seconds
            << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, kShards));

}  // namespace
