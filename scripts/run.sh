#!/usr/bin/env bash
# Installs what is missing, builds Pixmara and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target pixmara pixmara-convert
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here. To run the editor on a virtual display:"
  echo "  xvfb-run -a build/src/pixmara $*"
  echo "or, to see it, run build/src/pixmara from a desktop session."
  exit 1
fi
exec build/src/pixmara "$@"
