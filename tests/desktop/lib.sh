# Shared by the desktop scenarios: a real X server (Xvfb) with a window
# manager (openbox), the real editor, real pointer and key events through
# XTest (xdotool), and the screen read back with ImageMagick.
#
# Nothing here sleeps on a guess: every step waits for the window, the
# focus or the pixel it needs, up to a deadline, and fails with what it saw.
#
# A scenario sources this file with PIXMARA_BUILD set to the build folder.

set -euo pipefail

PIXMARA=${PIXMARA_BUILD:?PIXMARA_BUILD names the build folder}/src/pixmara
WORK=$(mktemp -d)
XVFB_PID=""
WM_PID=""
APP_PID=""
APP_LOG="$WORK/pixmara.log"

cleanup() {
  local status=$?
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ "$status" -ne 0 ]; then
    local log
    for log in "$WORK/openbox.log" "$WORK/xvfb.log" "$APP_LOG"; do
      [ -s "$log" ] || continue
      echo "--- $(basename "$log"):" >&2
      grep -v 'XDG_RUNTIME_DIR\|debian-menu.xml' "$log" | tail -20 >&2 || true
    done
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "${PIXMARA_DESKTOP_SHOTS:-}" ]; then
    mkdir -p "$PIXMARA_DESKTOP_SHOTS"
    import -window root "$PIXMARA_DESKTOP_SHOTS/$(basename "$0" .sh)-failed.png" 2>/dev/null || true
    echo "  screen saved in $PIXMARA_DESKTOP_SHOTS" >&2
  fi
  exit 1
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${seconds}s for $what"
    sleep 0.05
  done
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Xvfb on a free display (it picks the number itself), then openbox;
# start_desktop --no-window-manager leaves the screen without one.
start_desktop() {
  local fdfile="$WORK/display"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fdfile" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  wait_for 20 "the X server" test -s "$fdfile"
  export DISPLAY=":$(head -1 "$fdfile")"
  wait_for 20 "the X server to answer" xdpyinfo
  [ "${1:-}" = "--no-window-manager" ] && return 0
  # openbox is started again should it end before it took the screen.
  local attempt deadline
  for attempt in 1 2 3; do
    openbox --sm-disable >>"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$WM_PID" 2>/dev/null; do
      wm_running 2>/dev/null && return 0
      sleep 0.05
    done
    echo "openbox did not take the screen (attempt $attempt)" >>"$WORK/openbox.log"
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
  done
  fail "openbox did not start"
}

# A settings folder in which the first-run welcome and the quick tip are done.
fresh_config() {
  CONFIG="$WORK/config"
  rm -rf "$CONFIG"
  mkdir -p "$CONFIG"
  printf '[Run Record]\r\nFirst Start=1\r\n[Quick Tip]\r\nFirst Time Flag=1\r\nShow At Start=0\r\n' \
    >"$CONFIG/myConfig.ini"
  export PIXMARA_CONFIG_DIR="$CONFIG"
}

# start_pixmara ARGS...: starts the editor and waits for its main window.
start_pixmara() {
  [ -n "${CONFIG:-}" ] || fresh_config
  "$PIXMARA" "$@" >"$APP_LOG" 2>&1 &
  APP_PID=$!
  wait_for 30 "the main window" find_main_window
}

find_main_window() { MAIN_WINDOW=$(main_window); }

# search_windows ARGS...: xdotool search, once more when a window vanished
# while it walked the tree (the window manager takes frames down as it
# likes, and xdotool then stops with BadWindow).
search_windows() {
  local attempt
  for attempt in 1 2 3 4 5; do
    if xdotool search "$@" 2>/dev/null; then return 0; fi
  done
  return 1
}

main_active() { is_active "$MAIN_WINDOW"; }

main_window() { search_windows --all --onlyvisible --pid "$APP_PID" --name '^Pixmara' | head -1 | grep .; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
active_title() { xdotool getactivewindow getwindowname 2>/dev/null; }
window_named() { search_windows --all --onlyvisible --pid "$APP_PID" --name "$1" | head -1 | grep .; }
# window_gone TITLE: no window of the editor shows that title any more.
window_gone() { ! window_named "^$1\$" >/dev/null; }

# window_geometry ID: prints "X Y W H" of a window's client area on the
# screen (xwininfo's absolute corner: xdotool's is off by the frame).
window_geometry() {
  set -o pipefail
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# ---- The screen ----

shot() { import -window root "$WORK/shot.png"; }

# find_colour HEX: prints "X Y W H", the box on the screen that holds every
# pixel of exactly that colour; fails when there is none.
find_colour() {
  local box
  shot
  box=$(convert "$WORK/shot.png" -fill black +opaque "$1" -fill white -opaque "$1" -format '%@' info: 2>/dev/null)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  [ "${BASH_REMATCH[1]}" -gt 1 ] && [ "${BASH_REMATCH[2]}" -gt 1 ] || return 1
  echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# wait_picture HEX W H: waits until a W × H box of that colour is shown and
# sets PIC_X, PIC_Y to its corner on the screen.
wait_picture() {
  local deadline=$((SECONDS + 20)) box=""
  while :; do
    box=$(find_colour "$1" || true)
    if [ -n "$box" ]; then
      read -r PIC_X PIC_Y w h <<<"$box"
      [ "$w" = "$2" ] && [ "$h" = "$3" ] && return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "no $2x$3 picture of colour $1 on the screen (saw: ${box:-none})"
    sleep 0.05
  done
}

# pixel X Y: the colour on the screen at X, Y as #RRGGBB.
pixel() {
  convert "$WORK/shot.png" -crop "1x1+$1+$2" -depth 8 -format '#%[hex:u.p{0,0}]' info: | cut -c1-7
}

# picture_pixel X Y: the shown picture's pixel at picture coordinates.
picture_pixel() { pixel $((PIC_X + $1)) $((PIC_Y + $2)); }

# changed_from HEX X Y...: every listed picture point shows another colour.
changed_from() {
  local colour=$1
  shift
  shot
  while [ $# -gt 0 ]; do
    [ "$(picture_pixel "$1" "$2")" != "$colour" ] || return 1
    shift 2
  done
}

# same_as HEX X Y...: every listed picture point shows exactly that colour.
same_as() {
  local colour=$1
  shift
  shot
  while [ $# -gt 0 ]; do
    [ "$(picture_pixel "$1" "$2")" = "$colour" ] || return 1
    shift 2
  done
}

# ---- Input, as a person gives it ----

# move_to X Y: the pointer moves to picture coordinates X, Y.
move_to() { xdotool mousemove --sync $((PIC_X + $1)) $((PIC_Y + $2)); }

# approach X Y: the pointer comes into the picture from outside it and
# stops at X, Y with two moves on the way, as a hand does.
approach() {
  xdotool mousemove --sync $((PIC_X - 30)) $((PIC_Y + $2))
  xdotool mousemove --sync $((PIC_X + $1 / 2)) $((PIC_Y + $2))
  move_to "$1" "$2"
}

# stroke X0 Y0 X1 Y1: left button down at the first point, dragged in
# steps to the second, released there.
stroke() {
  local x0=$1 y0=$2 x1=$3 y1=$4 i
  move_to "$x0" "$y0"
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    move_to $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8))
  done
  xdotool mouseup 1
}

# leave_picture: the pointer goes to the desktop outside every window, so
# the brush preview under it is taken off the picture.
leave_picture() { xdotool mousemove --sync 1590 1190; }

key() { xdotool key --clearmodifiers "$@"; }

# A true-colour PNG of one colour, made by ImageMagick.
make_picture() {
  convert -size "$2x$3" "xc:$4" -type TrueColor "PNG24:$1"
}

# ---- A painter's opening, shared by the scenarios

# The picture the scenarios paint on: one colour, found on the screen by it.
PICTURE="#2A7F62"

main_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$MAIN_WINDOW" ] || main_active; }

# open_for_painting [START_DESKTOP_OPTION]: a desktop, the editor on a
# 300 × 200 true-colour picture, and the Paint tool, taken as a user does:
# in with a click (the Handle Image tool leaves the picture as it is), then A.
open_for_painting() {
  start_desktop "$@"
  make_picture "$WORK/pic.png" 300 200 "$PICTURE"
  start_pixmara "$WORK/pic.png"
  wait_picture "$PICTURE" 300 200
  approach 20 20
  xdotool click 1
  wait_for 10 "the main window to take the focus" main_focused
  key a
}

# paint_row ROW: a stroke along ROW from where the pointer rests, waited for.
paint_row() {
  stroke 100 "$1" 220 "$1"
  leave_picture
  wait_for 10 "the stroke on row $1 (the press was swallowed)" changed_from "$PICTURE" 100 "$1" 160 "$1" 220 "$1"
}

# undo_row ROW: Ctrl+Z, given with no click first, takes the stroke back.
undo_row() {
  key ctrl+z
  wait_for 10 "Ctrl+Z to take back the stroke on row $1 (the keys went nowhere)" \
    same_as "$PICTURE" 100 "$1" 160 "$1" 220 "$1"
}
