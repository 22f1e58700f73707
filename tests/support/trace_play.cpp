/*
 * Plays random gestures against a scripted game and labels what is drawn with the step that caused
 * it. Gestures from the generator are cut into actions and queued; the queue is emptied between
 * passes or, when a pass goes on polling with a dry script, from the poll callback. Both ways draw
 * on the same queue, so actions keep their order. Run sets the callback, repeats passes and
 * refreshes the state copy that gestures are aimed with.
 */
#include "tests/support/trace_play.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "app/game_loop.h"
#include "input/mouse.h"

namespace random_play {

namespace {

// The allocator hook is a plain function with no context argument, so the current player is
// reached through this pointer.
TracePlay* g_play = nullptr;

// Thrown from the host's poll when a pass never ends.
struct Stuck {};
constexpr std::uint64_t kStuckPolls = 2'000'000;

}  // namespace

// The earlier player and allocator are kept here and put back by the destructor, so players may
// nest if they end in reverse order.
TracePlay::TracePlay(Entropy& entropy, Options options) : options_(options), generator_(entropy) {
  sm_.Screen().SetDrawObserver(&trace_);
  sm_.machine.InitGraph();
  input::MouseReset();
  input::MouseShow();
  previous_ = g_play;
  g_play = this;
  previousAllocator_ = ui::SetScreenSaveAllocator(&TracePlay::Allocate);
  StartLoop();
}

TracePlay::~TracePlay() {
  ui::SetScreenSaveAllocator(previousAllocator_);
  g_play = previous_;
  sm_.Screen().SetDrawObserver(nullptr);
}

ui::ScreenSave TracePlay::Allocate(std::size_t size) {
  if (g_play != nullptr) g_play->generator_.DialogOpened();
  return ui::AllocateScreenSave(size);
}

void TracePlay::Begin(const Action& a, const char* where) {
  trace_.BeginStep(a.event, a.part);
  if (!trace_.Kept(a.event)) return;
  std::ostringstream os;
  const Step& s = a.step;
  if (a.holdPasses > 0) os << " Right Shift for " << a.holdPasses << " passes";
  if (s.mouse)
    os << " mouse " << s.mouse->x << "," << s.mouse->y << " buttons " << s.mouse->buttons;
  for (const char c : s.keys) os << " key " << int{static_cast<unsigned char>(c)};
  if (s.rightShift) os << " Right Shift " << (*s.rightShift ? "down" : "up");
  if (s.time) {
    os << " time " << int{s.time->hours} << ":" << int{s.time->minutes} << ":"
       << int{s.time->seconds} << "." << int{s.time->hundredths};
  }
  if (s.close) os << " close";
  if (a.holdPasses == 0) os << " for " << s.polls << " polls";
  os << ", " << where;
  // Either the hold or the poll count is written, each with a leading space, so there is always a
  // first character to drop.
  trace_.Note(os.str().substr(1));
}

void TracePlay::StartLoop() {
  state_ = FirstGameState(field_, random_);
  app::NewGame(*state_, input::ReadMouse());
  seen_ = std::make_unique<app::GameState>(*state_);
}

void TracePlay::Generate() {
  // The gestures are aimed at the game as the last pass left it: what a loop inside a pass
  // does to the game's values meanwhile is no input to the player.
  for (Step& s : generator_.NextGesture(seen_ ? *seen_ : *state_)) {
    // Counts the generator's steps, not the actions cut from them; those share the event number
    // and differ in part.
    const auto event = static_cast<std::int64_t>(events_++);
    closed_ = closed_ || s.close;
    if (options_.natural) {
      pending_.push_back(Action{std::move(s), 0, event, 0});
      continue;
    }
    int part = 0;
    const auto add = [&](Step piece) {
      piece.polls = std::max(s.polls, options_.floorPolls);
      pending_.push_back(Action{std::move(piece), 0, event, part++});
    };
    if (s.mouse) {
      const platform::MouseReading m = *s.mouse;
      // With (10,10) and no buttons fed last, a reading of (20,30) with button 1 becomes (20,30)
      // with none, then (20,30) with 1.
      if (!options_.wholeSteps && (m.x != fed_.x || m.y != fed_.y) && m.buttons != fed_.buttons) {
        Step move;
        move.mouse = platform::MouseReading{m.x, m.y, fed_.buttons};
        add(std::move(move));
      }
      Step reading;
      reading.mouse = m;
      add(std::move(reading));
      // Follows the readings queued, not those applied, since the next step is compared with its
      // predecessor in the queue.
      fed_ = m;
    }
    if (!s.keys.empty() || s.time || s.close) {
      Step rest;
      rest.keys = s.keys;
      rest.time = s.time;
      rest.close = s.close;
      add(std::move(rest));
    }
    // Letting Right Shift go is part of the hold.
    if (s.rightShift.value_or(false)) {
      // Rounds up: 20 polls at 8 a pass give (20 + 7) / 8 = 3 passes.
      const int passes =
          std::max(1, (s.polls + options_.pollsPerShiftPass - 1) / options_.pollsPerShiftPass);
      pending_.push_back(Action{Step{}, passes, event, part++});
    }
    // A step with nothing else to give, such as a lone Right Shift release, still takes its time
    // as an empty action.
    if (part == 0) add(Step{});
  }
}

// At a poll with the script dry; true when a step was given.
bool TracePlay::FeedInsidePass() {
  // With a floor of 64, the first 63 dry polls give nothing and the 64th feeds.
  if (!options_.natural && ++dryPolls_ < options_.floorPolls) return false;
  // Natural, or a loop inside the pass waits for input, where no hold can be made.
  for (;;) {
    if (pending_.empty()) Generate();
    if (pending_.front().holdPasses == 0) break;
    pending_.pop_front();
    ++holdsLeftOut_;
  }
  // A reference into the queue, so the pop must wait until the step has been handed over and
  // noted.
  const Action& a = pending_.front();
  sm_.host.Then(a.step);
  Begin(a, "inside a pass");  // the host applies it at this very poll
  pending_.pop_front();
  dryPolls_ = 0;
  return true;
}

void TracePlay::FeedBetweenPasses() {
  if (pending_.empty()) Generate();
  const Action& a = pending_.front();
  if (a.holdPasses > 0) {
    Begin(a, "between passes");
    // The key goes straight to the machine, so the hold is in force at once and its trace step
    // begins here; an ordinary step begins only at the next poll.
    sm_.machine.Feed(platform::InputEvent::KeyDown(platform::Key::kRightShift));
    holdLeft_ = a.holdPasses;
    ++holds_;
  } else {
    sm_.host.Then(a.step);
    landing_ = a;
  }
  pending_.pop_front();
}

std::string TracePlay::Run(std::uint64_t events) {
  std::uint64_t pollsInPass = 0;
  sm_.host.onPoll = [&](platform::Machine&, std::uint64_t) {
    if (++pollsInPass > kStuckPolls) throw Stuck{};
    if (landing_) {
      Begin(*landing_, "between passes");
      landing_.reset();
    }
    if (!sm_.host.ScriptDone()) return;
    // During a hold nothing is fed, so only waiting steps follow until the passes are counted
    // down.
    if (holdLeft_ == 0 && FeedInsidePass()) return;
    // A step that does nothing, so the host never counts its script as run out.
    Step wait;
    wait.polls = 1;
    sm_.host.Then(std::move(wait));
  };
  std::string failure;
  for (;;) {
    const bool idle = holdLeft_ == 0 && sm_.host.ScriptDone();
    // Events are counted when generated, so the queue must be empty too before all of them have
    // been given.
    if (idle && events_ >= events && pending_.empty()) break;
    if (idle && !options_.natural) FeedBetweenPasses();
    try {
      app::RunPass(*state_);
    } catch (const Stuck&) {
      failure = "no pass ended in " + std::to_string(kStuckPolls) + " polls";
      break;
    } catch (const platform::ProgramExit& e) {
      failure = "the program ended with status " + std::to_string(e.status);
      break;
    }
    pollsInPass = 0;
    dryPolls_ = 0;
    ++passes_;
    seen_ = std::make_unique<app::GameState>(*state_);
    generator_.PassEnded();
    // A hold of 3 goes down before the first pass and comes up after the third.
    if (holdLeft_ > 0 && --holdLeft_ == 0)
      sm_.machine.Feed(platform::InputEvent::KeyUp(platform::Key::kRightShift));
    if (state_->Quit) {
      if (closed_) break;
      StartLoop();
    }
  }
  // The callback refers to this call's locals and must not outlive it.
  sm_.host.onPoll = nullptr;
  return failure;
}

}  // namespace random_play
