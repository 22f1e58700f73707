// The program's entry on a web page: the canvas for the screen, the page's text panel for
// the console. A page asked to play a replay plays it instead of the player's input.

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "app/program.h"
#include "app/version.h"
#include "hosts/web/web_host.h"
#include "platform/machine.h"
#include "platform/replay_file.h"
#include "platform/replayer.h"

extern "C" char* sapper_web_replay_text();

int main() {
  platform::WebConsole console;
  platform::WebHost host(console);
  platform::Machine machine(host);
  platform::SetMachine(&machine);
  std::unique_ptr<platform::Replayer> replayer;
  if (char* text = sapper_web_replay_text()) {
    platform::Replay replay;
    const std::string why = platform::ParseReplay(text, app::Version(), replay);
    std::free(text);
    if (!why.empty()) {
      console.WriteLine("This replay cannot be played: " + why + ".");
      host.Exit(2);
    }
    machine.SetMousePresent(replay.mousePresent);
    replayer = std::make_unique<platform::Replayer>(std::move(replay), /*paced=*/true);
    machine.Replay(replayer.get());
  }
  app::RunProgram();
}
