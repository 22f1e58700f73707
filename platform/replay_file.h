#pragma once
// The replay file: what came through the machine's door during one run of the game, with
// the clock's readings and a digest of the screen before each change, as lines of text.
// The first line names the format and the game that made it:
//
//   sapperfield-replay 1 0.1.0
//   mouse 1
//   <moment> <ms> screen <digest>     the screen, before what came at this moment
//   <moment> <ms> key <Key> <code>    a key went down, typing the control character code
//   <moment> <ms> up <Key>
//   <moment> <ms> text <code>         a printable character typed
//   <moment> <ms> pointer <x> <y>
//   <moment> <ms> buttons <b>
//   <moment> <ms> focus-lost
//   <moment> <ms> close
//   <moment> <ms> clock <read> <h> <m> <s> <hs>   the read-th reading of the clock and on
//   <moment> <ms> end <status> <digest>   the program ended with this status and screen
//
// A moment counts the machine's polls and the ends of its turns; ms is the time since the
// start, for a replay at the recorded pace.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/input_event.h"

namespace platform {

inline constexpr int kReplayFormat = 1;
inline constexpr std::string_view kReplayMagic = "sapperfield-replay";
// Far more than a long game writes; a file past it is not read.
inline constexpr std::size_t kReplayLargest = 64u << 20;

struct ReplayRecord {
  enum class Kind : std::uint8_t { kScreen, kInput, kClock, kEnd };
  std::uint64_t moment = 0;
  std::uint64_t ms = 0;
  Kind kind = Kind::kInput;
  InputEvent input;          // kInput
  std::uint64_t digest = 0;  // kScreen, kEnd
  std::uint64_t read = 0;    // kClock
  TimeOfDay time;            // kClock
  int status = 0;            // kEnd
  friend bool operator==(const ReplayRecord&, const ReplayRecord&) = default;
};

struct Replay {
  std::string version;  // of the game that recorded it
  bool mousePresent = true;
  // In the order they happened; the last is the end.
  std::vector<ReplayRecord> records;
};

// A number in decimal.
std::string Decimal(std::uint64_t value);

// The screen's colour numbers as one number (64-bit FNV-1a).
std::uint64_t ScreenDigest(const std::uint8_t* pixels, std::size_t count);

// The first two lines of a file, each with its line end.
std::string ReplayHeader(std::string_view version, bool mousePresent);
// One record as its line, with the line end.
std::string ReplayLine(const ReplayRecord& record);

// Reads a replay's text for this version of the game. Gives an empty string, or what is
// wrong with the file in words for the player ("cut short", "not a replay", ...).
std::string ParseReplay(std::string_view text, std::string_view gameVersion, Replay& replay);
// The same from a file.
std::string ReadReplayFile(const std::string& path, std::string_view gameVersion, Replay& replay);

}  // namespace platform
