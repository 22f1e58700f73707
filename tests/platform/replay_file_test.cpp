/*
 * Checks the text form of a recorded session both ways: records written behind a header parse back
 * equal, and damaged texts are refused with a message that names the trouble. ParseReplay and
 * ReadReplayFile return that message, and ParseReplay's is empty on success, when the Replay
 * handed in holds the version, the mouse flag and the records in order. A last test checks that
 * the screen digest notices a single changed byte.
 */
#include "platform/replay_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

constexpr const char* kVersion = "1.2.3";

std::string Header() { return ReplayHeader(kVersion, true); }

// Every kind of record, each as it is written and read back.
TEST(ReplayFile, EveryRecordReadsBackAsItWasWritten) {
  using Kind = ReplayRecord::Kind;
  std::vector<ReplayRecord> records;
  const auto add = [&](ReplayRecord r) { records.push_back(r); };
  ReplayRecord r;
  r.moment = 3;
  r.ms = 10;
  r.kind = Kind::kClock;
  r.read = 0;
  // The last hundredth of the day is accepted; an hour of 24 is refused in the test below.
  r.time = {23, 59, 59, 99};
  add(r);
  r = {};
  r.moment = 4;
  r.ms = 11;
  r.kind = Kind::kScreen;
  // The leading zero has to be written too, since a digest with fewer digits is refused on
  // reading.
  r.digest = 0x0123456789abcdefull;
  add(r);
  // Values at the edge of what the parser takes: pointer 639,479 and buttons 7 pass, while 640 and
  // 8 are refused below. These records share moment 4 and ms 11 with the screen record, so equal
  // times are in order.
  for (const InputEvent& e :
       {InputEvent::KeyDown(Key::kEnter, 13), InputEvent::KeyDown(Key::kF12),
        InputEvent::KeyUp(Key::kRightShift), InputEvent::Text(' '), InputEvent::Text('~'),
        InputEvent::Pointer(639, 479), InputEvent::Pointer(0, 0), InputEvent::Buttons(7),
        InputEvent::FocusLost(), InputEvent::Close()}) {
    // Clears the kind and digest left by the record before; the default kind is the one that
    // carries an input.
    r = {};
    r.moment = 4;
    r.ms = 11;
    r.input = e;
    add(r);
  }
  r = {};
  r.moment = 9;
  r.ms = 12;
  r.kind = Kind::kEnd;
  // The largest status that fits a byte; 256 is refused below.
  r.status = 255;
  r.digest = 0xffffffffffffffffull;
  add(r);

  std::string text = Header();
  for (const ReplayRecord& rec : records) text += ReplayLine(rec);
  Replay replay;
  ASSERT_EQ(ParseReplay(text, kVersion, replay), "") << text;
  EXPECT_EQ(replay.version, kVersion);
  EXPECT_TRUE(replay.mousePresent);
  EXPECT_EQ(replay.records, records);
}

TEST(ReplayFile, AFileThatIsNotAGoodReplaySaysWhatIsWrong) {
  const std::string end = "5 9 end 0 0000000000000000\n";
  // Dropping the last 5 characters of this takes the newline and four digest digits, which makes
  // the "last line cut" case.
  const std::string good = Header() + "1 0 pointer 3 4\n" + end;
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "not a replay"},
      {"a picture", "\x89PNG\r\n\x1a\n...", "not a replay"},
      {"another program's text", "hello world\n", "not a replay"},
      {"unknown format", "sapperfield-replay 2 1.2.3\nmouse 1\n" + end, "format 2"},
      {"another version", "sapperfield-replay 1 1.2.4\nmouse 1\n" + end, "1.2.4"},
      {"only the first line", "sapperfield-replay 1 1.2.3\n", "cut short"},
      {"no end", Header() + "1 0 pointer 3 4\n", "cut short"},
      {"last line cut", good.substr(0, good.size() - 5), "cut short"},
      {"after the end", good + "6 9 buttons 1\n", "after the end"},
      {"no mouse line", "sapperfield-replay 1 1.2.3\nmice 1\n" + end, "does not match"},
      {"pointer off the screen", Header() + "1 0 pointer 640 4\n" + end, "line 3"},
      {"a button no mouse has", Header() + "1 0 buttons 8\n" + end, "line 3"},
      {"an unknown key", Header() + "1 0 key Hyper 0\n" + end, "line 3"},
      {"a key's text", Header() + "1 0 key Enter 65\n" + end, "line 3"},
      {"a control character as text", Header() + "1 0 text 9\n" + end, "line 3"},
      {"a clock past midnight", Header() + "1 0 clock 0 24 0 0 0\n" + end, "line 3"},
      {"a clock's first reading left out", Header() + "1 0 clock 1 0 0 0 0\n" + end, "line 3"},
      {"a clock read twice", Header() + "1 0 clock 0 0 0 0 0\n1 0 clock 0 0 0 1 0\n" + end,
       "line 4"},
      {"going back", Header() + "4 0 buttons 1\n3 0 buttons 0\n" + end, "back in time"},
      {"a number too large", Header() + "99999999999999999999 0 buttons 1\n" + end, "line 3"},
      {"a short digest", Header() + "1 0 screen 12ab\n" + end, "line 3"},
      {"a status past a byte", Header() + "1 0 end 256 0000000000000000\n", "line 3"},
      {"a stray word", Header() + "1 0 close now\n" + end, "line 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay replay;
    const std::string why = ParseReplay(c.text, kVersion, replay);
    // Only a part of the message is compared, so its wording may change around that part.
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  // The text the cases are built from must itself parse, or they could all be refused for a fault
  // they share.
  Replay replay;
  EXPECT_EQ(ParseReplay(good, kVersion, replay), "");
}

TEST(ReplayFile, AMissingFileCannotBeRead) {
  Replay replay;
  EXPECT_NE(ReadReplayFile("/nonexistent/x.replay", kVersion, replay).find("cannot be read"),
            std::string::npos);
}

TEST(ReplayFile, TheDigestSeesEveryPixel) {
  std::vector<std::uint8_t> a(1000, 3);
  const std::uint64_t d = ScreenDigest(a.data(), a.size());
  // The first, a middle and the last byte, so a digest that stops short or skips the start is
  // caught.
  for (const std::size_t i : {std::size_t{0}, std::size_t{500}, std::size_t{999}}) {
    std::vector<std::uint8_t> b = a;
    b[i] = 4;
    EXPECT_NE(ScreenDigest(b.data(), b.size()), d) << i;
  }
}

}  // namespace
}  // namespace platform
