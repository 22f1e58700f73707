#pragma once
// The game loop's record of the running game, shared by the loop, the board gestures and
// the window controls.

#include <cstdint>

#include "field/game.h"
#include "field/minefield.h"
#include "field/random_source.h"
#include "layout/window_layout.h"
#include "platform/mouse_driver.h"
#include "ui/push_button.h"

namespace app {

// ClockSecond before the first pass: no clock gives it, so the first pass counts as a change.
inline constexpr std::uint16_t kNoSecond = 0xFFFF;

struct GameState {
  GameState(field::Minefield& grid, field::RandomSource& random) : Game(grid, random) {}

  // Where the window stands and the size of its field, in cells.
  layout::WindowLayout Window{0, 0, 8, 8};
  std::int16_t Mines = 10;  // for the next new game
  field::Game Game;         // the field and its rules

  std::int16_t TimerCount = 0;  // the seconds count behind the timer display
  std::uint16_t ClockSecond = kNoSecond;

  bool Quit = false;

  platform::MouseReading Prev;  // the last reading acted on
  platform::MouseReading Cur;   // the pass's one reading

  std::int16_t CellColumn = 0;  // the cell under the pointer, 0 = none
  std::int16_t CellRow = 0;
  std::int16_t MarkColumn = 0;  // the remembered cell of a pressed look, 0 = none
  std::int16_t MarkRow = 0;
  bool CellPreviewShown = false;
  bool ChordPreviewShown = false;
  // A press of both buttons ended with a button still down: the field takes no gesture
  // until every button is up.
  bool AwaitingAllUp = false;

  ui::PushButton CloseButton;
  ui::PushButton FaceButton;
  ui::PushButton CustomButton;

  bool Over() const { return Game.Over(); }
};

}  // namespace app
