#include "input/window_drag.h"

#include "input/mouse.h"
#include "platform/graphics.h"
#include "platform/machine.h"

namespace input {

namespace {

constexpr int kDrawShift = -9;
constexpr int kEraseShift = 9;
constexpr std::int16_t kScrollStep = 10;

// The colour numbers wrap in four bits, so the shift undoes itself.
void ShiftPixel(int x, int y, int shift) {
  platform::putpixel(x, y, (platform::getpixel(x, y) + shift) & 0x0F);
}

bool Odd(int v) { return (v & 1) != 0; }

}  // namespace

// Every other pixel of the edges, so nothing under the outline needs saving. A corner with
// both coordinates odd is shifted twice, which erasing undoes just the same.
void DottedOutline(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool erase) {
  const int shift = erase ? kEraseShift : kDrawShift;
  for (int x = x1; x <= x2; ++x) {
    if (!Odd(x)) continue;
    ShiftPixel(x, y1, shift);
    ShiftPixel(x, y2, shift);
  }
  for (int y = y1; y <= y2; ++y) {
    if (!Odd(y)) continue;
    ShiftPixel(x1, y, shift);
    ShiftPixel(x2, y, shift);
  }
}

void DragWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                MouseReading& reading, std::int16_t& newX1, std::int16_t& newY1) {
  MouseReading last = reading;
  const std::int16_t startX1 = x1;
  const std::int16_t startY1 = y1;
  DottedOutline(x1, y1, x2, y2, false);
  const auto dx = static_cast<std::int16_t>(last.x - x1);
  const auto dy = static_cast<std::int16_t>(last.y - y1);
  const auto w = static_cast<std::int16_t>(x2 - x1);
  const auto h = static_cast<std::int16_t>(y2 - y1);
  platform::Machine& m = platform::CurrentMachine();
  for (;;) {
    MouseReading now = ReadMouse();
    // A closed window ends the wait even when the buttons were already up.
    while (now == last && !m.keyboard().quitting()) {
      m.EndTurn(platform::Turn::kIdle);
      now = ReadMouse();
    }
    DottedOutline(x1, y1, x2, y2, true);
    x1 = static_cast<std::int16_t>(now.x - dx);
    y1 = static_cast<std::int16_t>(now.y - dy);
    x2 = static_cast<std::int16_t>(x1 + w);
    y2 = static_cast<std::int16_t>(y1 + h);
    DottedOutline(x1, y1, x2, y2, false);
    last = now;
    // Anything but the left button alone ends the drag: a release, or the right button added.
    if (now.buttons != platform::kLeftButton) break;
    m.EndTurn(platform::Turn::kWorked);
  }
  DottedOutline(x1, y1, x2, y2, true);
  reading = last;
  // A drag the lost focus ended puts the window back where it was.
  newX1 = last.cancelled ? startX1 : x1;
  newY1 = last.cancelled ? startY1 : y1;
}

// Only with no button down, so a drag or a press is never disturbed. The step stays 10
// whatever the overhang, so the window may overshoot.
void ScrollView(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                const MouseReading& m, std::int16_t& newLeft, std::int16_t& newTop) {
  if (platform::CurrentMachine().RightShiftHeld() && m.buttons == platform::kNoButton) {
    const std::int32_t x = m.x;
    const std::int32_t y = m.y;
    const std::int32_t maxX = platform::getmaxx();
    const std::int32_t maxY = platform::getmaxy();
    if (x == 0 && left < 0) left = static_cast<std::int16_t>(left + kScrollStep);
    if (x == maxX && right > maxX) left = static_cast<std::int16_t>(left - kScrollStep);
    if (y == 0 && top < 0) top = static_cast<std::int16_t>(top + kScrollStep);
    if (y == maxY && bottom > maxY) top = static_cast<std::int16_t>(top - kScrollStep);
  }
  newLeft = left;
  newTop = top;
}

}  // namespace input
