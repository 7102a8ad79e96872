#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for a bounded time
# (ZQ_FUZZ_SECONDS, default 20) from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ZQ_FUZZ_SECONDS:-20}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZQ_FUZZ=ON \
  -DZQ_BUILD_TESTS=OFF -DZQ_BUILD_BENCH=OFF >/dev/null
targets=$(cd tests/fuzz && ls *_fuzz.cpp | sed 's/_fuzz\.cpp$//')
ninja -C build-fuzz $(for t in $targets; do echo "zq_fuzz_$t"; done)
for t in $targets; do
  echo "== fuzzing $t for ${seconds}s =="
  work=$(mktemp -d)
  cp -r "tests/fuzz/corpus/$t/." "$work/" 2>/dev/null || true
  ZANQUIL_ROOT="$work/root" "build-fuzz/bin/zq_fuzz_$t" -max_total_time="$seconds" -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
