/*
 * Plays a recorded list of records back into the machine and notes where the run parts from it. At
 * moves one cursor through the records as moments come, while Clock moves a second one through the
 * clock records alone, so a reading never depends on how far At has got. When paced, both wait
 * against one start time. The first mismatch stays in failure_, which Ending returns or fills from
 * the last record.
 */
#include "platform/replayer.h"

#include <chrono>
#include <utility>

#include "platform/machine.h"

namespace platform {

namespace {

using Kind = ReplayRecord::Kind;

// The longest a paced replay waits before it looks at its clock again.
constexpr std::uint64_t kPaceStepMs = 20;

std::uint64_t SteadyMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

std::uint64_t Digest(const std::uint8_t* screen) {
  return ScreenDigest(screen, static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
}

}  // namespace

Replayer::Replayer(Replay replay, bool paced) : replay_(std::move(replay)), paced_(paced) {
  for (std::size_t i = 0; i < replay_.records.size(); ++i) {
    if (replay_.records[i].kind == Kind::kClock) clocks_.push_back(i);
  }
}

void Replayer::WaitUntil(Machine& m, std::uint64_t ms) {
  if (!paced_) return;
  if (!started_) {
    started_ = true;
    // Recorded times count from the first wait, not from when the replayer was made.
    startMs_ = SteadyMs();
  }
  for (;;) {
    const std::uint64_t now = SteadyMs() - startMs_;
    if (now >= ms) return;
    m.host().Poll(m);
    if (m.keyboard().quitting()) return;  // the window was closed: no more waiting
    // With 50 ms left the pauses asked for are 20, 20 and 10; now is below ms here, so the
    // subtraction cannot wrap.
    m.host().Pause(m, static_cast<int>(std::min(kPaceStepMs, ms - now)));
  }
}

void Replayer::Fail(Machine& m, std::string what) {
  // The first mismatch is kept, and the machine is told of it once.
  if (!failure_.empty()) return;
  failure_ = std::move(what);
  m.ReplayFailed();
}

void Replayer::At(Machine& m, std::uint64_t moment) {
  if (stopped_) return;
  const std::vector<ReplayRecord>& r = replay_.records;
  while (next_ < r.size() && r[next_].kind == Kind::kClock) ++next_;
  if (next_ >= r.size()) return;
  // The end record is never stepped over: next_ stays on it, which is what Finished looks for.
  if (r[next_].kind == Kind::kEnd) {
    if (moment > r[next_].moment) {
      Fail(m, "the game went on past the recorded end at moment " + Decimal(r[next_].moment));
    }
    return;
  }
  // If the next record is for moment 7 and the machine reports 9, input due at 7 was never handed
  // over.
  if (r[next_].moment < moment) {
    Fail(m, "the game went another way before moment " + Decimal(r[next_].moment));
    return;
  }
  if (r[next_].moment != moment) return;
  WaitUntil(m, r[next_].ms);
  for (; next_ < r.size() && r[next_].moment == moment; ++next_) {
    const ReplayRecord& rec = r[next_];
    switch (rec.kind) {
      case Kind::kScreen:
        if (Digest(m.screen().pixels()) != rec.digest) {
          Fail(m, "the screen differs from the recorded one at moment " + Decimal(moment));
          return;
        }
        break;
      case Kind::kInput: m.Apply(rec.input); break;
      case Kind::kClock: break;
      case Kind::kEnd: return;
    }
  }
}

TimeOfDay Replayer::Clock(Machine& m, std::uint64_t read) {
  const std::vector<ReplayRecord>& r = replay_.records;
  // A reading holds until the next record: with records for reads 1 and 5, reads 1 to 4 give the
  // first time and read 5 the second. Records already passed are caught up without waiting.
  while (nextClock_ < clocks_.size() && r[clocks_[nextClock_]].read <= read) {
    const ReplayRecord& rec = r[clocks_[nextClock_]];
    if (rec.read == read) WaitUntil(m, rec.ms);
    time_ = rec.time;
    ++nextClock_;
  }
  return time_;
}

std::string Replayer::Ending(std::uint64_t moment, int status, const std::uint8_t* screen) {
  if (!failure_.empty() || stopped_) return failure_;
  const ReplayRecord& end = replay_.records.back();
  if (end.kind != Kind::kEnd) {
    failure_ = "the replay has no end";
  } else if (moment != end.moment || status != end.status) {
    failure_ = "the game ended at moment " + Decimal(moment) + " with status " + Decimal(status) +
               ", the recording at moment " + Decimal(end.moment) + " with status " +
               Decimal(end.status);
  } else if (Digest(screen) != end.digest) {
    failure_ = "the last screen differs from the recorded one";
  }
  return failure_;
}

}  // namespace platform
