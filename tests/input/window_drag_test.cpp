// The title-bar drag behind the reversible outline, and the Right Shift view move.

#include "input/window_drag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "platform/graphics.h"
#include "tests/support/step_probe.h"

namespace {

using Screen = test_support::Snapshot;

// Checks the outline, the title-bar drag and the view scroll on a scripted machine with a real
// pixel screen. Outline and drag tests paint a known background, take a snapshot, run the call and
// compare pixels, since whatever is drawn has to be undone exactly. Drag tests queue their
// readings on the host beforehand, take the first one themselves as the grab and let DragWindow
// read the others. Scroll tests set the pointer and Right Shift, then compare the returned corner
// with the one passed in.
Screen Snapshot(platform::ScriptedMachine& sm) { return test_support::Snap(sm.Screen()); }

// Snapshots are row by row, one entry per pixel. There is no bounds check, so x and y must lie on
// the screen.
int At(const Screen& s, int x, int y) { return s[y * platform::kScreenWidth + x]; }

void FillScreen(int colour) {
  platform::setfillstyle(platform::SOLID_FILL, colour);
  platform::bar(0, 0, 639, 479);
}

// Every colour on every row, at odd and even columns alike.
void FillWithAllColours() {
  // Because 7 shares no factor with 16, any 16 neighbours in a row have 16 different colours: row
  // 0 begins 0, 7, 14, 5, 12. A pixel that is shifted wrongly or put back in the wrong place
  // therefore shows up.
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) platform::putpixel(x, y, (x * 7 + y * 3) % 16);
  }
}

// The 32 keeps the sum from going negative, where % would give a negative result. The lowest case
// is 0 - 18 + 32 = 14; colour 3 shifted by -9 gives 26 % 16 = 10.
int Shifted(int colour, int by) { return (colour + by + 32) % 16; }

class OutlineTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { sm.machine.InitGraph(); }
  platform::ScriptedMachine sm;
};

// The pattern depends on screen coordinates, not on the distance from the corner: horizontal edges
// take odd x, vertical edges odd y. The rectangle 11..30 by 20..41 has one corner of each parity
// mix, so all four corner outcomes are covered.
TEST_P(OutlineTest, ShiftsEveryOtherEdgePixelAndOddCornersTwice) {
  const int c = GetParam();
  FillScreen(c);
  input::DottedOutline(11, 20, 30, 41, false);
  const Screen s = Snapshot(sm);
  EXPECT_EQ(At(s, 13, 20), Shifted(c, -9)) << "odd x on the top edge";
  EXPECT_EQ(At(s, 13, 41), Shifted(c, -9)) << "odd x on the bottom edge";
  EXPECT_EQ(At(s, 12, 20), c) << "even x on the top edge";
  EXPECT_EQ(At(s, 11, 23), Shifted(c, -9)) << "odd y on the left edge";
  EXPECT_EQ(At(s, 30, 23), Shifted(c, -9)) << "odd y on the right edge";
  EXPECT_EQ(At(s, 11, 22), c) << "even y on the left edge";
  // This corner lies on the bottom edge with odd x and on the left edge with odd y, so both edges
  // shift it: 2 * -9 = -18. Colour 3 ends as 17 % 16 = 1.
  EXPECT_EQ(At(s, 11, 41), Shifted(c, -18)) << "odd column and odd row: shifted twice";
  EXPECT_EQ(At(s, 11, 20), Shifted(c, -9)) << "odd column, even row";
  EXPECT_EQ(At(s, 30, 41), Shifted(c, -9)) << "even column, odd row";
  EXPECT_EQ(At(s, 30, 20), c) << "even column, even row";
  EXPECT_EQ(At(s, 21, 31), c) << "inside";
  EXPECT_EQ(At(s, 31, 31), c) << "outside";

  input::DottedOutline(11, 20, 30, 41, true);
  // The whole screen is compared, so a stray pixel away from the rectangle fails as well.
  EXPECT_EQ(Snapshot(sm), Screen(s.size(), static_cast<std::uint8_t>(c)));
}

TEST(Outline, ShowsTheDocumentedColours) {
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  struct Case {
    int under, shown;
  };
  // These results are written out and do not go through Shifted, which checks that helper's
  // arithmetic too. Colours below 9 wrap around: 7 - 9 = -2 becomes 14.
  for (const Case c : {Case{3, 10}, Case{7, 14}, Case{1, 8}, Case{0, 7}, Case{15, 6}}) {
    FillScreen(c.under);
    // The pixel read below, (151, 101), has odd x on the top edge and is no corner, so it is
    // shifted exactly once.
    input::DottedOutline(101, 101, 201, 201, false);
    EXPECT_EQ(platform::getpixel(151, 101), c.shown) << "over colour " << c.under;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryColour, OutlineTest, ::testing::Range(0, 16));

struct RectCase {
  std::int16_t x1, y1, x2, y2;
  bool visible;  // whether any pixel of it lies on the screen
};

class OutlineRestoreTest : public ::testing::TestWithParam<RectCase> {};

// Erasing must apply as many shifts to each pixel as drawing did, including pixels that lie on
// several edges, and clipped parts must not wrap onto the screen.
TEST_P(OutlineRestoreTest, EraseRestoresEveryPixel) {
  const RectCase r = GetParam();
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  FillWithAllColours();
  const Screen before = Snapshot(sm);

  input::DottedOutline(r.x1, r.y1, r.x2, r.y2, false);
  // Without this check, an outline that drew nothing would pass the restore test.
  EXPECT_EQ(Snapshot(sm) != before, r.visible);
  input::DottedOutline(r.x1, r.y1, r.x2, r.y2, true);
  EXPECT_TRUE(Snapshot(sm) == before);
}

// Overlapping edges still leave a visible change: four shifts of 9 make 36, which is 4 modulo 16,
// so the single pixel at (9, 9) does not cancel itself out.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, OutlineRestoreTest,
    ::testing::Values(RectCase{11, 20, 30, 41, true}, RectCase{10, 20, 30, 40, true},
                      RectCase{0, 0, 639, 479, true},     // the whole screen
                      RectCase{-3, -5, 600, 400, true},   // hangs off the top-left
                      RectCase{5, 5, 700, 500, true},     // hangs off the bottom-right
                      RectCase{-1, -1, 640, 480, false},  // just around the screen
                      RectCase{-300, -300, 1000, 1000, false},
                      RectCase{5, 7, 100, 7, true},      // one row: each odd pixel twice
                      RectCase{9, 9, 9, 9, true},        // one pixel, four times
                      RectCase{30, 11, 10, 51, true}));  // X1 > X2: only the side edges

using test_support::StepProbe;

// The expected x1 and y1 are the window's new top-left corner for a window that starts at (100,
// 100).
struct DragCase {
  const char* name;
  std::vector<platform::MouseReading> steps;  // the first one is the grab
  std::int16_t x1, y1;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// DragCase. Failures then print the case name.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, HandsBackThePositionOfTheReadingThatEndedIt) {
  const DragCase& c = GetParam();
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  FillWithAllColours();
  const Screen before = Snapshot(sm);
  // The whole script is queued before the first read, since DragWindow does not return between
  // steps.
  for (const auto& m : c.steps) sm.host.Mouse(m.x, m.y, m.buttons);
  StepProbe probe(sm);

  std::int16_t x1 = 0, y1 = 0;
  // This read takes the grab. The variable goes into the drag as its starting point and comes out
  // holding the reading that ended it.
  platform::MouseReading reading = input::ReadMouse();
  input::DragWindow(100, 100, 300, 200, reading, x1, y1);
  // The new corner is the old one plus the pointer's travel from the grab: in ReleaseAfterMoving x
  // is 100 + (200 - 150) = 150 and y is 100 + (150 - 110) = 140.
  EXPECT_EQ(x1, c.x1);
  EXPECT_EQ(y1, c.y1);
  EXPECT_TRUE(Snapshot(sm) == before) << "the outline is erased";
  EXPECT_EQ(reading, c.steps.back()) << "the drag hands back the reading that ended it";
}

using R = platform::MouseReading;
// A drag ends when the buttons differ from the grab's 1, whether the left one is released, swapped
// or joined by another. Movement in that last reading still counts: ReleaseWithAMove ends at 100 +
// (220 - 150) = 170. Nothing is clamped, so x may reach -50.
INSTANTIATE_TEST_SUITE_P(
    Ends, DragTest,
    ::testing::Values(
        DragCase{"ReleaseAfterMoving", {R{150, 110, 1}, R{200, 150, 1}, R{200, 150, 0}}, 150, 140},
        DragCase{"ReleaseWithAMove", {R{150, 110, 1}, R{200, 150, 1}, R{220, 170, 0}}, 170, 160},
        DragCase{"RightButtonAdded", {R{150, 110, 1}, R{200, 150, 1}, R{210, 160, 3}}, 160, 150},
        DragCase{"LeftSwappedForRight", {R{150, 110, 1}, R{190, 120, 2}}, 140, 110},
        DragCase{"MiddleButtonAdded", {R{150, 110, 1}, R{170, 130, 5}}, 120, 120},
        DragCase{"NoMovement", {R{150, 110, 1}, R{150, 110, 0}}, 100, 100},
        DragCase{"MovedAndBack", {R{150, 110, 1}, R{400, 300, 1}, R{150, 110, 0}}, 100, 100},
        DragCase{"OffTheTopLeftUnclamped", {R{150, 110, 1}, R{0, 0, 0}}, -50, -10},
        DragCase{"OffTheBottomRight", {R{150, 110, 1}, R{639, 479, 1}, R{639, 479, 0}}, 589, 469}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Drag, OutlineFollowsThePointerWithTheGrabOffset) {
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  FillScreen(3);
  // The travel is (201 - 150, 151 - 110) = (51, 41). Both are odd, so the outline's corners change
  // parity between the two places.
  sm.host.Mouse(150, 110, 1).Mouse(201, 151, 1).Mouse(201, 151, 0);
  StepProbe probe(sm);
  std::int16_t x1 = 0, y1 = 0;
  platform::MouseReading reading = input::ReadMouse();
  input::DragWindow(100, 100, 300, 200, reading, x1, y1);

  // Three readings give two snapshots, one with the outline at the grab and one after the move.
  // The assertion is fatal because the lines below index both.
  ASSERT_EQ(probe.after.size(), 2u);
  // At the grab: the outline on the window's own rectangle.
  EXPECT_EQ(At(probe.after[0], 101, 100), 10);
  EXPECT_EQ(At(probe.after[0], 299, 200), 10);
  // Moved by (51, 41): (151, 141)-(351, 241), the first place erased.
  EXPECT_EQ(At(probe.after[1], 101, 100), 3);
  // On the new rectangle this is odd x on the top edge, and the next pixel is odd y on the right
  // edge, 200 pixels from the new left. Each is shifted once, from 3 to 10.
  EXPECT_EQ(At(probe.after[1], 153, 141), 10);
  EXPECT_EQ(At(probe.after[1], 351, 151), 10);
  EXPECT_EQ(At(probe.after[1], 151, 241), 1) << "odd corner shifted twice";
  EXPECT_EQ(x1, 151);
  EXPECT_EQ(y1, 141);
}

TEST(Drag, ClosedWindowEndsADragWhoseButtonWasAlreadyUp) {
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  FillWithAllColours();
  const Screen before = Snapshot(sm);
  // The grab itself has no button down and no further reading follows, so it is the close that has
  // to end the drag. The pointer never moved, which leaves the corner at (100, 100).
  sm.host.Mouse(150, 110, 0).Close();
  StepProbe probe(sm);
  std::int16_t x1 = 0, y1 = 0;
  platform::MouseReading reading = input::ReadMouse();
  input::DragWindow(100, 100, 300, 200, reading, x1, y1);
  EXPECT_EQ(x1, 100);
  EXPECT_EQ(y1, 100);
  EXPECT_TRUE(Snapshot(sm) == before);
}

// The four edges are signed and inclusive, and newLeft and newTop are the expected corner. Cases
// where nothing should move repeat left and top there.
struct ScrollCase {
  const char* name;
  std::int16_t left, top, right, bottom;
  std::uint16_t x, y, buttons;
  bool shift;
  std::int16_t newLeft, newTop;
};
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class ScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTest, MovesTenPixelsAwayFromTheEdge) {
  const ScrollCase& c = GetParam();
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  sm.machine.Feed(platform::InputEvent::Pointer(c.x, c.y));
  sm.machine.Feed(platform::InputEvent::Buttons(c.buttons));
  // The key state is fed in both cases, so NoShift tests an explicit release.
  sm.machine.Feed(c.shift ? platform::InputEvent::KeyDown(platform::Key::kRightShift)
                          : platform::InputEvent::KeyUp(platform::Key::kRightShift));
  // A value that no case expects shows that both outputs are written even when the view stays put.
  std::int16_t left = 1234, top = 1234;
  input::ScrollView(c.left, c.top, c.right, c.bottom, input::ReadMouse(), left, top);
  EXPECT_EQ(left, c.newLeft);
  EXPECT_EQ(top, c.newTop);
  EXPECT_FALSE(sm.machine.keyboard().KeyWaiting()) << "the shift state is no key";
}

// An axis moves only when the pointer is on the outermost pixel and the window reaches past that
// side. The step is a full 10, so left = -5 becomes 5 and does not stop at 0. In a corner both
// axes move in one call. Any held button blocks the move. In RightEdgeNegative, -133 read as
// unsigned would be 65403 and look as if it were beyond 639.
INSTANTIATE_TEST_SUITE_P(
    Edges, ScrollTest,
    ::testing::Values(
        ScrollCase{"LeftEdge", -100, 10, 67, 237, 0, 200, 0, true, -90, 10},
        ScrollCase{"LeftEdgeOvershoots", -5, 10, 162, 237, 0, 200, 0, true, 5, 10},
        ScrollCase{"LeftEdgeWindowInside", 0, 10, 167, 237, 0, 200, 0, true, 0, 10},
        ScrollCase{"OnePixelFromLeft", -100, 10, 67, 237, 1, 200, 0, true, -100, 10},
        ScrollCase{"RightEdge", 500, 10, 667, 237, 639, 200, 0, true, 490, 10},
        ScrollCase{"RightEdgeFits", 472, 10, 639, 237, 639, 200, 0, true, 472, 10},
        ScrollCase{"OnePixelFromRight", 500, 10, 667, 237, 638, 200, 0, true, 500, 10},
        ScrollCase{"TopEdge", 100, -30, 267, 197, 300, 0, 0, true, 100, -20},
        ScrollCase{"TopEdgeOvershoots", 100, -1, 267, 226, 300, 0, 0, true, 100, 9},
        ScrollCase{"OnePixelFromTop", 100, -30, 267, 197, 300, 1, 0, true, 100, -30},
        ScrollCase{"BottomEdge", 100, 300, 267, 527, 300, 479, 0, true, 100, 290},
        ScrollCase{"BottomEdgeFits", 100, 252, 267, 479, 300, 479, 0, true, 100, 252},
        ScrollCase{"OnePixelFromBottom", 100, 300, 267, 527, 300, 478, 0, true, 100, 300},
        ScrollCase{"TopLeftCorner", -20, -20, 700, 500, 0, 0, 0, true, -10, -10},
        ScrollCase{"TopRightCorner", -20, -20, 700, 500, 639, 0, 0, true, -30, -10},
        ScrollCase{"BottomLeftCorner", -20, -20, 700, 500, 0, 479, 0, true, -10, -30},
        ScrollCase{"BottomRightCorner", -20, -20, 700, 500, 639, 479, 0, true, -30, -30},
        ScrollCase{"NoShift", -100, -100, 700, 500, 0, 0, 0, false, -100, -100},
        ScrollCase{"LeftButtonHeld", -100, 10, 67, 237, 0, 200, 1, true, -100, 10},
        ScrollCase{"RightButtonHeld", -100, 10, 67, 237, 0, 200, 2, true, -100, 10},
        ScrollCase{"MiddleButtonHeld", -100, 10, 67, 237, 0, 200, 4, true, -100, 10},
        // Signed edges against the unsigned pointer: a right edge left of the screen is not
        // beyond it, whatever its bits.
        ScrollCase{"RightEdgeNegative", -300, 10, -133, 237, 639, 200, 0, true, -300, 10},
        ScrollCase{"BottomEdgeNegative", 10, -300, 177, -73, 300, 479, 0, true, 10, -300},
        ScrollCase{"FarOffLeft", -32768, 10, -32601, 237, 0, 200, 0, true, -32758, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// One call per game-loop pass, with the edges worked out again from the new position.
std::int16_t ScrollUntilStill(std::int16_t left, std::int16_t width, int& passes) {
  passes = 0;
  for (;;) {
    std::int16_t newLeft = 0, newTop = 0;
    // The width here is right minus left, one less than the number of pixels, because the right
    // edge is inclusive.
    input::ScrollView(left, 10, static_cast<std::int16_t>(left + width), 200, input::ReadMouse(),
                      newLeft, newTop);
    // The call that changes nothing ends the loop and is not counted as a pass. The limit keeps a
    // view that never settles from hanging the test.
    if (newLeft == left || passes > 1000) return left;
    left = newLeft;
    ++passes;
  }
}

TEST(Scroll, WindowTooWideForTheScreenComesIntoViewPieceByPiece) {
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  // The key is never released, so it counts as held for all three runs below.
  sm.machine.Feed(platform::InputEvent::KeyDown(platform::Key::kRightShift));
  int passes = 0;

  // 40 cells wide: the right edge is Left + 711.
  sm.machine.Feed(platform::InputEvent::Pointer(639, 100));
  // The right edge starts 711 - 639 = 72 pixels beyond the screen. After seven steps it is at 641,
  // still outside, and the eighth brings it to 631.
  EXPECT_EQ(ScrollUntilStill(0, 711, passes), -80);
  EXPECT_EQ(passes, 8);

  sm.machine.Feed(platform::InputEvent::Pointer(0, 100));
  // From -80 eight steps reach exactly 0, where the left edge is no longer off the screen and
  // scrolling stops.
  EXPECT_EQ(ScrollUntilStill(-80, 711, passes), 0);
  EXPECT_EQ(passes, 8);

  // Dragged 100 pixels off the left edge: back in 10 passes.
  EXPECT_EQ(ScrollUntilStill(-100, 167, passes), 0);
  EXPECT_EQ(passes, 10);
}

TEST(Scroll, ReadsRightShiftAsTheHostReportsIt) {
  platform::ScriptedMachine sm;
  sm.machine.InitGraph();
  // The three entries are consumed one per ReadMouse: the pointer at the left edge, then Shift
  // down, then Shift up.
  sm.host.Mouse(0, 100, 0, 1).RightShift(true, 1).RightShift(false, 1);
  std::int16_t left = 0, top = 0;
  input::ScrollView(-50, 10, 117, 237, input::ReadMouse(), left, top);
  EXPECT_EQ(left, -50) << "not held yet";
  // ReadMouse is an argument, so it runs before ScrollView's body and the key change it brings in
  // already counts for this call: -50 + 10 = -40.
  input::ScrollView(-50, 10, 117, 237, input::ReadMouse(), left, top);
  EXPECT_EQ(left, -40);
  // The same -50 is passed in again, so the result shows the released key and not a leftover from
  // the previous call.
  input::ScrollView(-50, 10, 117, 237, input::ReadMouse(), left, top);
  EXPECT_EQ(left, -50) << "let go";
}

}  // namespace
