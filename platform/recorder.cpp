/*
 * Turns input, clock readings and the ending into replay records and writes each as one text line.
 * Open comes first and starts the time count; the other calls build a record and pass it to Write,
 * which stamps the elapsed milliseconds. End writes the closing record and shuts the file, after
 * which further records are dropped.
 */
#include "platform/recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/surface.h"

namespace platform {

namespace {

std::uint64_t Digest(const Surface& screen) {
  return ScreenDigest(screen.pixels(), static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
}

}  // namespace

Recorder::~Recorder() {
  // Reached with an open file when End never ran; ParseReplay refuses such a file for want of an
  // end record.
  if (file_) std::fclose(file_);
}

bool Recorder::Open(const std::string& path, std::string_view version, bool mousePresent,
                    std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = std::strerror(errno);
    return false;
  }
  // A steady clock never runs backwards, and ParseReplay refuses a record whose ms is below the
  // one before.
  start_ = std::chrono::steady_clock::now();
  const std::string header = ReplayHeader(version, mousePresent);
  std::fputs(header.c_str(), file_);
  return true;
}

std::uint64_t Recorder::Ms() const {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start_)
                                        .count());
}

void Recorder::Write(ReplayRecord record) {
  if (!file_) return;
  record.ms = Ms();
  const std::string line = ReplayLine(record);
  std::fputs(line.c_str(), file_);
}

void Recorder::Took(std::uint64_t moment, const InputEvent& event, const Surface& screen) {
  // The screen as the input found it, once a moment: a replay that differs by then went
  // another way.
  if (!screenTaken_ || screenMoment_ != moment) {
    screenTaken_ = true;
    screenMoment_ = moment;
    ReplayRecord s;
    s.moment = moment;
    s.kind = ReplayRecord::Kind::kScreen;
    s.digest = Digest(screen);
    Write(s);
  }
  ReplayRecord r;
  r.moment = moment;
  r.kind = ReplayRecord::Kind::kInput;
  r.input = event;
  Write(r);
}

void Recorder::ReadClock(std::uint64_t moment, std::uint64_t read, const TimeOfDay& time) {
  // If readings 0 to 4 agree and 5 differs, only 0 and 5 are written. clockRead_ forces the first
  // one out even if it equals lastTime_'s initial value, since a replay's clock records must start
  // at reading 0.
  if (clockRead_ && time == lastTime_) return;
  clockRead_ = true;
  lastTime_ = time;
  ReplayRecord r;
  r.moment = moment;
  r.kind = ReplayRecord::Kind::kClock;
  r.read = read;
  r.time = time;
  Write(r);
}

void Recorder::End(std::uint64_t moment, int status, const Surface& screen) {
  if (!file_) return;
  ReplayRecord e;
  e.moment = moment;
  e.kind = ReplayRecord::Kind::kEnd;
  e.status = status;
  e.digest = Digest(screen);
  Write(e);
  std::fclose(file_);
  // Keeps Write and the destructor away from the closed file.
  file_ = nullptr;
}

}  // namespace platform
