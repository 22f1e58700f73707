#pragma once
// The console on the terminal the program was started from: text goes to standard output,
// Enter is read from standard input. Once the console has changed the terminal (echo,
// colour), whatever ends the program puts it back first: Restore, a signal that ends it,
// an exit() from a library. Ctrl-Z puts it back while the program is stopped (and, where
// the kernel stops nothing, leaves it alone); between waits echo goes off again whenever the
// program is back in the terminal's foreground, by SIGCONT or by a shell's fg without one.

#include <cstdio>
#include <string_view>

#include "platform/console.h"

namespace platform {

class TerminalConsole : public Console {
 public:
  // Colours are only written when `out` is a terminal, so piped output stays plain text.
  explicit TerminalConsole(std::FILE* out = stdout, int inFd = 0);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Write(std::string_view text) override;
  void SetTextColour(int colour) override;
  // Waits for a line on a terminal, pipe or file; on input nobody types at (a socket,
  // /dev/null, no input at all) it returns at once. On a terminal, keys typed between two
  // waits do not show: echo is off from the end of one wait to the start of the next.
  void WaitEnter() override;
  // Echo off again if the program has come back to the terminal's foreground since echo
  // last went off; nothing in the background, where the terminal is another's.
  void Tend() override;
  bool NeedsTending() const override;
  int WakeFd() const override;
  void DisableBreak() override;
  // The terminal's modes and colour as they were found.
  void Restore() override;

  // The escape sequence that selects one of the 16 colour numbers (taken modulo 16).
  static std::string_view ColourSequence(int colour);

 private:
  // Takes charge of putting the terminal back, unless another console has: before the
  // first change made to it. False when another console is in charge.
  bool TakeCharge();

  std::FILE* out_;
  int inFd_;
  bool inTerminal_;
  bool colours_;
  bool colourWritten_ = false;
};

}  // namespace platform
