"""The record of the checks: one line per check, counts per run and in all."""
from waiting import wait_until

# How long a property of a window may take to reach its final value: the window manager
# sets its part after the window appears.
SETTLE_SECONDS = 5


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, what, holds):
        """Records whether the check described by what holds, and prints it."""
        if holds:
            self.passed += 1
            print(f"ok    {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL  {what}", flush=True)
        return bool(holds)

    def check_soon(self, what, condition, timeout=SETTLE_SECONDS):
        """Records whether condition comes true within timeout seconds."""
        return self.check(what, wait_until(condition, timeout))

    def fail(self, what):
        return self.check(what, False)

    def section(self, label):
        """Starts the checks of one run; the returned function prints that run's counts."""
        passed, failed = self.passed, self.failed

        def close():
            print(f"x11 ({label}): {self.passed - passed} passed, {self.failed - failed} failed",
                  flush=True)
        return close

    def closing_line(self):
        return f"x11 check: {self.passed} passed, {self.failed} failed"
