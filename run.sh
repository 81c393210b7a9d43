#!/usr/bin/env bash
# Plays the game: installs what is missing, builds, starts the local game
# server on loopback and then the game. Flags go to the game:
#   --headless          no window
#   --frames N          quit after N frames
#   --data-dir DIR      where the save, settings and server database live
#   --screenshot FILE   write the last frame as a PNG (offscreen when headless)
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup >&2
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zorbits zorbits-server >&2

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/zorbits"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  [ "${args[$i]}" = "--data-dir" ] && data_dir="${args[$((i + 1))]}"
done
mkdir -p "$data_dir"

port="${ZORBITS_SERVER_PORT:-9201}"
# The game asks the server at its setting "server_url"; on another port, tell it where.
if [ "$port" != 9201 ] && [ -z "${ZORBITS_SERVER_URL:-}" ]; then
  export ZORBITS_SERVER_URL="http://127.0.0.1:$port"
fi
# Both ends must share the score report cipher: the game's settings feed the server
# through its environment, which keeps them out of the process list.
[ -n "${ZORBITS_SCORE_AES_KEY:-}" ] && export ZORBITS_SCORE_KEY="$ZORBITS_SCORE_AES_KEY"
[ -n "${ZORBITS_SCORE_AES_IV:-}" ] && export ZORBITS_SCORE_IV="$ZORBITS_SCORE_AES_IV"

server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
if [ -x build/release/server/zorbits-server ]; then
  build/release/server/zorbits-server --host 127.0.0.1 --port "$port" --db "$data_dir/server.sqlite" \
    >"$data_dir/server.log" 2>&1 &
  server_pid=$!
  trap stop_server EXIT
  # Give it a moment to listen; a server that cannot start (the port is taken, say, by one
  # already running) leaves its reason in server.log and the game asks whoever listens.
  for _ in $(seq 1 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || { echo "run.sh: the game server did not start; see $data_dir/server.log" >&2; break; }
    sleep 0.1
  done
fi

build/release/app/zorbits --data-dir "$data_dir" "$@"
