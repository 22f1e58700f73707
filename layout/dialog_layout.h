#pragma once
// The Custom dialog's geometry: its body, title bar, labels, value fields and nine buttons,
// from its corners.

#include <cstdint>

#include "layout/window_layout.h"

namespace layout {

class DialogLayout {
 public:
  constexpr DialogLayout(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
      : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

  // Where the dialog opens, whatever the game window's place.
  static constexpr DialogLayout Home() { return {210, 140, 410, 340}; }

  // The same dialog with its top-left corner at (x1, y1), kept where it stays wholly on the
  // screen: the corner within 1..438 across and 1..278 down.
  constexpr DialogLayout MovedTo(std::int16_t x1, std::int16_t y1) const {
    const auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    const int nx = clamp(x1, kMinCorner, kMaxCornerX);
    const int ny = clamp(y1, kMinCorner, kMaxCornerY);
    return {static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny),
            static_cast<std::int16_t>(x2_ + (nx - x1_)),
            static_cast<std::int16_t>(y2_ + (ny - y1_))};
  }

  constexpr std::int16_t x1() const { return x1_; }
  constexpr std::int16_t y1() const { return y1_; }
  constexpr std::int16_t x2() const { return x2_; }
  constexpr std::int16_t y2() const { return y2_; }

  constexpr Rect Body() const { return {x1_, y1_, x2_, y2_}; }
  // The body and the one-pixel ring around it: what the dialog saves and puts back.
  constexpr Rect Saved() const { return {x1_ - 1, y1_ - 1, x2_ + 1, y2_ + 1}; }
  constexpr Rect TitleBar() const { return {x1_ + 2, y1_ + 2, x2_ - 2, y1_ + 17}; }
  constexpr Point Caption() const { return {x1_ + 6, y1_ + 6}; }
  // The title bar up to the close button: a press there starts a drag.
  constexpr Rect DragZone() const { return {x1_ + 2, y1_ + 2, x2_ - 20, y1_ + 17}; }

  // The three rows: height, width, mines.
  static constexpr int kRows = 3;
  constexpr Point Label(int row) const { return {x1_ + 10, RowTop(row)}; }
  // A value's field: from its text's start to just left of its "+" button's outline.
  constexpr Rect Value(int row, int textHeight) const {
    return {x1_ + 80, RowTop(row), x1_ + 118, RowTop(row) + textHeight};
  }
  constexpr Rect Plus(int row) const {
    return {x1_ + 120, RowTop(row) - 5, x1_ + 137, RowTop(row) + 8};
  }
  constexpr Rect Minus(int row) const {
    return {x1_ + 145, RowTop(row) - 5, x1_ + 162, RowTop(row) + 8};
  }

  constexpr Rect Ok() const { return {x1_ + 10, y1_ + 160, x1_ + 85, y1_ + 185}; }
  constexpr Rect Cancel() const { return {x2_ - 85, y1_ + 160, x2_ - 10, y1_ + 185}; }
  constexpr Rect Close() const { return {x2_ - 18, y1_ + 3, x2_ - 3, y1_ + 15}; }

  friend constexpr bool operator==(const DialogLayout&, const DialogLayout&) = default;

 private:
  static constexpr int kMinCorner = 1;
  static constexpr int kMaxCornerX = 438;
  static constexpr int kMaxCornerY = 278;

  constexpr int RowTop(int row) const { return y1_ + 40 + 40 * row; }

  std::int16_t x1_, y1_, x2_, y2_;
};

}  // namespace layout
