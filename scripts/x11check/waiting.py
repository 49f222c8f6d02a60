"""Waiting for a condition on the X server or a process, with a time limit instead of a fixed
pause."""
import time

POLL_SECONDS = 0.05


def wait_until(condition, timeout):
    """Calls condition until it returns a true value or timeout seconds have passed; returns
    its last value. Always calls it at least once, also after the time is up."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(POLL_SECONDS)
