#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer; after each, every test
# program once more in shuffled order, and a random-input soak of the whole
# program (200 games, 20 with the sanitizers).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs=$(nproc)

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir"
  ZQ_HEADLESS=1 ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
  run_shuffled "$dir"
}

# Every test program once more, its tests in shuffled order, so that a test
# that passes only after (or alone without) another shows. Each program runs
# as four shards side by side, each shard one process with its share of the
# tests shuffled. The seed is printed: --gtest_random_seed=N with
# GTEST_TOTAL_SHARDS=4 GTEST_SHARD_INDEX=K repeats a shard's order.
shuffled_shard() {
  local dir=$1 seed=$2 program=$3 shard=$4
  local log="$dir/$(basename "$program")-shuffled-$shard.log"
  (cd "$dir/tests" && ZQ_HEADLESS=1 ZQ_BIN_DIR="$dir/bin" GTEST_TOTAL_SHARDS=4 GTEST_SHARD_INDEX="$shard" \
     timeout 900 "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1)
}
export -f shuffled_shard

run_shuffled() {
  local dir seed name log shard failed=0
  dir=$(cd "$1" && pwd)
  seed=$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))
  echo "== shuffled re-run of $dir, seed $seed =="
  for program in "$dir"/bin/zq_tests_*; do
    for shard in 0 1 2 3; do echo "$program $shard"; done
  done | xargs -P "$jobs" -L 1 bash -c 'shuffled_shard "$0" "$1" "$2" "$3"' "$dir" "$seed" || failed=1
  for program in "$dir"/bin/zq_tests_*; do
    name=$(basename "$program")
    for shard in 0 1 2 3; do
      log="$dir/$name-shuffled-$shard.log"
      if ! grep -qE '^\[  PASSED  \]' "$log" || grep -qE '^\[  FAILED  \]' "$log"; then
        grep -E "FAILED|Failure" "$log" | head -40 || true
        echo "$name shard $shard failed in shuffled order (seed $seed; full output in $log)"
        failed=1
      fi
    done
    echo "$name: $(cat "$dir/$name"-shuffled-*.log | awk '/^\[  PASSED  \]/ { n += $4 } END { print n + 0 }') tests passed"
  done
  return "$failed"
}

# The random-input soak: the program itself, headless, played game after game
# by random taps, keys, buttons, menu commands and dialog answers, the table
# checked after every input. A violation or crash stops it with its seed and
# step (zqtool drive --monkey N --seed S repeats the run); ZQ_SOAK_SEED
# chooses another seed.
run_soak() {
  local dir=$1 games=$2 seed=${ZQ_SOAK_SEED:-$3}
  echo "== random-input soak in $dir: $games games, seed $seed =="
  ZQ_HEADLESS=1 timeout 1800 "$dir/bin/zqtool" drive --monkey "$games" --seed "$seed"
}

echo "== normal build =="
run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_soak build 200 2
echo "== sanitizer build (ASan + UBSan) =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON -DZQ_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_soak build-asan 20 2
