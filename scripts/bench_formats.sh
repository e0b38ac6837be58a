#!/usr/bin/env bash
# Side-by-side timing of format conversions: Pixmara (pixmara-convert),
# ImageMagick (convert) and libvips (vips copy) each read a 4000 x 3000
# photo-like picture in one format and write it in the same format. Prints
# the best of three runs per tool and each tool's time as a ratio to
# Pixmara's (above 1: slower than Pixmara). A second table compares PNG
# writing in time and file size at equal settings (zlib level 6 with
# adaptive filters) on the photo and on 16-colour pixel art.
set -euo pipefail
cd "$(dirname "$0")/.."

magick=/usr/bin/convert
[ -x "$magick" ] || magick=convert
command -v vips >/dev/null || { echo "vips not found (Debian package libvips-tools)"; exit 1; }

build=${BUILD:-build-bench}
if [ ! -x "$build/src/pixmara-convert" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXMARA_BENCH=ON -DPIXMARA_TESTS=OFF \
    -DPIXMARA_GUI=OFF >/dev/null
fi
cmake --build "$build" -j 2 --target pixmara-convert >/dev/null 2>&1
pixmara=$PWD/$build/src/pixmara-convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/pixmara" "$work/magick" "$work/vips"

# The picture: smooth gradients with noise, in every input format.
"$magick" -size 4000x3000 gradient:navy-orange -attenuate 0.3 +noise Gaussian -depth 8 "$work/in/photo.ppm"
"$magick" "$work/in/photo.ppm" "$work/in/photo.png"
"$magick" "$work/in/photo.ppm" -quality 90 "$work/in/photo.jpg"
"$magick" "$work/in/photo.ppm" +dither -colors 256 "$work/in/photo.gif"
"$magick" "$work/in/photo.ppm" -compress lzw "$work/in/photo.tif"
"$magick" "$work/in/photo.ppm" -type truecolor "$work/in/photo.bmp"
"$pixmara" "$work/in/photo.bmp" --to pmx --out "$work/in" >/dev/null

best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start end t
    start=$(date +%s.%N)
    if ! "$@" >/dev/null 2>&1; then echo "fail"; return; fi
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}

ratio() {
  if [ "$1" = "fail" ] || [ "$1" = "n/a" ] || [ "$2" = "fail" ]; then echo "n/a"; else
    printf '%.2f' "$(echo "$1 / $2" | bc -l)"; fi
}

printf '%-8s %12s %12s %12s %14s %14s\n' format pixmara_s magick_s vips_s magick/pixmara vips/pixmara
# "tif" lets each tool write its default TIFF (uncompressed for ImageMagick
# and libvips, Deflate for Pixmara); "tif-zip" asks all three for Deflate.
for row in png jpg gif tif tif-zip bmp pmx; do
  ext=${row%-zip}
  in="$work/in/photo.$ext"
  p=$(best_of_three "$pixmara" "$in" --to "$ext" --out "$work/pixmara")
  if [ "$ext" = pmx ]; then
    m="n/a"; v="n/a"
  elif [ "$row" = tif-zip ]; then
    m=$(best_of_three "$magick" "$in" -compress zip "$work/magick/out.$ext")
    v=$(best_of_three vips copy "$in" "$work/vips/out.$ext[compression=deflate,predictor=horizontal]")
  else
    m=$(best_of_three "$magick" "$in" "$work/magick/out.$ext")
    v=$(best_of_three vips copy "$in" "$work/vips/out.$ext")
  fi
  printf '%-8s %12s %12s %12s %14s %14s\n' "$row" "$p" "$m" "$v" "$(ratio "$m" "$p")" "$(ratio "$v" "$p")"
done

# PNG at equal settings: ImageMagick's -quality 65 is zlib level 6 with
# adaptive filtering, libvips' compression=6,filter=all the same. Pixel
# art stays a 4-bit palette PNG in all three.
"$magick" -seed 7 -size 256x256 plasma: +dither -colors 15 -scale 400% \
  -define png:bit-depth=4 -define png:color-type=3 "$work/in/pixelart.png"
size_of() { if [ -f "$1" ]; then stat -c %s "$1"; else echo "n/a"; fi; }
echo
printf '%-10s %10s %12s %10s %12s %10s %12s\n' png pixmara_s pixmara_bytes magick_s magick_bytes vips_s vips_bytes
for row in photo pixelart; do
  in="$work/in/$row.png"
  vips_options="compression=6,filter=all"
  [ "$row" = pixelart ] && vips_options="$vips_options,palette,bitdepth=4,Q=100,dither=0"
  p=$(best_of_three "$pixmara" "$in" --to png --out "$work/pixmara")
  m=$(best_of_three "$magick" "$in" -quality 65 "$work/magick/$row.png")
  v=$(best_of_three vips copy "$in" "$work/vips/$row.png[$vips_options]")
  printf '%-10s %10s %12s %10s %12s %10s %12s\n' "$row" "$p" "$(size_of "$work/pixmara/$row.png")" \
    "$m" "$(size_of "$work/magick/$row.png")" "$v" "$(size_of "$work/vips/$row.png")"
done
