/*
 * Draws lines, fills, curves, text and saved blocks into one array of palette indexes, a byte per
 * pixel, clipped to the screen. A drawing call reports its raw arguments through Tell, raises
 * version_ so that a viewer can notice the change, and hands the work to private helpers that do
 * neither. Colours, line pattern, fill and font are state kept between calls: the setters change
 * it and later drawing reads it. Text measuring uses the same font choice and scaling as text
 * drawing, so the two must change together. Coordinates may be any int, hence the 64-bit sums and
 * the clamping before they are narrowed again.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/bitmap_font.h"
#include "platform/stroke_font.h"

namespace platform {
namespace {

using Int64 = long long;

// DrawLine compares the pattern with this value to choose its shortcut for unbroken horizontal and
// vertical lines.
constexpr std::uint16_t kSolidPattern = 0xFFFF;
// Beyond this an ellipse is far larger than the screen; capping keeps the arithmetic in range.
constexpr int kMaxRadius = 8191;
constexpr int kMaxTextSize = 10;
// The stroked text box spans Hershey rows -16..16 (its top maps to the y of outtextxy).
constexpr int kStrokeTop = -16;
constexpr int kStrokeHeight = 32;

// floor(a / b) for b > 0.
Int64 FloorDiv(Int64 a, Int64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// v * mult / div rounded to the nearest pixel (halves upwards).
int Scale(Int64 v, int mult, int div) {
  // Adding half the divisor before flooring does the rounding, with everything doubled to stay in
  // integers: 5 * 1 / 2 gives 12 / 4 = 3, and -5 * 1 / 2 gives -8 / 4 = -2.
  return static_cast<int>(FloorDiv(2 * v * mult + div, 2 * Int64{div}));
}

// The limit of 2^30 lies far off the screen yet leaves room to add small offsets in int without
// overflow.
int ClampInt(Int64 v) {
  return static_cast<int>(std::clamp<Int64>(v, -(Int64{1} << 30), Int64{1} << 30));
}

// The points of one quarter of an ellipse (x, y >= 0), from (0, ry) round to (rx, 0), by the
// midpoint method.
std::vector<std::pair<int, int>> QuarterEllipse(int rx, int ry) {
  // With rx = ry = 2 the result is (0,2), (1,2), (2,1), (2,0). A row can have several points, but
  // each row from 0 to ry has at least one, which fillellipse relies on.
  std::vector<std::pair<int, int>> points;
  // A zero radius leaves a straight line, or the single point (0,0) when both are zero. These
  // points run outwards from the centre instead.
  if (rx == 0 || ry == 0) {
    for (int x = 0; x <= rx; ++x) points.emplace_back(x, 0);
    for (int y = 1; y <= ry; ++y) points.emplace_back(0, y);
    return points;
  }
  // The products need 64 bits: at the largest radius 4 * a2 * b2 is about 1.8e16.
  const Int64 a2 = Int64{rx} * rx;
  const Int64 b2 = Int64{ry} * ry;
  Int64 x = 0;
  Int64 y = ry;
  // Region 1: the slope is shallower than -1, step x.
  Int64 d = 4 * b2 - 4 * a2 * ry + a2;  // 4 * (b2 - a2*ry + a2/4)
  // d is four times the ellipse equation at (x + 1, y - 1/2), the midpoint between the two
  // candidate pixels; the factor keeps the halves whole. Negative means the midpoint is inside the
  // curve, so y stays.
  while (b2 * x <= a2 * y) {
    points.emplace_back(static_cast<int>(x), static_cast<int>(y));
    if (d < 0) {
      d += 4 * b2 * (2 * x + 3);
    } else {
      d += 4 * b2 * (2 * x + 3) + 4 * a2 * (-2 * y + 2);
      --y;
    }
    ++x;
  }
  // Region 2: step y.
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  // d was worked out afresh because the midpoint tested is now (x + 1/2, y - 1). Positive means it
  // is outside the curve, so x stays. One point is added per row, down to row 0.
  while (y >= 0) {
    points.emplace_back(static_cast<int>(x), static_cast<int>(y));
    if (d > 0) {
      d += 4 * a2 * (-2 * y + 3);
    } else {
      d += 4 * b2 * (2 * x + 2) + 4 * a2 * (-2 * y + 3);
      ++x;
    }
    --y;
  }
  return points;
}

// Whether an angle (degrees, 0..360) lies on the arc from a to b counter-clockwise.
bool OnArc(double t, double a, double b) {
  // Absorbs the rounding of atan2 and the conversion to degrees, so that the arc's end points are
  // not lost.
  constexpr double kEps = 1e-9;
  if (a <= b) return t >= a - kEps && t <= b + kEps;
  // The arc passes through 0 degrees: from 300 to 30 it takes in 310 and 10 but not 100.
  return t >= a - kEps || t <= b + kEps;
}

// The remainder keeps the sign of the angle, hence the second step: -90 becomes 270. 360 becomes
// 0, so an arc from 270 to 360 reaches OnArc as 270 to 0 and takes its wrapping branch.
double NormaliseDegrees(Int64 angle) { return static_cast<double>(((angle % 360) + 360) % 360); }

}  // namespace

// The trailing parentheses zero the array, so a new surface is colour 0 throughout.
Surface::Surface() : pixels_(new std::uint8_t[kScreenWidth * kScreenHeight]()) {}
Surface::~Surface() = default;

// The observer is told the colour as given, while the pixels keep its low four bits: 17 fills with
// 1.
void Surface::Clear(int colour) {
  Tell(DrawCall::kClear, {colour});
  ++version_;
  std::memset(pixels_.get(), colour & 15, kScreenWidth * kScreenHeight);
}

// ---- state ----

void Surface::setcolor(int colour) {
  Tell(DrawCall::kSetColor, {colour});
  colour_ = colour & 15;
}

// The pattern is stored unchecked, since FillColourNow only asks whether it is EMPTY_FILL.
void Surface::setfillstyle(int pattern, int colour) {
  Tell(DrawCall::kSetFillStyle, {pattern, colour});
  fillPattern_ = pattern;
  fillColour_ = colour & 15;
}

void Surface::setlinestyle(int style, std::uint16_t pattern, int thickness) {
  Tell(DrawCall::kSetLineStyle, {style, pattern, thickness});
  // Every thickness draws one pixel wide.
  static constexpr std::uint16_t kPresets[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
  // An unknown style leaves the previous one in force, and cannot index past the presets below.
  if (style < SOLID_LINE || style > USERBIT_LINE) return;
  lineStyle_ = style;
  linePattern_ = style == USERBIT_LINE ? pattern : kPresets[style];
}

void Surface::settextstyle(int font, int direction, int size) {
  Tell(DrawCall::kSetTextStyle, {font, direction, size});
  direction_ = direction;
  // Size 0 is kept as such; BitmapScale draws it as 1. Stroked text ignores the size and follows
  // setusercharsize.
  textSize_ = std::clamp(size, 0, kMaxTextSize);
  font_ = font == SCRIPT_FONT ? SCRIPT_FONT : DEFAULT_FONT;
  if (font_ == SCRIPT_FONT) {
    // The loader runs at the first request for the script font and not again, even if it failed,
    // until SetStrokeFontLoader sets a new one.
    if (!strokeFontTried_) {
      strokeFontTried_ = true;
      if (strokeFontLoader_ != nullptr) strokeFont_ = strokeFontLoader_();
    }
    if (!strokeFont_) {
      // No font file: the 8x8 font at normal size stands in.
      font_ = DEFAULT_FONT;
      textSize_ = 1;
    }
  }
}

void Surface::setusercharsize(int multx, int divx, int multy, int divy) {
  Tell(DrawCall::kSetUserCharSize, {multx, divx, multy, divy});
  // One bad value rejects all four, so the old ratios stay whole and Scale never divides by zero
  // or a negative number.
  if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) return;
  userMultX_ = multx;
  userDivX_ = divx;
  userMultY_ = multy;
  userDivY_ = divy;
}

// Forgets the loaded font as well. If the script font is selected at that moment, text falls back
// to the bitmap font until settextstyle asks for the script font again and so calls the new
// loader.
void Surface::SetStrokeFontLoader(std::shared_ptr<const StrokeFont> (*loader)()) {
  strokeFontLoader_ = loader;
  strokeFontTried_ = false;
  strokeFont_.reset();
}

// ---- pixels ----

void Surface::Plot(int x, int y, int colour) {
  // As unsigned, a negative coordinate becomes a huge one, so a single comparison checks both ends
  // of the range.
  if (static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
      static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight))
    Row(y)[x] = static_cast<std::uint8_t>(colour & 15);
}

// Both ends are included. Unlike FillRect it does not swap reversed ends: x1 > x2 draws nothing.
void Surface::Span(int x1, int x2, int y, int colour) {
  if (static_cast<unsigned>(y) >= static_cast<unsigned>(kScreenHeight)) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  if (x1 > x2) return;
  std::memset(Row(y) + x1, colour & 15, static_cast<std::size_t>(x2 - x1 + 1));
}

void Surface::FillRect(int x1, int y1, int x2, int y2, int colour) {
  // The corners may come in any order, but must be sorted before clipping, which takes x1 and y1
  // as the lower ends.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  const std::size_t width = static_cast<std::size_t>(x2 - x1 + 1);
  const int value = colour & 15;
  for (int y = y1; y <= y2; ++y) std::memset(Row(y) + x1, value, width);
}

void Surface::putpixel(int x, int y, int colour) {
  Tell(DrawCall::kPutPixel, {x, y, colour});
  ++version_;
  Plot(x, y, colour);
}

int Surface::getpixel(int x, int y) const {
  // Reading off the screen gives 0, which cannot be told from a real pixel of colour 0.
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(kScreenWidth) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(kScreenHeight))
    return 0;
  return pixels_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

// ---- lines ----

// The line steps one pixel at a time along its longer axis; the other coordinate is the
// exact one rounded (halves away from the lower end), so a line covers the same pixels in
// either direction. The i-th pixel from (x1, y1) is drawn when pattern bit 15 - i % 16 is set.
void Surface::DrawLine(int x1, int y1, int x2, int y2, std::uint16_t pattern) {
  // The difference of two ints can overflow an int, so the whole calculation is done in 64 bits.
  const Int64 dx = Int64{x2} - x1;
  const Int64 dy = Int64{y2} - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const Int64 n = xMajor ? std::llabs(dx) : std::llabs(dy);
  // Start from the end with the lower major coordinate.
  const bool fromFirst = xMajor ? dx >= 0 : dy >= 0;
  // Rounding is measured from this end whichever way the line was given, which is what makes both
  // directions cover the same pixels.
  const Int64 major0 = xMajor ? (fromFirst ? x1 : x2) : (fromFirst ? y1 : y2);
  const Int64 minor0 = xMajor ? (fromFirst ? y1 : y2) : (fromFirst ? x1 : x2);
  const Int64 minorDelta = xMajor ? (fromFirst ? dy : -dy) : (fromFirst ? dx : -dx);
  const Int64 m = std::llabs(minorDelta);
  const Int64 sign = minorDelta < 0 ? -1 : 1;
  const Int64 limit = xMajor ? kScreenWidth - 1 : kScreenHeight - 1;
  // Only the steps whose major coordinate is on the screen.
  const Int64 kFirst = std::max<Int64>(0, -major0);
  // With major0 = -5 and a far end well past the right edge, k runs from 5 to kScreenWidth + 4.
  // However long the line, the loops below take no more steps than the screen has pixels along
  // that axis.
  const Int64 kLast = std::min<Int64>(n, limit - major0);
  if (kFirst > kLast) return;

  // A single point also comes here when the pattern is solid: both differences are 0, so it counts
  // as horizontal and becomes a Span of one pixel.
  if (pattern == kSolidPattern && m == 0) {
    if (xMajor) {
      Span(static_cast<int>(major0 + kFirst), static_cast<int>(major0 + kLast),
           static_cast<int>(minor0), colour_);
    } else if (minor0 >= 0 && minor0 < kScreenWidth) {
      for (Int64 k = kFirst; k <= kLast; ++k)
        Row(static_cast<int>(major0 + k))[minor0] = static_cast<std::uint8_t>(colour_);
    }
    return;
  }
  for (Int64 k = kFirst; k <= kLast; ++k) {
    // k counts from the lower end but the pattern from (x1, y1). On a line from x = 9 down to 0, k
    // = 0 is the tenth pixel drawn, i = 9, and tests bit 6.
    const Int64 i = fromFirst ? k : n - k;
    if (!((pattern >> (15 - i % 16)) & 1)) continue;
    Int64 step = 0;
    // n is 0 for a single point with a broken pattern, where the division would fail.
    if (n > 0) {
      // Rounds k * m / n to the nearest, halves up: for n = 4 and m = 2 the steps are 0, 1, 1, 2,
      // 2. With extreme coordinates 2 * k * m can reach about 2^64, too much for 64 bits.
      step = static_cast<Int64>((static_cast<__int128>(2) * k * m + n) /
                                (static_cast<__int128>(2) * n));
    }
    const Int64 minor = minor0 + sign * step;
    const Int64 major = major0 + k;
    // Only the major coordinate was clipped beforehand, so the minor one is checked at each pixel.
    if (xMajor) {
      if (minor >= 0 && minor < kScreenHeight)
        Row(static_cast<int>(minor))[major] = static_cast<std::uint8_t>(colour_);
    } else if (minor >= 0 && minor < kScreenWidth) {
      Row(static_cast<int>(major))[minor] = static_cast<std::uint8_t>(colour_);
    }
  }
}

void Surface::line(int x1, int y1, int x2, int y2) {
  Tell(DrawCall::kLine, {x1, y1, x2, y2});
  ++version_;
  DrawLine(x1, y1, x2, y2, linePattern_);
}

void Surface::rectangle(int x1, int y1, int x2, int y2) {
  Tell(DrawCall::kRectangle, {x1, y1, x2, y2});
  ++version_;
  // The sides run head to tail round the rectangle, and each starts the line pattern anew at its
  // first corner.
  DrawLine(x1, y1, x2, y1, linePattern_);
  DrawLine(x2, y1, x2, y2, linePattern_);
  DrawLine(x2, y2, x1, y2, linePattern_);
  DrawLine(x1, y2, x1, y1, linePattern_);
}

// ---- fills ----

int Surface::FillColourNow() const { return fillPattern_ == EMPTY_FILL ? 0 : fillColour_; }

void Surface::bar(int x1, int y1, int x2, int y2) {
  Tell(DrawCall::kBar, {x1, y1, x2, y2});
  ++version_;
  // Every pattern but the empty one fills solid.
  FillRect(x1, y1, x2, y2, FillColourNow());
}

// ---- curves ----

void Surface::DrawArc(int x, int y, int stangle, int endangle, int xradius, int yradius,
                      bool full) {
  // A negative radius counts as its size. The lower cap comes before abs because the most negative
  // int has no positive counterpart.
  const int rx = std::min(std::abs(std::max(xradius, -kMaxRadius)), kMaxRadius);
  const int ry = std::min(std::abs(std::max(yradius, -kMaxRadius)), kMaxRadius);
  if (Int64{x} + rx < 0 || Int64{x} - rx >= kScreenWidth || Int64{y} + ry < 0 ||
      Int64{y} - ry >= kScreenHeight)
    return;
  const double a = NormaliseDegrees(stangle);
  const double b = NormaliseDegrees(endangle);
  // Tested on the raw angles, since 0 to 360 normalises to 0 to 0 and would leave a single
  // direction.
  full = full || std::llabs(Int64{endangle} - stangle) >= 360;
  for (const auto& [px, py] : QuarterEllipse(rx, ry)) {
    for (int q = 0; q < 4; ++q) {
      // Each quarter point is mirrored into the four quadrants. Points on an axis are plotted
      // twice, which does no harm as Plot just overwrites.
      const int ox = (q == 1 || q == 2) ? -px : px;
      const int oy = (q >= 2) ? py : -py;  // q 0 and 1 are the upper half (screen y smaller)
      // Scaling by the other radius undoes the stretch: with radii 100 and 50, the point 71 right
      // and 35 up counts as about 45 degrees, not the 26 seen on the screen.
      if (!full) {
        // The angle on the unit circle the ellipse is stretched from; y grows downwards.
        const double t =
            (rx > 0 && ry > 0)
                ? std::atan2(-static_cast<double>(oy) * rx, static_cast<double>(ox) * ry)
                : std::atan2(-static_cast<double>(oy), static_cast<double>(ox));
        double deg = t * 180.0 / 3.14159265358979323846;
        // atan2 gives -180 to 180, while OnArc expects 0 to 360.
        if (deg < 0) deg += 360.0;
        if (!OnArc(deg, a, b)) continue;
      }
      Plot(ClampInt(Int64{x} + ox), ClampInt(Int64{y} + oy), colour_);
    }
  }
}

void Surface::circle(int x, int y, int radius) {
  Tell(DrawCall::kCircle, {x, y, radius});
  ++version_;
  DrawArc(x, y, 0, 360, radius, radius, true);
}

void Surface::ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  Tell(DrawCall::kEllipse, {x, y, stangle, endangle, xradius, yradius});
  ++version_;
  DrawArc(x, y, stangle, endangle, xradius, yradius, false);
}

void Surface::fillellipse(int x, int y, int xradius, int yradius) {
  Tell(DrawCall::kFillEllipse, {x, y, xradius, yradius});
  ++version_;
  const int rx = std::min(std::abs(std::max(xradius, -kMaxRadius)), kMaxRadius);
  const int ry = std::min(std::abs(std::max(yradius, -kMaxRadius)), kMaxRadius);
  if (Int64{x} + rx < 0 || Int64{x} - rx >= kScreenWidth || Int64{y} + ry < 0 ||
      Int64{y} - ry >= kScreenHeight)
    return;
  // Fill each row out to the outline, then draw the outline over it.
  std::vector<int> halfWidth(static_cast<std::size_t>(ry) + 1, 0);
  // Takes the widest point of each row, as flat parts of the curve have several: radii of 2 give
  // half widths 2, 2, 1 for rows 0 to 2.
  for (const auto& [px, py] : QuarterEllipse(rx, ry))
    halfWidth[static_cast<std::size_t>(py)] = std::max(halfWidth[static_cast<std::size_t>(py)], px);
  const int fill = FillColourNow();
  for (int oy = 0; oy <= ry; ++oy) {
    const int hw = halfWidth[static_cast<std::size_t>(oy)];
    const int left = ClampInt(Int64{x} - hw);
    const int right = ClampInt(Int64{x} + hw);
    Span(left, right, ClampInt(Int64{y} + oy), fill);
    // Row 0 is its own mirror image and is painted once.
    if (oy != 0) Span(left, right, ClampInt(Int64{y} - oy), fill);
  }
  // The fill reaches the outline's own pixels, so the outline must come last to keep the drawing
  // colour.
  DrawArc(x, y, 0, 360, rx, ry, true);
}

// ---- text ----

int Surface::BitmapScale() const { return std::max(textSize_, 1); }

// A null result means the bitmap font. Drawing and measuring both decide by this, so they agree
// even when the script font is selected but not loaded.
const StrokeFont* Surface::ActiveStrokeFont() const {
  return font_ == SCRIPT_FONT ? strokeFont_.get() : nullptr;
}

void Surface::DrawBitmapText(int x, int y, std::string_view text, int scale) {
  const int cell = kGlyphSize * scale;
  // In 64 bits, so that a long text cannot overflow the position.
  Int64 left = x;
  for (const char ch : text) {
    const std::uint8_t* glyph = BitmapGlyph(static_cast<unsigned char>(ch));
    // Text only advances to the right, so no later character can show either.
    if (left >= kScreenWidth) break;
    // When the whole cell is on the screen, the branch below may write through Row without
    // checking each pixel.
    const bool inside =
        left >= 0 && left + cell <= kScreenWidth && y >= 0 && Int64{y} + cell <= kScreenHeight;
    if (inside && scale == 1) {
      // The common case: a whole normal-size glyph on the screen, written row by row.
      const auto value = static_cast<std::uint8_t>(colour_);
      for (int r = 0; r < kGlyphSize; ++r) {
        const std::uint8_t bits = glyph[r];
        if (bits == 0) continue;
        std::uint8_t* out = Row(y + r) + left;
        for (int c = 0; c < kGlyphSize; ++c)
          if ((bits >> (7 - c)) & 1) out[c] = value;
      }
    } else if (left + cell > 0 && Int64{y} + cell > 0 && y < kScreenHeight) {
      for (int r = 0; r < kGlyphSize; ++r) {
        const std::uint8_t bits = glyph[r];
        if (bits == 0) continue;
        for (int c = 0; c < kGlyphSize; ++c) {
          if (!((bits >> (7 - c)) & 1)) continue;
          const int px = static_cast<int>(left) + c * scale;
          const int py = y + r * scale;
          if (scale == 1) {
            Plot(px, py, colour_);
          } else {
            // Each font pixel becomes a square: at scale 2, column 3 of row 1 covers x + 6 to x +
            // 7 and y + 2 to y + 3 from the cell's corner.
            for (int dy = 0; dy < scale; ++dy) Span(px, px + scale - 1, py + dy, colour_);
          }
        }
      }
    }
    left += cell;
  }
}

void Surface::DrawStrokeText(int x, int y, std::string_view text, const StrokeFont& font) {
  Int64 pen = 0;  // in font units from x
  for (const char ch : text) {
    const StrokeFont::Glyph* g = font.GlyphOf(ch);
    if (g == nullptr) g = font.GlyphOf('?');
    if (g == nullptr) continue;
    // Glyph coordinates are relative to a centre line, so this puts the left extent at the pen:
    // with left = -8 and right = 8 the first origin is 8, and the pen moves on by 16.
    const Int64 origin = pen - g->left;
    auto toX = [&](int gx) {
      // The position along the whole text is scaled, not each glyph's width, so rounding errors do
      // not add up from letter to letter.
      return ClampInt(x + Int64{Scale(origin + gx, userMultX_, userDivX_)});
    };
    auto toY = [&](int gy) {
      return ClampInt(y + Int64{Scale(gy - kStrokeTop, userMultY_, userDivY_)});
    };
    for (const auto& stroke : g->strokes) {
      // A stroke of one point has no segment for the loop below and would vanish without this dot.
      if (stroke.size() == 1) Plot(toX(stroke[0].x), toY(stroke[0].y), colour_);
      for (std::size_t i = 1; i < stroke.size(); ++i)
        DrawLine(toX(stroke[i - 1].x), toY(stroke[i - 1].y), toX(stroke[i].x), toY(stroke[i].y),
                 kSolidPattern);
    }
    pen += g->right - g->left;
    if (Int64{x} + Scale(pen, userMultX_, userDivX_) > kScreenWidth + 1000)
      break;  // nothing more can show
  }
}

void Surface::outtextxy(int x, int y, std::string_view text) {
  Tell(DrawCall::kOutTextXY, {x, y}, text);
  ++version_;
  if (const StrokeFont* font = ActiveStrokeFont()) {
    DrawStrokeText(x, y, text, *font);
  } else {
    DrawBitmapText(x, y, text, BitmapScale());
  }
}

int Surface::textwidth(std::string_view text) const {
  if (const StrokeFont* font = ActiveStrokeFont()) {
    Int64 units = 0;
    for (const char ch : text) {
      const StrokeFont::Glyph* g = font->GlyphOf(ch);
      if (g == nullptr) g = font->GlyphOf('?');
      if (g != nullptr) units += g->right - g->left;
    }
    return ClampInt(Scale(units, userMultX_, userDivX_));
  }
  return ClampInt(Int64{kGlyphSize} * BitmapScale() * static_cast<Int64>(text.size()));
}

// The height belongs to the font and its scale, whatever the text says.
int Surface::textheight(std::string_view /*text*/) const {
  if (ActiveStrokeFont() != nullptr) return Scale(kStrokeHeight, userMultY_, userDivY_);
  return kGlyphSize * BitmapScale();
}

// Gives the offset from the position passed to outtextxy to the leftmost and the topmost ink. The
// two are found separately, so there need be no ink at the corner itself. Text without ink, such
// as an empty one, gives false and zeros.
bool Surface::textinkcorner(std::string_view text, int& dx, int& dy) const {
  Int64 left = std::numeric_limits<Int64>::max();
  Int64 top = left;
  const auto ink = [&](Int64 x, Int64 y) {
    left = std::min(left, x);
    top = std::min(top, y);
  };
  if (const StrokeFont* font = ActiveStrokeFont()) {
    // Strokes run straight between their points, so the points bound the ink.
    Int64 pen = 0;
    for (const char ch : text) {
      const StrokeFont::Glyph* g = font->GlyphOf(ch);
      if (g == nullptr) g = font->GlyphOf('?');
      if (g == nullptr) continue;
      const Int64 origin = pen - g->left;
      for (const auto& stroke : g->strokes)
        for (const StrokeFont::Point& p : stroke)
          ink(Scale(origin + p.x, userMultX_, userDivX_),
              Scale(p.y - kStrokeTop, userMultY_, userDivY_));
      pen += g->right - g->left;
    }
  } else {
    const int scale = BitmapScale();
    Int64 cell = 0;
    for (const char ch : text) {
      for (int r = 0; r < kGlyphSize; ++r)
        for (int c = 0; c < kGlyphSize; ++c)
          if (BitmapGlyphPixel(static_cast<unsigned char>(ch), c, r))
            ink(cell + c * scale, r * scale);
      cell += kGlyphSize * scale;
    }
  }
  const bool any = left != std::numeric_limits<Int64>::max();
  dx = any ? ClampInt(left) : 0;
  dy = any ? ClampInt(top) : 0;
  return any;
}

// ---- images ----

namespace {

// The block's header: the saved rectangle's size, and the part of it that was on the
// screen (offset from its top-left corner and size). Only that part's pixels follow, row
// after row; what was off the screen is not kept and is not put back.
struct ImageHeader {
  std::int32_t width, height;
  std::int32_t offX, offY;
  std::int32_t partW, partH;
};

// For x from -10 to 9 the width is 20, offX is 10 and partW is 10: only the columns on the screen
// count as the part.
ImageHeader MakeHeader(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  ImageHeader h{};
  h.width = ClampInt(Int64{x2} - x1 + 1);
  h.height = ClampInt(Int64{y2} - y1 + 1);
  const int cx1 = std::max(x1, 0), cy1 = std::max(y1, 0);
  const int cx2 = std::min(x2, kScreenWidth - 1), cy2 = std::min(y2, kScreenHeight - 1);
  // For a rectangle wholly off the screen the part stays 0 by 0, so getimage writes a header with
  // no pixels after it.
  if (cx1 <= cx2 && cy1 <= cy2) {
    h.offX = ClampInt(Int64{cx1} - x1);
    h.offY = ClampInt(Int64{cy1} - y1);
    h.partW = cx2 - cx1 + 1;
    h.partH = cy2 - cy1 + 1;
  }
  return h;
}

}  // namespace

// Depends only on the rectangle's size, so one block serves the same rectangle anywhere;
// it is enough for the largest part of such a rectangle that can be on the screen.
unsigned Surface::imagesize(int x1, int y1, int x2, int y2) const {
  const ImageHeader h = MakeHeader(x1, y1, x2, y2);
  // No more than a screenful can be visible, so the size is capped there and the product stays
  // small.
  const std::size_t w = static_cast<std::size_t>(std::min(h.width, kScreenWidth));
  const std::size_t ht = static_cast<std::size_t>(std::min(h.height, kScreenHeight));
  return static_cast<unsigned>(sizeof(ImageHeader) + w * ht);
}

// The block must have room for the size imagesize gives for this rectangle. The screen is only
// read, so version_ stays as it is.
void Surface::getimage(int x1, int y1, int x2, int y2, void* block) const {
  Tell(DrawCall::kGetImage, {x1, y1, x2, y2});
  if (block == nullptr) return;
  const ImageHeader h = MakeHeader(x1, y1, x2, y2);
  auto* out = static_cast<std::uint8_t*>(block);
  // Copied as bytes, because the caller's block need not be aligned for an ImageHeader.
  std::memcpy(out, &h, sizeof h);
  out += sizeof h;
  // The first visible pixel, clipped just as in MakeHeader, so it matches the part's size in the
  // header.
  const int left = std::max(std::min(x1, x2), 0);
  const int top = std::max(std::min(y1, y2), 0);
  for (int r = 0; r < h.partH; ++r) {
    std::memcpy(out, pixels_.get() + static_cast<std::size_t>(top + r) * kScreenWidth + left,
                static_cast<std::size_t>(h.partW));
    out += h.partW;
  }
}

// The block must hold what getimage wrote, since the sizes in its header govern all the reads
// below.
void Surface::putimage(int x, int y, const void* block, int op) {
  if (block == nullptr) {
    Tell(DrawCall::kPutImage, {x, y, op});
    return;
  }
  ++version_;
  ImageHeader h{};
  const auto* in = static_cast<const std::uint8_t*>(block);
  std::memcpy(&h, in, sizeof h);
  // The header has to be read first, as it tells how many bytes of the block the observer is
  // given.
  if (drawObserver_ != nullptr) {
    const std::size_t size = sizeof h + static_cast<std::size_t>(h.partW) * h.partH;
    Tell(DrawCall::kPutImage, {x, y, op}, {reinterpret_cast<const char*>(block), size});
  }
  in += sizeof h;
  // The kept part returns to its place within the rectangle: with offX = 10, a block put at x =
  // 100 starts writing at 110.
  const Int64 left = Int64{x} + h.offX;
  const Int64 top = Int64{y} + h.offY;
  for (int r = 0; r < h.partH; ++r) {
    const Int64 py = top + r;
    const std::uint8_t* src = in + static_cast<std::size_t>(r) * h.partW;
    if (py < 0 || py >= kScreenHeight) continue;
    const Int64 from = std::max<Int64>(left, 0);
    const Int64 to = std::min<Int64>(left + h.partW - 1, kScreenWidth - 1);
    if (from > to) continue;
    std::uint8_t* dst = Row(static_cast<int>(py));
    if (op == COPY_PUT) {
      // from - left skips the columns that fall off the left edge this time.
      std::memcpy(dst + from, src + (from - left), static_cast<std::size_t>(to - from + 1));
      continue;
    }
    for (Int64 px = from; px <= to; ++px) {
      const std::uint8_t s = src[px - left];
      std::uint8_t& d = dst[px];
      switch (op) {
        // Putting the same block twice with XOR_PUT restores the picture: 5 ^ 3 is 6, and 6 ^ 3 is
        // 5 again.
        case XOR_PUT: d = static_cast<std::uint8_t>((d ^ s) & 15); break;
        case OR_PUT: d = static_cast<std::uint8_t>((d | s) & 15); break;
        case AND_PUT: d = static_cast<std::uint8_t>(d & s & 15); break;
        // Inverts the block's own pixel within four bits, so 5 becomes 10; the old screen pixel
        // plays no part.
        case NOT_PUT: d = static_cast<std::uint8_t>(~s & 15); break;
        // An unknown operation copies, as COPY_PUT does.
        default: d = s; break;
      }
    }
  }
}

}  // namespace platform
