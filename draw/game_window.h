#pragma once
// The cyan background, the game window, the mine counter and the timer.

#include <cstdint>

#include "field/minefield.h"

namespace draw {

void DrawBackground();
void DrawWindow(const field::Minefield& field, std::int16_t left, std::int16_t top,
                std::uint8_t width, std::uint8_t height);
// The counter of a window whose field is width cells wide.
void DrawMineCounter(std::int16_t left, std::int16_t top, std::uint8_t width, std::int16_t value);
void DrawTimer(std::int16_t right, std::int16_t top, std::int16_t seconds);

}  // namespace draw
