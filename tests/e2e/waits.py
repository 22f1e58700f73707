"""How long the end-to-end Python scripts wait: the limits of tests/e2e/waits.bash, which
exports them, so both sides follow the same ones (its comment says why they are so long).

WAIT_SECONDS: a wait for something that must happen; poll for it with wait_until, which
goes on as soon as it holds. GUARD_SECONDS: a command or call that comes back by itself,
cut off only when it hangs."""

import os
import time


def _seconds(name, default):
    value = os.environ.get(name, str(default))
    if not value.isdigit() or int(value) < 1:
        raise SystemExit("%s must be a whole number of seconds, not %r" % (name, value))
    return float(value)


WAIT_SECONDS = _seconds("E2E_WAIT_SECONDS", 120)
GUARD_SECONDS = _seconds("E2E_GUARD_SECONDS", 300)


def wait_until(what, check, limit=WAIT_SECONDS, every=0.02):
    """Polls check() until it gives something true, and gives that; fails with what once
    limit seconds have passed by the clock."""
    end = time.monotonic() + limit
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out after %g s waiting for %s" % (limit, what))
        time.sleep(every)
