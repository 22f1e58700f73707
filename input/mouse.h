#pragma once
// The game's access to the mouse driver, and the hit tests on one reading of it. A loop
// reads the mouse once per turn and asks every question of that one reading, so all of
// them see the same pointer.

#include <cstdint>

#include "layout/window_layout.h"
#include "platform/mouse_driver.h"

namespace input {

using platform::MouseReading;

void MouseReset();
void MouseShow();
void MouseHide();
void ReadMouse(std::uint16_t& x, std::uint16_t& y, std::uint16_t& buttons);
MouseReading ReadMouse();

constexpr layout::Point PointOf(const MouseReading& m) { return {m.x, m.y}; }

// The cell under the pointer, 0 for a column or row outside the field.
void PointerToCell(const layout::WindowLayout& window, const MouseReading& m, std::int16_t& column,
                   std::int16_t& row);
bool PointerInWindow(const layout::WindowLayout& window, const MouseReading& m);
bool PointerInRect(const layout::Rect& rect, const MouseReading& m);

}  // namespace input
