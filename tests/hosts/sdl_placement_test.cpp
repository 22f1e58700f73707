#include "hosts/sdl/placement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WindowPlacement, ScaleIsTheLargestWholeFactorThatFitsTheDesktop) {
  struct Case {
    int w, h, scale;
  } cases[] = {
      {1024, 768, 1},  {1280, 1024, 1}, {1296, 1088, 2}, {1920, 1080, 2},
      {1920, 1200, 2}, {2560, 1440, 2}, {3840, 2160, 4}, {1296, 1023, 1},  // 1023 - margin < 960
      {800, 600, 1},   {320, 200, 1},                                      // too small: still 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
  }
}

TEST(WindowPlacement, FullScreenFromTheStartWhenTheWindowAndItsFrameDoNotFit) {
  struct Frame {
    int x, y;
  };
  constexpr Frame kAssumed{16, 64};  // the margin StartsFullScreen goes by
  constexpr Frame kOpenbox{2, 25};   // 1 left and right, a 20-row title and a 5-row handle
  constexpr Frame kNone{0, 0};
  struct Case {
    int w, h;
    Frame frame;
    bool fits;
  } cases[] = {
      {640, 480, kAssumed, false},
      {640, 480, kOpenbox, false},
      {640, 480, kNone, true},
      {1024, 768, kAssumed, true},
      {1024, 768, kOpenbox, true},
      // Just fitting, and one pixel short on each axis.
      {656, 544, kAssumed, true},
      {655, 544, kAssumed, false},
      {656, 543, kAssumed, false},
      {642, 505, kOpenbox, true},
      {641, 505, kOpenbox, false},
      {642, 504, kOpenbox, false},
      {640, 479, kNone, false},
      {639, 480, kNone, false},
      // 800x600 less a 60-row panel: room for Openbox's frame, not for the assumed one.
      {800, 540, kAssumed, false},
      {800, 540, kOpenbox, true},
      // 1024x768 less a 30-row panel, and less a 48-column dock.
      {1024, 738, kAssumed, true},
      {976, 768, kAssumed, true},
      // A 640x480 screen less a 24-row panel leaves no room even without a frame.
      {640, 456, kNone, false},
      // Fits across but not down, and down but not across.
      {2000, 500, kAssumed, false},
      {650, 2000, kAssumed, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowFits(c.w, c.h, c.frame.x, c.frame.y), c.fits)
        << c.w << "x" << c.h << " with a frame of " << c.frame.x << "x" << c.frame.y;
    if (c.frame.x == kAssumed.x && c.frame.y == kAssumed.y) {
      EXPECT_EQ(StartsFullScreen(c.w, c.h), !c.fits) << c.w << "x" << c.h;
    }
  }
}

TEST(WindowPlacement, SurfaceIsCentredAtAWholeScaleWithItsAspectKept) {
  EXPECT_EQ(FitSurface(640, 480), (Placement{0, 0, 640, 480}));
  EXPECT_EQ(FitSurface(1280, 960), (Placement{0, 0, 1280, 960}));
  // Full screen on a wide display: bars left and right, whole scale 2.
  EXPECT_EQ(FitSurface(1920, 1080), (Placement{320, 60, 1280, 960}));
  // Just short of the next scale stays at the smaller one.
  EXPECT_EQ(FitSurface(1279, 2000), (Placement{319, 760, 640, 480}));
  // Smaller than the surface: shrunk to fit, aspect 4:3.
  EXPECT_EQ(FitSurface(320, 480), (Placement{0, 120, 320, 240}));
  EXPECT_EQ(FitSurface(640, 240), (Placement{160, 0, 320, 240}));
}

TEST(WindowPlacement, WindowPositionsMapToSurfacePixels) {
  const Placement p = FitSurface(1920, 1080);  // scale 2 at (320, 60)
  struct Case {
    int wx, wy;
    SurfacePoint at;
  } cases[] = {
      {320, 60, {0, 0}},
      {321, 61, {0, 0}},
      {322, 62, {1, 1}},
      {1599, 1019, {639, 479}},
      {960, 540, {320, 240}},
      // In the bars and beyond the window: the nearest edge.
      {0, 0, {0, 0}},
      {319, 500, {0, 220}},
      {1600, 1020, {639, 479}},
      {-500, 2000, {0, 479}},
      {5000, -5000, {639, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowToSurface(p, c.wx, c.wy), c.at) << c.wx << "," << c.wy;
  }
}

TEST(WindowPlacement, ShrunkSurfaceStillReachesEveryEdge) {
  const Placement p = FitSurface(320, 240);  // half size
  EXPECT_EQ(WindowToSurface(p, 0, 0), (SurfacePoint{0, 0}));
  EXPECT_EQ(WindowToSurface(p, 319, 239), (SurfacePoint{638, 478}));
  EXPECT_EQ(WindowToSurface(p, 320, 240), (SurfacePoint{639, 479}));
}

}  // namespace
}  // namespace platform
