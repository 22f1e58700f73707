#pragma once
// What the machine needs from the world outside: a display to present the surface on,
// input, the clock and the console. Three hosts implement it: the SDL window for players,
// the web page, and a scripted host for tests.

#include <string>

#include "platform/clock.h"

namespace platform {

class Console;
class Machine;

class Host {
 public:
  virtual ~Host() = default;

  // Whether a pointing device is there at all.
  virtual bool HasMouse() const = 0;

  // Opens the display; false with a reason a user can act on.
  virtual bool OpenDisplay(std::string& reason) = 0;
  virtual void CloseDisplay() = 0;

  // Called at every input poll of the game: moves whatever input arrived into the
  // machine's mouse and keyboard, and presents the surface when it changed. The game polls
  // without waiting, so a host may block briefly here while nothing happens.
  virtual void Poll(Machine& machine) = 0;

  virtual TimeOfDay Now() = 0;
  virtual Console& console() = 0;

  // Ends the program.
  [[noreturn]] virtual void Exit(int status) = 0;
};

}  // namespace platform
