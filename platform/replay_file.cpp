/*
 * Defines the replay's text form in both directions. ReplayHeader and ReplayLine produce the lines
 * that the recorder writes; ReadReplayFile loads a file and hands it to ParseReplay, which checks
 * the two header lines, then each record's shape and its order against those before it. Errors
 * come back as text, with an empty string for success. A change to a record's words has to be made
 * in both ReplayLine and ParseRecord, or recordings will no longer load.
 */
#include "platform/replay_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/surface.h"

namespace platform {

namespace {

using Kind = ReplayRecord::Kind;
using InputKind = InputEvent::Kind;

// The words are views into the line, so its text must outlive them. Runs of spaces count as one
// break, and no other character separates words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A whole decimal (or, with base 16, hexadecimal) number no larger than `largest`.
std::optional<std::uint64_t> Number(std::string_view word, std::uint64_t largest, int base = 10) {
  std::uint64_t value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value, base);
  // from_chars stops at the first character that is no digit, so "5x" leaves ptr short of the end
  // and is refused. Overflow shows in ec, and "60" with a largest of 59 fails the last test.
  if (word.empty() || ec != std::errc{} || ptr != end || value > largest) return std::nullopt;
  return value;
}

// One record's words after its moment and ms; false when they make no record.
bool ParseRecord(const std::vector<std::string_view>& w, ReplayRecord& r) {
  // The caller has made sure of at least three words. In "12 340 pointer 100 50" the verb is w[2]
  // and args is 2.
  const std::string_view verb = w[2];
  const std::size_t args = w.size() - 3;
  // The first argument is the position after the verb and the second the largest value allowed:
  // n(1, 23) reads the second argument as 0 to 23.
  const auto n = [&](std::size_t i, std::uint64_t largest) { return Number(w[3 + i], largest); };
  if (verb == "screen" && args == 1) {
    const auto d = Number(w[3], UINT64_MAX, 16);
    // Hex16 pads to 16 digits, so a shorter digest is refused even if it is a valid number.
    if (!d || w[3].size() != 16) return false;
    r.kind = Kind::kScreen;
    r.digest = *d;
    return true;
  }
  if (verb == "clock" && args == 5) {
    const auto read = n(0, UINT64_MAX), h = n(1, 23), m = n(2, 59), s = n(3, 59), hs = n(4, 99);
    if (!read || !h || !m || !s || !hs) return false;
    r.kind = Kind::kClock;
    r.read = *read;
    r.time = {static_cast<std::uint8_t>(*h), static_cast<std::uint8_t>(*m),
              static_cast<std::uint8_t>(*s), static_cast<std::uint8_t>(*hs)};
    return true;
  }
  if (verb == "end" && args == 2) {
    const auto status = n(0, 255);
    const auto d = Number(w[4], UINT64_MAX, 16);
    if (!status || !d || w[4].size() != 16) return false;
    r.kind = Kind::kEnd;
    r.status = static_cast<int>(*status);
    r.digest = *d;
    return true;
  }
  // Set before the verb is known to be an input; on false the caller throws the record away.
  r.kind = Kind::kInput;
  if ((verb == "key" && args == 2) || (verb == "up" && args == 1)) {
    const auto key = KeyNamed(w[3]);
    if (!key || *key == Key::kNone) return false;
    if (verb == "up") {
      r.input = InputEvent::KeyUp(*key);
      return true;
    }
    // A key press carries a character code of 0 to 31; codes from 32 to 126 come as text records.
    const auto code = n(1, 31);
    if (!code) return false;
    r.input = InputEvent::KeyDown(*key, static_cast<char>(*code));
    return true;
  }
  if (verb == "text" && args == 1) {
    const auto code = n(0, 126);
    // Number checks only the upper limit, so the lower one is tested here.
    if (!code || *code < 32) return false;
    r.input = InputEvent::Text(static_cast<char>(*code));
    return true;
  }
  if (verb == "pointer" && args == 2) {
    const auto x = n(0, kScreenWidth - 1), y = n(1, kScreenHeight - 1);
    if (!x || !y) return false;
    r.input = InputEvent::Pointer(static_cast<std::uint16_t>(*x), static_cast<std::uint16_t>(*y));
    return true;
  }
  if (verb == "buttons" && args == 1) {
    // Three button bits, left 1, right 2 and middle 4, make 7 the largest value.
    const auto b = n(0, 7);
    if (!b) return false;
    r.input = InputEvent::Buttons(static_cast<std::uint16_t>(*b));
    return true;
  }
  if (verb == "focus-lost" && args == 0) {
    r.input = InputEvent::FocusLost();
    return true;
  }
  if (verb == "close" && args == 0) {
    r.input = InputEvent::Close();
    return true;
  }
  return false;
}

std::string Hex16(std::uint64_t v) {
  // Sixteen digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

std::string Decimal(std::uint64_t value) {
  char text[24];
  // to_chars writes no terminating zero, so the string is built from the end pointer. The largest
  // 64-bit value has 20 digits and fits.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::uint64_t ScreenDigest(const std::uint8_t* pixels, std::size_t count) {
  // Each byte is mixed in before the multiplication, so the order of the pixels counts as well as
  // their values; the product wraps at 64 bits. Other constants would give digests that no longer
  // match those in existing recordings.
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < count; ++i) {
    h ^= pixels[i];
    h *= 1099511628211ull;
  }
  return h;
}

// The version has to be one word without spaces, because ParseReplay expects exactly three words
// on the first line.
std::string ReplayHeader(std::string_view version, bool mousePresent) {
  return std::string(kReplayMagic) + " " + Decimal(kReplayFormat) + " " + std::string(version) +
         "\nmouse " + (mousePresent ? "1" : "0") + "\n";
}

std::string ReplayLine(const ReplayRecord& r) {
  // Moment 12 at 340 ms with the pointer at 100, 50 becomes "12 340 pointer 100 50".
  std::string line = Decimal(r.moment) + " " + Decimal(r.ms) + " ";
  // Brings its own leading space, which is why the verbs put before it end without one.
  const auto num = [](auto v) { return " " + Decimal(static_cast<unsigned>(v)); };
  switch (r.kind) {
    case Kind::kScreen: line += "screen " + Hex16(r.digest); break;
    case Kind::kClock:
      line += "clock " + Decimal(r.read) + num(r.time.hours) + num(r.time.minutes) +
              num(r.time.seconds) + num(r.time.hundredths);
      break;
    case Kind::kEnd: line += "end" + num(r.status) + " " + Hex16(r.digest); break;
    case Kind::kInput: {
      const InputEvent& e = r.input;
      switch (e.kind) {
        case InputKind::kKeyDown:
          line +=
              "key " + std::string(KeyName(e.key)) + num(static_cast<unsigned char>(e.character));
          break;
        case InputKind::kKeyUp: line += "up " + std::string(KeyName(e.key)); break;
        case InputKind::kText: line += "text" + num(static_cast<unsigned char>(e.character)); break;
        case InputKind::kPointer: line += "pointer" + num(e.x) + num(e.y); break;
        case InputKind::kButtons: line += "buttons" + num(e.buttons); break;
        case InputKind::kFocusLost: line += "focus-lost"; break;
        case InputKind::kClose: line += "close"; break;
      }
      break;
    }
  }
  return line + "\n";
}

std::string ParseReplay(std::string_view text, std::string_view gameVersion, Replay& replay) {
  // Starts from an empty replay. After an error it may hold the records read so far, so use it
  // only when the returned string is empty.
  replay = Replay{};
  std::size_t pos = 0;
  std::size_t lineNumber = 0;
  const auto nextLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return false;  // a last line without its end: cut
    line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    return true;
  };
  std::string_view line;
  if (!nextLine(line)) return "not a replay (no first line naming the format)";
  const auto head = Words(line);
  if (head.size() != 3 || head[0] != kReplayMagic)
    return "not a replay (its first line is not \"sapperfield-replay FORMAT VERSION\")";
  // Compared as text, so a format number with a leading zero does not match.
  if (head[1] != Decimal(kReplayFormat)) {
    // The cut keeps a long word from the file from swelling the message.
    return "a replay in format " + std::string(head[1]).substr(0, 20) +
           ", which this game does not know (it reads format " + Decimal(kReplayFormat) + ")";
  }
  if (head[2] != gameVersion) {
    return "recorded by sapperfield " + std::string(head[2]).substr(0, 40) +
           ", which may play otherwise than this one (" + std::string(gameVersion) + ")";
  }
  replay.version = std::string(head[2]);
  if (!nextLine(line)) return "cut short (it ends after its first line)";
  if (line != "mouse 1" && line != "mouse 0")
    return "does not match the game: line 2 is not \"mouse 0\" or \"mouse 1\"";
  replay.mousePresent = line == "mouse 1";

  const auto bad = [&](const char* what) {
    return "does not match the game: line " + Decimal(lineNumber) + " " + what;
  };
  // The lowest reading number the next clock record may have. Records 0, 3 and 7 pass, leaving it
  // at 1, 4 and 8; a following 5 is refused. While it is still 0, only reading 0 is accepted.
  std::uint64_t nextRead = 0;
  bool ended = false;
  while (nextLine(line)) {
    if (ended) return bad("comes after the end");
    const auto w = Words(line);
    // Also what lets ParseRecord take w[2] without a check.
    if (w.size() < 3) return bad("is no record");
    ReplayRecord r;
    const auto moment = Number(w[0], UINT64_MAX), ms = Number(w[1], UINT64_MAX);
    if (!moment || !ms) return bad("has no moment and time");
    r.moment = *moment;
    r.ms = *ms;
    if (!replay.records.empty()) {
      const ReplayRecord& last = replay.records.back();
      // Equal values pass, since a screen record and the inputs after it share a moment.
      if (r.moment < last.moment || r.ms < last.ms) return bad("goes back in time");
    }
    if (!ParseRecord(w, r)) return bad("is no record this game makes");
    if (r.kind == Kind::kClock) {
      if (r.read < nextRead) return bad("reads the clock out of order");
      if (nextRead == 0 && r.read != 0) return bad("skips the clock's first reading");
      nextRead = r.read + 1;
    }
    // Remembered for the next pass, where one more complete line is an error.
    ended = r.kind == Kind::kEnd;
    replay.records.push_back(r);
  }
  // nextLine fails both at the end of the text and on an unfinished line; only the second leaves
  // pos short of the size.
  if (pos < text.size()) return "cut short (its last line has no end)";
  if (!ended)
    return "cut short (it has no end record: the recording was stopped before the game ended)";
  return {};
}

std::string ReadReplayFile(const std::string& path, std::string_view gameVersion, Replay& replay) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return std::string("cannot be read: ") + std::strerror(errno);
  std::string text;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    text.append(buffer, got);
    // Checked after each block, so the text exceeds the limit by at most one buffer before reading
    // stops.
    if (text.size() > kReplayLargest) {
      std::fclose(in);
      return "not a replay (far larger than any game writes)";
    }
  }
  // fread gives 0 at the end of the file and on an error alike; ferror tells them apart and must
  // be asked before the stream is closed.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return "cannot be read";
  return ParseReplay(text, gameVersion, replay);
}

}  // namespace platform
