#!/usr/bin/env bash
# Files named on the command line each open in their own window, in order,
# past a missing and an empty one; titles show a new document's name alone
# and mark unsaved changes; Ctrl+N makes a picture from the keyboard alone.
. "$(dirname "$0")/lib.sh"

FIRST="#2A7F62"
SECOND="#8E3B9C"
start_desktop
make_picture "$WORK/first.png" 120 90 "$FIRST"
make_picture "$WORK/second picture.png" 100 80 "$SECOND"
: >"$WORK/empty.png"
cd "$WORK"
start_pixmara first.png missing.png empty.png "second picture.png"

# The missing and the empty file say so, and no window opens for them; the
# others still open, the last one named in front.
active_is() { [ "$(active_title)" = "$1" ]; }
wait_for 10 "the File Opening Error box about missing.png" active_is "File Opening Error"
key Return
wait_for 10 "the Load Aborted box about empty.png" active_is "Load Aborted"
key Return
title_is() { [[ "$(xdotool getwindowname "$MAIN_WINDOW")" == $1 ]]; }
wait_for 10 "the second file's window in front" title_is "Pixmara - $WORK/second picture.png*"
wait_picture "$SECOND" 100 80
key ctrl+Tab
wait_for 10 "the first file's window" title_is "Pixmara - $WORK/first.png*"
wait_picture "$FIRST" 120 90
key ctrl+Tab
wait_for 10 "the second file's window again" title_is "Pixmara - $WORK/second picture.png*"
wait_picture "$SECOND" 100 80

# A stroke marks the document modified in its title.
key a
approach 10 40
stroke 10 40 90 40
leave_picture
wait_for 10 "the stroke" changed_from "$SECOND" 10 40 50 40
wait_for 10 "the title to mark the change" title_is "Pixmara - \\*$WORK/second picture.png*"

# Ctrl+N, Return, Return: a new picture, titled with its name only.
key ctrl+n
wait_for 10 "Select File Type" window_named '^Select File Type$'
key Return
wait_for 10 "New Image" window_named '^New Image$'
key Return
wait_for 10 "the new picture's title" title_is "Pixmara - \\*untitled1.bmp*"
