#!/usr/bin/env bash
# A painter's flow on a 300 × 200 true-colour picture with the Paint tool:
# after a menu, a dialog, a message box, a tool window and a tool's settings
# dialog close, the keys work at once (Ctrl+Z takes back the last stroke,
# with no click first) and the next press paints where the pointer rests.
# The click that brings the window back from another program still paints
# nothing.
. "$(dirname "$0")/lib.sh"

open_for_painting

app_windows() { search_windows --all --onlyvisible --pid "$APP_PID" --name '' 2>/dev/null | wc -l; }
more_windows_than() { [ "$(app_windows)" -gt "$1" ]; }
only_windows() { [ "$(app_windows)" -eq "$1" ]; }

approach 100 20
paint_row 20

# A menu opened from the keyboard and closed with Escape.
base=$(app_windows)
approach 100 50
key alt+f
wait_for 10 "the File menu" more_windows_than "$base"
key Escape
wait_for 10 "the File menu to close" only_windows "$base"
undo_row 20
paint_row 50

# One of our own dialogs: New (Ctrl+N) asks "Select File Type"; Escape
# closes it and nothing is made.
approach 100 80
key ctrl+n
wait_for 10 "Select File Type" window_named '^Select File Type$'
wait_for 10 "the dialog to take the focus" is_active "$(window_named '^Select File Type$')"
key Escape
wait_for 10 "the main window to be active again" main_active
undo_row 50
paint_row 80

# A message box: Close (Ctrl+W) asks about the unsaved strokes; Escape
# answers Cancel and the picture stays open.
approach 100 110
key ctrl+w
wait_for 10 "the Unsaved Changes box" window_named '^Unsaved Changes$'
wait_for 10 "the box to take the focus" is_active "$(window_named '^Unsaved Changes$')"
key Escape
wait_for 10 "the main window to be active again" main_active
undo_row 80
paint_row 110

# A tool window: the Layer Editor (L), closed from the keyboard.
approach 100 140
key l
wait_for 10 "the Image Layers window" window_named '^Image Layers$'
layers=$(window_named '^Image Layers$')
xdotool windowactivate --sync "$layers"
key Escape
wait_for 10 "the Image Layers window to close" window_gone "Image Layers"
wait_for 10 "the main window to be active again" main_active
undo_row 110
paint_row 140

# A tool's settings dialog: a right click on the Spray button opens "Spray
# Paint Options"; Return takes it. The button's place in the tool bar is
# fixed by the window's layout (the second column, sixth row).
approach 100 170
read -r mx my mw mh <<<"$(window_geometry "$MAIN_WINDOW")"
xdotool mousemove --sync $((mx + 48)) $((my + 215)) click 3
wait_for 10 "Spray Paint Options" window_named '^Spray Paint Options$'
wait_for 10 "the dialog to take the focus" is_active "$(window_named '^Spray Paint Options$')"
# The pointer goes back over the picture while the dialog is open.
approach 100 170
key Return
wait_for 10 "the main window to be active again" main_active
undo_row 140
paint_row 170

# Another program comes to the front (a second Pixmara here). The click
# that brings our window back is the one the guard holds back: it paints
# nothing, and the stroke after a hand's moves does.
mkdir -p "$WORK/other"
cp "$CONFIG/myConfig.ini" "$WORK/other/"
PIXMARA_CONFIG_DIR="$WORK/other" "$PIXMARA" >"$WORK/other.log" 2>&1 &
OTHER_PID=$!
other_window() { search_windows --all --onlyvisible --pid "$OTHER_PID" --name '^Pixmara$' | head -1 | grep .; }
wait_for 30 "the other program's window" other_window
other=$(other_window)
xdotool windowmove --sync "$other" 1000 700
wait_for 10 "the other program to be in front" is_active "$other"
move_to 60 185
xdotool click 1
wait_for 10 "our window to come back to the front" main_active
approach 150 185
stroke 150 185 220 185
leave_picture
wait_for 10 "the stroke after the activating click" changed_from "$PICTURE" 150 185 185 185 220 185
same_as "$PICTURE" 60 185 || fail "the click that brought the window to the front painted"
kill "$OTHER_PID"
