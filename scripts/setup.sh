#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those that are missing).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format
)
# The desktop program and its tests (set ZEV_WITH_GUI=0 for a core-only machine).
if [ "${ZEV_WITH_GUI:-1}" = "1" ]; then
  PACKAGES+=(qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
             xvfb xauth imagemagick poppler-utils
             xdotool desktop-file-utils  # the install check drives zevcps and checks its entry
             dpkg-dev file appstream shared-mime-info)  # cpack -G DEB and the package check
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
