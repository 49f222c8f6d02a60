"""The picture exported from the command line without any display: "kelmora --export OUT FILE"
of a scene file, to SVG, PDF and PNG, each file read with the tools a user would view it with,
and a failure that exits with a message."""
import os
import re
import struct
import subprocess

import scene_file
from processes import start_program
from run import Run

EXPORT_SECONDS = 60
# The picture of the main window at its default size.
PICTURE_SIZE = (635, 440)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(path):
    """The width and height from a PNG's header, or None when the file is no PNG."""
    try:
        with open(path, "rb") as png:
            head = png.read(24)
    except OSError:
        return None
    if len(head) < 24 or not head.startswith(PNG_SIGNATURE) or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def tool_output(args):
    """The exit code and the standard output of a tool, or (None, why) when it does not run."""
    try:
        done = subprocess.run(args, capture_output=True, text=True, timeout=EXPORT_SECONDS)
    except (OSError, subprocess.TimeoutExpired) as error:
        return None, str(error)
    return done.returncode, done.stdout + done.stderr


class ExportRun(Run):
    """The program started without DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, once per file."""

    label = "export without a display"

    def set_up(self, work):
        self.work = work
        self.scene = os.path.join(work, "feldlinien.kelmora")
        scene_file.write_example(self.scene, field_lines=True)

    def steps(self):
        check = self.report.check
        svg = self.export("bild.svg")
        if svg is not None:
            code, output = tool_output(["xmllint", "--noout", svg])
            check(f"  xmllint reads bild.svg as XML{'' if code == 0 else ': ' + output.strip()}",
                  code == 0)
        pdf = self.export("bild.pdf")
        if pdf is not None:
            code, output = tool_output(["pdfinfo", pdf])
            pages = re.search(r"^Pages:\s+(\d+)$", output, re.MULTILINE) if code == 0 else None
            check(f"  pdfinfo reads bild.pdf as one page ({pages.group(0) if pages else output.strip()})",
                  pages is not None and pages.group(1) == "1")
        for name, size in (("bild.png", None), ("gross.png", (800, 600))):
            png = self.export(name, size)
            if png is not None:
                expected = size or PICTURE_SIZE
                found = png_size(png)
                check(f"  {name} is a PNG of {expected[0]} x {expected[1]} pixels ({found})",
                      found == expected)
        self.check_failure()

    def export(self, name, size=None):
        """Runs the export to name in the work folder; its path once the program has ended with
        exit code 0 and written the file, else None."""
        out = os.path.join(self.work, name)
        args = ["--export", out] + (["--size", f"{size[0]}x{size[1]}"] if size else []) + [self.scene]
        shown = " ".join(["kelmora", "--export", name] + args[2:-1] + [os.path.basename(self.scene)])
        process = start_program(self.program, None, os.path.join(self.work, f"export-{name}.log"), args)
        code = process.wait_exit(EXPORT_SECONDS)
        if code is None:
            process.stop()
        ok = self.report.check(f"{shown} without a display ends with exit code 0 ({code})",
                               code == 0 and os.path.isfile(out))
        if not ok:
            process.show_log()
        return out if ok else None

    def check_failure(self):
        """An export into a folder that cannot exist ends with exit code 1 and says why."""
        blocker = os.path.join(self.work, "kein-ordner")
        open(blocker, "w").close()
        log = os.path.join(self.work, "export-failure.log")
        process = start_program(self.program, None, log,
                                ["--export", os.path.join(blocker, "bild.png"), self.scene])
        code = process.wait_exit(EXPORT_SECONDS)
        if code is None:
            process.stop()
        with open(log, encoding="utf-8", errors="replace") as text:
            said = "konnte nicht nach" in text.read()
        self.report.check(f"an export into a folder that is a file ends with exit code 1 ({code}) "
                          "and says why", code == 1 and said)
