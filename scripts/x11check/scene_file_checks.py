"""The scene files on the desktop: a start with a file, and under a window manager a scene
saved, changed, its change discarded and the file opened again, through the keys and Qt's
file dialogs."""
import os

import layout
import scene_file

# The question about unsaved changes has the buttons "Speichern" (its default, where the
# keyboard starts), "Verwerfen" and "Abbrechen" in that order: Tab leads to "Verwerfen".
DISCARD_KEYS = ("Tab", "Return")


class SceneFileChecks:
    """Steps of a DesktopRun: they use its desktop, report, program, work folder, program
    process (app), its pictures of the paint area and its helpers."""

    def check_start_with_file(self):
        """The program started with a file of the example pair with the field lines on shows
        the picture that "Beispiel" and "Feldlinien" give."""
        name = "feldlinien.kelmora"
        path = os.path.join(self.work, name)
        scene_file.write_example(path, field_lines=True)
        app = self.desktop.start(self.program, [path], log_name="app-file.log")
        title = layout.main_title(name)
        main = self.desktop.wait_for_window(app, title)
        if main is None:
            self.report.fail(f'started with {name}: the main window "{title}" appears')
            app.show_log()
            return
        self.report.check(f'started with {name}: the main window "{title}" shows the picture '
                          'of "Beispiel" and "Feldlinien"',
                          self.wait_for_picture(main, self.lines_picture))
        main.request_close()
        self.check_exit(app, "  WM_DELETE_WINDOW ends it without a question")

    def check_save_and_reopen(self, main):
        """After "Beispiel": Ctrl+S saves under a typed name without suffix, a change marks
        the title, Ctrl+N asks about it and "Verwerfen" leaves an empty scene, Ctrl+O opens the
        file again with the picture of "Beispiel"."""
        check = self.report.check
        name = "beispiel.kelmora"
        saved = os.path.join(self.work, name)

        self.press(main, "ctrl+s")
        if not self.answer_file_dialog(layout.SAVE_DIALOG_TITLE, saved.removesuffix(".kelmora")):
            return
        title = layout.main_title(name)
        self.report.check_soon(f'Ctrl+S and a name without suffix: the title "{title}"',
                               lambda: main.title() == title)
        written = scene_file.read(saved)
        check(f"  {name} holds the two poles, the field lines off ({written})",
              written == ([tuple(map(float, p)) for p in scene_file.EXAMPLE_POLES], False))

        self.click(main, "Feldlinien")
        title = layout.main_title(name, modified=True)
        self.report.check_soon(f'after "Feldlinien": the title "{title}"',
                               lambda: main.title() == title)

        self.press(main, "ctrl+n")
        box = self.expect_box(f"Änderungen an „{name}“ speichern?", main, "main window",
                              answer=DISCARD_KEYS, answer_name='Tab and Enter on "Verwerfen"',
                              shot="question")
        if box is None:
            return
        self.report.check_soon('  "Verwerfen": the title "Kelmora"',
                               lambda: main.title() == layout.MAIN.title)
        check("  the picture of the start, without poles",
              self.wait_for_picture(main, self.start_picture))
        check(f"  {name} as saved, the field lines off",
              scene_file.read(saved) == written)

        self.press(main, "ctrl+o")
        if not self.answer_file_dialog(layout.OPEN_DIALOG_TITLE, saved):
            return
        title = layout.main_title(name)
        self.report.check_soon(f'Ctrl+O and {name}: the title "{title}"',
                               lambda: main.title() == title)
        check('  the picture of "Beispiel"', self.wait_for_picture(main, self.example_picture))

    # --- parts of the steps -----------------------------------------------------------------

    def press(self, window, keys):
        """Presses keys with the keyboard on window."""
        if not self.desktop.wait_for_keyboard(window):
            window.focus()
            if not self.desktop.wait_for_keyboard(window):
                self.report.fail(f"  the keyboard reaches {window.title()}")
        self.desktop.input.key(keys)

    def answer_file_dialog(self, title, path):
        """Types path into the name field of Qt's file dialog titled title, which the program
        opens next, and presses Enter. True once the dialog has closed."""
        dialog = self.desktop.wait_for_window(self.app, title)
        if dialog is None:
            self.report.fail(f'file dialog "{title}" appears')
            return False
        self.snapshot(f"dialog-{'save' if title == layout.SAVE_DIALOG_TITLE else 'open'}")
        if not self.desktop.wait_for_keyboard(dialog):
            self.report.fail(f'  the keyboard reaches the file dialog "{title}"')
            return False
        self.desktop.input.type(path)
        self.desktop.input.key("Return")
        return self.report.check(f'file dialog "{title}": the typed name and Enter close it',
                                 self.desktop.wait_until_gone(dialog))
