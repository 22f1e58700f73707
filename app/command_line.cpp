/*
 * Turns the argument list into one CommandLine in a single left-to-right pass, and builds the
 * texts that answer it. Long names are looked up in one table, which also tells the parser whether
 * an option takes a file. Help, version and malformed options return from inside the loop, while a
 * stray operand or a clash of record and replay is only noted and reported once the loop ends. So
 * a later --help still wins over an earlier operand.
 */
#include "app/command_line.h"

#include <cstddef>
#include <utility>

#include "app/version.h"

namespace app {

namespace {

struct LongOption {
  const char* name;
  RunAction action;
  // True makes the parser require a non-empty file and read on; false makes the option end the
  // parse and refuse any "=" value.
  bool takesFile;
};

constexpr LongOption kLongOptions[] = {
    {"help", RunAction::kHelp, false},
    {"version", RunAction::kVersion, false},
    {"record", RunAction::kRecord, true},
    {"replay", RunAction::kReplay, true},
};

CommandLine Error(std::string text) {
  CommandLine line;
  line.action = RunAction::kUsageError;
  line.error = std::move(text);
  return line;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The option a long name stands for: its own, or the one it is the start of. Null with
// the error set when there is none or more than one.
const LongOption* FindLongOption(const std::string& name, const std::string& arg,
                                 std::string& error) {
  const LongOption* found = nullptr;
  std::string candidates;
  int starts = 0;
  for (const LongOption& option : kLongOptions) {
    // An exact name wins at once, even if it were also the start of a longer one.
    if (name == option.name) return &option;
    if (std::string(option.name).starts_with(name)) {
      found = &option;
      candidates += " " + Quoted(std::string("--") + option.name);
      ++starts;
    }
  }
  // Every name starts with the empty string, so "--=x" matches the whole table; the empty test
  // reports it as unrecognized, not ambiguous. "--re" fits both record and replay and is
  // ambiguous, while "--rec" finds record.
  if (starts == 1 && !name.empty()) return found;
  if (starts == 0 || name.empty()) {
    error = "unrecognized option " + Quoted(arg);
  } else {
    error = "option " + Quoted(arg) + " is ambiguous; possibilities:" + candidates;
  }
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool clash = false;
  const std::string* firstOperand = nullptr;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      if (!firstOperand) firstOperand = &arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" was taken as an operand above, so arg[1] exists here.
    if (!arg.starts_with("--")) {
      // The one short option answers at once, so in a run of them (-hx) only the first
      // counts.
      if (arg[1] != 'h') return Error("invalid option -- " + Quoted(arg.substr(1, 1)));
      return CommandLine{RunAction::kHelp, "", ""};
    }
    const std::size_t equals = arg.find('=');
    // For "--record=f" equals is 8, so 6 characters are taken. Without "=", npos as the count
    // takes the rest.
    const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
    std::string error;
    const LongOption* option = FindLongOption(name, arg, error);
    if (!option) return Error(error);
    const std::string full = std::string("--") + option->name;
    if (!option->takesFile) {
      if (equals != std::string::npos) {
        return Error("option " + Quoted(full) + " doesn't allow an argument");
      }
      return CommandLine{option->action, "", ""};
    }
    std::string file;
    if (equals != std::string::npos) {
      file = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like: "--record --help" names a file
      // "--help".
      file = args[++i];
    }
    // An empty name names no file.
    if (file.empty()) return Error("option " + Quoted(full) + " requires an argument");
    // Repeating the same option is no clash; the last file counts.
    if (line.action != RunAction::kPlay && line.action != option->action) clash = true;
    line.action = option->action;
    line.file = file;
  }
  if (firstOperand) return Error("extra operand " + Quoted(*firstOperand));
  if (clash) return Error("options '--record' and '--replay' cannot be used together");
  return line;
}

// Written by hand, not built from kLongOptions, so a new option needs its line here too.
std::string HelpText() {
  return "Usage: sapperfield [--record FILE | --replay FILE]\n"
         "  or:  sapperfield --help | --version\n"
         "Play a mine-field puzzle game in a DOS-style window.\n"
         "\n"
         "  -h, --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "      --record FILE    play, and record the game into FILE\n"
         "      --replay FILE    play back the game recorded in FILE, at its pace\n"
         "\n"
         "With no option the game starts. Exit status: 0 after the farewell, 1 with no\n"
         "display or no mouse, 2 for a wrong command line or a bad replay file.\n"
         "See sapperfield(6) for more.\n";
}

std::string VersionText() { return std::string("sapperfield ") + Version() + "\n"; }

std::string UsageErrorText(const std::string& error) {
  return "sapperfield: " + error + "\nTry 'sapperfield --help' for more information.\n";
}

}  // namespace app
