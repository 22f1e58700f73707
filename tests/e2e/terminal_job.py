#!/usr/bin/env python3
"""Runs the game as the foreground job of a pseudo-terminal, this script being its shell,
and checks what the terminal shows and which modes the game leaves it in.

Usage: terminal_job.py PROGRAM CASE...   (CASE: one of CASES below)

Each case runs in a session of its own, so the terminal is the game's controlling terminal:
Ctrl-C, Ctrl-\\ and Ctrl-Z typed into it reach the game as signals, and the game is stopped
and continued as a shell's job would be; the cases named own-command-* run the game as
the terminal's own command instead (as `xterm -e` does), in a session of the game's own.
Unlike bash, the shell here puts back nothing of
the terminal's modes after its job, so the modes it sees are the ones the game left, as
dash does; the sigstop-* and wrapper-bash* cases put back the modes the job was given when it
stops, as bash does. The wrapper-* cases run the game under `dash -c` or `bash -c`, which
stops at Ctrl-Z at once, and the shell takes the terminal back then; the ones without
-ctrl-z make that order certain, the wrapper stopped and the terminal taken before the
game's own SIGTSTP is sent. Keys typed
during the game must not show; at the waits for Enter they must (the Enter typed at the
farewell ends its line). $DISPLAY is the X server the window opens on; $CLOSE_WINDOW, a
command that asks the window whose id follows to close as a window manager would.
"""

import fcntl
import os
import resource
import select
import signal
import struct
import subprocess
import sys
import termios
import time

from waits import GUARD_SECONDS, WAIT_SECONDS

FLAG_WORDS = ("iflag", "oflag", "cflag", "lflag")
LFLAG_NAMES = ("ECHO", "ICANON", "ISIG", "ECHOE", "ECHOK", "ECHONL", "ECHOCTL", "ECHOKE", "IEXTEN")
ENTER = b"\r"  # what the Enter key sends; the terminal turns it into a line end


class Failure(Exception):
    pass


def modes_text(modes):
    lflag = modes[3]
    on = [n for n in LFLAG_NAMES if lflag & getattr(termios, n)]
    return "lflag " + " ".join(on)


class Job:
    def __init__(self, program, name, env, own_command=False, wrapper=None):
        """own_command: the game is the terminal's own command, as under `xterm -e`, rather
        than this shell's job: it leads a session of its own with the terminal as its
        controlling one, and its process group, with no parent outside it in that session,
        is orphaned (the kernel stops no such group). wrapper: a shell (dash, bash) that is
        the job instead and runs the game as `SHELL -c 'PROGRAM; echo done'`, in its group."""
        self.name = name
        self.env = env
        self.master, self.slave = os.openpty()
        if not own_command:
            # This process leads a session of its own: the terminal becomes its controlling one.
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)  # a shell hands the terminal around
        signal.signal(signal.SIGHUP, signal.SIG_IGN)  # and outlives the terminal's hang-up
        self.found = termios.tcgetattr(self.slave)
        self.shown = b""
        self.err_path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"terminal_job.{os.getpid()}.err")
        err = os.open(self.err_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        self.pid = os.fork()
        if self.pid == 0:
            try:
                if own_command:
                    os.setsid()
                    fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
                else:
                    os.setpgid(0, 0)
                    os.tcsetpgrp(self.slave, os.getpid())  # in the foreground before it runs
                # A shell's job starts with every signal at its default, whatever this
                # script inherited or set for itself.
                for sig in signal.valid_signals() - {signal.SIGKILL, signal.SIGSTOP}:
                    try:
                        signal.signal(sig, signal.SIG_DFL)
                    except (OSError, ValueError):
                        pass
                resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # SIGQUIT writes no core
                os.dup2(self.slave, 0)
                os.dup2(self.slave, 1)
                os.dup2(err, 2)
                os.closerange(3, 256)
                if wrapper:
                    os.execve(wrapper, [wrapper, "-c", '"$0"; echo done', program], env)
                os.execve(program, [program], env)
            finally:
                os._exit(127)
        os.close(err)
        self.wrapper = wrapper
        self.status = None  # the wait status once the game has ended
        self.stopped_by = None  # the signal that stopped it, until it is continued

    # --- what the terminal shows and its modes

    def pump(self, seconds):
        """Reads what the game wrote to the terminal for up to `seconds`."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            ready, _, _ = select.select([self.master], [], [], max(0.0, left))
            if ready:
                try:
                    data = os.read(self.master, 4096)
                except OSError:
                    data = b""
                if data:
                    self.shown += data
                    continue
            if left <= 0:
                return

    def modes(self):
        return termios.tcgetattr(self.slave)

    def wait_until(self, what, test, limit=WAIT_SECONDS):
        end = time.monotonic() + limit
        while True:
            self.pump(0.02)
            self.reap()
            if test():
                return
            if time.monotonic() > end:
                self.fail(f"{what}: not within {limit} s")

    def wait_text(self, text, since=0):
        self.wait_until(f"waiting for {text!r} on the terminal", lambda: text in self.shown[since:])

    def as_found(self):
        now = self.modes()
        return all(now[i] == self.found[i] for i in range(4))

    def echo_off_only(self):
        now = self.modes()
        want = list(self.found)
        want[3] &= ~termios.ECHO
        return all(now[i] == want[i] for i in range(4))

    def check_as_found(self, when):
        """Every flag as found (or as the shell set them since)."""
        now = self.modes()
        for i, word in enumerate(FLAG_WORDS):
            if now[i] != self.found[i]:
                self.fail(
                    f"{when}: terminal {word} is {now[i]:#o}, found {self.found[i]:#o} "
                    f"({modes_text(now)} / found {modes_text(self.found)})"
                )

    # --- the job

    def reap(self):
        """Notes whether the game has ended or stopped since the last look."""
        while self.status is None:
            pid, status = os.waitpid(self.pid, os.WUNTRACED | os.WNOHANG)
            if pid == 0:
                return
            if os.WIFSTOPPED(status):
                self.stopped_by = os.WSTOPSIG(status)
            else:
                self.status = status

    def game_pid(self):
        """The game's own process: the job itself, or the wrapper's child."""
        if not self.wrapper:
            return self.pid
        found = []

        def child():
            try:
                with open(f"/proc/{self.pid}/task/{self.pid}/children") as f:
                    found[:] = f.read().split()
            except OSError:
                found[:] = []
            return bool(found)

        self.wait_until("the wrapper's child, the game", child)
        return int(found[0])

    def game_state(self):
        """The game process's state letter (T: stopped)."""
        try:
            with open(f"/proc/{self.game_pid()}/stat") as f:
                return f.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return "gone"

    def resume(self):
        """Continues the stopped job, as fg and bg do."""
        self.stopped_by = None
        os.killpg(self.pid, signal.SIGCONT)

    def wait_end(self, what, limit=WAIT_SECONDS):
        end = time.monotonic() + limit
        while self.status is None:
            self.pump(0.02)
            self.reap()
            if self.stopped_by is not None:
                self.fail(f"{what}: stopped by {signal.Signals(self.stopped_by).name}")
            if time.monotonic() > end:
                self.fail(f"{what}: still running after {limit} s")
        self.pump(0.05)
        return self.status

    def expect_exit(self, what, code):
        status = self.wait_end(what)
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != code:
            self.fail(f"{what}: ended with {describe(status)}, expected status {code}")

    def expect_killed(self, what, sig):
        status = self.wait_end(what)
        if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != sig:
            self.fail(f"{what}: ended with {describe(status)}, expected {signal.Signals(sig).name}")

    def type(self, keys):
        os.write(self.master, keys)

    def type_signal_key(self, key, sig):
        """Types a key that signals the foreground job (Ctrl-Z, Ctrl-C) and waits until the
        game has taken the signal. The terminal flushes its queues as it sends the signal, a
        flush that packet mode shows here; from then on the signal is the game's, pending
        until the game takes it."""
        fcntl.ioctl(self.master, termios.TIOCPKT, struct.pack("i", 1))
        try:
            self.type(key)
            end = time.monotonic() + WAIT_SECONDS
            while True:
                ready, _, _ = select.select([self.master], [], [], 0.02)
                try:
                    packet = os.read(self.master, 4096) if ready else b""
                except OSError:
                    packet = b""
                if packet[:1] == b"\0":
                    self.shown += packet[1:]
                elif packet and packet[0] & termios.TIOCPKT_FLUSHREAD:
                    break
                if time.monotonic() > end:
                    self.fail(f"typing {key!r}: the terminal sent no signal within {WAIT_SECONDS:g} s")
        finally:
            fcntl.ioctl(self.master, termios.TIOCPKT, struct.pack("i", 0))
        self.wait_until(f"{signal.Signals(sig).name} taken", lambda: not self.pending(sig))

    def pending(self, sig):
        """Whether the signal waits to be taken by the game (a game gone has none)."""
        try:
            with open(f"/proc/{self.pid}/status") as f:
                lines = f.read().splitlines()
        except OSError:
            return False
        mask = 0
        for line in lines:
            if line.startswith(("SigPnd:", "ShdPnd:")):
                mask |= int(line.split()[1], 16)
        return bool(mask & (1 << (sig - 1)))

    def fail(self, message):
        raise Failure(message)

    def close(self):
        if self.status is None:
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except OSError:
                pass
            try:
                os.waitpid(self.pid, 0)
            except OSError:
                pass
        os.close(self.master)
        os.close(self.slave)

    def stderr(self):
        try:
            with open(self.err_path, "rb") as f:
                return f.read().decode(errors="replace")
        finally:
            os.unlink(self.err_path)


def describe(status):
    if os.WIFEXITED(status):
        return f"status {os.WEXITSTATUS(status)}"
    if os.WIFSIGNALED(status):
        return f"signal {signal.Signals(os.WTERMSIG(status)).name}"
    return f"wait status {status:#x}"


# --- the steps a case is made of


def answer_wait(job, what, answered):
    """Types Enter at a wait, again each second, until `answered` holds. The wait drops keys
    typed before it reads, and its prompt shows a little before that, so a first Enter may
    come too early; one too many is dropped by the next wait or read by nobody."""
    end = time.monotonic() + WAIT_SECONDS
    enters = 0
    while True:
        job.type(ENTER)
        enters += 1
        try:
            job.wait_until(what, answered, limit=1)
            return
        except Failure:
            if time.monotonic() > end:
                job.fail(f"{what}: not after {enters} Enters in {WAIT_SECONDS:g} s")


def greeting(job):
    """Waits for the greeting's wait, with the terminal as found, and answers it."""
    job.wait_text(b"Press Enter to continue...")
    job.wait_until("the terminal as found at the greeting's wait", job.as_found)
    answer_wait(job, "the greeting's wait answered",
                lambda: not job.as_found() or job.status is not None)
    job.wait_text(b"\r\n", since=job.shown.index(b"Press Enter to continue..."))


def window(job):
    """Waits for the game's window; its id."""
    try:
        result = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Sapperfield$"],
            capture_output=True, text=True, timeout=WAIT_SECONDS, env=job.env,
        )
    except subprocess.TimeoutExpired:
        job.fail(f"no window titled Sapperfield within {WAIT_SECONDS:g} s")
    ids = result.stdout.split()
    if not ids:
        job.fail("no window titled Sapperfield")
    return ids[0]


def echo_off(job):
    """Waits until the game runs with echo off and every other mode as found."""
    job.wait_until("echo off, every other mode as found, in the game", job.echo_off_only)


def in_game(job):
    """Waits for the window and echo off; the window's id."""
    wid = window(job)
    echo_off(job)
    return wid


def typed_unseen(job, keys):
    """Types keys into the terminal during the game: nothing of them shows."""
    mark = len(job.shown)
    job.type(keys)
    job.pump(0.3)  # time for an echo to show
    if job.shown[mark:]:
        job.fail(f"typing {keys!r} during the game showed {job.shown[mark:]!r}")


def farewell(job, start_exit):
    """Ends the game with start_exit (again every 2 s until the farewell shows, in case the
    window took the first too early), then answers the farewell's wait with echo on. A
    repeat that fails has come too late, the window being gone; the farewell is still
    waited for."""
    mark = len(job.shown)
    end = time.monotonic() + WAIT_SECONDS
    shown = lambda: b"Press Enter..." in job.shown[mark:]
    start_exit()
    while True:
        try:
            job.wait_until("the farewell", shown, limit=2)
            break
        except Failure:
            if time.monotonic() > end:
                job.fail(f"no farewell within {WAIT_SECONDS:g} s")
        try:
            start_exit()
        except subprocess.CalledProcessError:
            job.wait_until("the farewell", shown, limit=max(0.0, end - time.monotonic()))
            break
    job.wait_until("the terminal as found at the farewell's wait", job.as_found)
    answer_wait(job, "the farewell's wait answered", lambda: job.status is not None)
    prompt = mark + job.shown[mark:].index(b"Press Enter...")
    job.wait_text(b"\r\n", since=prompt)
    job.expect_exit("the farewell's Enter", 0)


def escape_key(job):
    return lambda: subprocess.run(["xdotool", "key", "Escape"], check=True, timeout=GUARD_SECONDS,
                                  env=job.env)


# --- the cases


def case_escape(job):
    greeting(job)
    window(job)
    typed_unseen(job, b"abc")
    typed_unseen(job, b"\x03")  # Ctrl-C: ignored once the game runs, and no "^C"
    echo_off(job)
    farewell(job, escape_key(job))
    return "\"abc\" and Ctrl-C typed in the game did not show; Escape, farewell with echo, status 0"


def case_close(job):
    greeting(job)
    wid = in_game(job)
    close = [os.environ["CLOSE_WINDOW"], wid]
    farewell(job, lambda: subprocess.run(close, check=True, timeout=GUARD_SECONDS, env=job.env))
    return "the window's close, farewell with echo, status 0"


def case_no_display(job):
    greeting(job)
    job.expect_exit("no display", 1)
    if b"BGI Error: Graphics not initialized" not in job.shown:
        job.fail("no graphics error on the terminal")
    return "status 1"


def killed_in_game(sig):
    def case(job):
        greeting(job)
        in_game(job)
        os.kill(job.pid, sig)
        job.expect_killed(signal.Signals(sig).name, sig)
        return f"ended by {signal.Signals(sig).name}"

    return case


def case_quit_key(job):
    greeting(job)
    in_game(job)
    job.type(b"\x1c")  # Ctrl-\
    job.expect_killed("Ctrl-\\", signal.SIGQUIT)
    return "Ctrl-\\ ended it with SIGQUIT"


def stop_then_bg(job):
    """Ctrl-Z in the game, then the shell takes the terminal back and continues the job in
    the background ("bg"): the terminal as found meanwhile, and the game running on."""
    greeting(job)
    in_game(job)
    job.type(b"\x1a")  # Ctrl-Z
    job.wait_until("stopped by Ctrl-Z", lambda: job.stopped_by == signal.SIGTSTP)
    job.check_as_found("stopped")
    os.tcsetpgrp(job.slave, os.getpgrp())
    job.resume()
    job.pump(0.3)  # time for a wrong change or a stop to show
    job.reap()
    if job.stopped_by is not None:
        job.fail(f"stopped again in the background by {signal.Signals(job.stopped_by).name}")
    if job.status is not None:
        job.fail(f"ended in the background with {describe(job.status)}")
    job.check_as_found("running in the background")


def case_stop(job):
    stop_then_bg(job)
    # "fg" as dash gives it: the terminal goes back to the job, and a SIGCONT.
    os.tcsetpgrp(job.slave, job.pid)
    job.resume()
    echo_off(job)
    typed_unseen(job, b"abc")
    farewell(job, escape_key(job))
    return "Ctrl-Z restored the terminal, bg left it alone, fg turned echo off again; status 0"


def case_stop_fg_running(job):
    stop_then_bg(job)
    # "fg" as bash gives it to a job already running: the terminal goes back to the job,
    # and no signal at all.
    os.tcsetpgrp(job.slave, job.pid)
    echo_off(job)
    typed_unseen(job, b"abc")
    farewell(job, escape_key(job))
    return "Ctrl-Z, bg, then fg with no SIGCONT: echo off again, \"abc\" did not show; status 0"


def shell_takes_terminal(job, restores):
    """The shell takes the terminal back from its stopped job; bash also puts back the modes
    it gave the job, dash leaves them as they are."""
    os.tcsetpgrp(job.slave, os.getpgrp())
    if restores:
        termios.tcsetattr(job.slave, termios.TCSANOW, job.found)


def stop_uncaught(restores, continued_in_background):
    """SIGSTOP, which the game cannot catch (a process monitor's, a debugger's): the shell
    takes the terminal back; then fg, straight away with a SIGCONT, or after a bg
    (the SIGCONT in the background) with none, as bash's fg of a running job. Either way
    echo goes off again in the game."""

    def case(job):
        greeting(job)
        in_game(job)
        os.kill(job.pid, signal.SIGSTOP)
        job.wait_until("stopped by SIGSTOP", lambda: job.stopped_by == signal.SIGSTOP)
        shell_takes_terminal(job, restores)
        if restores:
            job.check_as_found("stopped")
        if continued_in_background:
            job.resume()
            job.pump(0.3)  # time for a wrong change or a stop to show
            job.reap()
            if job.stopped_by is not None:
                job.fail(f"stopped in the background by {signal.Signals(job.stopped_by).name}")
            if restores:
                job.check_as_found("running in the background")
            os.tcsetpgrp(job.slave, job.pid)  # fg with no signal
        else:
            os.tcsetpgrp(job.slave, job.pid)
            job.resume()
        echo_off(job)
        typed_unseen(job, b"abc")
        farewell(job, escape_key(job))
        how = "bg, then fg with no SIGCONT" if continued_in_background else "fg with SIGCONT"
        return f"SIGSTOP, {how}: echo off again, \"abc\" did not show; status 0"

    return case


def wrapper_stop(restores, certain):
    """The game under a wrapper that stays, as its job: Ctrl-Z stops the wrapper, whose
    shell takes the terminal back, maybe before the game has taken its own SIGTSTP; made
    certain, the wrapper's stop and the shell's taking come first and the game's SIGTSTP
    after. While the game is stopped the terminal is as found at the shell's prompt, echo
    included; after fg echo is off in the game again."""

    def case(job):
        greeting(job)
        in_game(job)
        game = job.game_pid()
        if certain:
            os.kill(job.pid, signal.SIGTSTP)
        else:
            job.type(b"\x1a")  # Ctrl-Z, to the wrapper and the game at once
        job.wait_until("the wrapper stopped", lambda: job.stopped_by == signal.SIGTSTP)
        shell_takes_terminal(job, restores)
        if certain:
            os.kill(game, signal.SIGTSTP)
        job.wait_until("the game stopped", lambda: job.game_state() == "T")
        job.check_as_found("at the shell's prompt, the game stopped")
        os.tcsetpgrp(job.slave, job.pid)
        job.resume()
        echo_off(job)
        typed_unseen(job, b"abc")
        farewell(job, escape_key(job))
        if b"done" not in job.shown:
            job.fail("the wrapper did not go on after the game")
        order = "the wrapper stopped and the shell back first" if certain else "Ctrl-Z"
        return f"{order}: as found while stopped, echo off after fg; the wrapper went on"

    return case


def case_own_command_stop(job):
    """The game as the terminal's own command: Ctrl-Z stops nothing, so nothing of the
    terminal may change either."""
    greeting(job)
    in_game(job)
    job.type_signal_key(b"\x1a", signal.SIGTSTP)  # Ctrl-Z
    job.pump(0.3)  # time for a wrong change or a stop to show
    job.reap()
    if job.stopped_by is not None:
        job.fail(f"stopped by {signal.Signals(job.stopped_by).name}, with nobody to continue it")
    if not job.echo_off_only():
        job.fail(f"Ctrl-Z that stopped nothing left the terminal in {modes_text(job.modes())}")
    typed_unseen(job, b"abc")
    farewell(job, escape_key(job))
    return "Ctrl-Z stopped nothing and left echo off, \"abc\" did not show; status 0"


def case_stop_then_term(job):
    greeting(job)
    in_game(job)
    job.type(b"\x1a")  # Ctrl-Z
    job.wait_until("stopped by Ctrl-Z", lambda: job.stopped_by == signal.SIGTSTP)
    # The shell has the terminal, in modes of its own (a line editor's), and the job goes
    # on in the background; SIGTERM there ends it without touching the shell's modes.
    os.tcsetpgrp(job.slave, os.getpgrp())
    shell = job.modes()
    shell[3] &= ~(termios.ICANON | termios.ECHO)
    termios.tcsetattr(job.slave, termios.TCSANOW, shell)
    job.found = shell
    job.resume()
    os.kill(job.pid, signal.SIGTERM)
    job.expect_killed("SIGTERM in the background", signal.SIGTERM)
    return "Ctrl-Z, bg, then SIGTERM ended it and left the shell's modes alone"


def case_x_gone(job):
    greeting(job)
    in_game(job)
    job.xserver.terminate()  # Xlib ends the program from under the game
    job.expect_exit("the X server gone", 1)
    return "the X server went away: status 1"


def private_x_server():
    """An X server for this case alone, and its DISPLAY."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        # -noreset: a reset as the last client leaves would drop the game connecting then.
        ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    # The server writes its display number once it is ready.
    with os.fdopen(read_end) as f:
        ready, _, _ = select.select([f], [], [], WAIT_SECONDS)
        number = f.readline().strip() if ready else ""
    if not number:
        server.kill()
        server.wait()
        raise Failure(f"the private X server did not start within {WAIT_SECONDS:g} s")
    return server, ":" + number


CASES = {
    "escape": case_escape,
    "close": case_close,
    "no-display": case_no_display,
    "sigterm": killed_in_game(signal.SIGTERM),
    "sighup": killed_in_game(signal.SIGHUP),
    "quit-key": case_quit_key,
    "stop": case_stop,
    "stop-fg-running": case_stop_fg_running,
    "sigstop-fg": stop_uncaught(restores=True, continued_in_background=False),
    "sigstop-bg-fg": stop_uncaught(restores=True, continued_in_background=True),
    "wrapper-dash": wrapper_stop(restores=False, certain=True),
    "wrapper-bash": wrapper_stop(restores=True, certain=True),
    "wrapper-dash-ctrl-z": wrapper_stop(restores=False, certain=False),
    "wrapper-bash-ctrl-z": wrapper_stop(restores=True, certain=False),
    "own-command-stop": case_own_command_stop,
    "stop-term": case_stop_then_term,
    "x-gone": case_x_gone,
}


def run_case(program, name):
    """Runs one case in a session of its own; true when it passed."""
    pid = os.fork()
    if pid == 0:
        os._exit(0 if case_in_session(program, name) else 1)
    _, status = os.waitpid(pid, 0)
    return os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0


def case_in_session(program, name):
    os.setsid()
    env = dict(os.environ)
    server = job = None
    passed = False
    try:
        if name == "no-display":
            for var in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
                env.pop(var, None)
        if name == "x-gone":
            server, env["DISPLAY"] = private_x_server()
        wrapper = None
        if name.startswith("wrapper-"):
            wrapper = "/bin/dash" if name.startswith("wrapper-dash") else "/bin/bash"
        job = Job(program, name, env, own_command=name.startswith("own-command"), wrapper=wrapper)
        job.xserver = server
        started = time.monotonic()
        what = CASES[name](job)
        job.check_as_found("after the end")
        print(f"terminal_job: {name}: {what}; terminal modes as found "
              f"({time.monotonic() - started:.1f} s)", flush=True)
        passed = True
    except Exception as e:  # noqa: BLE001 - any trouble fails the case, with its reason
        reason = str(e) if isinstance(e, Failure) else f"{type(e).__name__}: {e}"
        print(f"terminal_job: {name}: {reason}", file=sys.stderr)
        if job:
            print(f"--- the terminal showed\n{job.shown.decode(errors='replace')}", file=sys.stderr)
    finally:
        if job:
            job.close()
            err = job.stderr()
            if err and not passed:
                print(f"--- stderr of {name}\n{err}", file=sys.stderr)
        if server:
            server.kill()
            server.wait()
        sys.stderr.flush()
    return passed


def main():
    program, names = sys.argv[1], sys.argv[2:] or list(CASES)
    unknown = [n for n in names if n not in CASES]
    if unknown:
        sys.exit(f"terminal_job: no case {', '.join(unknown)} (cases: {', '.join(CASES)})")
    failed = [n for n in names if not run_case(os.path.abspath(program), n)]
    if failed:
        sys.exit(f"terminal_job: failed: {', '.join(failed)}")


if __name__ == "__main__":
    main()
