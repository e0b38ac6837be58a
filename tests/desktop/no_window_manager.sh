#!/usr/bin/env bash
# With no window manager to hand the focus around, the keys still work at
# once after one of our dialogs and after a tool window closes.
. "$(dirname "$0")/lib.sh"

PICTURE="#2A7F62"
start_desktop --no-window-manager
make_picture "$WORK/pic.png" 300 200 "$PICTURE"
start_pixmara "$WORK/pic.png"
wait_picture "$PICTURE" 300 200
focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

approach 20 20
xdotool click 1
wait_for 10 "the main window to take the focus" focused_is "$MAIN_WINDOW"
key a
paint_and_leave() {
  approach 100 "$1"
  stroke 100 "$1" 220 "$1"
  leave_picture
  wait_for 10 "the stroke on row $1" changed_from "$PICTURE" 100 "$1" 160 "$1" 220 "$1"
}
undo_row() {
  key ctrl+z
  wait_for 10 "Ctrl+Z to take back the stroke on row $1 (the keys went nowhere)" \
    same_as "$PICTURE" 100 "$1" 160 "$1" 220 "$1"
}

# A dialog: New (Ctrl+N), closed with Escape.
paint_and_leave 40
key ctrl+n
wait_for 10 "Select File Type" window_named '^Select File Type$'
dialog=$(window_named '^Select File Type$')
wait_for 10 "the dialog to take the focus" focused_is "$dialog"
key Escape
undo_row 40

# A tool window: the Layer Editor, given the focus and closed with Escape.
paint_and_leave 80
key l
wait_for 10 "the Image Layers window" window_named '^Image Layers$'
layers=$(window_named '^Image Layers$')
xdotool windowfocus --sync "$layers"
key Escape
undo_row 80
