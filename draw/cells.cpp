/*
 * Paints cells from their one-byte codes. DrawCell repaints the whole square, right and bottom
 * lines included, so it can go over any earlier look; the board and the chord preview are built on
 * it. Colour, line style and fill style are shared graphics state, so the order of the settings
 * matters, and the mine and the flag draw with what their caller left.
 */
#include "draw/cells.h"

#include "draw/bevels.h"
#include "input/mouse.h"
#include "input/window_drag.h"
#include "platform/colours.h"
#include "platform/graphics.h"

namespace draw {

using namespace platform::colours;

namespace {
// Alternate bits set: a line in this pattern draws every other pixel.
constexpr std::uint16_t kDotted = 0xAAAA;
constexpr std::uint8_t kPressedLook = 10;  // the look of an opened empty cell
}  // namespace

void DrawCell(const layout::WindowLayout& window, std::uint8_t column, std::uint8_t row,
              std::uint8_t code) {
  // Cells count from 1, so a 0 in either place means no cell.
  if (column == 0 || row == 0) return;
  const bool opened = field::IsOpened(code);
  const int digit = field::Content(code);
  const layout::Rect cell = window.Cell(column, row);
  const auto cx = static_cast<std::int16_t>(cell.x1);
  const auto cy = static_cast<std::int16_t>(cell.y1);

  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  input::MouseHide();
  platform::bar(cx, cy, cx + 16, cy + 16);
  if (opened) {
    platform::setcolor(kBlack);
    platform::setlinestyle(platform::USERBIT_LINE, kDotted, 1);
    platform::line(cx + 16, cy, cx + 16, cy + 16);
    platform::line(cx, cy + 16, cx + 16, cy + 16);
    // Content 0 matches neither branch and leaves the opened cell blank.
    if (digit >= 1 && digit <= 8) {
      DrawNumberField(static_cast<std::int16_t>(cx + 4), static_cast<std::int16_t>(cy + 5),
                      static_cast<std::int16_t>(digit), kBlue, kLightGrey);
    } else if (digit == 9) {
      // Left dotted on purpose: the mine's spikes come out dotted.
      DrawMine(static_cast<std::int16_t>(cx + 8), static_cast<std::int16_t>(cy + 8));
    }
  } else {
    // An opened cell drawn earlier leaves the dotted style set, and DrawBevel sets none of its
    // own.
    platform::setlinestyle(platform::SOLID_LINE, 0, 1);
    // The bevel ends at 15, which leaves pixel 16 to the black lines below.
    DrawBevel(cx, cy, static_cast<std::int16_t>(cx + 15), static_cast<std::int16_t>(cy + 15), 1,
              false);
    platform::setcolor(kBlack);
    platform::line(cx + 16, cy, cx + 16, cy + 16);
    platform::line(cx, cy + 16, cx + 16, cy + 16);
    if (field::IsFlagged(code))
      DrawFlag(static_cast<std::int16_t>(cx + 2), static_cast<std::int16_t>(cy + 2));
  }
  input::MouseShow();
}

void DrawBoard(const field::Minefield& field, const layout::WindowLayout& window) {
  for (int column = 1; column <= window.width(); ++column) {
    for (int row = 1; row <= window.height(); ++row) {
      DrawCell(window, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
               field(column, row));
    }
  }
}

// The preview and its undoing pick their cells by the same test, so a call with restore set puts
// back just what the first one changed, as long as the field is the same for both.
void DrawChordPreview(const field::Minefield& field, const layout::WindowLayout& window,
                      std::uint8_t column, std::uint8_t row, bool restore) {
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      // Byte arithmetic: one left of column 0 is 255, which the range test then drops.
      const auto c = static_cast<std::uint8_t>(column + dc);
      const auto r = static_cast<std::uint8_t>(row + dr);
      if (c < 1 || c > window.width() || r < 1 || r > window.height()) continue;
      const std::uint8_t code = field(c, r);
      if (!field::IsHidden(code)) continue;
      DrawCell(window, c, r, restore ? code : kPressedLook);
    }
  }
}

void DrawCellCursor(const layout::WindowLayout& window, std::uint8_t column, std::uint8_t row) {
  if (column == 0 || row == 0) return;
  const layout::Rect cell = window.Cell(column, row);
  input::MouseHide();
  // From 1 to 14 the outline lies just inside the bevel at 0 and 15, and a DrawCell of the same
  // cell wipes it.
  input::DottedOutline(
      static_cast<std::int16_t>(cell.x1 + 1), static_cast<std::int16_t>(cell.y1 + 1),
      static_cast<std::int16_t>(cell.x1 + 14), static_cast<std::int16_t>(cell.y1 + 14), false);
  input::MouseShow();
}

// The point is the mine's centre; the spikes reach 6 pixels each way in the line style in force.
void DrawMine(std::int16_t x, std::int16_t y) {
  platform::setfillstyle(platform::SOLID_FILL, kBlack);
  platform::fillellipse(x, y, 4, 4);
  platform::line(x, y + 6, x, y - 6);
  platform::line(x - 6, y, x + 6, y);
  platform::putpixel(x - 2, y - 2, kWhite);
}

void DrawFlag(std::int16_t x, std::int16_t y) {
  for (int a = 1; a <= 5; ++a) {
    for (int b = 1; b <= 5; ++b) {
      // The diagonal splits the 5 by 5 cloth: row 1 is all light blue, row 5 has one light blue
      // pixel and four red.
      platform::putpixel(x + a, y + b, a + b <= 6 ? kLightBlue : kRed);
    }
  }
  platform::setcolor(kBlack);
  platform::line(x + 6, y + 1, x + 6, y + 9);
  platform::line(x + 4, y + 10, x + 8, y + 10);
  platform::line(x + 3, y + 11, x + 9, y + 11);
}

}  // namespace draw
