"""Pictures of windows as the X server shows them: grabbed through Xlib, their colours counted,
compared with each other and saved as PNG."""
import struct
import sys
import zlib
from array import array
from collections import Counter

from Xlib import X

RED = 0xFF0000
BLUE = 0x0000FF
WHITE = 0xFFFFFF
RGB_MASK = 0xFFFFFF


class Picture:
    """Pixels in the X server's 32-bit layout with 8 bits each of red, green and blue: in
    memory blue, green, red and one unused byte per pixel."""

    def __init__(self, width, height, bgrx):
        self.width = width
        self.height = height
        self.bgrx = bgrx

    def colour_counts(self):
        """How many pixels show each colour, as 0xRRGGBB."""
        counts = Counter()
        for pixel, n in Counter(array("I", self.bgrx)).items():
            counts[pixel & RGB_MASK] += n
        return counts

    def same_as(self, other):
        """True when both pictures have the same size and every pixel the same colour."""
        return ((self.width, self.height) == (other.width, other.height)
                and all(self.bgrx[i::4] == other.bgrx[i::4] for i in range(3)))

    def save_png(self, path):
        rgb = bytearray(self.width * self.height * 3)
        for i in range(3):
            rgb[i::3] = self.bgrx[2 - i::4]
        row = self.width * 3
        raw = b"".join(b"\0" + rgb[y * row:(y + 1) * row] for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data)))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def grab(display, xwindow, rect=None):
    """The picture of window xwindow, or of rect (x, y, width, height) inside it."""
    if rect is None:
        geometry = xwindow.get_geometry()
        rect = (0, 0, geometry.width, geometry.height)
    x, y, width, height = rect
    if width == 0 or height == 0:
        return Picture(width, height, b"")
    image = xwindow.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    _check_layout(display, image.depth, len(image.data), width * height)
    return Picture(width, height, image.data)


def _check_layout(display, depth, size, pixels):
    """Refuses image layouts other than the one Picture reads, as Xvfb's 24-bit screen gives."""
    screen = display.screen()
    visual = next(v for d in screen.allowed_depths for v in d.visuals
                  if v.visual_id == screen.root_visual)
    if (depth != 24 or size != 4 * pixels or display.display.info.image_byte_order != X.LSBFirst
            or sys.byteorder != "little"
            or (visual.red_mask, visual.green_mask, visual.blue_mask) != (RED, 0xFF00, BLUE)):
        raise RuntimeError(f"unexpected image layout: depth {depth}, {size} bytes")
