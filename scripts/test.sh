#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors and runs
# every test; then runs the core tests once more under AddressSanitizer and UBSan.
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

echo "== core tests under AddressSanitizer and UBSan"
ZEV_BUILD_DIR=build-asan ZEV_BUILD_TYPE=Debug bash scripts/build.sh -DZEV_WERROR=ON -DZEV_SANITIZE=ON -DZEV_BUILD_BENCH=OFF -DZEV_BUILD_GUI=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j "$(nproc)" --output-on-failure --timeout 600 -L core)
