#pragma once
// Cells and the board.

#include <cstdint>

#include "field/minefield.h"

namespace draw {

void DrawCell(std::int16_t left, std::int16_t top, std::uint8_t column, std::uint8_t row,
              std::uint8_t code);
void DrawBoard(const field::Minefield& field, std::int16_t left, std::int16_t top,
               std::uint8_t width, std::uint8_t height);
void DrawChordPreview(const field::Minefield& field, std::int16_t left, std::int16_t top,
                      std::uint8_t column, std::uint8_t row, std::uint8_t width,
                      std::uint8_t height, bool restore);
void DrawMine(std::int16_t x, std::int16_t y);
void DrawFlag(std::int16_t x, std::int16_t y);

}  // namespace draw
