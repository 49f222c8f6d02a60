"""Starts Kelmora Simulator on virtual X servers and checks what a person sees and does.

Usage: x11check [program] [window-manager...]
  program         the program to start (default: kelmora, as installed)
  window-manager  "none" for the bare X server, or the command of a window manager;
                  default: none icewm
Prints one line per check and closes with "x11 check: N passed, M failed"; exits non-zero when
a check failed. With X11_CHECK_SHOTS set to a folder, screenshots of the whole screen go there.
"""
import os
import shutil
import signal
import sys

from desktop_run import DesktopRun
from export_run import ExportRun
from report import Report
from scale_run import ScaleRun


def main(argv):
    program = argv[0] if argv else "kelmora"
    # icewm honours the buttons that a window asks for; openbox, for one, gives every window
    # with a title bar its minimise, maximise and close buttons whatever the window asks for.
    window_managers = argv[1:] or ["none", "icewm"]
    path = shutil.which(program)
    if path is None:
        print(f"x11-check: program not found: {program}", file=sys.stderr)
        return 2
    program = os.path.abspath(path) if os.sep in program else path

    # A time limit's signal ends the runs through their clean-up, which stops the processes.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    report = Report()
    shots = os.environ.get("X11_CHECK_SHOTS") or None
    runs = [DesktopRun(program, None if wm == "none" else wm, report, shots)
            for wm in window_managers]
    runs.append(ExportRun(program, report))
    runs.append(ScaleRun(program, report, shots))
    for run in runs:
        run.execute()
    print(report.closing_line(), flush=True)
    return 0 if report.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
