# How long the end-to-end scripts wait, in one place. Source it (lib.bash does); set E2E_NAME
# first for the messages. tests/e2e/waits.py holds the same limits for the Python scripts.
#
# A test must fail for what the program does, never for how slow or busy the machine is, so
# no limit here is near what a working step takes:
# - E2E_WAIT_SECONDS (120): a wait for something that must happen (a window, a colour, a
#   line of text, an exit). wait_until polls for it and goes on as soon as it holds; the
#   limit only decides how long a failure takes to be told.
# - E2E_GUARD_SECONDS (300): a command that comes back by itself (xdotool, import, xprop, a
#   compile), ended only when it hangs: guard CMD...
# - E2E_RUN_SECONDS (1800): a whole run, many times a slow one's length: the program while a
#   script drives it, a script another one runs, a turn at the machine's package system.
# Each may be set lower to see a planted fault fail sooner; CI leaves them as they are.

for limit in E2E_WAIT_SECONDS E2E_GUARD_SECONDS E2E_RUN_SECONDS; do
  [[ ${!limit:-1} =~ ^[1-9][0-9]*$ ]] ||
    { echo "${E2E_NAME:-e2e}: $limit must be a whole number of seconds" >&2; exit 2; }
done
E2E_WAIT_SECONDS=${E2E_WAIT_SECONDS:-120}
E2E_GUARD_SECONDS=${E2E_GUARD_SECONDS:-300}
E2E_RUN_SECONDS=${E2E_RUN_SECONDS:-1800}
# The Python scripts read the same limits.
export E2E_WAIT_SECONDS E2E_GUARD_SECONDS E2E_RUN_SECONDS

# Runs the command that follows, ended after $1 seconds as hung (and killed 10 s later if
# it will not end), saying so; its own status otherwise.
guard_for() {
  local limit=$1 status=0
  shift
  timeout -k 10 "$limit" "$@" || status=$?
  if ((status == 124 || status == 137)); then
    echo "${E2E_NAME:-e2e}: '$*' still running after $limit s: taken as hung" >&2
  fi
  return "$status"
}

# A command that should come back by itself.
guard() { guard_for "$E2E_GUARD_SECONDS" "$@"; }

# Polls the command that follows every 0.1 s until it succeeds; false once E2E_WAIT_SECONDS
# have passed by the clock without it. The deadline is time, not a count of polls, since a
# poll (a screenshot, say) takes longer on a slow machine. The command runs in this shell,
# so it can leave what it last saw in a variable for the caller's message.
wait_until() {
  # SECONDS counts whole seconds: one more makes the wait at least the limit.
  local end=$((SECONDS + E2E_WAIT_SECONDS + 1))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}
