#!/usr/bin/env bash
# Compiles the Release build (-O3) into build-release/, warnings as errors: the libraries, the
# runner, the content tools and every benchmark program (what a Release build is made for).
# GCC's -O3 analysis warns where -O2 does not, so this tree is checked on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRPG_BUILD_TESTS=ON -DRPG_BUILD_BENCH=ON >/dev/null
cmake --build build-release -j "$jobs" --target engine android luabind client client_app mkdemo mkbundle mkmpt demo-server benchmarks
