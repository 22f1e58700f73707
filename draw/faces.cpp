#include "draw/faces.h"

#include "draw/bevels.h"
#include "draw/window_layout.h"
#include "input/mouse.h"
#include "platform/colours.h"
#include "platform/graphics.h"

namespace draw {

using namespace platform::colours;

namespace {

using Centre = Point;

// The height does not move the face.
Centre FaceCentre(std::int16_t left, std::int16_t top, std::uint8_t width) {
  return WindowLayout(left, top, width, 0).FaceCentre();
}

// Hides the pointer and paints the button with its head. The head covers every feature of
// any earlier face, so faces are drawn over each other without clearing. The head is
// outlined in the colour current when it is drawn; blackHead turns that from the bevel's
// dark grey to black.
Centre BeginFace(std::int16_t left, std::int16_t top, std::uint8_t width, bool blackHead) {
  const Centre c = FaceCentre(left, top, width);
  input::MouseHide();
  platform::setlinestyle(platform::SOLID_LINE, 0, 0);
  DrawBevel(static_cast<std::int16_t>(c.x - 13), static_cast<std::int16_t>(c.y - 13),
            static_cast<std::int16_t>(c.x + 13), static_cast<std::int16_t>(c.y + 13), 2, false);
  if (blackHead) {
    platform::setlinestyle(platform::SOLID_LINE, 0, 0);
    platform::setcolor(kBlack);
  }
  platform::setfillstyle(platform::SOLID_FILL, kYellow);
  platform::fillellipse(c.x, c.y, 10, 10);
  return c;
}
}  // namespace

void DrawSmileFace(std::int16_t left, std::int16_t top, std::uint8_t width) {
  const Centre c = BeginFace(left, top, width, false);
  platform::ellipse(c.x, c.y, 220, 320, 6, 6);
  platform::setfillstyle(platform::SOLID_FILL, kBlack);
  platform::fillellipse(c.x - 4, c.y - 2, 1, 1);
  platform::fillellipse(c.x + 4, c.y - 2, 1, 1);
  input::MouseShow();
}

void DrawLostFace(std::int16_t left, std::int16_t top, std::uint8_t width) {
  const Centre c = BeginFace(left, top, width, false);
  platform::ellipse(c.x, c.y + 10, 40, 130, 6, 7);
  platform::circle(c.x - 4, c.y - 3, 1);
  platform::circle(c.x + 4, c.y - 3, 1);
  input::MouseShow();
}

void DrawSurprisedFace(std::int16_t left, std::int16_t top, std::uint8_t width) {
  const Centre c = BeginFace(left, top, width, false);
  platform::setfillstyle(platform::SOLID_FILL, kBlack);
  platform::fillellipse(c.x - 4, c.y - 3, 1, 2);
  platform::fillellipse(c.x + 4, c.y - 3, 1, 2);
  platform::fillellipse(c.x, c.y + 4, 2, 1);
  input::MouseShow();
}

void DrawWonFace(std::int16_t left, std::int16_t top, std::uint8_t width) {
  const Centre c = BeginFace(left, top, width, true);
  platform::ellipse(c.x, c.y, 220, 320, 6, 6);
  platform::setfillstyle(platform::SOLID_FILL, kBlack);
  platform::fillellipse(c.x - 4, c.y - 2, 2, 2);
  platform::fillellipse(c.x + 4, c.y - 2, 2, 2);
  platform::line(c.x - 4, c.y - 4, c.x + 4, c.y - 4);
  platform::line(c.x - 6, c.y - 4, c.x - 9, c.y - 1);
  platform::line(c.x + 6, c.y - 4, c.x + 9, c.y - 1);
  input::MouseShow();
}

void DrawStateFace(std::int16_t left, std::int16_t top, std::uint8_t width, bool lost, bool won) {
  if (lost) {
    DrawLostFace(left, top, width);
  } else if (won) {
    DrawWonFace(left, top, width);
  } else {
    DrawSmileFace(left, top, width);
  }
}

}  // namespace draw
