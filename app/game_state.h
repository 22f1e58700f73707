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

// The keyboard's cursor over the field, and the press of Space made on it.
struct KeyboardCursor {
  // What a press of Space under way does at its release.
  enum class Press : std::uint8_t { kNone, kOpen, kChord, kNothing };
  std::int16_t Column = 1;  // the cell it stands on, kept while it is hidden
  std::int16_t Row = 1;
  bool Shown = false;  // shown from the first cursor key until the mouse moves or presses
  Press Space = Press::kNone;
  std::uint32_t SpaceFocusReleases = 0;  // the keyboard's count when Space went down
};

// The running game as the loop holds it: the window, the game and its timer, the pass's
// readings, the pressed look, the keyboard's cursor and the window's buttons. The gestures and the
// timer take the parts they use; the window's controls and the loop's steps take all of it.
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
  KeyboardCursor Cursor;

  ui::PushButton CloseButton;
  ui::PushButton FaceButton;
  ui::PushButton CustomButton;

  bool Over() const { return Game.Over(); }
};

}  // namespace app
