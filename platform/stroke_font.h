#pragma once
// A stroked (vector) font read from a Hershey .jhf file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StrokeFont {
 public:
  struct Point {
    std::int8_t x;
    std::int8_t y;
  };
  struct Glyph {
    std::int8_t left = 0;   // left extent, relative to the glyph's centre line
    std::int8_t right = 0;  // right extent
    // Pen strokes: each a polyline of at least one point.
    std::vector<std::vector<Point>> strokes;
  };

  // Parses the text of a .jhf file; nothing when it is truncated or malformed.
  static std::optional<StrokeFont> Parse(std::string_view text);
  // Reads and parses a file; nothing when it is missing or damaged. Not in the web page,
  // which has no files.
  static std::optional<StrokeFont> Load(const std::string& path);

  // The glyph of a printable ASCII character (32..126); nullptr for others.
  const Glyph* GlyphOf(char c) const;
  std::size_t size() const { return glyphs_.size(); }

 private:
  std::vector<Glyph> glyphs_;  // glyphs_[i] is character 32 + i
};

// The title's script font. On the desktop: scriptc.jhf from the current directory when
// there is one there, else from the system's Hershey font folder; nullptr when the file it
// takes cannot be read. In the web page: the copy compiled in (script_font_text.h).
std::shared_ptr<const StrokeFont> LoadScriptFont();

}  // namespace platform
