#pragma once
// The 640x480 16-colour screen: an indexed framebuffer with the drawing, text, pixel and
// image calls the game uses, and the drawing state that persists between calls.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

class StrokeFont;

// The calls that change the drawing state or the pixels, getimage (what it saves depends on
// when it is called) and the pointer being shown and hidden (reported by the machine).
enum class DrawCall : std::uint8_t {
  kSetColor,
  kSetFillStyle,
  kSetLineStyle,
  kSetTextStyle,
  kSetUserCharSize,
  kPutPixel,
  kLine,
  kRectangle,
  kBar,
  kCircle,
  kEllipse,
  kFillEllipse,
  kOutTextXY,
  kGetImage,
  kPutImage,
  kClear,
  kMouseShow,
  kMouseHide,
};

// Told of each such call as it is made, with its arguments as the caller gave them; data is
// the text of outtextxy and the whole block of putimage. Tests use it to compare how two
// builds draw; without one a call costs a single test of a pointer.
class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void Drew(DrawCall call, std::span<const int> args, std::string_view data) = 0;
};

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

enum LineStyle : int {
  SOLID_LINE = 0,
  DOTTED_LINE = 1,
  CENTER_LINE = 2,
  DASHED_LINE = 3,
  USERBIT_LINE = 4
};
enum FillPattern : int { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum Font : int { DEFAULT_FONT = 0, SCRIPT_FONT = 7 };
enum PutMode : int { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

class Surface {
 public:
  Surface();
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Drawing state. Colours keep their low 4 bits.
  void setcolor(int colour);
  int getcolor() const { return colour_; }
  // EMPTY_FILL fills with colour 0; every other pattern fills solid.
  void setfillstyle(int pattern, int colour);
  int fillcolour() const { return fillColour_; }
  int fillpattern() const { return fillPattern_; }
  // USERBIT_LINE draws the set bits of pattern, bit 15 first from a line's first end point;
  // every thickness is one pixel. Unknown styles are ignored.
  void setlinestyle(int style, std::uint16_t pattern, int thickness);
  int linestyle() const { return lineStyle_; }
  // Font 0: 8x8 glyphs times size (0 counts as 1, at most 10). Font 7: the stroked font at
  // the user char size, whatever the size; without it, font 0 at size 1. Text is always
  // drawn horizontally.
  void settextstyle(int font, int direction, int size);
  int textfont() const { return font_; }
  int textsize() const { return textSize_; }
  // One stroked font unit is multx/divx pixels across and multy/divy down; values that are
  // not positive are ignored.
  void setusercharsize(int multx, int divx, int multy, int divy);

  // Drawing. End points are inclusive; anything off the surface is clipped.
  void putpixel(int x, int y, int colour);
  int getpixel(int x, int y) const;  // 0 off the surface
  void line(int x1, int y1, int x2, int y2);
  void rectangle(int x1, int y1, int x2, int y2);
  void bar(int x1, int y1, int x2, int y2);
  void circle(int x, int y, int radius);
  // Arc from stangle to endangle, degrees counter-clockwise from 3 o'clock (90 is up), solid
  // in the current colour. Radii beyond 8191 count as 8191.
  void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
  // Filled with the fill style, outlined in the current colour.
  void fillellipse(int x, int y, int xradius, int yradius);

  // Text, (x, y) the top-left corner; only the glyphs' pixels are drawn. The stroked font's
  // box runs from its row -16 down to row 16 (descenders reach a little below it).
  void outtextxy(int x, int y, std::string_view text);
  int textwidth(std::string_view text) const;
  int textheight(std::string_view text) const;
  // Where the top-left corner of a text's ink lies relative to the point outtextxy is given,
  // in the current text style; false, and both 0, when the text leaves no ink.
  bool textinkcorner(std::string_view text, int& dx, int& dy) const;

  // Rectangle save and restore. The block holds the size, then the pixels of the part that
  // was on the screen; that part alone is put back. imagesize depends only on the
  // rectangle's width and height.
  unsigned imagesize(int x1, int y1, int x2, int y2) const;
  void getimage(int x1, int y1, int x2, int y2, void* block) const;
  void putimage(int x, int y, const void* block, int op);

  int getmaxx() const { return kScreenWidth - 1; }
  int getmaxy() const { return kScreenHeight - 1; }

  // For hosts: the pixels (one colour number 0..15 per byte, row after row) and a counter
  // that changes whenever any pixel may have changed.
  const std::uint8_t* pixels() const { return pixels_.get(); }
  std::uint64_t version() const { return version_; }

  // Sets every pixel to colour (low 4 bits).
  void Clear(int colour = 0);

  // The stroked font is loaded the first time it is selected; a font that cannot be
  // loaded leaves the 8x8 font in its place.
  void SetStrokeFontLoader(std::shared_ptr<const StrokeFont> (*loader)());

  // nullptr (the default) tells no one.
  void SetDrawObserver(DrawObserver* observer) { drawObserver_ = observer; }
  DrawObserver* drawObserver() const { return drawObserver_; }

 private:
  void Tell(DrawCall call, std::initializer_list<int> args, std::string_view data = {}) const {
    if (drawObserver_ != nullptr) drawObserver_->Drew(call, {args.begin(), args.size()}, data);
  }
  // Implementation state is deliberately simple; see surface.cpp.
  std::uint8_t* Row(int y) { return pixels_.get() + static_cast<std::ptrdiff_t>(y) * kScreenWidth; }
  void Plot(int x, int y, int colour);
  void Span(int x1, int x2, int y, int colour);  // x1 <= x2, clipped
  void FillRect(int x1, int y1, int x2, int y2, int colour);
  void DrawLine(int x1, int y1, int x2, int y2, std::uint16_t pattern);
  void DrawArc(int x, int y, int stangle, int endangle, int xradius, int yradius, bool full);
  int FillColourNow() const;
  const StrokeFont* ActiveStrokeFont() const;
  int BitmapScale() const;
  void DrawBitmapText(int x, int y, std::string_view text, int scale);
  void DrawStrokeText(int x, int y, std::string_view text, const StrokeFont& font);

  std::unique_ptr<std::uint8_t[]> pixels_;
  std::uint64_t version_ = 0;
  int colour_ = 15;
  int fillPattern_ = SOLID_FILL;
  int fillColour_ = 15;
  int lineStyle_ = SOLID_LINE;
  std::uint16_t linePattern_ = 0xFFFF;
  int font_ = DEFAULT_FONT;
  int direction_ = 0;
  int textSize_ = 1;
  int userMultX_ = 1, userDivX_ = 1, userMultY_ = 1, userDivY_ = 1;
  std::shared_ptr<const StrokeFont> strokeFont_;
  bool strokeFontTried_ = false;
  std::shared_ptr<const StrokeFont> (*strokeFontLoader_)() = nullptr;
  DrawObserver* drawObserver_ = nullptr;
};

}  // namespace platform
