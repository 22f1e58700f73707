#pragma once
// The drawing calls as the game makes them, on the machine's screen. Each call checks that
// graphics were started (see Machine::graphics).

#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace platform {

inline void setcolor(int c) { machine().graphics().setcolor(c); }
inline int getcolor() { return machine().graphics().getcolor(); }
inline void setfillstyle(int pattern, int c) { machine().graphics().setfillstyle(pattern, c); }
inline void setlinestyle(int style, std::uint16_t pattern, int thickness) {
  machine().graphics().setlinestyle(style, pattern, thickness);
}
inline void settextstyle(int font, int direction, int size) {
  machine().graphics().settextstyle(font, direction, size);
}
inline void setusercharsize(int mx, int dx, int my, int dy) {
  machine().graphics().setusercharsize(mx, dx, my, dy);
}
inline void putpixel(int x, int y, int c) { machine().graphics().putpixel(x, y, c); }
inline int getpixel(int x, int y) { return machine().graphics().getpixel(x, y); }
inline void line(int x1, int y1, int x2, int y2) { machine().graphics().line(x1, y1, x2, y2); }
inline void rectangle(int x1, int y1, int x2, int y2) {
  machine().graphics().rectangle(x1, y1, x2, y2);
}
inline void bar(int x1, int y1, int x2, int y2) { machine().graphics().bar(x1, y1, x2, y2); }
inline void circle(int x, int y, int r) { machine().graphics().circle(x, y, r); }
inline void ellipse(int x, int y, int st, int en, int rx, int ry) {
  machine().graphics().ellipse(x, y, st, en, rx, ry);
}
inline void fillellipse(int x, int y, int rx, int ry) {
  machine().graphics().fillellipse(x, y, rx, ry);
}
inline void outtextxy(int x, int y, std::string_view s) { machine().graphics().outtextxy(x, y, s); }
inline int textwidth(std::string_view s) { return machine().graphics().textwidth(s); }
inline int textheight(std::string_view s) { return machine().graphics().textheight(s); }
inline bool textinkcorner(std::string_view s, int& dx, int& dy) {
  return machine().graphics().textinkcorner(s, dx, dy);
}
inline unsigned imagesize(int x1, int y1, int x2, int y2) {
  return machine().graphics().imagesize(x1, y1, x2, y2);
}
inline void getimage(int x1, int y1, int x2, int y2, void* block) {
  machine().graphics().getimage(x1, y1, x2, y2, block);
}
inline void putimage(int x, int y, const void* block, int op) {
  machine().graphics().putimage(x, y, block, op);
}
inline int getmaxx() { return machine().graphics().getmaxx(); }
inline int getmaxy() { return machine().graphics().getmaxy(); }

}  // namespace platform
