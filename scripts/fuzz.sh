#!/usr/bin/env bash
# Builds the fuzz targets with clang (core and simulator instrumented, ASan and UBSan) and runs
# every target for SECONDS each (default 60). New inputs go to build-fuzz/corpus-<target>; the
# seeds in tests/fuzz/corpus/<target> are read as well. With --regress every target instead
# runs once over its seeds (what CI does): an input that crashed once stays tested.
set -euo pipefail
cd "$(dirname "$0")/.."
MODE=time
if [ "${1:-}" = "--regress" ]; then
  MODE=regress
  shift
fi
SECONDS_EACH="${1:-60}"
BUILD_DIR="${ZEV_FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ ZEV_BUILD_DIR="$BUILD_DIR" bash scripts/build.sh \
  -DZEV_FUZZ=ON -DZEV_SANITIZE=ON -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCH=OFF -DZEV_BUILD_GUI=OFF
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for source in tests/fuzz/fuzz_*.cpp; do
  t=$(basename "$source" .cpp)
  seeds="tests/fuzz/corpus/$t"
  mkdir -p "$seeds"
  if [ "$MODE" = regress ]; then
    echo "== $t over its seeds"
    "$BUILD_DIR/bin/$t" -runs=0 "$seeds"
  else
    echo "== $t for ${SECONDS_EACH}s"
    mkdir -p "$BUILD_DIR/corpus-$t" "$BUILD_DIR/artifacts"
    "$BUILD_DIR/bin/$t" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
      -artifact_prefix="$BUILD_DIR/artifacts/$t-" "$BUILD_DIR/corpus-$t" "$seeds"
  fi
done
