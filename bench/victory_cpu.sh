#!/usr/bin/env bash
# The game's CPU use in a real window under Xvfb while the victory screen cycles its colours,
# at whole scales 1 and 2 (window 640x480 and 1280x960), each over ten seconds.
#
# Usage: bench/victory_cpu.sh [build directory]   (default build/release)
set -euo pipefail

build=$(realpath "${1:-build/release}")
game_dir=$build/game
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../tests/window/x_session.sh"
source "$here/process_cpu.sh"

start_x_server

# Moves the pointer to the middle of display pixel ($1, $2) at whole scale $scale and clicks.
click_display() {
  xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)) click 1
  sleep 0.5
}

for scale in 1 2; do
  (cd "$game_dir" && exec ./eightpuzzle) >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  own "$game_pid"
  await_window
  xdotool windowsize "$window" $((640 * scale)) $((480 * scale))
  sleep 1
  # Tile 8 out of its place and back: the board is in order again, so the goal is reached.
  click_display 120 230
  click_display 180 230
  # Four seconds of waiting, then the victory picture is drawn and its colours start cycling.
  sleep 7
  echo "victory screen at scale $scale: $(cpu_percent "$game_pid" 10) % of a core"
  xdotool key space
  sleep 1
  click_display 540 48
  await_exit "$game_pid" || fail "the close box did not end the game"
done
