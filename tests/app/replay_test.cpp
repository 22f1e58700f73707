// Whole recorded games played back: each must draw every screen it recorded and end as it
// ended. tests/replays/ holds them (remade by build/sapper_record_games tests/replays).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/program.h"
#include "app/version.h"
#include "hosts/scripted/scripted_host.h"
#include "platform/recorder.h"
#include "platform/replay_file.h"
#include "platform/replayer.h"

namespace {

using Kind = platform::ReplayRecord::Kind;

struct Outcome {
  int status = -1;
  bool finished = false;  // every record played
  std::string failure;
  platform::ScriptedConsole console;
};

Outcome Play(platform::Replay replay, bool closeAtOnce = false) {
  platform::ScriptedMachine sm;
  if (closeAtOnce) sm.host.Close();
  sm.machine.SetMousePresent(replay.mousePresent);
  platform::Replayer replayer(std::move(replay), /*paced=*/false);
  sm.machine.Replay(&replayer);
  Outcome out;
  try {
    app::RunProgram();
  } catch (const platform::ProgramExit& e) {
    out.status = e.status;
  }
  out.failure = replayer.failure();
  out.finished = replayer.Finished();
  out.console = sm.RecordedConsole();
  return out;
}

platform::Replay Load(const std::string& name) {
  platform::Replay replay;
  const std::string path = std::string(SAPPER_SOURCE_DIR) + "/tests/replays/" + name + ".replay";
  const std::string why = platform::ReadReplayFile(path, app::Version(), replay);
  EXPECT_EQ(why, "") << path << " (remake with build/sapper_record_games tests/replays)";
  return replay;
}

// A file of this process's own: the plain and the sanitizer builds' tests, and other clones'
// runs, share the temporary folder at the same time.
std::string TempFile(const char* name) {
  return ::testing::TempDir() + "/sapper-" + std::to_string(getpid()) + "-" + name;
}

std::size_t Count(const platform::Replay& r, Kind kind) {
  std::size_t n = 0;
  for (const auto& rec : r.records) n += rec.kind == kind;
  return n;
}

TEST(Replays, EveryKeptGameDrawsWhatItRecordedAndEndsAsItEnded) {
  for (const char* name :
       {"win", "chord_loss", "custom_40x40", "focus_lost", "keys_win", "desktop"}) {
    SCOPED_TRACE(name);
    const platform::Replay replay = Load(name);
    ASSERT_FALSE(replay.records.empty());
    EXPECT_GT(Count(replay, Kind::kScreen), 5u) << "few screens to compare";
    const Outcome out = Play(replay);
    EXPECT_EQ(out.failure, "");
    EXPECT_EQ(out.status, replay.records.back().status);
    EXPECT_TRUE(out.finished);
    EXPECT_NE(out.console.Text().find("Thanks for using Sapperfield"), std::string::npos);
    EXPECT_EQ(out.console.enterWaits(), 0) << "a replay waits for no Enter";
  }
}

// A recording changed by one input, one clock reading or one screen goes another way, and
// the replay says so and ends with status 2 rather than play on.
TEST(Replays, AGameThatGoesAnotherWayEndsWithStatusTwo) {
  const platform::Replay win = Load("win");
  struct Case {
    const char* name;
    bool (*change)(platform::ReplayRecord&);
  } cases[] = {
      {"the right button for the left",
       [](platform::ReplayRecord& r) {
         if (r.kind != Kind::kInput || r.input.kind != platform::InputEvent::Kind::kButtons ||
             r.input.buttons != platform::kLeftButton || r.moment < 20)
           return false;
         r.input.buttons = platform::kRightButton;
         return true;
       }},
      {"a screen that was not so",
       [](platform::ReplayRecord& r) {
         if (r.kind != Kind::kScreen || r.moment < 30) return false;
         r.digest ^= 1;
         return true;
       }},
      {"another first reading of the clock, another field",
       [](platform::ReplayRecord& r) {
         if (r.kind != Kind::kClock) return false;
         r.time.hundredths = static_cast<std::uint8_t>(r.time.hundredths + 1);
         return true;
       }},
      {"another ending",
       [](platform::ReplayRecord& r) {
         if (r.kind != Kind::kEnd) return false;
         r.status = 1;
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Replay changed = win;
    bool done = false;
    for (auto& r : changed.records) {
      if (c.change(r)) {
        done = true;
        break;
      }
    }
    ASSERT_TRUE(done);
    const Outcome out = Play(changed);
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.failure, "");
  }
}

// The player may close the window on a replay: it ends there as a close ends a game, with no
// word of a recording gone another way; what the host reports otherwise is left out.
TEST(Replays, ClosingTheWindowEndsAReplayAsAPlayerWouldEndAGame) {
  const Outcome out = Play(Load("win"), /*closeAtOnce=*/true);
  EXPECT_FALSE(out.finished);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.failure, "");
  EXPECT_NE(out.console.Text().find("Thanks for using Sapperfield"), std::string::npos);
}

// What the recorder writes of a scripted game reads back as a replay that plays it again.
TEST(Replays, ARecordedGameReadsBackAndPlaysAgain) {
  const std::string path = TempFile("recorded.replay");
  int recordedStatus = -1;
  {
    platform::ScriptedMachine sm;
    sm.host.SetTime({8, 0, 0, 0});
    platform::Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, app::Version(), true, error)) << error;
    sm.machine.Record(&recorder);
    sm.host.Mouse(300, 150, 0).Mouse(300, 150, 1).Mouse(300, 150, 0);
    sm.host.Time({8, 0, 1, 0}).Mouse(350, 200, 0).Mouse(350, 200, 2).Mouse(350, 200, 0);
    sm.host.RightShift(true).RightShift(false).LoseFocus().Key('q').Key(platform::kEscape);
    try {
      app::RunProgram();
    } catch (const platform::ProgramExit& e) {
      recordedStatus = e.status;
    }
  }
  ASSERT_EQ(recordedStatus, 0);
  platform::Replay replay;
  ASSERT_EQ(platform::ReadReplayFile(path, app::Version(), replay), "");
  EXPECT_EQ(Count(replay, Kind::kClock), 2u) << "the clock is written when it changes";
  const Outcome out = Play(replay);
  EXPECT_EQ(out.failure, "");
  EXPECT_EQ(out.status, 0);
  std::remove(path.c_str());
}

// Without its end a recording is a game cut short: nothing of it is played.
TEST(Replays, ARecordingWithoutItsEndIsNotPlayed) {
  const std::string path = TempFile("cut.replay");
  {
    platform::ScriptedMachine sm;
    platform::Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, app::Version(), true, error)) << error;
    sm.machine.Record(&recorder);
    sm.machine.Feed(platform::InputEvent::Pointer(1, 2));
  }
  platform::Replay replay;
  EXPECT_NE(platform::ReadReplayFile(path, app::Version(), replay).find("cut short"),
            std::string::npos);
  std::remove(path.c_str());
}

}  // namespace
