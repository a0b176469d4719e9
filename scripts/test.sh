#!/usr/bin/env bash
# Builds, runs each benchmark once briefly (timings never fail), then every test through CTest.
# Tests and benchmarks keep their files in folders of their own and remove them: they run with
# a temporary folder of their own, which must be empty after them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
temp="$(mktemp -d)"
trap 'rm -rf "$temp"' EXIT
export TMPDIR="$temp"
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.01 --benchmark_color=false
done
ctest --test-dir build --output-on-failure -j "$(nproc)"
if [ -n "$(ls -A "$temp")" ]; then
  echo "the tests and benchmarks left files in the temporary folder:" >&2
  ls -A "$temp" >&2
  exit 1
fi
