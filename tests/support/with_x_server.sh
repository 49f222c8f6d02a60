#!/usr/bin/env bash
# Runs a command on a virtual X server of its own under the icewm window manager, with Mesa's
# software OpenGL, and exits with the command's status. The server picks a free display
# itself (-displayfd), so that runs at the same time never share one.
# Usage: with_x_server.sh COMMAND [ARGS...]
set -uo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
read -r -t 20 number <"$fifo"
rm -f "$fifo"
if [ -z "${number:-}" ]; then
  echo "with_x_server: Xvfb did not start" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
icewm >/dev/null 2>&1 &
manager=$!
# The window manager marks the root window once it is ready (xprop, where it is installed).
if command -v xprop >/dev/null; then
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
else
  sleep 2
fi
"$@"
status=$?
kill "$manager" "$server" 2>/dev/null
wait 2>/dev/null
exit "$status"
