#include "draw/bevels.h"

#include <cstdlib>
#include <string>

#include "draw/number_text.h"
#include "input/mouse.h"
#include "platform/colours.h"
#include "platform/graphics.h"

namespace draw {

using namespace platform::colours;

namespace {
constexpr std::size_t kMaxCaption = 40;
}  // namespace

void DrawBevel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               std::int16_t depth, bool sunken) {
  const int first = sunken ? kDarkGrey : kWhite;
  const int second = sunken ? kWhite : kDarkGrey;
  for (int i = 0; i < depth; ++i) {
    const int left = x1 + i, top = y1 + i, right = x2 - i, bottom = y2 - i;
    platform::setcolor(first);
    platform::line(left, top, right, top);
    platform::line(left, top, left, bottom);
    // Drawn second, so the top-right and bottom-left corners take this colour.
    platform::setcolor(second);
    platform::line(right, bottom, right, top);
    platform::line(right, bottom, left, bottom);
  }
}

void DrawButtonFace(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::int16_t depth, std::string_view caption, bool pressed) {
  caption = caption.substr(0, kMaxCaption);
  input::MouseHide();
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  platform::setlinestyle(platform::SOLID_LINE, 0, 0);
  platform::bar(x1, y1, x2, y2);
  DrawBevel(x1, y1, x2, y2, depth, pressed);

  // C++ division truncates toward zero, also for a caption wider than the face. The 8 is
  // the glyph height of the button font, not textheight.
  int ty = y1 + (y2 - y1 - 8) / 2;
  const int tx = x1 + ((x2 - x1) - platform::textwidth(caption)) / 2 + 1;
  if (caption != "x") ++ty;  // the close button's "x" sits one pixel higher

  platform::setcolor(kBlack);
  if (pressed && depth > 0) {
    platform::outtextxy(tx + 1, ty + 1, caption);
  } else {
    platform::outtextxy(tx, ty, caption);
  }
  if (depth != 0) platform::rectangle(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
  input::MouseShow();
}

void DrawNumberField(std::int16_t x, std::int16_t y, std::int16_t value, int textColour,
                     int backColour) {
  const std::string s = NumberText(value);
  platform::setfillstyle(platform::SOLID_FILL, backColour);
  const int lastDigit = std::abs(value % 10);
  int right = x + platform::textwidth(s);
  // One character more when the value ends in 0 or 9: stepping by one from there can drop a
  // character (10 -> 9, -1 -> 0), and the wider bar wipes it.
  if (lastDigit == 0 || lastDigit == 9) right += platform::textwidth("A");
  platform::bar(x, y, right, y + platform::textheight(s));
  platform::setcolor(textColour);
  platform::outtextxy(x, y, s);
}

}  // namespace draw
