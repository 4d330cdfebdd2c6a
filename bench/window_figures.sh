#!/usr/bin/env bash
# Figures of the game in a real window under Xvfb: the time from launch to the first presented
# frame and to the first frame that shows the full main screen, and the game's CPU use over
# ten seconds with the pointer at rest (and how often its threads wake then), with it held
# just above the solve button, where every poll redraws the button, on the victory screen,
# whose colours cycle, at whole scales 2 and 1 and at 2.5 (the whole screen), and with a
# letter typed that the main screen leaves unread.
#
# Usage: bench/window_figures.sh [build directory]   (default build/release)
set -euo pipefail

build=$(realpath "${1:-build/release}")
game_dir=$build/game
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../tests/sdl/x_session.sh"
source "$here/process_cpu.sh"

# The steady clock the window's frame log uses, in milliseconds.
monotonic_ms() { python3 -c 'import time; print(int(time.monotonic() * 1000))'; }

start_x_server

# The colour of tile 1's middle once the main screen is drawn, from the headless machine.
printf 'wait 100\nscreenshot %s\nclick 540 48\n' "$work/start.png" >"$work/start.script"
"$build/tools/run_script/run_script" -C "$game_dir" "$work/start.script" >/dev/null
tile=$(image_pixels "$work/start.png" 60,110)

# Tight polling: the waits below are what is measured.
poll_seconds=0
launched=$(monotonic_ms)
(cd "$game_dir" && EIGHTPUZZLE_FRAME_LOG="$work/frames" exec ./eightpuzzle) \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
own "$game_pid"
await_window "$game_pid"
scale=$(($(window_size | cut -dx -f1) / 640))
shows_main_screen() { [[ $(window_pixels "$((60 * scale)),$((110 * scale))") == "$tile" ]]; }
eventually shows_main_screen || fail "the main screen did not show"
seen=$(monotonic_ms)
echo "launch to the main screen seen in a screenshot (import's own time included): $((seen - launched)) ms"

xdotool mousemove --window "$window" $((320 * scale)) $((400 * scale))
sleep 1
wakeups_per_second "$game_pid" 10 >"$work/wakeups" &
counting=$!
echo "CPU with the pointer at rest: $(cpu_percent "$game_pid" 10) % of a core"
wait "$counting"
echo "wake-ups with the pointer at rest: $(cat "$work/wakeups") a second"
xdotool mousemove --window "$window" $((300 * scale)) $((113 * scale))
sleep 1
echo "CPU with the pointer held at (300, 113): $(cpu_percent "$game_pid" 10) % of a core"

# Moves the pointer to the middle of display pixel ($1, $2) at whole scale $scale and clicks.
click_display() {
  xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)) click 1
  sleep 0.5
}

for scale in 2 1; do
  xdotool windowsize "$window" $((640 * scale)) $((480 * scale))
  sleep 1
  # Tile 8 out of its place and back: the board is in order again, so the goal is reached.
  click_display 120 230
  click_display 180 230
  # Four seconds of waiting, then the victory picture is drawn and its colours start cycling.
  sleep 7
  echo "CPU on the victory screen at scale $scale: $(cpu_percent "$game_pid" 10) % of a core"
  if ((scale == 2)); then
    # The whole 1600x1200 screen: 2.5 times, the blocks' edges smoothed.
    xdotool windowsize "$window" 1600 1200
    sleep 1
    echo "CPU on the victory screen at 1600x1200: $(cpu_percent "$game_pid" 10) % of a core"
  fi
  # A key ends it, and the main screen is drawn afresh.
  xdotool key space
  sleep 1
done

# A letter the main screen does not read stays in the keyboard buffer (it would end the next
# victory screen at once, so it comes last).
xdotool mousemove --window "$window" $((320 * scale)) $((400 * scale))
xdotool key a
sleep 1
echo "CPU with a letter typed and left unread: $(cpu_percent "$game_pid" 10) % of a core"

xdotool mousemove --window "$window" $((540 * scale)) $((48 * scale)) click 1
await_exit "$game_pid" || fail "the close box did not end the game"
# The window writes its frame log as it closes.
echo "launch to first presented frame: $(($(head -n 1 "$work/frames") - launched)) ms"
