#include "app/program.h"

#include <gtest/gtest.h>

#include "platform/scripted/scripted_host.h"

namespace {

using Span = platform::ScriptedConsole::Span;

int RunToExit() {
  try {
    app::RunProgram();
  } catch (const platform::ProgramExit& e) {
    return e.status;
  }
  ADD_FAILURE() << "the program returned without exiting";
  return -1;
}

const char* const kGreeting =
    "\nSapperfield For DOS, written by the Sapperfield team, https://sapperfield.example.org\n"
    "Hit ESC to quit the game at anytime\n"
    "Put the mouse pointer to any corner of the screen and press Right Shift\n"
    "to move the view of the game in case it's so large\n"
    "\n"
    "Press Enter to continue...";

TEST(Program, GreetsPlaysAndSaysFarewellInColour) {
  platform::ScriptedMachine sm;
  sm.host.Mouse(1, 0, 0).Key(27);
  EXPECT_EQ(RunToExit(), 0);
  const auto& spans = sm.RecordedConsole().spans();
  ASSERT_EQ(spans.size(), 7u);
  EXPECT_EQ(spans[0].colour, platform::ScriptedConsole::kStartColour);
  EXPECT_EQ(spans[0].text, std::string(kGreeting) +
                               "Thanks for using Sapperfield For DOS...\n"
                               "Any question about this game please contact me at\n");
  const std::vector<std::pair<int, std::string>> tail = {
      {14, "team@sapperfield.example.org "},     {7, "or visit my website at\n"},
      {10, "https://sapperfield.example.org"},   {7, " or "},
      {11, "https://example.org/sapperfield\n"}, {7, "\nPress Enter..."},
  };
  for (std::size_t i = 0; i < tail.size(); ++i) {
    EXPECT_EQ(spans[i + 1].colour, tail[i].first) << i;
    EXPECT_EQ(spans[i + 1].text, tail[i].second) << i;
  }
  EXPECT_EQ(sm.RecordedConsole().colour(), 7) << "the console is left light grey";
  EXPECT_EQ(sm.RecordedConsole().enterWaits(), 2);
  EXPECT_TRUE(sm.RecordedConsole().breakDisabled());
  EXPECT_FALSE(sm.host.displayOpen()) << "graphics were left before the farewell";
}

// The check comes right after the mouse reset, which leaves the pointer centred: wherever
// the desktop's pointer rests, the corner included, a machine with a mouse starts the game.
TEST(Program, OnlyAMachineWithoutAPointingDeviceHasNoMouse) {
  struct Case {
    bool present;
    std::uint16_t x, y;
    int status;
  };
  for (const Case c : {Case{true, 0, 0, 0}, Case{true, 0, 1, 0}, Case{true, 1, 0, 0},
                       Case{false, 0, 0, 1}, Case{false, 200, 100, 1}}) {
    platform::ScriptedMachine sm;
    sm.machine.mouse().SetPresent(c.present);
    sm.host.Mouse(c.x, c.y, 0).Key(27);
    EXPECT_EQ(RunToExit(), c.status) << c.present << " " << c.x << "," << c.y;
    const std::string text = sm.RecordedConsole().Text();
    const bool noMouse = text.find("No MOUSE!\n") != std::string::npos;
    EXPECT_EQ(noMouse, c.status == 1);
    EXPECT_EQ(text.find("Thanks") == std::string::npos, c.status == 1) << "no farewell";
    EXPECT_EQ(sm.RecordedConsole().enterWaits(), c.status == 1 ? 1 : 2);
  }
}

TEST(Program, NoMouseIsWrittenOnlyOnceGraphicsHaveEnded) {
  platform::ScriptedMachine sm;
  sm.machine.mouse().SetPresent(false);
  sm.host.Key(27);
  int written = 0;
  bool graphicsThen = true;
  bool windowThen = true;
  bool graphicsBefore = false;
  sm.RecordedConsole().onWrite = [&](std::string_view text) {
    if (text.find("No MOUSE!") == std::string_view::npos) {
      graphicsBefore = graphicsBefore || sm.machine.graphicsActive();
      return;
    }
    ++written;
    graphicsThen = sm.machine.graphicsActive();
    windowThen = sm.host.displayOpen();
  };
  // The check reads the pointer once graphics run, so they must have started.
  sm.host.onPoll = [&](platform::Machine& m, std::uint64_t) {
    graphicsBefore = graphicsBefore || m.graphicsActive();
  };
  EXPECT_EQ(RunToExit(), 1);
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(graphicsBefore);
  EXPECT_FALSE(graphicsThen) << "graphics were still on";
  EXPECT_FALSE(windowThen) << "the window was still open";
}

TEST(Program, WithoutAMouseDriverEveryReadingIsTheOrigin) {
  platform::ScriptedMachine sm;
  sm.machine.mouse().SetPresent(false);
  sm.host.Key(27);
  EXPECT_EQ(RunToExit(), 1);
  EXPECT_NE(sm.RecordedConsole().Text().find("No MOUSE!"), std::string::npos);
}

TEST(Program, FailedGraphicsEndTheProgramAtTheFirstDrawing) {
  platform::ScriptedMachine sm;
  sm.host.SetDisplayAvailable(false);
  sm.host.Key(27);
  EXPECT_EQ(RunToExit(), 1);
  const std::string text = sm.RecordedConsole().Text();
  EXPECT_NE(text.find("BGI Error: Graphics not initialized (use InitGraph)\n"), std::string::npos);
  EXPECT_EQ(text.find("Thanks"), std::string::npos);
}

TEST(Program, ClosingTheWindowQuitsLikeEscape) {
  platform::ScriptedMachine sm;
  sm.host.Mouse(300, 150, 1).Close();  // closed with a button held over the field
  EXPECT_EQ(RunToExit(), 0);
  EXPECT_NE(sm.RecordedConsole().Text().find("Thanks for using Sapperfield For DOS..."),
            std::string::npos);
}

}  // namespace
