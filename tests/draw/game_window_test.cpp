/*
 * Paints the game window and its parts onto a scripted screen and checks the result pixel by
 * pixel. A shared fixture starts graphics and floods the screen with one marker colour; a test
 * then calls a draw function and reads the same surface back through single pixels, colour counts,
 * ink boxes or whole snapshots. Expected text is painted or measured with the plain text calls
 * rather than the code under test, and where that could spoil the result the screen is filled
 * again before the real drawing. The later tests also check what drawing leaves behind: the text
 * style, the pointer's hide counter and ink from an earlier value or face.
 */
#include "draw/game_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "draw/faces.h"
#include "field/minefield.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "platform/stroke_font.h"
#include "tests/draw/paint_checks.h"
#include "tests/support/pixel_check.h"

namespace {

using drawtest::Box;
using drawtest::InkBox;
using drawtest::Shifted;
using drawtest::Snapshot;
using drawtest::TextInk;
using test_support::CountColour;
using test_support::RegionIs;

// Colour numbers as getpixel returns them. They are spelled out here so that a test compares
// against a fixed number and not against a constant taken from the drawing code.
constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7, kDarkGrey = 8,
              kLightBlue = 9, kLightGreen = 10, kLightRed = 12, kYellow = 14, kWhite = 15;
// Marker for untouched pixels: the screen is filled with it before drawing, so whatever still has
// this colour was not painted. This holds only while the drawing code itself does not use colour
// 5.
constexpr int kUnused = 5;

// The default window: left 250, top 10, 8 x 8 cells, so R = 417 and B = 237.
constexpr std::int16_t X = 250, Y = 10, R = 417, B = 237;

// The draw functions take no surface argument; what they paint is read back through Screen().
// GoogleTest builds a new fixture object per test, so the machine, the field and the text style do
// not carry over from one test to the next.
class WindowPaint : public ::testing::Test {
 protected:
  // Graphics must be started before Fill, which already draws on the screen.
  void SetUp() override {
    sm.machine.InitGraph();
    Fill(kUnused);
  }
  // The bar includes both corners, so 0..639 by 0..479 covers all 640 x 480 pixels. The solid fill
  // style in this colour stays set afterwards.
  void Fill(int colour) {
    Screen().setfillstyle(platform::SOLID_FILL, colour);
    Screen().bar(0, 0, 639, 479);
  }
  platform::Surface& Screen() { return sm.Screen(); }
  int Pixel(int x, int y) { return Screen().getpixel(x, y); }
  // The driver's count of hides against shows. Comparing it before and after a call tells whether
  // the call undid its own hiding of the pointer.
  int HideCounter() { return sm.machine.mouse().hideCounter(); }
  // Size is tested by measuring one character: 8 x 8 is normal, while a double-size style left
  // behind would measure 16 x 16.
  bool NormalTextStyle() {
    return Screen().textfont() == platform::DEFAULT_FONT && Screen().textwidth("A") == 8 &&
           Screen().textheight("A") == 8;
  }
  // How a grey box from (left, top) to (right, bottom) with text in red double-size digits at
  // its top-left should look, with a ring of the unused colour round it. Painted with the plain
  // text calls, so every digit is checked, not only where the ink starts and ends.
  auto RedDigitsBox(int left, int top, int right, int bottom, const char* text) {
    // The fill goes first so that the one-pixel ring in the snapshot has the marker colour, which
    // makes paint spilling over the box's edge show up as a difference.
    Fill(kUnused);
    Screen().setfillstyle(platform::SOLID_FILL, kLightGrey);
    Screen().bar(left, top, right, bottom);
    Screen().settextstyle(platform::DEFAULT_FONT, 0, 2);
    Screen().setcolor(kRed);
    Screen().outtextxy(left, top, text);
    // Puts the text size back, so that the double size used for the expected picture cannot help
    // the drawing under test, which has to set it itself.
    Screen().settextstyle(platform::DEFAULT_FONT, 0, 0);
    auto box = Snapshot(Screen(), left - 1, top - 1, right + 1, bottom + 1);
    // Wipes the expected picture off again. The caller then draws on a clean screen, and a draw
    // function that paints nothing cannot pass by leaving this picture in place.
    Fill(kUnused);
    return box;
  }

  // Owns the screen and the mouse driver that the tests inspect, so it has to live as long as the
  // test body.
  platform::ScriptedMachine sm;
  // Left as constructed unless a test sets codes in it before calling DrawWindow.
  field::Minefield field;
};

// ---- DrawWindow

class DefaultWindowPaint : public WindowPaint {
 protected:
  // The base set-up has to run first: it starts graphics and lays the marker colour, and filling
  // after DrawWindow would erase the window.
  void SetUp() override {
    WindowPaint::SetUp();
    draw::DrawWindow(field, layout::WindowLayout(X, Y, 8, 8));
  }
};

TEST_F(DefaultWindowPaint, BodyIsOutlinedInBlackOnlyRightAndBelow) {
  // The outline lies one pixel outside the body, at column 418 and row 238, and both strips
  // include the shared corner (418, 238).
  EXPECT_TRUE(RegionIs(Screen(), R + 1, Y, R + 1, B + 1, kBlack));
  EXPECT_TRUE(RegionIs(Screen(), X, B + 1, R + 1, B + 1, kBlack));
  EXPECT_EQ(Pixel(X, Y), kWhite) << "edge bevel, not the outline";
  // Where a light and a dark edge meet, at top right and bottom left, the dark one wins. Only the
  // top-left corner is white.
  EXPECT_EQ(Pixel(R, Y), kDarkGrey) << "top-right corner takes the dark colour";
  EXPECT_EQ(Pixel(X, B), kDarkGrey);
  EXPECT_EQ(Pixel(R, B), kDarkGrey);
  // One pixel beyond the window on the left and above, then one beyond the outline on the right
  // and below, must all be untouched.
  EXPECT_EQ(Pixel(X - 1, Y), kUnused);
  EXPECT_EQ(Pixel(X, Y - 1), kUnused);
  EXPECT_EQ(Pixel(R + 2, Y + 5), kUnused);
  EXPECT_EQ(Pixel(X + 5, B + 2), kUnused);
}

// The window with its outline is where play happens, wherever it is drawn.
TEST_F(WindowPaint, IsThePlayArea) {
  // The area includes the outline, hence R + 1 and B + 1. R is X + 17 * 8 + 31 = 417, which gives
  // 418.
  draw::DrawWindow(field, layout::WindowLayout(250, 10, 8, 8));
  EXPECT_EQ(sm.machine.playArea(), (platform::ScreenArea{250, 10, 418, 238}));
  // The area is not clipped to the screen. R = -40 + 17 * 9 + 31 = 144 gives 145 on the right, and
  // 562 at the bottom lies well past row 479.
  draw::DrawWindow(field, layout::WindowLayout(-40, 300, 9, 10));
  EXPECT_EQ(sm.machine.playArea(), (platform::ScreenArea{-40, 300, 145, 562}));
}

TEST_F(DefaultWindowPaint, TitleBarCarriesTheWhiteCaption) {
  // The blue bar runs from X + 3 to R - 2 and from Y + 1 to Y + 17. The first two checks take
  // opposite corners, the next three the pixels just outside it.
  EXPECT_EQ(Pixel(X + 3, Y + 1), kBlue);
  EXPECT_EQ(Pixel(R - 2, Y + 17), kBlue);
  EXPECT_EQ(Pixel(X + 2, Y + 1), kLightGrey);
  EXPECT_EQ(Pixel(R - 1, Y + 1), kLightGrey);
  EXPECT_EQ(Pixel(X + 3, Y + 18), kLightGrey);
  const Box caption = TextInk(Screen(), "Sapperfield");
  // TextInk repaints a scratch strip well below the window.
  EXPECT_EQ(InkBox(Screen(), kWhite, X + 3, Y + 1, R - 22, Y + 17), Shifted(caption, X + 8, Y + 6));
}

TEST_F(DefaultWindowPaint, CloseAndCustomButtonsSitWhereTheControlsAre) {
  // Close: 399..413 by 13..25, raised, outlined just outside, "x" at (403, 15).
  EXPECT_EQ(Pixel(399, 13), kWhite);
  EXPECT_EQ(Pixel(413, 13), kDarkGrey);
  EXPECT_EQ(Pixel(413, 25), kDarkGrey);
  // These strips cover the outline's top, bottom and left sides, one pixel outside the button.
  EXPECT_TRUE(RegionIs(Screen(), 398, 12, 414, 12, kBlack));
  EXPECT_TRUE(RegionIs(Screen(), 398, 26, 414, 26, kBlack));
  EXPECT_TRUE(RegionIs(Screen(), 398, 12, 398, 26, kBlack));
  const Box x = TextInk(Screen(), "x");
  // The box searched is the button without its outline, so the letter is the only black ink that
  // may be found in it.
  EXPECT_EQ(InkBox(Screen(), kBlack, 399, 13, 413, 25), Shifted(x, 403, 15));
  // Custom: 255..305 by 30..40, flat, no outline, caption at (257, 32).
  EXPECT_EQ(Pixel(255, 30), kLightGrey);
  EXPECT_EQ(Pixel(305, 40), kLightGrey);
  EXPECT_EQ(Pixel(254, 29), kLightGrey);
  const Box custom = TextInk(Screen(), "Custom");
  // Here the search reaches one pixel beyond the button on all sides. A black outline would
  // stretch the ink box and fail the comparison, which is how the missing outline is proved.
  EXPECT_EQ(InkBox(Screen(), kBlack, 254, 29, 306, 41), Shifted(custom, 257, 32));
}

TEST_F(DefaultWindowPaint, PanelsAndFieldFrameHaveTheirBevels) {
  // Inner panel, raised depth 3: 255..413 by 41..234.
  for (int i = 0; i < 3; ++i) {
    // Steps diagonally through the three rings of the bevel from the top-left corner inwards, and
    // the next line does so from the bottom right. The pixel after the third step, (258, 44), is
    // plain panel.
    EXPECT_EQ(Pixel(X + 5 + i, Y + 31 + i), kWhite) << i;
    EXPECT_EQ(Pixel(R - 4 - i, B - 3 - i), kDarkGrey) << i;
  }
  EXPECT_EQ(Pixel(X + 8, Y + 34), kLightGrey);
  // Field frame, sunken depth 3: 263..404 by 86..227; inside it are exactly the cells.
  for (int i = 0; i < 3; ++i) {
    // A sunken bevel swaps the colours, and the right and lower edges again own the shared
    // corners. So only the top-left diagonal is dark and the other three are white. Eight cells of
    // 17 pixels fill 266..401, and three rings on either side give 263..404.
    EXPECT_EQ(Pixel(263 + i, 86 + i), kDarkGrey) << i;
    EXPECT_EQ(Pixel(404 - i, 86 + i), kWhite) << i;
    EXPECT_EQ(Pixel(263 + i, 227 - i), kWhite) << i;
    EXPECT_EQ(Pixel(404 - i, 227 - i), kWhite) << i;
  }
  // Status panel, sunken depth 3: 263..404 by 47..81.
  EXPECT_EQ(Pixel(263, 47), kDarkGrey);
  EXPECT_EQ(Pixel(404, 81), kWhite);
  EXPECT_EQ(Pixel(266, 50), kLightGrey);
}

TEST_F(DefaultWindowPaint, CellsFillTheFrameFromOneOneToEightEight) {
  // A cell is 17 pixels wide: a raised face of 16, here 266..281, then a black line at 282. Cell
  // (x, y) starts at 266 + 17 * (x - 1), 89 + 17 * (y - 1), so (8, 8) starts at 385, 208.
  EXPECT_EQ(Pixel(266, 89), kWhite);  // cell (1, 1) spans 266..282 by 89..105
  EXPECT_EQ(Pixel(281, 89), kDarkGrey);
  EXPECT_EQ(Pixel(282, 89), kBlack);
  EXPECT_EQ(Pixel(266, 105), kBlack);
  EXPECT_EQ(Pixel(283, 89), kWhite);   // cell (2, 1)
  EXPECT_EQ(Pixel(385, 208), kWhite);  // cell (8, 8) spans 385..401 by 208..224
  EXPECT_EQ(Pixel(401, 224), kBlack);
  EXPECT_EQ(Pixel(402, 224), kWhite) << "the field frame follows at once";
  EXPECT_EQ(Pixel(401, 225), kWhite);
}

TEST_F(WindowPaint, WindowShowsTheFieldsCodesAndLeavesFacesAndCountersOut) {
  // Codes must be in the field before DrawWindow, which reads them while painting. Code 20 shows a
  // flag and code 19 an opened cell.
  field(3, 2) = 20;
  field(8, 8) = 19;
  draw::DrawWindow(field, layout::WindowLayout(X, Y, 8, 8));
  // Cell (3, 2) starts at 266 + 2 * 17 = 300 and 89 + 17 = 106.
  EXPECT_EQ(CountColour(Screen(), 300, 106, 316, 122, kLightBlue), 15) << "flag on (3, 2)";
  EXPECT_EQ(Pixel(385, 208), kLightGrey) << "(8, 8) opened";
  // No yellow on the face button and no red in the status panel: a caller has to draw the face,
  // the counter and the timer itself after the window.
  EXPECT_EQ(CountColour(Screen(), 320, 51, 346, 77, kYellow), 0);
  EXPECT_EQ(CountColour(Screen(), 266, 50, 401, 80, kRed), 0);
}

TEST_F(WindowPaint, LargestWindowStillFits) {
  field(40, 40) = 20;
  draw::DrawWindow(field,
                   layout::WindowLayout(0, 0, 40, 40));  // R = 711, B = 771: clipped, not wrapped
  EXPECT_EQ(Pixel(0, 0), kWhite);
  // Column 639 is the last one on the screen and still inside the title bar, which would run on to
  // R - 2 = 709.
  EXPECT_EQ(Pixel(639, 5), kBlue);
}

// ---- The faces

using FaceFn = void (*)(const layout::WindowLayout&);
// Lets the tests loop over the faces and name the one that failed.
const struct {
  const char* name;
  FaceFn draw;
} kFaces[] = {{"smile", draw::DrawSmileFace},
              {"lost", draw::DrawLostFace},
              {"surprised", draw::DrawSurprisedFace},
              {"won", draw::DrawWonFace}};

using FacePaint = WindowPaint;

// Pixels of a picture that are not light grey.
int CountNot7(const std::vector<std::string>& picture) {
  // A picture holds one character per pixel, so this is the number of pixels that must differ from
  // a light grey screen once the face is drawn.
  int n = 0;
  for (const std::string& row : picture)
    n += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '7'; }));
  return n;
}

// The suite name is an alias of the plain fixture, so no window has been drawn: the face stands
// alone on the marker colour.
TEST_F(FacePaint, EveryFaceSitsOnTheFaceButtonWithARaisedBevel) {
  for (const auto& face : kFaces) {
    SCOPED_TRACE(face.name);
    Fill(kUnused);
    face.draw(layout::WindowLayout(X, Y, 8,
                                   8));  // cx = 333, cy = 64: the button spans 320..346 by 51..77
    // Two rings of bevel, walked inwards from the corners of the button. The centre is (250 + 417)
    // / 2 = 333, and the button reaches 13 pixels to either side, 320..346.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Pixel(320 + i, 51 + i), kWhite);
      EXPECT_EQ(Pixel(346 - i, 51 + i), kDarkGrey);
      EXPECT_EQ(Pixel(320 + i, 77 - i), kDarkGrey);
      EXPECT_EQ(Pixel(346 - i, 77 - i), kDarkGrey);
    }
    EXPECT_EQ(Pixel(319, 51), kUnused);
    EXPECT_EQ(Pixel(347, 77), kUnused);
    // Because the inside stays as it was, the light grey between bevel and head has to come from
    // the window drawn earlier.
    EXPECT_EQ(Pixel(322, 53), kUnused) << "the button itself is not filled";
    // The head has radius 10 including its outline, so 9 pixels from the centre is the last yellow
    // one.
    EXPECT_EQ(Pixel(333, 64 - 9), kYellow) << "head";
    EXPECT_EQ(Pixel(333 - 9, 64), kYellow) << "head";
  }
}

TEST_F(FacePaint, FeaturesAndOutlineColours) {
  const struct {
    FaceFn draw;
    const char* name;
    int outline;  // the head's outline, top of the head at (333, 54)
    std::vector<std::pair<int, int>> black;
    std::vector<std::pair<int, int>> yellow;
    std::vector<std::pair<int, int>> darkGrey;
  } cases[] = {
      {draw::DrawSmileFace, "smile", kDarkGrey, {{329, 62}, {337, 62}}, {{333, 64}}, {{333, 70}}},
      {draw::DrawLostFace,
       "lost",
       kDarkGrey,
       {},
       {{329, 61}, {337, 61}, {333, 64}},  // hollow eyes
       {{328, 61}, {330, 61}, {336, 61}, {338, 61}, {333, 67}}},
      {draw::DrawSurprisedFace,
       "surprised",
       kDarkGrey,
       {{329, 61}, {337, 61}, {333, 68}},
       {{333, 64}},
       {}},
      {draw::DrawWonFace,
       "won",
       kBlack,
       {{329, 62}, {337, 62}, {333, 60}, {325, 62}, {341, 62}, {333, 70}},
       {{333, 64}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(kUnused);
    c.draw(layout::WindowLayout(X, Y, 8, 8));
    EXPECT_EQ(Pixel(333, 54), c.outline);
    EXPECT_EQ(Pixel(323, 64), c.outline);
    // The drawing colour after the call is part of what is checked: it must be the outline's,
    // black for the won face and dark grey for the other three.
    EXPECT_EQ(Screen().getcolor(), c.outline) << "colour left behind";
    for (auto [x, y] : c.black) EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : c.yellow) EXPECT_EQ(Pixel(x, y), kYellow) << x << "," << y;
    for (auto [x, y] : c.darkGrey) EXPECT_EQ(Pixel(x, y), kDarkGrey) << x << "," << y;
    // Ties the list to the whole button: the lost face, whose list is empty, must contain no black
    // at all, and the others must contain some.
    EXPECT_EQ(CountColour(Screen(), 320, 51, 346, 77, kBlack) > 0, !c.black.empty());
  }
}

// Each face on the default window's button, 320..346 by 51..77, over light grey: the
// raised bevel of depth 2, the head of radius 10 around (333, 64) and its features.
// Colours: 0 black, 7 light grey, 8 dark grey, E yellow, F white.
TEST_F(FacePaint, EachFaceIsExactlyItsPicture) {
  // The first character of a picture is pixel (320, 51), and one character is one pixel. A change
  // to a face's shape needs its rows redrawn here by hand.
  const struct {
    const char* name;
    FaceFn draw;
    std::vector<std::string> picture;
  } cases[] = {
      // One picture row a line.
      // clang-format off
      {"smile", draw::DrawSmileFace, {
      "FFFFFFFFFFFFFFFFFFFFFFFFFF8",
      "FFFFFFFFFFFFFFFFFFFFFFFFF88",
      "FF7777777777777777777777788",
      "FF7777777788888887777777788",
      "FF77777788EEEEEEE8877777788",
      "FF777778EEEEEEEEEEE87777788",
      "FF77778EEEEEEEEEEEEE8777788",
      "FF7778EEEEEEEEEEEEEEE877788",
      "FF778EEEEEEEEEEEEEEEEE87788",
      "FF778EEEEEEEEEEEEEEEEE87788",
      "FF78EEEEE8EEEEEEE8EEEEE8788",
      "FF78EEEE808EEEEE808EEEE8788",
      "FF78EEEEE8EEEEEEE8EEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF778EEEE8EEEEEEE8EEEE87788",
      "FF778EEEEE8EEEEE8EEEEE87788",
      "FF7778EEEEE88888EEEEE877788",
      "FF77778EEEEEEEEEEEEE8777788",
      "FF777778EEEEEEEEEEE87777788",
      "FF77777788EEEEEEE8877777788",
      "FF7777777788888887777777788",
      "FF7777777777777777777777788",
      "F88888888888888888888888888",
      "888888888888888888888888888"}},
      {"lost", draw::DrawLostFace, {
      "FFFFFFFFFFFFFFFFFFFFFFFFFF8",
      "FFFFFFFFFFFFFFFFFFFFFFFFF88",
      "FF7777777777777777777777788",
      "FF7777777788888887777777788",
      "FF77777788EEEEEEE8877777788",
      "FF777778EEEEEEEEEEE87777788",
      "FF77778EEEEEEEEEEEEE8777788",
      "FF7778EEEEEEEEEEEEEEE877788",
      "FF778EEEEEEEEEEEEEEEEE87788",
      "FF778EEEE8EEEEEEE8EEEE87788",
      "FF78EEEE8E8EEEEE8E8EEEE8788",
      "FF78EEEEE8EEEEEEE8EEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEE88888EEEEEEE8788",
      "FF778EEEEE8EEEEE8EEEEE87788",
      "FF778EEEEEEEEEEEE8EEEE87788",
      "FF7778EEEEEEEEEEEEEEE877788",
      "FF77778EEEEEEEEEEEEE8777788",
      "FF777778EEEEEEEEEEE87777788",
      "FF77777788EEEEEEE8877777788",
      "FF7777777788888887777777788",
      "FF7777777777777777777777788",
      "F88888888888888888888888888",
      "888888888888888888888888888"}},
      {"surprised", draw::DrawSurprisedFace, {
      "FFFFFFFFFFFFFFFFFFFFFFFFFF8",
      "FFFFFFFFFFFFFFFFFFFFFFFFF88",
      "FF7777777777777777777777788",
      "FF7777777788888887777777788",
      "FF77777788EEEEEEE8877777788",
      "FF777778EEEEEEEEEEE87777788",
      "FF77778EEEEEEEEEEEEE8777788",
      "FF7778EEEEEEEEEEEEEEE877788",
      "FF778EEEE8EEEEEEE8EEEE87788",
      "FF778EEE808EEEEE808EEE87788",
      "FF78EEEE808EEEEE808EEEE8788",
      "FF78EEEE808EEEEE808EEEE8788",
      "FF78EEEEE8EEEEEEE8EEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEEEEEEEEEEEEE8788",
      "FF78EEEEEEEE888EEEEEEEE8788",
      "FF778EEEEEE80008EEEEEE87788",
      "FF778EEEEEEE888EEEEEEE87788",
      "FF7778EEEEEEEEEEEEEEE877788",
      "FF77778EEEEEEEEEEEEE8777788",
      "FF777778EEEEEEEEEEE87777788",
      "FF77777788EEEEEEE8877777788",
      "FF7777777788888887777777788",
      "FF7777777777777777777777788",
      "F88888888888888888888888888",
      "888888888888888888888888888"}},
      {"won", draw::DrawWonFace, {
      "FFFFFFFFFFFFFFFFFFFFFFFFFF8",
      "FFFFFFFFFFFFFFFFFFFFFFFFF88",
      "FF7777777777777777777777788",
      "FF7777777700000007777777788",
      "FF77777700EEEEEEE0077777788",
      "FF777770EEEEEEEEEEE07777788",
      "FF77770EEEEEEEEEEEEE0777788",
      "FF7770EEEEEEEEEEEEEEE077788",
      "FF770EEEEEEEEEEEEEEEEE07788",
      "FF770EE0000000000000EE07788",
      "FF70EE000000EEE000000EE0788",
      "FF70E0E00000EEE00000E0E0788",
      "FF700EE00000EEE00000EE00788",
      "FF70EEEE000EEEEE000EEEE0788",
      "FF70EEEEEEEEEEEEEEEEEEE0788",
      "FF70EEEEEEEEEEEEEEEEEEE0788",
      "FF70EEEEEEEEEEEEEEEEEEE0788",
      "FF770EEEE0EEEEEEE0EEEE07788",
      "FF770EEEEE0EEEEE0EEEEE07788",
      "FF7770EEEEE00000EEEEE077788",
      "FF77770EEEEEEEEEEEEE0777788",
      "FF777770EEEEEEEEEEE07777788",
      "FF77777700EEEEEEE0077777788",
      "FF7777777700000007777777788",
      "FF7777777777777777777777788",
      "F88888888888888888888888888",
      "888888888888888888888888888"}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pictures assume light grey below, since a face does not fill its button. On the marker
    // colour the gaps between bevel and head would not match.
    Fill(kLightGrey);
    c.draw(layout::WindowLayout(X, Y, 8, 8));
    EXPECT_TRUE(drawtest::ShowsPicture(Screen(), 320, 51, c.picture));
    // The whole screen started light grey, so the pixels no longer grey must number exactly those
    // in the picture. Ink of another colour outside the button would lower the count.
    EXPECT_EQ(CountColour(Screen(), 0, 0, 639, 479, kLightGrey), 640 * 480 - CountNot7(c.picture))
        << "nothing drawn beyond the button";
  }
}

// A face is drawn over the previous one without clearing the button, so its head and features have
// to cover whatever another face put there. All sixteen ordered pairs are tried, including a face
// over itself.
TEST_F(FacePaint, FaceDrawnOverAnotherLeavesNoTrace) {
  constexpr int kX1 = 320, kY1 = 51, kX2 = 346, kY2 = 77;
  for (const auto& second : kFaces) {
    Fill(kLightGrey);
    second.draw(layout::WindowLayout(X, Y, 8, 8));
    // The picture of the second face on a clean button is the reference for every face drawn
    // before it.
    const auto alone = Snapshot(Screen(), kX1, kY1, kX2, kY2);
    for (const auto& first : kFaces) {
      SCOPED_TRACE(::testing::Message() << first.name << " then " << second.name);
      Fill(kLightGrey);
      first.draw(layout::WindowLayout(X, Y, 8, 8));
      second.draw(layout::WindowLayout(X, Y, 8, 8));
      EXPECT_EQ(Snapshot(Screen(), kX1, kY1, kX2, kY2), alone);
    }
  }
}

TEST_F(FacePaint, CentreTruncatesTowardZeroFarLeft) {
  // X = -90, W = 8: R = 77, (X + R) / 2 = -13 / 2 = -6, so the bevel's right rings are at
  // x = 7 and 6 and x = 5 lies between bevel and head.
  for (const auto& face : kFaces) {
    SCOPED_TRACE(face.name);
    Fill(kCyan);
    face.draw(layout::WindowLayout(-90, Y, 8, 8));
    // The right edge is the centre plus 13: -6 + 13 = 7. Rounding down to -7 would put the two
    // rings at 6 and 5, and the checks at 7 and 5 would both fail.
    EXPECT_EQ(Pixel(7, 64), kDarkGrey);
    EXPECT_EQ(Pixel(6, 64), kDarkGrey);
    EXPECT_EQ(Pixel(5, 64), kCyan);
    EXPECT_EQ(Pixel(8, 64), kCyan);
  }
}

// ---- Counter and timer

using MineCounterPaint = WindowPaint;

TEST_F(MineCounterPaint, DoubleSizeRedTextOnGreyAtTheCounterAnchor) {
  // The last case shows only the first five characters of -32768. That is not for lack of room, as
  // a width of 40 leaves 322 columns.
  const struct {
    std::int16_t value;
    std::uint8_t width;
    const char* text;
  } cases[] = {{10, 8, "10"}, {-3, 8, "-3"}, {0, 8, "0"}, {999, 8, "999"}, {-32768, 40, "-3276"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // TextInk paints on the screen, so it must run before Fill; afterwards its ink would be mixed
    // with the counter's.
    const Box glyphs = TextInk(Screen(), c.text, 2);
    Fill(kUnused);
    draw::DrawMineCounter(layout::WindowLayout(X, Y, c.width, 8), c.value);
    EXPECT_EQ(InkBox(Screen(), kRed, 0, 0, 639, 300), Shifted(glyphs, 270, 57));
    EXPECT_EQ(Pixel(270, 73), kLightGrey) << "bar reaches one row below the text";
    EXPECT_EQ(Pixel(269, 57), kUnused);
    EXPECT_EQ(Pixel(270, 56), kUnused);
    EXPECT_EQ(Pixel(270, 74), kUnused);
    EXPECT_TRUE(NormalTextStyle());
  }
}

// The counter paints only its own area, from X + 20 up to the column before the face
// button (X + (17 W + 31) div 2 - 13), rows Y + 47..Y + 63; a value whose text does not fit
// there shows the nearest one that does.
TEST_F(MineCounterPaint, StaysInItsAreaBeforeTheFaceButton) {
  // A double-size character is 16 pixels wide. Width 8 gives columns 270..319, 50 pixels or three
  // characters, so -100 becomes -99 and 1000 becomes 999. Width 10 gives 67 pixels, enough for the
  // 64 of -100, and width 12 gives 84, enough for the 80 of -1000.
  const struct {
    std::uint8_t width;
    int areaRight;  // X + (17 W + 31) div 2 - 14
    std::int16_t value;
    const char* text;
  } cases[] = {
      {8, 319, -10, "-10"},      {8, 319, -19, "-19"},      {8, 319, 100, "100"},
      {8, 319, -100, "-99"},     {8, 319, -319, "-99"},     {8, 319, 1000, "999"},
      {9, 328, -100, "-99"},     {9, 328, 2000, "999"},     {10, 336, -100, "-100"},
      {10, 336, -1000, "-999"},  {11, 345, -1000, "-999"},  {11, 345, 1234, "1234"},
      {12, 353, -1000, "-1000"}, {12, 353, 30000, "30000"}, {40, 591, -1519, "-1519"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << int{c.width} << ", value " << c.value);
    const Box glyphs = TextInk(Screen(), c.text, 2);
    Fill(kUnused);
    draw::DrawMineCounter(layout::WindowLayout(X, Y, c.width, 8), c.value);
    EXPECT_EQ(InkBox(Screen(), kRed, 0, 0, 639, 300), Shifted(glyphs, 270, 57));
    EXPECT_EQ(CountColour(Screen(), 270, 57, c.areaRight, 73, kUnused), 0)
        << "the area is cleared whole";
    // The area is areaRight - 269 columns by 17 rows, for width 8 that is 50 * 17 = 850 pixels,
    // and all others must keep the marker colour.
    EXPECT_EQ(CountColour(Screen(), 0, 0, 639, 479, kUnused), 640 * 480 - (c.areaRight - 269) * 17)
        << "nothing outside the area is painted";
  }
}

// Every digit of the shown value, so a clamp one off (-98 for -99) shows.
TEST_F(MineCounterPaint, AValueThatDoesNotFitShowsExactlyTheNearestThatDoes) {
  // An ink box cannot tell apart two numbers whose ink has the same extent, so this test compares
  // snapshots. Width 8 is tried just past, on and just inside both limits: -100, -99, -98 and
  // 1000, 999, 998.
  const struct {
    std::uint8_t width;
    int areaRight;  // X + (17 W + 31) div 2 - 14
    std::int16_t value;
    const char* text;
  } cases[] = {
      {8, 319, -100, "-99"},    {8, 319, -99, "-99"},     {8, 319, -98, "-98"},
      {8, 319, 1000, "999"},    {8, 319, 999, "999"},     {8, 319, 998, "998"},
      {9, 328, -100, "-99"},    {9, 328, 1000, "999"},    {10, 336, -1000, "-999"},
      {10, 336, -999, "-999"},  {10, 336, 10000, "9999"}, {11, 345, -1000, "-999"},
      {11, 345, 12000, "9999"}, {11, 345, 9998, "9998"},  {12, 353, -1000, "-1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << int{c.width} << ", value " << c.value);
    // Must come before the counter is drawn, because it paints its own picture at the same place
    // and then clears the screen.
    const auto expected = RedDigitsBox(270, 57, c.areaRight, 73, c.text);
    draw::DrawMineCounter(layout::WindowLayout(X, Y, c.width, 8), c.value);
    EXPECT_EQ(Snapshot(Screen(), 269, 56, c.areaRight + 1, 74), expected);
  }
}

// Many of these pairs go from a longer text to a shorter one. If only the room of the new text
// were cleared, 102 -> 0 would leave the last two digits standing, 32 pixels of old ink.
TEST_F(MineCounterPaint, EveryChangeShowsExactlyTheNewValue) {
  const struct {
    std::int16_t before, after;
  } cases[] = {{10, 9},  {-1, 0},  {100, 99}, {-10, -9}, {100, 0},
               {102, 0}, {-99, 0}, {-15, 7},  {999, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.after);
    Fill(kLightGrey);
    draw::DrawMineCounter(layout::WindowLayout(X, Y, 8, 8), c.after);
    const auto alone = drawtest::Snapshot(Screen(), 0, 0, 639, 479);
    Fill(kLightGrey);
    draw::DrawMineCounter(layout::WindowLayout(X, Y, 8, 8), c.before);
    draw::DrawMineCounter(layout::WindowLayout(X, Y, 8, 8), c.after);
    EXPECT_EQ(drawtest::Snapshot(Screen(), 0, 0, 639, 479), alone);
  }
}

using TimerPaint = WindowPaint;

TEST_F(TimerPaint, BarCoversThreeCharactersAndShortValuesArePaddedOnTheLeft) {
  const struct {
    std::int16_t seconds;
    const char* padded;
  } cases[] = {{0, "  0"}, {7, "  7"}, {42, " 42"}, {999, "999"}, {-5, " -5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Measuring the padded string puts the blanks into the expected position: for "  7" the digit
    // starts 32 pixels right of the anchor at 351.
    const Box glyphs = TextInk(Screen(), c.padded, 2);
    Fill(kUnused);
    draw::DrawTimer(layout::WindowLayout(X, Y, 8, 8), c.seconds);
    EXPECT_EQ(InkBox(Screen(), kRed, 0, 0, 639, 300), Shifted(glyphs, 351, 57));
    // Red and light grey together must fill the bar of 51 columns by 14 rows, so no pixel in it is
    // left unpainted or in a third colour.
    EXPECT_EQ(CountColour(Screen(), 351, 57, 401, 70, kRed) +
                  CountColour(Screen(), 351, 57, 401, 70, kLightGrey),
              51 * 14);
    EXPECT_EQ(Pixel(350, 57), kUnused);
    EXPECT_EQ(Pixel(402, 70), kUnused);
    EXPECT_EQ(Pixel(351, 56), kUnused);
    EXPECT_EQ(Pixel(351, 71), kUnused);
    EXPECT_TRUE(NormalTextStyle());
  }
}

TEST_F(TimerPaint, ShowsAtMostNineHundredNinetyNineInsideItsBar) {
  // Four double-size digits need 64 pixels and would run past the bar's 51, so larger values stay
  // at 999, up to the largest 16-bit one.
  const std::int16_t values[] = {1000, 1234, 9999, 32767};
  for (const std::int16_t seconds : values) {
    SCOPED_TRACE(seconds);
    const Box glyphs = TextInk(Screen(), "999", 2);
    Fill(kUnused);
    draw::DrawTimer(layout::WindowLayout(X, Y, 8, 8), seconds);
    EXPECT_EQ(InkBox(Screen(), kRed, 0, 0, 639, 479), Shifted(glyphs, 351, 57));
    EXPECT_EQ(CountColour(Screen(), 0, 0, 639, 479, kUnused), 640 * 480 - 51 * 14)
        << "nothing is painted outside the bar";
  }
}

// Every digit of the padded value, so a cap one off (998 for 999) shows.
TEST_F(TimerPaint, EachValueShowsExactlyItsOwnDigits) {
  const struct {
    std::int16_t seconds;
    const char* padded;
  } cases[] = {{998, "998"}, {999, "999"}, {1000, "999"}, {100, "100"},
               {88, " 88"},  {89, " 89"},  {8, "  8"},    {9, "  9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Clears the screen when it is done, so it goes before DrawTimer. The box is the bar itself,
    // 351..401 by 57..70, and the snapshot below adds the ring round it.
    const auto expected = RedDigitsBox(351, 57, 401, 70, c.padded);
    draw::DrawTimer(layout::WindowLayout(X, Y, 8, 8), c.seconds);
    EXPECT_EQ(Snapshot(Screen(), 350, 56, 402, 71), expected);
  }
}

// ---- Background

using BackgroundPaint = WindowPaint;

TEST_F(BackgroundPaint, CyanScreenWithTitleAndCreditsInTheirOwnColumns) {
  draw::DrawBackground();
  // No marker colour may remain: the background has to cover the whole screen by itself, whatever
  // was there before.
  EXPECT_EQ(CountColour(Screen(), 0, 0, 639, 479, kUnused), 0);
  EXPECT_TRUE(RegionIs(Screen(), 0, 0, 639, 394, kCyan));
  // The texts are told apart by colour alone, so the whole screen is searched and stray ink of the
  // same colour would widen the box. Two texts sharing a colour could no longer be separated.
  const Box title = InkBox(Screen(), kYellow, 0, 0, 639, 479);
  ASSERT_FALSE(title.Empty());
  EXPECT_LT(title.y2, 470) << "the title ends above the credits line";
  // Each credit stays clear of the next one's start.
  const Box date = InkBox(Screen(), kLightRed, 0, 0, 639, 479);
  const Box author = InkBox(Screen(), kLightBlue, 0, 0, 639, 479);
  const Box address = InkBox(Screen(), kLightGreen, 0, 0, 639, 479);
  // Asserted first, since the limits below mean something only if there is ink to measure.
  ASSERT_FALSE(date.Empty());
  ASSERT_FALSE(author.Empty());
  ASSERT_FALSE(address.Empty());
  EXPECT_GE(date.x1, 1);
  EXPECT_LT(date.x2, 300);
  EXPECT_GE(author.x1, 300);
  EXPECT_LT(author.x2, 420);
  EXPECT_GE(address.x1, 420);
  EXPECT_LT(address.x2, 639);
  for (const Box& b : {date, author, address}) {
    EXPECT_GE(b.y1, 470);
    EXPECT_LE(b.y2, 477);
  }
  EXPECT_TRUE(NormalTextStyle());
}

// A font loader that finds nothing; it makes DrawBackground fall back to the 8x8 title.
std::shared_ptr<const platform::StrokeFont> NoFont() { return nullptr; }

// The title's ink box has its top-left corner at (1, 395): the script title is 506 by 74
// pixels and ends on row 468, above the credits; without the script font the 8x8 title
// stands at the same corner, 150 by 8.
TEST_F(BackgroundPaint, TitleInkStartsAtItsAnchorInEitherFont) {
  // The first expectation needs the real script font, so the test is skipped where none can be
  // loaded.
  if (platform::LoadScriptFont() == nullptr) GTEST_SKIP() << "no script font installed";
  draw::DrawBackground();
  EXPECT_EQ(InkBox(Screen(), kYellow, 0, 0, 639, 479), (Box{1, 395, 506, 468})) << "script font";

  Screen().SetStrokeFontLoader(&NoFont);
  // The second call repaints the full screen, so nothing of the larger script title is left to
  // widen the box.
  draw::DrawBackground();
  EXPECT_EQ(InkBox(Screen(), kYellow, 0, 0, 639, 479), (Box{1, 395, 150, 402})) << "8x8 font";
}

// ---- The pointer and the text style, for every procedure of the window

TEST_F(WindowPaint, EveryProcedureBalancesThePointerAndLeavesTheNormalTextStyle) {
  const struct {
    const char* name;
    std::function<void()> paint;
  } cases[] = {
      {"background", [] { draw::DrawBackground(); }},
      {"window", [this] { draw::DrawWindow(field, layout::WindowLayout(X, Y, 8, 8)); }},
      {"smile", [] { draw::DrawSmileFace(layout::WindowLayout(X, Y, 8, 8)); }},
      {"lost", [] { draw::DrawLostFace(layout::WindowLayout(X, Y, 8, 8)); }},
      {"surprised", [] { draw::DrawSurprisedFace(layout::WindowLayout(X, Y, 8, 8)); }},
      {"won", [] { draw::DrawWonFace(layout::WindowLayout(X, Y, 8, 8)); }},
      {"counter", [] { draw::DrawMineCounter(layout::WindowLayout(X, Y, 8, 8), -12); }},
      {"timer", [] { draw::DrawTimer(layout::WindowLayout(X, Y, 8, 8), 345); }},
  };
  // The hidden round has to come first, because the show that starts the second round is not taken
  // back.
  for (bool visible : {false, true}) {
    // A fresh driver starts at -1: a show without its hide would make the pointer visible.
    if (visible) input::MouseShow();
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (visible ? " visible" : " hidden"));
      // Read again for each procedure, so that an imbalance is reported for the one that caused it
      // and not for those after it.
      const int counter = HideCounter();
      c.paint();
      EXPECT_EQ(HideCounter(), counter);
      EXPECT_TRUE(NormalTextStyle());
    }
  }
}

TEST_F(WindowPaint, CounterTimerAndBackgroundResetADoubleSizeTextStyle) {
  const std::function<void()> paints[] = {
      [] { draw::DrawBackground(); },
      [] { draw::DrawMineCounter(layout::WindowLayout(X, Y, 8, 8), 5); },
      [] { draw::DrawTimer(layout::WindowLayout(X, Y, 8, 8), 5); }};
  for (const auto& paint : paints) {
    // Starts from the wrong style on purpose. From the normal style, a procedure that never sets
    // it back could pass unnoticed.
    Screen().settextstyle(platform::DEFAULT_FONT, 0, 2);
    paint();
    EXPECT_TRUE(NormalTextStyle());
  }
}

}  // namespace
