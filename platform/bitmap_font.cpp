/*
 * Reads glyph rows and single pixels straight from the flat font table.
 */
#include "platform/bitmap_font.h"

namespace platform {

// Character 65 starts at byte 65 * 8 = 520.
const std::uint8_t* BitmapGlyph(unsigned char c) { return kFont8x8 + c * kGlyphSize; }

bool BitmapGlyphPixel(unsigned char c, int col, int row) {
  if (col < 0 || col >= kGlyphSize || row < 0 || row >= kGlyphSize) return false;
  return (BitmapGlyph(c)[row] >> (7 - col)) & 1;
}

}  // namespace platform
