#include "platform/sdl/placement.h"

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
