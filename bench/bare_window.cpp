// The floor for the game's first picture: a bare Xlib program that opens a 640x480 window,
// waits for it to be shown and puts one image in it, then waits to be ended. The time the
// image has reached the X server (after a round trip) goes to the file SAPPERFIELD_FRAME_LOG
// names, in milliseconds on the steady clock, as the game's frame log writes it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("bare_window: no X display\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  constexpr int kWidth = 640, kHeight = 480;
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0,
                          BlackPixel(display, screen), BlackPixel(display, screen));
  XSelectInput(display, window, ExposureMask | StructureNotifyMask);
  XMapWindow(display, window);
  for (XEvent e;;) {
    XNextEvent(display, &e);
    if (e.type == Expose) break;
  }
  // One picture in the window's own format: grey with a band of colour, as a real one.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0xAAAAAAu);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < kWidth; ++x) pixels[static_cast<std::size_t>(y) * kWidth + x] = 0x0000AAu;
  }
  XImage* image = XCreateImage(display, DefaultVisual(display, screen),
                               static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                               reinterpret_cast<char*>(pixels.data()), kWidth, kHeight, 32, 0);
  XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, 0, kWidth, kHeight);
  XSync(display, False);
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  if (const char* log = std::getenv("SAPPERFIELD_FRAME_LOG")) {
    if (std::FILE* f = std::fopen(log, "w")) {
      std::fprintf(f, "%.3f\n", static_cast<double>(us.count()) / 1000.0);
      std::fclose(f);
    }
  }
  image->data = nullptr;  // the vector's
  XDestroyImage(image);
  pause();
}
