"""The 3D relief "Potentialgebirge" on the desktop, drawn through Mesa's software OpenGL:
chosen in the menu "Ansicht", its window shows a shaded surface with red hills and blue wells,
and a pole dragged in the main window changes it."""
import layout
from waiting import wait_until

RELIEF_TITLE = "Potentialgebirge"
# "Ansicht" is the third menu of the bar, reached from "Datei" with the arrow keys;
# "Potentialgebirge…" is its sixth entry, after the three layers and the two colour maps.
VIEW_MENU_KEYS = ("Right", "Right", "Home") + ("Down",) * 5 + ("Return",)
# "Datei" in the menu bar, from the top-left corner of the main window's inside.
FILE_MENU = (16, 8)
# The positive pole of "Beispiel", (1, 1), in the paint area, and where the drag takes it.
POSITIVE_POLE = (317 + 35, 220 - 35)
DRAG_BY = (70, 50)
RELIEF_SECONDS = 20
# A surface of hills and wells, shaded: many colours, a good many of them reddish and bluish.
FEWEST_COLOURS = 200
FEWEST_TINTED = 500
TINT = 40


def tints(picture):
    """How many pixels are clearly reddish and how many clearly bluish."""
    red = blue = 0
    for colour, n in picture.colour_counts().items():
        r, b = colour >> 16, colour & 0xFF
        if r > b + TINT:
            red += n
        elif b > r + TINT:
            blue += n
    return red, blue


def overlap(a, b):
    return a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height


def inside_of(point, rect):
    return rect.x <= point[0] < rect.x + rect.width and rect.y <= point[1] < rect.y + rect.height


class ReliefChecks:
    """Steps of a DesktopRun under a window manager, after "Beispiel": they use its desktop,
    report, program process (app) and helpers."""

    def check_relief(self, main):
        check = self.report.check
        inside = main.client_area()
        self.desktop.click((inside.x + FILE_MENU[0], inside.y + FILE_MENU[1]))
        self.desktop.input.key(*VIEW_MENU_KEYS)
        relief = self.desktop.wait_for_window(self.app, RELIEF_TITLE, timeout=RELIEF_SECONDS)
        if relief is None:
            self.report.fail(f'"Potentialgebirge…" in "Ansicht": the window "{RELIEF_TITLE}" appears')
            self.app.show_log()
            return

        def surface():
            shot = self.desktop.grab(relief)
            red, blue = tints(shot)
            shown = (len(shot.colour_counts()) >= FEWEST_COLOURS
                     and red >= FEWEST_TINTED and blue >= FEWEST_TINTED)
            return shot if shown else None
        first = wait_until(surface, RELIEF_SECONDS)
        red, blue = tints(first or self.desktop.grab(relief))
        check(f'"Potentialgebirge…" in "Ansicht": the window "{RELIEF_TITLE}" shows a shaded '
              f"surface with red hills and blue wells ({red} reddish, {blue} bluish pixels)",
              first is not None)
        self.snapshot("relief")
        if first is None:
            return

        # Beside the main window, so that both can be watched.
        check("  beside the main window, clear of it", not overlap(relief.client_area(), main.client_area()))

        # The positive pole dragged in the main window: the relief follows.
        paint_area = layout.inside_rect(layout.MAIN.title, "paint area", main.client_area())
        start = (inside.x + paint_area.x + POSITIVE_POLE[0], inside.y + paint_area.y + POSITIVE_POLE[1])
        if inside_of(start, relief.client_area()):
            self.report.fail("  the pole to drag is not under the relief window")
            return
        self.desktop.input.drag(start, (start[0] + DRAG_BY[0], start[1] + DRAG_BY[1]))
        changed = wait_until(lambda: not self.desktop.grab(relief).same_as(first), RELIEF_SECONDS)
        check("  a pole dragged in the main window changes the relief", changed)
        self.snapshot("relief-dragged")

        relief.request_close()
        check("  closes by the window protocol", self.desktop.wait_until_gone(relief))
        # The drag undone, so that the scene is as saved again.
        self.press(main, "ctrl+z")
