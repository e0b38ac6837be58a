#!/usr/bin/env bash
# Ctrl+C puts the picture on the desktop's clipboard, also when another
# program took the clipboard just before: each time, a second program
# (xclip) reads back a PNG of the picture's size and colour.
. "$(dirname "$0")/lib.sh"

open_for_painting

# The picture as another program reads it from the clipboard: "W H COLOUR".
clipboard_picture() {
  xclip -selection clipboard -t image/png -o >"$WORK/clip.png" 2>/dev/null || return 1
  convert "$WORK/clip.png" -format '%w %h %[hex:p{150,100}]' info: 2>/dev/null
}
copied() { [ "$(clipboard_picture)" = "300 200 2A7F62" ]; }

for round in 1 2 3; do
  # Another program takes the clipboard.
  echo "words of round $round" | xclip -selection clipboard -i
  wait_for 10 "the other program to hold the clipboard" \
    sh -c "xclip -selection clipboard -o 2>/dev/null | grep -q 'round $round'"
  key ctrl+c
  wait_for 10 "the picture on the clipboard (round $round)" copied
done
