#pragma once
// The game loop's record of the running game, in its parts.

#include <cstdint>

#include "app/timer.h"
#include "field/game.h"
#include "field/minefield.h"
#include "field/random_source.h"
#include "layout/window_layout.h"
#include "platform/mouse_driver.h"
#include "ui/push_button.h"

namespace app {

// The mouse as a pass reads it.
struct PassReadings {
  platform::MouseReading Prev;  // the last reading acted on
  platform::MouseReading Cur;   // the pass's one reading
  std::int16_t CellColumn = 0;  // the cell under the pointer, 0 = none
  std::int16_t CellRow = 0;
};

// The look a press shows on the field, and what the press still holds back.
struct PressedLook {
  std::int16_t MarkColumn = 0;  // the remembered cell of a pressed look, 0 = none
  std::int16_t MarkRow = 0;
  bool CellPreviewShown = false;
  bool ChordPreviewShown = false;
  // A press of both buttons ended with a button still down: the field takes no gesture
  // until every button is up.
  bool AwaitingAllUp = false;
};

// The running game as the loop holds it: the window, the game and its timer, the pass's
// readings, the pressed look and the window's buttons. The gestures and the timer take the
// parts they use; the window's controls and the loop's steps take all of it.
struct GameState {
  GameState(field::Minefield& grid, field::RandomSource& random) : Game(grid, random) {}

  // Where the window stands and the size of its field, in cells.
  layout::WindowLayout Window{0, 0, 8, 8};
  std::int16_t Mines = 10;  // for the next new game
  field::Game Game;         // the field and its rules

  GameTimer Timer;

  bool Quit = false;

  PassReadings Pass;
  PressedLook Look;

  ui::PushButton CloseButton;
  ui::PushButton FaceButton;
  ui::PushButton CustomButton;

  bool Over() const { return Game.Over(); }
};

}  // namespace app
