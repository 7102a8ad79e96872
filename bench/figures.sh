#!/usr/bin/env bash
# The whole program's figures in one place: the random-input soak's cost per
# game and per input event and its memory game after game (in one run), and
# the real zanquil's start under a virtual X server, from its exec to its
# first frame shown (the splash) and to the table, with the headless start
# beside it. About a minute.
#
# Usage: bench/figures.sh [BUILD_DIR]
#   BUILD_DIR (default: build) is a build with the benchmarks (the default).
#   ZQ_FIGURES_GAMES (default 100) and ZQ_FIGURES_SEED (default 2) choose the
#   soak; a seed that meets a violation stops it with the seed and the step.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"
games="${ZQ_FIGURES_GAMES:-100}"
seed="${ZQ_FIGURES_SEED:-2}"
for program in zqtool zanquil zq_bench_program; do
  [ -x "$bin/$program" ] || { echo "figures: no $bin/$program (build with the benchmarks first)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "figures: no xvfb-run (Debian's xvfb)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== the random-input soak: $games games of the whole program in one run, seed $seed =="
ZQ_HEADLESS=1 "$bin/zqtool" drive --root "$work/root" --monkey "$games" --seed "$seed" | tee "$work/soak.txt"

echo "== zanquil's start: under a virtual X server, and headless =="
env -u ZQ_HEADLESS xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$bin/zq_bench_program" \
  --benchmark_filter='BM_WindowStartUnderX|BM_StartUpToFirstFrame' \
  --benchmark_out="$work/start.json" --benchmark_out_format=json

# A field of the soak's closing line, a memory figure after game G, and a
# figure of one benchmark in the JSON report.
soak() { sed -n "s/^monkey: seed=.* $1=\([^ ]*\).*/\1/p" "$work/soak.txt"; }
memory() { sed -n "s/^monkey: $1 after game.* $2=\([0-9]*\).*/\1/p" "$work/soak.txt"; }
bench() {
  awk -v name="\"$1" -v field="\"$2\":" '
    index($0, "\"name\": " name) { found = 1 }
    found && index($0, field) { v = $2; sub(/,$/, "", v); printf "%.1f\n", v; exit }' "$work/start.json"
}
last=$(sed -n 's/^monkey: resident_kb after game.* \([0-9]*\)=[0-9]* peak=.*/\1/p' "$work/soak.txt")
echo "== figures =="
echo "soak: ms_per_game=$(soak ms_per_game) us_per_event=$(soak us_per_event)"
echo "memory: resident_kb after game 1=$(memory resident_kb 1) 10=$(memory resident_kb 10)" \
  "$last=$(memory resident_kb "$last") (heap_kb $(memory heap_kb 10) after game 10, $(memory heap_kb "$last") after $last)"
echo "start under X: first_frame_ms=$(bench BM_WindowStartUnderX real_time) table_ms=$(bench BM_WindowStartUnderX table_ms)"
echo "start headless: first_frame_ms=$(bench BM_StartUpToFirstFrame real_time)"
