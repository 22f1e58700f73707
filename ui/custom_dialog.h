#pragma once
// The modal dialog for the field's height, width and mine count.

#include <cstdint>

namespace ui {

// True when closed with OK; Cancel, the close button and Escape put the values back.
bool RunCustomDialog(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     std::uint8_t& width, std::uint8_t& height, std::int16_t& mines);
void DefaultMines(std::uint8_t width, std::uint8_t height, std::int16_t& mines);

}  // namespace ui
