#include "hosts/sdl/desktop_pointer.h"

#include <SDL_syswm.h>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using QueryPointer = decltype(&XQueryPointer);

// SDL has Xlib loaded already; the call is looked up there, so the game links no X
// library of its own and runs where SDL uses another window system.
QueryPointer XQueryPointerCall() {
  static const QueryPointer call = [] {
    void* xlib = SDL_LoadObject("libX11.so.6");
    return xlib ? reinterpret_cast<QueryPointer>(SDL_LoadFunction(xlib, "XQueryPointer")) : nullptr;
  }();
  return call;
}

}  // namespace

bool AskPointer(SDL_Window* window, PointerPlace& place) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const QueryPointer query = XQueryPointerCall();
  if (!query) return false;
  ::Window root = 0, child = 0;
  unsigned int mask = 0;
  return query(info.info.x11.display, info.info.x11.window, &root, &child, &place.x, &place.y,
               &place.windowX, &place.windowY, &mask) != 0;
}

#else

bool AskPointer(SDL_Window*, PointerPlace&) { return false; }

#endif

}  // namespace platform
