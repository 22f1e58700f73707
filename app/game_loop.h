#pragma once
// One game after another in the game window, until the player quits.

#include <cstdint>

#include "app/game_state.h"
#include "field/minefield.h"

namespace app {

void GameLoop(field::Minefield& field, std::int16_t left, std::int16_t top, std::uint8_t width,
              std::uint8_t height, std::int16_t mines);

// Sets up and draws a new game in the window where it stands.
void NewGame(GameState& state);

// Advances and draws the timer once per change of the clock's second.
void TickClock(std::uint16_t& second, std::int16_t right, std::int16_t top, std::int16_t& count,
               bool stopped, bool pending);
// The value the timer shows for a count: the clock draws the count before it raises it, so
// once counting it shows one less.
std::int16_t ShownSeconds(std::int16_t count);

// One pass of the loop: the clock, the view move, then a key or a mouse change.
void RunPass(GameState& state);

}  // namespace app
