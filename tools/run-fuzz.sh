#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for a bounded time
# (ZQ_FUZZ_SECONDS, default 20) from its seed corpus. The targets run side by
# side (at most ZQ_FUZZ_JOBS at once, default: one per core), so the step
# takes about one target's time; each target's report is printed in order and
# any target that fails fails the step.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ZQ_FUZZ_SECONDS:-20}
jobs=${ZQ_FUZZ_JOBS:-$(nproc)}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZQ_FUZZ=ON \
  -DZQ_BUILD_TESTS=OFF -DZQ_BUILD_BENCH=OFF >/dev/null
targets=$(cd tests/fuzz && ls *_fuzz.cpp | sed 's/_fuzz\.cpp$//')
ninja -C build-fuzz $(for t in $targets; do echo "zq_fuzz_$t"; done)

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

fuzz_one() {
  local t=$1 work
  work=$(mktemp -d)
  cp -r "tests/fuzz/corpus/$t/." "$work/" 2>/dev/null || true
  local rc=0
  ZANQUIL_ROOT="$work/root" "build-fuzz/bin/zq_fuzz_$t" -max_total_time="$seconds" -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work" >"$logs/$t.log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    # Keep what the failure left behind (crash inputs) for a look.
    mkdir -p build-fuzz/artifacts
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* build-fuzz/artifacts/ 2>/dev/null || true
  fi
  echo "$rc" >"$logs/$t.rc"
  rm -rf "$work"
}

running=0
for t in $targets; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
for t in $targets; do
  echo "== fuzzing $t for ${seconds}s =="
  rc=$(cat "$logs/$t.rc" 2>/dev/null || echo 1)
  if [ "$rc" -eq 0 ]; then
    tail -n 12 "$logs/$t.log"
  else
    tail -n 80 "$logs/$t.log"
    echo "== $t FAILED (exit $rc); inputs kept in build-fuzz/artifacts =="
    failed=1
  fi
done
exit "$failed"
