#pragma once
// The game window's geometry: every edge, panel, button and cell, from the window's
// top-left corner and the field's size in cells. One value carries all of it from the
// Custom dialog to the screen. Geometry is plain ints: the drawing narrows it to 16 bits
// where it draws, the hit tests compare the pointer with it as it is, so no bound ever
// wraps there.

#include <cstdint>

namespace layout {

inline constexpr int CELL_PITCH = 17;  // a cell's side, its border included

struct Point {
  int x, y;
};

// Inclusive corners.
struct Rect {
  int x1, y1, x2, y2;

  // Every edge included; a rectangle with x1 > x2 or y1 > y2 holds no point.
  constexpr bool Contains(Point p) const {
    return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
  }
};

class WindowLayout {
 public:
  constexpr WindowLayout(std::int16_t left, std::int16_t top, std::uint8_t width,
                         std::uint8_t height)
      : left_(left), top_(top), width_(width), height_(height) {}

  constexpr std::int16_t left() const { return left_; }
  constexpr std::int16_t top() const { return top_; }
  constexpr std::uint8_t width() const { return width_; }    // the field's columns
  constexpr std::uint8_t height() const { return height_; }  // the field's rows

  // The same window at another place, or around a field of another size.
  constexpr WindowLayout MovedTo(std::int16_t left, std::int16_t top) const {
    return {left, top, width_, height_};
  }
  constexpr WindowLayout Resized(std::uint8_t width, std::uint8_t height) const {
    return {left_, top_, width, height};
  }

  constexpr int Right() const { return left_ + CELL_PITCH * width_ + 31; }
  constexpr int Bottom() const { return top_ + CELL_PITCH * height_ + 91; }

  // The body; its black outline adds the column right of it and the row below it.
  constexpr Rect Body() const { return {left_, top_, Right(), Bottom()}; }
  constexpr Rect TitleBar() const { return {left_ + 3, top_ + 1, Right() - 2, top_ + 17}; }
  constexpr Point Caption() const { return {left_ + 8, top_ + 6}; }
  // The title bar up to the close button: a press there starts a drag.
  constexpr Rect DragZone() const { return {left_ + 3, top_ + 1, Right() - 21, top_ + 17}; }
  constexpr Rect CloseButton() const { return {Right() - 18, top_ + 3, Right() - 4, top_ + 15}; }
  constexpr Rect CustomButton() const { return {left_ + 5, top_ + 20, left_ + 55, top_ + 30}; }
  constexpr Rect InnerPanel() const { return {left_ + 5, top_ + 31, Right() - 4, Bottom() - 3}; }
  constexpr Rect StatusPanel() const { return {left_ + 13, top_ + 37, Right() - 13, top_ + 71}; }
  constexpr Rect FieldFrame() const { return {left_ + 13, top_ + 76, Right() - 13, Bottom() - 10}; }
  // The mine counter's number starts here, whatever the field's size.
  constexpr Point MineCounter() const { return {left_ + 20, top_ + 47}; }
  // All the mine counter may clear and draw on: from its number's start to the column
  // before the face button, as tall as double-size digits and the row below them.
  constexpr Rect MineCounterBox() const {
    return {MineCounter().x, MineCounter().y, FaceButton().x1 - 1, MineCounter().y + 16};
  }
  // The timer's box hangs from the window's right edge.
  constexpr Rect Timer() const { return {Right() - 66, top_ + 47, Right() - 16, top_ + 60}; }

  // The face button, centred on half the window's width.
  constexpr Rect FaceButton() const {
    const int x1 = left_ + (Right() - left_) / 2 - 13;
    return {x1, top_ + 41, x1 + 26, top_ + 67};
  }
  // Where the faces are drawn: halfway between the left and right edges, summed and halved
  // in 16 bits truncating toward zero. For a window far off the left edge and an even width
  // that is one pixel right of the face button's centre.
  constexpr Point FaceCentre() const {
    const auto right = static_cast<std::int16_t>(Right());
    const auto sum = static_cast<std::int16_t>(left_ + right);
    return {sum / 2, static_cast<std::int16_t>(top_ + 54)};
  }

  // Cell (column, row), from 1: a CELL_PITCH square with its border; neighbouring cells
  // share no pixel.
  constexpr Rect Cell(int column, int row) const {
    const int x = left_ + CELL_PITCH * column - 1;
    const int y = top_ + CELL_PITCH * row + 62;
    return {x, y, x + CELL_PITCH - 1, y + CELL_PITCH - 1};
  }
  // Every cell of the field, borders included.
  constexpr Rect Field() const {
    return {Cell(1, 1).x1, Cell(1, 1).y1, Cell(width_, height_).x2, Cell(width_, height_).y2};
  }
  // The column and row of the cell at p, each 0 where p lies outside the field that way:
  // the pixel is tested against the field's edge, so the strip left of the field is column
  // 0, not 1.
  constexpr int ColumnAt(Point p) const {
    const Rect f = Field();
    return p.x >= f.x1 && p.x <= f.x2 ? (p.x - f.x1) / CELL_PITCH + 1 : 0;
  }
  constexpr int RowAt(Point p) const {
    const Rect f = Field();
    return p.y >= f.y1 && p.y <= f.y2 ? (p.y - f.y1) / CELL_PITCH + 1 : 0;
  }

  friend constexpr bool operator==(const WindowLayout&, const WindowLayout&) = default;

 private:
  std::int16_t left_;
  std::int16_t top_;
  std::uint8_t width_;
  std::uint8_t height_;
};

}  // namespace layout
