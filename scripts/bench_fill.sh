#!/usr/bin/env bash
# Flood fill side by side: Pixmara's fill (bench/bench_fill.cpp) against
# ImageMagick's `convert in.ppm -fill red -draw "color x,y floodfill" out.ppm`
# on the same two 4096 x 4096 true-colour pictures (an open area and a maze
# of one-pixel corridors).
#
# ImageMagick is timed with bash's `time` twice per picture: with the fill,
# and as a plain read and write (`convert in.ppm out.ppm`); the difference
# is its fill time. Each command runs RUNS times (default 3) and the fastest
# run counts. Wall and CPU (user + system) times are both reported, as the
# machine may be shared. Both fills are checked to give the same picture.
#
# Usage: scripts/bench_fill.sh [build folder, default "build"]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-3}

command -v convert >/dev/null || { echo "ImageMagick's convert is not installed (scripts/deps.sh installs it)"; exit 1; }
cmake -S . -B "$build" -G Ninja -DPIXMARA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_fill -- -j2 >/dev/null
bench="$build/bench/bench_fill"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Pixmara"
PIXMARA_FILL_PPM_DIR="$work" "$bench"
"$bench" --benchmark_min_time=0.5 --benchmark_out="$work/ours.json" --benchmark_out_format=json

# Fastest of `runs` runs of a command: prints "wall cpu" in seconds
# (cpu = user + system).
fastest() {
  local best_wall="" best_cpu="" out wall user sys cpu
  for _ in $(seq "$runs"); do
    out=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1; } 2>&1 )
    read -r wall user sys <<<"$out"
    cpu=$(echo "$user + $sys" | bc -l)
    if [ -z "$best_wall" ] || [ "$(echo "$wall < $best_wall" | bc -l)" = 1 ]; then best_wall=$wall; fi
    if [ -z "$best_cpu" ] || [ "$(echo "$cpu < $best_cpu" | bc -l)" = 1 ]; then best_cpu=$cpu; fi
  done
  echo "$best_wall $best_cpu"
}

echo
echo "== ImageMagick ($(convert -version | head -1 | cut -d' ' -f2-3))"
results="$work/im.txt"
: >"$results"
while read -r name x y region; do
  read -r plain_wall plain_cpu <<<"$(fastest convert "$work/$name.ppm" "$work/${name}_plain.ppm")"
  read -r fill_wall fill_cpu <<<"$(fastest convert "$work/$name.ppm" -fill red -draw "color $x,$y floodfill" \
    "$work/${name}_im.ppm")"
  diff=$(compare -metric AE "$work/${name}_im.ppm" "$work/${name}_filled.ppm" null: 2>&1 || true)
  printf '%s: read+write %s s wall, %s s cpu; read+fill+write %s s wall, %s s cpu; pixels differing from ours: %s\n' \
    "$name" "$plain_wall" "$plain_cpu" "$fill_wall" "$fill_cpu" "$diff"
  echo "$name $region $plain_wall $plain_cpu $fill_wall $fill_cpu" >>"$results"
done <"$work/seeds.txt"

echo
echo "== Comparison (24-bit pictures, megapixels filled per second, the fill alone)"
cat >"$work/compare.py" <<'PY'
import json, sys
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
ours = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type", "iteration") != "iteration":
        continue
    unit = scale[b.get("time_unit", "ns")]
    region = b["region_px"] / 1e6
    ours[b["name"].split("/")[-1]] = (region / (b["real_time"] * unit), region / (b["cpu_time"] * unit))

def rate(region, whole, plain):
    return region / 1e6 / (whole - plain) if whole > plain else float("inf")

for line in open(sys.argv[2]):
    name, region, pw, pc, fw, fc = line.split()
    region = int(region)
    im_wall, im_cpu = rate(region, float(fw), float(pw)), rate(region, float(fc), float(pc))
    my_wall, my_cpu = ours[name + "_24bit"]
    print(f"{name}: Pixmara {my_cpu:.0f} Mpx/s cpu ({my_wall:.0f} wall); "
          f"ImageMagick {im_cpu:.1f} Mpx/s cpu ({im_wall:.1f} wall); "
          f"ratio {my_cpu / im_cpu:.1f}x cpu, {my_wall / im_wall:.1f}x wall")
for name in ("open_8bit", "maze_8bit"):
    w, c = ours[name]
    print(f"Pixmara {name}: {c:.0f} Mpx/s cpu ({w:.0f} wall)")
PY
python3 "$work/compare.py" "$work/ours.json" "$results"
