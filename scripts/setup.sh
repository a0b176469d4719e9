#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the demo need
# (nginx-light: the end-to-end cases against a real web server as the CDN).
# Safe to run again: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  clang
  python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libpcre2-dev
  liblua5.4-dev lua-cjson-dev lua-lpeg-dev lua-socket-dev
  libprotobuf-dev protobuf-compiler
  nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev zlib1g-dev libzip-dev
  libstb-dev libpng-dev libfreetype-dev fonts-wqy-microhei python3-fonttools
  libsqlite3-dev
  libcpp-httplib-dev
  librecast-dev
  nginx-light
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
