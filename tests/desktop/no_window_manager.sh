#!/usr/bin/env bash
# With no window manager to hand the focus around, the keys still work at
# once after one of our dialogs and after a tool window closes.
. "$(dirname "$0")/lib.sh"

open_for_painting --no-window-manager
focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
paint_and_leave() {
  approach 100 "$1"
  paint_row "$1"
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
