#!/bin/sh
# Reading a 4000 x 3000 photo-like PNG (8-bit RGB, ImageMagick's default
# filters and compression) and writing it uncompressed: pixmara-convert
# to BMP, libvips to its own raw format (vips copy photo.png out.v) and
# ImageMagick to BMP. Best wall time of RUNS each, and pixmara's time as a
# share of the others'.
# Usage: bench/png_decode_vs_vips.sh BUILD_DIR   (needs libvips-tools and imagemagick)
set -eu
build=${1:-build}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
magick=/usr/bin/convert
[ -x "$magick" ] || magick=convert
command -v vips >/dev/null || { echo "vips not found (Debian package libvips-tools)"; exit 1; }

"$magick" -size 4000x3000 gradient:navy-orange -attenuate 0.3 +noise Gaussian -depth 8 \
    -define png:color-type=2 "$work/photo.png"

. "$(dirname "$0")/timing.sh"

p=$(best "$build/src/pixmara-convert" "$work/photo.png" --to bmp --out "$work" --overwrite)
v=$(best vips copy "$work/photo.png" "$work/out.v")
m=$(best "$magick" "$work/photo.png" "$work/magick.bmp")
echo "pixmara-convert photo.png --to bmp: ${p} ms"
echo "vips copy photo.png out.v:          ${v} ms"
echo "convert photo.png out.bmp:          ${m} ms"
awk -v p="$p" -v v="$v" -v m="$m" 'BEGIN { printf "pixmara takes %.2f x the time of libvips, %.2f x that of ImageMagick\n", p / v, p / m }'
