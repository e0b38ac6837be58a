#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# unit tests, the window tests (offscreen), the desktop scenarios (the real
# editor under Xvfb with openbox, driven by real pointer and key events),
# the same unit and window tests under the address and undefined-behaviour
# sanitizers, and a short fuzzing run of each decoder on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

# Compiler results are cached between runs (the three builds below share
# most of their sources with earlier runs); paths count relative to the
# checkout, so another clone on the same machine finds them too.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIXMARA_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs"
# The install into a temporary prefix, checked by the desktop validators.
bash scripts/install-check.sh build

# Fuzz targets: clang with libFuzzer and sanitizers, in their own build.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPIXMARA_FUZZ=ON -DPIXMARA_GUI=OFF -DPIXMARA_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j "$jobs"
fuzz_seconds=${PIXMARA_FUZZ_SECONDS:-20}
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  cp -r "fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
  echo "Fuzzing $name for ${fuzz_seconds}s"
  "$target" -max_total_time="$fuzz_seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" 2>"build-fuzz/$name.log" || { tail -50 "build-fuzz/$name.log"; exit 1; }
  rm -rf "$corpus"
done

# Every test once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# which catch lifetime and bounds faults the plain build passes over.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DPIXMARA_TEST_SHARDS=4 "${launcher[@]}" >/dev/null
cmake --build build-asan -j "$jobs"
echo "Running the tests under the sanitizers"
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j "$jobs" --timeout 600 >../build-asan/ctest.log 2>&1) \
  || { tail -80 build-asan/ctest.log; exit 1; }
tail -3 build-asan/ctest.log

cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
cd ..

# The desktop scenarios start their own X server: no display is needed.
bash tests/desktop/run.sh build
