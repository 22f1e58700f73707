#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/sdl/placement.h"
#include "platform/surface.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Sapperfield";
// Polls in a row without any news before Poll starts to sleep, and the longest sleep.
constexpr int kIdlePollsBeforeWait = 50;
constexpr int kIdleWaitMs = 50;
// While the pointer is away from the window no motion arrives: its desktop position is
// asked for about this often as long as it keeps moving, and sleeps are kept as short.
constexpr int kOutsideWaitMs = 10;
constexpr auto kOutsidePointerInterval = std::chrono::milliseconds(kOutsideWaitMs - 2);
// Resting away this long, the pointer is taken to be busy elsewhere: long sleeps again.
constexpr auto kOutsideRest = std::chrono::seconds(1);

// Until the wall clock's next whole second, which is when the game's timer may move.
int MsToNextSecond() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return static_cast<int>(1000 - ms % 1000);
}

std::uint16_t ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return 0;
  }
}

// The character a key press types that arrives as no text: Enter, Escape and the like.
char ControlCharacter(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    default:
      break;
  }
  if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return static_cast<char>(key.sym - SDLK_a + 1);
  }
  return 0;
}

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

}  // namespace

struct SdlHost::Window {
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  Clock::duration frameInterval = std::chrono::microseconds(16'667);
  Clock::time_point lastPresent{};
  bool presentedOnce = false;
  // The colour numbers on show, to find what changed since.
  std::unique_ptr<std::uint8_t[]> shown =
      std::make_unique<std::uint8_t[]>(std::size_t{kScreenWidth} * kScreenHeight);
  std::uint64_t presentedVersion = 0;
  bool forcePresent = true;
  bool cursorShown = false;

  std::uint64_t seenVersion = 0;  // the surface's version at the previous poll
  bool seenVisible = false;
  int idlePolls = 0;

  bool pointerKnown = false;  // the window has learnt where the OS pointer is
  int lastWindowX = 0, lastWindowY = 0;
  std::uint16_t buttons = 0;
  Clock::time_point lastOutsideQuery{};
  bool outsideSeen = false;  // a desktop position was taken since the pointer left
  int outsideX = 0, outsideY = 0;
  Clock::time_point lastOutsideMove{};

  // While the pointer is away it is asked for often as long as it moves, rarely once it
  // rests (a player who went to another window).
  bool TrackingOutside(Clock::time_point now) const {
    return pointerKnown && PointerOutside() && now - lastOutsideMove < kOutsideRest;
  }

  // When SAPPERFIELD_FRAME_LOG names a file, the time of every picture goes there, in
  // milliseconds, for measuring how the screen keeps up with the game.
  std::FILE* frameLog = nullptr;

  ~Window() {
    if (frameLog) std::fclose(frameLog);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }

  // Window coordinates to surface pixels, a position beyond an edge reading as that edge.
  void Follow(Machine& m, int wx, int wy) {
    pointerKnown = true;
    lastWindowX = wx;
    lastWindowY = wy;
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    const SurfacePoint at = WindowToSurface(FitSurface(w, h), wx, wy);
    m.mouse().NotifyMotion(at.x, at.y);
  }

  bool PointerOutside() const {
    if (SDL_GetMouseFocus() != window) return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return lastWindowX < 0 || lastWindowY < 0 || lastWindowX >= w || lastWindowY >= h;
  }

  // No motion is reported while the pointer is away from the window, so its desktop
  // position is asked for; that keeps "pointer at a screen edge" working in a window.
  bool FollowOutsidePointer(Machine& m, Clock::time_point now) {
    if (!pointerKnown || now - lastOutsideQuery < kOutsidePointerInterval) return false;
    if (!PointerOutside()) {
      outsideSeen = false;
      return false;
    }
    lastOutsideQuery = now;
    int gx = 0, gy = 0, winX = 0, winY = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &winX, &winY);
    if (outsideSeen && gx == outsideX && gy == outsideY) return false;
    // The first answer after leaving may be an old one that SDL kept: the exit point
    // came with the leave itself, so only later moves are followed.
    const bool first = !outsideSeen;
    outsideSeen = true;
    lastOutsideMove = now;
    outsideX = gx;
    outsideY = gy;
    if (first) return false;
    Follow(m, gx - winX, gy - winY);
    return true;
  }

  void LoseFocus(Machine& m) {
    buttons = 0;
    m.mouse().ReleaseAll();
    m.keyboard().SetRightShift(false);
  }

  void ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    forcePresent = true;
  }

  void Handle(Machine& m, const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        m.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            m.RequestQuit();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            LoseFocus(m);
            break;
          case SDL_WINDOWEVENT_ENTER: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            Follow(m, x, y);
            break;
          }
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
            forcePresent = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        Follow(m, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const std::uint16_t bit = ButtonBit(e.button.button);
        if (bit == 0) break;
        Follow(m, e.button.x, e.button.y);
        buttons = e.type == SDL_MOUSEBUTTONDOWN ? (buttons | bit) : (buttons & ~bit);
        m.mouse().NotifyButtons(buttons);
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keysym& key = e.key.keysym;
        if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
          if (!e.key.repeat) ToggleFullscreen();
          break;
        }
        if (key.sym == SDLK_RSHIFT) m.keyboard().SetRightShift(true);
        if (const char c = ControlCharacter(key)) m.keyboard().Push(c);
        break;
      }
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_RSHIFT) m.keyboard().SetRightShift(false);
        break;
      case SDL_TEXTINPUT:
        for (const char* t = e.text.text; *t; ++t) {
          const auto c = static_cast<unsigned char>(*t);
          if (c >= 32 && c < 127) m.keyboard().Push(static_cast<char>(c));
        }
        break;
      default:
        break;
    }
  }

  // Brings the window up to date with the surface and the pointer's visibility. Only rows
  // that differ from the picture on show are converted; a new version with the same pixels
  // (the game redrawing what is already there) costs no picture at all.
  void Present(Machine& m, Clock::time_point now) {
    const Surface& screen = m.screen();
    bool repaint = forcePresent || !presentedOnce;
    if (!presentedOnce || screen.version() != presentedVersion) {
      presentedVersion = screen.version();
      const std::uint8_t* src = screen.pixels();
      int first = 0;
      int last = kScreenHeight - 1;
      if (presentedOnce) {
        while (first < kScreenHeight && RowSame(src, first)) ++first;
        while (last > first && RowSame(src, last)) --last;
      }
      if (first < kScreenHeight) {
        Upload(src, first, last);
        repaint = true;
      }
    }
    const bool visible = m.mouse().pointerVisible();
    if (visible != cursorShown) {
      SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
      cursorShown = visible;
    }
    if (!repaint) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    const Placement p = FitSurface(ow, oh);
    const SDL_Rect dest{p.x, p.y, p.w, p.h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
    SDL_RenderPresent(renderer);
    if (frameLog) {
      const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch());
      std::fprintf(frameLog, "%.3f\n", static_cast<double>(ms.count()) / 1000.0);
    }
    lastPresent = now;
    presentedOnce = true;
    forcePresent = false;
  }

  bool RowSame(const std::uint8_t* src, int y) const {
    const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth;
    return std::memcmp(src + at, shown.get() + at, kScreenWidth) == 0;
  }

  // Rows first..last into the texture and into the copy of what is on show.
  void Upload(const std::uint8_t* src, int first, int last) {
    const std::size_t at = static_cast<std::size_t>(first) * kScreenWidth;
    const std::size_t count = static_cast<std::size_t>(last - first + 1) * kScreenWidth;
    std::memcpy(shown.get() + at, src + at, count);
    const SDL_Rect rows{0, first, kScreenWidth, last - first + 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &rows, &pixels, &pitch) != 0) return;
    if (pitch == kScreenWidth * 4) {
      ConvertToArgb(src + at, static_cast<std::uint32_t*>(pixels), count);
    } else {
      auto* row = static_cast<std::uint8_t*>(pixels);
      for (int y = first; y <= last; ++y, row += pitch) {
        ConvertToArgb(src + static_cast<std::size_t>(y) * kScreenWidth,
                      reinterpret_cast<std::uint32_t*>(row), kScreenWidth);
      }
    }
    SDL_UnlockTexture(texture);
  }

  bool NeedsPresent(Machine& m) const {
    return forcePresent || !presentedOnce || m.screen().version() != presentedVersion ||
           m.mouse().pointerVisible() != cursorShown;
  }
};

SdlHost::SdlHost(Console& console) : console_(console) {}

SdlHost::~SdlHost() { SdlHost::CloseDisplay(); }

bool SdlHost::OpenDisplay(std::string& reason) {
  if (window_) return true;
  // The game decides what Ctrl-C does; SDL must not turn it into a quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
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

  auto w = std::make_unique<Window>();
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
  const int scale = WindowScale(usable.w, usable.h);
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    w->frameInterval = std::chrono::microseconds(1'000'000 / mode.refresh_rate);
  }

  w->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (w->window) {
    w->renderer = SDL_CreateRenderer(w->window, -1, 0);
    if (!w->renderer) w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w->renderer) {
    w->texture = SDL_CreateTexture(w->renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  }
  if (!w->texture) {
    reason = SDL_GetError();
    w.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(w->window, kScreenWidth / 2, kScreenHeight / 2);
  if (const char* log = std::getenv("SAPPERFIELD_FRAME_LOG"); log && *log) {
    w->frameLog = std::fopen(log, "w");
    if (w->frameLog) std::setvbuf(w->frameLog, nullptr, _IOLBF, 0);
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  window_ = std::move(w);
  return true;
}

void SdlHost::CloseDisplay() {
  if (!window_) return;
  SDL_StopTextInput();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlHost::Poll(Machine& machine) {
  if (!window_) return;
  Window& w = *window_;
  bool news = false;

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    w.Handle(machine, e);
    news = true;
  }
  Clock::time_point now = Clock::now();
  if (w.FollowOutsidePointer(machine, now)) news = true;

  const std::uint64_t version = machine.screen().version();
  const bool visible = machine.mouse().pointerVisible();
  if (version != w.seenVersion || visible != w.seenVisible) {
    w.seenVersion = version;
    w.seenVisible = visible;
    news = true;
  }

  // At most one picture per display frame, and every change the game polls after gets a
  // frame of its own: a change that comes too soon waits here for the frame to be over, so
  // a window moved a step per pass glides instead of jumping. Input keeps coming meanwhile.
  if (w.NeedsPresent(machine)) {
    while (w.presentedOnce && now - w.lastPresent < w.frameInterval) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          w.frameInterval - (now - w.lastPresent));
      if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(left.count())))) {
        w.Handle(machine, e);
        news = true;
      }
      now = Clock::now();
    }
    w.Present(machine, now);
  }

  w.idlePolls = news ? 0 : w.idlePolls + 1;
  if (w.idlePolls < kIdlePollsBeforeWait) return;

  // Nothing happened for a while: the game is waiting for the player. Sleep until an
  // event comes or the clock's second changes, whichever is first.
  const int toNextSecond = MsToNextSecond() + 1;
  const int waitMs = std::min(toNextSecond, w.TrackingOutside(now) ? kOutsideWaitMs : kIdleWaitMs);
  if (SDL_WaitEventTimeout(&e, waitMs)) {
    w.Handle(machine, e);
    while (SDL_PollEvent(&e)) w.Handle(machine, e);
    w.idlePolls = 0;
  } else if (waitMs == toNextSecond) {
    // The second just changed: let the game's next passes run without sleeping, so the
    // one that reads the clock comes before any further wait.
    w.idlePolls = 0;
  }
}

TimeOfDay SdlHost::Now() { return SystemTimeOfDay(); }

void SdlHost::Exit(int status) {
  CloseDisplay();
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace platform
