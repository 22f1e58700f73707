/*
 * Times three whole-screen jobs on an in-memory Surface: filling it, covering it with text and
 * converting it to 32-bit pixels. Surfaces and buffers are set up before each timed loop, so their
 * cost stays out of the result. DoNotOptimize and ClobberMemory keep the compiler from dropping
 * pixel writes that nothing else reads.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/surface.h"

namespace {

void FullScreenBar(benchmark::State& state) {
  platform::Surface s;
  int colour = 0;
  for (auto _ : state) {
    // The mask cycles the colour through 0 to 15, so each pass paints another colour than the one
    // before; 15 is followed by 0.
    s.setfillstyle(platform::SOLID_FILL, colour++ & 15);
    s.bar(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1);
    benchmark::DoNotOptimize(s.pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * platform::kScreenWidth * platform::kScreenHeight);
}
BENCHMARK(FullScreenBar);

// 80 x 60 characters of the 8x8 font: the whole screen.
void FullScreenText8x8(benchmark::State& state) {
  platform::Surface s;
  std::string row;
  // Consecutive character codes from 33 (i = 0) to 112 (i = 79), so no glyph repeats within the
  // row.
  for (int i = 0; i < 80; ++i) row += static_cast<char>(33 + i % 94);
  for (auto _ : state) {
    for (int y = 0; y < 60; ++y) s.outtextxy(0, y * 8, row);
    benchmark::DoNotOptimize(s.pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 80 * 60);
}
BENCHMARK(FullScreenText8x8);

void FullScreenToArgb(benchmark::State& state) {
  platform::Surface s;
  for (int y = 0; y < platform::kScreenHeight; ++y) s.putpixel(y, y, y);
  std::vector<std::uint32_t> argb(platform::kScreenWidth * platform::kScreenHeight);
  for (auto _ : state) {
    platform::ConvertToArgb(s.pixels(), argb.data(), argb.size());
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(argb.size()));
}
BENCHMARK(FullScreenToArgb);

}  // namespace
