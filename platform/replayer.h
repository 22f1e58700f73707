#pragma once
// Plays a replay back through the machine's door: at each moment what came then, the
// clock's readings as they were read, and the screen checked against the recorded one
// before each input and at the end. Whatever the host reports meanwhile is left out but
// for the window being closed. Paced, each record waits for its recorded time, the host
// presenting meanwhile; unpaced (tests), it plays as fast as the game runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/replay_file.h"

namespace platform {

class Machine;

// The console of a replay: writes go through, the waits for Enter are left out, since no
// recording holds what was typed on the terminal.
class ReplayConsole : public Console {
 public:
  explicit ReplayConsole(Console& inner) : inner_(inner) {}
  void Write(std::string_view text) override { inner_.Write(text); }
  void SetTextColour(int colour) override { inner_.SetTextColour(colour); }
  void WaitEnter() override {}
  void DisableBreak() override { inner_.DisableBreak(); }
  void Tend() override { inner_.Tend(); }
  bool NeedsTending() const override { return inner_.NeedsTending(); }
  int WakeFd() const override { return inner_.WakeFd(); }
  void Restore() override { inner_.Restore(); }

 private:
  Console& inner_;
};

class Replayer {
 public:
  Replayer(Replay replay, bool paced);

  // The machine reached a moment: checks and hands over what came at it.
  void At(Machine& m, std::uint64_t moment);
  // The read-th reading of the clock.
  TimeOfDay Clock(Machine& m, std::uint64_t read);
  // The program is ending with this status: empty when that is the recorded ending.
  std::string Ending(std::uint64_t moment, int status, const std::uint8_t* screen);

  // The player closed the window: the replay ends there, and its ending is no longer
  // compared with the recorded one.
  void Stop() { stopped_ = true; }

  // Where the play went another way than the recording; empty while it keeps to it.
  const std::string& failure() const { return failure_; }
  bool Finished() const { return next_ + 1 >= replay_.records.size(); }

 private:
  void WaitUntil(Machine& m, std::uint64_t ms);
  void Fail(Machine& m, std::string what);

  Replay replay_;
  bool paced_;
  std::size_t next_ = 0;       // the next record to play
  std::size_t nextClock_ = 0;  // the next clock record
  std::vector<std::size_t> clocks_;
  TimeOfDay time_{};
  std::uint64_t startMs_ = 0;
  bool started_ = false;
  bool stopped_ = false;
  std::string failure_;
};

}  // namespace platform
