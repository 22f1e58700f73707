// The Custom dialog driven through the scripted mouse and keyboard: the limits of the three
// values, OK and the ways to cancel, the drag with its clamp, and the screen put back.

#include "ui/custom_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/bevels.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "platform/graphics.h"
#include "ui/screen_save.h"

namespace {

using Screen = std::vector<std::uint8_t>;

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;

Screen Snapshot(platform::ScriptedMachine& sm) {
  const std::uint8_t* p = sm.Screen().pixels();
  return Screen(p, p + kW * kH);
}

// Layout positions lie on the screen, so they fit the 16-bit drawing calls.
std::int16_t Pos(int v) { return static_cast<std::int16_t>(v); }

void FillWithAllColours() {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) platform::putpixel(x, y, (x * 7 + y * 3) % 16);
  }
}

void PutScreen(const Screen& s) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) platform::putpixel(x, y, s[y * kW + x]);
  }
}

// The dialog as its layout table has it, drawn on its own machine over the given screen.
Screen ExpectedDialog(const Screen& under, int x1, int y1, std::uint8_t height, std::uint8_t width,
                      std::int16_t mines) {
  platform::ScriptedMachine ref;
  ref.machine.InitGraph();
  PutScreen(under);
  const int x2 = x1 + 200, y2 = y1 + 200;
  draw::DrawButtonFace(Pos(x1), Pos(y1), Pos(x2), Pos(y2), 1, "", false);
  platform::setfillstyle(platform::SOLID_FILL, 1);
  platform::bar(x1 + 2, y1 + 2, x2 - 2, y1 + 17);
  platform::setcolor(15);
  platform::outtextxy(x1 + 6, y1 + 6, "Custom");
  platform::setcolor(0);
  platform::outtextxy(x1 + 10, y1 + 40, "Height:");
  platform::outtextxy(x1 + 10, y1 + 80, "Width :");
  platform::outtextxy(x1 + 10, y1 + 120, "Mines :");
  struct Button {
    int bx1, by1, bx2, by2;
    const char* caption;
  };
  for (const Button& b : {Button{x1 + 10, y1 + 160, x1 + 85, y1 + 185, "OK"},
                          Button{x2 - 85, y1 + 160, x2 - 10, y1 + 185, "Cancel"},
                          Button{x1 + 120, y1 + 35, x1 + 137, y1 + 48, "+"},
                          Button{x1 + 145, y1 + 35, x1 + 162, y1 + 48, "-"},
                          Button{x1 + 120, y1 + 75, x1 + 137, y1 + 88, "+"},
                          Button{x1 + 145, y1 + 75, x1 + 162, y1 + 88, "-"},
                          Button{x1 + 120, y1 + 115, x1 + 137, y1 + 128, "+"},
                          Button{x1 + 145, y1 + 115, x1 + 162, y1 + 128, "-"},
                          Button{x2 - 18, y1 + 3, x2 - 3, y1 + 15, "x"}}) {
    draw::DrawButtonFace(Pos(b.bx1), Pos(b.by1), Pos(b.bx2), Pos(b.by2), 1, b.caption, false);
  }
  // The values' text on the bare panel: nothing of an earlier value, nothing past the field.
  platform::setcolor(0);
  platform::outtextxy(x1 + 80, y1 + 40, std::to_string(height));
  platform::outtextxy(x1 + 80, y1 + 80, std::to_string(width));
  platform::outtextxy(x1 + 80, y1 + 120, std::to_string(mines));
  return Snapshot(ref);
}

// Pixels that differ between two screens inside a rectangle, clipped to the screen.
int Differences(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = std::max(y1, 0); y <= std::min(y2, kH - 1); ++y) {
    for (int x = std::max(x1, 0); x <= std::min(x2, kW - 1); ++x) {
      n += a[y * kW + x] != b[y * kW + x];
    }
  }
  return n;
}

// The allocators the tests put in place of the heap; counting, and failing from a given call.
int g_allocations = 0;
int g_failFrom = 0;  // 0: never
std::size_t g_lastSize = 0;
ui::ScreenSave TestAllocator(std::size_t size) {
  ++g_allocations;
  g_lastSize = size;
  if (g_failFrom != 0 && g_allocations >= g_failFrom) return nullptr;
  return ui::AllocateScreenSave(size);
}

struct Point {
  std::uint16_t x, y;
};

class CustomDialogTest : public ::testing::Test {
 public:
  // Where things are while the dialog's top-left corner is at (x1, y1).
  struct Place {
    int x1, y1;
    Point At(int dx, int dy) const {
      return Point{static_cast<std::uint16_t>(x1 + dx), static_cast<std::uint16_t>(y1 + dy)};
    }
    Point Ok() const { return At(47, 172); }
    Point Cancel() const { return At(153, 172); }
    Point HeightPlus() const { return At(128, 41); }
    Point HeightMinus() const { return At(153, 41); }
    Point WidthPlus() const { return At(128, 81); }
    Point WidthMinus() const { return At(153, 81); }
    Point MinesPlus() const { return At(128, 121); }
    Point MinesMinus() const { return At(153, 121); }
    Point Close() const { return At(190, 9); }
    Point Title() const { return At(50, 9); }
    Point Panel() const { return At(100, 150); }
  };
  static constexpr Place kHome{210, 140};

 protected:
  void SetUp() override {
    sm.machine.InitGraph();
    input::MouseReset();
    input::MouseShow();
    FillWithAllColours();
    before = Snapshot(sm);
    g_allocations = 0;
    g_failFrom = 0;
    previousAllocator = ui::SetScreenSaveAllocator(&TestAllocator);
  }
  void TearDown() override { ui::SetScreenSaveAllocator(previousAllocator); }

  // Each scripted step's index, for finding the screen it left.
  int Mouse(Point p, std::uint16_t buttons) {
    sm.host.Mouse(p.x, p.y, buttons);
    return steps++;
  }
  int Key(char c) {
    sm.host.Key(c);
    return steps++;
  }
  int Click(Point p, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Mouse(p, 0);
      Mouse(p, 1);
      Mouse(p, 0);
    }
    return steps - 1;
  }
  // Grabs the title bar at (260, 150), 50 right of the corner, and lets go at p.
  int Drag(Point to) {
    Mouse(Point{260, 150}, 0);
    Mouse(Point{260, 150}, 1);
    Mouse(to, 1);
    return Mouse(to, 0);
  }

  bool Run() {
    sm.host.Close();  // a script that runs out cancels instead of waiting for ever
    snapped = sm.host.stepsBegun();
    sm.host.onPoll = [this](platform::Machine&, std::uint64_t n) {
      if (n > 2'000'000) throw std::runtime_error("still polling long after the script ended");
      if (sm.host.stepsBegun() > snapped && sm.host.StepOver()) {
        after.push_back(Snapshot(sm));
        areas.push_back(sm.machine.playArea());
        snapped = sm.host.stepsBegun();
      }
    };
    // Opened by a release on the game window's Custom button, outside the dialog.
    ended = platform::MouseReading{280, 40, 0};
    return ui::RunCustomDialog(layout::DialogLayout::Home(), width, height, mines, ended, false);
  }

  void ExpectValues(std::uint8_t w, std::uint8_t h, std::int16_t m) {
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    EXPECT_EQ(mines, m);
  }
  void ExpectClosedCleanly() {
    EXPECT_TRUE(Snapshot(sm) == before) << "the screen under the dialog is put back";
    EXPECT_EQ(sm.machine.mouse().hideCounter(), 0);
  }

  platform::ScriptedMachine sm;
  Screen before;
  std::vector<Screen> after;                // the screen as each step left it
  std::vector<platform::ScreenArea> areas;  // and the play area it left
  std::size_t snapped = 0;                  // steps that have their screen in after
  int steps = 0;
  ui::ScreenSaveAllocator previousAllocator = nullptr;
  std::uint8_t width = 8, height = 8;
  std::int16_t mines = 10;
  platform::MouseReading ended{};  // the last reading the dialog took
};

TEST(DefaultMines, IsTheAreaDividedBySix) {
  struct Case {
    std::uint8_t w, h;
    std::int16_t mines;
  };
  for (const Case c : {Case{8, 8, 10}, Case{9, 8, 12}, Case{8, 9, 12}, Case{40, 40, 266},
                       Case{40, 8, 53}, Case{8, 11, 14}}) {
    std::int16_t m = -1;
    ui::DefaultMines(c.w, c.h, m);
    EXPECT_EQ(m, c.mines) << int{c.w} << "x" << int{c.h};
  }
}

TEST_F(CustomDialogTest, DrawsItsLayoutOverTheSavedScreen) {
  const int drawn = Mouse(kHome.Panel(), 0);
  Click(kHome.Ok());
  EXPECT_TRUE(Run());
  ASSERT_GT(after.size(), static_cast<std::size_t>(drawn));
  EXPECT_EQ(Differences(after[drawn], ExpectedDialog(before, 210, 140, 8, 8, 10), 0, 0, 639, 479),
            0);
  // The black outline lies on the ring just outside the panel.
  EXPECT_EQ(after[drawn][139 * kW + 300], 0);
  EXPECT_EQ(after[drawn][341 * kW + 300], 0);
  EXPECT_EQ(after[drawn][250 * kW + 411], 0);
  ExpectValues(8, 8, 10);
  ExpectClosedCleanly();
  EXPECT_EQ(g_allocations, 1);
  EXPECT_EQ(g_lastSize, platform::imagesize(209, 139, 411, 341));
}

struct ValuesCase {
  const char* name;
  std::uint8_t width, height;
  std::int16_t mines;
  std::vector<std::pair<Point (CustomDialogTest::Place::*)() const, int>> clicks;
  std::uint8_t newWidth, newHeight;
  std::int16_t newMines;
};
void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.name; }

class CustomDialogValues : public CustomDialogTest,
                           public ::testing::WithParamInterface<ValuesCase> {};

using P = CustomDialogTest::Place;

TEST_P(CustomDialogValues, StayWithinTheirLimitsAndOkKeepsThem) {
  const ValuesCase& c = GetParam();
  width = c.width;
  height = c.height;
  mines = c.mines;
  int last = Mouse(kHome.Panel(), 0);
  for (const auto& [button, times] : c.clicks) last = Click((kHome.*button)(), times);
  Click(kHome.Ok());

  EXPECT_TRUE(Run());
  ExpectValues(c.newWidth, c.newHeight, c.newMines);
  ExpectClosedCleanly();
  // The values shown before OK are the new ones.
  ASSERT_GT(after.size(), static_cast<std::size_t>(last));
  EXPECT_EQ(Differences(after[last],
                        ExpectedDialog(before, 210, 140, c.newHeight, c.newWidth, c.newMines), 0, 0,
                        639, 479),
            0);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CustomDialogValues,
    ::testing::Values(
        ValuesCase{"NoChange", 8, 8, 10, {}, 8, 8, 10},
        ValuesCase{"WidthPlus", 8, 8, 10, {{&P::WidthPlus, 1}}, 9, 8, 12},
        ValuesCase{
            "WidthPlusThenMinus", 8, 8, 10, {{&P::WidthPlus, 1}, {&P::WidthMinus, 1}}, 8, 8, 10},
        ValuesCase{"HeightPlus", 8, 8, 10, {{&P::HeightPlus, 1}}, 8, 9, 12},
        ValuesCase{"MinesPlusStopsAt62", 8, 8, 10, {{&P::MinesPlus, 55}}, 8, 8, 62},
        ValuesCase{"MinesMinusStopsAt1", 8, 8, 10, {{&P::MinesMinus, 12}}, 8, 8, 1},
        ValuesCase{"HeightPlusAt40", 8, 40, 77, {{&P::HeightPlus, 1}}, 8, 40, 77},
        ValuesCase{"HeightMinusAt8", 8, 8, 20, {{&P::HeightMinus, 1}}, 8, 8, 20},
        ValuesCase{"WidthPlusAt40", 40, 8, 77, {{&P::WidthPlus, 1}}, 40, 8, 77},
        ValuesCase{"WidthMinusAt8", 8, 8, 20, {{&P::WidthMinus, 1}}, 8, 8, 20},
        ValuesCase{"WidthPlusTo40", 39, 40, 5, {{&P::WidthPlus, 2}}, 40, 40, 266},
        ValuesCase{"SizeChangeResetsMines",
                   8,
                   8,
                   10,
                   {{&P::MinesPlus, 10}, {&P::HeightPlus, 1}},
                   8,
                   9,
                   12},
        // A reset to fewer digits, and four digits ending in 0 or 9 beside the "+" button.
        ValuesCase{"SizeChangeFromThreeDigitsToTwo", 8, 8, 300, {{&P::WidthPlus, 1}}, 9, 8, 12},
        ValuesCase{
            "SizeChangeFromFourDigitsToThree", 39, 40, 1558, {{&P::WidthPlus, 1}}, 40, 40, 266},
        ValuesCase{"MinesDownTo1590", 40, 40, 1598, {{&P::MinesMinus, 8}}, 40, 40, 1590},
        ValuesCase{"MinesDownTo1589", 40, 40, 1598, {{&P::MinesMinus, 9}}, 40, 40, 1589},
        ValuesCase{"MinesPlusAtMostOn40x40", 40, 40, 1598, {{&P::MinesPlus, 1}}, 40, 40, 1598},
        ValuesCase{"MinesMinusOn40x40", 40, 40, 1598, {{&P::MinesMinus, 2}}, 40, 40, 1596},
        ValuesCase{"MinesAboveTheLimitOnlyGoDown",
                   8,
                   8,
                   300,
                   {{&P::MinesPlus, 1}, {&P::MinesMinus, 1}},
                   8,
                   8,
                   299}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Way { kCancelButton, kCloseButton, kEscape, kWindowClosed };
struct CancelCase {
  const char* name;
  Way way;
  bool dragFirst;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CustomDialogCancel : public CustomDialogTest,
                           public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CustomDialogCancel, PutsBackTheValuesAndTheScreen) {
  const CancelCase& c = GetParam();
  Mouse(kHome.Panel(), 0);
  Click(kHome.WidthPlus(), 3);
  Click(kHome.HeightPlus(), 2);
  Click(kHome.MinesMinus(), 4);
  Place at = kHome;
  if (c.dragFirst) {
    Drag(Point{300, 200});  // the corner to (250, 190)
    at = Place{250, 190};
  }
  switch (c.way) {
    case Way::kCancelButton: Click(at.Cancel()); break;
    case Way::kCloseButton: Click(at.Close()); break;
    case Way::kEscape: Key(27); break;
    case Way::kWindowClosed: sm.host.Close(); break;
  }
  Click(at.Ok());  // never reached

  EXPECT_FALSE(Run());
  ExpectValues(8, 8, 10);
  ExpectClosedCleanly();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CustomDialogCancel,
    ::testing::Values(CancelCase{"CancelButton", Way::kCancelButton, false},
                      CancelCase{"CloseButton", Way::kCloseButton, false},
                      CancelCase{"Escape", Way::kEscape, false},
                      CancelCase{"WindowClosed", Way::kWindowClosed, false},
                      CancelCase{"CancelButtonAfterDrag", Way::kCancelButton, true},
                      CancelCase{"CloseButtonAfterDrag", Way::kCloseButton, true},
                      CancelCase{"EscapeAfterDrag", Way::kEscape, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DragCase {
  const char* name;
  Point to;  // where the title bar grabbed at (260, 150) is let go
  int x1, y1;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class CustomDialogDrag : public CustomDialogTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CustomDialogDrag, MovesWithinTheScreenAndRestoresTheOldPlace) {
  const DragCase& c = GetParam();
  const Place at{c.x1, c.y1};
  Mouse(kHome.Panel(), 0);
  Click(kHome.WidthPlus());
  const int moved = Drag(c.to);
  const int changed = Click(at.MinesPlus());  // the buttons are at the new place
  Click(at.Ok());

  EXPECT_TRUE(Run());
  ExpectValues(9, 8, 13);
  ExpectClosedCleanly();
  EXPECT_EQ(g_allocations, 2) << "one block, obtained again after the move";
  EXPECT_EQ(g_lastSize, platform::imagesize(209, 139, 411, 341));

  ASSERT_GT(after.size(), static_cast<std::size_t>(changed));
  // The whole dialog anew at the new place, the old place as it was, nothing else touched.
  const Screen expected = ExpectedDialog(before, c.x1, c.y1, 8, 9, 12);
  EXPECT_EQ(Differences(after[moved], expected, 0, 0, 639, 479), 0);
  EXPECT_EQ(
      Differences(after[changed], ExpectedDialog(before, c.x1, c.y1, 8, 9, 13), 0, 0, 639, 479), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, CustomDialogDrag,
    ::testing::Values(DragCase{"Within", Point{280, 180}, 230, 170},
                      DragCase{"OffTheTopLeftIsClamped", Point{0, 310}, 1, 278},  // to (-50, 300)
                      DragCase{"OffTheBottomRightIsClamped", Point{639, 479}, 438, 278},
                      DragCase{"AboveTheTopIsClamped", Point{300, 0}, 250, 1},
                      DragCase{"ToTheLimits", Point{488, 288}, 438, 278},
                      DragCase{"ClampedBackHome", Point{0, 0}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomDialogTest, TitlePressWithoutMovementLeavesItInPlace) {
  const int shown = Mouse(kHome.Title(), 0);
  Mouse(kHome.Title(), 1);
  const int released = Mouse(kHome.Title(), 0);
  Click(kHome.WidthPlus());
  Click(kHome.Ok());

  EXPECT_TRUE(Run());
  ExpectValues(9, 8, 12);
  ExpectClosedCleanly();
  EXPECT_EQ(g_allocations, 1);
  ASSERT_GT(after.size(), static_cast<std::size_t>(released));
  EXPECT_TRUE(after[released] == after[shown]);
}

TEST_F(CustomDialogTest, OtherKeysAreIgnored) {
  Mouse(kHome.Panel(), 0);
  Key('a');
  Key('7');
  Key('\b');
  Click(kHome.WidthPlus());
  Key('q');
  Click(kHome.Ok());

  EXPECT_TRUE(Run());
  ExpectValues(9, 8, 12);
  ExpectClosedCleanly();
}

// The dialog from the keyboard: the focus starts on OK, the first move only shows it, Tab
// and the arrows step it (round from Cancel to the first "+"), and Enter or Space presses the
// button it is on.
struct DialogKeysCase {
  const char* name;
  std::vector<platform::InputEvent> keys;
  bool ok;
  std::uint8_t width, height;
  std::int16_t mines;
};

class CustomDialogKeys : public CustomDialogTest,
                         public ::testing::WithParamInterface<DialogKeysCase> {};

TEST_P(CustomDialogKeys, MoveTheFocusAndPressItsButton) {
  Mouse(kHome.Panel(), 0);
  for (const platform::InputEvent& e : GetParam().keys) {
    sm.host.Events({e});
    ++steps;
  }
  EXPECT_EQ(Run(), GetParam().ok);
  ExpectValues(GetParam().width, GetParam().height, GetParam().mines);
  ExpectClosedCleanly();
}

using platform::InputEvent;
using platform::Key;
const InputEvent kTab = InputEvent::KeyDown(Key::kTab, '\t');
const InputEvent kEnter = InputEvent::KeyDown(Key::kEnter, '\r');
const InputEvent kSpace = InputEvent::Text(' ');
const InputEvent kRight = InputEvent::KeyDown(Key::kRight);
const InputEvent kLeft = InputEvent::KeyDown(Key::kLeft);
const InputEvent kDown = InputEvent::KeyDown(Key::kDown);
const InputEvent kShift = InputEvent::KeyDown(Key::kLeftShift);
const InputEvent kShiftUp = InputEvent::KeyUp(Key::kLeftShift);

INSTANTIATE_TEST_SUITE_P(
    Keys, CustomDialogKeys,
    ::testing::Values(
        DialogKeysCase{"EnterIsOk", {kEnter}, true, 8, 8, 10},
        DialogKeysCase{"SpaceIsOkToo", {kSpace}, true, 8, 8, 10},
        DialogKeysCase{"TabToCancel", {kTab, kTab, kEnter}, false, 8, 8, 10},
        // Round past Cancel to the height's "+", pressed twice, then back to OK.
        DialogKeysCase{"RoundToHeightPlus",
                       {kRight, kRight, kRight, kSpace, kEnter, kLeft, kLeft, kEnter},
                       true,
                       8,
                       10,
                       13},
        // Shift+Tab goes back from OK to the mines' "-".
        DialogKeysCase{
            "ShiftTabBack", {kShift, kTab, kTab, kSpace, kShiftUp, kTab, kEnter}, true, 8, 8, 9},
        // Escape puts back a value a key changed.
        DialogKeysCase{
            "WidthPlusThenEscape",
            {kDown, kDown, kDown, kDown, kDown, kEnter, InputEvent::KeyDown(Key::kEscape, 27)},
            false,
            8,
            8,
            10},
        // The width's "-" at its limit changes nothing; then on to OK.
        DialogKeysCase{
            "WidthMinusAtItsLimit",
            {kDown, kDown, kDown, kDown, kDown, kDown, kEnter, kDown, kDown, kDown, kEnter},
            true,
            8,
            8,
            10}),
    [](const ::testing::TestParamInfo<DialogKeysCase>& info) { return info.param.name; });

// The focus mark, a dotted outline inside the button, is gone without a trace when the focus
// moves on: OK shows as drawn, Cancel carries the mark, and the mark's pixels are those of
// the face shifted in colour.
TEST_F(CustomDialogTest, FocusMarkLeavesNoPixelBehind) {
  const int drawn = Mouse(kHome.Panel(), 0);
  sm.host.Events({kTab});
  const int onOk = steps++;
  sm.host.Events({kTab});
  const int onCancel = steps++;
  sm.host.Events({kLeft});
  const int back = steps++;
  Key(27);
  EXPECT_FALSE(Run());
  ASSERT_GT(after.size(), static_cast<std::size_t>(back));
  const Screen expected = ExpectedDialog(before, 210, 140, 8, 8, 10);
  EXPECT_EQ(Differences(after[drawn], expected, 0, 0, 639, 479), 0) << "no mark before a key";
  // OK is at (220, 300)-(295, 325), Cancel at (325, 300)-(400, 325).
  EXPECT_GT(Differences(after[onOk], expected, 220, 300, 295, 325), 0);
  EXPECT_EQ(Differences(after[onOk], expected, 325, 300, 400, 325), 0);
  EXPECT_EQ(Differences(after[onCancel], expected, 220, 300, 295, 325), 0);
  EXPECT_EQ(Differences(after[onCancel], expected, 0, 0, 324, 479) +
                Differences(after[onCancel], expected, 401, 0, 639, 479),
            0)
      << "the mark stays inside Cancel";
  // Cancel's top-left corner, colour numbers: the face is light grey (7) inside a white (15)
  // bevel; the mark shifts every other pixel of its edge by 9 (7 to 14).
  std::string corner;
  for (int y = 300; y <= 305; ++y) {
    for (int x = 325; x <= 332; ++x) corner += "0123456789abcdef"[after[onCancel][y * kW + x]];
    corner += '\n';
  }
  EXPECT_EQ(corner,
            "ffffffff\n"
            "f7777777\n"
            "f7e7e7e7\n"
            "f7e77777\n"
            "f7777777\n"
            "f7e77777\n");
  EXPECT_EQ(Differences(after[back], expected, 325, 300, 400, 325), 0);
  EXPECT_GT(Differences(after[back], expected, 220, 300, 295, 325), 0);
}

TEST_F(CustomDialogTest, OnlyAFreshLeftPressActs) {
  Mouse(kHome.Panel(), 0);
  // The right button, alone or with the left one, does nothing.
  Mouse(kHome.WidthPlus(), 2);
  Mouse(kHome.WidthPlus(), 0);
  Mouse(kHome.WidthPlus(), 2);
  Mouse(kHome.WidthPlus(), 3);
  Mouse(kHome.WidthPlus(), 0);
  // A press begun on the bare panel and carried onto a button does nothing.
  Mouse(kHome.Panel(), 1);
  Mouse(kHome.HeightPlus(), 1);
  Mouse(kHome.HeightPlus(), 0);
  // Neither does a press outside the dialog.
  Mouse(Point{100, 100}, 1);
  Mouse(Point{100, 100}, 0);
  Click(Point{600, 400});
  Click(kHome.Ok());

  EXPECT_TRUE(Run());
  ExpectValues(8, 8, 10);
  ExpectClosedCleanly();
}

TEST_F(CustomDialogTest, PressCarriedInFromOutsideIsFresh) {
  Mouse(kHome.Panel(), 0);
  Mouse(Point{100, 100}, 0);
  Mouse(Point{100, 100}, 1);
  Mouse(kHome.WidthPlus(), 1);  // the last reading inside had no button down
  Mouse(kHome.WidthPlus(), 0);
  Click(kHome.Ok());

  EXPECT_TRUE(Run());
  ExpectValues(9, 8, 12);
}

// After a press on a button let go outside, the last reading inside is that press, so a
// press carried in from outside is no fresh one.
TEST_F(CustomDialogTest, PressCarriedInAfterAReleaseOutsideIsNotFresh) {
  Mouse(kHome.Panel(), 0);
  Mouse(kHome.HeightPlus(), 1);
  Mouse(Point{100, 100}, 1);
  Mouse(Point{100, 100}, 0);
  Mouse(Point{100, 100}, 1);
  Mouse(kHome.WidthPlus(), 1);
  Mouse(kHome.WidthPlus(), 0);
  Click(kHome.Ok());

  EXPECT_TRUE(Run());
  ExpectValues(8, 8, 10);
  ExpectClosedCleanly();
}

TEST_F(CustomDialogTest, ReleaseOffAButtonDoesNotAct) {
  Mouse(kHome.Panel(), 0);
  Mouse(kHome.WidthPlus(), 0);
  Mouse(kHome.WidthPlus(), 1);
  Mouse(kHome.Panel(), 1);
  Mouse(kHome.Panel(), 0);
  // Cancel pressed, then let go over the panel: the dialog stays open.
  Mouse(kHome.Cancel(), 0);
  Mouse(kHome.Cancel(), 1);
  Mouse(kHome.Panel(), 1);
  Mouse(kHome.Panel(), 0);
  Click(kHome.Ok());

  EXPECT_TRUE(Run());
  ExpectValues(8, 8, 10);
  ExpectClosedCleanly();
}

// Another window takes the focus while one of the dialog's buttons, or its title bar, is
// held: nothing acts, the dialog stays open where it was, and its buttons then work as usual.
struct LostFocusCase {
  const char* name;
  Point (CustomDialogTest::Place::*at)() const;
  bool drag = false;  // the press moves on by 100 before the focus goes
};
void PrintTo(const LostFocusCase& c, std::ostream* os) { *os << c.name; }

class CustomDialogLostFocus : public CustomDialogTest,
                              public ::testing::WithParamInterface<LostFocusCase> {};

TEST_P(CustomDialogLostFocus, EndsAPressThatWorksNothing) {
  const Point p = (kHome.*GetParam().at)();
  Mouse(kHome.Panel(), 0);
  Mouse(p, 1);
  if (GetParam().drag) Mouse(Point{static_cast<std::uint16_t>(p.x + 100), p.y}, 1);
  sm.host.LoseFocus();
  ++steps;
  Mouse(p, 0);  // the real release comes later, from a button no longer down
  Click(kHome.MinesPlus());
  Click(kHome.Ok());
  EXPECT_TRUE(Run()) << "OK at its first place closed the dialog";
  ExpectValues(8, 8, 11);
  ExpectClosedCleanly();
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CustomDialogLostFocus,
    ::testing::Values(LostFocusCase{"Plus", &P::WidthPlus}, LostFocusCase{"Minus", &P::MinesMinus},
                      LostFocusCase{"Ok", &P::Ok}, LostFocusCase{"Cancel", &P::Cancel},
                      LostFocusCase{"Close", &P::Close}, LostFocusCase{"Title", &P::Title, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomDialogTest, WithoutTheBlockItDoesNotOpen) {
  g_failFrom = 1;
  Click(kHome.WidthPlus());
  Click(kHome.Ok());

  platform::MouseReading opened{280, 40, 0};
  EXPECT_FALSE(
      ui::RunCustomDialog(layout::DialogLayout::Home(), width, height, mines, opened, false));
  ExpectValues(8, 8, 10);
  ExpectClosedCleanly();
  EXPECT_EQ(sm.host.polls(), 0u) << "returned at once";
}

// While open, the dialog with its outline is where play happens, at each place it is dragged
// to; once it closes, the game window is again, however it closes.
class CustomDialogPlayArea : public CustomDialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(CustomDialogPlayArea, IsTheDialogWhileOpen) {
  const platform::ScreenArea window{250, 10, 418, 238};
  sm.machine.SetPlayArea(window);
  g_failFrom = GetParam();
  const int home = Mouse(kHome.Panel(), 0);
  const int moved = Drag(Point{280, 180});
  Click(Place{230, 170}.Ok());
  EXPECT_EQ(Run(), g_failFrom == 0);
  ASSERT_GT(areas.size(), static_cast<std::size_t>(home));
  EXPECT_EQ(areas[home], (platform::ScreenArea{209, 139, 411, 341}));
  if (g_failFrom == 0) {
    ASSERT_GT(areas.size(), static_cast<std::size_t>(moved));
    EXPECT_EQ(areas[moved], (platform::ScreenArea{229, 169, 431, 371}));
  }
  EXPECT_EQ(sm.machine.playArea(), window);
}

// 0: closed by OK; 2: the block lost after the move.
INSTANTIATE_TEST_SUITE_P(Closes, CustomDialogPlayArea, ::testing::Values(0, 2));

TEST_F(CustomDialogTest, BlockLostAfterAMoveClosesAsCancelled) {
  g_failFrom = 2;
  Mouse(kHome.Panel(), 0);
  Click(kHome.WidthPlus());
  Drag(Point{300, 200});
  Click(Place{250, 190}.Ok());

  EXPECT_FALSE(Run());
  ExpectValues(8, 8, 10);
  ExpectClosedCleanly();
  EXPECT_EQ(g_allocations, 2);
  EXPECT_TRUE(sm.machine.mouse().PointerVisible());
}

}  // namespace
