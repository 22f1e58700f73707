// The program's entry on a web page: the canvas for the screen, the page's text panel for
// the console.

#include "app/program.h"
#include "hosts/web/web_host.h"
#include "platform/machine.h"

int main() {
  platform::WebConsole console;
  platform::WebHost host(console);
  platform::Machine machine(host);
  platform::SetMachine(&machine);
  app::RunProgram();
}
