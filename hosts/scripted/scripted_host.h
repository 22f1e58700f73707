#pragma once
// A host without a window, for tests and tools: the mouse, keys, Right Shift and the clock
// follow a script, the console is recorded, and the screen is read back from the surface.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace platform {

// What the program wrote on the console, span by span with the colour it was written in.
class ScriptedConsole : public Console {
 public:
  static constexpr int kStartColour = -1;  // whatever colour the console had at start
  struct Span {
    int colour;
    std::string text;
  };

  void Write(std::string_view text) override;
  void SetTextColour(int colour) override { colour_ = colour; }
  void WaitEnter() override { ++enterWaits_; }
  void DisableBreak() override { breakDisabled_ = true; }
  void Restore() override { ++restores_; }

  std::string Text() const;
  const std::vector<Span>& spans() const { return spans_; }
  int colour() const { return colour_; }
  int enterWaits() const { return enterWaits_; }
  bool breakDisabled() const { return breakDisabled_; }
  int restores() const { return restores_; }

  // Called with every text as it is written, for tests that look at the machine just then.
  std::function<void(std::string_view)> onWrite;

 private:
  std::vector<Span> spans_;
  int colour_ = kStartColour;
  int enterWaits_ = 0;
  bool breakDisabled_ = false;
  int restores_ = 0;
};

// A character as a desktop hands it over: a control character as its key, the rest as text.
InputEvent KeyEvent(char c);

// Thrown by the scripted host's Exit, so a test can see the status the program ended with.
struct ProgramExit {
  int status;
};

class ScriptedHost : public Host {
 public:
  // A step lasts, by default, until the game has taken it: the next one comes at the first
  // poll after the game ended a turn idle. A count of polls instead makes it last exactly
  // that many.
  static constexpr int kUntilTaken = 0;

  struct Step {
    // The buttons held, as a desktop finds them: one held through a lost focus stays held.
    std::optional<MouseReading> mouse;
    std::string keys;  // typed as a desktop would: Enter, Escape... as keys, the rest as text
    std::vector<InputEvent> events;  // given through the door as they stand
    std::optional<bool> rightShift;
    std::optional<TimeOfDay> time;
    bool close = false;      // the player closes the window
    bool focusLost = false;  // another window takes the focus
    int polls = kUntilTaken;
  };

  ScriptedHost& Then(Step step);
  ScriptedHost& Mouse(std::uint16_t x, std::uint16_t y, std::uint16_t buttons,
                      int polls = kUntilTaken);
  ScriptedHost& Key(char c, int polls = kUntilTaken);
  // Events given through the door as they stand, in one step: a key by its code, its release.
  ScriptedHost& Events(std::vector<InputEvent> events, int polls = kUntilTaken);
  ScriptedHost& RightShift(bool held, int polls = kUntilTaken);
  ScriptedHost& Time(TimeOfDay time, int polls = kUntilTaken);
  ScriptedHost& Close();
  ScriptedHost& LoseFocus();
  bool ScriptDone() const { return next_ >= steps_.size() && StepOver(); }
  // Steps started so far, and whether the last of them is over: the next poll starts the
  // next step, if there is one.
  std::size_t stepsBegun() const { return next_; }
  bool StepOver() const { return stepPollsLeft_ == 0 && !holding_; }

  // Settings for the machine before it starts.
  void SetHasMouse(bool has) { hasMouse_ = has; }
  void SetDisplayAvailable(bool available) { displayAvailable_ = available; }
  void SetTime(TimeOfDay time) { now_ = time; }

  // Called at every poll before the script moves on, for fine-grained tests.
  std::function<void(Machine&, std::uint64_t poll)> onPoll;

  std::uint64_t polls() const { return polls_; }
  // How the game ended its last turn, and how many it ended idle.
  Turn lastTurn() const { return lastTurn_; }
  std::uint64_t idleTurns() const { return idleTurns_; }
  // The script ran out, or a step was never taken, and the program kept polling for a long
  // time: it was then closed.
  bool ranAway() const { return ranAway_; }
  bool displayOpen() const { return displayOpen_; }
  // What the game announced, in order, and its last words on the keyboard's cursor.
  const std::vector<std::string>& announced() const { return announced_; }
  const std::string& cursorText() const { return cursorText_; }
  ScriptedConsole& recordedConsole() { return recordedConsole_; }

  // Host
  bool HasMouse() const override { return hasMouse_; }
  bool OpenDisplay(std::string& reason) override;
  void CloseDisplay() override { displayOpen_ = false; }
  void Poll(Machine& machine) override;
  void EndTurn(Machine& machine, Turn turn) override;
  TimeOfDay Now() override { return now_; }
  Console& console() override { return recordedConsole_; }
  void Announce(std::string_view text) override { announced_.emplace_back(text); }
  void DescribeCursor(std::string_view text) override { cursorText_ = text; }
  [[noreturn]] void Exit(int status) override;

 private:
  void Apply(Machine& machine, const Step& step);

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int stepPollsLeft_ = 0;
  bool holding_ = false;  // a step that lasts until taken has not been yet
  std::uint64_t heldPolls_ = 0;
  Turn lastTurn_ = Turn::kWorked;
  std::uint64_t idleTurns_ = 0;
  std::uint64_t polls_ = 0;
  std::uint64_t idlePolls_ = 0;
  bool ranAway_ = false;
  bool hasMouse_ = true;
  bool displayAvailable_ = true;
  bool displayOpen_ = false;
  TimeOfDay now_{12, 0, 0, 0};
  HeldButtons held_;
  std::vector<std::string> announced_;
  std::string cursorText_;
  ScriptedConsole recordedConsole_;
};

// A machine over a scripted host, installed as the current machine for its lifetime.
struct ScriptedMachine {
  ScriptedMachine();
  ScriptedHost host;
  Machine machine{host};
  ScopedMachine scope{machine};
  ScriptedConsole& RecordedConsole() { return host.recordedConsole(); }
  Surface& Screen() { return machine.screen(); }
};

}  // namespace platform
