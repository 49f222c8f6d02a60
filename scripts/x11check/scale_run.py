"""The program on a screen scaled by 2 (QT_SCALE_FACTOR=2), as on a HiDPI desktop: the main
window, designed for more room than the screen then has in logical pixels, lies on the screen;
the picture is drawn in device pixels, its discs round and twice as large as at scale 1; and
Ctrl+C copies the picture in device pixels."""
import os
import struct

import layout
from desktop import Desktop
from run import Run
from waiting import wait_until
from windows import Rect

SCALE = 2
PICTURE_SECONDS = 10
WINDOW_SECONDS = 15
EXIT_SECONDS = 10
# The margin around the red of a disc in which its black outline lies, in logical pixels.
OUTLINE_MARGIN = 3
# The positive pole of "Beispiel", (1, 1), in the paint area: 35 pixels a unit from the origin
# at (317, 220); and the square around it that holds its disc, in logical pixels.
POSITIVE_POLE = (317 + 35, 220 - 35)
DISC_BOX = 12


class ScaleRun(Run):
    """Two starts of the program on one bare X server: at scale 1 for the size of a disc, then
    at scale 2."""

    label = f"QT_SCALE_FACTOR={SCALE}"

    def __init__(self, program, report, shots=None):
        super().__init__(program, report)
        self.shots = shots

    def set_up(self, work):
        self.desktop = Desktop(work)

    def tear_down(self):
        self.desktop.close()

    def steps(self):
        at_one = self.start(1)
        if at_one is None:
            return
        app, main = at_one
        disc = self.example_disc(main, 1)
        self.close(app, main)

        at_two = self.start(SCALE)
        if at_two is None:
            return
        app, main = at_two
        self.check_on_screen(main)
        scaled = self.example_disc(main, SCALE)
        if disc is not None and scaled is not None:
            (width, height), (scaled_width, scaled_height) = disc, scaled
            self.report.check(f'after "Beispiel" at scale {SCALE}: the red disc is round and '
                              f"twice as large ({scaled_width} x {scaled_height} device pixels, "
                              f"{width} x {height} at scale 1)",
                              scaled_width == scaled_height
                              and abs(scaled_width - SCALE * width) <= 2)
        self.snapshot("scale2")
        self.check_copied_size(main)
        self.close(app, main)

    # --- the steps ------------------------------------------------------------------------

    def start(self, scale):
        """The program started at scale, with its main window; None when it does not appear."""
        app = self.desktop.start(self.program, env={"QT_SCALE_FACTOR": str(scale)},
                                 log_name=f"app-scale{scale}.log")
        main = self.desktop.wait_for_window(app, layout.MAIN.title, timeout=WINDOW_SECONDS)
        if main is None:
            self.report.fail(f'at scale {scale}: the main window "{layout.MAIN.title}" appears')
            app.show_log()
            return None
        return app, main

    def check_on_screen(self, main):
        """The main window on the screen: across inside it, and as it is higher than the
        screen, from the screen's top down."""
        screen = self.desktop.display.screen()
        screen_width, screen_height = screen.width_in_pixels, screen.height_in_pixels
        width, height = SCALE * layout.MAIN.width, SCALE * layout.MAIN.height

        def on_screen():
            area = main.client_area()
            fits = layout.inside_fits(layout.MAIN, area, SCALE)
            left, right, top, bottom = main.frame_extents()
            outer = Rect(area.x - left, area.y - top, area.width + left + right,
                         area.height + top + bottom)
            across = 0 <= outer.x and outer.x + outer.width <= screen_width
            down = outer.y == 0 if outer.height > screen_height else (
                0 <= outer.y and outer.y + outer.height <= screen_height)
            return fits and across and down
        self.report.check_soon(f"at scale {SCALE}: the main window ({width} x {height} device "
                               f"pixels below its menu bar) lies on the {screen_width} x {screen_height} screen, "
                               "from its top down", on_screen)

    def example_disc(self, main, scale):
        """Clicks "Beispiel" and measures the positive pole's disc, the only red in the picture
        of the arrows, in the square around it: its width and height in device pixels, or None
        when it does not show."""
        point = self.scaled_click_point(main, "Beispiel", scale)
        self.desktop.click(point)
        x, y = POSITIVE_POLE
        box = scaled(Rect(x - DISC_BOX, y - DISC_BOX, 2 * DISC_BOX + 1, 2 * DISC_BOX + 1), scale)
        # The paint area's corner is the client area's, below the menu bar.
        inside = main.client_area()
        top = layout.designed_area(main.title(), inside, scale).y - inside.y
        box = Rect(box.x, box.y + top, box.width, box.height)
        found = None

        def disc():
            nonlocal found
            found = disc_size(self.desktop.grab(main, box), OUTLINE_MARGIN * scale)
            return found
        wait_until(disc, PICTURE_SECONDS)
        self.report.check(f'after "Beispiel" at scale {scale}: the red disc shows ({found})',
                          found is not None)
        return found

    def check_copied_size(self, main):
        """Ctrl+C copies the picture in device pixels: the paint area's size times the scale."""
        expected = (SCALE * layout.MAIN.width,
                    SCALE * layout.control_rect(layout.MAIN.title, "paint area").height)
        clipboard = self.desktop.clipboard
        main.focus()
        size = None
        if self.desktop.wait_for_keyboard(main):
            clipboard.take()
            self.desktop.input.key("ctrl+c")
            if wait_until(clipboard.taken_back, 5):
                size = png_size(clipboard.data(self.desktop.display.intern_atom("image/png")))
        shown = "nothing" if size is None else f"{size[0]} x {size[1]}"
        self.report.check(f"at scale {SCALE}: Ctrl+C copies the picture as a PNG of "
                          f"{expected[0]} x {expected[1]} pixels ({shown})", size == expected)

    def close(self, app, main):
        main.request_close()
        # A changed scene without a file asks first; its changes are discarded ("Verwerfen").
        box = self.desktop.wait_for_window(app, layout.MESSAGE_BOX_TITLE, timeout=3)
        if box is not None:
            if not self.desktop.wait_for_keyboard(box):
                box.focus()
            self.desktop.input.key("Tab", "Return")
        status = app.wait_exit(EXIT_SECONDS)
        self.report.check(f"  WM_DELETE_WINDOW ends it with exit code 0 (exit: "
                          f"{'timeout' if status is None else status})", status == 0)

    # --- helpers ----------------------------------------------------------------------------

    def scaled_click_point(self, main, control, scale):
        rect = scaled(layout.control_rect(main.title(), control), scale)
        area = layout.designed_area(main.title(), main.client_area(), scale)
        return area.x + rect.x + rect.width // 2, area.y + rect.y + rect.height // 2

    def snapshot(self, what):
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            self.desktop.save_screen(os.path.join(self.shots, f"scale-{what}.png"))


def scaled(rect, scale):
    return Rect(rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale)


def disc_size(picture, margin):
    """The width and height of the red disc with its black outline: the pixels that are red, or
    red or black laid over white with half coverage or more, within margin of the red; None
    without red."""
    def pixel(x, y):
        i = 4 * (y * picture.width + x)
        blue, green, red = picture.bgrx[i], picture.bgrx[i + 1], picture.bgrx[i + 2]
        return red, green, blue

    reds = [(x, y) for y in range(picture.height) for x in range(picture.width)
            if (lambda r, g, b: r - g >= 128 and r - b >= 128)(*pixel(x, y))]
    if not reds:
        return None
    left = max(min(x for x, _ in reds) - margin, 0)
    right = min(max(x for x, _ in reds) + margin, picture.width - 1)
    top = max(min(y for _, y in reds) - margin, 0)
    bottom = min(max(y for _, y in reds) + margin, picture.height - 1)
    disc = [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)
            if (lambda r, g, b: g < 128 and b - r < 64)(*pixel(x, y))]
    xs, ys = [x for x, _ in disc], [y for _, y in disc]
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def png_size(data):
    """The width and height in a PNG's header, or None for anything else."""
    if data is None or len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])
