/*
 * Runs a game's seconds by polling: TickClock compares the machine's second with the stored one,
 * draws the count and only then raises it.
 */
#include "app/timer.h"

#include <limits>

#include "draw/game_window.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace app {

bool TimerCounts(const field::Game& game) { return !game.Over() && !game.firstOpening(); }

bool NextSecondDraws(const GameTimer& timer, const field::Game& game) {
  return !game.Over() && (!timer.Shown || TimerCounts(game));
}

bool TickClock(GameTimer& timer, const layout::WindowLayout& window, const field::Game& game) {
  const platform::TimeOfDay now = platform::CurrentMachine().GetTime();
  // Only a difference counts, so a pass that comes three seconds late still adds one.
  if (now.seconds == timer.Second) return false;
  timer.Second = now.seconds;
  if (game.Over()) return false;
  draw::DrawTimer(window, timer.Count);
  timer.Shown = true;
  // The count stops at its largest value instead of wrapping to a negative one.
  if (TimerCounts(game) && timer.Count < std::numeric_limits<std::int16_t>::max()) ++timer.Count;
  return true;
}

// A count of 5 was last drawn as 4; 0 stays 0.
std::int16_t ShownSeconds(std::int16_t count) {
  return count > 0 ? static_cast<std::int16_t>(count - 1) : std::int16_t{0};
}

}  // namespace app
