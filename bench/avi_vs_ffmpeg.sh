#!/bin/sh
# Side by side, for three 1,000-frame 640 x 480 movies (Motion JPEG in AVI,
# MPEG-4 part 2 with B-frames in AVI, H.264 with B-frames in MP4):
# stepping through each in pixmara (bench_avi's BM_StepThroughMovie,
# frames per second of processor time, each frame decoded and converted to
# 24-bit BGR) against ffmpeg decoding the same file on one thread
# ("ffmpeg -threads 1 -i movie -f null -", as a whole and with its start-up
# taken off), and the time pixmara takes to open the movie to its first
# frame (which reads the movie through once to learn its frame order).
# Usage: bench/avi_vs_ffmpeg.sh BUILD_DIR
set -eu
build=${1:-build}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Processor time (user + system) of an ffmpeg run over the first N frames,
# best of $runs: the machine may be shared, so wall time would measure the
# neighbours.
ffmpeg_ms() {
    best=""
    i=0
    while [ $i -lt "$runs" ]; do
        /usr/bin/time -f "%U %S" -o "$work/time" ffmpeg -nostdin -threads 1 -i "$movie" -frames:v "$1" -f null - \
            >/dev/null 2>&1
        t=$(tail -1 "$work/time" | awk '{printf "%d", ($1 + $2) * 1000}')
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
        i=$((i + 1))
    done
    echo "$best"
}

compare() {
    name=$1
    movie="$work/$name"
    shift
    ffmpeg -nostdin -y -f lavfi -i testsrc=size=640x480:rate=25 -frames:v 1000 "$@" "$movie" >/dev/null 2>&1
    whole=$(ffmpeg_ms 1000)
    # ffmpeg's start (loading its libraries, probing the file) is measured
    # apart with a one-frame run, to give its decoding rate alone too.
    start=$(ffmpeg_ms 1)
    ffmpeg_fps=$(( 1000 * 1000 / whole ))
    decode_fps=$(( 999 * 1000 / (whole - start) ))

    out=$(PIXMARA_BENCH_MOVIE="$movie" "$build/bench/bench_avi" --benchmark_repetitions="$runs" \
          --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
    open_ms=$(echo "$out" | grep '^"BM_OpenMovieToFirstFrame_median"' | cut -d, -f4)
    step_fps=$(echo "$out" | grep '^"BM_StepThroughMovie_median"' | cut -d, -f7)
    echo "== $name"
    echo "open to first frame: ${open_ms} ms of processor time"
    echo "ffmpeg -threads 1, whole command: ${ffmpeg_fps} frames/s of processor time (best of $runs: ${whole} ms)"
    echo "ffmpeg -threads 1, decoding alone: ${decode_fps} frames/s (its start, ${start} ms, taken off)"
    echo "pixmara stepping: ${step_fps} frames/s of processor time (each frame also converted to 24-bit BGR)"
    awk -v p="$step_fps" -v a="$ffmpeg_fps" -v d="$decode_fps" \
        'BEGIN { printf "ratio: %.2fx the whole command, %.2fx decoding alone\n", p / a, p / d }'
}

compare mjpeg.avi -c:v mjpeg -q:v 3 -pix_fmt yuvj420p
compare mpeg4-bframes.avi -c:v mpeg4 -g 12 -bf 2 -q:v 4
compare h264-bframes.mp4 -c:v libx264 -g 25 -bf 3 -pix_fmt yuv420p
