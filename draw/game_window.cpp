#include "draw/game_window.h"

#include <algorithm>
#include <string>

#include "draw/bevels.h"
#include "draw/cells.h"
#include "draw/number_text.h"
#include "input/mouse.h"
#include "platform/colours.h"
#include "platform/graphics.h"
#include "platform/machine.h"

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

void DrawWindow(const field::Minefield& field, const layout::WindowLayout& window) {
  const std::int16_t x = window.left();
  const std::int16_t y = window.top();
  const auto r = static_cast<std::int16_t>(window.Right());
  const auto b = static_cast<std::int16_t>(window.Bottom());
  const auto n = [](int v) { return static_cast<std::int16_t>(v); };
  const auto bevel = [&](const layout::Rect& box, std::int16_t depth, bool sunken) {
    DrawBevel(n(box.x1), n(box.y1), n(box.x2), n(box.y2), depth, sunken);
  };
  const auto button = [&](const layout::Rect& box, std::int16_t depth, const char* caption) {
    DrawButtonFace(n(box.x1), n(box.y1), n(box.x2), n(box.y2), depth, caption, false);
  };

  platform::CurrentMachine().SetPlayArea({x, y, r + 1, b + 1});
  input::MouseHide();
  platform::setcolor(kBlack);
  platform::setlinestyle(platform::SOLID_LINE, 0, 1);
  // The body covers the outline's left and top sides; the black stays right and below.
  platform::rectangle(x, y, r + 1, b + 1);
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  platform::bar(x, y, r, b);
  platform::setfillstyle(platform::SOLID_FILL, kBlue);
  const layout::Rect title = window.TitleBar();
  platform::bar(title.x1, title.y1, title.x2, title.y2);
  platform::setcolor(kWhite);
  platform::outtextxy(window.Caption().x, window.Caption().y, "Sapperfield");
  button(window.CloseButton(), 1, "x");
  button(window.CustomButton(), 0, "Custom");
  bevel(window.Body(), 1, false);
  bevel(window.InnerPanel(), 3, false);
  bevel(window.FieldFrame(), 3, true);
  bevel(window.StatusPanel(), 3, true);
  DrawBoard(field, window);
  input::MouseShow();
}

void DrawMineCounter(const layout::WindowLayout& window, std::int16_t value) {
  input::MouseHide();
  platform::settextstyle(platform::DEFAULT_FONT, 0, kDoubleSize);
  // The counter's own area ends just left of the face button; it is cleared whole, so a
  // value that jumps leaves nothing of the last one behind.
  const layout::Rect area = window.MineCounterBox();
  const int room = (area.x2 - area.x1 + 1) / platform::textwidth("0");
  if (room < kMaxNumberText) {
    // A value whose text does not fit shows the nearest one that does: -99 or 999 in three.
    int largest = 1;
    for (int i = 0; i < room; ++i) largest *= 10;
    value = static_cast<std::int16_t>(std::clamp<int>(value, -(largest / 10 - 1), largest - 1));
  }
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  platform::bar(area.x1, area.y1, area.x2, area.y2);
  platform::setcolor(kRed);
  platform::outtextxy(area.x1, area.y1, NumberText(value));
  NormalText();
  input::MouseShow();
}

void DrawTimer(const layout::WindowLayout& window, std::int16_t seconds) {
  input::MouseHide();
  platform::settextstyle(platform::DEFAULT_FONT, 0, kDoubleSize);
  // The bar holds three characters: the count goes on past 999, the timer shows 999.
  std::string s = NumberText(std::min<std::int16_t>(seconds, 999));
  if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
  platform::setcolor(kRed);
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  const layout::Rect box = window.Timer();
  platform::bar(box.x1, box.y1, box.x2, box.y2);
  platform::outtextxy(box.x1, box.y1, s);
  NormalText();
  input::MouseShow();
}

}  // namespace draw
