#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/palette.h"
#include "platform/scaled_picture.h"
#include "platform/surface.h"

namespace {

// The whole screen painted into a window surface of 4-byte pixels, at the scale a desktop
// of that size gets: 800x600 at 1, 1920x1080 at 2, 2560x1440 at 3, 3840x2160 at 4.
void PaintFullScreen(benchmark::State& state) {
  struct Desktop {
    int w, h;
  };
  constexpr Desktop kDesktops[] = {{800, 600}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
  const int scale = static_cast<int>(state.range(0));
  const Desktop d = kDesktops[scale - 1];
  // Every colour in short runs, so no two neighbouring blocks look alike.
  std::vector<std::uint8_t> screen(static_cast<std::size_t>(platform::kScreenWidth) *
                                   platform::kScreenHeight);
  for (std::size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<std::uint8_t>(i / 3 + i / 640);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h));
  const platform::PixelTarget target{pixels.data(), d.w, d.h, d.w * 4, 4};
  const int w = platform::kScreenWidth * scale, h = platform::kScreenHeight * scale;
  const platform::TargetArea area{(d.w - w) / 2, (d.h - h) / 2, w, h};
  platform::TargetPalette palette{};
  for (int c = 0; c < 16; ++c) palette[static_cast<std::size_t>(c)] = platform::PaletteArgb(c);
  const platform::IndexedPicture picture{screen.data(), platform::kScreenWidth,
                                         platform::kScreenHeight};
  for (auto _ : state) {
    platform::PaintRows(picture, 0, platform::kScreenHeight - 1, area, palette, target);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w) * h * 4);
}
BENCHMARK(PaintFullScreen)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
