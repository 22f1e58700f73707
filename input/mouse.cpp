#include "input/mouse.h"

#include "draw/window_layout.h"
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
  const draw::Rect f = draw::WindowLayout(left, top, width, height).Field();
  column = (x >= f.x1 && x <= f.x2) ? static_cast<std::int16_t>((x - f.x1) / draw::CELL_PITCH + 1)
                                    : std::int16_t{0};
  row = (y >= f.y1 && y <= f.y2) ? static_cast<std::int16_t>((y - f.y1) / draw::CELL_PITCH + 1)
                                 : std::int16_t{0};
}

bool PointerInWindow(std::int16_t left, std::int16_t top, std::uint8_t width, std::uint8_t height) {
  const MouseReading m = ReadMouse();
  const draw::Rect w = draw::WindowLayout(left, top, width, height).Body();
  return std::int32_t{m.x} >= w.x1 && std::int32_t{m.x} <= w.x2 && std::int32_t{m.y} >= w.y1 &&
         std::int32_t{m.y} <= w.y2;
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
