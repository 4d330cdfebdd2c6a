#!/usr/bin/env bash
# How soon a click shows on an idle game, in its real window under Xvfb. The pointer rests on a
# tile next to the blank long enough for the whole game to be asleep (the guest waiting for
# input, the window for the X server); then click_latency presses the button and reads the
# window's pixels back until the blank's cell shows the tile. Ten clicks walk the blank round
# the bottom right 2x2 block of the play board, which never brings the board back in order.
# The figures: the median and the slowest of the ten, beside one frame: the window's 60 Hz,
# which it takes when the screen names no rate of its own, as Xvfb's does not.
#
# Usage: bench/window_click_latency.sh [build directory]   (default build/release)
set -euo pipefail

build=$(realpath "${1:-build/release}")
click_latency=$build/bench/click_latency/click_latency
[[ -x $click_latency ]] || { echo "build $build first" >&2; exit 1; }
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../tests/sdl/x_session.sh"

# After the last change on the screen the window reads the display every frame for 30 frames,
# then a few times a second: well past both, the game is at rest.
rest_seconds=1.5

start_x_server
start_game_in "$build/game" "$build/game/eightpuzzle"
sleep "$rest_seconds"

# Cell c of the play board: its column and row, 1 to 3.
column() { echo $((($1 - 1) % 3 + 1)); }
row() { echo $((($1 - 1) / 3 + 1)); }

# The blank starts in cell 9; each click slides the tile of the cell clicked into it.
blank=9
latencies=()
for cell in 8 5 6 9 8 5 6 9 8 5; do
  # The pointer in the middle of the cell clicked, its arrow well inside that cell; watched: the
  # blank's cell but for a margin along its grid lines.
  xdotool mousemove --window "$window" $((60 * $(column "$cell") * scale)) \
    $(((60 * $(row "$cell") + 50) * scale))
  sleep "$rest_seconds"
  latencies+=("$("$click_latency" "$window" $(((60 * $(column "$blank") - 22) * scale)) \
    $(((60 * $(row "$blank") + 28) * scale)) $((44 * scale)) $((44 * scale)))") ||
    fail "the click on cell $cell did not show"
  blank=$cell
done

printf '%s\n' "${latencies[@]}" | sort -n | awk '
  {latency[NR] = $1}
  END {
    median = (latency[int((NR + 1) / 2)] + latency[int(NR / 2) + 1]) / 2
    printf "click to its tile on the screen, idle game: median %.1f ms, slowest %.1f ms of %d" \
      " clicks (one frame: %.1f ms)\n", median, latency[NR], NR, 1000 / 60
  }'
close_game
