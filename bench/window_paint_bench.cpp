// A complete repaint of the largest window, as after a window move: background, window with
// its 1,600 cells, a face, the mine counter and the timer.

#include <benchmark/benchmark.h>

#include "draw/faces.h"
#include "draw/game_window.h"
#include "field/minefield.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "layout/window_layout.h"

namespace {

void WindowPaint40x40(benchmark::State& state) {
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  input::MouseShow();

  // A mixed field: every look the cells have, so no path is left cold.
  field::Minefield field;
  for (int column = 1; column <= 40; ++column) {
    for (int row = 1; row <= 40; ++row) {
      const int pick = (column * 7 + row * 3) % 6;
      field(column, row) = static_cast<std::uint8_t>(pick == 0   ? 0
                                                     : pick == 1 ? 10
                                                     : pick == 2 ? 10 + (column + row) % 8 + 1
                                                     : pick == 3 ? 19
                                                     : pick == 4 ? 20
                                                                 : 5);
    }
  }
  const layout::WindowLayout window(0, 0, 40, 40);
  for (auto _ : state) {
    draw::DrawBackground();
    draw::DrawWindow(field, window);
    draw::DrawSmileFace(window);
    draw::DrawMineCounter(window, 250);
    draw::DrawTimer(window, 123);
    benchmark::DoNotOptimize(sm.Screen().pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(WindowPaint40x40)->Unit(benchmark::kMicrosecond);

}  // namespace
