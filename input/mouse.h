#pragma once
// The game's access to the mouse driver, and the hit tests built on a fresh reading.

#include <cstdint>

#include "platform/mouse_driver.h"

namespace input {

using platform::MouseReading;

void MouseReset();
void MouseShow();
void MouseHide();
void ReadMouse(std::uint16_t& x, std::uint16_t& y, std::uint16_t& buttons);
MouseReading ReadMouse();

// The cell under the pointer, 0 for a column or row outside the field.
void PointerToCell(std::int16_t left, std::int16_t top, std::uint8_t width, std::uint8_t height,
                   std::int16_t& column, std::int16_t& row);
bool PointerInWindow(std::int16_t left, std::int16_t top, std::uint8_t width, std::uint8_t height);
bool PointerInRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// Reads the pointer into now; true when it differs from before in x, y or buttons.
bool MouseChanged(const MouseReading& before, MouseReading& now);

}  // namespace input
