"""The keyboard and the pointer, worked through xdotool as a person would."""
import os
import subprocess


class Input:
    def __init__(self, display):
        self.env = {**os.environ, "DISPLAY": display}

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True,
                       stdin=subprocess.DEVNULL)

    def move(self, x, y):
        self._xdotool("mousemove", str(x), str(y))

    def click(self):
        """A left click where the pointer is."""
        self._xdotool("click", "1")

    def drag(self, start, end, steps=8):
        """A drag with the left button held from the screen point start to end, in steps."""
        self.move(*start)
        self._xdotool("mousedown", "1")
        for step in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * step // steps,
                      start[1] + (end[1] - start[1]) * step // steps)
        self._xdotool("mouseup", "1")

    def wheel_up(self):
        """One notch of the wheel away from the user, where the pointer is."""
        self._xdotool("click", "4")

    def key(self, *keys):
        self._xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        """Types text where the keyboard is."""
        self._xdotool("type", "--delay", "10", text)

    def replace_text(self, text):
        """Types text into the focused edit after selecting all of it, so that it replaces it."""
        self._xdotool("key", "--clearmodifiers", "ctrl+a")
        self.type(text)
