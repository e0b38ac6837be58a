#!/usr/bin/env bash
# Colour-depth conversion side by side: a 4000 x 3000 photograph to 256
# colours with Floyd-Steinberg, by Pixmara with the octree palette
#   pixmara-convert in.png --colours 256 --dither fs --to gif
# with the refined palette
#   pixmara-convert in.png --colours 256 --dither fs --refine --to gif
# and by ImageMagick
#   /usr/bin/convert in.png -dither FloydSteinberg -colors 256 out.gif
# Both commands read the PNG and write the GIF. Each runs RUNS times
# (default 3) and the fastest run counts; wall and CPU (user + system)
# times are reported, as the machine may be shared. The quality is the
# PSNR of each GIF's colours against the photograph (ImageMagick's compare).
#
# The photograph is made at run time from the rose photograph fixture
# (tests/fixtures/photo/rose.png) scaled up with Lanczos, plus sensor-like
# Gaussian noise of strength NOISE (ImageMagick's -attenuate; default
# "0.5 0.2 0": one picture each). Afterwards bench/bench_depth times the
# conversion alone inside Pixmara on the first picture.
#
# Usage: bench/depth_vs_magick.sh [build folder, default "build"]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-3}
noises=${NOISE:-"0.5 0.2 0"}
magick=/usr/bin/convert
compare=/usr/bin/compare
[ -x "$magick" ] || { echo "ImageMagick's convert is not installed (scripts/deps.sh installs it)"; exit 1; }

cmake -S . -B "$build" -G Ninja -DPIXMARA_BENCH=ON >/dev/null
cmake --build "$build" --target pixmara-convert bench_depth -- -j2 >/dev/null
pixmara=$PWD/$build/src/pixmara-convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fastest of `runs` runs of a command: prints "wall cpu" in seconds.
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

# PSNR of the colours alone: Pixmara's GIF writer marks the background
# index transparent, which compare would count as an alpha error.
psnr() {
  "$magick" "$2" -alpha off "$work/colours.ppm"
  "$compare" -metric PSNR "$1" "$work/colours.ppm" null: 2>&1 || true
}

printf '%-7s %-9s %8s %8s %8s\n' noise tool wall_s cpu_s psnr_db
first=""
for noise in $noises; do
  in="$work/photo_$noise.png"
  "$magick" tests/fixtures/photo/rose.png -filter Lanczos -resize '4000x3000!' -seed 7 -attenuate "$noise" \
    +noise Gaussian -depth 8 -type TrueColor "$in"
  [ -n "$first" ] || first=$in
  mkdir -p "$work/pixmara" "$work/refined"
  read -r pw pc <<<"$(fastest "$pixmara" "$in" --colours 256 --dither fs --to gif --out "$work/pixmara")"
  read -r rw rc <<<"$(fastest "$pixmara" "$in" --colours 256 --dither fs --refine --to gif --out "$work/refined")"
  read -r mw mc <<<"$(fastest "$magick" "$in" -dither FloydSteinberg -colors 256 "$work/magick.gif")"
  ours=$(psnr "$in" "$work/pixmara/photo_$noise.gif")
  refined=$(psnr "$in" "$work/refined/photo_$noise.gif")
  theirs=$(psnr "$in" "$work/magick.gif")
  printf '%-7s %-9s %8.2f %8.2f %8.2f\n' "$noise" pixmara "$pw" "$pc" "$ours"
  printf '%-7s %-9s %8.2f %8.2f %8.2f\n' "$noise" refined "$rw" "$rc" "$refined"
  printf '%-7s %-9s %8.2f %8.2f %8.2f\n' "$noise" magick "$mw" "$mc" "$theirs"
  printf '%-7s %-9s %8.2f %8.2f %+8.2f\n' "$noise" ratio "$(echo "$pw / $mw" | bc -l)" "$(echo "$pc / $mc" | bc -l)" \
    "$(echo "$ours - $theirs" | bc -l)"
  printf '%-7s %-9s %8.2f %8.2f %+8.2f\n' "$noise" "ref/mag" "$(echo "$rw / $mw" | bc -l)" "$(echo "$rc / $mc" | bc -l)" \
    "$(echo "$refined - $theirs" | bc -l)"
done

echo
echo "== Inside Pixmara (photograph with noise $(echo "$noises" | cut -d' ' -f1))"
PIXMARA_DEPTH_PHOTO="$first" "$build/bench/bench_depth" --benchmark_min_time=1
