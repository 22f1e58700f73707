// Plays a replay file back without a window, as fast as the game runs, checking every
// screen against the recorded one: the tests' and a developer's look at a recorded game.
// usage: sapper_replay FILE [SCREEN.png]   (status: the game's recorded one, or 2)

#include <cstdio>
#include <string>
#include <utility>

#include "app/program.h"
#include "app/version.h"
#include "hosts/scripted/scripted_host.h"
#include "platform/png_image.h"
#include "platform/replay_file.h"
#include "platform/replayer.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: sapper_replay FILE [SCREEN.png]\n", stderr);
    return 2;
  }
  platform::Replay replay;
  const std::string why = platform::ReadReplayFile(argv[1], app::Version(), replay);
  if (!why.empty()) {
    std::fprintf(stderr, "sapper_replay: %s: %s\n", argv[1], why.c_str());
    return 2;
  }
  platform::ScriptedMachine sm;
  sm.machine.SetMousePresent(replay.mousePresent);
  platform::Replayer replayer(std::move(replay), /*paced=*/false);
  sm.machine.Replay(&replayer);
  int status = 0;
  try {
    app::RunProgram();
  } catch (const platform::ProgramExit& e) {
    status = e.status;
  }
  if (argc == 3 && !platform::WritePng(sm.Screen(), argv[2])) {
    std::fprintf(stderr, "sapper_replay: cannot write %s\n", argv[2]);
    return 2;
  }
  std::printf("sapper_replay: %s: %s, status %d\n", argv[1],
              replayer.failure().empty() ? "every screen as recorded" : replayer.failure().c_str(),
              status);
  return status;
}
