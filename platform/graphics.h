/*
 * Lets drawing code call plain functions while the work is done by the graphics object of the
 * current machine. Each wrapper looks that machine up again on every call and passes its arguments
 * and result through unchanged, so nothing is cached here and a different current machine takes
 * effect at the next call. No drawing state is kept here either: a colour or style set through one
 * call lives behind Graphics().
 */
#pragma once
// The drawing calls as the game makes them, on the machine's screen. Each call checks that
// graphics were started (see Machine::graphics).

#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace platform {

inline void setcolor(int c) { CurrentMachine().Graphics().setcolor(c); }
inline int getcolor() { return CurrentMachine().Graphics().getcolor(); }
inline void setfillstyle(int pattern, int c) {
  CurrentMachine().Graphics().setfillstyle(pattern, c);
}
inline void setlinestyle(int style, std::uint16_t pattern, int thickness) {
  CurrentMachine().Graphics().setlinestyle(style, pattern, thickness);
}
inline void settextstyle(int font, int direction, int size) {
  CurrentMachine().Graphics().settextstyle(font, direction, size);
}
inline void setusercharsize(int mx, int dx, int my, int dy) {
  CurrentMachine().Graphics().setusercharsize(mx, dx, my, dy);
}
inline void putpixel(int x, int y, int c) { CurrentMachine().Graphics().putpixel(x, y, c); }
// The drag outline relies on reading back exactly what putpixel stored: colour 3 is drawn as (3 -
// 9) & 15 = 10 and erased as (10 + 9) & 15 = 3.
inline int getpixel(int x, int y) { return CurrentMachine().Graphics().getpixel(x, y); }
inline void line(int x1, int y1, int x2, int y2) {
  CurrentMachine().Graphics().line(x1, y1, x2, y2);
}
inline void rectangle(int x1, int y1, int x2, int y2) {
  CurrentMachine().Graphics().rectangle(x1, y1, x2, y2);
}
inline void bar(int x1, int y1, int x2, int y2) { CurrentMachine().Graphics().bar(x1, y1, x2, y2); }
inline void circle(int x, int y, int r) { CurrentMachine().Graphics().circle(x, y, r); }
inline void ellipse(int x, int y, int st, int en, int rx, int ry) {
  CurrentMachine().Graphics().ellipse(x, y, st, en, rx, ry);
}
inline void fillellipse(int x, int y, int rx, int ry) {
  CurrentMachine().Graphics().fillellipse(x, y, rx, ry);
}
inline void outtextxy(int x, int y, std::string_view s) {
  CurrentMachine().Graphics().outtextxy(x, y, s);
}
inline int textwidth(std::string_view s) { return CurrentMachine().Graphics().textwidth(s); }
inline int textheight(std::string_view s) { return CurrentMachine().Graphics().textheight(s); }
inline bool textinkcorner(std::string_view s, int& dx, int& dy) {
  return CurrentMachine().Graphics().textinkcorner(s, dx, dy);
}
inline unsigned imagesize(int x1, int y1, int x2, int y2) {
  return CurrentMachine().Graphics().imagesize(x1, y1, x2, y2);
}
// The block comes without a length, so the caller must provide at least the bytes imagesize gives
// for the same corners.
inline void getimage(int x1, int y1, int x2, int y2, void* block) {
  CurrentMachine().Graphics().getimage(x1, y1, x2, y2, block);
}
inline void putimage(int x, int y, const void* block, int op) {
  CurrentMachine().Graphics().putimage(x, y, block, op);
}
// The last valid coordinate, not the width: a screen 640 pixels wide gives 639, which is why
// ScrollView can compare the pointer with it for equality.
inline int getmaxx() { return CurrentMachine().Graphics().getmaxx(); }
inline int getmaxy() { return CurrentMachine().Graphics().getmaxy(); }

}  // namespace platform
