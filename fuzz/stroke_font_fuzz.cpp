// Any text handed to the font parser: it either gives a font whose glyphs keep to their
// promises or nothing, and never reads or writes outside what it was given.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/stroke_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto font = platform::StrokeFont::Parse(text);
  if (!font) return 0;
  if (font->size() > 96) __builtin_trap();
  for (int c = 0; c < 256; ++c) {
    const platform::StrokeFont::Glyph* g = font->GlyphOf(static_cast<char>(c));
    const bool printable = c >= 32 && c <= 126;
    if (!printable && g != nullptr) __builtin_trap();
    if (g == nullptr) continue;
    for (const auto& stroke : g->strokes) {
      if (stroke.empty()) __builtin_trap();  // every stroke has a point
    }
  }
  return 0;
}
