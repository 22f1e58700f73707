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
// The keyboard cursor's dotted outline inside cell (column, row), drawn over the cell as it
// was just painted: every other pixel of the outline shifted in colour, so it shows on every
// look. Painting the cell again takes it away.
void DrawCellCursor(const layout::WindowLayout& window, std::uint8_t column, std::uint8_t row);
void DrawMine(std::int16_t x, std::int16_t y);
void DrawFlag(std::int16_t x, std::int16_t y);

}  // namespace draw
