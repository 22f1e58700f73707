#pragma once
// The program from its greeting to its farewell.

namespace app {

// Runs the whole program on the current machine and ends it through the machine's Exit.
[[noreturn]] void RunProgram();

void StartGraphics();
// Ends the program with "No MOUSE!" when the pointer reads (0, 0).
void CheckMouse();

}  // namespace app
