#!/usr/bin/env bash
# The real window under a virtual X server: zanquil opens a window titled
# "Zanquil Mah Jong" of 480 x 640 (the 240 x 320 screen at twice its size),
# a click and a key reach it, a screenshot of it is not blank, and Ctrl+Q
# ends the program with exit status 0 and the exit autosave written.
#
# Usage: .ci/xvfb-check.sh [BUILD_DIR [PROGRAM]]
#   BUILD_DIR (default: build) gives zqtool, which makes the game to start
#   with; PROGRAM (default: BUILD_DIR/bin/zanquil) is the game that runs, such
#   as an installed one.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"
program="${2:-$bin/zanquil}"
work=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "xvfb-check: $*" >&2; exit 1; }

# A game in progress at the human's turn, kept as the exit autosave: the
# next start opens it again.
export ZANQUIL_ROOT="$work/root"
printf 'command 111\nkey Enter\nuntil-human-turn\nquit\n' > "$work/deal.txt"
"$bin/zqtool" drive --root "$ZANQUIL_ROOT" --seed 11 "$work/deal.txt" >/dev/null
autosave="$ZANQUIL_ROOT/Program Files/Zanquil/ZQAUTOBACK.BAK"
[ -f "$autosave" ] || fail "no game to start with"
touch -d '2000-01-01' "$autosave"

# The virtual X server on the first free display.
display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || true

unset ZQ_HEADLESS
"$program" >"$work/zanquil.log" 2>&1 &
gpid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Zanquil Mah Jong$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$gpid" 2>/dev/null || fail "zanquil ended at start: $(cat "$work/zanquil.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled \"Zanquil Mah Jong\""
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
[ "$WIDTH" = 480 ] && [ "$HEIGHT" = 640 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 480x640"

shot() { import -window "$window" "$work/$1.png"; }
colours() { identify -format '%k' "$work/$1.png"; }
differs() { ! cmp -s <(convert-im6.q16 "$work/$1.png" rgb:-) <(convert-im6.q16 "$work/$2.png" rgb:-); }

# The splash animation (about five seconds) and the start-up wait run on
# the real clock: wait them out, then until the screen holds still (the
# table with the reopened game).
sleep 5
shot table
for _ in $(seq 30); do
  sleep 1
  shot settled
  if ! differs table settled; then break; fi
  mv "$work/settled.png" "$work/table.png"
done
[ "$(colours table)" -gt 16 ] || fail "the screenshot is blank"

# The start-up tells that the game was restored from the autosave: Enter
# closes that notice.
xdotool key --window "$window" Return
sleep 0.5
shot table

# A click on the Game button of the menu bar opens its menu; Escape closes it.
xdotool mousemove --window "$window" 110 627 click 1
sleep 0.5
shot menu
differs table menu || fail "the click did not reach the window"
xdotool key --window "$window" Escape
sleep 0.5
shot closed
differs menu closed || fail "the key did not reach the window"

# Ctrl+Q on the human's turn asks whether to save the game first: No (the
# middle button of the box) quits, keeping the game as the exit autosave.
xdotool key --window "$window" ctrl+q
sleep 0.5
shot question
differs closed question || fail "Ctrl+Q asked nothing"
xdotool mousemove --window "$window" 238 408 click 1
status=0
for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$gpid" 2>/dev/null && fail "Ctrl+Q did not end the program"
wait "$gpid" || status=$?
gpid=""
[ "$status" = 0 ] || fail "exit status $status"
[ -f "$autosave" ] && [ "$(stat -c %Y "$autosave")" -gt 946684800 ] || fail "no exit autosave written"
echo "xvfb-check: window, click, key, screenshot and Ctrl+Q all right"
