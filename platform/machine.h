#pragma once
// The small machine the game runs on: the screen, the mouse driver, the keyboard, the clock
// and the console, with the host that connects them to the world. The game reaches it
// through CurrentMachine(); tests install a machine over a scripted host.

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/surface.h"

namespace platform {

// A part of the screen, every edge included.
struct ScreenArea {
  int x1 = 0;
  int y1 = 0;
  int x2 = kScreenWidth - 1;
  int y2 = kScreenHeight - 1;
  bool operator==(const ScreenArea&) const = default;
};

class Machine {
 public:
  explicit Machine(Host& host);

  Host& host() { return host_; }
  Console& HostConsole() { return host_.console(); }

  // Graphics. Before a successful InitGraph, or after it failed, the first drawing call
  // reports the error on the console and ends the program.
  void InitGraph();
  void CloseGraph();
  bool graphicsActive() const { return graphicsActive_; }
  Surface& Graphics();                   // checked: for drawing
  Surface& screen() { return screen_; }  // unchecked: for hosts and tests

  // Mouse services.
  MouseDriver& mouse() { return mouse_; }
  void MouseReset();
  // Both are told to the screen's draw observer as well.
  void MouseShow();
  void MouseHide();
  MouseReading ReadMouse();

  // Keyboard services.
  Keyboard& keyboard() { return keyboard_; }
  bool KeyPressed();
  char ReadKey();
  bool RightShiftHeld() const { return keyboard_.rightShift(); }

  // Each turn of a loop that waits for the player ends here: kWorked when it acted,
  // otherwise idle, with the next change of the clock's second as its deadline when the
  // clock can change what is shown. The host may block until input or that deadline.
  void EndTurn(Turn turn);

  TimeOfDay GetTime() { return host_.Now(); }

  // Where play happens: the game window, or a dialog while one is open. A host with a small
  // display shows that part; the others show the whole screen and ignore it.
  void SetPlayArea(const ScreenArea& area) { playArea_ = area; }
  const ScreenArea& playArea() const { return playArea_; }

  // The player closed the window: the game ends the way Escape ends it, from any loop.
  void RequestQuit();
  // The window lost the focus: whatever was held, buttons and Right Shift, is let go, and a
  // press the game saw ends cancelled.
  void LoseFocus();

  [[noreturn]] void Exit(int status);

 private:
  // The host's poll, then the console's turn to tend its terminal.
  void PollHost();

  Host& host_;
  Surface screen_;
  MouseDriver mouse_;
  Keyboard keyboard_;
  bool graphicsActive_ = false;
  bool graphicsFailed_ = false;
  ScreenArea playArea_;
  std::string graphicsError_;
};

// The machine the game runs on.
Machine& CurrentMachine();
void SetMachine(Machine* machine);

// Installs a machine for the lifetime of the object (tests, tools).
class ScopedMachine {
 public:
  explicit ScopedMachine(Machine& m);
  ~ScopedMachine();
  ScopedMachine(const ScopedMachine&) = delete;
  ScopedMachine& operator=(const ScopedMachine&) = delete;

 private:
  Machine* previous_;
};

}  // namespace platform
