/*
 * Runs the program's input, clock, drawing checks and exit over one host. Host events enter
 * through Feed, are noted by the recorder if there is one, and reach the mouse and keyboard
 * through Apply. PollHost and EndTurn each raise moment_ before input can arrive, so a recorded
 * event and its replay meet at the same count. During a replay the replayer supplies input and
 * time in the host's place, and Exit settles the result before the host ends the process.
 */
#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/recorder.h"
#include "platform/replayer.h"
#include "platform/stroke_font.h"

namespace platform {

namespace {
// Borrowed, not owned: it has to point at a live machine before CurrentMachine() is called.
Machine* g_machine = nullptr;
}  // namespace

Machine& CurrentMachine() { return *g_machine; }
void SetMachine(Machine* m) { g_machine = m; }

// The old pointer is saved before the body overwrites it, so nested scopes unwind to the machine
// that was installed before each.
ScopedMachine::ScopedMachine(Machine& m) : previous_(g_machine) { g_machine = &m; }
ScopedMachine::~ScopedMachine() { g_machine = previous_; }

Machine::Machine(Host& host) : host_(host), console_(&host.console()) {
  mouse_.SetPresent(host.HasMouse());
  screen_.SetStrokeFontLoader(&LoadScriptFont);
}

Machine::~Machine() = default;

void Machine::Replay(Replayer* replayer) {
  replayer_ = replayer;
  replayConsole_ = std::make_unique<ReplayConsole>(host_.console());
  // console_ owns nothing; replayConsole_ keeps the wrapper alive for as long as the machine uses
  // it.
  console_ = replayConsole_.get();
}

void Machine::Feed(const InputEvent& event) {
  if (replayer_) {
    if (event.kind != InputEvent::Kind::kClose) return;
    replayer_->Stop();
  }
  if (recorder_) recorder_->Took(moment_, event, screen_);
  Apply(event);
}

void Machine::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::kKeyDown: keyboard_.Press(e.key, e.character); break;
    case Kind::kKeyUp: keyboard_.Release(e.key); break;
    case Kind::kText: keyboard_.Type(e.character); break;
    case Kind::kPointer: mouse_.NotifyMotion(e.x, e.y); break;
    case Kind::kButtons: mouse_.NotifyButtons(e.buttons); break;
    case Kind::kFocusLost:
      mouse_.ReleaseAll();
      keyboard_.ReleaseAll();
      break;
    case Kind::kClose:
      keyboard_.Quit();
      mouse_.ReleaseAll();
      break;
  }
}

TimeOfDay Machine::GetTime() {
  // Readings are numbered from 0, recorded or not, because the recorder leaves out repeated times
  // and the number tells where a change belongs.
  const std::uint64_t read = clockReads_++;
  const TimeOfDay t = replayer_ ? replayer_->Clock(*this, read) : host_.Now();
  if (recorder_) recorder_->ReadClock(moment_, read, t);
  return t;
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
      std::fputs(("sapperfield: " + graphicsError_ + "\n").c_str(), stderr);
    }
    Exit(1);
  }
  return screen_;
}

void Machine::MouseReset() { mouse_.Reset(); }

void Machine::MouseShow() {
  mouse_.Show();
  if (DrawObserver* o = screen_.drawObserver()) {
    // The observer is told even if the counter did not move: a show at 0 reports 0 again.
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
  // Raised before the poll, so events fed during it carry the number that the replayer is given
  // below.
  ++moment_;
  host_.Poll(*this);
  console_->Tend();
  if (replayer_) replayer_->At(*this, moment_);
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
  if (turn == Turn::kIdle && console_->NeedsTending()) turn = Turn::kIdleUntilNextSecond;
  ++moment_;
  if (replayer_) {
    // The next input is the replay's, never the host's: nothing to wait for here.
    replayer_->At(*this, moment_);
    return;
  }
  host_.EndTurn(*this, turn);
}

char Machine::ReadKey() { return ReadKeystroke().character; }

Keystroke Machine::ReadKeystroke() {
  // A key already waiting is returned without a poll and leaves moment_ alone; each empty pass
  // costs two moments, one for the poll and one for the turn's end.
  while (!keyboard_.KeyWaiting()) {
    PollHost();
    if (!keyboard_.KeyWaiting()) EndTurn(Turn::kIdle);
  }
  return keyboard_.ReadKeystroke();
}

void Machine::ReplayFailed() {
  // Exit tells why.
  Exit(2);
}

void Machine::Exit(int status) {
  // A second entry skips the reports, so the ending is compared and recorded once.
  if (!exiting_) {
    exiting_ = true;
    if (replayer_) {
      const std::string why = replayer_->Ending(moment_, status, screen_.pixels());
      if (!why.empty()) {
        std::fputs(("sapperfield: the replay does not match the game: " + why + "\n").c_str(),
                   stderr);
        // Changed before the recorder's End, so a recording made during a replay notes status 2 as
        // well.
        status = 2;
      }
    }
    if (recorder_) recorder_->End(moment_, status, screen_);
  }
  HostConsole().Restore();
  host_.Exit(status);
  std::abort();  // a host's Exit does not come back
}

}  // namespace platform
