"""Nothing a user changed is lost on the desktop: closing a changed scene asks, a window
destroyed from outside ends the program as closing it does, and a logout (SIGTERM) keeps the
scene for the next start, which offers it back."""
import os
import signal

import layout

UNNAMED_QUESTION = "Änderungen an „Unbenannt“ speichern?"
RESTORE_QUESTION = ("Kelmora wurde nicht ordnungsgemäß beendet. Die nicht gespeicherten Änderungen "
                    "an „Unbenannt“ wiederherstellen?")
# The question's buttons "Speichern" (the default), "Verwerfen", "Abbrechen": Tab leads to
# "Verwerfen", Escape is "Abbrechen".
DISCARD_KEYS = ("Tab", "Return")
CANCEL_KEYS = ("Escape",)
CHANGED_TITLE = "Kelmora*"


class RecoveryChecks:
    """Steps of a DesktopRun: they use its desktop, report, program and helpers."""

    def change_scene(self, main):
        """Zooms the picture by one notch of the wheel: a change of the scene."""
        area = main.client_area()
        self.desktop.input.move(area.x + area.width // 2, area.y + area.height // 3)
        self.desktop.input.wheel_up()
        self.report.check_soon(f'  a notch of the wheel: the title "{CHANGED_TITLE}"',
                               lambda: main.title() == CHANGED_TITLE)

    def check_close_asks(self, main):
        """A changed scene without a file, closed by WM_DELETE_WINDOW: the question;
        "Abbrechen" keeps the window, "Verwerfen" ends the program."""
        main.request_close()
        if self.expect_box(UNNAMED_QUESTION, main, "main window", answer=CANCEL_KEYS,
                           answer_name='Escape on "Abbrechen"', shot="question-unnamed") is None:
            return False
        self.report.check_soon('  "Abbrechen": the window stays, changed',
                               lambda: main.viewable() and main.title() == CHANGED_TITLE
                               and self.app.running())
        main.request_close()
        return self.expect_box(UNNAMED_QUESTION, main, "main window", answer=DISCARD_KEYS,
                               answer_name='Tab and Enter on "Verwerfen"') is not None

    def check_destroyed_from_outside(self):
        """XDestroyWindow on the main window: unchanged, the program ends; changed, it asks
        first, and "Verwerfen" ends it."""
        for changed in (False, True):
            app = self.desktop.start(self.program, log_name=f"app-destroyed-{changed}.log")
            main = self.desktop.wait_for_window(app, layout.MAIN.title)
            if main is None:
                self.report.fail(f'{layout.MAIN.kind} "{layout.MAIN.title}" appears')
                app.show_log()
                return
            self.app = app
            if changed:
                self.change_scene(main)
            main.destroy()
            if changed:
                box = self.desktop.wait_for_window(app, layout.MESSAGE_BOX_TITLE)
                if box is None:
                    self.report.fail(f'destroyed from outside, changed: the question "{UNNAMED_QUESTION}"')
                    return
                text = self.desktop.copied_text(box) or ""
                self.report.check(f'destroyed from outside, changed: the question "{UNNAMED_QUESTION}"',
                                  UNNAMED_QUESTION in text)
                self.snapshot("question-destroyed")
                if not self.desktop.wait_for_keyboard(box):
                    box.focus()
                self.desktop.input.key(*DISCARD_KEYS)
            what = "changed, answered Verwerfen," if changed else "unchanged,"
            self.check_exit(app, f"the main window destroyed from outside, {what} ends the program")

    def check_logout_keeps_the_scene(self):
        """SIGTERM to a program with a changed scene ends it at once; the next start asks to
        restore the scene, and "Wiederherstellen" brings it back changed."""
        app = self.desktop.start(self.program, log_name="app-logout.log")
        main = self.desktop.wait_for_window(app, layout.MAIN.title)
        if main is None:
            self.report.fail(f'{layout.MAIN.kind} "{layout.MAIN.title}" appears')
            return
        self.app = app
        self.change_scene(main)
        app.popen.send_signal(signal.SIGTERM)
        self.check_exit(app, "SIGTERM with a changed scene ends the program without a dialog")
        recovery = os.path.join(self.work, "data")
        kept = [name for _, _, names in os.walk(recovery) for name in names if name.endswith(".kelmora")]
        self.report.check(f"  one recovery file kept ({kept})", len(kept) == 1)

        app = self.desktop.start(self.program, log_name="app-restored.log")
        self.app = app
        box = self.desktop.wait_for_window(app, layout.MESSAGE_BOX_TITLE)
        if box is None:
            self.report.fail(f'the next start asks "{RESTORE_QUESTION}"')
            app.show_log()
            return
        text = self.desktop.copied_text(box) or ""
        self.report.check(f'the next start asks "{RESTORE_QUESTION}"', RESTORE_QUESTION in text)
        self.snapshot("question-restore")
        if not self.desktop.wait_for_keyboard(box):
            box.focus()
        self.desktop.input.key("Return")
        main = self.desktop.wait_for_window(app, CHANGED_TITLE)
        self.report.check(f'  "Wiederherstellen": the main window "{CHANGED_TITLE}"', main is not None)
        kept = [name for _, _, names in os.walk(recovery) for name in names if name.endswith(".kelmora")]
        self.report.check(f"  the recovery file is gone ({kept})", not kept)
        if main is not None:
            main.request_close()
            self.expect_box(UNNAMED_QUESTION, main, "main window", answer=DISCARD_KEYS,
                            answer_name='Tab and Enter on "Verwerfen"')
        self.check_exit(app, "  then closed and discarded, it ends")
