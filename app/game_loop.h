#pragma once
// One game after another in the game window, until the player quits.

#include <cstdint>

#include "app/game_state.h"
#include "field/minefield.h"
#include "layout/window_layout.h"
#include "platform/mouse_driver.h"

namespace app {

void GameLoop(field::Minefield& field, const layout::WindowLayout& window, std::int16_t mines);

// Sets up and draws a new game in the window where it stands. prev is the reading the
// first pass compares with: the release that confirmed the face button or the dialog is no
// change.
void NewGame(GameState& state, const platform::MouseReading& prev);

// One pass of the loop: the clock, one reading of the mouse, the view move, then a key or a
// mouse change. A pass that found none of them ends idle, until the clock's next second
// while the timer counts.
void RunPass(GameState& state);

}  // namespace app
