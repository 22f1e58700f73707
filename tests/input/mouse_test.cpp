// The mouse services and the hit tests, fed through the driver the way a host feeds it.

#include "input/mouse.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "hosts/scripted/scripted_host.h"

namespace {

using input::MouseReading;

// Feeds pointer and button events into a scripted machine and checks what the mouse services
// report, then checks the hit tests that turn a reading into a cell, a rectangle hit or a window
// hit. The service tests feed first and read afterwards, because reads take pending button changes
// in order and a reset throws them away. The hit tests need no events: tables supply the bounds
// and a hand-made MouseReading. The fixture holds one machine per test, so the hide counter and
// pending changes do not leak from one test into the next.
class MouseTest : public ::testing::Test {
 protected:
  // The position goes in before the buttons, so a button change made here is recorded at (x, y)
  // and not at the previous position.
  void PointAt(std::uint16_t x, std::uint16_t y, std::uint16_t buttons = 0) {
    sm.machine.Feed(platform::InputEvent::Pointer(x, y));
    sm.machine.Feed(platform::InputEvent::Buttons(buttons));
  }
  platform::ScriptedMachine sm;
};

// The corner is signed because a window may hang off the top or left, while the pointer is
// unsigned. An expected 0 means outside the field on that axis only.
struct CellCase {
  std::int16_t left, top;
  std::uint8_t width, height;
  std::uint16_t x, y;
  std::int16_t column, row;
};

class PointerToCellTest : public MouseTest, public ::testing::WithParamInterface<CellCase> {};

// In the table, cells are 17 pixels wide and the first column starts at left + 16: x = 283 with
// left = 250 is 17 pixels in, so 17 / 17 + 1 = 2. Rows work the same from top + 79. Each axis is
// judged alone, so a pointer beside the field still has a row.
TEST_P(PointerToCellTest, MapsThePixelToItsCell) {
  const CellCase c = GetParam();
  // Starting from -1 shows that the call writes its 0 for a miss and does not just leave the
  // variables alone.
  std::int16_t column = -1, row = -1;
  input::PointerToCell({c.left, c.top, c.width, c.height}, MouseReading{c.x, c.y, 0}, column, row);
  EXPECT_EQ(column, c.column) << "x=" << c.x << " left=" << c.left;
  EXPECT_EQ(row, c.row) << "y=" << c.y << " top=" << c.top;
}

// Window at (250, 10), 8x8: the field spans x 266..401 and y 89..224.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, PointerToCellTest,
    ::testing::Values(CellCase{250, 10, 8, 8, 266, 89, 1, 1},   // top-left pixel of (1, 1)
                      CellCase{250, 10, 8, 8, 282, 105, 1, 1},  // its bottom-right pixel
                      CellCase{250, 10, 8, 8, 283, 106, 2, 2},  // next cell, no gap
                      CellCase{250, 10, 8, 8, 401, 224, 8, 8},  // last pixel of the field
                      CellCase{250, 10, 8, 8, 402, 225, 0, 0},  // one beyond
                      CellCase{250, 10, 8, 8, 265, 88, 0, 0},   // one before: 0, not 1
                      CellCase{250, 10, 8, 8, 250, 10, 0, 0},   // the window's corner
                      CellCase{250, 10, 8, 8, 500, 130, 0, 3},  // level with row 3, right of it
                      CellCase{250, 10, 8, 8, 290, 300, 2, 0},  // below column 2
                      CellCase{-40, -70, 8, 8, 0, 9, 2, 1},     // window hangs off the top-left
                      CellCase{-100, 10, 8, 8, 0, 100, 5, 1},
                      CellCase{-16, -79, 8, 8, 0, 0, 1, 1},      // pixel 0 is cell (1, 1)'s first
                      CellCase{-17, -80, 8, 8, 0, 0, 1, 1},      // ... or its second
                      CellCase{-15, -78, 8, 8, 0, 0, 0, 0},      // ... or left of (above) it
                      CellCase{-100, 0, 40, 40, 595, 0, 40, 0},  // 40 wide: column 40 ends at 595
                      CellCase{-100, 0, 40, 40, 596, 100, 0, 2}));

struct RectCase {
  std::int16_t x1, y1, x2, y2;
  std::uint16_t x, y;
  bool inside;
};

class PointerInRectTest : public MouseTest, public ::testing::WithParamInterface<RectCase> {};

// Both corners belong to the rectangle. With x1 = 30 and x2 = 10 no x is at least 30 and at most
// 10, so swapped corners contain nothing, not even the corner itself.
TEST_P(PointerInRectTest, IncludesEveryEdge) {
  const RectCase c = GetParam();
  EXPECT_EQ(input::PointerInRect({c.x1, c.y1, c.x2, c.y2}, MouseReading{c.x, c.y, 0}), c.inside)
      << "(" << c.x << ", " << c.y << ") in (" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", "
      << c.y2 << ")";
}

// The negative rows guard the signed comparison: -20 taken as an unsigned 16-bit number is 65516,
// and the pointer at 0 would then fall outside -20..3.
INSTANTIATE_TEST_SUITE_P(
    Edges, PointerInRectTest,
    ::testing::Values(
        RectCase{10, 20, 30, 40, 10, 20, true}, RectCase{10, 20, 30, 40, 30, 40, true},
        RectCase{10, 20, 30, 40, 9, 30, false}, RectCase{10, 20, 30, 40, 31, 30, false},
        RectCase{10, 20, 30, 40, 20, 19, false}, RectCase{10, 20, 30, 40, 20, 41, false},
        RectCase{30, 20, 10, 40, 20, 30, false},  // X1 > X2
        RectCase{30, 20, 10, 40, 30, 30, false},
        RectCase{10, 40, 30, 20, 20, 30, false},  // Y1 > Y2
        RectCase{5, 5, 5, 5, 5, 5, true},         // one pixel
        RectCase{5, 5, 5, 5, 6, 5, false}, RectCase{5, 5, 5, 5, 5, 4, false},
        RectCase{-20, -20, 3, 3, 0, 0, true},  // negative bounds never wrap
        RectCase{-20, -20, -1, -1, 0, 0, false}, RectCase{600, 400, 32767, 32767, 639, 479, true}));

struct WindowCase {
  std::int16_t left, top;
  std::uint16_t x, y;
  bool inside;
};

class PointerInWindowTest : public MouseTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(PointerInWindowTest, IncludesEveryEdge) {
  const WindowCase c = GetParam();
  // An 8x8 window spans Left..Left + 167 by Top..Top + 227.
  EXPECT_EQ(input::PointerInWindow({c.left, c.top, 8, 8}, MouseReading{c.x, c.y, 0}), c.inside)
      << "(" << c.x << ", " << c.y << ") with window at (" << c.left << ", " << c.top << ")";
}

// The far edges follow from the spans: 250 + 167 = 417 is inside and 418 is not. With left = -200
// the right edge is -33, so the pointer at 0 is already past it.
INSTANTIATE_TEST_SUITE_P(
    Edges, PointerInWindowTest,
    ::testing::Values(WindowCase{250, 10, 250, 100, true}, WindowCase{250, 10, 417, 100, true},
                      WindowCase{250, 10, 249, 100, false}, WindowCase{250, 10, 418, 100, false},
                      WindowCase{250, 10, 300, 10, true}, WindowCase{250, 10, 300, 237, true},
                      WindowCase{250, 10, 300, 9, false}, WindowCase{250, 10, 300, 238, false},
                      WindowCase{-100, -50, 0, 0, true},  // hangs off the top-left
                      WindowCase{-100, -50, 67, 177, true}, WindowCase{-100, -50, 68, 100, false},
                      WindowCase{-200, 10, 0, 100, false}));

TEST_F(MouseTest, AReadingDiffersOnAButtonChangeAloneButNotAfterAMoveAwayAndBack) {
  PointAt(100, 100);
  const MouseReading before = input::ReadMouse();
  // Reading again with nothing fed in between gives an equal value, so callers can detect change
  // by comparing two readings.
  EXPECT_EQ(input::ReadMouse(), before);

  sm.machine.Feed(platform::InputEvent::Buttons(platform::kLeftButton));
  const MouseReading pressed = input::ReadMouse();
  EXPECT_NE(pressed, before);
  EXPECT_EQ(pressed, (MouseReading{100, 100, 1}));

  // Moved away and back between two readings: nothing to see.
  sm.machine.Feed(platform::InputEvent::Pointer(300, 300));
  // Moves without a button change leave no trace of their own; a read sees just the latest
  // position.
  sm.machine.Feed(platform::InputEvent::Pointer(100, 100));
  EXPECT_EQ(input::ReadMouse(), pressed);

  sm.machine.Feed(platform::InputEvent::Pointer(101, 100));
  EXPECT_EQ(input::ReadMouse(), (MouseReading{101, 100, 1}));
}

// Each button change is kept with the position it happened at, and one read takes one change. The
// press therefore reads as (20, 20) and the release as (30, 40), although the pointer has already
// reached (50, 60).
TEST_F(MouseTest, PressAndReleaseBetweenTwoReadsAreSeenInOrder) {
  PointAt(10, 10);
  ASSERT_EQ(input::ReadMouse(), (MouseReading{10, 10, 0}));
  sm.machine.Feed(platform::InputEvent::Pointer(20, 20));
  sm.machine.Feed(platform::InputEvent::Buttons(platform::kLeftButton));
  sm.machine.Feed(platform::InputEvent::Pointer(30, 40));
  sm.machine.Feed(platform::InputEvent::Buttons(0));
  sm.machine.Feed(platform::InputEvent::Pointer(50, 60));

  std::uint16_t x = 0, y = 0, buttons = 0;
  input::ReadMouse(x, y, buttons);
  EXPECT_EQ((MouseReading{x, y, buttons}), (MouseReading{20, 20, 1}));
  input::ReadMouse(x, y, buttons);
  EXPECT_EQ((MouseReading{x, y, buttons}), (MouseReading{30, 40, 0}));
  // Both changes are used up by now, so this read falls back to the current position.
  input::ReadMouse(x, y, buttons);
  EXPECT_EQ((MouseReading{x, y, buttons}), (MouseReading{50, 60, 0}));
}

TEST_F(MouseTest, HideCounterNestsAndNeverRisesAboveZero) {
  const platform::MouseDriver& d = sm.machine.mouse();
  input::MouseShow();
  // The reset leaves the counter at -1 even after a show, so the pointer stays hidden until the
  // next MouseShow.
  input::MouseReset();
  EXPECT_EQ(d.hideCounter(), -1);
  EXPECT_FALSE(d.PointerVisible());

  input::MouseShow();
  EXPECT_EQ(d.hideCounter(), 0);
  EXPECT_TRUE(d.PointerVisible());
  // A surplus show must not be saved up: at 1, the next single hide would reach just 0 and leave
  // the pointer on the screen.
  input::MouseShow();
  EXPECT_EQ(d.hideCounter(), 0);

  // A drawing routine that hides and shows inside a hidden sequence keeps it hidden.
  input::MouseHide();
  // The counter goes 0, -1, -2, and the first show brings it back only to -1, which is still
  // hidden.
  input::MouseHide();
  input::MouseShow();
  EXPECT_FALSE(d.PointerVisible());
  input::MouseShow();
  EXPECT_TRUE(d.PointerVisible());

  // Two shows after one hide leave it visible; one hide after them hides it again.
  input::MouseHide();
  input::MouseShow();
  input::MouseShow();
  EXPECT_TRUE(d.PointerVisible());
  input::MouseHide();
  EXPECT_FALSE(d.PointerVisible());
  EXPECT_EQ(d.hideCounter(), -1);
}

TEST_F(MouseTest, ResetCentresThePointerAndDropsQueuedChanges) {
  // If this press survived the reset, the first read would return it at (7, 8) instead of the
  // centre of the 640 by 480 screen.
  PointAt(7, 8, platform::kRightButton);
  input::MouseReset();
  EXPECT_EQ(input::ReadMouse(), (MouseReading{320, 240, 0}));
}

TEST_F(MouseTest, WithoutAMouseEveryReadingIsZeroAndShowHideDoNothing) {
  const platform::MouseDriver& d = sm.machine.mouse();
  sm.machine.SetMousePresent(false);
  input::MouseReset();
  // Taken after the reset, so the checks below ask for no change and do not depend on a particular
  // value.
  const std::int16_t counter = d.hideCounter();
  PointAt(200, 300, platform::kLeftButton);

  EXPECT_EQ(input::ReadMouse(), (MouseReading{0, 0, 0}));
  // The nines prove that the three-argument form writes zeros without a mouse.
  std::uint16_t x = 9, y = 9, buttons = 9;
  input::ReadMouse(x, y, buttons);
  EXPECT_EQ((MouseReading{x, y, buttons}), (MouseReading{0, 0, 0}));
  std::int16_t column = -1, row = -1;
  // This field starts at (-10 + 16, -70 + 79) = (6, 9), so the all-zero reading lies before it on
  // both axes.
  input::PointerToCell({-10, -70, 8, 8}, input::ReadMouse(), column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);

  input::MouseShow();
  input::MouseShow();
  EXPECT_EQ(d.hideCounter(), counter);
  EXPECT_FALSE(d.PointerVisible());
  input::MouseHide();
  EXPECT_EQ(d.hideCounter(), counter);
}

}  // namespace
