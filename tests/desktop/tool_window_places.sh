#!/usr/bin/env bash
# Where the tool windows open: inside the main window, clear of a small
# sprite and its title bar, and for a picture that fills the main window,
# away from its top-left corner where the picture and its title start.
. "$(dirname "$0")/lib.sh"

start_desktop

# overlaps X Y W H X Y W H: the two rectangles share a pixel.
overlaps() { [ "$1" -lt $(($5 + $7)) ] && [ "$5" -lt $(($1 + $3)) ] && [ "$2" -lt $(($6 + $8)) ] && [ "$6" -lt $(($2 + $4)) ]; }
# inside X Y W H X Y W H: the first rectangle lies within the second.
inside() { [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] && [ $(($2 + $4)) -le $(($6 + $8)) ]; }

# placed TITLE: sets PLACED_ID and PLACED_GEOMETRY of the window named TITLE.
placed() {
  PLACED_ID=$(window_named "^$1\$") || return 1
  PLACED_GEOMETRY=$(window_geometry "$PLACED_ID" 2>/dev/null) || return 1
  [[ "$PLACED_GEOMETRY" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]]
}

# check_window KEY TITLE KEEP_CLEAR...: KEY opens the window named TITLE;
# it must lie inside the main window and off the KEEP_CLEAR rectangle.
# CLOSE_WITH (default Escape in the window) closes it again.
check_window() {
  local keys=$1 title=$2 geometry main
  shift 2
  key "$keys"
  # The window may still be replaced by its final one as it opens: its
  # place is read once a lookup and a read of it succeed together.
  wait_for 10 "the window $title" placed "$title"
  geometry=$PLACED_GEOMETRY
  main=$(window_geometry "$MAIN_WINDOW")
  # shellcheck disable=SC2086
  inside $geometry $main || fail "$title at $geometry is not inside the main window at $main"
  # shellcheck disable=SC2086
  ! overlaps $geometry "$@" || fail "$title at $geometry covers $* (the picture and its title bar)"
  if [ "${CLOSE_WITH:-}" = "its command" ]; then
    # The command that opened it, given in the main window, closes it.
    xdotool windowactivate --sync "$MAIN_WINDOW"
    key "$keys"
  else
    wait_for 10 "the window $title" placed "$title"
    xdotool windowactivate --sync "$PLACED_ID"
    key Escape
  fi
  wait_for 10 "$title to close" window_gone "$title"
  wait_for 10 "the main window to be active again" main_active
}

# A 64 × 64 sprite: its window, title bar included, stays in sight.
make_picture "$WORK/sprite.png" 64 64 "$PICTURE"
start_pixmara "$WORK/sprite.png"
wait_for 10 "the main window to be active" main_active
wait_picture "$PICTURE" 64 64
approach 20 20
xdotool click 1
keep=("$PIC_X" $((PIC_Y - 30)) 64 94)
check_window l "Image Layers" "${keep[@]}"
CLOSE_WITH="its command" check_window 0 "Animation Editor" "${keep[@]}"
check_window q "Brush Selector" "${keep[@]}"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# A 1400 × 1000 picture fills the main window: the tool windows keep the
# corner where the picture and its title begin in sight.
fresh_config
make_picture "$WORK/photo.png" 1400 1000 "$PICTURE"
start_pixmara "$WORK/photo.png"
wait_for 10 "the main window to be active" main_active
wait_for 20 "the picture" find_colour "$PICTURE"
read -r PIC_X PIC_Y w h <<<"$(find_colour "$PICTURE")"
approach 20 20
xdotool click 1
keep=("$PIC_X" $((PIC_Y - 30)) 200 130)
check_window l "Image Layers" "${keep[@]}"
check_window 0 "Animation Editor" "${keep[@]}"
check_window q "Brush Selector" "${keep[@]}"
