// The window's geometry against numbers worked out by hand from the window's layout
// table: R = X + 17W + 31, B = Y + 17H + 91, and each element's rectangle from X, Y, R, B.
#include "layout/window_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace layout {

bool operator==(const Rect& a, const Rect& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << r.x1 << ".." << r.x2 << " by " << r.y1 << ".." << r.y2;
}
std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

namespace {

struct Expected {
  int left, top, width, height;
  int right, bottom;
  Rect titleBar, dragZone, closeButton, customButton, faceButton, timer;
  Point caption, mineCounter;
  Rect firstCell, lastCell;
  Rect mineCounterArea;  // up to the column before the face button, 17 rows tall
};

// The default window; a 40 x 40 window hanging off the left; a tall narrow one off the top.
// clang-format off
const Expected kWindows[] = {
    {250, 10, 8, 8, 417, 237,
     {253, 11, 415, 27}, {253, 11, 396, 27}, {399, 13, 413, 25}, {255, 30, 305, 40},
     {320, 51, 346, 77}, {351, 57, 401, 70},
     {258, 16}, {270, 57},
     {266, 89, 282, 105}, {385, 208, 401, 224},
     {270, 57, 319, 73}},
    {-40, 3, 40, 40, 671, 774,
     {-37, 4, 669, 20}, {-37, 4, 650, 20}, {653, 6, 667, 18}, {-35, 23, 15, 33},
     {302, 44, 328, 70}, {605, 50, 655, 63},
     {-32, 9}, {-20, 50},
     {-24, 82, -8, 98}, {639, 745, 655, 761},
     {-20, 50, 301, 66}},
    {0, -20, 9, 40, 184, 751,
     {3, -19, 182, -3}, {3, -19, 163, -3}, {166, -17, 180, -5}, {5, 0, 55, 10},
     {79, 21, 105, 47}, {118, 27, 168, 40},
     {8, -14}, {20, 27},
     {16, 59, 32, 75}, {152, 722, 168, 738},
     {20, 27, 78, 43}},
};
// clang-format on

TEST(WindowLayoutTest, EveryElementWhereTheLayoutTablePutsIt) {
  for (const Expected& e : kWindows) {
    SCOPED_TRACE(testing::Message() << "window at (" << e.left << ", " << e.top << "), " << e.width
                                    << " x " << e.height);
    const WindowLayout w(static_cast<std::int16_t>(e.left), static_cast<std::int16_t>(e.top),
                         static_cast<std::uint8_t>(e.width), static_cast<std::uint8_t>(e.height));
    EXPECT_EQ(w.Right(), e.right);
    EXPECT_EQ(w.Bottom(), e.bottom);
    EXPECT_EQ(w.Body(), (Rect{e.left, e.top, e.right, e.bottom}));
    EXPECT_EQ(w.TitleBar(), e.titleBar);
    EXPECT_EQ(w.DragZone(), e.dragZone);
    EXPECT_EQ(w.CloseButton(), e.closeButton);
    EXPECT_EQ(w.CustomButton(), e.customButton);
    EXPECT_EQ(w.FaceButton(), e.faceButton);
    EXPECT_EQ(w.Timer(), e.timer);
    EXPECT_EQ(w.Caption(), e.caption);
    EXPECT_EQ(w.MineCounter(), e.mineCounter);
    EXPECT_EQ(w.MineCounterBox(), e.mineCounterArea);
    EXPECT_EQ(w.Cell(1, 1), e.firstCell);
    EXPECT_EQ(w.Cell(e.width, e.height), e.lastCell);
    EXPECT_EQ(w.Field(), (Rect{e.firstCell.x1, e.firstCell.y1, e.lastCell.x2, e.lastCell.y2}));
  }
}

TEST(WindowLayoutTest, CellsTileTheFieldWithoutGapOrOverlap) {
  const WindowLayout w(250, 10, 8, 8);
  EXPECT_EQ(w.Cell(2, 1), (Rect{283, 89, 299, 105}));
  EXPECT_EQ(w.Cell(1, 2), (Rect{266, 106, 282, 122}));
  EXPECT_EQ(w.Cell(3, 5), (Rect{300, 157, 316, 173}));
}

TEST(WindowLayoutTest, FaceCentreIsHalfTheEdgesSumTruncatedTowardZero) {
  // Centre y is Y + 54 throughout; x is (X + R) / 2 in 16 bits.
  struct Case {
    int left, width;
    Point centre;
    int buttonCentre;  // X + (17W + 31) / 2
  };
  const Case cases[] = {
      {250, 8, {333, 64}, 333},
      {251, 9, {343, 64}, 343},
      {-101, 8, {-17, 64}, -18},  // (-101 + 66) / 2: one right of the button's centre
      {-101, 9, {-9, 64}, -9},
  };
  for (const Case& k : cases) {
    const WindowLayout w(static_cast<std::int16_t>(k.left), 10, static_cast<std::uint8_t>(k.width),
                         8);
    EXPECT_EQ(w.FaceCentre(), k.centre) << "left " << k.left << ", width " << k.width;
    EXPECT_EQ((w.FaceButton().x1 + w.FaceButton().x2) / 2, k.buttonCentre)
        << "left " << k.left << ", width " << k.width;
  }
}

}  // namespace
}  // namespace layout
