// The program's entry: the machine for players, a window over the terminal it started from.

#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_host.h"
#include "platform/terminal_console.h"

namespace {

// Stand-in until the game runs here: a cyan screen that Escape or closing the window ends.
int ShowScreen() {
  platform::Machine& m = platform::machine();
  m.InitGraph();
  platform::setfillstyle(1, 3);
  platform::bar(0, 0, 639, 479);
  m.MouseShow();
  while (!(m.KeyPressed() && m.ReadKey() == platform::kEscape)) {
  }
  m.CloseGraph();
  m.Exit(0);
}

}  // namespace

int main() {
  platform::TerminalConsole console;
  platform::SdlHost host(console);
  platform::Machine machine(host);
  platform::SetMachine(&machine);
  ShowScreen();
}
