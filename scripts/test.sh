#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors and runs
# every test; then runs the core tests once more under AddressSanitizer and UBSan, and every
# fuzz target over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== format check"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h')
if [ -n "$files" ]; then
  clang-format --dry-run --Werror $files
fi

echo "== build (warnings are errors)"
ZEV_BUILD_DIR=build-ci bash scripts/build.sh -DZEV_WERROR=ON
echo "== tests"
(cd build-ci && ctest -j "$(nproc)" --output-on-failure --timeout 300)

# One clang build serves both: the core tests under the sanitizers, and every fuzz target
# once over its seeds (a regression run of seconds; inputs that crashed once stay tested).
echo "== core tests under AddressSanitizer and UBSan, fuzz targets over their seeds"
CC=clang CXX=clang++ ZEV_BUILD_DIR=build-asan ZEV_BUILD_TYPE=Debug bash scripts/build.sh \
  -DZEV_WERROR=ON -DZEV_SANITIZE=ON -DZEV_FUZZ=ON -DZEV_BUILD_BENCH=OFF -DZEV_BUILD_GUI=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j "$(nproc)" --output-on-failure --timeout 600 -L core)
for source in tests/fuzz/fuzz_*.cpp; do
  t=$(basename "$source" .cpp)
  mkdir -p "tests/fuzz/corpus/$t"
  echo "-- $t"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-asan/bin/$t" -runs=0 "tests/fuzz/corpus/$t"
done
