#include "hosts/sdl/sdl_input.h"

#include "hosts/sdl/desktop_pointer.h"
#include "hosts/sdl/placement.h"
#include "platform/machine.h"

namespace platform {

namespace {

// While the pointer is away from the window no motion arrives: its desktop position is
// asked for about this often as long as it keeps moving, a little more often than the
// host's short sleeps meanwhile.
constexpr auto kOutsidePointerInterval = std::chrono::milliseconds(8);

std::uint16_t ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

// The machine's code of a key; kNone for one known only by the text it types.
Key KeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::kEnter;
    case SDLK_ESCAPE: return Key::kEscape;
    case SDLK_BACKSPACE: return Key::kBackspace;
    case SDLK_TAB: return Key::kTab;
    case SDLK_SPACE: return Key::kSpace;
    case SDLK_LEFT: return Key::kLeft;
    case SDLK_RIGHT: return Key::kRight;
    case SDLK_UP: return Key::kUp;
    case SDLK_DOWN: return Key::kDown;
    case SDLK_HOME: return Key::kHome;
    case SDLK_END: return Key::kEnd;
    case SDLK_PAGEUP: return Key::kPageUp;
    case SDLK_PAGEDOWN: return Key::kPageDown;
    case SDLK_INSERT: return Key::kInsert;
    case SDLK_DELETE: return Key::kDelete;
    case SDLK_LSHIFT: return Key::kLeftShift;
    case SDLK_RSHIFT: return Key::kRightShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::kControl;
    case SDLK_LALT:
    case SDLK_RALT: return Key::kAlt;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::kF1) + (sym - SDLK_F1));
  }
  return Key::kNone;
}

// The character a key press types that arrives as no text: Enter, Escape and the like.
char ControlCharacter(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: break;
  }
  if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return static_cast<char>(key.sym - SDLK_a + 1);
  }
  return 0;
}

}  // namespace

// Window coordinates to surface pixels, a position beyond an edge reading as that edge.
void SdlInput::Follow(Machine& m, int wx, int wy) {
  pointerKnown_ = true;
  lastWindowX_ = wx;
  lastWindowY_ = wy;
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  const SurfacePoint at = WindowToSurface(FitSurface(w, h), wx, wy);
  m.Feed(InputEvent::Pointer(at.x, at.y));
}

bool SdlInput::PointerOutside() const {
  if (SDL_GetMouseFocus() != window_) return true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return lastWindowX_ < 0 || lastWindowY_ < 0 || lastWindowX_ >= w || lastWindowY_ >= h;
}

bool SdlInput::FollowOutsidePointer(Machine& m, Clock::time_point now) {
  if (!pointerKnown_ || now - lastOutsideQuery_ < kOutsidePointerInterval) return false;
  if (!PointerOutside()) {
    outsideSeen_ = false;
    return false;
  }
  lastOutsideQuery_ = now;
  PointerPlace place;
  const bool asked = AskPointer(window_, place);
  int wx = place.windowX, wy = place.windowY;
  if (!asked) {
    int gx = 0, gy = 0, winX = 0, winY = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_, &winX, &winY);
    wx = gx - winX;
    wy = gy - winY;
  }
  if (outsideSeen_ && wx == outsideX_ && wy == outsideY_) return false;
  // SDL's answer may be an old one it kept, the first after leaving above all: the exit
  // point came with the leave itself, so then only later moves are followed.
  const bool first = !outsideSeen_;
  outsideSeen_ = true;
  outsideX_ = wx;
  outsideY_ = wy;
  if (first && !asked) return false;
  Follow(m, wx, wy);
  return true;
}

bool SdlInput::Handle(Machine& m, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: m.Feed(InputEvent::Close()); return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: m.Feed(InputEvent::Close()); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          held_.LetGo();
          m.Feed(InputEvent::FocusLost());
          return true;
        case SDL_WINDOWEVENT_ENTER: {
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          Follow(m, x, y);
          return true;
        }
        default: return false;
      }
    case SDL_MOUSEMOTION: Follow(m, e.motion.x, e.motion.y); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::uint16_t bit = ButtonBit(e.button.button);
      if (bit == 0) return true;
      Follow(m, e.button.x, e.button.y);
      buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
      m.Feed(InputEvent::Buttons(held_.Counted(buttons_)));
      return true;
    }
    case SDL_KEYDOWN: {
      // A letter's key is told by its text, but for Ctrl with it, which types none.
      const SDL_Keysym& key = e.key.keysym;
      const Key k = KeyOf(key.sym);
      const char c = ControlCharacter(key);
      if (k != Key::kNone || c != 0) m.Feed(InputEvent::KeyDown(k, c));
      return true;
    }
    case SDL_KEYUP:
      if (const Key k = KeyOf(e.key.keysym.sym); k != Key::kNone) m.Feed(InputEvent::KeyUp(k));
      return true;
    case SDL_TEXTINPUT:
      for (const char* t = e.text.text; *t; ++t) {
        const auto c = static_cast<unsigned char>(*t);
        if (c >= 32 && c < 127) m.Feed(InputEvent::Text(static_cast<char>(c)));
      }
      return true;
    default: return false;
  }
}

}  // namespace platform
