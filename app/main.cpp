// The program's entry: the machine for players, a window over the terminal it started from.

#include "app/program.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/machine.h"
#include "platform/terminal_console.h"

int main() {
  platform::TerminalConsole console;
  platform::SdlHost host(console);
  platform::Machine machine(host);
  platform::SetMachine(&machine);
  app::RunProgram();
}
