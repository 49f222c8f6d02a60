"""What a program puts on the clipboard, text or an image, read through Xlib."""
import select
import time

from Xlib import X


class Clipboard:
    """Reads the CLIPBOARD selection with a window of its own."""

    def __init__(self, display):
        self.display = display
        self.selection = display.intern_atom("CLIPBOARD")
        self.utf8 = display.intern_atom("UTF8_STRING")
        self.incr = display.intern_atom("INCR")
        self.target_property = display.intern_atom("X11_CHECK_CLIPBOARD")
        self.window = display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)

    def take(self):
        """Makes this reader the clipboard's owner, so that an earlier text cannot pass for the
        one that a program copies next."""
        self.window.set_selection_owner(self.selection, X.CurrentTime)
        self.display.flush()

    def taken_back(self):
        """True once another client owns the clipboard again."""
        owner = self.display.get_selection_owner(self.selection)
        return owner not in (None, X.NONE) and owner.id != self.window.id

    def text(self, timeout=5):
        """The clipboard's text, or None when its owner does not give it within timeout."""
        data = self.data(self.utf8, timeout)
        return data.decode(errors="replace") if data is not None else None

    def data(self, target, timeout=5):
        """The clipboard's content in the form target (an atom), as bytes, or None when its
        owner does not give it within timeout or sends it in pieces (INCR)."""
        self.window.convert_selection(self.selection, target, self.target_property,
                                      X.CurrentTime)
        self.display.flush()
        deadline = time.monotonic() + timeout
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == X.SelectionNotify and event.requestor.id == self.window.id:
                    if event.property == X.NONE:
                        return None
                    prop = self.window.get_full_property(self.target_property,
                                                         X.AnyPropertyType)
                    if prop is None or prop.property_type == self.incr:
                        return None
                    value = prop.value
                    return value if isinstance(value, bytes) else bytes(value)
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.display.fileno()], [], [], left)
