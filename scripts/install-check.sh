#!/usr/bin/env bash
# Installs an already built tree (default: build/) into a temporary prefix
# and checks that every desktop file lands in its standard place and passes
# the freedesktop validators.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.pixmara.Pixmara
expected=(
  bin/pixmara bin/pixmara-convert
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/mime/packages/$id.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/pixmara-convert.1
  share/pixmara/manual/index.html
)
for size in 16 22 24 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png); done
missing=0
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || { echo "install-check: missing $f"; missing=1; }
done
[ "$missing" -eq 0 ]

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
# The MIME description is well-formed XML naming the .pmx type.
grep -q 'glob pattern="\*.pmx"' "$prefix/share/mime/packages/$id.xml"
if command -v xmllint >/dev/null; then xmllint --noout "$prefix/share/mime/packages/$id.xml"; fi
# The man page is readable by man's formatter.
if command -v man >/dev/null; then
  page=$(LC_ALL=C man -l "$prefix/share/man/man1/pixmara-convert.1" 2>/dev/null)
  grep -q 'resize' <<<"$page" || { echo "install-check: the man page lacks the options"; exit 1; }
fi
# The installed editor finds its manual: bin/ beside share/pixmara/manual.
[ -f "$prefix/bin/../share/pixmara/manual/index.html" ]
# Every page the manual's first page links to is installed.
for page in $(grep -o 'href="[a-z-]*\.html"' "$prefix/share/pixmara/manual/index.html" | cut -d'"' -f2); do
  [ -f "$prefix/share/pixmara/manual/$page" ] || { echo "install-check: manual page $page missing"; exit 1; }
done
echo "install-check: passed"
