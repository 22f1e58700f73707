#pragma once
// The game window's geometry: every edge, panel, button and cell, from the window's
// top-left corner (left, top) and the field's size in cells. Values are plain ints; the
// drawing narrows them to 16 bits where it draws, the hit tests compare them with the
// pointer as they are, so no bound ever wraps there. Only the standard library is
// included: the hit tests below the drawing use this header too.

#include <cstdint>

namespace draw {

inline constexpr int CELL_PITCH = 17;  // a cell's side, its border included

// Inclusive corners.
struct Rect {
  int x1, y1, x2, y2;
};
struct Point {
  int x, y;
};

// How far the window's right and bottom edges lie from its left and top edges.
constexpr int WindowRightOffset(int width) { return CELL_PITCH * width + 31; }
constexpr int WindowBottomOffset(int height) { return CELL_PITCH * height + 91; }

// Cell (column, row) of the window at (left, top), columns and rows from 1: a CELL_PITCH
// square with its border; neighbouring cells share no pixel.
constexpr Rect CellRect(int left, int top, int column, int row) {
  const int x = left + CELL_PITCH * column - 1;
  const int y = top + CELL_PITCH * row + 62;
  return {x, y, x + CELL_PITCH - 1, y + CELL_PITCH - 1};
}

// The mine counter's number starts here, whatever the field's size.
constexpr Point MineCounterAt(int left, int top) { return {left + 20, top + 47}; }

// The face button's left edge: the button is centred on half the window's width.
constexpr int FaceButtonLeft(int left, int width) {
  return left + WindowRightOffset(width) / 2 - 13;
}

// All the mine counter may clear and draw on: from its number's start to the column before
// the face button, as tall as double-size digits and the row below them.
constexpr Rect MineCounterArea(int left, int top, int width) {
  const Point at = MineCounterAt(left, top);
  return {at.x, at.y, FaceButtonLeft(left, width) - 1, at.y + 16};
}

// The timer's box hangs from the window's right edge.
constexpr Rect TimerBox(int right, int top) { return {right - 66, top + 47, right - 16, top + 60}; }

class WindowLayout {
 public:
  constexpr WindowLayout(int left, int top, int width, int height)
      : left_(left), top_(top), width_(width), height_(height) {}

  constexpr int Left() const { return left_; }
  constexpr int Top() const { return top_; }
  constexpr int Right() const { return left_ + WindowRightOffset(width_); }
  constexpr int Bottom() const { return top_ + WindowBottomOffset(height_); }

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
  constexpr Point MineCounter() const { return MineCounterAt(left_, top_); }
  constexpr Rect MineCounterBox() const { return MineCounterArea(left_, top_, width_); }
  constexpr Rect Timer() const { return TimerBox(Right(), top_); }

  // The face button, centred on half the window's width.
  constexpr Rect FaceButton() const {
    const int x1 = FaceButtonLeft(left_, width_);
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

  constexpr Rect Cell(int column, int row) const { return CellRect(left_, top_, column, row); }
  // Every cell of the field, borders included.
  constexpr Rect Field() const {
    return {Cell(1, 1).x1, Cell(1, 1).y1, Cell(width_, height_).x2, Cell(width_, height_).y2};
  }

 private:
  int left_, top_, width_, height_;
};

}  // namespace draw
