#!/usr/bin/env bash
# Peak memory (maximum resident set, as /usr/bin/time reports it) of
# converting one large JPEG photo, 16000 x 12000 by default, to every
# format that holds a true-colour picture of that size, beside the size
# of the decoded picture (width x height x 3 bytes) and libvips' figure
# for the same conversion (where libvips writes the format).
set -euo pipefail
cd "$(dirname "$0")/.."
width=${1:-16000}
height=${2:-12000}

magick=/usr/bin/convert
[ -x "$magick" ] || magick=convert
build=${BUILD:-build}
cmake --build "$build" -j 2 --target pixmara-convert >/dev/null
pixmara=$PWD/$build/src/pixmara-convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out"
command -v vips >/dev/null || { echo "vips not found (Debian package libvips-tools)"; exit 1; }
# ImageMagick's default limits refuse pictures this large, so a quarter-size
# noisy gradient is made with it and scaled up by libvips.
"$magick" -size "$((width / 4))x$((height / 4))" gradient:navy-orange -attenuate 0.3 +noise Gaussian \
  "$work/small.png"
vips resize "$work/small.png" "$work/photo.jpg[Q=90]" 4 --kernel nearest

picture=$((width * height * 3))
printf 'decoded picture: %d MB; JPEG file: %d MB\n' $((picture / 1000000)) \
  $(($(stat -c %s "$work/photo.jpg") / 1000000))
printf '%-6s %12s %10s %12s\n' format pixmara_MB ratio vips_MB
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
for ext in bmp png jpg tif tga pcx pmx; do
  kb=$(peak "$pixmara" "$work/photo.jpg" --to "$ext" --out "$work/out")
  rm -f "$work/out/"*
  v="n/a"
  case $ext in
    bmp|tga|pcx|pmx) ;;
    *) v=$(($(peak vips copy "$work/photo.jpg" "$work/out/v.$ext") * 1024 / 1000000)) ;;
  esac
  rm -f "$work/out/"*
  printf '%-6s %12d %10.2f %12s\n' "$ext" $((kb * 1024 / 1000000)) "$(echo "$kb * 1024 / $picture" | bc -l)" "$v"
done
