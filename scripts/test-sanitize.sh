#!/usr/bin/env bash
# Builds everything into build-sanitize/ (Debug at -O1, AddressSanitizer and
# UndefinedBehaviorSanitizer), runs every test through CTest, then builds the benchmarks and
# runs each once with a minimal time (a check that its code runs clean, not a timing). Any
# finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRPG_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
# Each sanitized program carries the whole client; on a CI machine the test programs, which
# have run, make room for the benchmark programs.
if [ -n "${RPG_CI_FREE_DISK:-}" ]; then
  find build-sanitize/tests -type f -name 'test_*' -perm -u+x -delete
fi
cmake --build build-sanitize -j "$jobs" --target benchmarks
for b in build-sanitize/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b") (sanitized, not timed)"
  "$b" --benchmark_min_time=0.000001 --benchmark_color=false >/dev/null
done
