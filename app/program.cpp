/*
 * Runs one session from a text greeting to a text farewell, with the graphical game in between.
 * RunProgram keeps a fixed order: greet on the console, reset the mouse, open graphics, check the
 * pointer, play until GameLoop returns, close graphics, then say goodbye on the console. Both ways
 * out go through the machine's Exit, with status 1 when the pointer check fails and 0 after the
 * farewell.
 */
#include "app/program.h"

#include <cstdint>

#include "app/game_loop.h"
#include "draw/game_window.h"
#include "field/minefield.h"
#include "input/mouse.h"
#include "layout/window_layout.h"
#include "platform/colours.h"
#include "platform/graphics.h"
#include "platform/machine.h"

namespace app {

using namespace platform::colours;

namespace {

// The same names as the credits on the screen and the package's maintainer. The addresses
// go without a scheme, so the credits line keeps within an 80-column terminal.
constexpr const char* kAuthor = "the Sapperfield team";
constexpr const char* kWebsite = "sapperfield.example.org";
constexpr const char* kEmail = "team@sapperfield.example.org";
constexpr const char* kMirror = "example.org/sapperfield";

// The program's one field, for the whole run.
field::Minefield g_field;

void Greet(platform::Console& con) {
  con.WriteLine("");
  // The std::string around the first literal makes each + a concatenation; two char pointers
  // cannot be added.
  con.WriteLine(std::string("Sapperfield For DOS, written by ") + kAuthor + ", " + kWebsite);
  con.WriteLine("Hit ESC to quit the game at anytime");
  con.WriteLine("Put the mouse pointer to any corner of the screen and press Right Shift");
  con.WriteLine("to move the view of the game in case it's so large");
  con.WriteLine("");
  con.Write("Press Enter to continue...");
  con.WaitEnter();
}

// A text colour holds until the next SetTextColour, so light grey is set again after each coloured
// piece, before the plain words that follow it.
void Farewell(platform::Console& con) {
  con.WriteLine("Thanks for using Sapperfield For DOS...");
  con.WriteLine("Any question about this game please contact me at");
  con.SetTextColour(kYellow);
  con.Write(std::string(kEmail) + " ");
  con.SetTextColour(kLightGrey);
  con.WriteLine("or visit my website at");
  con.SetTextColour(kLightGreen);
  con.Write(kWebsite);
  con.SetTextColour(kLightGrey);
  con.Write(" or ");
  con.SetTextColour(kLightCyan);
  con.WriteLine(kMirror);
  con.SetTextColour(kLightGrey);
  con.WriteLine("");
  con.Write("Press Enter...");
  con.WaitEnter();
}

}  // namespace

void StartGraphics() { platform::CurrentMachine().InitGraph(); }

void CheckMouse() {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t buttons = 0;
  input::ReadMouse(x, y, buttons);
  if (x == 0 && y == 0) {
    platform::Machine& m = platform::CurrentMachine();
    // Graphics are already open when this check runs, so they close before the message goes to the
    // text console.
    m.CloseGraph();
    m.HostConsole().WriteLine("No MOUSE!");
    m.Exit(1);
  }
}

void RunProgram() {
  platform::Machine& m = platform::CurrentMachine();
  platform::Console& con = m.HostConsole();
  Greet(con);
  con.DisableBreak();
  input::MouseReset();
  StartGraphics();
  CheckMouse();
  platform::setfillstyle(platform::SOLID_FILL, 3);
  const std::uint8_t width = 8;
  const std::uint8_t height = 8;
  const std::int16_t mines = 10;
  input::MouseShow();
  draw::DrawBackground();
  GameLoop(g_field, layout::WindowLayout(250, 10, width, height), mines);
  m.CloseGraph();
  Farewell(con);
  // RunProgram is declared [[noreturn]], so control must not come back from this call; falling off
  // the end would be undefined behaviour.
  m.Exit(0);
}

}  // namespace app
