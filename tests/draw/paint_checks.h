#pragma once
// Pixel read-back helpers for the painting tests, beside tests/support/pixel_check.h:
// where ink lands, and blocks compared with each other. Rectangles are inclusive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace drawtest {

struct Box {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Empty() const { return x2 < x1; }
  friend bool operator==(const Box&, const Box&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Box& b) {
    if (b.Empty()) return os << "(empty)";
    return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
  }
};

inline Box Shifted(Box b, int dx, int dy) {
  if (b.Empty()) return b;
  return {b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy};
}

// The smallest box around every pixel of the colour inside the rectangle.
inline Box InkBox(const platform::Surface& s, int colour, int x1, int y1, int x2, int y2) {
  Box b;
  bool any = false;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (s.getpixel(x, y) != colour) continue;
      if (!any) {
        b = {x, y, x, y};
        any = true;
      } else {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
    }
  }
  return b;
}

inline std::vector<std::uint8_t> Snapshot(const platform::Surface& s, int x1, int y1, int x2,
                                          int y2) {
  std::vector<std::uint8_t> px;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) px.push_back(static_cast<std::uint8_t>(s.getpixel(x, y)));
  return px;
}

// Whether the w x h block at (ax, ay) looks exactly like the one at (bx, by).
inline bool SameBlock(const platform::Surface& s, int ax, int ay, int bx, int by, int w, int h) {
  return Snapshot(s, ax, ay, ax + w - 1, ay + h - 1) == Snapshot(s, bx, by, bx + w - 1, by + h - 1);
}

// Where the ink of a text lands relative to the point it is drawn at, in the given 8x8 font
// size; measured on a scratch strip at the bottom of the screen, which is cleared again.
inline Box TextInk(platform::Surface& s, std::string_view text, int size = 0) {
  constexpr int kX = 8, kY = 440;
  s.settextstyle(platform::DEFAULT_FONT, 0, size);
  s.setfillstyle(platform::SOLID_FILL, 0);
  s.bar(0, kY - 8, 639, 479);
  s.setcolor(15);
  s.outtextxy(kX, kY, text);
  const Box ink = InkBox(s, 15, 0, kY - 8, 639, 479);
  s.bar(0, kY - 8, 639, 479);
  s.settextstyle(platform::DEFAULT_FONT, 0, 0);
  return Shifted(ink, -kX, -kY);
}

// Success when the block at (x, y) shows the picture: one string a row, one hex digit a
// pixel's colour number. A failure names the first pixel that differs and shows the block.
inline ::testing::AssertionResult ShowsPicture(const platform::Surface& s, int x, int y,
                                               const std::vector<std::string>& picture) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string seen;
  int badX = -1, badY = -1;
  for (std::size_t r = 0; r < picture.size(); ++r) {
    seen += "      \"";
    for (std::size_t c = 0; c < picture[r].size(); ++c) {
      const int px = x + static_cast<int>(c), py = y + static_cast<int>(r);
      const char got = kDigits[s.getpixel(px, py) & 0x0F];
      seen += got;
      if (got != picture[r][c] && badX < 0) badX = px, badY = py;
    }
    seen += "\",\n";
  }
  if (badX < 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << badX << ", " << badY << ") differs; the block shows\n"
         << seen;
}

}  // namespace drawtest
