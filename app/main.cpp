// The program's entry: the machine for players, a window over the terminal it started from.
// The command line is read first, so an answer to it (help, version, a usage error) comes
// before the greeting and leaves the terminal alone.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/machine.h"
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

// TODO(record/replay): play while the machine's recorder writes `file`.
int Record(const std::string& file) {
  (void)file;
  std::fputs("sapperfield: --record is not available yet\n", stderr);
  return kUsageStatus;
}

// TODO(record/replay): check `file` and play it back through the machine's replayer; a
// file that is not a replay of this game ends here with its message and status 2.
int Replay(const std::string& file) {
  (void)file;
  std::fputs("sapperfield: --replay is not available yet\n", stderr);
  return kUsageStatus;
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
