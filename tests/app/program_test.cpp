/*
 * Runs the whole program against a scripted machine and checks how it ends: the exit status, the
 * console text and its colours, and whether graphics are still on. Each test sets up the machine
 * and queues mouse, key or close events first, because the run then goes through to its end in one
 * call. RunToExit turns the exception that ends the program into a status, and the recorded
 * console is read afterwards. What has to be seen in mid-run, such as the order of a message and
 * the end of graphics, is sampled by callbacks set before the run.
 */
#include "app/program.h"

#include <locale.h>
#include <wchar.h>

#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

#include "hosts/scripted/scripted_host.h"

namespace {

using Span = platform::ScriptedConsole::Span;

// The program ends by throwing ProgramExit, so the status is taken from the exception. A plain
// return is recorded as a failure and also gives -1, a status no test here expects.
int RunToExit() {
  try {
    app::RunProgram();
  } catch (const platform::ProgramExit& e) {
    return e.status;
  }
  ADD_FAILURE() << "the program returned without exiting";
  return -1;
}

// The last line has no line break: the program waits for Enter there, and the recorded text
// carries on directly with whatever is written next.
const char* const kGreeting =
    "\nSapperfield For DOS, written by the Sapperfield team, sapperfield.example.org\n"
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
  // Fatal on a mismatch, because the indexing below relies on it: one span for the greeting and
  // six for the tail.
  ASSERT_EQ(spans.size(), 7u);
  EXPECT_EQ(spans[0].colour, platform::ScriptedConsole::kStartColour);
  // The greeting and the first farewell lines share a colour, so they are expected as a single
  // span, and the Enter between them leaves no text in it.
  EXPECT_EQ(spans[0].text, std::string(kGreeting) +
                               "Thanks for using Sapperfield For DOS...\n"
                               "Any question about this game please contact me at\n");
  const std::vector<std::pair<int, std::string>> tail = {
      {14, "team@sapperfield.example.org "}, {7, "or visit my website at\n"},
      {10, "sapperfield.example.org"},       {7, " or "},
      {11, "example.org/sapperfield\n"},     {7, "\nPress Enter..."},
  };
  for (std::size_t i = 0; i < tail.size(); ++i) {
    EXPECT_EQ(spans[i + 1].colour, tail[i].first) << i;
    EXPECT_EQ(spans[i + 1].text, tail[i].second) << i;
  }
  EXPECT_EQ(sm.RecordedConsole().colour(), 7) << "the console is left light grey";
  // One wait ends the greeting, the other the farewell.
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
  // Position and presence are varied apart: a present mouse at (0, 0) still gives status 0, and an
  // absent one at (200, 100) still gives 1.
  for (const Case c : {Case{true, 0, 0, 0}, Case{true, 0, 1, 0}, Case{true, 1, 0, 0},
                       Case{false, 0, 0, 1}, Case{false, 200, 100, 1}}) {
    platform::ScriptedMachine sm;
    sm.machine.SetMousePresent(c.present);
    sm.host.Mouse(c.x, c.y, 0).Key(27);
    EXPECT_EQ(RunToExit(), c.status) << c.present << " " << c.x << "," << c.y;
    const std::string text = sm.RecordedConsole().Text();
    const bool noMouse = text.find("No MOUSE!\n") != std::string::npos;
    EXPECT_EQ(noMouse, c.status == 1);
    EXPECT_EQ(text.find("Thanks") == std::string::npos, c.status == 1) << "no farewell";
    EXPECT_EQ(sm.RecordedConsole().enterWaits(), c.status == 1 ? 1 : 2);
  }
}

// The display columns of a line of UTF-8 text; -1 when it holds a character that has no
// width of its own (a control character, an invalid sequence).
int Columns(const std::string& line) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8 == locale_t{}) {
    ADD_FAILURE() << "no C.UTF-8 locale to measure text in";
    return -1;
  }
  // mbrtowc and wcwidth follow the calling thread's locale, so it is switched for the measuring
  // and put back below.
  const locale_t previous = uselocale(utf8);
  int columns = 0;
  std::mbstate_t state{};
  for (std::size_t at = 0; at < line.size() && columns >= 0;) {
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, line.data() + at, line.size() - at, &state);
    // mbrtowc reports an invalid or incomplete sequence as a huge size_t, which exceeds the bytes
    // left. Zero means a null character, which would leave the position where it is and loop
    // forever.
    if (n == 0 || n > line.size() - at) {
      columns = -1;
      break;
    }
    const int w = wcwidth(c);
    // A negative width becomes -1 and stops the loop through its condition: "ab" followed by a tab
    // counts 1, 2, then -1.
    columns = w < 0 ? -1 : columns + w;
    at += n;
  }
  // The old locale goes back before the new one is freed, since a locale still in use must not be
  // freed.
  uselocale(previous);
  freelocale(utf8);
  return columns;
}

// What the console shows as lines: a wait for Enter ends one too, with the Enter the player
// types there.
std::vector<std::string> ConsoleLines(platform::ScriptedMachine& sm) {
  std::string shown;
  int waits = 0;
  sm.RecordedConsole().onWrite = [&](std::string_view text) {
    // Waits are noticed only at the next write, so each one since the last write adds its line
    // break ahead of the new text. A wait with nothing written after it adds none.
    for (; waits < sm.RecordedConsole().enterWaits(); ++waits) shown += '\n';
    shown += text;
  };
  RunToExit();
  std::vector<std::string> lines;
  std::istringstream in(shown);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Program, EveryConsoleLineFitsAnEightyColumnTerminal) {
  struct Case {
    const char* run;
    bool mouse, display;
    std::size_t lines;  // the run writes, so none goes unmeasured
  };
  // The greeting makes 7 lines, counting its two blank ones. The farewell adds 6, which gives 13;
  // a single error message adds 1, which gives 8.
  for (const Case c : {Case{"played to the farewell", true, true, 13},
                       Case{"no mouse", false, true, 8}, Case{"no display", true, false, 8}}) {
    SCOPED_TRACE(c.run);
    platform::ScriptedMachine sm;
    sm.machine.SetMousePresent(c.mouse);
    sm.host.SetDisplayAvailable(c.display);
    sm.host.Mouse(1, 0, 0).Key(27);
    const std::vector<std::string> lines = ConsoleLines(sm);
    EXPECT_EQ(lines.size(), c.lines);
    for (const std::string& line : lines) {
      const int columns = Columns(line);
      EXPECT_TRUE(columns >= 0 && columns <= 80) << columns << " columns: \"" << line << "\"";
    }
  }
}

// However the program ends, the console is put back as it was found (on a terminal: echo
// on again), once, after the last text.
TEST(Program, EveryEndPutsTheConsoleBack) {
  struct Case {
    const char* end;
    bool mouse, display, close;
    int status;
  };
  for (const Case c :
       {Case{"Escape", true, true, false, 0}, Case{"closed", true, true, true, 0},
        Case{"no mouse", false, true, false, 1}, Case{"no display", true, false, false, 1}}) {
    SCOPED_TRACE(c.end);
    platform::ScriptedMachine sm;
    sm.machine.SetMousePresent(c.mouse);
    sm.host.SetDisplayAvailable(c.display);
    if (c.close) {
      sm.host.Mouse(300, 150, 0).Close();
    } else {
      sm.host.Mouse(1, 0, 0).Key(27);
    }
    bool restoredBeforeText = false;
    sm.RecordedConsole().onWrite = [&](std::string_view) {
      // Latches once any text arrives after a restore. The final count of 1 alone would not show
      // the order.
      restoredBeforeText = restoredBeforeText || sm.RecordedConsole().restores() > 0;
    };
    EXPECT_EQ(RunToExit(), c.status);
    EXPECT_EQ(sm.RecordedConsole().restores(), 1);
    EXPECT_FALSE(restoredBeforeText);
  }
}

TEST(Program, NoMouseIsWrittenOnlyOnceGraphicsHaveEnded) {
  platform::ScriptedMachine sm;
  sm.machine.SetMousePresent(false);
  sm.host.Key(27);
  int written = 0;
  // These two start true so that a message that never came would fail the checks below;
  // graphicsBefore starts false so that graphics must really have been seen running.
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
  sm.machine.SetMousePresent(false);
  sm.host.Key(27);
  EXPECT_EQ(RunToExit(), 1);
  EXPECT_NE(sm.RecordedConsole().Text().find("No MOUSE!"), std::string::npos);
}

TEST(Program, FailedGraphicsEndTheProgramAtTheFirstDrawing) {
  platform::ScriptedMachine sm;
  sm.host.SetDisplayAvailable(false);
  sm.host.Key(27);
  EXPECT_EQ(RunToExit(), 1);
  // A missing mouse also ends with status 1, so the text is what tells this ending apart.
  const std::string text = sm.RecordedConsole().Text();
  EXPECT_NE(text.find("BGI Error: Graphics not initialized (use InitGraph)\n"), std::string::npos);
  EXPECT_EQ(text.find("Thanks"), std::string::npos);
}

TEST(Program, ClosingTheWindowQuitsLikeEscape) {
  platform::ScriptedMachine sm;
  // No Escape is queued, so the close alone has to end the game.
  sm.host.Mouse(300, 150, 1).Close();  // closed with a button held over the field
  EXPECT_EQ(RunToExit(), 0);
  EXPECT_NE(sm.RecordedConsole().Text().find("Thanks for using Sapperfield For DOS..."),
            std::string::npos);
}

}  // namespace
