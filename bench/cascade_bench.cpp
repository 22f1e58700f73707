// The cascade's slowest case on the largest field, painting included.
//
// A corridor of empty cells snakes over the 40x40 field: up a column, left along the top,
// down the next column, left along the bottom, and so on, with a number, a mine and a number
// between neighbouring columns, so the field is one the generator could make. The sweep
// carries the opening down and right for free but only one cell up or left per sweep, so
// every upward column costs a sweep per cell.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/clock_random.h"
#include "app/game_state.h"
#include "app/window_painter.h"
#include "field/minefield.h"
#include "field/rules.h"
#include "hosts/scripted/scripted_host.h"

namespace {

constexpr int kSide = 40;

struct Layout {
  field::Minefield grid;
  bool corridor[kSide + 2][kSide + 2] = {};
  bool ok = true;
};

// Mines everywhere not next to the corridor, then the counts; the corridor must come out as
// exactly the empty cells.
Layout Serpentine() {
  Layout l;
  auto dig = [&](int c, int r) { l.corridor[c][r] = true; };
  bool up = true;
  for (int x = kSide; x >= 4; x -= 4) {
    for (int r = 1; r <= kSide; ++r) dig(x, r);
    if (x - 4 >= 4) {
      const int r = up ? 1 : kSide;  // turn at the top after going up, at the bottom after down
      for (int c = x - 3; c < x; ++c) dig(c, r);
    }
    up = !up;
  }
  field::ForEachCell(kSide, kSide, [&](int c, int r) {
    bool near = false;
    for (int dc = -1; dc <= 1; ++dc) {
      for (int dr = -1; dr <= 1; ++dr) near = near || l.corridor[c + dc][r + dr];
    }
    l.grid(c, r) = near ? 0 : field::CELL_MINE;
  });
  field::ForEachCell(kSide, kSide, [&](int c, int r) {
    if (l.grid(c, r) == field::CELL_MINE) return;
    std::uint8_t mines = 0;
    field::ForEachAround(c, r, kSide, kSide, false,
                         [&](int nc, int nr) { mines += l.grid(nc, nr) == field::CELL_MINE; });
    l.grid(c, r) = mines;
    l.ok = l.ok && ((mines == 0) == l.corridor[c][r]);
  });
  l.grid(kSide, kSide) += field::REVEALED;  // the player opened the corridor's far end
  return l;
}

// Every cell empty: one sweep opens and paints the whole field.
Layout Empty() {
  Layout l;
  field::ForEachCell(kSide, kSide, [&](int c, int r) {
    l.grid(c, r) = 0;
    l.corridor[c][r] = true;
  });
  l.grid(1, 1) += field::REVEALED;
  return l;
}

void RunCascade(benchmark::State& state, const Layout& layout) {
  if (!layout.ok) {
    state.SkipWithError("layout has empty cells off the corridor");
    return;
  }
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  // The window at (0, 0), painted as the game paints it.
  field::Minefield shown;
  app::ClockRandom random;
  app::GameState window(shown, random);
  window.Window = layout::WindowLayout(0, 0, kSide, kSide);
  app::WindowPainter painter(window.Window);
  int sweeps = 0;
  std::int16_t opened = 0;
  for (auto _ : state) {
    field::Minefield grid = layout.grid;  // 2 KB copy, next to nothing beside the cascade
    std::int16_t safe = 0;
    sweeps = field::CascadeOpen(grid, painter, kSide, kSide, safe);
    opened = static_cast<std::int16_t>(-safe);
    benchmark::DoNotOptimize(grid);
  }
  // The run must have opened the whole corridor and no mine.
  field::Minefield grid = layout.grid;
  std::int16_t safe = 0;
  field::CascadeOpen(grid, painter, kSide, kSide, safe);
  bool whole = true;
  field::ForEachCell(kSide, kSide, [&](int c, int r) {
    if (grid(c, r) == 19 || (layout.corridor[c][r] && grid(c, r) != 10)) whole = false;
  });
  if (!whole) state.SkipWithError("cascade left part of the corridor hidden");
  state.counters["sweeps"] = sweeps;
  state.counters["cells_opened"] = opened;
}

void CascadeSerpentine40x40(benchmark::State& state) { RunCascade(state, Serpentine()); }
void CascadeWholeField40x40(benchmark::State& state) { RunCascade(state, Empty()); }

BENCHMARK(CascadeSerpentine40x40)->Unit(benchmark::kMillisecond);
BENCHMARK(CascadeWholeField40x40)->Unit(benchmark::kMillisecond);

}  // namespace
