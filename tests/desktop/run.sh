#!/usr/bin/env bash
# Runs every desktop scenario against a build: the real editor under Xvfb
# with openbox, driven by real pointer and key events.
#   bash tests/desktop/run.sh [BUILD]      (default: build)
# PIXMARA_DESKTOP_SHOTS=DIR keeps a screenshot of each failure there.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
PIXMARA_BUILD=$(cd "${1:-build}" && pwd)
export PIXMARA_BUILD
failed=()
for scenario in "$here"/*.sh; do
  name=$(basename "$scenario" .sh)
  case $name in lib | run) continue ;; esac
  echo "Desktop: $name"
  bash "$scenario" || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Desktop scenarios failed: ${failed[*]}"
  exit 1
fi
echo "Desktop scenarios passed"
