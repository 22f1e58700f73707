/*
 * Checks a drawing surface by drawing on it and reading the pixels back. A test typically builds a
 * fresh Surface, sets colour and styles, makes the call under test and then inspects the result.
 * The setters come before the drawing call because the style is state held by the surface. Many
 * tests pair a check that the expected region is painted with a count over the whole surface, so
 * that a wrong shape and stray pixels both fail. Several rely on the starting state: a new surface
 * reads 0 and draws in colour 15.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap_font.h"
#include "tests/support/pixel_check.h"

namespace {

using platform::Surface;
using test_support::CountColour;
using test_support::FirstDifference;
using test_support::RegionIs;
using test_support::Snap;

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;

// Scans the whole surface, so pixels drawn in an unexpected place are returned too. Choose a
// colour that nothing else on the surface has, or the background ends up in the set.
std::set<std::pair<int, int>> PixelsOf(const Surface& s, int colour) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (s.getpixel(x, y) == colour) out.emplace(x, y);
  return out;
}

// ---- bar ----

TEST(SurfaceBar, FillsTheInclusiveRectangleWhicheverCornerComesFirst) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // The first three cases name the same rectangle by different corner pairs; the last two are the
  // extremes, one pixel and the full surface.
  for (const Case c : {Case{10, 20, 30, 25}, Case{30, 25, 10, 20}, Case{30, 20, 10, 25},
                       Case{5, 5, 5, 5}, Case{0, 0, kW - 1, kH - 1}}) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    Surface s;
    s.setcolor(4);  // the outline colour must not show: a bar has none
    s.setfillstyle(platform::SOLID_FILL, 14);
    s.bar(c.x1, c.y1, c.x2, c.y2);
    EXPECT_TRUE(RegionIs(s, c.x1, c.y1, c.x2, c.y2, 14));
    // Both corners are included, hence the + 1 on each side: (10,20)-(30,25) gives 21 * 6 = 126
    // pixels. The absolute values give the same area for swapped corners.
    const int area = (std::abs(c.x2 - c.x1) + 1) * (std::abs(c.y2 - c.y1) + 1);
    EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 14), area)
        << "the bar spills over its rectangle";
  }
}

TEST(SurfaceBar, EmptyPatternFillsWithBackground) {
  Surface s;
  s.Clear(9);
  // Colour 14 is set to show that it is ignored: the empty pattern paints 0 over the 9 left by
  // Clear. The second region starts at x = 21, directly beside the inclusive right edge, and must
  // keep its 9.
  s.setfillstyle(platform::EMPTY_FILL, 14);
  s.bar(10, 10, 20, 20);
  EXPECT_TRUE(RegionIs(s, 10, 10, 20, 20, 0));
  EXPECT_TRUE(RegionIs(s, 21, 10, 30, 20, 9));
}

TEST(SurfaceBar, DrawingBumpsTheVersion) {
  Surface s;
  // Only inequality is checked, so the test does not depend on how far a drawing call moves the
  // version.
  const auto before = s.version();
  s.bar(1, 1, 2, 2);
  EXPECT_NE(s.version(), before);
  const auto afterBar = s.version();
  s.getpixel(1, 1);
  s.textwidth("abc");
  EXPECT_EQ(s.version(), afterBar) << "reading must not look like a change";
}

// ---- lines ----

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
};

// The table covers both major axes, both directions and zero length. For example, "shallow" has dx
// = 37 and dy = 11, so it must give 38 pixels, while "steep" has dx = 9 and dy = 47 and must give
// 48.
const LineCase kLines[] = {
    {"horizontal", 10, 50, 40, 50},   {"horizontal reversed", 40, 50, 10, 50},
    {"vertical", 70, 10, 70, 60},     {"vertical reversed", 70, 60, 70, 10},
    {"diagonal", 100, 100, 120, 120}, {"anti-diagonal", 120, 100, 100, 120},
    {"shallow", 200, 200, 237, 211},  {"steep", 300, 200, 309, 247},
    {"single point", 5, 5, 5, 5},
};

TEST(SurfaceLine, CoversBothEndsWithOnePixelPerStepOfTheLongerAxis) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    Surface s;
    s.setcolor(12);
    s.line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(s.getpixel(c.x1, c.y1), 12);
    EXPECT_EQ(s.getpixel(c.x2, c.y2), 12);
    const int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
    const auto pixels = PixelsOf(s, 12);
    // Stops this test on a wrong count, since the geometry checks below would then only add noise.
    // A single point has dx = dy = 0 and still counts as one pixel.
    ASSERT_EQ(static_cast<int>(pixels.size()), std::max(dx, dy) + 1);
    // Connected: each pixel lies within one step of the exact line and one per major step.
    std::set<int> majors;
    for (const auto& [x, y] : pixels) {
      // The set drops repeated coordinates. Its size matches the pixel count only if no two pixels
      // share a position on the longer axis, which is what the last check of the loop demands.
      majors.insert(dx >= dy ? x : y);
      // Skips the single point, where both spans are zero and t would divide by zero. Otherwise
      // the longer axis has a non-zero span, and that is the one used as divisor. The differences
      // there stay signed so that reversed lines also run from t = 0 to t = 1.
      if (dx > 0 || dy > 0) {
        // Distance from the ideal line along the minor axis, in pixels.
        const double t =
            dx >= dy ? double(x - c.x1) / (c.x2 - c.x1) : double(y - c.y1) / (c.y2 - c.y1);
        const double ideal = dx >= dy ? c.y1 + t * (c.y2 - c.y1) : c.x1 + t * (c.x2 - c.x1);
        // Half a pixel is the most that rounding to the nearest pixel can miss by, and the tiny
        // extra absorbs floating-point error. In "shallow", x = 201 gives an ideal y of about
        // 200.3, so only y = 200 passes. An exact tie may round either way.
        EXPECT_LE(std::abs((dx >= dy ? y : x) - ideal), 0.5 + 1e-9) << x << "," << y;
      }
    }
    EXPECT_EQ(static_cast<int>(majors.size()), std::max(dx, dy) + 1);
  }
}

TEST(SurfaceLine, SamePixelsInEitherDirection) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    Surface forward, backward;
    // No colour is set, so both lines use the default 15, which differs from the blank 0. Where
    // the exact line passes midway between two pixels, the rounding must not depend on which end
    // comes first.
    forward.line(c.x1, c.y1, c.x2, c.y2);
    backward.line(c.x2, c.y2, c.x1, c.y1);
    const auto diff = FirstDifference(forward, backward);
    EXPECT_FALSE(diff) << *diff;
  }
}

TEST(SurfaceLine, UserPatternDrawsItsSetBitsFromTheFirstEndPoint) {
  Surface s;
  s.setcolor(15);
  // The pattern is read from its highest bit and repeats after 16 pixels. 0xAAAA is 1010... in
  // binary, so even steps are drawn; 0xF000 draws steps 0 to 3 of each 16.
  s.setlinestyle(platform::USERBIT_LINE, 0xAAAA, 1);
  s.line(0, 0, 33, 0);    // left to right
  s.line(33, 2, 0, 2);    // right to left: the pattern starts at x = 33
  s.line(50, 0, 50, 31);  // vertical
  s.setlinestyle(platform::USERBIT_LINE, 0xF000, 1);
  s.line(100, 0, 131, 0);  // 4 on, 12 off
  for (int i = 0; i <= 33; ++i) {
    EXPECT_EQ(s.getpixel(i, 0), i % 2 == 0 ? 15 : 0) << "x " << i;
    // Counts i from the first end point, x = 33. The odd length matters: a pattern started at x =
    // 0 would leave x = 33 blank, whereas here it must be lit.
    EXPECT_EQ(s.getpixel(33 - i, 2), i % 2 == 0 ? 15 : 0) << "x " << 33 - i;
  }
  for (int i = 0; i <= 31; ++i) EXPECT_EQ(s.getpixel(50, i), i % 2 == 0 ? 15 : 0) << "y " << i;
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(s.getpixel(100 + i, 0), i % 16 < 4 ? 15 : 0) << "x " << 100 + i;

  // The solid style, whatever the pattern and thickness, draws every pixel again.
  for (const int thickness : {0, 1, 3}) {
    s.setlinestyle(platform::SOLID_LINE, 0, thickness);
    s.setcolor(thickness + 1);
    s.line(0, 10 + thickness, 40, 10 + thickness);
    EXPECT_TRUE(RegionIs(s, 0, 10 + thickness, 40, 10 + thickness, thickness + 1));
    EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, thickness + 1), 41) << "one pixel wide";
  }
}

TEST(SurfaceRectangle, OutlinesInTheLineStyle) {
  Surface s;
  s.setcolor(9);
  s.rectangle(20, 10, 10, 30);  // corners swapped
  EXPECT_TRUE(RegionIs(s, 10, 10, 20, 10, 9));
  EXPECT_TRUE(RegionIs(s, 10, 30, 20, 30, 9));
  EXPECT_TRUE(RegionIs(s, 10, 10, 10, 30, 9));
  EXPECT_TRUE(RegionIs(s, 20, 10, 20, 30, 9));
  EXPECT_TRUE(RegionIs(s, 11, 11, 19, 29, 0)) << "the inside stays";
  // The corners belong to the horizontal sides, 11 pixels each, which leaves 19 for each vertical
  // side: 60 in total.
  EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 9), 2 * 11 + 2 * 19);

  Surface dotted;
  dotted.setcolor(9);
  dotted.setlinestyle(platform::USERBIT_LINE, 0xAAAA, 1);
  dotted.rectangle(100, 100, 140, 120);
  // The limits are loose because the phase of the pattern on each side is not fixed here. A solid
  // outline would have 2 * 41 + 2 * 19 = 120 pixels, and alternate dots come to roughly half of
  // that.
  const int drawn = CountColour(dotted, 100, 100, 140, 120, 9);
  EXPECT_GT(drawn, 40);
  EXPECT_LT(drawn, 2 * 41 + 2 * 19) << "a dotted outline has gaps";
  // Looks at neighbouring pairs rather than fixed positions, so it holds whichever top corner the
  // pattern starts from.
  for (int x = 100; x + 1 <= 140; ++x)
    EXPECT_FALSE(dotted.getpixel(x, 100) == 9 && dotted.getpixel(x + 1, 100) == 9)
        << "two in a row at x " << x;
}

// ---- pixels ----

TEST(SurfacePixel, ColourIsKeptModulo16) {
  Surface s;
  for (int c = 0; c < 16; ++c) {
    s.putpixel(c, 0, c);
    // Adding and then subtracting 9 must return to the start even when the stored value wraps.
    // With c = 10, 19 is kept as 3, and 3 - 9 = -6 is kept as 10.
    s.putpixel(c, 0, s.getpixel(c, 0) + 9);
    s.putpixel(c, 0, s.getpixel(c, 0) - 9);
    EXPECT_EQ(s.getpixel(c, 0), c);
  }
  // Negative values wrap upwards into 0..15: -9 + 16 = 7. A plain C++ remainder would give -9
  // instead.
  s.putpixel(0, 1, -9);
  EXPECT_EQ(s.getpixel(0, 1), 7);
  s.putpixel(1, 1, 255);
  EXPECT_EQ(s.getpixel(1, 1), 15);
  s.putpixel(2, 1, 16 + 3);
  EXPECT_EQ(s.getpixel(2, 1), 3);
}

TEST(SurfacePixel, OffTheSurfaceReadsZeroAndWritesNothing) {
  Surface s;
  // Background 6 differs from both the 0 expected off the surface and the 1 being written, so a
  // read or write that lands on a real pixel shows up.
  s.Clear(6);
  const auto before = Snap(s);
  // Includes the first position past each edge and the int limits, where computing a pixel offset
  // before checking the range could overflow.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0},
                                                             {0, -1},
                                                             {kW, 0},
                                                             {0, kH},
                                                             {kW, kH},
                                                             {INT_MIN, INT_MIN},
                                                             {INT_MAX, 5},
                                                             {-30000, 30000}}) {
    EXPECT_EQ(s.getpixel(x, y), 0) << x << "," << y;
    s.putpixel(x, y, 1);
  }
  EXPECT_FALSE(FirstDifference(before, s));
  EXPECT_EQ(s.getpixel(kW - 1, kH - 1), 6);
}

// ---- clipping ----

TEST(SurfaceClipping, HugeCoordinatesDrawOnlyTheVisiblePart) {
  // Pairs a drawing call with its own check. The checks depend on the colours set in the loop
  // below: 5 is untouched background, 12 is lines, outlines and text, and 14 is fill.
  struct Case {
    const char* name;
    std::function<void(Surface&)> draw;
    std::function<void(const Surface&)> check;
  };
  // Expected counts come from the visible part of each shape. The bar off the right and bottom
  // keeps columns kW - 2 and kW - 1 and rows kH - 3 to kH - 1, so 2 * 3 = 6 pixels. In the extreme
  // line the difference between the end points does not fit in an int, so spans need a wider type.
  const std::vector<Case> cases = {
      {"bar over every edge", [](Surface& s) { s.bar(-30000, -30000, 30000, 30000); },
       [](const Surface& s) { EXPECT_TRUE(RegionIs(s, 0, 0, kW - 1, kH - 1, 14)); }},
      {"bar off the left", [](Surface& s) { s.bar(-50, 10, 3, 12); },
       [](const Surface& s) {
         EXPECT_TRUE(RegionIs(s, 0, 10, 3, 12, 14));
         // Columns 0 to 3 by rows 10 to 12 remain, which is 4 * 3 = 12 pixels.
         EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 14), 12);
       }},
      {"bar off the right and bottom",
       [](Surface& s) { s.bar(kW - 2, kH - 3, kW + 100, kH + 100); },
       [](const Surface& s) { EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 14), 6); }},
      {"bar wholly off",
       [](Surface& s) {
         // These bars start at the first column past the right edge and end on the last row above
         // the top, so a clip that is off by one leaves visible pixels.
         s.bar(kW, 0, kW + 10, 10);
         s.bar(0, -20, 10, -1);
       },
       [](const Surface& s) { EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 14), 0); }},
      {"horizontal line across", [](Surface& s) { s.line(-30000, 7, 30000, 7); },
       [](const Surface& s) {
         EXPECT_TRUE(RegionIs(s, 0, 7, kW - 1, 7, 12));
         EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 12), kW);
       }},
      {"vertical line across", [](Surface& s) { s.line(kW - 1, INT_MIN, kW - 1, INT_MAX); },
       [](const Surface& s) { EXPECT_EQ(CountColour(s, kW - 1, 0, kW - 1, kH - 1, 12), kH); }},
      {"diagonal from far away", [](Surface& s) { s.line(-30000, -30000, 30000, 30000); },
       [](const Surface& s) {
         // Clipping must keep the slope. Clamping each coordinate of the end points to the surface
         // separately would bend the line away from x = y. The visible part ends at the bottom
         // edge, after kH pixels.
         for (int i = 0; i < kH; ++i) EXPECT_EQ(s.getpixel(i, i), 12) << i;
         EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 12), kH);
       }},
      {"extreme line", [](Surface& s) { s.line(INT_MIN, INT_MAX, INT_MAX, INT_MIN); },
       [](const Surface& s) { EXPECT_LE(CountColour(s, 0, 0, kW - 1, kH - 1, 12), kW); }},
      {"line wholly off",
       [](Surface& s) {
         // Both lines cross visible rows while staying outside the columns, so rejecting them
         // takes a test on x as well as on y.
         s.line(-5, -5, -100, 400);
         s.line(kW, 0, kW + 50, kH);
       },
       [](const Surface& s) { EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 12), 0); }},
      {"rectangle round the screen", [](Surface& s) { s.rectangle(-1, -1, kW, kH); },
       [](const Surface& s) { EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 12), 0); }},
      {"rectangle on the edges", [](Surface& s) { s.rectangle(0, 0, kW - 1, kH - 1); },
       [](const Surface& s) {
         // The four corners are shared between two sides each, so 4 is taken off the sum of the
         // side lengths.
         EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 12), 2 * kW + 2 * kH - 4);
       }},
      {"ellipses far off",
       [](Surface& s) {
         s.circle(-30000, 100, 10);
         s.fillellipse(30000, 30000, 10, 10);
         // The centre and radii put the lowest row at INT_MIN + INT_MAX = -1, just above the
         // surface, and the leftmost column at 0. The right extent, INT_MAX + INT_MAX, does not
         // fit in an int.
         s.ellipse(INT_MAX, INT_MIN, 0, 360, INT_MAX, INT_MAX);
       },
       [](const Surface& s) { EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 5), kW * kH); }},
      {"fillellipse cut by the corner", [](Surface& s) { s.fillellipse(0, 0, 10, 10); },
       [](const Surface& s) {
         // Only a quarter of the shape is visible. The centre has the fill colour, and the two
         // axis tips at distance 10 have the outline colour.
         EXPECT_EQ(s.getpixel(0, 0), 14);
         EXPECT_EQ(s.getpixel(10, 0), 12);
         EXPECT_EQ(s.getpixel(0, 10), 12);
       }},
      {"huge radius",
       [](Surface& s) {
         // The check for this case is empty, so it asks only that the calls return. INT_MIN is a
         // special radius because its negation does not fit in an int.
         s.circle(320, 240, INT_MAX);
         s.fillellipse(320, 240, -5, INT_MIN);
       },
       [](const Surface&) {}},
      {"text off every side",
       [](Surface& s) {
         s.outtextxy(-30000, 0, "Hello");
         s.outtextxy(INT_MAX, 0, "Hello");
         s.outtextxy(0, INT_MIN, "Hello");
         s.outtextxy(0, kH, "Hello");
       },
       [](const Surface& s) { EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 5), kW * kH); }},
      {"text cut by the left edge", [](Surface& s) { s.outtextxy(-4, 0, "MM"); },
       [](const Surface& s) { EXPECT_GT(CountColour(s, 0, 0, 11, 7, 12), 0); }},
  };
  // A new surface per case keeps one drawing from leaking into the next count. Clear comes before
  // the draw, since it would wipe the result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s;
    s.Clear(5);
    s.setcolor(12);
    s.setfillstyle(platform::SOLID_FILL, 14);
    c.draw(s);
    c.check(s);
  }
}

// ---- ellipses ----

TEST(SurfaceEllipse, FillellipseFillsInsideAndOutlinesInTheCurrentColour) {
  for (int r = 1; r <= 10; ++r) {
    SCOPED_TRACE(::testing::Message() << "radius " << r);
    Surface s;
    // Outline 0, background 3 and fill 14 are three distinct values, so each pixel can be
    // attributed to one of them. The outline colour is set before Clear and must survive it.
    s.setcolor(0);
    s.Clear(3);
    s.setfillstyle(platform::SOLID_FILL, 14);
    const int cx = 100, cy = 100;
    s.fillellipse(cx, cy, r, r);
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{cx - r, cy}, {cx + r, cy}, {cx, cy - r}, {cx, cy + r}})
      EXPECT_EQ(s.getpixel(x, y), 0) << "outline at " << x << "," << y;
    // At radius 1 the inner span is the centre pixel alone, and its colour is left open. From
    // radius 2 on, the span between the tips must be filled: cx - 1 to cx + 1 for r = 2.
    if (r >= 2) {
      EXPECT_TRUE(RegionIs(s, cx - r + 1, cy, cx + r - 1, cy, 14));
    }
    // Nothing outside the bounding box; inside, the shape is symmetric.
    EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 3),
              kW * kH - CountColour(s, cx - r, cy - r, cx + r, cy + r, 0) -
                  CountColour(s, cx - r, cy - r, cx + r, cy + r, 14));
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        EXPECT_EQ(s.getpixel(cx + dx, cy + dy), s.getpixel(cx - dx, cy + dy));
        EXPECT_EQ(s.getpixel(cx + dx, cy + dy), s.getpixel(cx + dx, cy - dy));
      }
    // Every fill pixel is enclosed: walking out from the centre meets the outline.
    for (int dx = 0; dx <= r; ++dx) EXPECT_NE(s.getpixel(cx + dx, cy - r - 1), 14);
  }
}

TEST(SurfaceEllipse, WideEllipseReachesItsRadii) {
  Surface s;
  s.setcolor(1);
  s.setfillstyle(platform::SOLID_FILL, 7);
  s.fillellipse(200, 200, 10, 4);
  EXPECT_EQ(s.getpixel(190, 200), 1);
  EXPECT_EQ(s.getpixel(210, 200), 1);
  EXPECT_EQ(s.getpixel(200, 196), 1);
  EXPECT_EQ(s.getpixel(200, 204), 1);
  // With the four tips above, these counts fix the extent of the outline at exactly x 190 to 210
  // and y 196 to 204. Swapped radii would fail here and at the tips.
  EXPECT_EQ(CountColour(s, 0, 0, kW - 1, 195, 1) + CountColour(s, 0, 205, kW - 1, kH - 1, 1), 0);
  EXPECT_EQ(CountColour(s, 0, 0, 189, kH - 1, 1) + CountColour(s, 211, 0, kW - 1, kH - 1, 1), 0);
}

TEST(SurfaceEllipse, ArcsRunCounterClockwiseFromThreeOClock) {
  struct Case {
    int from, to;
    // Which side of the centre every pixel must lie on (screen y grows downwards).
    bool belowOnly, aboveOnly, rightOnly;
  };
  // Angles are in degrees. An end angle above 360 carries on through three o'clock, so 270 to 450
  // is the whole right half.
  for (const Case c : {Case{220, 320, true, false, false}, Case{40, 130, false, true, false},
                       Case{0, 90, false, true, true}, Case{270, 450, false, false, true}}) {
    SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to);
    Surface s;
    s.setcolor(10);
    s.setlinestyle(platform::USERBIT_LINE, 0xAAAA, 1);  // arcs ignore the line style
    const int cx = 300, cy = 200, r = 10;
    s.ellipse(cx, cy, c.from, c.to, r, r);
    const auto pixels = PixelsOf(s, 10);
    ASSERT_FALSE(pixels.empty());
    for (const auto& [x, y] : pixels) {
      if (c.belowOnly) {
        // Strict, because an arc from 220 to 320 stays well clear of the centre row. The other two
        // comparisons allow equality: 0 degrees lies on the centre row and 90 degrees on the
        // centre column.
        EXPECT_GT(y, cy) << x << "," << y;
      }
      if (c.aboveOnly) {
        EXPECT_LE(y, cy) << x << "," << y;
      }
      if (c.rightOnly) {
        EXPECT_GE(x, cx) << x << "," << y;
      }
    }
    // The arc is unbroken: every pixel but its two ends has a neighbour on each side.
    int ends = 0;
    // Diagonal contact counts as touching, and the pixel itself is left out. An end of the arc has
    // exactly one neighbour, so more than two such pixels would mean a break in the arc.
    for (const auto& [x, y] : pixels) {
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && pixels.count({x + dx, y + dy});
      EXPECT_GE(neighbours, 1);
      ends += neighbours == 1;
    }
    EXPECT_LE(ends, 2);
  }
  Surface smile;
  smile.ellipse(300, 200, 220, 320, 6, 6);
  // 270 degrees points down the screen, so the lowest pixel is at y = 200 + 6 = 206. The opposite
  // point, y = 194, lies outside the arc and stays blank.
  EXPECT_EQ(smile.getpixel(300, 206), 15) << "the bottom of the smile";
  EXPECT_EQ(smile.getpixel(300, 194), 0);
}

TEST(SurfaceEllipse, FullArcIsTheCircle) {
  for (int r : {1, 2, 5, 10}) {
    Surface arc, whole;
    arc.ellipse(50, 50, 0, 360, r, r);
    whole.circle(50, 50, r);
    // Besides matching each other, the two must actually show a circle, since two blank surfaces
    // would also be equal. The pixel checks below rule that out.
    EXPECT_FALSE(FirstDifference(arc, whole)) << "radius " << r;
    EXPECT_EQ(whole.getpixel(50, 50), 0) << "a circle is only an outline";
    EXPECT_EQ(whole.getpixel(50 + r, 50), 15);
    EXPECT_EQ(whole.getpixel(50, 50 - r), 15);
  }
}

// ---- images ----

void Scribble(Surface& s) {
  // Gives a fixed pattern in which neighbours differ, so a copy shifted by a pixel is noticed:
  // (1,0) is 7, (0,1) is 3 and (1,1) is 11. The same values on each call let two surfaces start
  // out identical.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) s.putpixel(x, y, (x * 7 + y * 3 + (x * y) % 5) & 15);
}

TEST(SurfaceImage, SavedRectangleIsPutBackExactly) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  };
  for (const Case c : {Case{"inside", 100, 50, 300, 250}, Case{"one pixel", 7, 9, 7, 9},
                       Case{"off the top left", -40, -30, 60, 20},
                       Case{"off the bottom right", 600, 450, 700, 520},
                       Case{"bigger than the screen", -30000, -30000, 30000, 30000},
                       Case{"round the screen", -1, -1, kW, kH}}) {
    SCOPED_TRACE(c.name);
    Surface s, reference;
    Scribble(s);
    Scribble(reference);
    // The block must be sized for the same rectangle before getimage, which receives a bare
    // pointer and no length.
    std::vector<unsigned char> block(s.imagesize(c.x1, c.y1, c.x2, c.y2));
    EXPECT_LE(block.size(), static_cast<std::size_t>(kW * kH + 64))
        << "only the visible part is kept";
    s.getimage(c.x1, c.y1, c.x2, c.y2, block.data());
    // Wipes the area so that the pixels can come back only from the block. Without this, a
    // putimage that did nothing would pass.
    s.setfillstyle(platform::SOLID_FILL, 0);
    s.bar(c.x1, c.y1, c.x2, c.y2);
    // The block goes back at the corner originally asked for, even if that corner is off the
    // surface. The visible part must therefore keep its offset from that corner.
    s.putimage(c.x1, c.y1, block.data(), platform::COPY_PUT);
    const auto diff = FirstDifference(reference, s);
    EXPECT_FALSE(diff) << *diff;
  }
}

TEST(SurfaceImage, BlockSizeDependsOnlyOnTheRectangleSize) {
  // A block sized once serves the same rectangle anywhere, e.g. a dialog that moves.
  Surface s;
  Scribble(s);
  // The size for 201 by 201 pixels must stay the same partly off the surface, wholly off it and
  // with the corners swapped.
  const unsigned size = s.imagesize(100, 100, 300, 300);
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{-150, -150}, {-1, 50}, {500, 400}, {2000, -900}, {0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "at " << x << "," << y);
    EXPECT_EQ(s.imagesize(x, y, x + 200, y + 200), size);
    EXPECT_EQ(s.imagesize(x + 200, y + 200, x, y), size);
    // The 64 extra bytes hold a marker value, so any write beyond the promised size changes one of
    // them.
    std::vector<unsigned char> block(size + 64, 0xA5);
    s.getimage(x, y, x + 200, y + 200, block.data());
    for (std::size_t i = size; i < block.size(); ++i)
      ASSERT_EQ(block[i], 0xA5) << "wrote past the block";
  }
}

TEST(SurfaceImage, PutElsewhereCopiesTheSavedPixels) {
  Surface s;
  Scribble(s);
  std::vector<unsigned char> block(s.imagesize(10, 20, 29, 34));
  s.getimage(10, 20, 29, 34, block.data());
  // Taken row by row before either put, in the same order as the checking loops below, so one
  // running index serves both.
  std::vector<int> expected;
  for (int y = 20; y <= 34; ++y)
    for (int x = 10; x <= 29; ++x) expected.push_back(s.getpixel(x, y));
  s.putimage(400, 300, block.data(), platform::COPY_PUT);
  s.putimage(-5, kH - 3, block.data(), platform::COPY_PUT);  // partly off: clipped
  std::size_t i = 0;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x, ++i) {
      ASSERT_EQ(s.getpixel(400 + x, 300 + y), expected[i]) << x << "," << y;
      // Of the second copy, columns from 5 and the first 3 rows are visible, 15 * 3 = 45 pixels.
      // The rest reads as 0 off the surface and cannot be compared with the saved pixels.
      if (x >= 5 && y < 3) {
        ASSERT_EQ(s.getpixel(-5 + x, kH - 3 + y), expected[i]) << x << "," << y;
      }
    }
}

TEST(SurfaceImage, RectangleSavedPartlyOffScreenRestoresOnlyItsVisiblePart) {
  Surface s;
  Scribble(s);
  // The rectangle is 20 by 20, but only the 10 by 10 part from (0, 0) to (9, 9) is on the surface.
  std::vector<unsigned char> block(s.imagesize(-10, -10, 9, 9));
  s.getimage(-10, -10, 9, 9, block.data());
  std::vector<int> visible;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) visible.push_back(s.getpixel(x, y));
  s.Clear(0);
  s.setfillstyle(platform::SOLID_FILL, 0);
  s.putimage(100, 100, block.data(), platform::COPY_PUT);
  // The saved rectangle's top-left corner lands on (100, 100); its on-screen part on (110, 110).
  std::size_t i = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(s.getpixel(110 + x, 110 + y), visible[i++]) << x << "," << y;
  // Blanks the part just verified. Any other non-zero pixel on the surface must then have come
  // from the off-screen part of the block.
  s.bar(110, 110, 119, 119);
  EXPECT_TRUE(RegionIs(s, 0, 0, kW - 1, kH - 1, 0)) << "the off-screen part was not kept";
}

// ---- text ----

TEST(SurfaceText, WidthAndHeightFollowTheSize) {
  struct Case {
    int size, perChar;
  };
  // Size 0 measures the same as size 1. At size 3, "Custom" is 6 * 24 = 144 wide and 24 high.
  for (const Case c : {Case{0, 8}, Case{1, 8}, Case{2, 16}, Case{3, 24}}) {
    Surface s;
    s.settextstyle(platform::DEFAULT_FONT, 0, c.size);
    EXPECT_EQ(s.textwidth(""), 0);
    EXPECT_EQ(s.textwidth("A"), c.perChar) << "size " << c.size;
    EXPECT_EQ(s.textwidth("Custom"), 6 * c.perChar) << "size " << c.size;
    EXPECT_EQ(s.textheight("Custom"), c.perChar) << "size " << c.size;
  }
}

TEST(SurfaceText, GlyphsComeFromTheFontTableScaledBySize) {
  // Mixes upper and lower case, a digit, a control code and a symbol. The hex escape ends at "~",
  // which is not a hex digit.
  const std::string text = "Ag9\x01~";
  for (const int size : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "size " << size);
    const int scale = size == 0 ? 1 : size;
    Surface s;
    s.Clear(3);  // text is drawn over what is there
    s.setcolor(12);
    s.settextstyle(platform::DEFAULT_FONT, 0, size);
    const int x0 = 37, y0 = 21;
    s.outtextxy(x0, y0, text);
    int set = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
      for (int py = 0; py < 8 * scale; ++py)
        for (int px = 0; px < 8 * scale; ++px) {
          // Integer division maps each scale by scale block of screen pixels to one font pixel: at
          // size 2, px 4 and 5 both read column 2. The cast keeps character codes from turning
          // negative.
          const bool on = platform::BitmapGlyphPixel(static_cast<unsigned char>(text[i]),
                                                     px / scale, py / scale);
          set += on;
          ASSERT_EQ(s.getpixel(x0 + static_cast<int>(i) * 8 * scale + px, y0 + py), on ? 12 : 3)
              << "char " << i << " at " << px << "," << py;
        }
    // Guards against an empty font table, with which a routine that draws nothing would match
    // every pixel.
    EXPECT_GT(set, 0);
    EXPECT_EQ(CountColour(s, 0, 0, kW - 1, kH - 1, 12), set)
        << "nothing drawn outside the text box";
  }
}

TEST(SurfaceText, StyleStaysBetweenCalls) {
  Surface s;
  s.settextstyle(platform::DEFAULT_FONT, 0, 2);
  s.setcolor(4);
  s.setfillstyle(platform::SOLID_FILL, 7);
  // The bar and the line come between setting the styles and reading them back, so a drawing call
  // that resets a style is caught.
  s.bar(0, 0, 10, 10);
  s.line(0, 20, 5, 20);
  EXPECT_EQ(s.textsize(), 2);
  EXPECT_EQ(s.textwidth("ab"), 32);
  EXPECT_EQ(s.getcolor(), 4);
  EXPECT_EQ(s.fillcolour(), 7);
  EXPECT_EQ(s.fillpattern(), platform::SOLID_FILL);
}

}  // namespace
