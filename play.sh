#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in its window (twice
# the device's size; --scale N for another size). Any other arguments go to
# the game: --headless runs it without a display, a saved game's path opens
# that game.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build zanquil
exec build/bin/zanquil "$@"
