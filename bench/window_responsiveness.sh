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
guest=$build/tests/window/window_guest
close_window=$build/tests/window/close_window
[[ -x $guest && -x $close_window ]] || { echo "build $build first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
guest_pid=
cleanup() {
  [[ -n $guest_pid ]] && kill "$guest_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    ((SECONDS < deadline)) || { echo "gave up waiting for: $*" >&2; exit 1; }
    sleep 0.05
  done
}
has_line() { tr -d '\r' <"$work/guest.out" | grep -q "$1"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$guest_pid/stat"; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
exec 3>&-
wait_for test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

: >"$work/guest.out"
EIGHTPUZZLE_FRAME_LOG=$work/frames "$guest" "$work/busy" >"$work/guest.out" 2>"$work/guest.err" &
guest_pid=$!
wait_for has_line '^ready$'
window=$(xdotool search --name '^eightpuzzle$' | head -n 1)
xdotool mousemove --window "$window" 640 480
sleep 2

# Idle.
ticks_per_second=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep 10
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)
idle_percent=$(awk -v t=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" \
  -v ns=$((end_ns - start_ns)) 'BEGIN {printf "%.2f", 100 * t / hz / (ns / 1e9)}')

# Busy for 3 s, the mouse moving all the while.
touch "$work/busy"
xdotool key b
wait_for has_line '^key 98$'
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
wait_for has_line '^busy '

"$close_window" "$window"
wait "$guest_pid" || true
guest_pid=

read -r _ busy_start busy_end < <(tr -d '\r' <"$work/guest.out" | grep '^busy ')
busy_frames=$(awk -v s="$busy_start" -v e="$busy_end" '$1 >= s && $1 <= e' "$work/frames" | wc -l)
busy_fps=$(awk -v f="$busy_frames" -v ms=$((busy_end - busy_start)) \
  'BEGIN {printf "%.1f", f * 1000 / ms}')

echo "window idle: ${idle_percent}% of one core over 10 s (goal: under 2%)"
echo "window while the guest is busy $((busy_end - busy_start)) ms: $busy_frames frames," \
  "${busy_fps} a second (goal: at least 30)"
