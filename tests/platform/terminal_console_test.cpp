#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

// What a non-blocking pty master holds, read until it has stayed empty for a while.
std::string ReadUntilQuiet(int master) {
  std::string s;
  char buf[512];
  for (int idle = 0; idle < 20;) {
    const ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) {
      s.append(buf, static_cast<std::size_t>(n));
      idle = 0;
    } else {
      ++idle;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return s;
}

// Both ends of a pipe, closed on destruction.
struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void Send(const std::string& s) const {
    ASSERT_EQ(write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }
  void CloseRead() {
    if (fds[0] >= 0) close(fds[0]);
    fds[0] = -1;
  }
  void CloseWrite() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
  // Everything still waiting in the pipe once the writing end is closed.
  std::string Rest() {
    CloseWrite();
    std::string s;
    char buf[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
  }
  int fds[2] = {-1, -1};
};

std::string ReadAll(std::FILE* f) {
  std::rewind(f);
  std::string s;
  int c = 0;
  while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
  return s;
}

TEST(TerminalConsoleInput, WaitEnterTakesOneLineAndLeavesTheRest) {
  Pipe in;
  in.Send("ignored text\nnext line\n");
  TerminalConsole console(stdout, in.fds[0]);
  console.WaitEnter();
  EXPECT_EQ(in.Rest(), "next line\n");
}

TEST(TerminalConsoleInput, EndOfInputCountsAsEnter) {
  for (const std::string input : {"", "no line end"}) {
    Pipe in;
    in.Send(input);
    in.CloseWrite();
    TerminalConsole console(stdout, in.fds[0]);
    console.WaitEnter();
    console.WaitEnter();  // a second wait on a closed input returns at once too
  }
}

TEST(TerminalConsoleInput, UnreadableInputDoesNotHang) {
  TerminalConsole console(stdout, -1);
  console.WaitEnter();
}

void NoteSignal(int) {}

TEST(TerminalConsoleInput, InterruptedReadKeepsWaitingForEnter) {
  struct sigaction action {};
  action.sa_handler = &NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: the read returns EINTR
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

  Pipe in;
  std::atomic<bool> enterSent{false};
  const pthread_t waiter = pthread_self();
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(waiter, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    enterSent = true;
    in.Send("\n");
  });
  TerminalConsole console(stdout, in.fds[0]);
  console.WaitEnter();
  EXPECT_TRUE(enterSent.load());
  typist.join();
  sigaction(SIGUSR1, &previous, nullptr);
}

TEST(TerminalConsoleOutput, PlainTextWhenNotATerminal) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    TerminalConsole console(out, -1);
    console.Write("Press Enter");
    console.SetTextColour(14);
    console.WriteLine(" to go on");
    console.Restore();
  }
  EXPECT_EQ(ReadAll(out), "Press Enter to go on\n");
  std::fclose(out);
}

// A pseudo-terminal, so the console takes its output for a terminal.
struct Terminal {
  Terminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    out = std::fopen(ptsname(master), "w");
    EXPECT_NE(out, nullptr);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal() {
    if (out) std::fclose(out);
    close(master);
  }
  // What reached the terminal so far.
  std::string Seen() const {
    const int flags = fcntl(master, F_GETFL);
    fcntl(master, F_SETFL, flags | O_NONBLOCK);
    std::string s = ReadUntilQuiet(master);
    fcntl(master, F_SETFL, flags);
    return s;
  }
  int master = -1;
  std::FILE* out = nullptr;
};

TEST(TerminalConsoleOutput, ColourNumbersMapToTerminalColours) {
  const std::string expected[16] = {"30", "34", "32", "36", "31", "35", "33", "37",
                                    "90", "94", "92", "96", "91", "95", "93", "97"};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(TerminalConsole::ColourSequence(colour), "\x1b[" + expected[colour] + "m")
        << "colour " << colour;
  }
}

TEST(TerminalConsoleOutput, ColouredTextOnATerminalIsResetOnRestore) {
  Terminal term;
  ASSERT_NE(term.out, nullptr);
  TerminalConsole console(term.out, -1);
  console.SetTextColour(12);
  console.Write("Bye");
  console.Restore();
  console.Restore();  // nothing more to undo
  EXPECT_EQ(term.Seen(), "\x1b[91mBye\x1b[0m");
}

TEST(TerminalConsoleOutput, NoResetWhenNoColourWasSet) {
  Terminal term;
  ASSERT_NE(term.out, nullptr);
  {
    TerminalConsole console(term.out, -1);
    console.Write("plain");
  }
  EXPECT_EQ(term.Seen(), "plain");
}

TEST(TerminalConsoleBreakDeathTest, InterruptEndsTheProgramUntilBreakIsOff) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TerminalConsole console(stdout, -1);
        console.DisableBreak();
        std::raise(SIGINT);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGINT), "");
}

// Runs WaitEnter on a thread; true when it came back within a second. If it did not,
// `unblock` is called so the thread can still be joined.
template <typename Unblock>
bool WaitEnterReturnsAtOnce(TerminalConsole& console, Unblock unblock) {
  std::atomic<bool> done{false};
  std::thread waiter([&] {
    console.WaitEnter();
    done = true;
  });
  for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool quick = done.load();
  if (!quick) unblock();
  waiter.join();
  return quick;
}

TEST(TerminalConsoleLaunched, NoWaitOnASocketAndLineIsLeftUnread) {
  // A launcher's socket: with nothing in it, and with a line already in it.
  for (const std::string pending : {"", "typed\n"}) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    if (!pending.empty()) {
      ASSERT_EQ(write(fds[1], pending.data(), pending.size()),
                static_cast<ssize_t>(pending.size()));
    }
    TerminalConsole console(stdout, fds[0]);
    EXPECT_TRUE(WaitEnterReturnsAtOnce(console, [&] { (void)!write(fds[1], "\n", 1); }))
        << "pending \"" << pending << "\"";
    if (!pending.empty()) {
      char buf[16] = {};
      EXPECT_EQ(recv(fds[0], buf, sizeof buf, MSG_DONTWAIT), static_cast<ssize_t>(pending.size()));
    }
    close(fds[0]);
    close(fds[1]);
  }
}

TEST(TerminalConsoleLaunched, NoWaitOnDevNull) {
  const int fd = open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  TerminalConsole console(stdout, fd);
  EXPECT_TRUE(WaitEnterReturnsAtOnce(console, [] {}));
  close(fd);
}

TEST(TerminalConsoleLaunched, FileInputIsReadUpToTheFirstLine) {
  std::FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::fputs("first\nsecond\n", in);
  std::fflush(in);
  const int fd = fileno(in);
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  TerminalConsole console(stdout, fd);
  console.WaitEnter();
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 6);
  std::fclose(in);
}

// Both ends of a pseudo-terminal, the console reading from its terminal side.
struct TypingTerminal {
  TypingTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  TypingTerminal(const TypingTerminal&) = delete;
  TypingTerminal& operator=(const TypingTerminal&) = delete;
  ~TypingTerminal() {
    close(slave);
    close(master);
  }
  void Type(const char* keys) const {
    const auto n = static_cast<ssize_t>(std::strlen(keys));
    ASSERT_EQ(write(master, keys, static_cast<std::size_t>(n)), n);
  }
  // What the terminal showed since the last look: output and echo.
  std::string Shown() const { return ReadUntilQuiet(master); }
  termios Modes() const {
    termios t{};
    EXPECT_EQ(tcgetattr(slave, &t), 0);
    return t;
  }
  int master = -1;
  int slave = -1;
};

// Whether thread `tid` sits in a read of `fd`: the wait for Enter has begun and everything
// before the read is done.
bool BlockedReading(pid_t tid, int fd) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
  long number = -1;
  std::string arg;
  in >> number >> arg;
  return in && number == SYS_read && std::strtol(arg.c_str(), nullptr, 16) == fd;
}

// WaitEnter on a thread of its own. Started() says whether the wait has begun within a few
// seconds (false when it returned first), so keys typed after it are typed during the wait.
class Waiter {
 public:
  Waiter(TerminalConsole& console, int fd)
      : fd_(fd), thread_([this, &console] {
          tid_ = static_cast<pid_t>(syscall(SYS_gettid));
          console.WaitEnter();
          done_ = true;
        }) {}
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;
  ~Waiter() { thread_.join(); }
  bool Started() {
    for (int i = 0; i < 5000 && !done_; ++i) {
      if (tid_ != 0 && BlockedReading(tid_, fd_)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Whether the wait ended within a few seconds.
  bool Ended() {
    for (int i = 0; i < 5000 && !done_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done_;
  }
  bool done() const { return done_; }

 private:
  int fd_;
  std::atomic<pid_t> tid_{0};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(TerminalConsoleLaunched, TerminalInputWaitsForEnterTypedDuringTheWait) {
  TypingTerminal term;
  TerminalConsole console(stdout, term.slave);
  Waiter waiter(console, term.slave);
  ASSERT_TRUE(waiter.Started());
  term.Type("\n");
  EXPECT_TRUE(waiter.Ended());
}

// Keys typed on the terminal before the wait began (an extra Enter at the greeting, keys typed
// into the terminal during the game) do not answer it; only an Enter typed during it does.
TEST(TerminalConsoleLaunched, TerminalInputTypedBeforeTheWaitIsDiscarded) {
  for (const char* ahead : {"\n", "\n\n", "abc\n", "half a line"}) {
    SCOPED_TRACE(ahead);
    TypingTerminal term;
    term.Type(ahead);
    TerminalConsole console(stdout, term.slave);
    Waiter waiter(console, term.slave);
    const bool started = waiter.Started();
    EXPECT_TRUE(started) << "the keys typed ahead answered the wait";
    if (!started) continue;
    term.Type("x\n");
    EXPECT_TRUE(waiter.Ended());
  }
}

// The terminal's flags that a console could change, as one comparable value.
std::string Flags(const termios& t) {
  return "iflag " + std::to_string(t.c_iflag) + " oflag " + std::to_string(t.c_oflag) + " cflag " +
         std::to_string(t.c_cflag) + " lflag " + std::to_string(t.c_lflag);
}

termios WithoutEcho(termios t) {
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  return t;
}

// Answers one wait for Enter on the terminal, typing `line` during it; false when the wait
// did not begin or end.
bool AnswerWait(TerminalConsole& console, const TypingTerminal& term, const char* line,
                termios* during = nullptr) {
  Waiter waiter(console, term.slave);
  if (!waiter.Started()) return false;
  if (during) *during = term.Modes();
  term.Type(line);
  return waiter.Ended();
}

// Keys typed at a wait show; keys typed between waits (during the game) do not. Whatever the
// modes were, the waits have them and Restore puts them back exactly, echo included.
TEST(TerminalConsoleEcho, OffBetweenWaitsAndAsFoundAtThemAndAfter) {
  struct Case {
    const char* found;
    tcflag_t clear, set;  // local modes changed before the program starts
  };
  for (const Case c :
       {Case{"as a terminal starts", 0, 0}, Case{"no ECHOCTL, NOFLSH", ECHOCTL, NOFLSH},
        Case{"echo already off", ECHO, 0}}) {
    SCOPED_TRACE(c.found);
    TypingTerminal term;
    termios start = term.Modes();
    start.c_lflag = (start.c_lflag & ~c.clear) | c.set;
    ASSERT_EQ(tcsetattr(term.slave, TCSANOW, &start), 0);
    const termios found = term.Modes();
    const bool echo = (found.c_lflag & ECHO) != 0;

    TerminalConsole console(stdout, term.slave);
    EXPECT_EQ(Flags(term.Modes()), Flags(found)) << "before the greeting's wait";
    termios during{};
    ASSERT_TRUE(AnswerWait(console, term, "x\n", &during));
    EXPECT_EQ(Flags(during), Flags(found)) << "at the greeting's wait";
    EXPECT_EQ(term.Shown(), echo ? "x\r\n" : "") << "at the greeting's wait";

    EXPECT_EQ(Flags(term.Modes()), Flags(WithoutEcho(found))) << "in the game";
    term.Type("abc");
    EXPECT_EQ(term.Shown(), "") << "keys typed in the game";

    ASSERT_TRUE(AnswerWait(console, term, "\n", &during));
    EXPECT_EQ(Flags(during), Flags(found)) << "at the farewell's wait";
    EXPECT_EQ(term.Shown(), echo ? "\r\n" : "") << "the farewell's Enter";

    console.Restore();
    EXPECT_EQ(Flags(term.Modes()), Flags(found)) << "after Restore";
  }
}

bool HandledByDefault(int sig) {
  struct sigaction now {};
  return sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_DFL;
}

constexpr int kConsoleSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP, SIGCONT};

// The signals a console handles, each with the action given for the lifetime of the object,
// whatever the test run inherited (a shell's background job ignores SIGINT and SIGQUIT).
class SignalActions {
 public:
  explicit SignalActions(void (*handler)(int) = SIG_DFL, int only = 0) {
    for (std::size_t i = 0; i < std::size(kConsoleSignals); ++i) {
      if (only != 0 && kConsoleSignals[i] != only) continue;
      struct sigaction action {};
      action.sa_handler = handler;
      sigemptyset(&action.sa_mask);
      set_[i] = sigaction(kConsoleSignals[i], &action, &previous_[i]) == 0;
    }
  }
  SignalActions(const SignalActions&) = delete;
  SignalActions& operator=(const SignalActions&) = delete;
  ~SignalActions() {
    for (std::size_t i = 0; i < std::size(kConsoleSignals); ++i) {
      if (set_[i]) sigaction(kConsoleSignals[i], &previous_[i], nullptr);
    }
  }

 private:
  struct sigaction previous_[std::size(kConsoleSignals)]{};
  bool set_[std::size(kConsoleSignals)] = {};
};

// A console that goes away in the middle of the game puts the terminal back and takes its
// signal handlers with it; a console whose input is not a terminal sets none.
TEST(TerminalConsoleEcho, AConsoleGoneIsAConsoleUndone) {
  const SignalActions byDefault;
  TypingTerminal term;
  const termios found = term.Modes();
  {
    TerminalConsole console(stdout, term.slave);
    ASSERT_TRUE(AnswerWait(console, term, "\n"));
    ASSERT_EQ(Flags(term.Modes()), Flags(WithoutEcho(found)));
    EXPECT_FALSE(HandledByDefault(SIGTERM)) << "no handler in the game";
  }
  EXPECT_EQ(Flags(term.Modes()), Flags(found));
  for (const int sig : kConsoleSignals) {
    EXPECT_TRUE(HandledByDefault(sig)) << "signal " << sig << " still handled";
  }

  Pipe in;
  in.Send("\n");
  TerminalConsole piped(stdout, in.fds[0]);
  piped.WaitEnter();
  EXPECT_TRUE(HandledByDefault(SIGTERM)) << "a handler for a console that changed nothing";
}

// An end the console is not told of, in a child of the process that plays the game: a
// signal, or exit() called by a library (Xlib's when the X server goes away). The terminal
// and its colour are put back first, and the signal still ends the program.
TEST(TerminalConsoleSignals, AnEndingSignalPutsTheTerminalBackFirst) {
  struct Case {
    int signal;          // 0: exit(1)
    bool ignoredBefore;  // as under nohup: it stays ignored
  };
  for (const Case c : {Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGQUIT, false},
                       Case{SIGINT, false}, Case{0, false}, Case{SIGHUP, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "signal " << c.signal << (c.ignoredBefore ? " ignored" : ""));
    const SignalActions byDefault;
    const SignalActions ignored(c.ignoredBefore ? SIG_IGN : SIG_DFL, c.signal);
    TypingTerminal term;
    std::FILE* out = fdopen(dup(term.slave), "w");
    ASSERT_NE(out, nullptr);
    const termios found = term.Modes();
    {
      TerminalConsole console(out, term.slave);
      ASSERT_TRUE(AnswerWait(console, term, "\n"));
      console.SetTextColour(14);
      term.Shown();
      ASSERT_EQ(Flags(term.Modes()), Flags(WithoutEcho(found)));

      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (c.signal == 0) std::exit(1);
        raise(c.signal);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      if (c.ignoredBefore) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(Flags(term.Modes()), Flags(WithoutEcho(found))) << "nothing to put back";
      } else {
        EXPECT_TRUE(c.signal == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 1
                                  : WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
            << "status " << status;
        EXPECT_EQ(Flags(term.Modes()), Flags(found));
        EXPECT_EQ(term.Shown(), "\x1b[0m") << "the colour reset";
      }
    }
    std::fclose(out);
  }
}

// Ctrl-Z in the game: the terminal as found while the program is stopped, echo off again
// once it goes on. The child is a process group of its own, as a shell's job is, so the
// stop is not discarded as an orphaned group's would be.
TEST(TerminalConsoleSignals, AStopPutsTheTerminalBackAndTheContinueTakesEchoAway) {
  const SignalActions byDefault;
  TypingTerminal term;
  const termios found = term.Modes();
  TerminalConsole console(stdout, term.slave);
  ASSERT_TRUE(AnswerWait(console, term, "\n"));
  ASSERT_EQ(Flags(term.Modes()), Flags(WithoutEcho(found)));

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);
    raise(SIGTSTP);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status) && WSTOPSIG(status) == SIGTSTP) << "status " << status;
  EXPECT_EQ(Flags(term.Modes()), Flags(found)) << "while stopped";
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "status " << status;
  EXPECT_EQ(Flags(term.Modes()), Flags(WithoutEcho(found))) << "once continued";
}

// A stop the game cannot catch (SIGSTOP) leaves echo as the shell puts it back, on, behind
// the console's back. The continue that fg sends, or with none the next poll's look, puts
// echo off again: the console goes by the terminal's own modes, not by what it last wrote.
TEST(TerminalConsoleSignals, EchoTurnedOnBehindTheConsoleGoesOffAtTheNextLook) {
  const SignalActions byDefault;
  TypingTerminal term;
  const termios found = term.Modes();
  TerminalConsole console(stdout, term.slave);
  ASSERT_TRUE(AnswerWait(console, term, "\n"));
  ASSERT_EQ(Flags(term.Modes()), Flags(WithoutEcho(found)));
  EXPECT_FALSE(console.NeedsTending()) << "echo off in the game";
  const struct {
    const char* look;
    void (*take)(TerminalConsole&);
  } looks[] = {
      {"the continue of fg", [](TerminalConsole&) { raise(SIGCONT); }},
      {"a poll's look", [](TerminalConsole& c) { c.Tend(); }},
  };
  for (const auto& l : looks) {
    SCOPED_TRACE(l.look);
    ASSERT_EQ(tcsetattr(term.slave, TCSANOW, &found), 0);  // the shell's modes, echo on
    EXPECT_TRUE(console.NeedsTending()) << "echo on in the game wants a look";
    l.take(console);
    EXPECT_EQ(Flags(term.Modes()), Flags(WithoutEcho(found)));
    EXPECT_FALSE(console.NeedsTending());
  }
  termios during{};
  ASSERT_TRUE(AnswerWait(console, term, "\n", &during));
  EXPECT_EQ(Flags(during), Flags(found)) << "at the farewell's wait";
  console.Restore();
  EXPECT_EQ(Flags(term.Modes()), Flags(found)) << "after Restore";
}

// What the console writes at a look, from what it finds. In the foreground the game has
// echo off and the waits and the end the modes as found; in the background the terminal is
// the shell's, and only at a stop is the console's own echo off undone, while it is still
// exactly there: a wrapper stopped first lets its shell take the terminal back before the
// game's handler runs, and a shell that puts nothing back would keep it at its prompt.
TEST(TerminalConsoleModes, WhatALookWritesGoesByTheTerminalAndItsForeground) {
  using M = TerminalMoment;
  using W = TerminalWrite;
  struct Case {
    const char* what;
    M moment;
    bool quietWritten;
    TerminalLook look;  // foreground, echo, holds quiet, holds found
    W write;
  };
  const Case cases[] = {
      {"in the game, echo on after a stop it could not catch",
       M::kPlaying,
       true,
       {true, true, false, true},
       W::kQuiet},
      {"in the game, echo on though never turned off",
       M::kPlaying,
       false,
       {true, true, false, true},
       W::kQuiet},
      {"in the game, echo off", M::kPlaying, true, {true, false, true, false}, W::kNothing},
      {"in the game, echo off in modes of another's",
       M::kPlaying,
       true,
       {true, false, false, false},
       W::kNothing},
      {"in the background, echo on", M::kPlaying, false, {false, true, false, true}, W::kNothing},
      {"at a wait, echo off", M::kWaiting, true, {true, false, true, false}, W::kFound},
      {"at a wait, as found", M::kWaiting, false, {true, true, false, true}, W::kNothing},
      {"the end in the background, our echo off still there",
       M::kWaiting,
       true,
       {false, false, true, false},
       W::kNothing},
      {"Ctrl-Z in the foreground", M::kStopping, true, {true, false, true, false}, W::kFound},
      {"a stop, the shell back first with nothing put back",
       M::kStopping,
       true,
       {false, false, true, false},
       W::kFound},
      {"a stop, the shell back first with its own modes",
       M::kStopping,
       true,
       {false, true, false, true},
       W::kNothing},
      {"a stop, the shell back first in modes of another's",
       M::kStopping,
       true,
       {false, false, false, false},
       W::kNothing},
      {"a stop in the background, the same modes but set by another",
       M::kStopping,
       false,
       {false, false, true, false},
       W::kNothing},
      {"a stop in the background, echo found off",
       M::kStopping,
       true,
       {false, false, true, true},
       W::kNothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModesToWrite(c.moment, c.quietWritten, c.look), c.write) << c.what;
  }
}

// Whether the terminal's modes were written since the last look: with EXTPROC among them,
// a pseudo-terminal tells its other side, in packet mode, of every write of its modes.
class ModeWrites {
 public:
  explicit ModeWrites(const TypingTerminal& term) : term_(term) {
    int on = 1;
    EXPECT_EQ(ioctl(term.master, TIOCPKT, &on), 0);
    termios t = term.Modes();
    t.c_lflag |= EXTPROC;
    EXPECT_EQ(tcsetattr(term.slave, TCSANOW, &t), 0);
    EXPECT_TRUE(Seen()) << "the watch's own write";
  }
  ModeWrites(const ModeWrites&) = delete;
  ModeWrites& operator=(const ModeWrites&) = delete;
  ~ModeWrites() {
    int off = 0;
    ioctl(term_.master, TIOCPKT, &off);
  }
  bool Seen() const {
    bool written = false;
    unsigned char packet[512];
    while (read(term_.master, packet, sizeof packet) > 0) {
      if (packet[0] & TIOCPKT_IOCTL) written = true;
    }
    return written;
  }

 private:
  const TypingTerminal& term_;
};

// Ctrl-Z where the kernel stops nothing, the process group being orphaned (no parent outside
// it in its session): the game plays on, so echo stays off. A group that the program can
// tell is orphaned, its session leader's, gets no change of modes at all.
TEST(TerminalConsoleSignals, AStopThatCannotHappenLeavesEchoOff) {
  enum class Group { kLeader, kInLeadersGroup, kOwnGroupParentGone };
  struct Case {
    const char* name;
    Group group;
    bool modesUntouched;
  };
  for (const Case c :
       {Case{"the session's leader (xterm -e)", Group::kLeader, true},
        Case{"a child in the leader's group (sh -c without job control)", Group::kInLeadersGroup,
             true},
        Case{"a group of its own whose parent has gone", Group::kOwnGroupParentGone, false}}) {
    SCOPED_TRACE(c.name);
    const SignalActions byDefault;
    TypingTerminal term;
    TerminalConsole console(stdout, term.slave);
    ASSERT_TRUE(AnswerWait(console, term, "\n"));
    ModeWrites writes(term);
    Pipe wentOn;  // a byte once the stop signal has come back

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      wentOn.CloseRead();
      setsid();
      if (c.group != Group::kLeader) {
        const pid_t leader = getpid();
        const pid_t member = fork();
        if (member != 0) {
          if (c.group == Group::kInLeadersGroup) waitpid(member, nullptr, 0);
          _exit(0);
        }
        if (c.group == Group::kOwnGroupParentGone) {
          setpgid(0, 0);
          while (getppid() == leader) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
      raise(SIGTSTP);
      (void)!write(wentOn.fds[1], "x", 1);
      _exit(0);
    }
    wentOn.CloseWrite();
    pollfd word{wentOn.fds[0], POLLIN, 0};
    ASSERT_EQ(poll(&word, 1, 120'000), 1) << "no word from the process that got SIGTSTP";
    EXPECT_EQ(wentOn.Rest(), "x") << "it did not go on after SIGTSTP";
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(term.Modes().c_lflag & ECHO, 0U) << "echo on after a stop that did not happen";
    if (c.modesUntouched) {
      EXPECT_FALSE(writes.Seen()) << "modes written for a stop that could not happen";
    }
  }
}

}  // namespace
}  // namespace platform
