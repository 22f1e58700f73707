#include "platform/stroke_font.h"

#include <utility>

namespace platform {
namespace {

// ASCII 32..127, in file order.
constexpr std::size_t kGlyphCount = 96;

// Reads the characters of one record, which may go on over several physical lines: line
// ends inside a record are skipped, and so are carriage returns.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}

  // Skips blank lines between records; false at the end of the text.
  bool AtRecordStart() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n' || c == '\r' || c == ' ' || c == '\t') {
        // A record's header starts with spaces, so only skip a whitespace-only line.
        std::size_t end = pos_;
        while (end < text_.size() && text_[end] != '\n' &&
               (text_[end] == ' ' || text_[end] == '\t' || text_[end] == '\r'))
          ++end;
        if (end < text_.size() && text_[end] != '\n') return true;  // a record's indented header
        pos_ = end < text_.size() ? end + 1 : end;
        continue;
      }
      return true;
    }
    return false;
  }

  // The next character of the current record, joining wrapped lines; false at the end.
  bool Next(char& c) {
    while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    if (pos_ >= text_.size()) return false;
    c = text_[pos_++];
    return true;
  }

  // After a complete record only blanks may remain on its line.
  bool RestOfLineBlank() {
    while (pos_ < text_.size() && text_[pos_] != '\n') {
      const char c = text_[pos_++];
      if (c != ' ' && c != '\t' && c != '\r') return false;
    }
    if (pos_ < text_.size()) ++pos_;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A right-aligned decimal field of `width` characters (leading blanks, then digits).
bool ReadNumber(RecordReader& in, int width, int& value) {
  value = 0;
  bool digits = false;
  for (int i = 0; i < width; ++i) {
    char c = 0;
    if (!in.Next(c)) return false;
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return false;
    digits = true;
    value = value * 10 + (c - '0');
  }
  return digits;
}

// A coordinate character: printable and not a blank, as an offset from 'R'.
bool Coordinate(char c, std::int8_t& value) {
  if (c <= ' ' || c > '~') return false;
  value = static_cast<std::int8_t>(c - 'R');
  return true;
}

bool ReadGlyph(RecordReader& in, StrokeFont::Glyph& glyph) {
  int number = 0;
  int count = 0;
  if (!ReadNumber(in, 5, number) || !ReadNumber(in, 3, count) || count < 1) return false;
  char a = 0, b = 0;
  if (!in.Next(a) || !in.Next(b)) return false;
  if (!Coordinate(a, glyph.left) || !Coordinate(b, glyph.right) || glyph.left > glyph.right)
    return false;
  std::vector<StrokeFont::Point> stroke;
  for (int i = 1; i < count; ++i) {
    if (!in.Next(a) || !in.Next(b)) return false;
    if (a == ' ' && b == 'R') {  // pen up
      if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
      stroke.clear();
      continue;
    }
    StrokeFont::Point p{};
    if (!Coordinate(a, p.x) || !Coordinate(b, p.y)) return false;
    stroke.push_back(p);
  }
  if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
  return in.RestOfLineBlank();
}

}  // namespace

std::optional<StrokeFont> StrokeFont::Parse(std::string_view text) {
  StrokeFont font;
  RecordReader in(text);
  while (in.AtRecordStart()) {
    Glyph glyph;
    if (!ReadGlyph(in, glyph)) return std::nullopt;
    // Files with more than the ASCII set keep only its glyphs, but the rest must still parse.
    if (font.glyphs_.size() < kGlyphCount) font.glyphs_.push_back(std::move(glyph));
  }
  if (font.glyphs_.size() < kGlyphCount) return std::nullopt;
  return font;
}

const StrokeFont::Glyph* StrokeFont::GlyphOf(char c) const {
  const int index = static_cast<unsigned char>(c) - 32;
  if (index < 0 || index >= 95 || static_cast<std::size_t>(index) >= glyphs_.size()) return nullptr;
  return &glyphs_[static_cast<std::size_t>(index)];
}

}  // namespace platform
