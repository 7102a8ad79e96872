#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, when
# any is missing. Safe to run again: it installs only what is not there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libsdl2-dev libfreetype-dev libfontconfig-dev
  fonts-dejavu-core xdg-utils
  xvfb xdotool imagemagick x11-utils
  clang libclang-rt-dev
)
# Only for regenerating the art and sounds (tools/art/make_art.py); the build
# uses the committed files.
if [ "${1:-}" = "--art" ]; then
  PACKAGES+=(python3 python3-pil)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
