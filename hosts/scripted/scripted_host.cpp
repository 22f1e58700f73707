/*
 * Plays a script of input steps into a machine and records what the program writes, so a whole run
 * needs no window. The builder calls only queue steps; nothing reaches the machine until Poll,
 * which starts at most one step per call. A step then lasts for a count of polls or until EndTurn
 * reports a turn that did not end as worked. The program has to keep both polling and ending turns
 * for the script to advance.
 */
#include "hosts/scripted/scripted_host.h"

namespace platform {

namespace {
// After this many polls past the end of its script, or with a step it never takes, the
// program is taken to be stuck waiting for input that will never come, and the window is
// closed on it.
constexpr std::uint64_t kRunawayPolls = 5'000'000;
}  // namespace

InputEvent KeyEvent(char c) {
  switch (c) {
    case 13: return InputEvent::KeyDown(Key::kEnter, c);
    case 27: return InputEvent::KeyDown(Key::kEscape, c);
    case 8: return InputEvent::KeyDown(Key::kBackspace, c);
    case 9: return InputEvent::KeyDown(Key::kTab, c);
    default: break;
  }
  // Where char is signed, a byte above 127 would be negative; as unsigned it fails the range test
  // and goes in as a key without a code.
  const auto u = static_cast<unsigned char>(c);
  return u >= 32 && u < 127 ? InputEvent::Text(c) : InputEvent::KeyDown(Key::kNone, c);
}

void ScriptedConsole::Write(std::string_view text) {
  if (text.empty()) return;
  // The hook runs before the text is recorded, so Text() called from it does not yet hold this
  // piece.
  if (onWrite) onWrite(text);
  if (spans_.empty() || spans_.back().colour != colour_) {
    spans_.push_back(Span{colour_, std::string(text)});
  } else {
    spans_.back().text += text;
  }
}

std::string ScriptedConsole::Text() const {
  std::string all;
  for (const Span& s : spans_) all += s.text;
  return all;
}

ScriptedHost& ScriptedHost::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedHost& ScriptedHost::Mouse(std::uint16_t x, std::uint16_t y, std::uint16_t buttons,
                                  int polls) {
  Step s;
  s.mouse = MouseReading{x, y, buttons};
  s.polls = polls;
  return Then(std::move(s));
}

ScriptedHost& ScriptedHost::Key(char c, int polls) {
  Step s;
  // Built by count, so even a zero character makes a string of length one and is fed.
  s.keys = std::string(1, c);
  s.polls = polls;
  return Then(std::move(s));
}

ScriptedHost& ScriptedHost::Events(std::vector<InputEvent> events, int polls) {
  Step s;
  s.events = std::move(events);
  s.polls = polls;
  return Then(std::move(s));
}

ScriptedHost& ScriptedHost::RightShift(bool held, int polls) {
  Step s;
  s.rightShift = held;
  s.polls = polls;
  return Then(std::move(s));
}

ScriptedHost& ScriptedHost::Time(TimeOfDay time, int polls) {
  Step s;
  s.time = time;
  s.polls = polls;
  return Then(std::move(s));
}

ScriptedHost& ScriptedHost::Close() {
  Step s;
  s.close = true;
  s.polls = 1;
  return Then(std::move(s));
}

ScriptedHost& ScriptedHost::LoseFocus() {
  Step s;
  s.focusLost = true;
  return Then(std::move(s));
}

bool ScriptedHost::OpenDisplay(std::string& reason) {
  if (!displayAvailable_) {
    reason = "no display available to the scripted host";
    return false;
  }
  displayOpen_ = true;
  return true;
}

void ScriptedHost::Poll(Machine& machine) {
  ++polls_;
  if (onPoll) onPoll(machine, polls_);
  if (stepPollsLeft_ > 0) {
    --stepPollsLeft_;
    return;
  }
  if (holding_) {
    // Once ranAway_ is set the count stops, so the close is fed a single time.
    if (!ranAway_ && ++heldPolls_ > kRunawayPolls) {
      ranAway_ = true;
      machine.Feed(InputEvent::Close());
    }
    return;
  }
  if (next_ < steps_.size()) {
    const Step& step = steps_[next_++];
    Apply(machine, step);
    holding_ = step.polls == kUntilTaken;
    heldPolls_ = 0;
    // The poll that applies the step counts as its first: with polls = 3 this leaves 2, the next
    // two polls only count down, and the fourth starts the next step.
    stepPollsLeft_ = step.polls > 0 ? step.polls - 1 : 0;
    return;
  }
  if (!ranAway_ && ++idlePolls_ > kRunawayPolls) {
    ranAway_ = true;
    machine.Feed(InputEvent::Close());
  }
}

void ScriptedHost::EndTurn(Machine& /*machine*/, Turn turn) {
  lastTurn_ = turn;
  if (turn == Turn::kWorked) return;
  ++idleTurns_;
  // Only the hold is released; a step with a poll count runs its full length however turns end.
  holding_ = false;
}

void ScriptedHost::Apply(Machine& machine, const Step& step) {
  if (step.time) now_ = *step.time;
  if (step.rightShift) {
    machine.Feed(*step.rightShift ? InputEvent::KeyDown(Key::kRightShift)
                                  : InputEvent::KeyUp(Key::kRightShift));
  }
  if (step.mouse) {
    // The pointer goes before the buttons, so a press lands at the step's own position.
    machine.Feed(InputEvent::Pointer(step.mouse->x, step.mouse->y));
    machine.Feed(InputEvent::Buttons(held_.Counted(step.mouse->buttons)));
  }
  for (char c : step.keys) machine.Feed(KeyEvent(c));
  for (const InputEvent& e : step.events) machine.Feed(e);
  if (step.focusLost) {
    held_.LetGo();
    machine.Feed(InputEvent::FocusLost());
  }
  if (step.close) machine.Feed(InputEvent::Close());
}

void ScriptedHost::Exit(int status) { throw ProgramExit{status}; }

// Members are built in declaration order, host, machine, scope, and each needs the one before it;
// they are destroyed in reverse.
ScriptedMachine::ScriptedMachine() = default;

}  // namespace platform
