#!/usr/bin/env bash
# Builds the code that starts threads into build-thread/ (RelWithDebInfo, ThreadSanitizer): the
# update test program (the update managers' download workers), and for the end-to-end cases the
# runner, the demo server and the demo content. Then runs every update test and the thirteen
# end-to-end cases (the demo road, six fault cases and six with nginx as the CDN); any report
# fails. The other test programs are left out: under ThreadSanitizer some outgrow the machine's
# memory.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build-thread -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRPG_TSAN=ON -DRPG_BUILD_BENCH=OFF >/dev/null
cmake --build build-thread -j "$jobs" --target test_update client_app demo-server demo_content demo_cdn \
  demo_game_server_cdn
# Each process writes its reports to a file of its own in this folder and ends at the first
# one with exit code 66, which fails its test (road.py checks the client's and the server's exit
# codes); the folder must be empty after the run.
reports="$PWD/build-thread/tsan-reports"
rm -rf "$reports"
mkdir -p "$reports"
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp log_path=$reports/report"
status=0
ctest --test-dir build-thread/tests/update --output-on-failure -j "$jobs" || status=1
ctest --test-dir build-thread/tests/e2e --output-on-failure -j "$jobs" || status=1
if [ -n "$(ls -A "$reports")" ]; then
  echo "ThreadSanitizer reports:" >&2
  for f in "$reports"/*; do
    echo "== $f" >&2
    cat "$f" >&2
  done
  status=1
fi
exit "$status"
