#include "draw/faces.h"

#include "draw/bevels.h"
#include "input/mouse.h"
#include "layout/window_layout.h"
#include "platform/colours.h"
#include "platform/graphics.h"

namespace draw {

using namespace platform::colours;

namespace {

using Centre = layout::Point;

// Hides the pointer and paints the button with its head. The head covers every feature of
// any earlier face, so faces are drawn over each other without clearing. The head is
// outlined in the colour current when it is drawn; blackHead turns that from the bevel's
// dark grey to black.
Centre BeginFace(const layout::WindowLayout& window, bool blackHead) {
  const Centre c = window.FaceCentre();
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

void DrawSmileFace(const layout::WindowLayout& window) {
  const Centre c = BeginFace(window, false);
  platform::ellipse(c.x, c.y, 220, 320, 6, 6);
  platform::setfillstyle(platform::SOLID_FILL, kBlack);
  platform::fillellipse(c.x - 4, c.y - 2, 1, 1);
  platform::fillellipse(c.x + 4, c.y - 2, 1, 1);
  input::MouseShow();
}

void DrawLostFace(const layout::WindowLayout& window) {
  const Centre c = BeginFace(window, false);
  platform::ellipse(c.x, c.y + 10, 40, 130, 6, 7);
  platform::circle(c.x - 4, c.y - 3, 1);
  platform::circle(c.x + 4, c.y - 3, 1);
  input::MouseShow();
}

void DrawSurprisedFace(const layout::WindowLayout& window) {
  const Centre c = BeginFace(window, false);
  platform::setfillstyle(platform::SOLID_FILL, kBlack);
  platform::fillellipse(c.x - 4, c.y - 3, 1, 2);
  platform::fillellipse(c.x + 4, c.y - 3, 1, 2);
  platform::fillellipse(c.x, c.y + 4, 2, 1);
  input::MouseShow();
}

void DrawWonFace(const layout::WindowLayout& window) {
  const Centre c = BeginFace(window, true);
  platform::ellipse(c.x, c.y, 220, 320, 6, 6);
  platform::setfillstyle(platform::SOLID_FILL, kBlack);
  platform::fillellipse(c.x - 4, c.y - 2, 2, 2);
  platform::fillellipse(c.x + 4, c.y - 2, 2, 2);
  platform::line(c.x - 4, c.y - 4, c.x + 4, c.y - 4);
  platform::line(c.x - 6, c.y - 4, c.x - 9, c.y - 1);
  platform::line(c.x + 6, c.y - 4, c.x + 9, c.y - 1);
  input::MouseShow();
}

void DrawStateFace(const layout::WindowLayout& window, bool lost, bool won) {
  if (lost) {
    DrawLostFace(window);
  } else if (won) {
    DrawWonFace(window);
  } else {
    DrawSmileFace(window);
  }
}

}  // namespace draw
