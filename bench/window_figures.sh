#!/usr/bin/env bash
# Figures of the game in a real window under Xvfb: the time from launch to the first presented
# frame and to the first frame that shows the full main screen, and the game's CPU use over
# ten seconds with the pointer at rest and with it held just above the solve button, where
# every poll redraws the button.
#
# Usage: bench/window_figures.sh [build directory]   (default build/release)
set -euo pipefail

build=$(realpath "${1:-build/release}")
game_dir=$build/game
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The steady clock the window's frame log uses, in milliseconds.
monotonic_ms() { python3 -c 'import time; print(int(time.monotonic() * 1000))'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
# Percent of one core the game used over `seconds`.
cpu_percent() {
  local seconds=$1 before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN {printf "%.1f", ticks * 100 / (hz * s)}'
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
until [[ -s $work/display ]]; do sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# The colour of tile 1's middle once the main screen is drawn, from the headless machine.
printf 'wait 100\nscreenshot %s\nclick 540 48\n' "$work/start.png" >"$work/start.script"
"$build/tools/run_script/run_script" -C "$game_dir" "$work/start.script" >/dev/null
tile=$(convert "$work/start.png" -format '%[hex:p{60,110}]' info:)

launched=$(monotonic_ms)
(cd "$game_dir" && EIGHTPUZZLE_FRAME_LOG="$work/frames" exec ./eightpuzzle) >/dev/null 2>&1 &
game_pid=$!
until window=$(xdotool search --name '^eightpuzzle$' 2>/dev/null | head -n 1) && [[ -n $window ]]; do
  sleep 0.01
done
scale=$(($(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') / 640))
shows_main_screen() {
  import -window "$window" "$work/window.png" 2>/dev/null &&
    [[ $(convert "$work/window.png" -format "%[hex:p{$((60 * scale)),$((110 * scale))}]" info:) == "$tile" ]]
}
until shows_main_screen; do :; done
seen=$(monotonic_ms)
echo "launch to the main screen seen in a screenshot (import's own time included): $((seen - launched)) ms"

xdotool mousemove --window "$window" $((320 * scale)) $((400 * scale))
sleep 1
echo "CPU with the pointer at rest: $(cpu_percent 10) % of a core"
xdotool mousemove --window "$window" $((300 * scale)) $((113 * scale))
sleep 1
echo "CPU with the pointer held at (300, 113): $(cpu_percent 10) % of a core"

xdotool mousemove --window "$window" $((540 * scale)) $((48 * scale)) click 1
wait "$game_pid"
game_pid=
# The window writes its frame log as it closes.
echo "launch to first presented frame: $(($(head -n 1 "$work/frames") - launched)) ms"
