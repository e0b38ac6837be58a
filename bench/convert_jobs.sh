#!/bin/sh
# Converting 40 photo-sized pictures (1600 x 1200 PNG, resized to 50 %,
# written as PNG) with pixmara-convert one file at a time (--jobs 1) and
# with every processor (--jobs N, the default): wall time, processor time
# and the largest resident size of any one process, best of RUNS.
# Usage: bench/convert_jobs.sh BUILD_DIR
set -eu
build=${1:-build}
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
ffmpeg -nostdin -v error -y -f lavfi -i "mandelbrot=size=1600x1200:rate=25,noise=alls=12:allf=t" -frames:v 40 \
    "$work/in/photo%02d.png"
cores=$(nproc)

best_of() {
    best=""
    i=0
    while [ $i -lt "$runs" ]; do
        rm -rf "$work/out"
        mkdir "$work/out"
        /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$build/src/pixmara-convert" "$work"/in/*.png \
            --resize 50% --to png --out "$work/out" --jobs "$1" >/dev/null 2>&1
        line=$(tail -1 "$work/time")
        wall=$(echo "$line" | awk '{print $1}')
        if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$wall
            best_line=$line
        fi
        i=$((i + 1))
    done
    echo "$best_line"
}

one=$(best_of 1)
many=$(best_of "$cores")
echo "$one" | awk '{printf "--jobs 1: %.2f s wall, %.2f s of processor time, %d MB at most\n", $1, $2 + $3, $4 / 1024}'
echo "$many" | awk -v n="$cores" '{printf "--jobs %d: %.2f s wall, %.2f s of processor time, %d MB at most in one process\n", n, $1, $2 + $3, $4 / 1024}'
awk -v a="$(echo "$many" | cut -d' ' -f1)" -v b="$(echo "$one" | cut -d' ' -f1)" \
    'BEGIN { printf "wall time ratio: %.2f x --jobs 1\n", a / b }'
