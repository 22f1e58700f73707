#pragma once
// Moving windows: the title-bar drag behind a reversible outline, and the Right Shift view
// move for a window that does not fit the screen.

#include <cstdint>

#include "platform/mouse_driver.h"

namespace input {

using platform::MouseReading;

void DottedOutline(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool erase);
// Follows a drag while the left button alone is down, from the press in reading; hands back
// the new top-left corner, and in reading the reading that ended the drag. A drag the lost
// focus ended hands back the corner it started from.
void DragWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                MouseReading& reading, std::int16_t& newX1, std::int16_t& newY1);
// The view move for the pointer in the reading m.
void ScrollView(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                const MouseReading& m, std::int16_t& newLeft, std::int16_t& newTop);

}  // namespace input
