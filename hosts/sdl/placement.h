#pragma once
// Where the 640x480 surface sits in the window, and which surface pixel a window position
// falls on. Plain arithmetic, so it is tested without a window.

#include <algorithm>
#include <cstdint>

#include "platform/surface.h"

namespace platform {

struct Placement {
  int x, y, w, h;  // in window pixels
  friend bool operator==(const Placement&, const Placement&) = default;
};

// Room left on the desktop for the window's frame and title bar.
inline constexpr int kFrameMarginX = 16;
inline constexpr int kFrameMarginY = 64;

// The largest whole scale at which the window fits a desktop area of w x h, at least 1.
constexpr int WindowScale(int w, int h) {
  return std::max(
      1, std::min((w - kFrameMarginX) / kScreenWidth, (h - kFrameMarginY) / kScreenHeight));
}

// Whether the window at scale 1 and a frame frameX wide and frameY high in all fit a
// desktop area of w x h.
constexpr bool WindowFits(int w, int h, int frameX, int frameY) {
  return w - frameX >= kScreenWidth && h - frameY >= kScreenHeight;
}

// A desktop area of w x h too small for the window at scale 1 with its frame: the game
// starts in full screen there, since a window hanging off the desktop hides its bottom rows
// and keeps the pointer from the screen's bottom edge. The frame is the margin above, not
// the window manager's real one: SDL learns that only some time after the window is shown
// (until then it reports none) and never on Wayland, and the margin is what WindowScale
// sizes the window by.
constexpr bool StartsFullScreen(int w, int h) {
  return !WindowFits(w, h, kFrameMarginX, kFrameMarginY);
}

// The surface in an area of w x h pixels: the largest whole multiple that fits, centred;
// an area smaller than the surface gets it shrunk with its aspect kept.
constexpr Placement FitSurface(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  const int scale = std::min(w / kScreenWidth, h / kScreenHeight);
  int dw = 0, dh = 0;
  if (scale >= 1) {
    dw = kScreenWidth * scale;
    dh = kScreenHeight * scale;
  } else if (w * kScreenHeight <= h * kScreenWidth) {
    dw = w;
    dh = std::max(1, w * kScreenHeight / kScreenWidth);
  } else {
    dh = h;
    dw = std::max(1, h * kScreenWidth / kScreenHeight);
  }
  return Placement{(w - dw) / 2, (h - dh) / 2, dw, dh};
}

struct SurfacePoint {
  std::uint16_t x, y;
  friend bool operator==(const SurfacePoint&, const SurfacePoint&) = default;
};

// The surface pixel under window position (wx, wy); beyond an edge of the picture it is
// that edge's pixel.
constexpr SurfacePoint WindowToSurface(const Placement& p, int wx, int wy) {
  const auto along = [](long long v, int origin, int extent, int size) {
    const long long s = (v - origin) * size / extent;
    return static_cast<std::uint16_t>(std::clamp<long long>(s, 0, size - 1));
  };
  return SurfacePoint{along(wx, p.x, p.w, kScreenWidth), along(wy, p.y, p.h, kScreenHeight)};
}

}  // namespace platform
