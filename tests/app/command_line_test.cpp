/*
 * Checks what the parser makes of argument lists, and the texts printed for a usage error, the
 * help and the version. A table pairs each argument list with the action, file and error that
 * app::ParseCommandLine must return for it. The help test takes the option words out of the help
 * text and gives them back to the parser, so that the two cannot drift apart unnoticed. The tests
 * share no state, only two helpers that make failures readable.
 */
#include "app/command_line.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using app::RunAction;

const char* Name(RunAction action) {
  switch (action) {
    case RunAction::kPlay: return "play";
    case RunAction::kHelp: return "help";
    case RunAction::kVersion: return "version";
    case RunAction::kRecord: return "record";
    case RunAction::kReplay: return "replay";
    case RunAction::kUsageError: return "usage error";
  }
  // Reached only by a value that matches none of the cases; with no default, a compiler that
  // checks enum switches can point out a missing action.
  return "?";
}

// The brackets keep empty arguments visible in a failure message: {"--replay", ""} becomes
// "[--replay] []", while an empty list becomes "(none)".
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "[" : " [") + arg + "]";
  return text.empty() ? "(none)" : text;
}

struct Case {
  std::vector<std::string> args;
  RunAction action;
  std::string fileOrError;  // the file of record and replay, the error of a usage error
};

TEST(CommandLine, ReadsWhatARunIsToDo) {
  // The rows also fix when an error is reported. An unknown option stops the reading at once, so
  // "--bogus --help" is an error, but extra operands and the clash of record with replay wait
  // until all arguments are read, so a later "--help" still wins.
  const Case cases[] = {
      {{}, RunAction::kPlay, ""},
      {{"--"}, RunAction::kPlay, ""},
      {{"--help"}, RunAction::kHelp, ""},
      {{"-h"}, RunAction::kHelp, ""},
      {{"--version"}, RunAction::kVersion, ""},
      // A long option may be cut short while only one begins so.
      {{"--vers"}, RunAction::kVersion, ""},
      {{"--h"}, RunAction::kHelp, ""},
      {{"--record", "game.txt"}, RunAction::kRecord, "game.txt"},
      {{"--record=game.txt"}, RunAction::kRecord, "game.txt"},
      {{"--replay", "game.txt"}, RunAction::kReplay, "game.txt"},
      {{"--replay=game.txt"}, RunAction::kReplay, "game.txt"},
      {{"--rep", "game.txt"}, RunAction::kReplay, "game.txt"},
      {{"--record=a=b"}, RunAction::kRecord, "a=b"},
      // The file is the next argument, whatever it looks like.
      {{"--record", "--help"}, RunAction::kRecord, "--help"},
      {{"--replay", "-"}, RunAction::kReplay, "-"},
      {{"--record", "a", "--record", "b"}, RunAction::kRecord, "b"},
      // Help and version answer as soon as they are met, whatever else there is.
      {{"--help", "--bogus"}, RunAction::kHelp, ""},
      {{"--version", "a", "b"}, RunAction::kVersion, ""},
      {{"a", "--help"}, RunAction::kHelp, ""},
      {{"--record", "a", "--replay", "b", "--help"}, RunAction::kHelp, ""},
      {{"-hx"}, RunAction::kHelp, ""},
      // What is wrong comes first.
      {{"--bogus", "--help"}, RunAction::kUsageError, "unrecognized option '--bogus'"},
      {{"--bogus"}, RunAction::kUsageError, "unrecognized option '--bogus'"},
      {{"--bogus=1"}, RunAction::kUsageError, "unrecognized option '--bogus=1'"},
      {{"--helper"}, RunAction::kUsageError, "unrecognized option '--helper'"},
      {{"---"}, RunAction::kUsageError, "unrecognized option '---'"},
      {{"--=x"}, RunAction::kUsageError, "unrecognized option '--=x'"},
      {{"-x"}, RunAction::kUsageError, "invalid option -- 'x'"},
      {{"-xh"}, RunAction::kUsageError, "invalid option -- 'x'"},
      {{"--record"}, RunAction::kUsageError, "option '--record' requires an argument"},
      {{"--replay"}, RunAction::kUsageError, "option '--replay' requires an argument"},
      {{"--rec"}, RunAction::kUsageError, "option '--record' requires an argument"},
      {{"--record="}, RunAction::kUsageError, "option '--record' requires an argument"},
      {{"--replay", ""}, RunAction::kUsageError, "option '--replay' requires an argument"},
      {{"--re", "game.txt"},
       RunAction::kUsageError,
       "option '--re' is ambiguous; possibilities: '--record' '--replay'"},
      {{"--version=2"}, RunAction::kUsageError, "option '--version' doesn't allow an argument"},
      {{"--he=x"}, RunAction::kUsageError, "option '--help' doesn't allow an argument"},
      {{"a", "b"}, RunAction::kUsageError, "extra operand 'a'"},
      {{"-"}, RunAction::kUsageError, "extra operand '-'"},
      {{"--", "--help"}, RunAction::kUsageError, "extra operand '--help'"},
      {{"--record", "a", "b"}, RunAction::kUsageError, "extra operand 'b'"},
      {{"--record", "a", "--replay", "b"},
       RunAction::kUsageError,
       "options '--record' and '--replay' cannot be used together"},
      {{"--replay=b", "--record=a"},
       RunAction::kUsageError,
       "options '--record' and '--replay' cannot be used together"},
  };
  for (const Case& c : cases) {
    const app::CommandLine line = app::ParseCommandLine(c.args);
    const bool takesFile = c.action == RunAction::kRecord || c.action == RunAction::kReplay;
    const bool isError = c.action == RunAction::kUsageError;
    // One side is made a std::string so that the texts are compared; two char pointers would be
    // compared by address.
    EXPECT_EQ(Name(line.action), std::string(Name(c.action))) << Joined(c.args);
    // Outside record and replay the file must be empty, even when "--record a" was read before
    // "--help".
    EXPECT_EQ(line.file, takesFile ? c.fileOrError : "") << Joined(c.args);
    EXPECT_EQ(line.error, isError ? c.fileOrError : "") << Joined(c.args);
  }
}

TEST(CommandLine, UsageErrorIsOneLineAndAPointerToHelp) {
  // The message goes in bare; the program name, the line end and the second line are added to it.
  EXPECT_EQ(app::UsageErrorText("unrecognized option '--bogus'"),
            "sapperfield: unrecognized option '--bogus'\n"
            "Try 'sapperfield --help' for more information.\n");
}

// Every option the help names is one the program takes, and each the program takes is in
// the help; the lines fit a terminal of 80 columns.
TEST(CommandLine, HelpNamesTheOptionsTaken) {
  const std::string help = app::HelpText();
  // Stops the test here, since back() on an empty string is undefined.
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back(), '\n');
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), 80u) << line;

  // Group 1 keeps a hyphen inside a word from passing for an option, and group 3 tells whether a
  // file follows: "[--record FILE]" gives "--record" with group 3 matched.
  const std::regex optionWord("(^|[ \\[])(--?[a-z]+)( FILE)?");
  std::vector<std::string> named;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), optionWord);
       it != std::sregex_iterator(); ++it) {
    std::vector<std::string> args = {(*it)[2].str()};
    // Without a file, "--record" alone would count as a usage error.
    if ((*it)[3].matched) args.push_back("game.txt");
    named.push_back(args[0]);
    EXPECT_NE(app::ParseCommandLine(args).action, RunAction::kUsageError) << Joined(args);
  }
  // The opposite direction: this list is kept by hand, so a new option is looked for in the help
  // only once it is added here.
  for (const char* option : {"-h", "--help", "--version", "--record", "--replay"}) {
    EXPECT_NE(std::find(named.begin(), named.end(), option), named.end())
        << option << " is not in the help";
  }
}

// The version printed is the project's, as CMakeLists.txt gives it.
TEST(CommandLine, VersionIsTheProjects) {
  // Read when the test runs, so the source tree must be present; if the file cannot be opened the
  // text stays empty and the search below fails.
  std::ifstream in(std::string(SAPPER_SOURCE_DIR) + "/CMakeLists.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::smatch found;
  // The match refers into this string, so it must outlive the use of found.
  const std::string lists = text.str();
  ASSERT_TRUE(
      std::regex_search(lists, found, std::regex("project\\(sapperfield VERSION ([0-9.]+)")));
  // For "VERSION 1.2.3" the expected text is "sapperfield 1.2.3" and a line end.
  EXPECT_EQ(app::VersionText(), "sapperfield " + found[1].str() + "\n");
}

}  // namespace
