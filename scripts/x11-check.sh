#!/usr/bin/env bash
# Starts Kelmora Simulator on a virtual X server (Xvfb) and uses it as a person would, once on
# the bare X server and once under the icewm window manager, then bare at QT_SCALE_FACTOR=2 (a
# HiDPI screen); the checks are in x11check/.
# Usage: scripts/x11-check.sh [program] [window-manager...]
#   program         the program to start (default: kelmora, as installed)
#   window-manager  "none" for the bare X server, or the command of a window manager;
#                   default: none icewm
# Prints one line per check and closes with "x11 check: N passed, M failed"; exits non-zero
# when a check failed. With X11_CHECK_SHOTS set to a folder, screenshots of the whole screen
# go there: one with a message box open and one with both dialogs open, for each run, and
# under a window manager the file dialogs, the question about unsaved changes and the 3D relief
# before and after a pole is dragged.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" x11
# Debian's Python, which has python3-xlib, whatever python3 comes first on the PATH.
exec /usr/bin/python3 -B "$root/scripts/x11check" "$@"
