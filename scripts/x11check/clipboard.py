"""The text that a program puts on the clipboard, read through Xlib."""
import select
import time

from Xlib import X


class Clipboard:
    """Reads the CLIPBOARD selection with a window of its own."""

    def __init__(self, display):
        self.display = display
        self.selection = display.intern_atom("CLIPBOARD")
        self.utf8 = display.intern_atom("UTF8_STRING")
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
        self.window.convert_selection(self.selection, self.utf8, self.target_property,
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
                    return prop.value.decode(errors="replace") if prop is not None else None
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.display.fileno()], [], [], left)
