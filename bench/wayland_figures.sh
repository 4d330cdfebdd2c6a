#!/usr/bin/env bash
# Figures of the game on Wayland: weston nested in Xvfb (X11 backend, kiosk shell, a 1280x960
# output, so the display shows twice its size), the game on it through SDL's Wayland driver,
# which hands the window's pixels over as an OpenGL texture (Mesa's software OpenGL here). The
# game's and weston's CPU use over ten seconds with the pointer at rest and on the victory
# screen, whose colours change ten times a second.
#
# Usage: bench/wayland_figures.sh [build directory]   (default build/release)
set -euo pipefail

build=$(realpath "${1:-build/release}")
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../tests/sdl/x_session.sh"
source "$here/process_cpu.sh"

start_x_server
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
weston --backend=x11-backend.so --shell=kiosk-shell.so --width=1280 --height=960 \
  --socket=figures --idle-time=0 >"$work/weston.out" 2>"$work/weston.err" &
weston_pid=$!
own "$weston_pid"
socket_ready() { [[ -S $XDG_RUNTIME_DIR/figures ]]; }
eventually socket_ready || fail "weston did not start"
weston_window() {
  window=$(xwininfo -root -tree |
    awk '/"Weston Compositor/ && !found {found = $1} END {print found}')
  [[ -n $window ]]
}
eventually weston_window || fail "weston's window did not appear"
scale=2

(cd "$build/game" && WAYLAND_DISPLAY=figures SDL_VIDEODRIVER=wayland exec ./eightpuzzle) \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
own "$game_pid"
sleep 2
xdotool mousemove --window "$window" $((320 * scale)) $((400 * scale))
sleep 1
cpu_percent "$weston_pid" 10 >"$work/weston_cpu" &
measuring=$!
echo "game CPU with the pointer at rest: $(cpu_percent "$game_pid" 10) % of a core"
wait "$measuring"
echo "weston CPU with the pointer at rest: $(cat "$work/weston_cpu") % of a core"

# Tile 8 out of its place and back: the goal is reached, and four seconds later the victory
# picture's colours cycle.
for x in 120 180; do
  xdotool mousemove --window "$window" $((x * scale + 1)) $((230 * scale + 1)) click 1
  sleep 0.5
done
sleep 7
cpu_percent "$weston_pid" 10 >"$work/weston_cpu" &
measuring=$!
echo "game CPU on the victory screen: $(cpu_percent "$game_pid" 10) % of a core"
wait "$measuring"
echo "weston CPU on the victory screen: $(cat "$work/weston_cpu") % of a core"
