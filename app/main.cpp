// The program's entry: the machine for players, a window over the terminal it started from.
// The command line is read first, so an answer to it (help, version, a usage error) comes
// before the greeting and leaves the terminal alone.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/version.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/machine.h"
#include "platform/recorder.h"
#include "platform/replay_file.h"
#include "platform/replayer.h"
#include "platform/terminal_console.h"

namespace {

constexpr int kUsageStatus = 2;

[[noreturn]] void Play() {
  platform::TerminalConsole console;
  platform::SdlHost host(console);
  platform::Machine machine(host);
  platform::SetMachine(&machine);
  app::RunProgram();
}

// Plays as always, with what passes the machine's door written to `file` as it comes.
int Record(const std::string& file) {
  platform::TerminalConsole console;
  platform::SdlHost host(console);
  platform::Machine machine(host);
  platform::Recorder recorder;
  std::string error;
  if (!recorder.Open(file, app::Version(), machine.mouse().present(), error)) {
    std::fprintf(stderr, "sapperfield: %s: %s\n", file.c_str(), error.c_str());
    return kUsageStatus;
  }
  machine.Record(&recorder);
  platform::SetMachine(&machine);
  app::RunProgram();
}

// Plays `file` back in the window at its recorded pace. A file that is not a replay of this
// game ends here, before anything is shown.
int Replay(const std::string& file) {
  platform::Replay replay;
  const std::string why = platform::ReadReplayFile(file, app::Version(), replay);
  if (!why.empty()) {
    std::fprintf(stderr, "sapperfield: %s: %s\n", file.c_str(), why.c_str());
    return kUsageStatus;
  }
  platform::TerminalConsole console;
  platform::SdlHost host(console);
  platform::Machine machine(host);
  machine.SetMousePresent(replay.mousePresent);
  platform::Replayer replayer(std::move(replay), /*paced=*/true);
  machine.Replay(&replayer);
  platform::SetMachine(&machine);
  app::RunProgram();
}

}  // namespace

int main(int argc, char** argv) {
  const app::CommandLine command =
      app::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (command.action) {
    case app::RunAction::kUsageError:
      std::fputs(app::UsageErrorText(command.error).c_str(), stderr);
      return kUsageStatus;
    case app::RunAction::kHelp: std::fputs(app::HelpText().c_str(), stdout); return 0;
    case app::RunAction::kVersion: std::fputs(app::VersionText().c_str(), stdout); return 0;
    // Where a recorded or replayed run is taken: the one place the modes start.
    case app::RunAction::kRecord: return Record(command.file);
    case app::RunAction::kReplay: return Replay(command.file);
    case app::RunAction::kPlay: break;
  }
  Play();
}
