#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program with the given arguments
# (for example --simulate to try it without a radio).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
exec build/bin/zevcps "$@"
