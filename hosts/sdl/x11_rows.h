#pragma once
// Changed parts of the window's surface put straight on its X11 window. SDL's own present
// of a surface waits for the X server's answer to a round trip each time, which would wake
// the game twice a second where the timer's one picture needs once; a surface whose pixels
// are laid out as an X image of the window's visual needs no wait, since Xlib copies them
// into its request.

#include <SDL.h>

namespace platform {

class X11Rows {
 public:
  X11Rows() = default;
  ~X11Rows();
  X11Rows(const X11Rows&) = delete;
  X11Rows& operator=(const X11Rows&) = delete;

  // Ready for surface s of window w; false where the window is not on X11 or s is not an
  // X image of its visual (SDL's present is then the way).
  bool Open(SDL_Window* w, SDL_Surface* s);
  // Puts the rectangles of the surface on the window and sends them on; false when nothing
  // was sent.
  bool Put(const SDL_Rect* rects, int count);

 private:
  void Close();

  struct Parts;
  Parts* parts_ = nullptr;
};

}  // namespace platform
