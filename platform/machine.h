#pragma once
// The small machine the game runs on: the screen, the mouse driver, the keyboard, the clock
// and the console, with the host that connects them to the world. The game reaches it
// through CurrentMachine(); tests install a machine over a scripted host.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/input_event.h"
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

class Recorder;
class Replayer;
class ReplayConsole;

class Machine {
 public:
  explicit Machine(Host& host);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }
  // The host's console; during a replay, one that does not wait for Enter.
  Console& HostConsole() { return *console_; }

  // The one door of input: every host hands over each thing the player did here, as it
  // comes, and writes nothing else of the machine's input. During a replay what a host
  // hands over is left out, but for the window being closed.
  void Feed(const InputEvent& event);

  // From now on, what comes through the door and the clock's readings go to the recorder
  // as well, and the program's end closes its file.
  void Record(Recorder* recorder) { recorder_ = recorder; }
  // From now on, the input and the clock come from the replayer, which checks the screen
  // on the way; the program ends with status 2 where the play goes another way.
  void Replay(Replayer* replayer);

  // Graphics. Before a successful InitGraph, or after it failed, the first drawing call
  // reports the error on the console and ends the program.
  void InitGraph();
  void CloseGraph();
  bool graphicsActive() const { return graphicsActive_; }
  Surface& Graphics();                   // checked: for drawing
  Surface& screen() { return screen_; }  // unchecked: for hosts and tests

  // Mouse services.
  const MouseDriver& mouse() const { return mouse_; }
  // Whether a pointing device answers; a host's, unless a test or a replay says otherwise.
  void SetMousePresent(bool present) { mouse_.SetPresent(present); }
  void MouseReset();
  // Both are told to the screen's draw observer as well.
  void MouseShow();
  void MouseHide();
  MouseReading ReadMouse();

  // Keyboard services.
  const Keyboard& keyboard() const { return keyboard_; }
  bool KeyPressed();
  char ReadKey();
  // The same wait, handing over the whole keystroke: the key as well as its character.
  Keystroke ReadKeystroke();
  bool RightShiftHeld() const { return keyboard_.rightShift(); }

  // Each turn of a loop that waits for the player ends here: kWorked when it acted,
  // otherwise idle, with the next change of the clock's second as its deadline when the
  // clock can change what is shown. The host may block until input or that deadline.
  void EndTurn(Turn turn);

  TimeOfDay GetTime();

  // What a move changed and where the keyboard's cursor stands, in words, for the host.
  void Announce(std::string_view text) { host_.Announce(text); }
  void DescribeCursor(std::string_view text) { host_.DescribeCursor(text); }

  // Where play happens: the game window, or a dialog while one is open. A host with a small
  // display shows that part; the others show the whole screen and ignore it.
  void SetPlayArea(const ScreenArea& area) { playArea_ = area; }
  const ScreenArea& playArea() const { return playArea_; }
  // The keyboard cursor's cell while it shows: a host that shows only part of the play area
  // brings it into view.
  void SetCursorArea(const std::optional<ScreenArea>& area) { cursorArea_ = area; }
  const std::optional<ScreenArea>& cursorArea() const { return cursorArea_; }

  [[noreturn]] void Exit(int status);

 private:
  friend class Replayer;

  // The host's poll, then the console's turn to tend its terminal.
  void PollHost();
  // What came through the door, into the mouse and the keyboard. The window closed: the
  // game ends the way Escape ends it, from any loop. The focus lost: whatever was held,
  // buttons and keys, is let go, and a press the game saw ends cancelled.
  void Apply(const InputEvent& event);
  [[noreturn]] void ReplayFailed();

  Host& host_;
  Surface screen_;
  MouseDriver mouse_;
  Keyboard keyboard_;
  bool graphicsActive_ = false;
  bool graphicsFailed_ = false;
  ScreenArea playArea_;
  std::optional<ScreenArea> cursorArea_;
  std::string graphicsError_;
  Console* console_;
  // Counts the polls and the ends of turns, where recorded input is given back.
  std::uint64_t moment_ = 0;
  std::uint64_t clockReads_ = 0;
  Recorder* recorder_ = nullptr;
  Replayer* replayer_ = nullptr;
  std::unique_ptr<ReplayConsole> replayConsole_;
  bool exiting_ = false;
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
