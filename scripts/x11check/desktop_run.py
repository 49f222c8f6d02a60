"""The program on a desktop, used as a person would: the windows' places, sizes and
decorations, the picture after "Beispiel" and "Feldlinien", the scene files, the 3D relief, the
pole editor's message boxes, and the end of the program when the main window closes."""
import os

import layout
from desktop import Desktop
from picture import BLUE, RED, WHITE
from recovery_checks import RecoveryChecks
from relief_checks import ReliefChecks
from run import Run
from scene_file_checks import SceneFileChecks
from waiting import wait_until
from windows import centres_close

# How far a dialog's centre may lie from its owner's on each axis.
CENTRE_TOLERANCE = 24
# The sizes of the program icon that every window carries; the toolkit leaves out larger ones.
ICON_SIZES = [(16, 16), (128, 128)]
PICTURE_SECONDS = 10
WINDOW_SECONDS = 15
EXIT_SECONDS = 10


class DesktopRun(SceneFileChecks, RecoveryChecks, ReliefChecks, Run):
    """One start of the program on a fresh X server, bare or under window manager wm."""

    def __init__(self, program, wm, report, shots=None):
        super().__init__(program, report)
        self.wm = wm
        self.shots = shots
        self.label = "no window manager" if wm is None else wm
        self.name = "none" if wm is None else os.path.basename(wm)

    def set_up(self, work):
        self.work = work
        self.desktop = Desktop(work)

    def tear_down(self):
        self.desktop.close()

    # --- the steps of the run ---------------------------------------------------------------

    def steps(self):
        check = self.report.check
        desktop = self.desktop
        if self.wm is not None:
            check(f"window manager {self.wm} runs", desktop.start_window_manager(self.wm))
        self.app = desktop.start(self.program)
        main = desktop.wait_for_window(self.app, layout.MAIN.title, timeout=WINDOW_SECONDS)
        if main is None:
            self.report.fail(f'{layout.MAIN.kind} "{layout.MAIN.title}" appears')
            self.app.show_log()
            return
        self.check_main_window(main)
        self.check_picture(main)
        # The file dialogs take the keyboard only from a window manager.
        if self.wm is not None:
            self.check_save_and_reopen(main)
        # The relief window is placed beside the main window, as a window manager does.
        if self.wm is not None:
            self.check_relief(main)
        self.check_pole_editor(main)
        self.check_settings(main)
        self.check_close(main)
        self.check_start_with_file()
        self.check_destroyed_from_outside()
        self.check_logout_keeps_the_scene()

    def check_main_window(self, main):
        self.check_place(main, layout.MAIN)
        self.check_decorations(main, "an ordinary window with minimise, maximise and close",
                               {"resize", "minimise", "maximise", "close"})
        check = self.report.check
        check("  of the normal window type", main.window_types()[:1] == ["NORMAL"])
        self.check_icon(main)
        check("  closes by the window protocol", "WM_DELETE_WINDOW" in main.protocols())
        self.check_grants(main, "close, minimise, maximise and resize",
                          {"close", "minimise", "maximise", "resize"})

    def check_picture(self, main):
        check = self.report.check
        paint_area = layout.inside_rect(layout.MAIN.title, "paint area", main.client_area())

        def counts():
            colours = self.desktop.grab(main, paint_area).colour_counts()
            return colours[RED], colours[BLUE], colours[WHITE]

        # The first picture is mostly white, with the black coordinate system.
        area = paint_area.width * paint_area.height
        red, blue, _ = self.wait_for_colours(counts, lambda r, b, w: 2 * w > area)
        check(f"picture at start: no red, no blue pixels ({red} red, {blue} blue)",
              (red, blue) == (0, 0))
        self.start_picture = self.desktop.grab(main, paint_area)

        self.click(main, "Beispiel")
        red, blue, _ = self.wait_for_colours(counts, lambda r, b, _: r >= 100 and b >= 2000)
        check(f'after "Beispiel": blue arrows and the two poles ({red} red, {blue} blue)',
              red >= 100 and blue >= 2000)
        self.example_picture = self.desktop.grab(main, paint_area)

        self.click(main, "Feldlinien")
        poles_red = red
        red, blue, _ = self.wait_for_colours(counts, lambda r, b, _: r >= poles_red + 3000
                                             and b >= 2000)
        check(f'after "Feldlinien": red field lines ({red} red, {blue} blue)',
              red >= poles_red + 3000 and blue >= 2000)
        self.lines_picture = self.desktop.grab(main, paint_area)

        self.click(main, "Feldlinien")
        check('after "Feldlinien" once more: the picture of "Beispiel" again',
              not self.lines_picture.same_as(self.example_picture)
              and self.wait_for_picture(main, self.example_picture))

    def check_pole_editor(self, main):
        check = self.report.check
        self.click(main, "Pol Editor")
        editor = self.desktop.wait_for_window(self.app, layout.POLE_EDITOR.title)
        if editor is None:
            self.report.fail(f'{layout.POLE_EDITOR.kind} "{layout.POLE_EDITOR.title}" appears')
            return
        self.check_place(editor, layout.POLE_EDITOR)
        check("  a tool window", editor.window_types()[:1] == ["UTILITY"])
        self.check_decorations(editor, "that asks for a close button only", {"resize", "close"})
        size = (layout.POLE_EDITOR.width, layout.POLE_EDITOR.height)
        self.report.check_soon("  of fixed size", lambda: editor.size_limits() == (size, size))
        self.check_icon(editor)
        self.check_grants(editor, "close only, no minimise or maximise", {"close"})

        keys = self.desktop.input
        self.click_to_type(editor, "X")
        keys.replace_text("abc")
        keys.key("Return")
        self.expect_box("Fehler bei der Eingabe", editor, "pole editor")

        # Both messages in a row: the charge is no number and the place is taken.
        self.click_to_type(editor, "X")
        for text in ("1", "1", "0"):
            keys.replace_text(text)
            keys.key("Tab")
        keys.replace_text("abc")
        keys.key("Return")
        first = self.expect_box("Fehler bei der Eingabe", editor, "pole editor")
        if first is not None:
            self.expect_box("An dieser Stelle existiert bereits ein Pol!", editor, "pole editor",
                            exclude=[first])

    def check_settings(self, main):
        self.click(main, "Settings")
        settings = self.desktop.wait_for_window(self.app, layout.SETTINGS.title)
        if settings is None:
            self.report.fail(f'{layout.SETTINGS.kind} "{layout.SETTINGS.title}" appears')
            return
        self.check_place(settings, layout.SETTINGS)
        self.check_decorations(settings, "asks for no border icons at all", {"resize"})

        def sizeable():
            smallest, largest = settings.size_limits()
            return largest is None or largest != smallest
        self.report.check_soon("  sizeable", sizeable)
        self.check_icon(settings)
        self.check_grants(settings, "resizing only, no close, minimise or maximise", {"resize"})

    def check_close(self, main):
        """Closing the main window ends the program, also with both dialogs open; a changed
        scene without a file asks first."""
        self.snapshot("dialogs")
        if self.wm is not None:
            # The scene of the file saved before, replaced by a new one and changed.
            self.press(main, "ctrl+n")
            self.report.check_soon('Ctrl+N: the title "Kelmora"', lambda: main.title() == layout.MAIN.title)
        self.change_scene(main)
        if not self.check_close_asks(main):
            return
        self.check_exit(self.app, "WM_DELETE_WINDOW on the main window with both dialogs open, "
                                  '"Verwerfen", ends the program')

    def check_exit(self, app, what):
        """The program app ends with exit code 0."""
        status = app.wait_exit(EXIT_SECONDS)
        shown = "timeout" if status is None else status
        self.report.check(f"{what} with exit code 0 (exit: {shown})", status == 0)

    # --- parts of the steps -----------------------------------------------------------------

    def check_place(self, window, place):
        """The window's outer corner and the size of its inside, once the window manager has
        placed it."""
        def placed():
            return (window.outer_corner() == (place.x, place.y)
                    and layout.inside_fits(place, window.client_area()))
        below = " below its menu bar" if place is layout.MAIN else ""
        self.report.check_soon(f'{place.kind} "{place.title}" at {place.x}, {place.y} with a '
                               f"{place.width} x {place.height} client area{below}", placed)

    def check_decorations(self, window, what, functions):
        """The window asks for exactly those of resize, minimise, maximise and close."""
        asked = window.motif_functions() & {"resize", "minimise", "maximise", "close"}
        self.report.check(f"  {what}", asked == functions)

    def check_grants(self, window, what, functions):
        """Under a window manager: it grants those of close, minimise and maximise and none of
        the others, and resizing where asked (it may list resizing for a window of fixed size;
        the size limits show that)."""
        if self.wm is None:
            return

        def granted():
            actions = window.allowed_actions()
            buttons = {"close", "minimise", "maximise"}
            return (actions & buttons == functions & buttons
                    and functions & {"resize"} <= actions)
        self.report.check_soon(f"  {self.wm} grants {what}", granted)

    def check_icon(self, window):
        sizes = window.icon_sizes()
        self.report.check("  with the program icon", all(s in sizes for s in ICON_SIZES))

    def expect_box(self, text, owner, owner_kind, exclude=(), answer=("Return",),
                   answer_name="Enter", shot="message"):
        """Checks the message box that the program shows next for text: its own top-level
        window, transient for and centred over the window owner, with the icon. Answers it
        with the keys answer and returns it, or None when it does not appear or close."""
        check = self.report.check
        box = self.desktop.wait_for_window(self.app, layout.MESSAGE_BOX_TITLE, exclude)
        if box is None:
            self.report.fail(f'message box "{text}" appears')
            return None
        copied = self.desktop.copied_text(box) or ""
        check(f'message box "{text}" shows that text', text in copied)
        check(f"  in its own window, transient for the {owner_kind}",
              box.transient_for() == owner.id)
        check(f"  centred over the {owner_kind}",
              centres_close(box.client_area(), owner.client_area(), CENTRE_TOLERANCE))
        self.check_icon(box)
        self.snapshot(shot)
        self.desktop.input.key(*answer)
        if not self.desktop.wait_until_gone(box):
            self.report.fail(f"  closes with {answer_name}")
            return None
        return box

    @staticmethod
    def wait_for_colours(counts, enough):
        """Waits until the red, blue and white counts of the paint area are enough; returns
        the last counts."""
        last = None

        def done():
            nonlocal last
            last = counts()
            return enough(*last)
        wait_until(done, PICTURE_SECONDS)
        return last

    def wait_for_picture(self, main, picture):
        """True once the main window's paint area shows picture pixel for pixel."""
        paint_area = layout.inside_rect(layout.MAIN.title, "paint area", main.client_area())
        return wait_until(lambda: self.desktop.grab(main, paint_area).same_as(picture),
                          PICTURE_SECONDS)

    def click(self, window, control):
        self.desktop.click(layout.click_point(window.title(), control, window.client_area()))

    def click_to_type(self, window, edit):
        """Clicks into an edit of window and waits until the keyboard reaches the window."""
        self.click(window, edit)
        if not self.desktop.wait_for_keyboard(window):
            self.report.fail(f"  the keyboard reaches {window.title()}")

    def snapshot(self, what):
        """A screenshot of the whole screen as SHOTS/NAME-what.png, when shots are asked for."""
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            self.desktop.save_screen(os.path.join(self.shots, f"{self.name}-{what}.png"))
