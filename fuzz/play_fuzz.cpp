// The fuzz input as a stream of player input: each byte or two picks the next gesture and
// where it lands, and the whole game is played through its loop on a scripted machine with
// the same checks as the soak test between passes. A broken rule aborts with its text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/random_play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  random_play::ByteEntropy entropy(data + 1, size - 1);
  random_play::Session::Options options;
  options.screenEvery = 1;
  options.failBlockOneIn = (data[0] & 2) != 0 ? 4 : 0;
  random_play::Session session(entropy, options);
  // Every gesture takes at least one byte, so the input runs out long before this.
  const std::string failure = session.Run(1'000'000);
  if (!failure.empty()) {
    std::fprintf(stderr, "play_fuzz: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
