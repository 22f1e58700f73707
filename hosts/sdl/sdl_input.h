#pragma once
// Desktop events turned into the machine's input: the pointer, followed even past the
// window's edges, the buttons, the keys and the player closing the window.

#include <SDL.h>

#include <chrono>
#include <cstdint>

#include "platform/mouse_driver.h"

namespace platform {

class Machine;

class SdlInput {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SdlInput(SDL_Window* window) : window_(window) {}

  // Gives the event to the machine; false for an event that is none of input's business.
  bool Handle(Machine& m, const SDL_Event& e);

  // No motion is reported while the pointer is away from the window, so its desktop
  // position is asked for; that keeps "pointer at a screen edge" working in a window.
  // True when the pointer moved.
  bool FollowOutsidePointer(Machine& m, Clock::time_point now);

  // Whether the pointer is away from the window, where only FollowOutsidePointer finds it.
  bool PointerAway() const { return pointerKnown_ && PointerOutside(); }

 private:
  void Follow(Machine& m, int wx, int wy);
  bool PointerOutside() const;

  SDL_Window* window_;
  bool pointerKnown_ = false;  // the window has learnt where the OS pointer is
  int lastWindowX_ = 0, lastWindowY_ = 0;
  std::uint16_t buttons_ = 0;  // held, as the desktop's events tell, focus or not
  HeldButtons held_;
  Clock::time_point lastOutsideQuery_{};
  bool outsideSeen_ = false;         // a desktop position was taken since the pointer left
  int outsideX_ = 0, outsideY_ = 0;  // relative to the window
};

}  // namespace platform
