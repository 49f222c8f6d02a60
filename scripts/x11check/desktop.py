"""A desktop for one run: a virtual X server, optionally a window manager on it, and the
programs started there, with the means to look at their windows and to work them."""
import os
import sys

from Xlib import Xatom, display as xdisplay, error

from clipboard import Clipboard
from keys_and_pointer import Input
from picture import grab
from processes import XServer, start_program
from waiting import wait_until
from windows import find_window


class Desktop:
    """Started by its constructor, stopped by close(), with every process that it started."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.server = XServer(os.path.join(work, "xvfb.log"))
        self.name = self.server.display
        try:
            self.display = xdisplay.Display(self.name)
        except Exception:
            self.server.stop()
            raise
        self.root = self.display.screen().root
        self.input = Input(self.name)
        self.clipboard = Clipboard(self.display)

    def close(self):
        for process in reversed(self.processes):
            process.stop()
        try:
            self.display.close()
        except error.ConnectionClosedError:  # the X server was stopped by a signal already
            pass
        self.server.stop()

    def start(self, program, args=(), env=None, log_name="app.log"):
        """Starts program with args and the extra environment env on this desktop, in the
        run's folder, so that nothing it writes by a relative name lands elsewhere."""
        process = start_program(program, self.name, os.path.join(self.work, log_name),
                                args, env, cwd=self.work)
        self.processes.append(process)
        return process

    def start_window_manager(self, command, timeout=10):
        """Starts the window manager command; True once it runs and has announced itself on
        the root window."""
        try:
            manager = self.start(command, log_name="wm.log")
        except OSError as problem:
            print(problem, file=sys.stderr)
            return False
        atom = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        announced = wait_until(
            lambda: self.root.get_full_property(atom, Xatom.WINDOW) is not None, timeout)
        return announced and manager.running()

    def wait_for_window(self, process, title, exclude=(), timeout=15):
        """The visible window of process titled exactly title (other than those in exclude)
        once it appears, or None."""
        return wait_until(lambda: find_window(self.display, process.pid, title, exclude),
                          timeout)

    def wait_until_gone(self, window, timeout=10):
        return wait_until(lambda: not window.viewable(), timeout)

    def wait_for_keyboard(self, window, timeout=5):
        """True once keys typed reach window."""
        return wait_until(window.has_keyboard, timeout)

    def grab(self, window, rect=None):
        """The picture of window's client area, or of rect inside it, as far as it lies on the
        screen (the X server has no picture of the rest)."""
        area = window.client_area()
        x, y, width, height = rect if rect is not None else (0, 0, area.width, area.height)
        screen = self.display.screen()
        left, top = max(x, -area.x), max(y, -area.y)
        right = min(x + width, screen.width_in_pixels - area.x)
        bottom = min(y + height, screen.height_in_pixels - area.y)
        return grab(self.display, window.xwindow,
                    (left, top, max(right - left, 0), max(bottom - top, 0)))

    def save_screen(self, path):
        grab(self.display, self.root).save_png(path)

    def click(self, point, timeout=5):
        """A left click at point on the screen, once the pointer is there. (xdotool's own
        waiting for the pointer runs to its time limit when the pointer is there already.)"""
        self.input.move(*point)

        def arrived():
            pointer = self.root.query_pointer()
            return (pointer.root_x, pointer.root_y) == tuple(point)
        wait_until(arrived, timeout)
        self.input.click()

    def copied_text(self, window, timeout=5):
        """The text that window puts on the clipboard when Ctrl+C is pressed in it, or None."""
        window.focus()
        if not self.wait_for_keyboard(window):
            return None
        self.clipboard.take()
        self.input.key("ctrl+c")
        if not wait_until(self.clipboard.taken_back, timeout):
            return None
        return self.clipboard.text(timeout)
