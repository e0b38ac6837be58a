#!/usr/bin/env bash
# "New" in the Image Layers window keeps the picture in sight and the new
# layer is the one painted on: hiding it takes the paint away.
. "$(dirname "$0")/lib.sh"

open_for_painting

# In the window's client area: the New button, and the Show box of slot 2
# (the controls sit at fixed places, 1.5 pixels to a layout unit).
key l
wait_for 10 "the Image Layers window" window_named '^Image Layers$'
layers=$(window_named '^Image Layers$')
read -r lx ly lw lh <<<"$(window_geometry "$layers")"
xdotool mousemove --sync $((lx + 40)) $((ly + 345)) click 1
# The picture stays as it was: the new layer is all its transparent colour.
# (Events are handled in order: the click is done before the stroke below.)
wait_for 10 "the picture to stay in sight" same_as "$PICTURE" 0 0 299 0 150 100 0 199 299 199

approach 100 100
stroke 100 100 200 100
leave_picture
wait_for 10 "the stroke on the new layer" changed_from "$PICTURE" 100 100 150 100 200 100

# Unticking Show of layer 2 hides the stroke: it is on the new layer.
xdotool mousemove --sync $((lx + 30)) $((ly + 151)) click 1
wait_for 10 "the stroke to go with its layer" same_as "$PICTURE" 100 100 150 100 200 100
