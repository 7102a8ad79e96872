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

# Every test program once more, each in one process with its tests in
# shuffled order, so that a test that passes only after (or alone without)
# another shows. The seed is printed: --gtest_random_seed=N repeats the order.
run_shuffled() {
  local dir seed bin name log
  dir=$(cd "$1" && pwd)
  seed=$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))
  bin="$dir/bin"
  echo "== shuffled re-run of $dir, seed $seed =="
  for program in "$bin"/zq_tests_*; do
    name=$(basename "$program")
    log="$dir/$name-shuffled.log"
    if ! (cd "$dir/tests" && ZQ_HEADLESS=1 ZQ_BIN_DIR="$bin" timeout 900 "$program" --gtest_shuffle \
          --gtest_random_seed="$seed" >"$log" 2>&1); then
      grep -E "FAILED|Failure" "$log" | head -40 || true
      echo "$name failed in shuffled order (seed $seed; full output in $log)"
      return 1
    fi
    echo "$name: $(grep -E '^\[  PASSED  \]' "$log")"
  done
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
