// The window and what it shows: opening it, bringing it up to date with the screen, the
// pace of pictures and the waits for input. Input lives in sdl_input.cpp.

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hosts/sdl/desktop_pointer.h"
#include "hosts/sdl/placement.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/sdl_input.h"
#include "hosts/sdl/x11_rows.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/scaled_picture.h"
#include "platform/screen_tracker.h"
#include "platform/surface.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Sapperfield";
// The longest wait while Right Shift is held with the pointer away from the window, whose
// desktop position no event brings.
constexpr int kOutsideWaitMs = 10;

// SDL falls back on drivers that show nothing when no display answers; a window there would
// leave the player looking at a terminal that never moves again. They only count when asked
// for by name.
bool RealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasecmp(asked, driver) == 0;
}

bool HintGiven(const char* name) {
  const char* value = SDL_GetHint(name);
  return value && value[0] != '\0';
}

// SDL's OpenGL renderers draw only into a window made for OpenGL with the context version
// they use; given any other, SDL destroys the window and opens another. The desktop would
// see a window come, go and come again, and whatever found the first one (a window
// manager's placement, a tool that looks for it by name) would hold a window that is gone.
// So the window is made as the renderer named wants it: the flag it needs, after the
// context is asked for.
Uint32 WindowFlagsForRenderer() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!driver) return 0;
  struct Context {
    const char* driver;
    int profile, major, minor;
  };
  static constexpr Context kContexts[] = {
      {"opengl", 0, 2, 1},
      {"opengles2", SDL_GL_CONTEXT_PROFILE_ES, 2, 0},
      {"opengles", SDL_GL_CONTEXT_PROFILE_ES, 1, 1},
  };
  for (const Context& c : kContexts) {
    if (SDL_strcasecmp(driver, c.driver) != 0) continue;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, c.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, c.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, c.minor);
    return SDL_WINDOW_OPENGL;
  }
  return 0;
}

// Asked for a Wayland display it cannot find (no socket given, no absolute WAYLAND_DISPLAY,
// no runtime folder to look in), libwayland complains on stderr itself, before SDL falls
// back on the next driver. It cannot connect then, so SDL is offered every driver but
// Wayland, in its own order, unless the player named a driver.
void LeaveOutUnreachableWayland() {
  if (HintGiven(SDL_HINT_VIDEODRIVER)) return;
  const auto absolute = [](const char* name) {
    const char* value = SDL_getenv(name);
    return value && value[0] == '/';
  };
  if (SDL_getenv("WAYLAND_SOCKET") || absolute("WAYLAND_DISPLAY") || absolute("XDG_RUNTIME_DIR")) {
    return;
  }
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  // Over an empty SDL_VIDEODRIVER too, which SDL would otherwise prefer to a hint.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

// Shows the screen in the window. Show is told the runs of rows that changed; whole asks
// for everything, the black around the picture included. False when nothing could be
// shown, so the next poll tries again.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual bool Show(const std::uint8_t* screen, const std::vector<RowRun>& changed, bool whole) = 0;
};

// The default: the screen converted straight into the window's own pixels. Without a
// renderer nothing of a 3D stack is loaded, and on X11 the pixels are shared memory.
class SurfacePresenter final : public Presenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  bool Show(const std::uint8_t* screen, const std::vector<RowRun>& changed, bool whole) override {
    // A resize or a full-screen switch gives the window a new surface, in a new size.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return false;
    if (s != surface_ || s->pixels != pixels_ || s->w != width_ || s->h != height_ ||
        s->format->format != format_) {
      surface_ = s;
      pixels_ = s->pixels;
      width_ = s->w;
      height_ = s->h;
      format_ = s->format->format;
      for (std::size_t c = 0; c < palette_.size(); ++c) {
        const std::uint32_t argb = kPalette[c];
        palette_[c] = SDL_MapRGB(s->format, static_cast<Uint8>(argb >> 16),
                                 static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb));
      }
      black_ = SDL_MapRGB(s->format, 0, 0, 0);
      direct_ = rows_.Open(window_, s);
      whole = true;
    }
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    const PixelTarget target{s->pixels, s->w, s->h, s->pitch, s->format->BytesPerPixel};
    const Placement p = FitSurface(s->w, s->h);
    const TargetArea area{p.x, p.y, p.w, p.h};
    const IndexedPicture picture{screen, kScreenWidth, kScreenHeight};
    rects_.clear();
    if (whole) {
      FillAround(area, black_, target);
      PaintRows(picture, 0, kScreenHeight - 1, area, palette_, target);
    } else {
      for (const RowRun& run : changed) {
        const TargetRows rows = PaintRows(picture, run.first, run.last, area, palette_, target);
        if (rows.first <= rows.last)
          rects_.push_back(SDL_Rect{area.x, rows.first, area.w, rows.last - rows.first + 1});
      }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    // A whole picture goes through SDL, which waits until the server has it; a change goes
    // straight to the X server where it can, with no wait (x11_rows.h).
    const int count = static_cast<int>(rects_.size());
    const int status = whole            ? SDL_UpdateWindowSurface(window_)
                       : rects_.empty() ? 0
                       : direct_ && rows_.Put(rects_.data(), count)
                           ? 0
                           : SDL_UpdateWindowSurfaceRects(window_, rects_.data(), count);
    if (status != 0) {
      surface_ = nullptr;  // gone meanwhile: the next picture starts afresh
      return false;
    }
    return true;
  }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  void* pixels_ = nullptr;  // the surface's, which rows_ reads
  int width_ = 0, height_ = 0;
  Uint32 format_ = 0;
  TargetPalette palette_{};
  std::uint32_t black_ = 0;
  std::vector<SDL_Rect> rects_;
  X11Rows rows_;
  bool direct_ = false;  // the changes go through rows_
};

// Asked for by naming a render driver: the screen goes into a texture that SDL's renderer
// scales, the whole window drawn anew for each picture.
class RendererPresenter final : public Presenter {
 public:
  RendererPresenter(SDL_Renderer* renderer, SDL_Texture* texture)
      : renderer_(renderer), texture_(texture) {}
  ~RendererPresenter() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }
  RendererPresenter(const RendererPresenter&) = delete;
  RendererPresenter& operator=(const RendererPresenter&) = delete;

  bool Show(const std::uint8_t* screen, const std::vector<RowRun>& changed, bool) override {
    for (const RowRun& run : changed) Upload(screen, run.first, run.last);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const Placement p = FitSurface(ow, oh);
    const SDL_Rect dest{p.x, p.y, p.w, p.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    return true;
  }

 private:
  // Screen rows first..last into the texture.
  void Upload(const std::uint8_t* screen, int first, int last) {
    const std::size_t at = static_cast<std::size_t>(first) * kScreenWidth;
    const std::size_t count = static_cast<std::size_t>(last - first + 1) * kScreenWidth;
    const SDL_Rect rows{0, first, kScreenWidth, last - first + 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) != 0) return;
    if (pitch == kScreenWidth * 4) {
      ConvertToArgb(screen + at, static_cast<std::uint32_t*>(pixels), count);
    } else {
      auto* row = static_cast<std::uint8_t*>(pixels);
      for (int y = first; y <= last; ++y, row += pitch) {
        ConvertToArgb(screen + static_cast<std::size_t>(y) * kScreenWidth,
                      reinterpret_cast<std::uint32_t*>(row), kScreenWidth);
      }
    }
    SDL_UnlockTexture(texture_);
  }

  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
};

std::unique_ptr<Presenter> MakeRendererPresenter(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (!texture) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::make_unique<RendererPresenter>(renderer, texture);
}

}  // namespace

struct SdlHost::Window {
  explicit Window(SDL_Window* w) : window(w), input(w) {}
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() {
    if (frameLog) std::fclose(frameLog);
    presenter.reset();
    SDL_DestroyWindow(window);
  }

  SDL_Window* window;
  std::unique_ptr<Presenter> presenter;
  SdlInput input;

  Clock::duration frameInterval = std::chrono::microseconds(16'667);
  std::optional<Clock::time_point> lastPresent;  // none before the first picture
  ScreenTracker tracker;
  // Everything is shown again, the black around the picture too, however little changed.
  bool forcePresent = true;

  // When SAPPERFIELD_FRAME_LOG names a file, the time of every picture goes there, in
  // milliseconds, for measuring how the screen keeps up with the game.
  std::FILE* frameLog = nullptr;

  bool FullScreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  void ToggleFullscreen() {
    const bool full = FullScreen();
    // SDL keeps the pointer where it was in the window, which under a window manager moves
    // it on the desktop by the window's offset: it goes back where the player left it.
    PointerPlace before;
    const bool known = AskPointer(window, before);
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (known) SDL_WarpMouseGlobal(before.x, before.y);
    forcePresent = true;
  }

  // The window's own events: a picture lost or resized, and Alt+Enter.
  bool HandleWindow(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: forcePresent = true; return true;
        default: return false;
      }
    }
    if (e.type == SDL_KEYDOWN) {
      const SDL_Keysym& key = e.key.keysym;
      if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
        if (!e.key.repeat) ToggleFullscreen();
        return true;
      }
    }
    return false;
  }

  void Handle(Machine& m, const SDL_Event& e) {
    if (!HandleWindow(e)) input.Handle(m, e);
  }

  // Brings the window up to date with the surface and the pointer's visibility. Only rows
  // that differ from the picture on show are converted; a new version with the same pixels
  // (the game redrawing what is already there) costs no picture at all.
  void Present(Machine& m, Clock::time_point now) {
    const Surface& screen = m.screen();
    const bool whole = forcePresent;
    const std::vector<RowRun>& changed = tracker.TakeRows(screen.pixels(), screen.version());
    if (tracker.TakePointer(m.mouse().PointerVisible())) {
      SDL_ShowCursor(tracker.pointerShown() ? SDL_ENABLE : SDL_DISABLE);
    }
    if (!whole && changed.empty()) return;
    if (!presenter->Show(screen.pixels(), changed, whole)) {
      forcePresent = true;
      return;
    }
    if (frameLog) {
      // Taken once the present has returned: SDL's returns when the server has the
      // picture, the rows sent straight (x11_rows.h) are on their way to it.
      const auto us =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
      std::fprintf(frameLog, "%.3f\n", static_cast<double>(us.count()) / 1000.0);
    }
    if (!lastPresent) Settle();
    lastPresent = now;
    forcePresent = false;
  }

  // What the window needs only once it shows its first picture: a smallest size for the
  // window manager, and the desktop's pointer as the machine's (SDL shows it until told).
  void Settle() {
    SDL_SetWindowMinimumSize(window, kScreenWidth / 2, kScreenHeight / 2);
    if (!tracker.pointerShown()) SDL_ShowCursor(SDL_DISABLE);
  }

  bool NeedsPresent(Machine& m) const {
    return forcePresent || tracker.Behind(m.screen().version(), m.mouse().PointerVisible());
  }

  // At most one picture per display frame, and every change the game polls after gets a
  // frame of its own: a change that comes too soon waits here for the frame to be over, so
  // a window moved a step at a time glides instead of jumping. Input keeps coming meanwhile.
  void PresentPaced(Machine& m) {
    if (!NeedsPresent(m)) return;
    Clock::time_point now = Clock::now();
    SDL_Event e;
    while (lastPresent && now - *lastPresent < frameInterval) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(frameInterval -
                                                                              (now - *lastPresent));
      if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(left.count())))) Handle(m, e);
      now = Clock::now();
    }
    Present(m, now);
  }
};

namespace {

// Whether a window is open for a wake to reach. A push wakes the window SDL waits on, which
// must not be one that is being destroyed.
std::atomic<bool> g_wakesReachWindow{false};

// Turns each wake of the console into an event, which ends the host's wait: a signal alone
// does not, since SDL resumes its wait after one. Runs for the rest of the program.
void RelayConsoleWakes(int fd) {
  char bytes[16];
  for (;;) {
    const ssize_t got = read(fd, bytes, sizeof bytes);
    if (got == 0 || (got < 0 && errno != EINTR)) return;
    if (got < 0 || !g_wakesReachWindow) continue;
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  }
}

}  // namespace

SdlHost::SdlHost(Console& console) : console_(console) {}

SdlHost::~SdlHost() { SdlHost::CloseDisplay(); }

bool SdlHost::OpenDisplay(std::string& reason) {
  if (window_) return true;
  // The game decides what Ctrl-C does; SDL must not turn it into a quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A player who names a render driver gets SDL's renderer; otherwise the window's own
  // surface, which SDL would otherwise back with a texture of a 3D stack.
  const bool useRenderer = HintGiven(SDL_HINT_RENDER_DRIVER);
  if (!useRenderer && !HintGiven(SDL_HINT_FRAMEBUFFER_ACCELERATION)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  LeaveOutUnreachableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    SDL_Quit();
    return false;
  }
  if (!RealDisplay()) {
    reason = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    return false;
  }

  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  const bool usableKnown = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (!usableKnown) usable = SDL_Rect{0, 0, 0, 0};
  const int scale = WindowScale(usable.w, usable.h);
  // On a desktop too small for the window and its frame, the full screen of Alt+Enter from
  // the start; Alt+Enter then gives the window at scale 1. An unknown desktop gets a window.
  const bool full = usableKnown && StartsFullScreen(usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
  if (full) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const auto open = [scale](Uint32 windowFlags) {
    return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kScreenWidth * scale, kScreenHeight * scale, windowFlags);
  };
  std::unique_ptr<Window> w;
  if (!useRenderer) {
    if (SDL_Window* sw = open(flags)) {
      w = std::make_unique<Window>(sw);
      if (SDL_GetWindowSurface(sw)) {
        w->presenter = std::make_unique<SurfacePresenter>(sw);
      } else {
        w.reset();  // a window that has had a surface takes no renderer: start again
      }
    }
  }
  if (!w) {
    const Uint32 forRenderer = useRenderer ? WindowFlagsForRenderer() : 0;
    SDL_Window* rw = open(flags | forRenderer);
    // Without OpenGL to load, a window of the plain kind, for SDL's software renderer.
    if (!rw && forRenderer != 0) rw = open(flags);
    if (rw) {
      w = std::make_unique<Window>(rw);
      w->presenter = MakeRendererPresenter(rw);
    }
  }
  if (!w || !w->presenter) {
    reason = SDL_GetError();
    w.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    return false;
  }

  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    w->frameInterval = std::chrono::microseconds(1'000'000 / mode.refresh_rate);
  }
  if (const char* log = std::getenv("SAPPERFIELD_FRAME_LOG"); log && *log) {
    w->frameLog = std::fopen(log, "w");
    if (w->frameLog) std::setvbuf(w->frameLog, nullptr, _IOLBF, 0);
  }
  SDL_StartTextInput();
  window_ = std::move(w);
  if (!relayingWakes_ && console_.WakeFd() >= 0) {
    std::thread(RelayConsoleWakes, console_.WakeFd()).detach();
    relayingWakes_ = true;
  }
  g_wakesReachWindow = true;
  return true;
}

// The window goes, SDL's video stays up until the process ends. SDL 2.26 sends its wakeups
// to the window through a second X connection, and closes that one only after putting
// Xlib's default error handler back: a wakeup that the server takes after the window is
// gone then ends the program with status 1 in the middle of SDL_Quit. The process's end
// closes both connections without reading that error.
void SdlHost::CloseDisplay() {
  if (!window_) return;
  g_wakesReachWindow = false;
  SDL_StopTextInput();
  // A window closed in full screen leaves it first, and SDL moves the pointer as for
  // Alt+Enter.
  PointerPlace before;
  const bool restore = window_->FullScreen() && AskPointer(window_->window, before);
  window_.reset();
  if (restore) SDL_WarpMouseGlobal(before.x, before.y);
}

void SdlHost::Poll(Machine& machine) {
  if (!window_) return;
  Window& w = *window_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) w.Handle(machine, e);
  w.input.FollowOutsidePointer(machine, Clock::now());
  w.PresentPaced(machine);
}

void SdlHost::EndTurn(Machine& machine, Turn turn) {
  if (!window_ || turn == Turn::kWorked) return;
  Window& w = *window_;
  w.PresentPaced(machine);
  // Input already in the machine is the game's next turn: no waiting for more.
  if (machine.mouse().HasQueuedChanges() || machine.keyboard().KeyWaiting()) return;
  int waitMs = turn == Turn::kIdleUntilNextSecond ? MsToNextSecond() + 1 : -1;
  if (machine.RightShiftHeld() && w.input.PointerAway()) {
    waitMs = waitMs < 0 ? kOutsideWaitMs : std::min(waitMs, kOutsideWaitMs);
  }
  SDL_Event e;
  const int got = waitMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, waitMs);
  if (got) w.Handle(machine, e);
}

void SdlHost::Pause(Machine& machine, int ms) {
  if (!window_) return;
  Window& w = *window_;
  w.PresentPaced(machine);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, std::max(1, ms))) w.Handle(machine, e);
}

TimeOfDay SdlHost::Now() { return SystemTimeOfDay(); }

void SdlHost::Exit(int status) {
  CloseDisplay();
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace platform
