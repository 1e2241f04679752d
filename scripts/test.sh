#!/usr/bin/env bash
# Checks that no include goes up the layers, then builds everything and runs
# every test: a warnings-as-errors build with tests
# and a smoke run of each benchmark, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer built with clang (so the tree builds with both
# compilers) with a smoke run of the file readers' fuzz targets, the phone
# build with its tests, and the server-only build, which must neither see SDL's
# headers nor link any window, sound or input library.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --deps

# First, before any build: it takes a second.
echo "== include layers"
python3 scripts/check_layers.py

JOBS=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

echo "== release build with tests"
cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATUM_WERROR=ON
cmake --build build-ci -j "$JOBS"
ctest --test-dir build-ci -j "$JOBS" --timeout 300

echo "== benchmarks (smoke run; the figures are for people to read)"
for b in build-ci/bin/bench_*; do
  [[ -x "$b" ]] || continue
  echo "-- $b"
  "$b" --benchmark_min_time=0.01
done

echo "== sanitized build (clang)"
# A build folder configured earlier with another compiler cannot switch: start it afresh.
if [[ -f build-asan/CMakeCache.txt ]] && ! grep -q "^CMAKE_CXX_COMPILER:.*clang" build-asan/CMakeCache.txt; then
  rm -rf build-asan
fi
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRATUM_WERROR=ON -DSTRATUM_SANITIZE=ON \
  -DSTRATUM_BUILD_TESTS=ON -DSTRATUM_BUILD_BENCH=OFF -DSTRATUM_GENERATE_ASSETS=OFF -DSTRATUM_TEST_ASSETS_DIR="$PWD/build-ci/bin/Assets"
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$JOBS" --timeout 600

echo "== fuzz targets of the file readers (sanitized smoke run over tests/fixtures/fuzz)"
cmake -S . -B build-asan -DSTRATUM_FUZZ=ON >/dev/null
cmake --build build-asan -j "$JOBS"
for corpus in tests/fixtures/fuzz/*/; do
  reader=$(basename "$corpus")
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "bin/fuzz_$reader" "../$corpus" --runs 4000)
done

echo "== phone build (its tests; no benchmarks, the assets of build-ci)"
cmake -S . -B build-phone -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATUM_WERROR=ON -DSTRATUM_PHONE=ON \
  -DSTRATUM_BUILD_TESTS=ON -DSTRATUM_BUILD_BENCH=OFF -DSTRATUM_GENERATE_ASSETS=OFF -DSTRATUM_TEST_ASSETS_DIR="$PWD/build-ci/bin/Assets"
cmake --build build-phone -j "$JOBS"
ctest --test-dir build-phone -j "$JOBS" --timeout 300

echo "== server-only build (no SDL)"
cmake -S . -B build-server -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATUM_WERROR=ON -DSTRATUM_SERVER_ONLY=ON
cmake --build build-server -j "$JOBS" --target stratum-server
if grep -qi "sdl" build-server/compile_commands.json || grep -q "^SDL2" build-server/CMakeCache.txt; then
  echo "the server-only build looked for SDL" >&2
  exit 1
fi
if ldd build-server/bin/stratum-server build-ci/bin/stratum-server | grep -Ei "sdl|x11|xcb|wayland|pulse|asound|freetype"; then
  echo "stratum-server links a window, sound or font library" >&2
  exit 1
fi

echo "== all green"
