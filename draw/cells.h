/*
 * Declares the cell painting that turns field codes into pictures placed by the window's layout.
 */
#pragma once
// Cells and the board.

#include <cstdint>

#include "field/minefield.h"
#include "layout/window_layout.h"

namespace draw {

void DrawCell(const layout::WindowLayout& window, std::uint8_t column, std::uint8_t row,
              std::uint8_t code);
void DrawBoard(const field::Minefield& field, const layout::WindowLayout& window);
void DrawChordPreview(const field::Minefield& field, const layout::WindowLayout& window,
                      std::uint8_t column, std::uint8_t row, bool restore);
// (x, y) is the centre of the mine.
void DrawMine(std::int16_t x, std::int16_t y);
// (x, y) is a corner; the flag lies right of and below it.
void DrawFlag(std::int16_t x, std::int16_t y);

}  // namespace draw
