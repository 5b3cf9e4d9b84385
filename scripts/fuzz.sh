#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (default 60 s).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
CC=clang CXX=clang++ ZEV_BUILD_DIR=build-fuzz bash scripts/build.sh \
  -DZEV_FUZZ=ON -DZEV_SANITIZE=ON -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCH=OFF
for t in fuzz_config_file fuzz_language_text fuzz_link_reply fuzz_sim_frames; do
  mkdir -p "build-fuzz/corpus-$t"
  seeds=()
  if [ -d "tests/fuzz/corpus/$t" ]; then seeds=("tests/fuzz/corpus/$t"); fi
  "build-fuzz/bin/$t" -max_total_time="$SECONDS_EACH" "build-fuzz/corpus-$t" "${seeds[@]}"
done
