#pragma once
// The console on the terminal the program was started from: text goes to standard output,
// Enter is read from standard input.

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
  // /dev/null, no input at all) it returns at once.
  void WaitEnter() override;
  void DisableBreak() override;
  void Restore() override;

  // The escape sequence that selects one of the 16 colour numbers (taken modulo 16).
  static std::string_view ColourSequence(int colour);

 private:
  std::FILE* out_;
  int inFd_;
  bool colours_;
  bool colourWritten_ = false;
};

}  // namespace platform
