#pragma once
// The window's timer: it counts the seconds of a game from its first opening until it is
// over, one a change of the clock's second, and shows 999 at most.

#include <cstdint>

#include "field/game.h"
#include "layout/window_layout.h"

namespace app {

// The second before the first tick: no clock gives it, so the first tick counts as a change.
inline constexpr std::uint16_t kNoSecond = 0xFFFF;

struct GameTimer {
  std::int16_t Count = 0;  // the seconds count behind the display
  std::uint16_t Second = kNoSecond;
  bool Shown = false;  // the box shows this game's value: a new game's is blank until a tick
};

// Whether the game's timer counts: from the first opening until the game is over.
bool TimerCounts(const field::Game& game);

// Whether the clock's next second changes what the timer shows: while it counts, and before
// the first tick of a new game, whose box is blank until then.
bool NextSecondDraws(const GameTimer& timer, const field::Game& game);

// At a change of the clock's second, draws the count and raises it, for a game whose
// timer runs; true when it drew. Before the first opening it draws the 0 it holds.
bool TickClock(GameTimer& timer, const layout::WindowLayout& window, const field::Game& game);

// The value the timer shows for a count: the clock draws the count before it raises it, so
// once counting it shows one less.
std::int16_t ShownSeconds(std::int16_t count);

}  // namespace app
