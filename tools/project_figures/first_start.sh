#!/usr/bin/env bash
# A player's first start: the time from `make run` in a fresh clone of the committed tree to the
# game's first frame (its window shown and the main screen drawn in it), under an X server of
# its own, and the number of build steps. Rounds on all cores and rounds on two
# (taskset -c 0,1, where make takes nproc, 2, as its jobs); prints each round, then the median
# and range of each.
#
# Usage: tools/project_figures/first_start.sh [rounds]   (3 unless given)
set -euo pipefail

rounds=${1:-3}
repository=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
source "$repository/tests/sdl/x_session.sh"
# A build on two busy cores takes minutes; only a hang should reach the guard.
hang_guard_seconds=1800
start_x_server

# Whether the shown window is no longer black at display point (400, 8), in the bare part of the
# title bar the main screen draws, clear of its lettering and of the pointer, which starts in
# the middle.
main_screen_shown() {
  shown_window || return 1
  local size
  size=$(window_size) || return 1
  [[ $(window_pixels "$((${size%x*} * 400 / 640)),$((${size#*x} * 8 / 480))") != 000000 ]]
}

# One round with `$@` before make; prints the seconds to the first frame and the build steps.
first_start() {
  local clone
  clone=$(mktemp -d "$work/clone.XXXXXX")
  git clone --quiet "$repository" "$clone"
  local started=$EPOCHREALTIME
  (cd "$clone" && exec "$@" make run) >"$work/make.out" 2>&1 &
  game_pid=$!
  own "$game_pid"
  eventually main_screen_shown || fail "no main screen after $hang_guard_seconds s"
  local shown=$EPOCHREALTIME
  scale=$(($(window_size | cut -dx -f1) / 640))
  close_game
  local steps
  steps=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/make.out" | tail -1 | tr -d '[]')
  echo "$(awk -v from="$started" -v to="$shown" 'BEGIN { printf "%.1f", to - from }') ${steps#*/}"
  rm -rf "$clone"
}

# The median and range of the numbers on standard input.
summary() {
  sort -n | awk '{ v[NR] = $1 } END { printf "median %s s, range %s-%s s\n", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

for cores in all two; do
  pin=()
  [[ $cores == all ]] || pin=(taskset -c 0,1)
  results=()
  for ((round = 1; round <= rounds; ++round)); do
    result=$(first_start "${pin[@]}")
    echo "$cores cores, round $round: ${result% *} s to the first frame, ${result#* } build steps"
    results+=("${result% *}")
  done
  echo "$cores cores: $(printf '%s\n' "${results[@]}" | summary), load average $(cut -d' ' -f1-3 /proc/loadavg)"
done
