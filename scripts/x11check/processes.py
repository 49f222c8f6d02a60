"""The processes that a run starts: the program under test, the virtual X server and a window
manager. Each is stopped by its own process id when the run ends."""
import os
import select
import signal
import subprocess
import sys

# Variables of the caller that would send the program elsewhere than to the run's X server.
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
# And those that would give it the file dialogs of the caller's desktop instead of Qt's own,
# which the checks fill in.
DESKTOP_VARIABLES = ("QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                     "KDE_FULL_SESSION")


class Process:
    """A started command whose output goes to a log file."""

    def __init__(self, args, log_path, env=None, **popen_args):
        self.args = list(args)
        self.log_path = log_path
        with open(log_path, "wb") as log:
            self.popen = subprocess.Popen(self.args, env=env, stdin=subprocess.DEVNULL,
                                          stdout=log, stderr=subprocess.STDOUT, **popen_args)
        self.pid = self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait_exit(self, timeout):
        """The exit code once the process has ended, or None when it still runs after timeout
        seconds."""
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        """Ends the process if it still runs: politely first, then by force."""
        if not self.running():
            return
        self.popen.send_signal(signal.SIGTERM)
        if self.wait_exit(5) is None:
            self.popen.kill()
            self.popen.wait()

    def show_log(self):
        """Copies the process's output to standard error, for a failure's diagnosis."""
        with open(self.log_path, "rb") as log:
            sys.stderr.write(log.read().decode(errors="replace"))


def start_program(program, display, log_path, args=(), env=None, cwd=None):
    """Starts program with args on the given X display (None: without any display), with the
    caller's environment plus env, in the folder cwd (None: the caller's)."""
    environment = {k: v for k, v in os.environ.items()
                   if k not in DISPLAY_VARIABLES + DESKTOP_VARIABLES}
    if display is not None:
        environment["DISPLAY"] = display
    # The program's data (its recovery files) in the run's folder, never the caller's.
    if cwd is not None:
        environment["XDG_DATA_HOME"] = os.path.join(cwd, "data")
    environment.update(env or {})
    return Process([program, *args], log_path, env=environment, cwd=cwd)


class XServer:
    """A virtual X server (Xvfb) on a free display number of its own choosing."""

    def __init__(self, log_path, size="1280x1024x24", timeout=10):
        read_end, write_end = os.pipe()
        try:
            self.process = Process(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size,
                                    "-nolisten", "tcp"], log_path, pass_fds=(write_end,))
        finally:
            os.close(write_end)
        try:
            number = self._read_display_number(read_end, timeout)
        finally:
            os.close(read_end)
        if number is None:
            self.process.stop()
            self.process.show_log()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"

    @staticmethod
    def _read_display_number(fd, timeout):
        """Xvfb writes its display number and a newline to the pipe once it accepts clients."""
        text = b""
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], timeout)
            chunk = os.read(fd, 64) if ready else b""
            if not chunk:
                return None
            text += chunk
        return int(text)

    def stop(self):
        self.process.stop()

