#pragma once
// The console on the terminal the program was started from: text goes to standard output,
// Enter is read from standard input. Once the console has changed the terminal (echo,
// colour), whatever ends the program puts it back first: Restore, a signal that ends it,
// an exit() from a library. Ctrl-Z puts it back while the program is stopped (and, where
// the kernel stops nothing, leaves it alone); between waits echo goes off again whenever the
// program is back in the terminal's foreground, by SIGCONT or by a shell's fg without one,
// after any stop, one it could not catch included.

#include <cstdio>
#include <string_view>

#include "platform/console.h"

namespace platform {

// When the console looks at the terminal: between two waits for Enter (the game, where echo
// is off whenever the program has the terminal), at a wait or the end (the modes as found),
// or at a stop (the modes as found for the shell).
enum class TerminalMoment { kPlaying, kWaiting, kStopping };

// What a look at the terminal finds: whether this program's group has its foreground, and
// what the terminal holds now, whoever set it.
struct TerminalLook {
  bool foreground;
  bool echo;
  bool holdsQuiet;  // exactly the modes as found less echo
  bool holdsFound;  // exactly the modes as found
};

enum class TerminalWrite { kNothing, kQuiet, kFound };

// The modes the console writes at a look, from the terminal's real state, since another can
// change it behind the console's back (a shell after a stop the program could not catch). In
// the foreground: echo off in the game when it is on, the modes as found otherwise. In the
// background nothing, but at a stop the console's own echo off is undone while the terminal
// still holds exactly it (quietWritten: the console wrote it last), which a shell that took
// the terminal back first (a wrapper stopped before the program) would keep at its prompt.
TerminalWrite ModesToWrite(TerminalMoment moment, bool quietWritten, const TerminalLook& look);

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
  // Echo off again if the program has the terminal's foreground and echo is on, however it
  // came back and whoever turned it on; nothing in the background, where the terminal is
  // another's.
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
