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
server_pid=""
if [ -x build/release/server/zorbits-server ]; then
  build/release/server/zorbits-server --port "$port" --db "$data_dir/server.sqlite" \
    >"$data_dir/server.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
fi

build/release/app/zorbits --data-dir "$data_dir" "$@"
