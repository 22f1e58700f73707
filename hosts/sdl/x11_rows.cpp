/*
 * Wraps the pixels of an SDL window surface in an XImage, without copying them, and sends
 * rectangles of it to the window with XPutImage. Open checks that the surface and the window's
 * visual agree and keeps the X objects in Parts; Put draws from them until Close or the next Open.
 * A null parts_ means not ready, and Put then refuses. The image borrows the surface's memory, so
 * Open has to run again whenever the surface or its pixels change.
 */
#include "hosts/sdl/x11_rows.h"

#include <SDL_syswm.h>

#include <type_traits>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// SDL has Xlib loaded already; the calls are looked up there, so the game links no X
// library of its own and runs where SDL uses another window system.
struct Xlib {
  decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&XCreateImage) createImage = nullptr;
  decltype(&XCreateGC) createGC = nullptr;
  decltype(&XFreeGC) freeGC = nullptr;
  decltype(&XPutImage) putImage = nullptr;
  decltype(&XFlush) flush = nullptr;

  bool Complete() const {
    return getWindowAttributes && createImage && createGC && freeGC && putImage && flush;
  }
};

// The lookup runs once, on the first call. If the library or a function is missing, its pointers
// stay null and Complete makes Open return false.
const Xlib& LoadXlib() {
  static const Xlib calls = [] {
    Xlib x;
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return x;
    const auto find = [lib](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(SDL_LoadFunction(lib, name));
    };
    find(x.getWindowAttributes, "XGetWindowAttributes");
    find(x.createImage, "XCreateImage");
    find(x.createGC, "XCreateGC");
    find(x.freeGC, "XFreeGC");
    find(x.putImage, "XPutImage");
    find(x.flush, "XFlush");
    return x;
  }();
  return calls;
}

}  // namespace

struct X11Rows::Parts {
  const Xlib* x;
  Display* display;
  ::Window window;
  GC gc;
  XImage* image;
};

X11Rows::~X11Rows() { Close(); }

void X11Rows::Close() {
  if (!parts_) return;
  parts_->x->freeGC(parts_->display, parts_->gc);
  parts_->image->data = nullptr;  // the surface's own pixels
  // XDestroyImage frees the data along with the image, hence the null above. It is a macro that
  // calls through the image itself, so it needs no entry in Xlib.
  XDestroyImage(parts_->image);
  delete parts_;
  parts_ = nullptr;
}

bool X11Rows::Open(SDL_Window* w, SDL_Surface* s) {
  // The old image points into the previous surface; dropping it first also leaves Put refusing if
  // a check below fails.
  Close();
  const Xlib& x = LoadXlib();
  // Put reads the pixels without locking, so a surface that must be locked is turned down.
  if (!x.Complete() || !s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4) return false;
  SDL_SysWMinfo info;
  // SDL reads the version to learn which layout of info the caller was built with, so it is set
  // before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const ::Window window = info.info.x11.window;
  XWindowAttributes attributes;
  if (!x.getWindowAttributes(display, window, &attributes)) return false;
  XImage* image =
      x.createImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                    static_cast<char*>(s->pixels), static_cast<unsigned>(s->w),
                    static_cast<unsigned>(s->h), 32, s->pitch);
  if (!image) return false;
  // The same pixels as the surface's, bit for bit, or nothing.
  if (image->bits_per_pixel != 32 || image->bytes_per_line != s->pitch ||
      image->byte_order != (SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst) ||
      image->red_mask != s->format->Rmask || image->green_mask != s->format->Gmask ||
      image->blue_mask != s->format->Bmask) {
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  parts_ = new Parts{&x, display, window, x.createGC(display, window, 0, nullptr), image};
  return true;
}

bool X11Rows::Put(const SDL_Rect* rects, int count) {
  if (!parts_) return false;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    // Source and destination are the same point: a rectangle at 40,10 in the surface lands at
    // 40,10 in the window.
    parts_->x->putImage(parts_->display, parts_->window, parts_->gc, parts_->image, r.x, r.y, r.x,
                        r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  }
  // XPutImage may only queue its request in Xlib's buffer; the flush sends it without waiting for
  // a reply.
  parts_->x->flush(parts_->display);
  return true;
}

#else

struct X11Rows::Parts {};
X11Rows::~X11Rows() = default;
void X11Rows::Close() {}
bool X11Rows::Open(SDL_Window*, SDL_Surface*) { return false; }
bool X11Rows::Put(const SDL_Rect*, int) { return false; }

#endif

}  // namespace platform
