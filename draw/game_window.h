#pragma once
// The cyan background, the game window, the mine counter and the timer.

#include <cstdint>

#include "field/minefield.h"
#include "layout/window_layout.h"

namespace draw {

void DrawBackground();
void DrawWindow(const field::Minefield& field, const layout::WindowLayout& window);
void DrawMineCounter(const layout::WindowLayout& window, std::int16_t value);
void DrawTimer(const layout::WindowLayout& window, std::int16_t seconds);

}  // namespace draw
