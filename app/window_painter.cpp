/*
 * Passes the changes that the game's rules report on to the drawing code. The window is read
 * through the state reference at each call, so the GameState must outlive the painter.
 */
#include "app/window_painter.h"

#include "draw/cells.h"
#include "draw/faces.h"
#include "draw/game_window.h"

namespace app {

void WindowPainter::CellChanged(std::uint8_t column, std::uint8_t row, std::uint8_t code) {
  draw::DrawCell(state_.Window, column, row, code);
}

void WindowPainter::GameLost() { draw::DrawLostFace(state_.Window); }

void WindowPainter::GameWon() { draw::DrawWonFace(state_.Window); }

void WindowPainter::CounterChanged(std::int16_t counter) {
  draw::DrawMineCounter(state_.Window, counter);
}

}  // namespace app
