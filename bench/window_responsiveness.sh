#!/usr/bin/env bash
# Measures the desktop window under Xvfb with the window test's guest program:
#   - idle: the share of one core the whole process uses over 10 s with no input and the
#     pointer at rest (goal: under 2 %);
#   - busy: the frames the window presents while the guest keeps busy for 3 s without looking
#     for input, animating the top of the screen while the mouse moves (goal: at least 30 a
#     second).
# Usage: bench/window_responsiveness.sh [build directory, default build/release]
set -euo pipefail

build=${1:-build/release}
guest=$build/tests/sdl/window_guest
close_window=$build/tests/sdl/close_window
[[ -x $guest && -x $close_window ]] || { echo "build $build first" >&2; exit 1; }

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../tests/sdl/x_session.sh"
source "$here/process_cpu.sh"

has_line() { tr -d '\r' <"$work/guest.out" | grep -q "$1"; }
await_line() { eventually has_line "$1" || fail "the guest never wrote a line $1"; }

start_x_server

: >"$work/guest.out"
EIGHTPUZZLE_FRAME_LOG=$work/frames "$guest" "$work/busy" >"$work/guest.out" 2>"$work/guest.err" &
guest_pid=$!
own "$guest_pid"
await_line '^ready$'
await_window "$guest_pid"
xdotool mousemove --window "$window" 640 480
sleep 2

idle_percent=$(cpu_percent "$guest_pid" 10)

# Busy for 3 s, the mouse moving all the while.
touch "$work/busy"
xdotool key b
await_line '^key 98$'
(
  trap - EXIT
  x=200
  while [[ -e $work/busy ]]; do
    xdotool mousemove --window "$window" $((x += 7, x % 1200 + 40)) 500
    sleep 0.01
  done
) &
mover=$!
sleep 3
rm "$work/busy"
wait "$mover"
await_line '^busy '

"$close_window" "$window"
await_exit "$guest_pid" || fail "closing the window did not end the guest"

read -r _ busy_start busy_end < <(tr -d '\r' <"$work/guest.out" | grep '^busy ')
busy_frames=$(awk -v s="$busy_start" -v e="$busy_end" '$1 >= s && $1 <= e' "$work/frames" | wc -l)
busy_fps=$(awk -v f="$busy_frames" -v ms=$((busy_end - busy_start)) \
  'BEGIN {printf "%.1f", f * 1000 / ms}')

# The goals and the fixed times sit in the labels, before the first ": ", so that
# bench/three_rounds.sh takes only the measured figures for medians.
echo "window idle over 10 s (goal under 2 %): ${idle_percent} % of one core"
echo "window while the guest is busy (goal at least 30 a second): $busy_frames frames in" \
  "$((busy_end - busy_start)) ms, ${busy_fps} a second"
