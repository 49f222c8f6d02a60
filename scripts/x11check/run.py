"""The frame of one run of checks: its heading and counts, a folder of its own, and an error
in the run recorded as a failed check rather than ending every other run."""
import tempfile
import traceback


class Run:
    """A configuration of the program to check; subclasses give set_up, steps and tear_down."""

    label = "run"

    def __init__(self, program, report):
        self.program = program
        self.report = report

    def execute(self):
        print(f"== X11 check: {self.program} ({self.label})", flush=True)
        close_section = self.report.section(self.label)
        with tempfile.TemporaryDirectory() as work:
            if self.guarded(lambda: self.set_up(work), "the run's set-up works"):
                try:
                    self.guarded(self.steps, "the run goes to its end without an error")
                finally:
                    self.tear_down()
        close_section()

    def guarded(self, step, what):
        """Calls step; an error in it is shown and counts as the failed check what."""
        try:
            step()
            return True
        except Exception:  # one broken run must not keep the others from running
            traceback.print_exc()
            self.report.fail(what)
            return False

    def set_up(self, work):
        pass

    def steps(self):
        raise NotImplementedError

    def tear_down(self):
        pass
