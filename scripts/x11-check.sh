#!/usr/bin/env bash
# Starts Kelmora Simulator on a virtual X server (Xvfb) and uses it as a person would, with the
# pointer and the keyboard: the main window's place and size, the picture after "Beispiel" and
# "Feldlinien" (pixels counted on a screenshot), the pole editor's message boxes, the decorations
# that the windows ask for, and the end of the program when the main window is closed by the
# window protocol while both dialogs are open. It runs once on a bare X server and once more
# under a window manager, which reports the decorations it grants. That is icewm, which honours
# the buttons a window asks for; openbox, for one, gives every window with a title bar its
# minimise, maximise and close buttons whatever the window asks for.
#
# Usage: scripts/x11-check.sh [program] [window-manager...]
#   program         the program to start (default: kelmora, as installed)
#   window-manager  "none" for the bare X server, or the command of a window manager;
#                   default: none icewm
# Prints one line per check and closes with "x11 check: N passed, N failed"; exits non-zero
# when a check failed. With X11_CHECK_SHOTS set to a folder, screenshots of the whole screen
# go there: one with a message box open and one with both dialogs open, for each run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-kelmora}
shift || true
window_managers=("$@")
[ ${#window_managers[@]} -gt 0 ] || window_managers=(none icewm)

"$root/scripts/setup.sh" x11
command -v "$program" > /dev/null || { echo "x11-check: program not found: $program" >&2; exit 2; }
program=$(command -v "$program")

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
stop() { # stops the given processes that this script started and that still run
  for pid in "$@"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then
      kill "$pid" 2> /dev/null || true
      wait "$pid" 2> /dev/null || true
    fi
  done
}
cleanup() {
  stop "$app_pid" "$wm_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

cc -o "$work/wm-delete-window" "$root/scripts/wm-delete-window.c" -lX11

passed=0
failed=0
pass() { echo "ok    $*"; passed=$((passed + 1)); }
fail() { echo "FAIL  $*"; failed=$((failed + 1)); }
check() { # description, then a command that succeeds when the check holds
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# --- reading the X server -------------------------------------------------------------------

# Waits up to $3 seconds (default 15) for a visible window of the program named exactly $1,
# other than window $2, and prints its id.
wait_for_window() {
  local name=$1 other=${2:-} deadline=$((SECONDS + ${3:-15})) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    for id in $(xdotool search --all --onlyvisible --pid "$app_pid" --name "^$name\$" 2> /dev/null); do
      if [ "$id" != "$other" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Waits up to 10 seconds until window $1 is no longer on the screen.
wait_until_gone() {
  local deadline=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$deadline" ]; do
    xwininfo -id "$1" 2> /dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  return 1
}

# Prints x y width height of window $1's client area on the screen.
client_area() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                           /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# Prints the left and top width of the frame that a window manager put around window $1.
frame_left_top() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2> /dev/null | sed -n 's/.*= *//p' | tr -d ',')
  if [ -z "$extents" ]; then echo "0 0"; else echo "$extents" | awk '{print $1, $3}'; fi
}

# True when window $1's outer top-left corner lies at $2, $3 and its client area is $4 x $5.
placed_at() {
  local x y w h left top
  read -r x y w h < <(client_area "$1")
  read -r left top < <(frame_left_top "$1")
  [ $((x - left)) -eq "$2" ] && [ $((y - top)) -eq "$3" ] && [ "$w" -eq "$4" ] && [ "$h" -eq "$5" ]
}

# True when the centres of windows $1 and $2 lie at most 24 pixels apart on each axis.
centred_over() {
  local x1 y1 w1 h1 x2 y2 w2 h2 dx dy
  read -r x1 y1 w1 h1 < <(client_area "$1")
  read -r x2 y2 w2 h2 < <(client_area "$2")
  dx=$(((2 * x1 + w1) / 2 - (2 * x2 + w2) / 2))
  dy=$(((2 * y1 + h1) / 2 - (2 * y2 + h2) / 2))
  [ "${dx#-}" -le 24 ] && [ "${dy#-}" -le 24 ]
}

# The first window type of window $1, without its _NET_WM_WINDOW_TYPE_ prefix.
window_type() {
  xprop -id "$1" _NET_WM_WINDOW_TYPE | sed -n 's/.*= _NET_WM_WINDOW_TYPE_\([A-Z_]*\).*/\1/p'
}

# The window functions that window $1 asks for in its Motif hints, as a bit set
# (resize 2, move 4, minimise 8, maximise 16, close 32); all of them without such hints.
motif_functions() {
  local flags functions
  read -r flags functions < <(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ',' |
                                awk '{print $1, $2}')
  if [ -z "${flags:-}" ] || [ $((flags & 1)) -eq 0 ]; then echo 62
  elif [ $((functions & 1)) -ne 0 ]; then echo $((62 & ~functions))
  else echo $((functions & 62)); fi
}

# The bit of a window function in the Motif hints.
function_bit() {
  case $1 in resize) echo 2 ;; minimise) echo 8 ;; maximise) echo 16 ;; close) echo 32 ;; esac
}

# True when window $1 asks for exactly those of resize, minimise, maximise and close that
# follow it.
asks_for() {
  local id=$1 wanted=0 name
  shift
  for name in "$@"; do wanted=$((wanted | $(function_bit "$name"))); done
  [ $(($(motif_functions "$id") & 58)) -eq "$wanted" ]
}

# The actions that the window manager allows on window $1, one a line, without their prefix.
allowed_actions() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.*= *//p' | tr -d ' ' | tr ',' '\n' |
    sed 's/^_NET_WM_ACTION_//'
}

# True when the window manager allows on window $1 those of close, minimise, maximise and
# resize that follow it, and none of the other three buttons. (A window manager may list
# resizing for a window of fixed size; fixed_size checks that.)
grants() {
  local id=$1 actions kind action
  shift
  actions=$(allowed_actions "$id")
  for kind in close minimise maximise resize; do
    case $kind in
      close) action=CLOSE ;; minimise) action=MINIMIZE ;; maximise) action=MAXIMIZE_HORZ ;;
      resize) action=RESIZE ;;
    esac
    if [[ " $* " == *" $kind "* ]]; then
      grep -qx "$action" <<< "$actions" || return 1
    elif [ "$kind" != resize ]; then
      ! grep -qx "$action" <<< "$actions" || return 1
    fi
  done
}

# True when window $1 cannot be resized: its smallest and largest sizes are both $2 x $3.
fixed_size() {
  local hints
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  grep -q "minimum size: $2 by $3" <<< "$hints" && grep -q "maximum size: $2 by $3" <<< "$hints"
}

# True when window $1 can be resized: no largest size, or one above its smallest.
sizeable() {
  local hints
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  ! grep -q "maximum size" <<< "$hints" ||
    [ "$(sed -n 's/.*minimum size: //p' <<< "$hints")" != "$(sed -n 's/.*maximum size: //p' <<< "$hints")" ]
}

# True when window $1 carries the program icon in its sizes from 16 x 16 to 128 x 128 (the
# toolkit leaves out larger ones). Read whole first: the property is large.
has_icon() {
  local icon
  icon=$(xprop -id "$1" _NET_WM_ICON)
  grep -q 'Icon (16 x 16)' <<< "$icon" && grep -q 'Icon (128 x 128)' <<< "$icon"
}

closes_by_protocol() { xprop -id "$1" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW; }

transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$2")\$"; }

# Prints the number of red and of blue pixels in the paint area (the top 635 x 440 pixels)
# of window $1.
paint_area_colours() {
  import -window "$1" -crop 635x440+0+0 +repage "$work/shot.png"
  convert "$work/shot.png" -format %c histogram:info:- |
    awk '/#FF0000 / {red += $1} /#0000FF / {blue += $1} END {print red + 0, blue + 0}'
}

# Waits up to 10 seconds until the paint area of window $1 shows at least $2 red and $3 blue
# pixels; prints the last counts.
wait_for_colours() {
  local deadline=$((SECONDS + 10)) red blue
  while :; do
    read -r red blue < <(paint_area_colours "$1")
    if { [ "$red" -ge "$2" ] && [ "$blue" -ge "$3" ]; } || [ "$SECONDS" -ge "$deadline" ]; then
      echo "$red $blue"
      [ "$red" -ge "$2" ] && [ "$blue" -ge "$3" ]
      return
    fi
    sleep 0.2
  done
}

# The text of message box $1, as its copy shortcut puts it on the clipboard.
box_text() {
  timeout 5 xdotool windowfocus --sync "$1" 2> /dev/null || true
  # Empties the clipboard first, so that an earlier box's text cannot pass for this one's.
  xclip -selection clipboard -i < /dev/null > /dev/null 2>&1
  xdotool key --clearmodifiers ctrl+c
  sleep 0.2
  timeout 5 xclip -o -selection clipboard 2> /dev/null || true
}

# Checks the message box that the program shows next (other than window $2) for the text $1:
# its own top-level window, transient for and centred over the pole editor, with the icon.
# Closes it with Enter and writes its id to $work/last-box.
expect_box() {
  local text=$1 other=${2:-} box
  if ! box=$(wait_for_window "Kelmora Simulator" "$other" 10); then
    fail "message box \"$text\" appears"
    return 1
  fi
  check "message box \"$text\" shows that text" grep -qF "$text" <<< "$(box_text "$box")"
  check "  in its own window, transient for the pole editor" transient_for "$box" "$poleditor"
  check "  centred over the pole editor" centred_over "$box" "$poleditor"
  check "  with the program icon" has_icon "$box"
  snapshot message
  xdotool key Return
  wait_until_gone "$box" || { fail "  closes with Enter"; return 1; }
  echo "$box" > "$work/last-box"
}

# Saves a screenshot of the whole screen as $X11_CHECK_SHOTS/$run_name-$1.png, when asked to.
snapshot() {
  [ -n "${X11_CHECK_SHOTS:-}" ] || return 0
  mkdir -p "$X11_CHECK_SHOTS"
  import -window root "$X11_CHECK_SHOTS/$run_name-$1.png"
}

# Clicks at x, y in the client area of window $1.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }

# Types into the focused edit: selects all of it first, so that the text replaces it.
type_text() { xdotool key ctrl+a; xdotool type --delay 10 "$1"; }

# --- one run --------------------------------------------------------------------------------

run() {
  local wm=$1 label main
  label=$([ "$wm" = none ] && echo "no window manager" || echo "$wm")
  run_name=$(basename "$wm")
  echo "== X11 check: $program ($label)"
  local passed_before=$passed failed_before=$failed

  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  local deadline=$((SECONDS + 10))
  until [ -s "$work/display" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    fail "Xvfb starts"
    cat "$work/xvfb.log" >&2
    return
  fi
  export DISPLAY=":$(head -n 1 "$work/display")"

  if [ "$wm" != none ]; then
    "$wm" > "$work/wm.log" 2>&1 &
    wm_pid=$!
    deadline=$((SECONDS + 10))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' ||
          [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
    check "window manager $wm runs" kill -0 "$wm_pid"
  fi

  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" > "$work/app.log" 2>&1 &
  app_pid=$!
  if ! main=$(wait_for_window Kelmora); then
    fail "main window \"Kelmora\" appears"
    cat "$work/app.log" >&2
    stop "$app_pid" "$wm_pid" "$xvfb_pid"
    return
  fi
  sleep 0.5 # a window manager may still be placing it
  check "main window \"Kelmora\" at 522, 139 with a 635 x 545 client area" \
    placed_at "$main" 522 139 635 545
  check "  an ordinary window with minimise, maximise and close" asks_for "$main" resize minimise maximise close
  check "  of the normal window type" test "$(window_type "$main")" = NORMAL
  check "  with the program icon" has_icon "$main"
  check "  closes by the window protocol" closes_by_protocol "$main"
  if [ "$wm" != none ]; then
    check "  $wm grants close, minimise, maximise and resize" grants "$main" close minimise maximise resize
  fi

  local counts red blue lines_red
  counts=$(paint_area_colours "$main")
  read -r red blue <<< "$counts"
  check "picture at start: no red, no blue pixels ($red red, $blue blue)" test "$red $blue" = "0 0"
  click "$main" 60 464 # "Beispiel"
  counts=$(wait_for_colours "$main" 100 2000) || true
  read -r red blue <<< "$counts"
  check "after \"Beispiel\": blue arrows and the two poles ($red red, $blue blue)" \
    test "$red" -ge 100 -a "$blue" -ge 2000
  click "$main" 300 488 # "Feldlinien"
  counts=$(wait_for_colours "$main" $((red + 3000)) 2000) || true
  read -r lines_red blue <<< "$counts"
  check "after \"Feldlinien\": red field lines ($lines_red red, $blue blue)" \
    test "$lines_red" -ge $((red + 3000)) -a "$blue" -ge 2000

  click "$main" 176 504 # "Pol Editor"
  if ! poleditor=$(wait_for_window Poleditor); then
    fail "pole editor \"Poleditor\" appears"
  else
    sleep 0.3
    check "pole editor \"Poleditor\" at 176, 267 with a 231 x 265 client area" \
      placed_at "$poleditor" 176 267 231 265
    check "  a tool window" test "$(window_type "$poleditor")" = UTILITY
    check "  that asks for a close button only" asks_for "$poleditor" resize close
    check "  of fixed size" fixed_size "$poleditor" 231 265
    check "  with the program icon" has_icon "$poleditor"
    if [ "$wm" != none ]; then
      check "  $wm grants close only, no minimise or maximise" grants "$poleditor" close
    fi

    click "$poleditor" 84 106 # the X field
    type_text abc
    xdotool key Return
    expect_box "Fehler bei der Eingabe" || true

    # Both messages in a row: the charge is no number and the place is taken.
    local first=""
    click "$poleditor" 84 106
    type_text 1; xdotool key Tab
    type_text 1; xdotool key Tab
    type_text 0; xdotool key Tab
    type_text abc
    xdotool key Return
    if expect_box "Fehler bei der Eingabe"; then
      first=$(cat "$work/last-box")
      expect_box "An dieser Stelle existiert bereits ein Pol!" "$first" || true
    fi
  fi

  click "$main" 176 464 # "Settings"
  local settings
  if ! settings=$(wait_for_window Settings); then
    fail "settings dialog \"Settings\" appears"
  else
    sleep 0.3
    check "settings dialog \"Settings\" at 306, 297 with a 157 x 283 client area" \
      placed_at "$settings" 306 297 157 283
    check "  asks for no border icons at all" asks_for "$settings" resize
    check "  sizeable" sizeable "$settings"
    check "  with the program icon" has_icon "$settings"
    if [ "$wm" != none ]; then
      check "  $wm grants resizing only, no close, minimise or maximise" grants "$settings" resize
    fi
  fi

  # Closing the main window ends the program, also with both dialogs open.
  snapshot dialogs
  "$work/wm-delete-window" "$main"
  local status=timeout
  deadline=$((SECONDS + 10))
  while kill -0 "$app_pid" 2> /dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  if ! kill -0 "$app_pid" 2> /dev/null; then
    status=0
    wait "$app_pid" || status=$?
  fi
  check "WM_DELETE_WINDOW on the main window with both dialogs open ends the program with exit code 0 (exit: $status)" \
    test "$status" = 0
  stop "$app_pid" "$wm_pid" "$xvfb_pid"
  app_pid="" wm_pid="" xvfb_pid=""
  echo "x11 ($label): $((passed - passed_before)) passed, $((failed - failed_before)) failed"
}

for wm in "${window_managers[@]}"; do
  run "$wm"
done
echo "x11 check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
