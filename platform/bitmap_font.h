#pragma once
// The 8x8 bitmap font: 256 glyphs of 8 rows, top row first, bit 7 the leftmost pixel.

#include <cstdint>

namespace platform {

inline constexpr int kGlyphSize = 8;

// Generated at build time from the font table.
extern const std::uint8_t kFont8x8[2048];

// The 8 rows of character c's glyph.
const std::uint8_t* BitmapGlyph(unsigned char c);

// Whether pixel (col, row) of character c's glyph is set; false outside 0..7.
bool BitmapGlyphPixel(unsigned char c, int col, int row);

}  // namespace platform
