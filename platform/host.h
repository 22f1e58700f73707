#pragma once
// What the machine needs from the world outside: a display to present the surface on,
// input, the clock and the console. Three hosts implement it (hosts/): the SDL window for
// players, the web page, and a scripted host for tests. A host hands the machine its input
// only through Machine::Feed, as plain values (platform/input_event.h), as it comes; it
// writes nothing else of the machine's input state, so what passes that door is all the
// game ever gets, and a recording of it can play a game again.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace platform {

class Console;
class Machine;

// How a turn of a loop of the game ended: with work done, or with nothing to do until
// input comes, or until input or the next change of the clock's second.
enum class Turn : std::uint8_t { kWorked, kIdle, kIdleUntilNextSecond };

class Host {
 public:
  virtual ~Host() = default;

  // Whether a pointing device is there at all.
  virtual bool HasMouse() const = 0;

  // Opens the display; false with a reason a user can act on.
  virtual bool OpenDisplay(std::string& reason) = 0;
  virtual void CloseDisplay() = 0;

  // Feeds the machine whatever input arrived and presents the surface when it changed, at
  // most one picture per frame of the display. Never waits for input.
  virtual void Poll(Machine& machine) = 0;

  // The end of a turn. After kWorked the host comes back soon, having given its world the
  // turn it needs now and then. After an idle turn it brings the picture up to date and
  // may block until input arrives or, for kIdleUntilNextSecond, the clock's second
  // changes; it may come back sooner, for nothing.
  virtual void EndTurn(Machine& machine, Turn turn) = 0;

  // Gives the world up to ms milliseconds, with the picture brought up to date first: a
  // replay waiting for the time of its next input. Input that comes meanwhile is handed
  // over as always and may end the wait early. A host with no world to give it to (tests)
  // comes back at once.
  virtual void Pause(Machine& /*machine*/, int /*ms*/) {}

  // For a player who cannot see the screen: Announce tells what a move changed (a cell
  // opened, the game lost or won, the dialog opened), DescribeCursor what the keyboard's
  // cursor stands on. A host with no such reader (the desktop, tests) ignores both.
  virtual void Announce(std::string_view /*text*/) {}
  virtual void DescribeCursor(std::string_view /*text*/) {}

  virtual TimeOfDay Now() = 0;
  virtual Console& console() = 0;

  // Ends the program.
  [[noreturn]] virtual void Exit(int status) = 0;
};

}  // namespace platform
