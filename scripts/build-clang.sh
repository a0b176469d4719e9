#!/usr/bin/env bash
# Compiles the libraries (engine, android, luabind, client) and the binding layer's test
# program with clang into build-clang/, warnings as errors, and runs that test: the phone's
# toolchain compiles with clang, so the tree must build with it as well as with GCC.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRPG_BUILD_BENCH=OFF >/dev/null
cmake --build build-clang -j "$jobs" --target engine android luabind client test_luabind
./build-clang/tests/luabind/test_luabind --gtest_brief=1
