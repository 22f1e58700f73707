#include "input/mouse.h"

#include "platform/machine.h"

namespace input {

void MouseReset() { platform::machine().MouseReset(); }
void MouseShow() { platform::machine().MouseShow(); }
void MouseHide() { platform::machine().MouseHide(); }

MouseReading ReadMouse() { return platform::machine().ReadMouse(); }

void ReadMouse(std::uint16_t& x, std::uint16_t& y, std::uint16_t& buttons) {
  const MouseReading m = ReadMouse();
  x = m.x;
  y = m.y;
  buttons = m.buttons;
}

// Comparisons are made in 32 bits, so an unsigned pointer position never wraps against a
// negative bound.
void PointerToCell(std::int16_t left, std::int16_t top, std::uint8_t width, std::uint8_t height,
                   std::int16_t& column, std::int16_t& row) {
  const MouseReading m = ReadMouse();
  const std::int32_t x = m.x;
  const std::int32_t y = m.y;
  const std::int32_t fieldLeft = std::int32_t{left} + 16;
  const std::int32_t fieldTop = std::int32_t{top} + 79;
  column = (x >= fieldLeft && x <= std::int32_t{left} + 15 + 17 * width)
               ? static_cast<std::int16_t>((x - fieldLeft) / 17 + 1)
               : std::int16_t{0};
  row = (y >= fieldTop && y <= std::int32_t{top} + 78 + 17 * height)
            ? static_cast<std::int16_t>((y - fieldTop) / 17 + 1)
            : std::int16_t{0};
}

bool PointerInWindow(std::int16_t left, std::int16_t top, std::uint8_t width, std::uint8_t height) {
  const MouseReading m = ReadMouse();
  return std::int32_t{m.x} >= left && std::int32_t{m.x} <= std::int32_t{left} + 17 * width + 31 &&
         std::int32_t{m.y} >= top && std::int32_t{m.y} <= std::int32_t{top} + 17 * height + 91;
}

bool PointerInRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  const MouseReading m = ReadMouse();
  return std::int32_t{m.x} >= x1 && std::int32_t{m.x} <= x2 && std::int32_t{m.y} >= y1 &&
         std::int32_t{m.y} <= y2;
}

bool MouseChanged(const MouseReading& before, MouseReading& now) {
  now = ReadMouse();
  return now != before;
}

}  // namespace input
