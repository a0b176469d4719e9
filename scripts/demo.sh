#!/usr/bin/env bash
# Runs the client end to end on the demo content: builds what is missing, starts the demo
# server (CDN, web server and game server on 127.0.0.1, ephemeral ports), runs the client on
# the server's run folder until the scripts post "DEMO_FIRST_SCENE" (within a wall-time
# limit), stops the server and prints the start-up lines and the server's summary.
#   bash scripts/demo.sh [--keep-data] [--cdn-address HOST:PORT] [--game-server-root]
#   --keep-data: reuse build/demo-data, so nothing is fetched again
#   --cdn-address: the client's CDN is an outside web server at HOST:PORT serving
#     build/demo-run/cdn (made anew by each run); the demo server serves everything else
#   --game-server-root: the game server names a resource root of its own on the CDN, "/gs1"
#     (build/demo/gs1, version 3), so the client runs the game server's update into the data
#     folder's singleServer/ before the background download
set -euo pipefail
cd "$(dirname "$0")/.."

LIMIT_SECONDS=60
RUN=build/demo-run
DATA=build/demo-data
keep=0
cdn_address=()
game_server=()
targets=(client_app demo-server demo_content demo_cdn)
while [ $# -gt 0 ]; do
  case "$1" in
    --keep-data) keep=1; shift ;;
    --cdn-address)
      [ $# -ge 2 ] || { echo "demo: --cdn-address takes HOST:PORT" >&2; exit 2; }
      cdn_address=(--cdn-address "$2"); shift 2 ;;
    --game-server-root)
      game_server=(--game-server-root build/demo/gs1); targets+=(demo_game_server_cdn); shift ;;
    *) echo "usage: bash scripts/demo.sh [--keep-data] [--cdn-address HOST:PORT] [--game-server-root]" >&2; exit 2 ;;
  esac
done

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j "$(nproc)" --target "${targets[@]}" >/dev/null

[ "$keep" = 1 ] || rm -rf "$DATA"
rm -rf "$RUN"
mkdir -p build
./build/tools/demo-server/demo-server --app-package demo/app-package --cdn build/demo/cdn \
  --sdk-config demo/sdkConfig.json --settings demo/server.json --run "$RUN" --seconds $((LIMIT_SECONDS + 30)) \
  ${cdn_address[@]+"${cdn_address[@]}"} ${game_server[@]+"${game_server[@]}"} >build/demo-server.log 2>&1 &
server=$!
stop_server() {
  if kill -0 "$server" 2>/dev/null; then
    kill -TERM "$server"
    wait "$server" || true
  fi
}
trap stop_server EXIT

for _ in $(seq 100); do
  [ -f "$RUN/ready.json" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ ! -f "$RUN/ready.json" ]; then
  echo "demo: the demo server did not start:" >&2
  cat build/demo-server.log >&2
  exit 1
fi
head -n 1 build/demo-server.log

status=0
timeout "$LIMIT_SECONDS" ./build/apps/client/client --app-package "$RUN/app" --data "$DATA" \
  --until DEMO_FIRST_SCENE >build/demo-client.log 2>&1 || status=$?
stop_server
trap - EXIT

echo "== start-up (full log: build/demo-client.log)"
grep -E '^(client: |loginReportedData |DEMO |addLuaWindow)|onResPathLoaded|serverResourcesPath|preDownList' \
  build/demo-client.log | grep -v '^client: window LoadingScreenWindow' || true
echo "== demo server (record: $RUN/record.json)"
grep -v '^demo-server: serving' build/demo-server.log || true
if [ "$status" = 124 ]; then
  echo "demo: the client did not reach the first scene within ${LIMIT_SECONDS} s" >&2
  exit 1
fi
if ! grep -q '\] DEMO_FIRST_SCENE' build/demo-client.log; then
  echo "demo: the client stopped (exit $status) before the first scene" >&2
  exit 1
fi
