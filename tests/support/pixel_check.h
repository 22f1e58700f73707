#pragma once
// Small pixel checks over a platform::Surface for tests. Rectangles are inclusive, corners
// in any order, and clipped to the surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/surface.h"

namespace test_support {

struct PixelDifference {
  int x;
  int y;
  int expected;
  int got;
};

inline std::ostream& operator<<(std::ostream& os, const PixelDifference& d) {
  return os << "pixel (" << d.x << ", " << d.y << ") is " << d.got << ", expected " << d.expected;
}

// A copy of a surface's pixels, to compare against after drawing.
using Snapshot = std::vector<std::uint8_t>;

inline Snapshot Snap(const platform::Surface& s) {
  return Snapshot(s.pixels(), s.pixels() + platform::kScreenWidth * platform::kScreenHeight);
}

namespace detail {
struct Rect {
  int x1, y1, x2, y2;
};
inline Rect Clip(int x1, int y1, int x2, int y2) {
  return Rect{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
              std::min(std::max(x1, x2), platform::kScreenWidth - 1),
              std::min(std::max(y1, y2), platform::kScreenHeight - 1)};
}
inline std::optional<PixelDifference> FirstDifference(const std::uint8_t* expected,
                                                      const std::uint8_t* got) {
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const int i = y * platform::kScreenWidth + x;
      if (expected[i] != got[i]) return PixelDifference{x, y, expected[i], got[i]};
    }
  return std::nullopt;
}
}  // namespace detail

// Success when every pixel of the rectangle has the colour; otherwise names the first that
// does not (row by row).
inline ::testing::AssertionResult RegionIs(const platform::Surface& s, int x1, int y1, int x2,
                                           int y2, int colour) {
  const detail::Rect r = detail::Clip(x1, y1, x2, y2);
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (s.getpixel(x, y) != colour)
        return ::testing::AssertionFailure() << PixelDifference{x, y, colour, s.getpixel(x, y)};
  return ::testing::AssertionSuccess();
}

// How many pixels of the rectangle have the colour.
inline int CountColour(const platform::Surface& s, int x1, int y1, int x2, int y2, int colour) {
  const detail::Rect r = detail::Clip(x1, y1, x2, y2);
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += s.getpixel(x, y) == colour;
  return n;
}

// The first pixel (row by row) where got differs from expected; nothing when they are equal.
inline std::optional<PixelDifference> FirstDifference(const platform::Surface& expected,
                                                      const platform::Surface& got) {
  return detail::FirstDifference(expected.pixels(), got.pixels());
}
inline std::optional<PixelDifference> FirstDifference(const Snapshot& expected,
                                                      const platform::Surface& got) {
  return detail::FirstDifference(expected.data(), got.pixels());
}

}  // namespace test_support
