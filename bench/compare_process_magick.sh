#!/bin/sh
# Adjustments and filters side by side with ImageMagick on a 4000 x 3000
# photograph made here (a seeded plasma fractal with film grain, so the
# picture has smooth areas, edges and noise like a photo).
#
#   bench/compare_process_magick.sh [BUILD_DIR]     (default: build)
#
# ImageMagick times are wall-clock seconds of /usr/bin/convert reading the
# picture from its own memory-mapped cache (.mpc) and writing nothing
# (null:), less the same command without an operation; the best of three.
# Pixmara times are the wall-clock times of bench/bench_process on the same
# picture. Prints one Markdown row per operation.
set -eu
build=${1:-build}
magick=/usr/bin/convert
bench="$build/bench/bench_process"
[ -x "$bench" ] || { echo "build bench_process first (cmake --build $build --target bench_process)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

$magick -seed 7 -size 4000x3000 plasma:fractal -attenuate 0.3 +noise Gaussian "$work/photo.bmp"
$magick "$work/photo.bmp" "$work/photo.mpc"

# Best of three wall-clock times of one convert command, in milliseconds.
magick_ms() {
    best=""
    for _ in 1 2 3; do
        start=$(date +%s%N)
        # shellcheck disable=SC2086
        $magick "$work/photo.mpc" $1 null:
        took=$(( ($(date +%s%N) - start) / 1000000 ))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    echo "$best"
}

# Wall-clock milliseconds of one bench_process run.
pixmara_ms() {
    PIXMARA_BENCH_IMAGE="$work/photo.bmp" "$bench" --benchmark_filter="^$1/" --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR > 1 && $1 ~ /^"/ { printf "%d\n", $3 + 0.5 }' | head -1
}

base=$(magick_ms "")
echo "| operation | ImageMagick | ImageMagick ms | Pixmara | Pixmara ms | Pixmara / ImageMagick |"
echo "|---|---|---:|---|---:|---:|"
while IFS='|' read -r ours theirs; do
    im=$(( $(magick_ms "$theirs") - base ))
    px=$(pixmara_ms "$ours")
    ratio=$(awk -v p="$px" -v m="$im" 'BEGIN { printf "%.3f", p / (m > 0 ? m : 1) }')
    echo "| $ours | $theirs | $im | --apply $ours | $px | $ratio |"
done <<'ROWS'
negative|-negate
black-and-white|-colorspace Gray
sharpen=50|-sharpen 0x1
blur=100|-blur 0x1
simplify=1|-statistic Median 3x3
despeckle|-despeckle
erode|-morphology Erode Square:1
dilate|-morphology Dilate Square:1
edge-detect|-edge 1
emboss|-emboss 1
ROWS
