/*
 * Forwards the mouse calls to whichever machine is current, and answers hit tests by handing a
 * reading's pointer position to the layout's geometry, so no pixel arithmetic is done here.
 */
#include "input/mouse.h"

#include "platform/machine.h"

namespace input {

void MouseReset() { platform::CurrentMachine().MouseReset(); }
void MouseShow() { platform::CurrentMachine().MouseShow(); }
void MouseHide() { platform::CurrentMachine().MouseHide(); }

MouseReading ReadMouse() { return platform::CurrentMachine().ReadMouse(); }

void ReadMouse(std::uint16_t& x, std::uint16_t& y, std::uint16_t& buttons) {
  // One reading fills all three outputs, so the position and the buttons belong to the same
  // moment.
  const MouseReading m = ReadMouse();
  x = m.x;
  y = m.y;
  buttons = m.buttons;
}

// The layout compares in int, so an unsigned pointer position never wraps against a
// negative bound.
void PointerToCell(const layout::WindowLayout& window, const MouseReading& m, std::int16_t& column,
                   std::int16_t& row) {
  // With the window's left edge at 100 the field starts at pixel 116, so x = 133 gives (133 - 116)
  // / 17 + 1 = column 2.
  column = static_cast<std::int16_t>(window.ColumnAt(PointOf(m)));
  row = static_cast<std::int16_t>(window.RowAt(PointOf(m)));
}

bool PointerInWindow(const layout::WindowLayout& window, const MouseReading& m) {
  return window.Body().Contains(PointOf(m));
}

bool PointerInRect(const layout::Rect& rect, const MouseReading& m) {
  return rect.Contains(PointOf(m));
}

}  // namespace input
