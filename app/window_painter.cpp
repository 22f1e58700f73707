/*
 * Turns the changes a game reports into drawing calls, reading the layout through a reference, so
 * a window moved in place is painted where it stands.
 */
#include "app/window_painter.h"

#include "draw/cells.h"
#include "draw/faces.h"
#include "draw/game_window.h"

namespace app {

void WindowPainter::CellChanged(std::uint8_t column, std::uint8_t row, std::uint8_t code) {
  draw::DrawCell(window_, column, row, code);
}

void WindowPainter::GameLost() { draw::DrawLostFace(window_); }

void WindowPainter::GameWon() { draw::DrawWonFace(window_); }

void WindowPainter::CounterChanged(std::int16_t counter) {
  draw::DrawMineCounter(window_, counter);
}

}  // namespace app
