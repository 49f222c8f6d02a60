"""The program's windows as designed: where each window is placed and how large its inside is,
and where its controls lie inside it. Points to click are worked out from this one table and
the window's real place on the screen."""
from collections import namedtuple

from windows import Rect

Place = namedtuple("Place", "kind title x y width height")
Control = namedtuple("Control", "parent left top width height")

# Outer top-left corner on the screen and size of the client area of each window.
MAIN = Place("main window", "Kelmora", 522, 139, 635, 545)
POLE_EDITOR = Place("pole editor", "Poleditor", 176, 267, 231, 265)
SETTINGS = Place("settings dialog", "Settings", 306, 297, 157, 306)
MESSAGE_BOX_TITLE = "Kelmora Simulator"
# Qt's file dialogs of the scene files.
SAVE_DIALOG_TITLE = "Speichern unter"
OPEN_DIALOG_TITLE = "Öffnen"


def main_title(file_name, modified=False):
    """The main window's title with a scene file, as Qt shows the modified mark: a star."""
    return f"{file_name}{'*' if modified else ''} – {MAIN.title}"


def layout_title(title):
    """The title under which a window's controls are listed: the main window's title names
    the scene's file first, or marks a changed scene without one ("Kelmora*")."""
    if title.endswith(f" – {MAIN.title}") or title == f"{MAIN.title}*":
        return MAIN.title
    return title

# Controls by name, each relative to its parent's inside; None is the window's client area.
CONTROLS = {
    MAIN.title: {
        "paint area": Control(None, 0, 0, 635, 440),
        "panel": Control(None, 0, 440, 635, 85),
        "Beispiel": Control("panel", 16, 8, 89, 33),
        "Settings": Control("panel", 128, 8, 97, 33),
        "Pol Editor": Control("panel", 128, 48, 97, 33),
        "Plot Mode": Control("panel", 256, 8, 129, 73),
        "Feldlinien": Control("Plot Mode", 8, 32, 105, 17),
    },
    POLE_EDITOR.title: {
        "GroupBox1": Control(None, 8, 72, 137, 185),
        "X": Control("GroupBox1", 43, 24, 67, 21),
    },
}

CHECK_BOXES = {"Feldlinien"}


# The main window's menu bar lies above its client area as designed, which keeps its size:
# the window's inside is higher by the bar, one row of menu titles.
MENU_BAR_MOST = 40


def designed_area(window_title, inside, scale=1):
    """The part of a window's inside on the screen that the designed places are measured
    from: for the main window the rows below its menu bar, at its designed height; for the
    others the whole inside."""
    if layout_title(window_title) != MAIN.title:
        return inside
    height = scale * MAIN.height
    return Rect(inside.x, inside.y + inside.height - height, inside.width, height)


def inside_fits(place, inside, scale=1):
    """The window's inside has the designed width and height; the main window's is higher by
    its menu bar."""
    if place.title != MAIN.title:
        return (inside.width, inside.height) == (scale * place.width, scale * place.height)
    bar = inside.height - scale * place.height
    return inside.width == scale * place.width and 0 < bar <= scale * MENU_BAR_MOST


def inside_rect(window_title, name, inside, scale=1):
    """The control's rectangle relative to the window's inside, for the window's inside as it
    lies on the screen."""
    area = designed_area(window_title, inside, scale)
    rect = control_rect(window_title, name)
    return Rect(scale * rect.x + area.x - inside.x, scale * rect.y + area.y - inside.y,
                scale * rect.width, scale * rect.height)


def control_rect(window_title, name):
    """The control's rectangle relative to the window's client area."""
    controls = CONTROLS[layout_title(window_title)]
    control = controls[name]
    x, y = control.left, control.top
    while control.parent is not None:
        control = controls[control.parent]
        x, y = x + control.left, y + control.top
    own = controls[name]
    return Rect(x, y, own.width, own.height)


def click_point(window_title, name, inside):
    """The screen point at which a person clicks the control, for the window's inside as it
    lies on the screen: a check box on its box at the left end, anything else in its
    middle."""
    client_area = designed_area(window_title, inside)
    rect = control_rect(window_title, name)
    if name in CHECK_BOXES:
        x, y = rect.x + rect.height // 2, rect.y + rect.height // 2
    else:
        x, y = rect.x + rect.width // 2, rect.y + rect.height // 2
    return client_area.x + x, client_area.y + y
