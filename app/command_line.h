#pragma once
// The desktop program's command line: what a run is to do, read from its arguments in the
// way GNU programs read theirs, and the texts it answers with.

#include <string>
#include <vector>

namespace app {

enum class RunAction {
  kPlay,        // no option: the game as always
  kHelp,        // --help, -h
  kVersion,     // --version
  kRecord,      // --record FILE
  kReplay,      // --replay FILE
  kUsageError,  // anything else: error says what
};

struct CommandLine {
  RunAction action = RunAction::kPlay;
  // The file of --record or --replay.
  std::string file;
  // For kUsageError, one line without the program's name, such as
  // "unrecognized option '--bogus'".
  std::string error;
};

// Reads the arguments that follow the program's name. Options may come in any order, and
// a long one may be cut to an unambiguous start (--vers); --help and --version answer as
// soon as they are met, so what follows them is not looked at. --record and --replay take
// the next argument as their file, or what follows "=". "--" ends the options.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints: a short usage, ending in a newline.
std::string HelpText();
// What --version prints: "sapperfield VERSION" and a newline.
std::string VersionText();
// What goes to stderr for a usage error: the error after the program's name, and the line
// that points to --help.
std::string UsageErrorText(const std::string& error);

}  // namespace app
