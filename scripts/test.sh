#!/usr/bin/env bash
# Builds, runs each benchmark once briefly (timings never fail), then every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.01 --benchmark_color=false
done
ctest --test-dir build --output-on-failure -j "$(nproc)"
