#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/stroke_font.h"

namespace platform {

namespace {
Machine* g_machine = nullptr;
}  // namespace

Machine& CurrentMachine() { return *g_machine; }
void SetMachine(Machine* m) { g_machine = m; }

ScopedMachine::ScopedMachine(Machine& m) : previous_(g_machine) { g_machine = &m; }
ScopedMachine::~ScopedMachine() { g_machine = previous_; }

Machine::Machine(Host& host) : host_(host) {
  mouse_.SetPresent(host.HasMouse());
  screen_.SetStrokeFontLoader(&LoadScriptFont);
}

void Machine::InitGraph() {
  std::string reason;
  if (host_.OpenDisplay(reason)) {
    graphicsActive_ = true;
    graphicsFailed_ = false;
  } else {
    graphicsFailed_ = true;
    graphicsError_ = reason;
  }
}

void Machine::CloseGraph() {
  if (graphicsActive_) host_.CloseDisplay();
  graphicsActive_ = false;
}

Surface& Machine::Graphics() {
  if (!graphicsActive_) {
    HostConsole().WriteLine("BGI Error: Graphics not initialized (use InitGraph)");
    if (!graphicsError_.empty()) {
      std::fprintf(stderr, "sapperfield: %s\n", graphicsError_.c_str());
    }
    Exit(1);
  }
  return screen_;
}

void Machine::MouseReset() { mouse_.Reset(); }

void Machine::MouseShow() {
  mouse_.Show();
  if (DrawObserver* o = screen_.drawObserver()) {
    const int counter = mouse_.hideCounter();
    o->Drew(DrawCall::kMouseShow, {&counter, 1}, {});
  }
}

void Machine::MouseHide() {
  mouse_.Hide();
  if (DrawObserver* o = screen_.drawObserver()) {
    const int counter = mouse_.hideCounter();
    o->Drew(DrawCall::kMouseHide, {&counter, 1}, {});
  }
}

void Machine::PollHost() {
  host_.Poll(*this);
  host_.console().Tend();
}

MouseReading Machine::ReadMouse() {
  PollHost();
  return mouse_.Read();
}

bool Machine::KeyPressed() {
  PollHost();
  return keyboard_.KeyWaiting();
}

void Machine::EndTurn(Turn turn) {
  // The console may wait for a look that no input brings (a shell's fg sends nothing).
  if (turn == Turn::kIdle && host_.console().NeedsTending()) turn = Turn::kIdleUntilNextSecond;
  host_.EndTurn(*this, turn);
}

char Machine::ReadKey() {
  while (!keyboard_.KeyWaiting()) {
    PollHost();
    if (!keyboard_.KeyWaiting()) EndTurn(Turn::kIdle);
  }
  return keyboard_.ReadKey();
}

void Machine::RequestQuit() {
  keyboard_.Quit();
  mouse_.ReleaseAll();
}

void Machine::LoseFocus() {
  mouse_.ReleaseAll();
  keyboard_.SetRightShift(false);
}

void Machine::Exit(int status) {
  HostConsole().Restore();
  host_.Exit(status);
  std::abort();  // a host's Exit does not come back
}

}  // namespace platform
