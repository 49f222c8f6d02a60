"""What the X server knows of a program's top-level windows, read through Xlib as numbers:
geometry, the hints that a window gives the window manager and what the manager grants it."""
from collections import namedtuple

from Xlib import X, Xatom, Xutil, error
from Xlib.protocol import event

Rect = namedtuple("Rect", "x y width height")

# The window functions of the Motif hints (bit 1 of their flags says that they are given).
MOTIF_FUNCTIONS = {"resize": 2, "move": 4, "minimise": 8, "maximise": 16, "close": 32}
MOTIF_FUNCTIONS_ALL = 1
MOTIF_HINTS_FUNCTIONS = 1

# The actions of _NET_WM_ALLOWED_ACTIONS that stand for the same window functions.
ALLOWED_ACTIONS = {"close": "_NET_WM_ACTION_CLOSE", "minimise": "_NET_WM_ACTION_MINIMIZE",
                   "maximise": "_NET_WM_ACTION_MAXIMIZE_HORZ", "resize": "_NET_WM_ACTION_RESIZE"}

# Reading a window that has just been destroyed fails with one of these.
GONE = (error.BadWindow, error.BadDrawable, error.BadMatch)


class Window:
    """A top-level window of a client: the window itself, not a window manager's frame."""

    def __init__(self, display, xwindow):
        self.display = display
        self.xwindow = xwindow
        self.id = xwindow.id

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def atom(self, name):
        return self.display.intern_atom(name)

    def property(self, name, kind=X.AnyPropertyType):
        """The values of a property, or an empty list when the window lacks it."""
        prop = self.xwindow.get_full_property(self.atom(name), kind)
        return list(prop.value) if prop is not None else []

    def title(self):
        prop = self.xwindow.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
        if prop is not None:
            return prop.value.decode(errors="replace")
        name = self.xwindow.get_wm_name()
        return name.decode(errors="replace") if isinstance(name, bytes) else name

    def pid(self):
        values = self.property("_NET_WM_PID", Xatom.CARDINAL)
        return values[0] if values else None

    def viewable(self):
        try:
            return self.xwindow.get_attributes().map_state == X.IsViewable
        except GONE:
            return False

    def client_area(self):
        """The window's inside on the screen, without any frame."""
        geometry = self.xwindow.get_geometry()
        origin = self.display.screen().root.translate_coords(self.xwindow, 0, 0)
        return Rect(origin.x, origin.y, geometry.width, geometry.height)

    def frame_extents(self):
        """Left, right, top and bottom widths of the frame that a window manager put around
        the window; zeros without one."""
        values = self.property("_NET_FRAME_EXTENTS", Xatom.CARDINAL)
        return tuple(values) if len(values) == 4 else (0, 0, 0, 0)

    def outer_corner(self):
        area = self.client_area()
        left, _, top, _ = self.frame_extents()
        return area.x - left, area.y - top

    def window_types(self):
        """The window types, without their _NET_WM_WINDOW_TYPE_ prefix, most wanted first."""
        names = (self.display.get_atom_name(a)
                 for a in self.property("_NET_WM_WINDOW_TYPE", Xatom.ATOM))
        return [n.removeprefix("_NET_WM_WINDOW_TYPE_") for n in names]

    def motif_functions(self):
        """The window functions that the window asks for in its Motif hints, as names; all of
        them without such hints."""
        hints = self.property("_MOTIF_WM_HINTS")
        all_bits = sum(MOTIF_FUNCTIONS.values())
        if not hints or not hints[0] & MOTIF_HINTS_FUNCTIONS:
            bits = all_bits
        elif hints[1] & MOTIF_FUNCTIONS_ALL:  # all functions except those listed
            bits = all_bits & ~hints[1]
        else:
            bits = hints[1] & all_bits
        return {name for name, bit in MOTIF_FUNCTIONS.items() if bits & bit}

    def allowed_actions(self):
        """The window functions that the window manager grants, as names."""
        atoms = set(self.property("_NET_WM_ALLOWED_ACTIONS", Xatom.ATOM))
        return {name for name, action in ALLOWED_ACTIONS.items() if self.atom(action) in atoms}

    def size_limits(self):
        """The smallest and the largest size that the window accepts, each None when unset."""
        hints = self.xwindow.get_wm_normal_hints()
        if hints is None:
            return None, None
        smallest = (hints.min_width, hints.min_height) if hints.flags & Xutil.PMinSize else None
        largest = (hints.max_width, hints.max_height) if hints.flags & Xutil.PMaxSize else None
        return smallest, largest

    def icon_sizes(self):
        """The sizes of the pictures in the window's icon, as (width, height) pairs."""
        values = self.property("_NET_WM_ICON", Xatom.CARDINAL)
        sizes, i = [], 0
        while i + 2 <= len(values):
            width, height = values[i], values[i + 1]
            sizes.append((width, height))
            i += 2 + width * height
        return sizes

    def protocols(self):
        return {self.display.get_atom_name(a) for a in self.xwindow.get_wm_protocols() or []}

    def transient_for(self):
        owner = self.xwindow.get_wm_transient_for()
        return owner.id if owner is not None else None

    def request_close(self):
        """Asks the window to close as a window manager's close button does: a
        WM_DELETE_WINDOW message of the WM_PROTOCOLS kind, sent to the window itself."""
        message = event.ClientMessage(
            window=self.xwindow, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.xwindow.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()

    def destroy(self):
        """Destroys the window from outside, as another client may (XDestroyWindow)."""
        self.xwindow.destroy()
        self.display.flush()

    def focus(self):
        """Gives the window the keyboard; when it closes, the keyboard follows the pointer."""
        self.display.set_input_focus(self.xwindow, X.RevertToPointerRoot, X.CurrentTime)
        self.display.flush()

    def has_keyboard(self):
        """True when keys typed now reach this window: it has the input focus, or the focus
        follows the pointer (or sits on an ancestor) and the pointer is inside the window."""
        try:
            focus = self.display.get_input_focus().focus
            if focus == X.PointerRoot or focus == X.NONE:
                focus_id = self.display.screen().root.id
            else:
                focus_id = focus.id
            if focus_id == self.id:
                return True
            if focus_id not in self._ancestor_ids():
                return False
            pointer = self.display.screen().root.query_pointer()
            area = self.client_area()
        except GONE:
            return False
        return (area.x <= pointer.root_x < area.x + area.width
                and area.y <= pointer.root_y < area.y + area.height)

    def _ancestor_ids(self):
        ids, window = [], self.xwindow
        while True:
            parent = window.query_tree().parent
            if not parent or parent.id == X.NONE:
                return ids
            ids.append(parent.id)
            window = parent


def client_windows(display):
    """Every client's top-level window: the root's children, or inside a window manager's
    frames, the first descendants that carry a title or a process id."""
    found = []

    def visit(xwindow, depth):
        try:
            children = xwindow.query_tree().children
        except GONE:
            return
        for child in children:
            window = Window(display, child)
            try:
                is_client = child.get_full_property(window.atom("WM_STATE"), X.AnyPropertyType) \
                    or window.pid() is not None
            except GONE:
                continue
            if is_client:
                found.append(window)
            elif depth < 3:
                visit(child, depth + 1)

    visit(display.screen().root, 0)
    return found


def find_window(display, pid, title, exclude=()):
    """The first visible top-level window of process pid titled exactly title and not among
    exclude, or None."""
    for window in client_windows(display):
        try:
            if (window not in exclude and window.pid() == pid and window.title() == title
                    and window.viewable()):
                return window
        except GONE:
            continue
    return None


def centres_close(a, b, tolerance):
    """True when the centres of rectangles a and b lie at most tolerance pixels apart on each
    axis."""
    return (abs((2 * a.x + a.width) // 2 - (2 * b.x + b.width) // 2) <= tolerance
            and abs((2 * a.y + a.height) // 2 - (2 * b.y + b.height) // 2) <= tolerance)
