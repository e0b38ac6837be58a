#!/bin/sh
# Side by side: stepping through a 1,000-frame 640 x 480 Motion JPEG movie
# in pixmara (bench_avi's BM_StepThroughMovie, frames per second of processor time, each frame
# decoded and converted to 24-bit BGR) against ffmpeg decoding the same file
# on one thread ("ffmpeg -threads 1 -i movie.avi -f null -"), and the time
# pixmara takes to open the movie to its first frame.
# Usage: bench/avi_vs_ffmpeg.sh BUILD_DIR
set -eu
build=${1:-build}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
movie="$work/movie.avi"
ffmpeg -nostdin -y -f lavfi -i testsrc=size=640x480:rate=25 -frames:v 1000 -c:v mjpeg -q:v 3 \
    -pix_fmt yuvj420p "$movie" >/dev/null 2>&1

# Processor time (user + system) of ffmpeg's decode, best of $runs: the
# machine may be shared, so wall time would measure the neighbours.
best=""
i=0
while [ $i -lt "$runs" ]; do
    /usr/bin/time -f "%U %S" -o "$work/time" ffmpeg -nostdin -threads 1 -i "$movie" -f null - >/dev/null 2>&1
    t=$(tail -1 "$work/time" | awk '{printf "%d", ($1 + $2) * 1000}')
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    i=$((i + 1))
done
ffmpeg_fps=$(( 1000 * 1000 / best ))

out=$(PIXMARA_BENCH_MOVIE="$movie" "$build/bench/bench_avi" --benchmark_repetitions="$runs" \
      --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
open_ms=$(echo "$out" | grep '^"BM_OpenMovieToFirstFrame_median"' | cut -d, -f4)
step_fps=$(echo "$out" | grep '^"BM_StepThroughMovie_median"' | cut -d, -f7)
echo "open to first frame: ${open_ms} ms of processor time"
echo "ffmpeg -threads 1 decode: ${ffmpeg_fps} frames/s of processor time (best of $runs: ${best} ms)"
echo "pixmara stepping: ${step_fps} frames/s of processor time"
