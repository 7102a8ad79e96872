#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build
if [ -x build/bin/zanquil ]; then
  exec build/bin/zanquil "$@"
fi
# Until the table window exists, show a freshly dealt hand as text.
exec build/bin/zqtool deal --seed "$(date +%s)"
