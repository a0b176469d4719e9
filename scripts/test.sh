#!/usr/bin/env bash
# Builds, runs every test through CTest, then runs each benchmark once briefly (timings never fail).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.01 >/dev/null 2>"$b.err" || { cat "$b.err"; exit 1; }
  "$b" --benchmark_min_time=0.01 --benchmark_format=console 2>/dev/null | grep -E 'ratio|^BM_' | head -40 || true
done
