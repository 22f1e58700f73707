#include "draw/game_window.h"

#include <algorithm>
#include <string>

#include "draw/bevels.h"
#include "draw/cells.h"
#include "draw/number_text.h"
#include "input/mouse.h"
#include "platform/colours.h"
#include "platform/graphics.h"

namespace draw {

using namespace platform::colours;

namespace {
constexpr int kDoubleSize = 2;

// The credits line. Each text ends before the next one starts: the date before x = 300,
// the author before x = 420, the address before the screen's right edge.
constexpr const char* kTitle = "Sapperfield for DOS";
constexpr const char* kCreditsDate = "Dec 2026";
constexpr const char* kCreditsAuthor = "Sapper team";
constexpr const char* kCreditsAddress = "sapperfield.example.org";

void NormalText() { platform::settextstyle(platform::DEFAULT_FONT, 0, 0); }
}  // namespace

void DrawBackground() {
  input::MouseHide();
  platform::setfillstyle(platform::SOLID_FILL, kCyan);
  platform::bar(0, 0, 639, 479);
  platform::settextstyle(platform::SCRIPT_FONT, 0, 0);
  platform::setusercharsize(100, 55, 100, 45);
  platform::setcolor(kYellow);
  // The ink's top-left corner goes to the anchor, whichever font the title has: the script
  // font's box starts well above its letters, and its descenders would cross the credits.
  int dx = 0;
  int dy = 0;
  platform::textinkcorner(kTitle, dx, dy);
  platform::outtextxy(1 - dx, 395 - dy, kTitle);
  NormalText();
  platform::setcolor(kLightBlue);
  platform::outtextxy(300, 470, kCreditsAuthor);
  platform::setcolor(kLightGreen);
  platform::outtextxy(420, 470, kCreditsAddress);
  platform::setcolor(kLightRed);
  platform::outtextxy(1, 470, kCreditsDate);
  input::MouseShow();
}

void DrawWindow(const field::Minefield& field, std::int16_t left, std::int16_t top,
                std::uint8_t width, std::uint8_t height) {
  const std::int16_t x = left;
  const std::int16_t y = top;
  const auto r = static_cast<std::int16_t>(left + 17 * width + 31);
  const auto b = static_cast<std::int16_t>(top + 17 * height + 91);
  auto at = [](int v) { return static_cast<std::int16_t>(v); };

  input::MouseHide();
  platform::setcolor(kBlack);
  platform::setlinestyle(platform::SOLID_LINE, 0, 1);
  // The body covers the outline's left and top sides; the black stays right and below.
  platform::rectangle(x, y, r + 1, b + 1);
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  platform::bar(x, y, r, b);
  platform::setfillstyle(platform::SOLID_FILL, kBlue);
  platform::bar(x + 3, y + 1, r - 2, y + 17);
  platform::setcolor(kWhite);
  platform::outtextxy(x + 8, y + 6, "Sapperfield");
  DrawButtonFace(at(r - 18), at(y + 3), at(r - 4), at(y + 15), 1, "x", false);
  DrawButtonFace(at(x + 5), at(y + 20), at(x + 55), at(y + 30), 0, "Custom", false);
  DrawBevel(x, y, r, b, 1, false);                                     // window edge
  DrawBevel(at(x + 5), at(y + 31), at(r - 4), at(b - 3), 3, false);    // inner panel
  DrawBevel(at(x + 13), at(y + 76), at(r - 13), at(b - 10), 3, true);  // field frame
  DrawBevel(at(x + 13), at(y + 37), at(r - 13), at(y + 71), 3, true);  // status panel
  DrawBoard(field, x, y, width, height);
  input::MouseShow();
}

void DrawMineCounter(std::int16_t left, std::int16_t top, std::uint8_t width, std::int16_t value) {
  input::MouseHide();
  platform::settextstyle(platform::DEFAULT_FONT, 0, kDoubleSize);
  // The counter's own area ends just left of the face button; it is cleared whole, so a
  // value that jumps leaves nothing of the last one behind.
  const int x = left + 20;
  const int y = top + 47;
  const int right = left + (17 * width + 31) / 2 - 14;
  const int room = (right - x + 1) / platform::textwidth("0");
  if (room < kMaxNumberText) {
    // A value whose text does not fit shows the nearest one that does: -99 or 999 in three.
    int largest = 1;
    for (int i = 0; i < room; ++i) largest *= 10;
    value = static_cast<std::int16_t>(std::clamp<int>(value, -(largest / 10 - 1), largest - 1));
  }
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  platform::bar(x, y, right, y + platform::textheight("0"));
  platform::setcolor(kRed);
  platform::outtextxy(x, y, NumberText(value));
  NormalText();
  input::MouseShow();
}

void DrawTimer(std::int16_t right, std::int16_t top, std::int16_t seconds) {
  input::MouseHide();
  platform::settextstyle(platform::DEFAULT_FONT, 0, kDoubleSize);
  // The bar holds three characters: the count goes on past 999, the timer shows 999.
  std::string s = NumberText(std::min<std::int16_t>(seconds, 999));
  if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
  platform::setcolor(kRed);
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  platform::bar(right - 66, top + 47, right - 16, top + 60);
  platform::outtextxy(right - 66, top + 47, s);
  NormalText();
  input::MouseShow();
}

}  // namespace draw
