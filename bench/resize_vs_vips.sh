#!/bin/sh
# Side by side: a 4000 x 3000 photo to 50 % with the standard filter, in
# pixmara and in libvips ("vips resize in.png out.png 0.5"). Two rows:
#  - the resample itself: bench_resize's BM_HalvePhotoStandard (median wall
#    time) against
#    vips resizing between uncompressed .v files (reading and writing them
#    costs next to nothing);
#  - the whole command: PNG in, resize, PNG out.
# Usage: bench/resize_vs_vips.sh BUILD_DIR   (needs vips and ImageMagick)
set -eu
build=${1:-build}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A photo-like picture: plasma fractal, slightly blurred.
convert -size 4000x3000 plasma:fractal -blur 0x1 -depth 8 -type TrueColor "$work/in.png"
vips copy "$work/in.png" "$work/in.v"

. "$(dirname "$0")/timing.sh"

ours_resample=$("$build/bench/bench_resize" --benchmark_filter=BM_HalvePhotoStandard \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median/ { printf "%.0f", $3 }')
vips_resample=$(best vips resize "$work/in.v" "$work/out.v" 0.5)
mkdir -p "$work/out"
ours_command=$(best "$build/src/pixmara-convert" "$work/in.png" --to png --resize 50% --out "$work/out" --overwrite)
vips_command=$(best vips resize "$work/in.png" "$work/out.png" 0.5)

printf '| 4000 x 3000 to 50 %%, standard filter | pixmara | libvips %s |\n' "$(vips --version | cut -d- -f2)"
printf '|---|---|---|\n'
printf '| resample only (ms) | %s | %s |\n' "$ours_resample" "$vips_resample"
printf '| whole command, PNG to PNG (ms) | %s | %s |\n' "$ours_command" "$vips_command"
