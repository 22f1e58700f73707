#pragma once
// The indexed screen painted into a window's own pixels: scaled by nearest pixel into an
// area of the target, in whatever pixel format the target has. Plain memory, so it is tested
// and measured without a window.

#include <array>
#include <cstdint>

namespace platform {

// Colour numbers, one byte each, row after row (only the low 4 bits count).
struct IndexedPicture {
  const std::uint8_t* pixels;
  int width, height;
};

// Pixels of 1 to 4 bytes, rows pitch bytes apart; a pixel value is stored least significant
// byte first, as SDL lays out its surfaces on little-endian machines.
struct PixelTarget {
  void* pixels;
  int width, height, pitch, bytesPerPixel;
};

// The target's pixel value for each colour number.
using TargetPalette = std::array<std::uint32_t, 16>;

// Where the picture lands in the target, in target pixels.
struct TargetArea {
  int x, y, w, h;
};

// Target rows first..last, or none when first > last.
struct TargetRows {
  int first, last;
};

// Paints picture rows first..last into the area, each target pixel taking the colour of the
// picture pixel it falls on; gives the target rows painted. At a whole scale every picture
// pixel becomes an exact block. The area must lie inside the target.
TargetRows PaintRows(const IndexedPicture& picture, int first, int last, const TargetArea& area,
                     const TargetPalette& palette, const PixelTarget& target);

// Fills everything of the target outside the area with value.
void FillAround(const TargetArea& area, std::uint32_t value, const PixelTarget& target);

}  // namespace platform
