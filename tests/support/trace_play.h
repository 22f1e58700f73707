#pragma once
// Random play that records how the game draws (a DrawTrace), fed so that the record does
// not depend on how many times a pass of one of the game's loops polls its input. The
// scripted host gives one step per poll, and every mouse read and key test is a poll, so
// a build that reads less often would otherwise meet the same script at other moments.
// Hence, unless the natural mode is asked for:
// - every step lasts at least a floor of polls, so every loop has acted on it before the
//   next one comes;
// - a step that moves the pointer and changes its buttons is given as a move, then the
//   buttons: a turn that reads the mouse twice and has a step arrive between its reads
//   then sees what a single reading would show, since only one of the two changed;
// - Right Shift, which moves the window once a pass, is held for a count of passes, set
//   and let go between passes; while a loop inside a pass waits for input it is left out;
// - the next gesture is made between passes, or, while a loop inside a pass waits for
//   input, once the script has been dry for as long as the floor.
// The dialog's screen block is never refused and the window never closed at random. The
// natural mode gives the generator's steps as they come, as the soak does, to show where a
// change of the polls per pass changes the record.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/game_state.h"
#include "field/minefield.h"
#include "hosts/scripted/scripted_host.h"
#include "tests/support/draw_trace.h"
#include "tests/support/random_play.h"
#include "ui/screen_save.h"

namespace random_play {

class TracePlay {
 public:
  struct Options {
    bool natural = false;
    // The pointer's move and its buttons in one step, as the generator gives them.
    bool wholeSteps = false;
    int floorPolls = 64;
    // A Right Shift hold of n polls lasts n / pollsPerShiftPass passes, rounded up.
    int pollsPerShiftPass = 8;
  };

  TracePlay(Entropy& entropy, Options options);
  ~TracePlay();
  TracePlay(const TracePlay&) = delete;
  TracePlay& operator=(const TracePlay&) = delete;
  TracePlay(TracePlay&&) = delete;
  TracePlay& operator=(TracePlay&&) = delete;

  // Plays until at least `events` steps were given and the game has acted on all of them;
  // empty, or what went wrong.
  std::string Run(std::uint64_t events);

  draw_trace::DrawTrace& trace() { return trace_; }
  std::uint64_t events() const { return events_; }  // the generator's steps given
  std::uint64_t passes() const { return passes_; }
  std::uint64_t Polls() const { return sm_.host.polls(); }
  std::uint64_t holds() const { return holds_; }  // Right Shift holds made
  // Holds left out because a loop inside a pass was waiting for input.
  std::uint64_t holdsLeftOut() const { return holdsLeftOut_; }
  const platform::Surface& Screen() { return sm_.Screen(); }

 private:
  // A step for the script, or a Right Shift hold of some passes.
  struct Action {
    Step step;
    int holdPasses = 0;
    std::int64_t event = 0;
    int part = 0;
  };

  static ui::ScreenSave Allocate(std::size_t size);
  // The trace's steps follow the actions; a kept step notes what was given.
  void Begin(const Action& a, const char* where);
  void StartLoop();
  void Generate();
  bool FeedInsidePass();
  void FeedBetweenPasses();

  Options options_;
  draw_trace::DrawTrace trace_;  // outlives the machine that tells it
  platform::ScriptedMachine sm_;
  field::Minefield field_;
  app::ClockRandom random_;
  std::unique_ptr<app::GameState> state_;
  std::unique_ptr<app::GameState> seen_;  // the game as the last pass left it
  Generator generator_;
  std::deque<Action> pending_;
  std::uint64_t events_ = 0;
  std::uint64_t passes_ = 0;
  std::uint64_t holds_ = 0;
  std::uint64_t holdsLeftOut_ = 0;
  int holdLeft_ = 0;  // passes Right Shift stays down
  int dryPolls_ = 0;  // polls of this pass since the script ran dry
  bool closed_ = false;
  // A step given between passes: the next poll applies it.
  std::optional<Action> landing_;
  platform::MouseReading fed_{platform::kScreenWidth / 2, platform::kScreenHeight / 2, 0};
  TracePlay* previous_ = nullptr;
  ui::ScreenSaveAllocator previousAllocator_ = nullptr;
};

}  // namespace random_play
