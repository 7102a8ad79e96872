#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer; after each, every test
# program once more in shuffled order.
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

echo "== normal build =="
run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer build (ASan + UBSan) =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON -DZQ_BUILD_BENCH=OFF
