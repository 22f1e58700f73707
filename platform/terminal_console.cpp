#include "platform/terminal_console.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {

namespace {
// The 16 colour numbers in their usual order (black, blue, green, cyan, red, magenta,
// brown, light grey, then the bright ones) as terminal foreground colours.
constexpr std::string_view kSequences[16] = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m",
};
constexpr std::string_view kReset = "\x1b[0m";
}  // namespace

TerminalConsole::TerminalConsole(std::FILE* out, int inFd)
    : out_(out), inFd_(inFd), colours_(isatty(fileno(out)) == 1) {}

TerminalConsole::~TerminalConsole() { TerminalConsole::Restore(); }

std::string_view TerminalConsole::ColourSequence(int colour) {
  return kSequences[static_cast<unsigned>(colour) % 16];
}

void TerminalConsole::Write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

void TerminalConsole::SetTextColour(int colour) {
  if (!colours_) return;
  Write(ColourSequence(colour));
  colourWritten_ = true;
}

namespace {
// Enter can come from a terminal, or from a pipe or file that holds the keys in advance.
// Anything else (a socket, /dev/null, another device, as a desktop launcher gives) has
// nobody typing at it, so waiting on it could last for ever.
bool EnterCanArrive(int fd) {
  if (isatty(fd) == 1) return true;
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  return S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode);
}
}  // namespace

void TerminalConsole::WaitEnter() {
  std::fflush(out_);
  if (!EnterCanArrive(inFd_)) return;
  // On a terminal only keys typed from now on answer the wait: an extra Enter at the greeting
  // or keys typed into the terminal during the game are dropped. A pipe or file holds its
  // keys in advance on purpose, so they stay.
  if (isatty(inFd_) == 1) tcflush(inFd_, TCIFLUSH);
  // One byte at a time, so nothing after the line is taken from whoever reads next.
  for (;;) {
    char c = 0;
    const ssize_t n = read(inFd_, &c, 1);
    if (n == 1) {
      if (c == '\n') return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;  // end of input, or input that cannot be read: as good as Enter
  }
}

void TerminalConsole::DisableBreak() { std::signal(SIGINT, SIG_IGN); }

void TerminalConsole::Restore() {
  if (!colourWritten_) return;
  std::fwrite(kReset.data(), 1, kReset.size(), out_);
  std::fflush(out_);
  colourWritten_ = false;
}

}  // namespace platform
