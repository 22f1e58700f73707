#include "platform/terminal_console.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace platform {

namespace {
// The 16 colour numbers in their usual order (black, blue, green, cyan, red, magenta,
// brown, light grey, then the bright ones) as terminal foreground colours.
constexpr std::string_view kSequences[16] = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m",
};
constexpr std::string_view kReset = "\x1b[0m";

// What the signal handlers put back, for the one console in charge. The modes are written
// before any handler is installed; the flags change as the program goes.
const TerminalConsole* g_inCharge = nullptr;
int g_terminal = -1;  // standard input, a terminal whose echo this program turns off
// A pipe that a continue writes a byte to, so that a host blocked in its wait wakes up.
int g_wakeRead = -1;
int g_wakeWrite = -1;
termios g_found{};                       // its modes as found
termios g_quiet{};                       // the same with echo off
std::atomic<bool> g_quietWanted{false};  // between two waits for Enter
std::atomic<bool> g_quietOn{false};      // g_quiet is the last modes the program wrote
std::atomic<int> g_colourOut{-1};        // a terminal showing a colour of ours: gets the reset
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the handlers need flags that are safe in a signal handler");

void OnEnd(int sig);
void OnStop(int sig);
void OnContinue(int sig);

// The signals whose handlers put the terminal back; each blocks the others meanwhile.
struct Handled {
  void (*handler)(int);
  struct sigaction previous;
  int signal;
  bool installed;
};
Handled g_handled[] = {
    {&OnEnd, {}, SIGTERM, false}, {&OnEnd, {}, SIGHUP, false},   {&OnEnd, {}, SIGQUIT, false},
    {&OnEnd, {}, SIGINT, false},  {&OnStop, {}, SIGTSTP, false}, {&OnContinue, {}, SIGCONT, false},
};

// From here to OnContinue everything runs in signal handlers too: only async-signal-safe
// calls.

// The modes a shell or a program sets; the control modes (speed, parity), which a driver may
// report otherwise than they were written, are left out.
bool SameModes(const termios& a, const termios& b) {
  if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_lflag != b.c_lflag) return false;
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (a.c_cc[i] != b.c_cc[i]) return false;
  }
  return true;
}

// A terminal that is not our controlling one (as in tests) has no foreground to ask about.
bool InForeground() {
  const pid_t foreground = tcgetpgrp(g_terminal);
  return foreground < 0 || foreground == getpgrp();
}

// The terminal as it is now; false when it cannot be read. Its modes are read only where
// they can matter: in the foreground, or at a stop.
bool LookAt(TerminalMoment moment, TerminalLook& look) {
  look = TerminalLook{InForeground(), false, false, false};
  if (!look.foreground && moment != TerminalMoment::kStopping) return true;
  termios now{};
  if (tcgetattr(g_terminal, &now) != 0) return false;
  look.echo = (now.c_lflag & ECHO) != 0;
  look.holdsQuiet = SameModes(now, g_quiet);
  look.holdsFound = SameModes(now, g_found);
  return true;
}

void CutShort(int) {}

// Writes the terminal's modes only while this program has the terminal, so that a program
// in the background never writes over the modes of whoever has it; false when they were
// not written. A shell can take the terminal back between the look and the write: the
// write then raises SIGTTOU, which would stop the program, and, blocked or ignored, would
// let the write through. Here SIGTTOU only cuts the write short (a handler without
// SA_RESTART), and the program tries again once it is back in front.
bool WriteModes(const termios& modes) {
  if (!InForeground()) return false;
  struct sigaction cut {};
  cut.sa_handler = &CutShort;
  sigemptyset(&cut.sa_mask);
  cut.sa_flags = 0;
  struct sigaction previous {};
  sigaction(SIGTTOU, &cut, &previous);
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigset_t mask;
  sigprocmask(SIG_UNBLOCK, &ttou, &mask);
  const bool written = tcsetattr(g_terminal, TCSANOW, &modes) == 0;
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGTTOU, &previous, nullptr);
  return written;
}

// The one write from the background: the modes as found over our own echo off, at a stop.
// With SIGTTOU blocked the kernel lets it through instead of stopping the program for it.
bool WriteModesBehind(const termios& modes) {
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigset_t mask;
  sigprocmask(SIG_BLOCK, &ttou, &mask);
  const bool written = tcsetattr(g_terminal, TCSANOW, &modes) == 0;
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  return written;
}

// Looks at the terminal and writes what the moment wants of it. From the background the
// program looks again later, at SIGCONT and at every poll of the game (Tend). A write cut
// short because a shell took the terminal between the look and the write is looked at once
// more, from the background, where a stop still undoes the echo off.
void Tidy(TerminalMoment moment) {
  if (g_terminal < 0) return;
  for (int look = 0; look < 2; ++look) {
    TerminalLook seen{};
    if (!LookAt(moment, seen)) return;
    switch (ModesToWrite(moment, g_quietOn, seen)) {
      case TerminalWrite::kNothing: return;
      case TerminalWrite::kQuiet:
        if (WriteModes(g_quiet)) {
          g_quietOn = true;
          return;
        }
        break;
      case TerminalWrite::kFound:
        if (seen.foreground ? WriteModes(g_found) : WriteModesBehind(g_found)) {
          g_quietOn = false;
          return;
        }
        break;
    }
  }
}

// The terminal in the modes wanted now: quiet between two waits for Enter, as found otherwise.
void Settle() { Tidy(g_quietWanted ? TerminalMoment::kPlaying : TerminalMoment::kWaiting); }

// The modes as found, whatever is wanted, if the program has the terminal.
void PutBackModes() { Tidy(TerminalMoment::kWaiting); }

void PutBackColour() {
  const int out = g_colourOut.exchange(-1);
  if (out >= 0) (void)!write(out, kReset.data(), kReset.size());
}

void SetAction(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const Handled& other : g_handled) sigaddset(&action.sa_mask, other.signal);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

// A signal that ends the program: the terminal as found, then the signal's own end, so
// the status still tells what ended it.
void OnEnd(int sig) {
  const int saved = errno;
  PutBackModes();
  PutBackColour();
  SetAction(sig, SIG_DFL);
  raise(sig);  // blocked until this handler returns
  errno = saved;
}

// Ctrl-Z: the terminal as found for the shell, the stop itself, then echo off again if the
// program has the terminal. The shell may have it already: a wrapper (sh -c) in the same
// group stops at once, and its shell takes the terminal back before this handler runs; the
// echo off still there is undone all the same. The kernel stops no orphaned process group
// (one with no parent outside it in its session), since no shell is there to continue it,
// and a stop that does not happen must change nothing. The group of the session's leader is
// always orphaned: the program as the terminal's own command (xterm -e, a tmux pane) or a
// child of it that runs without job control. Any other group is orphaned only once its
// shell has gone, which only a look at all its members could tell: there the modes go back,
// and if the kernel drops the stop, the Settle that ends every stop turns echo off again.
void OnStop(int) {
  if (getpgrp() == getsid(0)) return;  // both plain system calls, as safe as getpid
  const int saved = errno;
  Tidy(TerminalMoment::kStopping);
  SetAction(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here until continued, or dropped
  SetAction(SIGTSTP, &OnStop);
  Settle();
  errno = saved;
}

// Continued in the foreground, or in the background, where the terminal stays as it is;
// either way the game takes a turn, which looks again until the terminal is as wanted.
void OnContinue(int) {
  const int saved = errno;
  Settle();
  if (g_wakeWrite >= 0) {
    const char byte = 1;
    const ssize_t written = write(g_wakeWrite, &byte, 1);  // a full pipe wakes already
    (void)written;
  }
  errno = saved;
}

// An exit the console was not told of, such as Xlib's when the X server goes away.
void PutBackAtExit() {
  PutBackModes();
  PutBackColour();
}

void InstallHandlers() {
  for (Handled& h : g_handled) {
    // A signal ignored or handled already (nohup, a caller's choice) stays so.
    if (sigaction(h.signal, nullptr, &h.previous) != 0 || h.previous.sa_handler != SIG_DFL) {
      continue;
    }
    SetAction(h.signal, h.handler);
    h.installed = true;
  }
}

void RemoveHandlers() {
  for (Handled& h : g_handled) {
    if (!h.installed) continue;
    h.installed = false;
    struct sigaction now {};
    // DisableBreak may have set SIGINT aside meanwhile: only our own handler goes.
    if (sigaction(h.signal, nullptr, &now) == 0 && now.sa_handler == h.handler) {
      sigaction(h.signal, &h.previous, nullptr);
    }
  }
}
}  // namespace

TerminalWrite ModesToWrite(TerminalMoment moment, bool quietWritten, const TerminalLook& look) {
  if (!look.foreground) {
    const bool ownEchoOff = quietWritten && look.holdsQuiet && !look.holdsFound;
    return moment == TerminalMoment::kStopping && ownEchoOff ? TerminalWrite::kFound
                                                             : TerminalWrite::kNothing;
  }
  if (moment == TerminalMoment::kPlaying) {
    return look.echo ? TerminalWrite::kQuiet : TerminalWrite::kNothing;
  }
  return look.holdsFound ? TerminalWrite::kNothing : TerminalWrite::kFound;
}

TerminalConsole::TerminalConsole(std::FILE* out, int inFd)
    : out_(out), inFd_(inFd), inTerminal_(isatty(inFd) == 1), colours_(isatty(fileno(out)) == 1) {}

TerminalConsole::~TerminalConsole() {
  TerminalConsole::Restore();
  if (g_inCharge != this) return;
  RemoveHandlers();
  g_terminal = -1;
  g_inCharge = nullptr;
}

bool TerminalConsole::TakeCharge() {
  if (g_inCharge == this) return true;
  if (g_inCharge) return false;
  g_inCharge = this;
  static const bool atExit = std::atexit(&PutBackAtExit) == 0;
  (void)atExit;
  if (inTerminal_ && tcgetattr(inFd_, &g_found) == 0) {
    g_quiet = g_found;
    g_quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    g_terminal = inFd_;
    // One pipe for the program's life: a host's reader of it may outlive this console.
    static const bool piped = [] {
      int fds[2];
      if (pipe2(fds, O_CLOEXEC) != 0) return false;
      fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
      g_wakeRead = fds[0];
      g_wakeWrite = fds[1];
      return true;
    }();
    (void)piped;
  }
  InstallHandlers();
  return true;
}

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
  if (TakeCharge()) g_colourOut = fileno(out_);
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
  const bool inCharge = inTerminal_ && g_inCharge == this;
  if (inCharge) {
    // The wait echoes what is typed, so its Enter ends the line on the screen.
    g_quietWanted = false;
    PutBackModes();
  }
  // On a terminal only keys typed from now on answer the wait: an extra Enter at the greeting
  // or keys typed into the terminal during the game are dropped. A pipe or file holds its
  // keys in advance on purpose, so they stay.
  if (inTerminal_) tcflush(inFd_, TCIFLUSH);
  // One byte at a time, so nothing after the line is taken from whoever reads next.
  for (;;) {
    char c = 0;
    const ssize_t n = read(inFd_, &c, 1);
    if (n == 1) {
      if (c == '\n') break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // end of input, or input that cannot be read: as good as Enter
  }
  // Keys typed from now until the next wait are dropped by it: they should not show.
  if (inTerminal_ && TakeCharge() && g_terminal == inFd_) {
    g_quietWanted = true;
    Settle();
  }
}

void TerminalConsole::Tend() {
  // A shell's fg gives a job running in the background the terminal back with no signal at
  // all, and a stop the program could not catch leaves echo as the shell put it: only a
  // look at the terminal itself tells. Two reads of it a poll, in the game alone.
  if (g_inCharge == this && g_quietWanted) Settle();
}

int TerminalConsole::WakeFd() const { return g_inCharge == this ? g_wakeRead : -1; }

bool TerminalConsole::NeedsTending() const {
  if (g_inCharge != this || !g_quietWanted || g_terminal < 0) return false;
  // In the background the program looks each second for its return to the foreground.
  TerminalLook look{};
  if (!LookAt(TerminalMoment::kPlaying, look)) return false;
  return !look.foreground ||
         ModesToWrite(TerminalMoment::kPlaying, g_quietOn, look) != TerminalWrite::kNothing;
}

void TerminalConsole::DisableBreak() { std::signal(SIGINT, SIG_IGN); }

void TerminalConsole::Restore() {
  if (g_inCharge == this) {
    g_quietWanted = false;
    PutBackModes();
    g_colourOut = -1;
  }
  if (!colourWritten_) return;
  std::fwrite(kReset.data(), 1, kReset.size(), out_);
  std::fflush(out_);
  colourWritten_ = false;
}

}  // namespace platform
