#!/usr/bin/env bash
# The window build against a bare SDL2 program (a window, the CJK font, one text, 60 fps),
# side by side under one virtual display, in one run. The bare program draws the way the game
# does, into the window's surface with SDL's software renderer; the same program on SDL's
# default renderer (a software OpenGL where there is no GPU) is shown beside it. Prints each
# figure, the ratio game / bare (software) and whether each goal holds:
#   CPU on the idle start screen, in a running battle (a row of four Zorbits) and in a heavy
#   one (16 Zorbits, chapter 8), in % of one core, all threads; peak memory (VmHWM) and
#   threads; the time from launch to the first frame with content (the loading screen; the
#   median of five launches) and to the moment the start screen takes taps.
#
#   bench/window_vs_bare.sh [seconds per measurement, default 10]
#
# Needs the release build (cmake --preset release && cmake --build --preset release) and
# Xvfb (scripts/setup installs it). Fails with a message when a program does not reach the
# state it is measured in.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZORBITS_BUILD_DIR:-$here/build/release}"
seconds="${1:-10}"
[ "$seconds" -le 15 ] || { echo "window_vs_bare: at most 15 seconds (the measured battle lasts about 20)" >&2; exit 1; }
game="$build/app/zorbits"
bare="$build/bench/bare_window"
seed="$build/bench/bench_seed_save"
server="$build/server/zorbits-server"
for f in "$game" "$bare" "$seed" "$server"; do
  [ -x "$f" ] || { echo "window_vs_bare: $f is not built" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "window_vs_bare: Xvfb is not installed (scripts/setup)" >&2; exit 1; }

work="$(mktemp -d /tmp/zorbits-window-vs-bare.XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  if [ -n "${ZORBITS_KEEP_WORK:-}" ]; then echo "window_vs_bare: logs kept in $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window_vs_bare: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X${display#:}" ] || { echo "window_vs_bare: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY="$display"
export SDL_AUDIODRIVER=dummy
unset SDL_RENDER_DRIVER

port=$(( 20000 + RANDOM % 20000 ))
"$server" --host 127.0.0.1 --port "$port" --db "$work/server.sqlite" >"$work/server.log" 2>&1 &
pids+=($!)
export ZORBITS_SERVER_URL="http://127.0.0.1:$port"
export XDG_CONFIG_HOME="$work/config"

# CPU time of a process's threads in nanoseconds, from the scheduler's own count: the clock
# ticks of /proc/<pid>/stat (10 ms each) are too coarse for a still screen's one per cent.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
peak_kib() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }
now() { date +%s.%N; }

# Starts a program, waits for the line of its first frame with content in its output, and
# prints "<pid> <seconds from launch to that frame> <wall clock at launch>".
launch() {
  local log="$1"; shift
  local start; start=$(now)
  "$@" >"$log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local shown=""
  for _ in $(seq 600); do
    shown=$(grep -o 'first frame with content shown at [0-9.]*' "$log" | awk '{ print $NF }' || true)
    [ -n "$shown" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$shown" ]; then
    echo "window_vs_bare: no first frame from $1" >&2
    tail -20 "$log" >&2
    exit 1
  fi
  echo "$pid $(echo "$shown - $start" | bc -l) $start"
}

# CPU in % of one core over `seconds`, after a settling pause (default 3 s).
cpu_percent() {
  local pid="$1"
  sleep "${2:-3}"
  local a; a=$(cpu_ns "$pid")
  sleep "$seconds"
  local b; b=$(cpu_ns "$pid")
  echo "scale=2; 100 * ($b - $a) / (1000000000 * $seconds)" | bc -l
}

# Ends a program and waits until it is gone: one started in a subshell is no child of this
# shell to wait for, and the next launch on its data folder would find the folder's lock held.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  echo "window_vs_bare: process $1 did not end within 10 seconds" >&2
  exit 1
}

threads() { awk '/^Threads/ { print $2 }' "/proc/$1/status"; }

# A launch's first frame moves by tens of milliseconds with the machine's load: the median
# of `first_runs` launches (this measured one and the ones started here, each stopped at its
# first frame).
first_runs=5
median_first() {
  local first="$1" log="$2"; shift 2
  local all=("$first")
  for i in $(seq 2 "$first_runs"); do
    local pid="" t=""
    read -r pid t _ < <(launch "$log.$i" "$@")
    [ -n "$t" ] || exit 1  # launch said why
    stop "$pid"
    all+=("$t")
  done
  printf '%s\n' "${all[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The bare program, on the software path (the yardstick) and on SDL's default renderer:
# first frame, CPU, peak memory and threads.
read -r bare_pid bare_first _ < <(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 launch "$work/bare.log" "$bare")
grep -q 'renderer software' "$work/bare.log" || { echo "window_vs_bare: the bare window did not draw in software" >&2; cat "$work/bare.log" >&2; exit 1; }
bare_cpu=$(cpu_percent "$bare_pid")
bare_peak=$(peak_kib "$bare_pid")
bare_threads=$(threads "$bare_pid")
stop "$bare_pid"
bare_first=$(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 median_first "$bare_first" "$work/bare.log" "$bare")
[ -n "$bare_first" ] || exit 1
read -r gl_pid gl_first _ < <(launch "$work/bare-gl.log" "$bare")
gl_renderer=$(grep -o 'renderer [^)]*' "$work/bare-gl.log" | awk '{ print $2 }')
gl_cpu=$(cpu_percent "$gl_pid")
gl_peak=$(peak_kib "$gl_pid")
gl_threads=$(threads "$gl_pid")
stop "$gl_pid"

# The game on the idle start screen (a player past the tutorial).
"$seed" "$work/start" start
read -r game_pid game_first game_launched < <(launch "$work/game-start.log" "$game" --data-dir "$work/start")
wait_for() {
  for _ in $(seq 400); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done
  echo "window_vs_bare: never saw \"$2\" in the game's log" >&2
  tail -20 "$1" >&2
  exit 1
}
wait_for "$work/game-start.log" 'screen StartPanel open'
start_open=$(grep -o 'screen StartPanel open at [0-9.]*' "$work/game-start.log" | head -1 | awk '{ print $NF }')
[ -n "$start_open" ] || { echo "window_vs_bare: the start screen's opening has no time in the game's log" >&2; exit 1; }
game_taps=$(echo "$start_open - $game_launched" | bc -l)
sleep 5  # the start screen's opening tweens end
game_idle_cpu=$(cpu_percent "$game_pid")
game_start_peak=$(peak_kib "$game_pid")
game_threads=$(threads "$game_pid")
stop "$game_pid"
"$seed" "$work/start-again" start
game_first=$(median_first "$game_first" "$work/game-again.log" "$game" --data-dir "$work/start-again")
[ -n "$game_first" ] || exit 1

# The game in a running chapter, resumed at launch from a seeded save (bench_seed_save's
# mode $1): prints the CPU in % of one core and the peak memory in KiB, or fails when the
# battle did not start or ended while it was measured.
battle_cpu_and_peak() {
  "$seed" "$work/$1" "$1"
  local pid
  read -r pid _ _ < <(launch "$work/game-$1.log" "$game" --data-dir "$work/$1")
  wait_for "$work/game-$1.log" 'screen MainPanel open'
  local cpu; cpu=$(cpu_percent "$pid" 2)
  local peak; peak=$(peak_kib "$pid")
  stop "$pid"
  if grep -q 'screen MainPanel closed' "$work/game-$1.log"; then
    echo "window_vs_bare: the $1 battle ended while it was measured" >&2
    exit 1
  fi
  echo "$cpu $peak"
}
# A row of four Zorbits against the first level's monster, which stands some 20 seconds; a
# full board of 16 against chapter 8's.
read -r game_battle_cpu game_battle_peak < <(battle_cpu_and_peak battle)
[ -n "$game_battle_peak" ] || exit 1
read -r game_heavy_cpu game_heavy_peak < <(battle_cpu_and_peak heavy)
[ -n "$game_heavy_peak" ] || exit 1

ratio() { echo "scale=2; $1 / $2" | bc -l; }
ms() { printf '%.0f' "$(echo "$1 * 1000" | bc -l)"; }
# "holds" when a <= b (two decimal numbers), else "MISSED".
verdict() { if [ "$(echo "$1 <= $2" | bc -l)" = 1 ]; then echo holds; else echo MISSED; fi; }
game_peak=$(( game_start_peak > game_battle_peak ? game_start_peak : game_battle_peak ))
game_peak=$(( game_peak > game_heavy_peak ? game_peak : game_heavy_peak ))
printf '%-30s %12s %14s %8s %14s\n' "" "game" "bare software" "ratio" "bare $gl_renderer"
printf '%-30s %11s%% %13s%% %8s %13s%%\n' "CPU, idle start screen" "$game_idle_cpu" "$bare_cpu" "$(ratio "$game_idle_cpu" "$bare_cpu")" "$gl_cpu"
printf '%-30s %11s%% %13s%% %8s %13s%%\n' "CPU, running battle" "$game_battle_cpu" "$bare_cpu" "$(ratio "$game_battle_cpu" "$bare_cpu")" "$gl_cpu"
printf '%-30s %11s%% %13s%% %8s %13s%%\n' "CPU, heavy battle (16, ch. 8)" "$game_heavy_cpu" "$bare_cpu" "$(ratio "$game_heavy_cpu" "$bare_cpu")" "$gl_cpu"
printf '%-30s %8s MiB %10s MiB %8s %10s MiB\n' "peak memory" "$(( game_peak / 1024 ))" "$(( bare_peak / 1024 ))" "$(ratio "$game_peak" "$bare_peak")" "$(( gl_peak / 1024 ))"
printf '%-30s %12s %14s %8s %14s\n' "threads (start screen)" "$game_threads" "$bare_threads" "" "$gl_threads"
printf '%-30s %9s ms %11s ms %8s %11s ms\n' "first frame with content" "$(ms "$game_first")" "$(ms "$bare_first")" "$(ratio "$game_first" "$bare_first")" "$(ms "$gl_first")"
printf '%-30s %9s ms %11s ms %8s\n' "start screen takes taps" "$(ms "$game_taps")" "$(ms "$bare_first")" "$(ratio "$game_taps" "$bare_first")"
echo "goal: idle start screen <= 0.05 x the bare window's CPU: $(verdict "$game_idle_cpu" "$(echo "0.05 * $bare_cpu" | bc -l)")"
echo "goal: heavy battle <= 1.5 x the bare window's CPU: $(verdict "$game_heavy_cpu" "$(echo "1.5 * $bare_cpu" | bc -l)")"
echo "goal: first frame with content <= 2 x the bare window's: $(verdict "$game_first" "$(echo "2 * $bare_first" | bc -l)")"
echo "goal: peak memory <= the bare window's + 40 MiB: $(verdict "$game_peak" "$(( bare_peak + 40 * 1024 ))")"
