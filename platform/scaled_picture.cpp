/*
 * Scales a picture of colour numbers into a window's pixel memory and fills the border around it.
 * PaintRows works out which target rows show the requested picture rows, paints each distinct
 * picture row once and copies it for the target rows that repeat it. The column and row mappings
 * both round down, so the row range worked out in PaintRows must stay the exact inverse of
 * SourceRow. FillAround covers the rest of the target and clips the area itself, which PaintRows
 * does not.
 */
#include "platform/scaled_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

template <int Bytes>
void Store(std::uint8_t* at, std::uint32_t value) {
  if constexpr (Bytes == 4) {
    std::memcpy(at, &value, 4);  // the machine's own order: the surface's on little-endian
  } else {
    for (int b = 0; b < Bytes; ++b) at[b] = static_cast<std::uint8_t>(value >> (8 * b));
  }
}

// One picture row across the area: each source pixel repeated scale times, or, when the area
// is not a whole multiple, each target pixel from the source pixel it falls on.
template <int Bytes>
void PaintLine(const std::uint8_t* src, int width, int areaWidth, const TargetPalette& palette,
               std::uint8_t* out) {
  // A width of 4 in an area of 12 gives blocks of 3 pixels, with no division per pixel.
  if (areaWidth % width == 0) {
    const int scale = areaWidth / width;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = palette[src[x] & 15u];
      for (int k = 0; k < scale; ++k, out += Bytes) Store<Bytes>(out, value);
    }
    return;
  }
  for (int tx = 0; tx < areaWidth; ++tx, out += Bytes) {
    // Width 4 in an area of 10 gives blocks of 3, 2, 3 and 2 pixels; an area narrower than the
    // picture skips columns. The product is taken in long long so that it cannot overflow an int.
    const int x = static_cast<int>(static_cast<long long>(tx) * width / areaWidth);
    Store<Bytes>(out, palette[src[x] & 15u]);
  }
}

// Turns the run-time pixel size into a template argument once per line, so the inner loops hold no
// test of it.
void PaintLineAny(int bytes, const std::uint8_t* src, int width, int areaWidth,
                  const TargetPalette& palette, std::uint8_t* out) {
  switch (bytes) {
    case 1: PaintLine<1>(src, width, areaWidth, palette, out); break;
    case 2: PaintLine<2>(src, width, areaWidth, palette, out); break;
    case 3: PaintLine<3>(src, width, areaWidth, palette, out); break;
    default: PaintLine<4>(src, width, areaWidth, palette, out); break;
  }
}

std::uint8_t* TargetRow(const PixelTarget& target, int y) {
  return static_cast<std::uint8_t*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch;
}

// The picture row that target row y of the area shows.
int SourceRow(const IndexedPicture& picture, const TargetArea& area, int y) {
  return static_cast<int>(static_cast<long long>(y) * picture.height / area.h);
}

void FillSpan(std::uint8_t* at, int count, std::uint32_t value, int bytes) {
  if (count <= 0) return;
  // The first pixel is written by hand as the seed for the copies below.
  for (int b = 0; b < bytes; ++b) at[b] = static_cast<std::uint8_t>(value >> (8 * b));
  // Doubling copies: each pass copies what is already filled.
  const std::size_t total = static_cast<std::size_t>(count) * static_cast<std::size_t>(bytes);
  std::size_t done = static_cast<std::size_t>(bytes);
  while (done < total) {
    // Never more than is already filled, so source and destination do not overlap: 5 pixels of 4
    // bytes grow 4, 8, 16, 20.
    const std::size_t n = std::min(done, total - done);
    std::memcpy(at + done, at, n);
    done += n;
  }
}

}  // namespace

TargetRows PaintRows(const IndexedPicture& picture, int first, int last, const TargetArea& area,
                     const TargetPalette& palette, const PixelTarget& target) {
  // Rows outside the picture are dropped; an empty range or area paints nothing and returns first
  // > last.
  first = std::max(first, 0);
  last = std::min(last, picture.height - 1);
  if (first > last || area.w <= 0 || area.h <= 0) return TargetRows{0, -1};
  // The area rows showing picture rows first..last: those whose source row lies in between.
  const auto h = static_cast<long long>(area.h);
  // Rounded up to the first row that maps to first, while the next line finds the last row before
  // last + 1 begins. With 4 picture rows in an area of 10, rows 1..2 give from = 13 / 4 = 3 and to
  // = 29 / 4 = 7.
  const int from = static_cast<int>((first * h + picture.height - 1) / picture.height);
  const int to = static_cast<int>(((last + 1) * h - 1) / picture.height);
  // Happens when the area is lower than the picture: of 10 rows shown in 4, row 1 falls between
  // target rows.
  if (from > to) return TargetRows{0, -1};

  const std::size_t lineBytes =
      static_cast<std::size_t>(area.w) * static_cast<std::size_t>(target.bytesPerPixel);
  const std::size_t xOffset =
      static_cast<std::size_t>(area.x) * static_cast<std::size_t>(target.bytesPerPixel);
  int painted = -1;  // the source row of the previous target row
  for (int y = from; y <= to; ++y) {
    const int row = SourceRow(picture, area, y);
    std::uint8_t* out = TargetRow(target, area.y + y) + xOffset;
    if (row == painted) {
      // The previous target row was painted in this same call, so its pixels are already right;
      // only the area's width is copied, leaving the border alone.
      std::memcpy(out, out - target.pitch, lineBytes);
      continue;
    }
    PaintLineAny(target.bytesPerPixel,
                 picture.pixels + static_cast<std::ptrdiff_t>(row) * picture.width, picture.width,
                 area.w, palette, out);
    painted = row;
  }
  return TargetRows{area.y + from, area.y + to};
}

void FillAround(const TargetArea& area, std::uint32_t value, const PixelTarget& target) {
  const int bytes = target.bytesPerPixel;
  const int top = std::clamp(area.y, 0, target.height);
  // Clamped from top rather than 0, so bottom never lies above it: an area at y = -5 with height 3
  // gives 0 and 0, and every row is filled whole.
  const int bottom = std::clamp(area.y + area.h, top, target.height);
  const int left = std::clamp(area.x, 0, target.width);
  const int right = std::clamp(area.x + area.w, left, target.width);
  for (int y = 0; y < target.height; ++y) {
    std::uint8_t* row = TargetRow(target, y);
    if (y < top || y >= bottom) {
      FillSpan(row, target.width, value, bytes);
    } else {
      FillSpan(row, left, value, bytes);
      FillSpan(row + static_cast<std::ptrdiff_t>(right) * bytes, target.width - right, value,
               bytes);
    }
  }
}

}  // namespace platform
