#!/usr/bin/env bash
# The install: `cmake --install` into a fresh prefix puts the program, its
# modules, the help page, the setup tools, the desktop entry, the icons and
# the saved-game type where they belong; the installed program, started from
# the prefix under the virtual X server, finds its own modules and shows the
# table (the window check of xvfb-check.sh, run on the installed program).
#
# Usage: .ci/install-check.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install-check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zanquil bin/zqppc bin/zquninstall \
         lib/zanquil/zanquil lib/zanquil/zqlangceENG.dll lib/zanquil/ZQWAVE.DLL lib/zanquil/ZQPLUG01.DLL \
         lib/zanquil/libuninstzq.so \
         share/applications/zanquil.desktop share/mime/packages/zanquil.xml \
         share/icons/hicolor/32x32/apps/zanquil.png share/icons/hicolor/64x64/apps/zanquil.png; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
ls "$prefix"/lib/zanquil/Help/Zanqui/zanquice*.htm >/dev/null 2>&1 || fail "no help page installed"
grep -q '^Categories=Game;' "$prefix/share/applications/zanquil.desktop" || fail "the desktop entry is not a game"
grep -q '^MimeType=application/x-zanquil-game;' "$prefix/share/applications/zanquil.desktop" ||
  fail "the desktop entry does not open saved games"
"$prefix/bin/zanquil" --version | grep -q '^Zanquil Mah Jong' || fail "--version"

# Nothing of the build folder may help the installed program find its files.
bash .ci/xvfb-check.sh "$build" "$prefix/bin/zanquil"
echo "install-check: installed into a prefix and started from it"
